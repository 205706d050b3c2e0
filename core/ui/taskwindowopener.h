#pragma once

#include "core/taskdispatcher.h"

#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace jxc {

// Places the dispatcher's new windows the way their task says: maximised or fixed child
// windows in the main window's MDI area, modal or modeless top-level windows centred on the
// screen, or the till's own maximised window. A child window minimised or closed hands the
// keyboard to the topmost child window still shown.
class TaskWindowOpener : public TaskHost {
public:
    TaskWindowOpener(QMdiArea *area, QWidget *mainWindow);

    QWidget *dialogOwner() override { return m_main; }
    void showTaskWindow(QWidget *window, const TaskSpec &spec) override;
    void notAvailable(const TaskSpec &spec) override;
    void openFailed(const TaskSpec &spec, QWidget *window, const QString &text) override;

    // The message shown for a task whose window is not built yet.
    static QString notAvailableText(const QString &task);
    // The message shown when a task's window could not be opened: the task, then why.
    static QString openFailedText(const QString &task, const QString &text);
    // Shows a top-level window modally and returns once it has been closed or hidden; the
    // window is deleted afterwards.
    static void runModal(QWidget *window);
    // The size a child window gave itself before it was placed, with the frame it has now (call
    // it on a child shown normal); cascading keeps it.
    static QSize ownSize(const QMdiSubWindow *sub);
    // Makes the topmost child window that shows the active one, where there is one, unless the
    // active one shows: a window minimised, closed or hidden leaves the keys to it.
    static void activateTopmostShown(QMdiArea *area);
    // Brings a minimised child window back as it was before it was minimised: maximised or at
    // its own place and size. Knows how only of the windows placed here.
    static void restore(QMdiSubWindow *sub);

private:
    void centreOnScreen(QWidget *window) const;

    QMdiArea *m_area;
    QWidget *m_main;
};

} // namespace jxc
