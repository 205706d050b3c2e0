#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace jxc::test {

// Runs `action` on the next modal window that shows up (a message box, a modal window, a
// dialog), from inside its event loop. Gives up after five seconds.
inline void onNextModal(std::function<void(QWidget *)> action, QWidget *besides = nullptr)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    QPointer<QWidget> skip(besides);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, skip] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != skip && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(modal);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(10);
}

// Answers the modal windows of one command as they open, each by the first step that takes it
// (a step returns false to leave a window to the next one).
class ModalAnswers {
public:
    explicit ModalAnswers(QList<std::function<bool(QWidget *)>> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == m_last || !w->isVisible())
                return;
            for (const auto &step : m_steps)
                if (step(w)) {
                    m_last = w;
                    return;
                }
        });
        m_timer.start(20);
    }

private:
    QList<std::function<bool(QWidget *)>> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_last; // null once gone, so that a new window at its address is answered
};

// A message box as the operator saw it.
struct SeenMessage {
    bool seen = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Records the next modal window into `out` when it is a message box, and closes it. `out` must
// outlive the box.
inline void recordNextMessage(SeenMessage &out, QWidget *besides = nullptr)
{
    onNextModal(
        [&out](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                out.seen = true;
                out.text = box->text();
                out.icon = box->icon();
            }
            modal->close();
        },
        besides);
}

// Waits until the file list `loaded` watches (a QFileSystemModel's directoryLoaded) has listed
// `folder`. False when it has not within half a minute.
inline bool waitUntilListed(QSignalSpy &loaded, const QString &folder)
{
    const QString wanted = QFileInfo(folder).canonicalFilePath();
    const auto listed = [&] {
        for (const QList<QVariant> &signal : loaded)
            if (QFileInfo(signal.value(0).toString()).canonicalFilePath() == wanted)
                return true;
        return false;
    };
    QElapsedTimer clock;
    clock.start();
    while (!listed() && clock.elapsed() < 30000)
        loaded.wait(1000);
    return listed();
}

// Shows `dialog` over `folder` as the operator would see it, in the detail view where each file's
// kind has a column of its own, waits until its list holds the folder's files, paints it, and
// closes the dialog. False when the folder was not listed within half a minute, as when the
// dialog's event loop ran after it had opened on that very folder (a modal one): it is not
// listed again.
inline bool listFolderIn(QFileDialog &dialog, const QString &folder)
{
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!model)
        return false;
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(folder);
    dialog.show();
    const bool done = waitUntilListed(loaded, folder);
    QCoreApplication::processEvents();
    dialog.grab(); // the icons and kinds of the files in view
    dialog.close();
    return done;
}

// Lists `folder` in the next file dialog that shows up, as listFolderIn does, and sets `listed`
// to what that returned; any other modal window is closed. `listed` must outlive the dialog.
inline void listFolderInNextDialog(const QString &folder, bool &listed)
{
    onNextModal([folder, &listed](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            listed = listFolderIn(*dialog, folder);
        else
            modal->close();
    });
}

// Presses with the mouse one of the buttons (minimise, restore, close) that the active maximised
// child window's frame puts at the right end of the main window's menu bar. False when no such
// button shows.
[[nodiscard]] inline bool pressMenuBarButton(QMainWindow *main, QStyle::SubControl button)
{
    QWidget *corner = main->menuBar()->cornerWidget(Qt::TopRightCorner);
    if (!corner || !corner->isVisible())
        return false;
    QStyleOptionComplex option;
    option.initFrom(corner);
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect at = corner->style()->subControlRect(QStyle::CC_MdiControls, &option, button, corner);
    QTest::mouseClick(corner, Qt::LeftButton, Qt::NoModifier, at.center());
    return true;
}

// One key going down or up at `to`, as the keyboard sends it: with the text it types and the
// modifiers named in `held`, no modifier key sent with it.
inline void keyEvent(QWidget *to, bool press, Qt::Key key, Qt::KeyboardModifiers held, bool repeat = false)
{
    const char ascii = QTest::keyToAscii(key);
    QTest::simulateEvent(to, press, key, held, ascii ? QString(QLatin1Char(ascii)) : QString(), repeat);
}

// The same as the platform delivers it: at the time it gives (in milliseconds, its own clock)
// and with the key's scan code, the shortcut override before a press included.
inline void keyEventAt(QWidget *to, bool press, Qt::Key key, Qt::KeyboardModifiers held, ulong timestamp,
                       quint32 scanCode, bool repeat = false)
{
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QLatin1Char(ascii)) : QString();
    if (press && qt_sendShortcutOverrideEvent(to, timestamp, key, held, text, repeat))
        return;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, held, scanCode, 0, 0, text, repeat);
    event.setTimestamp(timestamp);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(to, &event);
}

// A mouse button going down or up at a point of the screen, as the platform sends it to `window`,
// at the time it gives (milliseconds, its own clock): Qt makes a double-click of a press itself.
inline void mouseAt(QWindow *window, QPoint at, QEvent::Type type, Qt::MouseButton button, int timestamp)
{
    qt_handleMouseEvent(window, window->mapFromGlobal(at), at, type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                        button, type, Qt::NoModifier, timestamp);
}

} // namespace jxc::test
