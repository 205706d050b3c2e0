/*
 * Builds the 单据缺省 dialog at fixed twip positions converted to pixels and fills its boxes through
 * the read callback. On 确定 it hands the boxes' values to the save callback. If the rows were
 * changed elsewhere, or the database fails, the dialog stays open. Otherwise it closes with
 * accept, first warning when not every row could be stored.
 */
#include "documents/lines/ui/frmfzconcs.h"

#include "core/database.h"
#include "core/recordchanged.h"
#include "core/ui/changedelsewhere.h"
#include "core/ui/messagebox.h"
#include "core/ui/screencentre.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace jxc {

namespace {

// A twip is 1/1440 inch, so at 96 dpi the 300-twip row height becomes 20 pixels.
int px(const QWidget *w, int twips)
{
    return qRound(twips * w->logicalDpiX() / 1440.0);
}

} // namespace

FrmFzConCs::FrmFzConCs(ReadDefaults read, const QStringList &locations, SaveDefaults save, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_read(std::move(read)), m_save(std::move(save))
{
    setWindowTitle(QStringLiteral("单据缺省"));
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    setFont(f);
    // The designed outer size less the frame, so that the client area keeps the designed layout.
    setFixedSize(px(this, 3780 - 30), px(this, 3450 - 60));
    // Centred on the screen, not over the grid; owned by the document window, so not in the task bar.
    centreOnScreen(this);

    const int labelX = px(this, 450), fieldX = px(this, 1365), rowH = px(this, 300);
    // Row k starts 240 + 450·k twips down, so the 单价含税 row (k = 4) starts at 2040, above the
    // separator at 2640.
    auto top = [&](int k) { return px(this, 240 + 450 * k); };
    auto label = [&](const QString &text, int k) {
        auto *l = new QLabel(text, this);
        l->setGeometry(labelX, top(k), fieldX - labelX, rowH);
        return l;
    };
    auto percent = [&](int k) {
        auto *l = new QLabel(QStringLiteral("%"), this);
        QFont big = font();
        big.setPointSize(12);
        l->setFont(big);
        // The percent sign sits 60 twips to the right of the 1035-twip-wide rate box.
        l->setGeometry(fieldX + px(this, 1035) + px(this, 60), top(k), px(this, 300), rowH);
    };

    label(QStringLiteral("货位名称："), 0);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setGeometry(fieldX, top(0), px(this, 1455), rowH);
    // The no-default entry comes first, ahead of the location names in the order the caller gave.
    Combo1->addItem(DocumentDefaultsForm::noDefault());
    Combo1->addItems(locations);

    label(QStringLiteral("货品单价："), 1);
    Combo2 = new QComboBox(this);
    Combo2->setEditable(true);
    Combo2->setGeometry(fieldX, top(1), px(this, 1470), rowH);
    Combo2->addItems(DocumentDefaultsForm::priceLevelTexts());

    label(QStringLiteral("税    率："), 2);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(fieldX, top(2), px(this, 1035), rowH);
    percent(2);

    label(QStringLiteral("折 扣 率："), 3);
    Text2 = new QLineEdit(this);
    Text2->setGeometry(fieldX, top(3), px(this, 1035), rowH);
    percent(3);

    label(QStringLiteral("单价含税："), 4);
    Option1 = new QRadioButton(QStringLiteral("含税"), this);
    Option1->setGeometry(fieldX, top(4), px(this, 800), rowH);
    Option2 = new QRadioButton(QStringLiteral("不含税"), this);
    Option2->setGeometry(fieldX + px(this, 900), top(4), px(this, 1000), rowH);
    // The group makes 含税 and 不含税 exclusive, so form() can read the choice from Option1 alone.
    auto *group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, px(this, 2640), width(), 2);

    Command1 = new QPushButton(QStringLiteral("&O 确定"), this);
    Command1->setGeometry(px(this, 810), px(this, 2910), px(this, 1200), px(this, 360));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&C 取消"), this);
    Command2->setGeometry(px(this, 2370), px(this, 2910), px(this, 1200), px(this, 360));

    // The boxes are filled before the buttons are connected, so the dialog opens showing the
    // stored defaults.
    showStored();

    connect(Command1, &QPushButton::clicked, this, &FrmFzConCs::confirm);
    connect(Command2, &QPushButton::clicked, this, [this] {
        Bo_Save = false;
        reject();
    });
}

void FrmFzConCs::showStored()
{
    // The same path is used on opening and after a save is refused as changed elsewhere, so in
    // both cases the dialog shows the rows as they are stored now.
    const DocumentDefaultsForm shown = DocumentDefaultsForm::load(m_read());
    Combo1->setEditText(shown.location);
    Combo2->setEditText(shown.priceLevel);
    Text1->setText(shown.taxRate);
    Text2->setText(shown.discount);
    (shown.includeTax ? Option1 : Option2)->setChecked(true);
}

DocumentDefaultsForm FrmFzConCs::form() const
{
    DocumentDefaultsForm f;
    f.location = Combo1->currentText();
    f.priceLevel = Combo2->currentText();
    f.taxRate = Text1->text();
    f.discount = Text2->text();
    f.includeTax = Option1->isChecked();
    return f;
}

// When the save throws, confirm returns without accept, and Bo_Save keeps its previous value.
void FrmFzConCs::confirm()
{
    DefaultsSaveResult result;
    try {
        result = m_save(form().values());
    } catch (const RecordChanged &e) {
        // The refresh callback refills the boxes from the rows as now stored, so the operator sees
        // them before choosing again.
        showChangedElsewhere(this, e.text(), [this] { showStored(); });
        return;
    } catch (const DbError &e) {
        MessageBox(QMessageBox::Critical, QString(), e.text(), QMessageBox::Ok, this).exec();
        return;
    }
    // Bo_Save follows result.any(), so the dialog can close through accept with Bo_Save still
    // false.
    Bo_Save = result.any();
    // A type whose rows are missing cannot keep what was chosen; say so rather than close as
    // if it had been saved.
    if (!result.complete())
        MessageBox(QMessageBox::Warning, QString(), QStringLiteral("单据缺省记录不全，未能全部保存"), QMessageBox::Ok,
                   this)
            .exec();
    // The dialog closes even after the warning; whatever rows were stored stay stored.
    accept();
}

} // namespace jxc
