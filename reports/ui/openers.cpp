/*
 * Two openers, each running its criteria dialog modally on the stack; only after 确定 does it build
 * the report window, held by a unique_ptr until it has loaded.
 */
#include "reports/ui/openers.h"

#include "reports/ui/frmfxxsph.h"
#include "reports/ui/frmfxxsphxz.h"
#include "reports/ui/frmkcslzz.h"
#include "reports/ui/frmkcslzzxz.h"

#include <memory>

namespace jxc {

QWidget *Open_Xsph(AppState &app, QWidget *owner)
{
    Frmfxxsphxz dlg(app, owner);
    dlg.setWindowTitle(QStringLiteral("销售排行"));
    dlg.exec();
    if (!dlg.Bo_Cx)
        return nullptr;
    // Load's result is not consulted here, so the window is returned whatever Load does.
    auto w = std::make_unique<Frmfxxsph>(app);
    w->Str_Cxmc = dlg.Str_Cxmc;
    w->Str_WhereSql = dlg.Str_WhereSql;
    w->whereCondition = dlg.whereCondition;
    w->BO_FL = dlg.BO_FL;
    w->Load();
    return w.release();
}

QWidget *Open_Kczz(AppState &app, QWidget *owner)
{
    Frmkcslzzxz dlg(app, owner);
    dlg.exec();
    if (!dlg.Bo_RS)
        return nullptr;
    auto w = std::make_unique<Frmkcslzz>(app);
    w->Rs_ZZ = dlg.Rs_frm;
    w->Str_Hw = dlg.Str_Hw;
    // If Load fails, the unique_ptr destroys the window. On success, release hands ownership to
    // the caller.
    if (!w->Load())
        return nullptr;
    return w.release();
}

} // namespace jxc
