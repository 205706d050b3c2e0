/*
 * Staff picker dialog: it lists each staff member's code, name and department from PickerLookup.
 * It widens the code column to fit the longest code. The first click on a row keeps that row in
 * m_picked and closes the dialog as accepted. The column heads are separate labels, moved once the
 * widths are settled so each keeps its designed offset within its column.
 */
#include "masterdata/ui/frmlistzy.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace jxc {

FrmlistZY::FrmlistZY(AppState &app, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmlistZY"));
    setWindowTitle(QStringLiteral("职员列表"));
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    setFont(f);
    setFixedSize(twips(3855), twips(3600));

    const char16_t *heads[] = {u"工作编号", u"职员姓名", u"所属部门"};
    const int lefts[] = {90, 1335, 2535};
    const int widths[] = {1000, 1200, 1200};
    for (int i = 0; i < 3; ++i) {
        Label[i] = new QLabel(QString::fromUtf16(heads[i]), this);
        QPalette pal = Label[i]->palette();
        pal.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
        Label[i]->setPalette(pal);
        Label[i]->setGeometry(twips(lefts[i]), twips(60), twips(1200), twips(270));
    }

    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(twips(15), twips(345), twips(3765), twips(3240));
    MSFlexGrid1->setColumnCount(3);
    // The column heads stand as labels above the grid; the grid's own header row is hidden.
    MSFlexGrid1->setHorizontalHeaderLabels(
        {QString::fromUtf16(heads[0]), QString::fromUtf16(heads[1]), QString::fromUtf16(heads[2])});
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(twips(260));
    for (int i = 0; i < 3; ++i)
        MSFlexGrid1->setColumnWidth(i, twips(widths[i]));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setTextElideMode(Qt::ElideNone); // cut at the edge, never "…"
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setWordWrap(false);

    try {
        m_rows = PickerLookup(app.db()).staffList();
    } catch (const DbError &e) {
        // The message is parented to the opener, and m_rows stays empty.
        showMessage(parent, e.text(), MessageIcon::Critical);
    }
    // An empty staff table still shows one (empty) row.
    if (m_rows.isEmpty())
        m_rows.append(StaffListRow{});
    MSFlexGrid1->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const StaffListRow &row = m_rows[r];
        const QString cells[] = {row.GZBH, row.ZYXM, row.BMMC};
        for (int c = 0; c < 3; ++c)
            MSFlexGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The designed column widths, the code column widened where a code would not fit (the
    // others give way); the heads keep their places over their columns.
    const int codeWidth = MSFlexGrid1->fontMetrics().horizontalAdvance(longestCode()) + twips(180);
    // codeWidth is the longest code's rendered width plus 180 twips of padding.
    const int grow = codeWidth - MSFlexGrid1->columnWidth(0);
    if (grow > 0) {
        const int room = MSFlexGrid1->width() - 2 * MSFlexGrid1->frameWidth();
        const int spare = room - twips(widths[0] + widths[1] + widths[2]);
        // The other two columns give up only the growth that the spare room cannot absorb, half
        // each, rounded up. Growing by 100 pixels with 40 spare takes (60 + 1) / 2 = 30 from each.
        const int take = grow > spare ? (grow - spare + 1) / 2 : 0;
        MSFlexGrid1->setColumnWidth(0, codeWidth);
        MSFlexGrid1->setColumnWidth(1, twips(widths[1]) - take);
        MSFlexGrid1->setColumnWidth(2, twips(widths[2]) - take);
    }
    // Each head stands where it was designed within its column.
    int designedLeft = 15;
    int columnLeft = MSFlexGrid1->x() + MSFlexGrid1->frameWidth();
    for (int i = 0; i < 3; ++i) {
        // A head keeps its designed offset from its column's left edge. 工作编号 was designed at 90
        // over a column starting at 15, so it sits 75 twips into column 0 whatever the widths are
        // now.
        Label[i]->move(columnLeft + twips(lefts[i] - designedLeft), Label[i]->y());
        designedLeft += widths[i];
        columnLeft += MSFlexGrid1->columnWidth(i);
    }
    // No row is current at first, so nothing looks picked before a click.
    MSFlexGrid1->setCurrentItem(nullptr);
    // A single click picks the row and closes the dialog.
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { pickRow(row); });
}

QString FrmlistZY::longestCode() const
{
    QString longest;
    // Codes are compared by rendered width in the grid's font, not by character count; on a tie
    // the first one stays.
    for (const StaffListRow &row : m_rows)
        if (MSFlexGrid1->fontMetrics().horizontalAdvance(row.GZBH) >
            MSFlexGrid1->fontMetrics().horizontalAdvance(longest))
            longest = row.GZBH;
    return longest;
}

void FrmlistZY::pickRow(int row)
{
    // Rows outside the list are ignored. The placeholder row of an empty table lies inside the
    // list, and clicking it picks an empty StaffListRow.
    if (row < 0 || row >= m_rows.size())
        return;
    MSFlexGrid1->selectRow(row);
    // The row is copied before accept(), so the pick is in place when exec() returns.
    m_picked = m_rows[row];
    accept();
}

} // namespace jxc
