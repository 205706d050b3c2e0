/*
 * Runs FileDialog::guardLists on each top-level window as it shows, through one event filter on
 * the application. It also turns off native dialogs, whose lists this filter cannot reach.
 */
#include "core/ui/filelistguard.h"

#include "core/ui/filedialog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace jxc {

void FileListGuard::install(QApplication &app)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    app.installEventFilter(new FileListGuard(&app));
}

bool FileListGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        FileDialog::guardLists(watched);
    return QObject::eventFilter(watched, event);
}

} // namespace jxc
