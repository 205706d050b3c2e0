#include "core/ui/guardedapplication.h"

#include "core/failuretext.h"
#include "core/ui/messagebox.h"

#include <QMessageBox>

namespace jxc {

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    QString text;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        text = currentFailureText();
    }
    // Shown once the exception is done with: the box runs an event loop of its own.
    MessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, activeWindow());
    box.exec();
    return false;
}

} // namespace jxc
