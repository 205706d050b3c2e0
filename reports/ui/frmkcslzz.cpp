/*
 * The stock ledger summary window: Load checks the 库存汇总表 rights, keeps whether costs may be seen,
 * sets the title and fills the grid through Brush.
 */
#include "reports/ui/frmkcslzz.h"

#include "core/appstate.h"
#include "core/cmsec.h"
#include "output/ui/reportgridview.h"
#include "reports/stockledgerreport.h"

namespace jxc {

Frmkcslzz::Frmkcslzz(AppState &app, QWidget *parent)
    : ReportWindow(app, {.stripHeight = 510, .gridLeft = 0, .gridTop = 900, .heightOffset = 1350}, parent), m_app(app)
{
    setWindowTitle(QStringLiteral("库存台帐汇总"));
}

bool Frmkcslzz::Load()
{
    CMSec rights(m_app.db());
    // Refused or unread rights end Load with false before anything is filled.
    if (!readRights(rights, QStringLiteral("库存汇总表")))
        return false;
    m_seeCosts = rights.SecCB();
    setTitle(StockLedgerReport::title(Str_Hw));
    Brush();
    attach(false);
    return true;
}

void Frmkcslzz::Brush()
{
    // The grid is hidden while filling. It is shown, with the fixed columns frozen, only when
    // StockLedgerReport::Brush returns true.
    MSFlexGrid1()->hide();
    bool any = false;
    // A total past the range is found after the rows: said there, and no report is left.
    fillGrid([&](ReportGrid &g) {
        StockLedgerReport::IniGrid(g, m_seeCosts);
        any = StockLedgerReport::Brush(g, Rs_ZZ, m_seeCosts);
    });
    MSFlexGrid1()->setFrozenColumns(any ? StockLedgerReport::FixedColumns : 0);
    MSFlexGrid1()->setVisible(any);
}

} // namespace jxc
