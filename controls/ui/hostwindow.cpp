#include "controls/ui/hostwindow.h"

#include <QMdiSubWindow>

namespace jxc {

void closeHostWindow(QWidget *child)
{
    for (QWidget *w = child->parentWidget(); w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            sub->close();
            return;
        }
    }
    child->window()->close();
}

} // namespace jxc
