/*
 * Builds the 单据编号设定 window with fixed pixel geometry and edits the numbering rows through
 * NumberingSettingsService. The rows are read once into m_rows to name the tree's nodes. Showing a
 * node rereads its row, records it in m_shown and shows it with the boxes locked. 设置 unlocks the
 * boxes and becomes 保存, which saves against m_shown so that a change made elsewhere is caught.
 * Reinitialising or applying the system values changes the stored rows and then shows the first
 * row again.
 */
#include "core/ui/frmfz_djbh.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/recordchanged.h"
#include "core/ui/changedelsewhere.h"
#include "core/ui/columnlimit.h"
#include "core/ui/listclick.h"
#include "core/ui/messagebox.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace jxc {

namespace {

constexpr int twips(int t)
{
    // Twips to pixels at 15 to a pixel, rounding a remainder of 8 or more up: 23 twips gives (23 +
    // 7) / 15 = 2.
    return (t + 7) / 15;
}

QLabel *label(const QString &text, QWidget *parent, int x, int y)
{
    auto *l = new QLabel(text, parent);
    // Every label gets a fixed 70 x 20 cell; the boxes beside them start at x 70.
    l->setGeometry(x, y, 70, 20);
    return l;
}

} // namespace

FrmFz_DJBH::FrmFz_DJBH(AppState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_service(state)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("单据编号设定"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twips(6210), twips(5040));

    tree = new QTreeWidget(this);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setGeometry(8, 8, twips(2985), twips(4020));

    // The group box sits right of the tree with an 8-pixel gap on each side and takes whatever
    // width the fixed window leaves.
    const int fx = 8 + twips(2985) + 8;
    const int fw = width() - fx - 8;
    frame = new QGroupBox(this);
    frame->setGeometry(fx, 4, fw, 160);
    label(QStringLiteral("  前缀："), frame, 10, 28);
    label(QStringLiteral("起始值："), frame, 10, 60);
    label(QStringLiteral("当前值："), frame, 10, 92);
    prefixBox = new QLineEdit(frame);
    startBox = new QLineEdit(frame);
    currentBox = new QLineEdit(frame);
    // fw - 82 leaves the 70-pixel label column on the left and a 12-pixel margin on the right, so
    // each box ends at fw - 12.
    prefixBox->setGeometry(70, 26, fw - 82, 22);
    startBox->setGeometry(70, 58, fw - 82, 22);
    currentBox->setGeometry(70, 90, fw - 82, 22);
    setButton = new QPushButton(QStringLiteral("设置"), frame);
    // The button's right edge, fw - 87 + 75, lines up with the boxes' right edge at fw - 12.
    setButton->setGeometry(fw - 87, 122, 75, 26);

    label(QStringLiteral("系统前缀："), this, fx + 4, 182);
    label(QStringLiteral("系统单号："), this, fx + 4, 214);
    systemPrefixBox = new QLineEdit(this);
    systemNumberBox = new QLineEdit(this);
    systemPrefixBox->setGeometry(fx + 74, 180, fw - 74, 22);
    systemNumberBox->setGeometry(fx + 74, 212, fw - 74, 22);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8, 8 + twips(4020) + 4, width() - 16, 4);

    const int by = height() - 36;
    applyButton = new QPushButton(QStringLiteral("启用系统值"), this);
    reinitButton = new QPushButton(QStringLiteral("重新初始化"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    // Three 88-pixel buttons, right-aligned with 8 pixels between them, laid out from the right
    // edge leftwards.
    exitButton->setGeometry(width() - 8 - 88, by, 88, 28);
    reinitButton->setGeometry(width() - 8 - 2 * 88 - 8, by, 88, 28);
    applyButton->setGeometry(width() - 8 - 3 * 88 - 16, by, 88, 28);

    onListClick(tree, [this](const QModelIndex &node) { showNode(node.row()); });
    connect(setButton, &QPushButton::clicked, this, &FrmFz_DJBH::setClicked);
    connect(reinitButton, &QPushButton::clicked, this, &FrmFz_DJBH::reinitClicked);
    connect(applyButton, &QPushButton::clicked, this, &FrmFz_DJBH::applyClicked);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);

    // A prefix holds what its column holds; the system prefix is stored with the type code after it.
    const Database &db = m_state.db();
    limitToColumn(prefixBox, db, QStringLiteral("SysFzBh"), QStringLiteral("QZMC"));
    // QZMC's width less QZ's leaves room for the type code. When the difference is zero or less,
    // the box is left without a limit.
    if (const int width = db.column(QStringLiteral("SysFzBh"), QStringLiteral("QZMC")).width -
                          db.column(QStringLiteral("SysFzBh"), QStringLiteral("QZ")).width;
        width > 0)
        systemPrefixBox->setMaxLength(width);
    systemPrefixBox->setText(m_service.systemPrefix());
    // The list is read once; node names are never reread, even after reinitialising.
    m_rows = m_service.rows();
    for (const NumberingRow &r : std::as_const(m_rows))
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{r.BHMC}));
    // With no rows, showNode(0) returns at once, so the boxes stay empty and locked and m_current
    // stays -1.
    setBoxesEnabled(false);
    showNode(0);
}

