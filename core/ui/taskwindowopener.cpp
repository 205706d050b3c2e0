#include "core/ui/taskwindowopener.h"
#include "core/ui/messagebox.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// Ends a local event loop when the watched window closes or hides.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget *window, QEventLoop *loop) : m_loop(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A minimised window hides spontaneously; only a real close or hide ends the loop.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

// The size a new window asks for: its fixed size, the size it gave itself, or its hint.
QSize givenSize(QWidget *w)
{
    if (w->minimumSize() == w->maximumSize())
        return w->minimumSize();
    if (w->testAttribute(Qt::WA_Resized) || !w->sizeHint().isValid())
        return w->size();
    return w->sizeHint();
}

// The property of a child window that holds the size its contents gave themselves.
constexpr char OwnSizeProperty[] = "jxcOwnSize";

// The property of a minimised child window that says it was maximised before.
constexpr char WasMaximisedProperty[] = "jxcWasMaximised";

// Qt drops the maximised state of a child window that is minimised, and its own restore then
// brings a window that opened maximised back at the size it had before it was ever laid out: a
// bare title bar. So the state is noted as the window is minimised, and a window brought back to
// normal from there (its minimised bar's restore button, a double-click on the bar, its system
// menu) is maximised again when it was maximised before.
void keepStateAcrossMinimise(QMdiSubWindow *sub)
{
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [sub](Qt::WindowStates before, Qt::WindowStates now) {
                         const auto minOrMax = Qt::WindowMinimized | Qt::WindowMaximized;
                         if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
                             sub->setProperty(WasMaximisedProperty, bool(before & Qt::WindowMaximized));
                         else if ((before & Qt::WindowMinimized) && !(now & minOrMax) &&
                                  sub->property(WasMaximisedProperty).toBool())
                             sub->showMaximized();
                     });
}

// A child window minimised stays the active one, and one closed hands the keyboard back to the
// window active before it, minimised or not: keys would then act on a window the operator cannot
// see. Either way the topmost window that shows becomes the active one, where there is one.
class GiveWay : public QObject {
public:
    GiveWay(QMdiArea *area, QMdiSubWindow *sub) : QObject(sub), m_area(area)
    {
        sub->installEventFilter(this);
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
            if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized) && m_area)
                TaskWindowOpener::activateTopmostShown(m_area);
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Closed, the window is hidden once the area has chosen the one to activate after it.
        if (event->type() == QEvent::Close)
            m_closing = true;
        else if (event->type() == QEvent::Hide && m_closing && m_area && m_area->isVisible()) {
            m_closing = false;
            TaskWindowOpener::activateTopmostShown(m_area);
        }
        return false;
    }

private:
    QPointer<QMdiArea> m_area;
    bool m_closing = false;
};

// The new child window comes to the front as the active one and takes the keyboard. QMdiArea
// makes a window active where the focus goes, and does not move the focus while the main window
// is inactive (a dialog was just closed): a window with nothing to take the focus (a report with
// no rows) would leave it with the window that had it, which then comes back to the front.
void bringForward(QMdiArea *area, QMdiSubWindow *sub)
{
    area->setActiveSubWindow(sub);
    const QWidget *focus = sub->window()->focusWidget();
    if (focus != sub && !sub->isAncestorOf(focus))
        sub->setFocus(Qt::OtherFocusReason);
}

void fixSize(QWidget *w)
{
    if (w->minimumSize() == w->maximumSize())
        return;
    w->setFixedSize(givenSize(w));
}

} // namespace

TaskWindowOpener::TaskWindowOpener(QMdiArea *area, QWidget *mainWindow) : m_area(area), m_main(mainWindow) {}

QString TaskWindowOpener::notAvailableText(const QString &task)
{
    return u"“%1”功能暂未提供。"_s.arg(task);
}

void TaskWindowOpener::notAvailable(const TaskSpec &spec)
{
    MessageBox box(QMessageBox::Information, QString(), notAvailableText(spec.name), QMessageBox::Ok, m_main);
    box.exec();
}

QString TaskWindowOpener::openFailedText(const QString &task, const QString &text)
{
    return u"“%1”未能打开。\n"_s.arg(task) + text;
}

