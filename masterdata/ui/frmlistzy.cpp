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
    MSFlexGrid1->setHorizontalHeaderLabels({QString::fromUtf16(heads[0]), QString::fromUtf16(heads[1]),
                                            QString::fromUtf16(heads[2])});
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(twips(260));
    for (int i = 0; i < 3; ++i)
        MSFlexGrid1->setColumnWidth(i, twips(widths[i]));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setWordWrap(false);

    try {
        m_rows = PickerLookup(app.db()).staffList();
    } catch (const DbError &e) {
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
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { pickRow(row); });
}

void FrmlistZY::pickRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    MSFlexGrid1->selectRow(row);
    m_picked = m_rows[row];
    accept();
}

} // namespace jxc
