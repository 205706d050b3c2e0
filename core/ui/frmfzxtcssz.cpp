/*
 * Builds the system-settings dialog, fills it from the stored settings and stores the operator's
 * choices on 确定. The constructor lays out the widgets and calls showStored, which loads the values
 * and records the rows it read in m_shown. Command1_Click collects every control into one
 * SystemSettingsValues and saves it against m_shown. If the rows changed meanwhile, the window
 * reloads and stays open; a database error leaves it as it was; otherwise it closes, after a
 * warning when only the reload failed. SettingCheckBox carries each switch as 0, 1 or 2.
 */
#include "core/ui/frmfzxtcssz.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/recordchanged.h"
#include "core/systemsettings.h"
#include "core/ui/changedelsewhere.h"
#include "core/ui/messagebox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jxc {

namespace {
// Converts twips to pixels at 15 twips per pixel, truncating: 6495 gives 433 and 5265 gives 351.
constexpr int twips(int t)
{
    return t / 15;
}
} // namespace

void SettingCheckBox::setValue(int value)
{
    // Any value other than 1 or 2, such as -1 or 5, shows as clear.
    setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

int SettingCheckBox::value() const
{
    // The inverse of setValue, so a stored 2 that the operator never clicks is saved back as 2.
    switch (checkState()) {
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Checked:
        return 1;
    default:
        return 0;
    }
}

void SettingCheckBox::nextCheckState()
{
    // Only clear and tick: a greyed box becomes ticked and can never be greyed again.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    // nextCheckState runs only for clicks, not for setValue, so showStored can still grey the box
    // after a reload.
    setTristate(false);
}

Frmfzxtcssz::Frmfzxtcssz(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("Frmfzxtcssz"));
    setWindowTitle(QStringLiteral("系统参数设置"));
    setFont(QFont(QStringLiteral("宋体"), 9));

    auto *bookLabel = new QLabel(QStringLiteral("套帐名称："), this);
    m_book = new QLineEdit(this);
    m_book->setObjectName(QStringLiteral("Text1"));
    // The field refuses text longer than the length the settings table allows for the book name.
    m_book->setMaxLength(SystemSettings::BookNameLength);
    bookLabel->setBuddy(m_book);
    auto *bookRow = new QHBoxLayout;
    bookRow->addWidget(bookLabel);
    bookRow->addWidget(m_book, 1);

    auto *frame = new QGroupBox(this);
    // Each box is parented to the frame and named after its accessor, e.g. "ChkPrtXz".
    auto make = [&](const QString &caption, const char *name) {
        auto *box = new SettingCheckBox(caption, frame);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    m_prtXz = make(QStringLiteral("显示打印装态板"), "ChkPrtXz");
    m_sysDx = make(QStringLiteral("根据条件显示查询窗口"), "CheSysDx");
    m_jgbj = make(QStringLiteral("后台采用条码方式输入"), "ChkJGBJ");
    m_sysFkc = make(QStringLiteral("允许负库存"), "CheSysFkc");
    m_jljg = make(QStringLiteral("智能记忆交易价"), "ChkJLJG");
    m_sysFx = make(QStringLiteral("折扣单价取整"), "CheSysFx");

    // The index of each caption is its button id in the group, and that id is the stored
    // roundingMode: 0 四舍五入, 1 尾数进一, 2 舍去尾数.
    const char16_t *captions[] = {u"四舍五入", u"尾数进一", u"舍去尾数"};
    m_rounding = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_option[i] = new QRadioButton(QString::fromUtf16(captions[i]), frame);
        m_option[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        m_rounding->addButton(m_option[i], i);
    }
    // Left to right: 尾数进一, 舍去尾数, 四舍五入.
    auto *options = new QHBoxLayout;
    options->setContentsMargins(20, 0, 0, 0);
    // Only the on-screen order differs; the ids given above stay what is read and stored.
    options->addWidget(m_option[1]);
    options->addWidget(m_option[2]);
    options->addWidget(m_option[0]);
    options->addStretch();

    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setSpacing(8);
    for (QWidget *w :
         {static_cast<QWidget *>(m_prtXz), static_cast<QWidget *>(m_sysDx), static_cast<QWidget *>(m_jgbj),
          static_cast<QWidget *>(m_sysFkc), static_cast<QWidget *>(m_jljg), static_cast<QWidget *>(m_sysFx)})
        frameLayout->addWidget(w);
    frameLayout->addLayout(options);

    m_cancel = new QPushButton(QStringLiteral("&C 取消"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_ok = new QPushButton(QStringLiteral("&O 确定"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->addLayout(bookRow);
    outer->addWidget(frame, 1);
    outer->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &Frmfzxtcssz::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The window is filled before it is sized and shown, so m_shown is set before any save can
    // run.
    showStored();

    const QSize wanted(twips(6495), twips(5265));
    // The design size is a floor: each dimension takes the larger of it and the layout's size
    // hint.
    setFixedSize(wanted.expandedTo(sizeHint()));
}

void Frmfzxtcssz::showStored()
{
    // The rows read are kept in m_shown and passed to save, which uses them to detect changes
    // stored elsewhere.
    const SystemSettingsValues v = SystemSettings(m_state).load(&m_shown);
    m_book->setText(v.bookName);
    m_prtXz->setValue(v.prtXz);
    m_sysDx->setValue(v.sysDx);
    m_jgbj->setValue(v.jgbj);
    m_sysFkc->setValue(v.sysFkc);
    m_jljg->setValue(v.jljg);
    m_sysFx->setValue(v.sysFx);
    // No mode stored: none chosen, as when the window opened.
    m_rounding->setExclusive(false);
    for (int i = 0; i < 3; ++i)
        m_option[i]->setChecked(i == v.roundingMode);
    m_rounding->setExclusive(true);
}

void Frmfzxtcssz::Command1_Click()
{
    SystemSettingsValues v;
    v.bookName = m_book->text();
    v.prtXz = m_prtXz->value();
    v.sysDx = m_sysDx->value();
    v.jgbj = m_jgbj->value();
    v.sysFkc = m_sysFkc->value();
    v.jljg = m_jljg->value();
    v.sysFx = m_sysFx->value();
    // Stays -1 when no button is checked, which only happens if none was loaded and the operator
    // chose none.
    v.roundingMode = -1;
    for (int i = 0; i < 3; ++i)
        if (m_option[i]->isChecked())
            v.roundingMode = i;
    std::optional<QString> notRefreshed;
    try {
        // save returns text only when the settings were stored but could not be read back.
        notRefreshed = SystemSettings(m_state).save(v, m_shown);
    } catch (const RecordChanged &e) {
        // Nothing was stored: the window stays, showing what the other workstation stored.
        showChangedElsewhere(this, e.text(), [this] { showStored(); });
        return;
    } catch (const DbError &e) {
        // The store (one transaction) failed: nothing was stored and the window stays as it was.
        MessageBox box(QMessageBox::NoIcon, QString(), e.text(), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    if (notRefreshed) {
        // Stored: a new login reads the settings again.
        MessageBox box(QMessageBox::Warning, QString(),
                       QStringLiteral("系统设置已保存，但未能重新读取，请重新登录。\n") + *notRefreshed,
                       QMessageBox::Ok, this);
        box.exec();
    }
    // Reached both after a clean save and after the warning, since the settings are stored in
    // either case.
    accept();
}

} // namespace jxc