void FrmFz_DJBH::showEvent(QShowEvent *event)
{
    // Only a window without a parent centres itself on the primary screen's work area.
    if (!parentWidget()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void FrmFz_DJBH::setBoxesEnabled(bool on)
{
    prefixBox->setEnabled(on);
    startBox->setEnabled(on);
    currentBox->setEnabled(on);
}

void FrmFz_DJBH::showNode(int index)
{
    // Rejects -1 and any index beyond the list, the case of an empty list included.
    if (index < 0 || index >= m_rows.size())
        return;
    // Making the node current shows it, as the tree's click follows every change of node.
    if (QTreeWidgetItem *node = tree->topLevelItem(index); tree->currentItem() != node) {
        tree->setCurrentItem(node);
        return;
    }
    m_current = index;
    // The row as it stands now (another instance may have changed it); typed values are dropped.
    NumberingRow r = m_rows.at(index);
    // When the reread throws, the message is shown and the boxes fall back to the row as first
    // read. They fall back the same way when the service returns no row.
    try {
        if (const auto fresh = m_service.row(r.QZ, &m_shown))
            r = *fresh;
    } catch (const DbError &e) {
        showMessage(e.text());
    }
    prefixBox->setText(r.QZMC);
    // The start box shows the stored QCZ plus one: a stored 0 shows as 1.
    startBox->setText(QString::number(r.QCZ + 1));
    currentBox->setText(QString::number(r.BHZ));
    frame->setTitle(QStringLiteral("%1. %2").arg(index + 1).arg(r.BHMC));
    setButton->setText(QStringLiteral("设置"));
    // Each node shown starts locked, which drops any half-typed values.
    setBoxesEnabled(false);
}

void FrmFz_DJBH::setClicked()
{
    // The first press only unlocks the boxes; the save happens on the press after that.
    if (!prefixBox->isEnabled()) {
        setBoxesEnabled(true);
        setButton->setText(QStringLiteral("保存"));
        return;
    }
    // Without a shown row there is nothing to save to.
    if (m_current < 0)
        return;
    try {
        m_service.saveRow(m_rows.at(m_current).QZ, prefixBox->text(), startBox->text(), currentBox->text(), m_shown);
    } catch (const NumberingInputError &e) {
        showMessage(e.message());
        return;
    } catch (const RecordChanged &e) {
        // The callback rereads the current row through showNode, which relocks the boxes and sets
        // the button back to 设置.
        showChangedElsewhere(this, e.text(), [this] { showNode(m_current); });
        return;
    } catch (const DbError &e) {
        showMessage(e.text());
        return;
    }
    // The boxes lock again only after a successful save; on any error they stay editable so the
    // input can be corrected.
    setButton->setText(QStringLiteral("设置"));
    setBoxesEnabled(false);
}

void FrmFz_DJBH::reinitClicked()
{
    try {
        m_service.reinitialise();
    } catch (const DbError &e) {
        showMessage(e.text());
        return;
    }
    // If node 0 is not current, setCurrentItem in showNode triggers the reread; if it already is,
    // showNode rereads it directly.
    showNode(0);
}

void FrmFz_DJBH::applyClicked()
{
    try {
        m_service.applySystemValues(systemPrefixBox->text(), systemNumberBox->text());
    } catch (const NumberingInputError &e) {
        showMessage(e.message());
        return;
    } catch (const DbError &e) {
        showMessage(e.text());
        return;
    }
    showNode(0);
}

void FrmFz_DJBH::showMessage(const QString &text)
{
    // Modal, with no icon and no title, over this window.
    MessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, this);
    box.exec();
}

} // namespace jxc
