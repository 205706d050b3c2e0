// The windows the dispatcher opens, by task name. One line per window:
//
//   r.addWindow(u"销货单"_s, [](AppState &s) { return new frmXs_xsd(s); });
//
// and for a criteria/report pair, a function that runs the criteria dialog and hands back
// the report window (or nullptr when the dialog was cancelled):
//
//   r.addReport(u"销货报表"_s, [](AppState &s, QWidget *owner, const QString &kind) -> QWidget * {
//       FrmXs_RepXsHzxz dlg(s, owner);
//       dlg.exec();
//       if (!dlg.Bo_Cx)
//           return nullptr;
//       auto *w = new FrmXs_RepXshz(s);
//       w->Str_WhereSql = dlg.Str_WhereSql;
//       w->Str_Cxmc = kind;
//       ...
//       return w;
//   });
//
// The dispatcher shows the window as the task table says (maximised child, fixed child,
// modal, modeless or the till's own maximised window) and deletes it when it is closed.
#include "app/tasks.h"

#include "core/appstate.h"
#include "core/taskdispatcher.h"
#include "core/ui/frmfz_djbh.h"
#include "core/ui/frmfzgsxx.h"
#include "core/ui/frmfzusergl.h"
#include "core/ui/frmfzxtcssz.h"
#include "documents/purchase/ui/frmcg_jhd.h"
#include "documents/purchase/ui/frmcg_thd.h"
#include "documents/sales/ui/frmxs_thd.h"
#include "documents/sales/ui/frmxs_xsd.h"
#include "masterdata/ui/frmjcxxcs.h"
#include "masterdata/ui/frmjcxxks.h"
#include "masterdata/ui/frmjcxxsp.h"
#include "masterdata/ui/frmjcxxzy.h"
#include "output/ui/frmfzprtsz.h"
#include "period/ui/frmfz_sjql.h"
#include "period/ui/frmfz_sjxz.h"
#include "period/ui/frmfzglfjz.h"
#include "period/ui/frmfzglqyxt.h"
#include "period/ui/frmfzglyj.h"
#include "pos/ui/frmxs_pos.h"
#include "reports/ui/openers.h"
#include "reports/ui/summaryreportwindow.h"
#include "settlement/ui/frmcg_fkd.h"
#include "settlement/ui/frmxs_skd.h"
#include "settlement/ui/statementwindow.h"

using namespace Qt::StringLiterals;

namespace jxc::app {

void registerTasks(TaskRegistry &r)
{
    // Application core
    r.addWindow(u"系统设置"_s, [](AppState &s) { return new Frmfzxtcssz(s); });
    r.addWindow(u"公司设置"_s, [](AppState &s) { return new Frmfzgsxx(s); });
    r.addWindow(u"权限设置"_s, [](AppState &s) { return new FrmFzUserGL(s); });
    r.addWindow(u"单号设置"_s, [](AppState &s) { return new FrmFz_DJBH(s); });

    // Master data
    r.addWindow(u"产成品"_s, [](AppState &s) { return new FrmJcxxSp(s); });
    r.addWindow(u"职员"_s, [](AppState &s) { return new frmjcxxzy(s); });
    r.addWindow(u"供应商"_s, [](AppState &s) { return new frmJcxxCS(s); });
    r.addWindow(u"客户"_s, [](AppState &s) { return new frmJcxxKS(s); });

    // Sales documents
    r.addWindow(u"销货单"_s, [](AppState &s) { return new frmXs_xsd(s); });
    r.addWindow(u"销退单"_s, [](AppState &s) { return new FrmXs_Thd(s); });

    // Receipts and payments
    r.addWindow(u"收款单"_s, [](AppState &s) { return new FrmXs_Skd(s); });
    r.addWindow(u"付款单"_s, [](AppState &s) { return new FrmCg_Fkd(s); });

    // Point of sale: the dispatcher sets JQBH before the window is shown.
    r.addWindow(u"零售窗口"_s, [](AppState &s) { return new FrmXs_Pos(s); });
    // Account statements
    r.addReport(u"应收帐款表"_s, [](AppState &s, QWidget *owner, const QString &) -> QWidget * {
        return StatementWindow::open(s, owner, StatementSide::Customer);
    });
    r.addReport(u"应付帐款表"_s, [](AppState &s, QWidget *owner, const QString &) -> QWidget * {
        return StatementWindow::open(s, owner, StatementSide::Supplier);
    });
    // Purchase documents
    r.addWindow(u"进货单"_s, [](AppState &s) { return new Frmcg_jhd(s); });
    r.addWindow(u"进退单"_s, [](AppState &s) { return new FrmCg_Thd(s); });
    // Purchase summary reports, as the sales ones.
    r.addReport(u"进货报表"_s, Open_Jhbb);
    // Sales summary reports: the criteria dialog, then the report of the kind the navigation
    // page passed (an empty kind from the history menu).
    r.addReport(u"销货报表"_s, Open_Xhbb);

    // Printing and report output
    r.addWindow(u"打单设置"_s, [](AppState &s) { return new FrmFzPrtSz(s); });

    // Sales ranking and stock ledger: a criteria dialog, then the report window it opens.
    r.addReport(u"销售排行表"_s,
                [](AppState &s, QWidget *owner, const QString &) -> QWidget * { return Open_Xsph(s, owner); });
    r.addReport(u"库存总帐"_s,
                [](AppState &s, QWidget *owner, const QString &) -> QWidget * { return Open_Kczz(s, owner); });

    // Period closing
    r.addWindow(u"启用系统"_s, [](AppState &s) { return new Frmfzglqyxt(s); });
    r.addWindow(u"每月结转"_s, [](AppState &s) { return new Frmfzglyj(s); });
    r.addWindow(u"重建系统"_s, [](AppState &s) { return new FrmFz_SjQl(s); });
    r.addWindow(u"数据修复"_s, [](AppState &s) { return new Frmfz_SJXZ(s); });
    r.addWindow(u"反结账"_s, [](AppState &s) { return new FrmFzglfjz(s); });
}

} // namespace jxc::app
