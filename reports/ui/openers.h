#pragma once

class QWidget;

namespace jxc {

struct AppState;

// The openers of the tasks 销售排行表 and 库存总帐: each shows its criteria dialog modally and,
// when the dialog was confirmed, returns a new report window loaded with the dialog's results
// (the dispatcher shows it); nullptr when the dialog was cancelled or the window could not load
// (it said why).
QWidget *Open_Xsph(AppState &app, QWidget *owner);
QWidget *Open_Kczz(AppState &app, QWidget *owner);

} // namespace jxc
