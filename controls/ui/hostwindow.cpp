/*
 * Finds the window that holds a widget, the nearest MDI sub-window above it or else its top-level
 * window, and closes it.
 */
#include "controls/ui/hostwindow.h"

#include <QMdiSubWindow>

namespace jxc {

QWidget *hostWindow(QWidget *child)
{
    for (QWidget *w = child->parentWidget(); w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    }
    return child->window();
}

void closeHostWindow(QWidget *child)
{
    hostWindow(child)->close();
}

} // namespace jxc
