#pragma once

class QWidget;

namespace jxc {

// Closes the window that holds `child`: its MDI sub-window when it sits in the main window's
// work area, else its top-level window. What the record bar's and the output bar's 退出 and 关闭
// keys do.
void closeHostWindow(QWidget *child);
// That window: the MDI sub-window holding `child`, else its top-level window.
QWidget *hostWindow(QWidget *child);

} // namespace jxc
