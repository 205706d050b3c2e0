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

void Frmkcslzz::Load()
{
    CMSec rights(m_app.db());
    rights.setUserName(m_app.Str_UserName);
    rights.setUserXtmc(QStringLiteral("库存汇总表"));
    m_seeCosts = rights.SecCB();
    setTitle(StockLedgerReport::title(Str_Hw));
    StockLedgerReport::IniGrid(grid(), m_seeCosts);
    Brush();
    attach(false);
}

void Frmkcslzz::Brush()
{
    MSFlexGrid1()->hide();
    const bool any = StockLedgerReport::Brush(grid(), Rs_ZZ, m_seeCosts);
    MSFlexGrid1()->setFrozenColumns(any ? StockLedgerReport::FixedColumns : 0);
    MSFlexGrid1()->setVisible(any);
}

} // namespace jxc
