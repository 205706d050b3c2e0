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

using namespace Qt::StringLiterals;

namespace jxc::app {

void registerTasks(TaskRegistry &r)
{
    (void)r;
}

} // namespace jxc::app