void TaskWindowOpener::openFailed(const TaskSpec &spec, QWidget *window, const QString &text)
{
    if (window) {
        // A child window goes with its frame; a top-level one on its own.
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        if (sub && m_area)
            m_area->removeSubWindow(sub);
        window->hide();
        window->deleteLater();
        if (sub)
            sub->deleteLater();
    }
    MessageBox box(QMessageBox::Critical, QString(), openFailedText(spec.name, text), QMessageBox::Ok, m_main);
    box.exec();
}

void TaskWindowOpener::centreOnScreen(QWidget *window) const
{
    QScreen *screen = m_main ? m_main->screen() : window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->resize(givenSize(window));
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

QSize TaskWindowOpener::ownSize(const QMdiSubWindow *sub)
{
    QSize inner = sub->property(OwnSizeProperty).toSize();
    if (!inner.isValid() && sub->widget())
        inner = sub->widget()->sizeHint();
    return inner.grownBy(sub->contentsMargins());
}

void TaskWindowOpener::restore(QMdiSubWindow *sub)
{
    if (sub->property(WasMaximisedProperty).toBool())
        sub->showMaximized();
    else
        sub->showNormal();
}

void TaskWindowOpener::activateTopmostShown(QMdiArea *area)
{
    // The minimised windows above it stay there, their bars in view for a click to bring them back.
    const QMdiSubWindow *active = area->activeSubWindow();
    if (active && active->isVisible() && !active->isMinimized())
        return;
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = stack.size() - 1; i >= 0; --i) {
        if (stack[i]->isVisible() && !stack[i]->isMinimized()) {
            area->setActiveSubWindow(stack[i]);
            for (qsizetype above = i + 1; above < stack.size(); ++above)
                stack[above]->raise();
            return;
        }
    }
}

void TaskWindowOpener::runModal(QWidget *window)
{
    QPointer<QWidget> guard(window);
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->exec();
    } else {
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        CloseWatcher watcher(window, &loop);
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        loop.exec(QEventLoop::DialogExec);
    }
    if (guard)
        guard->deleteLater();
}

void TaskWindowOpener::showTaskWindow(QWidget *window, const TaskSpec &spec)
{
    // The dispatcher keeps no reference: each window goes away when it is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto &[name, value] : spec.presets)
        window->setProperty(name.constData(), value);

    switch (spec.mode) {
    case ShowMode::MaximisedChild: {
        const QSize inner = givenSize(window);
        QMdiSubWindow *sub = m_area->addSubWindow(window);
        sub->setProperty(OwnSizeProperty, inner);
        keepStateAcrossMinimise(sub);
        new GiveWay(m_area, sub);
        // Restored from maximised, a window comes back at the size it had before: its own, not
        // the bare title bar it is before it was ever laid out.
        sub->resize(ownSize(sub));
        sub->showMaximized();
        bringForward(m_area, sub);
        break;
    }
    case ShowMode::FixedChild: {
        // The master files have a close button only: no minimise, no maximise.
        const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        const QSize inner = givenSize(window);
        QMdiSubWindow *sub = m_area->addSubWindow(window, flags);
        sub->setProperty(OwnSizeProperty, inner);
        keepStateAcrossMinimise(sub);
        new GiveWay(m_area, sub);
        // The frame (title bar and borders) is the sub-window's contents margins.
        sub->setFixedSize(inner.grownBy(sub->contentsMargins()));
        sub->show();
        bringForward(m_area, sub);
        break;
    }
    case ShowMode::Modal:
        // Kept over the main window while it runs.
        window->setParent(m_main, window->windowFlags() | Qt::Window);
        if (spec.fixedSize)
            fixSize(window);
        centreOnScreen(window);
        runModal(window);
        break;
    case ShowMode::Modeless:
        // Top-level on its own: it stays open when the main window is closed.
        window->setParent(nullptr, window->windowFlags() | Qt::Window);
        if (spec.fixedSize)
            fixSize(window);
        centreOnScreen(window);
        window->show();
        window->raise();
        window->activateWindow();
        break;
    case ShowMode::MaximisedTopLevel:
        window->setParent(nullptr, window->windowFlags() | Qt::Window);
        if (QScreen *screen = m_main ? m_main->screen() : window->screen())
            window->setGeometry(screen->availableGeometry());
        window->showMaximized();
        window->raise();
        window->activateWindow();
        break;
    }
}

} // namespace jxc
