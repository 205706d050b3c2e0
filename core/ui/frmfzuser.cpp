/*
 * Edits one user group's rights as an 8-column grid, either creating a new group (Bo_Add) or
 * changing GroupName's rows. Loading fills the grid through FillGrid, which keeps the rows in
 * m_rows: the template rights in add mode, and in edit mode rightsOf, which also fills m_shown.
 * Double-clicks change only the cell texts. gridRows merges those texts back into a copy of
 * m_rows. 添加 hands that copy to addGroup, emits AddGroup and closes. 保存 hands it to
 * saveGroupRights together with m_shown, and a RecordChanged there offers to reload the grid.
 */
#include "core/ui/frmfzuser.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/recordchanged.h"
#include "core/ui/changedelsewhere.h"
#include "core/ui/columnlimit.h"
#include "core/ui/messagebox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jxc {

namespace {

// Truncating twip-to-pixel conversion at 15 twips per pixel: 8745 gives 583 and 100 gives 6.
constexpr int twips(int t)
{
    return t / 15;
}
// Used for the dialog's background and for the name box in edit mode.
const QColor kGrey(0xC0, 0xC0, 0xC0);

} // namespace

FrmFzUser::FrmFzUser(AppState &state, bool add, const QString &group, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Bo_Add(add), GroupName(group),
      m_state(state)
{
    // No close box: the window is left through its buttons.
    setObjectName(QStringLiteral("FrmFzUser"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, kGrey);
    setPalette(back);

    auto *label = new QLabel(QStringLiteral("用户组名："), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    limitToColumn(m_name, state.db(), QStringLiteral("FzUserGroup"), QStringLiteral("GroupName"));
    QPalette white = m_name->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_name->setPalette(white);
    label->setBuddy(m_name);
    m_add = new QPushButton(QStringLiteral("添加"), this);
    m_add->setObjectName(QStringLiteral("Command4"));
    m_save = new QPushButton(QStringLiteral("保存"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    // With no auto-default button, Enter in the name box presses none of the three.
    for (QPushButton *b : {m_add, m_save, m_cancel})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_name, 1);
    top->addSpacing(12);
    top->addWidget(m_add);
    top->addWidget(m_save);
    top->addWidget(m_cancel);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid2"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(twips(100), 10, twips(100), 10);
    outer->addLayout(top);
    outer->addSpacing(8);
    outer->addWidget(m_grid, 1);

    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &FrmFzUser::toggleCell);
    connect(m_add, &QPushButton::clicked, this, &FrmFzUser::Command4_Click);
    connect(m_save, &QPushButton::clicked, this, &FrmFzUser::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // In edit mode the box is disabled and this handler does nothing, so 添加 stays as the load left
    // it: disabled.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A name of blanks alone would trim to nothing.
        if (Bo_Add)
            m_add->setEnabled(!text.trimmed().isEmpty());
    });

    // Form load.
    IniGrid();
    // 添加 starts disabled in both modes; in add mode only typed text enables it.
    m_add->setEnabled(false);
    // Built with the current operator's name, the same as every other UserAdmin call in this file.
    UserAdmin admin(m_state.db(), m_state.Str_UserName);
    if (Bo_Add) {
        m_name->clear();
        // Add mode stores only through 添加, so 保存 is disabled.
        m_save->setEnabled(false);
        FillGrid(admin.templateRights());
    } else {
        m_name->setText(GroupName);
        m_name->setEnabled(false);
        QPalette grey = m_name->palette();
        grey.setColor(QPalette::Disabled, QPalette::Base, kGrey);
        grey.setColor(QPalette::Base, kGrey);
        grey.setColor(QPalette::Disabled, QPalette::Text, QColor(0x30, 0x30, 0x30)); // still readable
        m_name->setPalette(grey);
        m_save->setEnabled(true);
        // m_shown receives the group's rows as read. It goes back to saveGroupRights together with
        // the edited rows.
        FillGrid(admin.rightsOf(GroupName, &m_shown));
    }

    // Asks for 583 by 484 pixels, widened to the minimum size hint in each direction if that is
    // larger.
    resize(QSize(twips(8745), twips(7260)).expandedTo(minimumSizeHint()));
}

void FrmFzUser::IniGrid()
{
    // Column 0 holds the module caption and columns 1 to 7 the seven rights. FillGrid and gridRows
    // map right c to column c + 1.
    const char16_t *headings[] = {u"系统模块名称", u"查询", u"添加", u"修改", u"删除", u"打印", u"审核", u"成本"};
    m_grid->clear();
    m_grid->setColumnCount(8);
    m_grid->setRowCount(0);
    QStringList labels;
    for (const char16_t *h : headings)
        labels.append(QString::fromUtf16(h));
    m_grid->setHorizontalHeaderLabels(labels);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->verticalHeader()->setVisible(false);
    // Rows are 270 twips, which gives 18 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(twips(270));
    m_grid->verticalHeader()->setMinimumSectionSize(twips(270));
    m_grid->setColumnWidth(0, twips(2500));
    for (int c = 1; c < 8; ++c)
        m_grid->setColumnWidth(c, twips(700));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTextElideMode(Qt::ElideNone); // cut at the edge, never "…"
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void FrmFzUser::FillGrid(const QList<RightsRow> &rows)
{
    // The rows are kept so that gridRows can return them with only their values replaced.
    m_rows = rows;
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(UserAdmin::rowCaption(rows[r])));
        for (int c = 0; c < 7; ++c) {
            // QxText turns a stored right value into the text the cell shows, and QxValue reverses
            // it when the grid is read back.
            auto *item = new QTableWidgetItem(UserAdmin::QxText(rows[r].values[size_t(c)]));
            item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(r, c + 1, item);
        }
    }
}

QList<RightsRow> FrmFzUser::gridRows() const
{
    // Starts from a copy of m_rows, so every field except the seven values keeps what was loaded.
    // This needs the grid to have one row of items per entry in m_rows, as FillGrid builds it.
    QList<RightsRow> out = m_rows;
    for (int r = 0; r < out.size(); ++r)
        for (int c = 0; c < 7; ++c)
            out[r].values[size_t(c)] = UserAdmin::QxValue(m_grid->item(r, c + 1)->text());
    return out;
}

void FrmFzUser::toggleCell(int row, int column)
{
    // Ignores double-clicks on the caption column and positions outside the grid.
    if (row < 0 || row >= m_grid->rowCount() || column < 1 || column > 7)
        return;
    // 可用 and 禁止 swap; "*" and empty cells stay as they are.
    QTableWidgetItem *item = m_grid->item(row, column);
    const QString text = item->text();
    if (text == UserAdmin::QxText(0) || text == UserAdmin::QxText(1))
        item->setText(UserAdmin::QxText(UserAdmin::toggled(UserAdmin::QxValue(text))));
}

void FrmFzUser::showOutcome(const AdminOutcome &outcome)
{
    // A refusal is recognised by comparing the message with noRightMessage(). It gets the
    // information icon; other failures get none. The caption is empty.
    const bool refusal = outcome.message == UserAdmin::noRightMessage();
    MessageBox box(refusal ? QMessageBox::Information : QMessageBox::NoIcon, QString(), outcome.message,
                   QMessageBox::Ok, this);
    box.exec();
}

void FrmFzUser::Command4_Click()
{
    // Repeats the button's enable rule: add mode and a name that is not blank.
    if (!Bo_Add || m_name->text().trimmed().isEmpty())
        return;
    const QString name = m_name->text().trimmed();
    AdminOutcome outcome;
    try {
        // A DbError's text becomes the outcome's message and goes through the same check.
        outcome = UserAdmin(m_state.db(), m_state.Str_UserName).addGroup(name, gridRows());
    } catch (const DbError &e) {
        outcome.message = e.text();
    }
    if (!outcome.ok()) {
        showOutcome(outcome); // stays in add mode with its grid
        return;
    }
    // Emitted before accept(), while the dialog still exists, so a connected receiver hears of the
    // new name before exec() returns.
    emit AddGroup(name);
    accept();
}

void FrmFzUser::Command1_Click()
{
    // 保存 applies only in edit mode, where it is enabled.
    if (Bo_Add)
        return;
    AdminOutcome outcome;
    try {
        outcome = UserAdmin(m_state.db(), m_state.Str_UserName).saveGroupRights(GroupName, gridRows(), m_shown);
    } catch (const RecordChanged &e) {
        // The dialog stays open. The callback given here re-reads GroupName's rows, refills the
        // grid and refreshes m_shown.
        showChangedElsewhere(this, e.text(), [this] {
            FillGrid(UserAdmin(m_state.db(), m_state.Str_UserName).rightsOf(GroupName, &m_shown));
        });
        return;
    } catch (const DbError &e) {
        outcome.message = e.text();
    }
    if (!outcome.ok()) {
        showOutcome(outcome);
        return;
    }
    accept();
}

} // namespace jxc
