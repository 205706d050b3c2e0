#include "core/ui/programend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace jxc::ProgramEnd {

namespace {

// The property of a window the end of the program asks first.
constexpr char AskedProperty[] = "jxcAskedAtProgramEnd";

} // namespace

void askFirst(QWidget *window)
{
    window->setProperty(AskedProperty, true);
}

bool mayEnd()
{
    // Asking may show a message, and a window may go meanwhile.
    QList<QPointer<QWidget>> asked;
    for (QWidget *w : QApplication::allWidgets())
        if (w->property(AskedProperty).toBool())
            asked.append(w);
    for (const QPointer<QWidget> &w : asked) {
        if (!w || !w->isVisible())
            continue;
        QCloseEvent event;
        QCoreApplication::sendEvent(w, &event);
        if (!event.isAccepted())
            return false;
    }
    return true;
}

} // namespace jxc::ProgramEnd
