// The windows that any key or a click closes, the picture viewer and the splash: a modifier alone
// leaves them open, and nothing of the chord that closed one reaches the window behind it, up to
// the first key pressed without the chord's modifiers, nor the repeats of the key held down, nor
// the rest of the double-click whose first press closed it.
#include "core/ui/frmfzphto.h"
#include "core/ui/frmfzsplash.h"

#include "support/uitestsupport.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace jxc;
using namespace Qt::StringLiterals;
using jxc::test::keyEvent;
using jxc::test::keyEventAt;
using jxc::test::mouseAt;

namespace {

const struct {
    const char *name;
    std::function<QWidget *()> open;
} closingWindows[] = {
    {.name = "viewer",
     .open =
         [] {
             auto *viewer = new FrmfzPhto;
             viewer->showPicture(QString());
             return viewer;
         }},
    {.name = "splash",
     .open =
         [] {
             auto *splash = new frmfzSplash;
             splash->show();
             return splash;
         }},
};

const std::pair<Qt::Key, Qt::KeyboardModifier> modifierKeys[] = {
    {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Alt, Qt::AltModifier}};

// Counts the key presses and releases that reach a widget.
class KeyCounter : public QObject {
public:
    int keys = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        keys += event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        return false;
    }
};

} // namespace

TEST(ClosingKey, AModifierAloneLeavesTheWindowOpen)
{
    for (const auto &w : closingWindows) {
        SCOPED_TRACE(w.name);
        QPointer<QWidget> window = w.open();
        for (Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}) {
            SCOPED_TRACE(modifier);
            keyEvent(window, true, modifier, Qt::NoModifier);
            keyEvent(window, false, modifier, Qt::NoModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
        }
        delete window;
    }
}

// The keys that come to the window behind once the window has closed, after the key that closed it.
struct Rest {
    bool press;
    Qt::Key key;
    Qt::KeyboardModifiers held;
    bool repeat = false;
};

struct ChordCase {
    const char *name;
    Qt::Key key; // closes the window
    Qt::KeyboardModifiers held;
    std::vector<Rest> rest;
    int reachingBehind; // of the rest
};

const ChordCase chordCases[] = {
    {.name = "Alt+D, then Q with Alt still held",
     .key = Qt::Key_D,
     .held = Qt::AltModifier,
     .rest = {{.press = false, .key = Qt::Key_D, .held = Qt::AltModifier},
              {.press = true, .key = Qt::Key_Q, .held = Qt::AltModifier},
              {.press = false, .key = Qt::Key_Q, .held = Qt::AltModifier},
              {.press = false, .key = Qt::Key_Alt, .held = Qt::AltModifier}},
     .reachingBehind = 0},
    {.name = "Ctrl+Shift+Tab, Ctrl let go first",
     .key = Qt::Key_Backtab,
     .held = Qt::ControlModifier | Qt::ShiftModifier,
     .rest = {{.press = false, .key = Qt::Key_Control, .held = Qt::ControlModifier | Qt::ShiftModifier},
              {.press = false, .key = Qt::Key_Backtab, .held = Qt::ShiftModifier},
              {.press = false, .key = Qt::Key_Shift, .held = Qt::ShiftModifier}},
     .reachingBehind = 0},
    {.name = "Escape held down",
     .key = Qt::Key_Escape,
     .held = Qt::NoModifier,
     .rest = {{.press = false, .key = Qt::Key_Escape, .held = Qt::NoModifier, .repeat = true},
              {.press = true, .key = Qt::Key_Escape, .held = Qt::NoModifier, .repeat = true},
              {.press = false, .key = Qt::Key_Escape, .held = Qt::NoModifier}},
     .reachingBehind = 0},
    // Alt let go while another program had the keyboard: pressed anew, it starts a chord of its own.
    {.name = "Alt+D, Alt pressed anew",
     .key = Qt::Key_D,
     .held = Qt::AltModifier,
     .rest = {{.press = false, .key = Qt::Key_D, .held = Qt::AltModifier},
              {.press = true, .key = Qt::Key_Alt, .held = Qt::NoModifier},
              {.press = true, .key = Qt::Key_Q, .held = Qt::AltModifier}},
     .reachingBehind = 2},
};

TEST(ClosingKey, TheRestOfTheChordReachesNothingBehind)
{
    QLineEdit behind;
    KeyCounter counter;
    behind.installEventFilter(&counter);
    behind.show();
    for (const auto &w : closingWindows) {
        for (const ChordCase &c : chordCases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            QPointer<QWidget> window = w.open();
            Qt::KeyboardModifiers down;
            for (const auto &[key, modifier] : modifierKeys) {
                if (c.held & modifier) {
                    keyEvent(window, true, key, down);
                    down |= modifier;
                }
            }
            keyEvent(window, true, c.key, c.held);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(window.isNull());

            counter.keys = 0;
            for (const Rest &r : c.rest)
                keyEvent(&behind, r.press, r.key, r.held, r.repeat);
            EXPECT_EQ(counter.keys, c.reachingBehind);
            keyEvent(&behind, true, Qt::Key_X, Qt::NoModifier);
            keyEvent(&behind, false, Qt::Key_X, Qt::NoModifier);
            EXPECT_EQ(counter.keys, c.reachingBehind + 2) << "a key pressed alone once the chord is over";
        }
    }
}

namespace {

// Counts the mouse presses, double-clicks and releases that reach a widget.
class MouseCounter : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        events += event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                  event->type() == QEvent::MouseButtonDblClick;
        return false;
    }
};

// The click after the one that closed the window: where it comes, with which button, and how long
// after the first (Late: once the double-click interval is over).
constexpr int Late = -1;

struct SecondClick {
    const char *name;
    QPoint moved;
    Qt::MouseButton button;
    int after;
    int reachingBehind; // press and release
};

const SecondClick secondClicks[] = {
    {.name = "quick double-click", .moved = {}, .button = Qt::LeftButton, .after = 60, .reachingBehind = 0},
    {.name = "slow double-click", .moved = {2, 1}, .button = Qt::LeftButton, .after = 250, .reachingBehind = 0},
    {.name = "a click far away", .moved = {200, 0}, .button = Qt::LeftButton, .after = 250, .reachingBehind = 2},
    {.name = "the other button", .moved = {}, .button = Qt::RightButton, .after = 250, .reachingBehind = 2},
    {.name = "a click once the interval is over",
     .moved = {},
     .button = Qt::LeftButton,
     .after = Late,
     .reachingBehind = 2},
};

} // namespace

// The click that closes the window is the first of a double-click: its release, the second press,
// the double-click Qt makes of it and its release act on nothing behind; a click of its own, far
// away, with the other button or after the double-click interval, acts there, and so does a click
// made afresh after the double-click.
TEST(ClosingKey, TheRestOfADoubleClickReachesNothingBehind)
{
    QPushButton behind(u"删除"_s);
    behind.setGeometry(QGuiApplication::primaryScreen()->geometry());
    int clicks = 0;
    QObject::connect(&behind, &QPushButton::clicked, [&clicks] { ++clicks; });
    MouseCounter counter;
    behind.installEventFilter(&counter);
    behind.show();
    QWindow *under = behind.windowHandle();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    for (const auto &w : closingWindows) {
        for (const SecondClick &c : secondClicks) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            QPointer<QWidget> window = w.open();
            // Inside the picture of either window.
            const QPoint at = window->geometry().center();
            const int first = QTest::lastMouseTimestamp += 10000;
            mouseAt(window->windowHandle(), at, QEvent::MouseButtonPress, Qt::LeftButton, first);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(window.isNull());

            counter.events = 0;
            clicks = 0;
            mouseAt(under, at, QEvent::MouseButtonRelease, Qt::LeftButton, first + 40);
            const int second = first + (c.after == Late ? interval + 100 : c.after);
            mouseAt(under, at + c.moved, QEvent::MouseButtonPress, c.button, second);
            mouseAt(under, at + c.moved, QEvent::MouseButtonRelease, c.button, second + 40);
            EXPECT_EQ(counter.events, c.reachingBehind);
            EXPECT_EQ(clicks, c.reachingBehind && c.button == Qt::LeftButton ? 1 : 0);

            const int afresh = second + 2 * interval;
            mouseAt(under, at, QEvent::MouseButtonPress, Qt::LeftButton, afresh);
            mouseAt(under, at, QEvent::MouseButtonRelease, Qt::LeftButton, afresh + 40);
            EXPECT_EQ(counter.events, c.reachingBehind + 2) << "a click made afresh";
            EXPECT_EQ(clicks, c.reachingBehind && c.button == Qt::LeftButton ? 2 : 1) << "a click made afresh";
            QTest::lastMouseTimestamp = afresh + 10000;
        }
    }
}

namespace {

// How the platform delivers the repeats of a key held down: marked as repeats, or (under X11 when
// the program does not see the pair in time) as a plain release and a new press, at one time or a
// millisecond apart.
enum class Repeats { Marked, Unmarked, UnmarkedAMillisecondApart, UnmarkedThenMarked };

const struct {
    const char *name;
    Repeats repeats;
} repeatKinds[] = {
    {.name = "marked", .repeats = Repeats::Marked},
    {.name = "unmarked", .repeats = Repeats::Unmarked},
    {.name = "unmarked, a millisecond apart", .repeats = Repeats::UnmarkedAMillisecondApart},
    {.name = "unmarked, then marked", .repeats = Repeats::UnmarkedThenMarked},
};

const struct {
    Qt::Key key;
    quint32 scanCode;
    const char *afresh; // the box's text once the key is pressed afresh
} heldKeys[] = {{.key = Qt::Key_K, .scanCode = 45, .afresh = "abck"},
                {.key = Qt::Key_Backspace, .scanCode = 22, .afresh = "ab"}};

} // namespace

// The key that closes the window, held down, repeats into nothing behind however its repeats come;
// pressed afresh once it has been let go, it types there as usual.
TEST(ClosingKey, AKeyHeldDownReachesNothingBehind)
{
    QLineEdit behind;
    behind.show();
    ulong time = 1000000;
    for (const auto &w : closingWindows) {
        for (const auto &held : heldKeys) {
            for (const auto &kind : repeatKinds) {
                SCOPED_TRACE(std::string(w.name) + ": " + QKeySequence(held.key).toString().toStdString() + ", " +
                             kind.name);
                behind.setText(u"abc"_s);
                QPointer<QWidget> window = w.open();
                time += 10000;
                keyEventAt(window, true, held.key, Qt::NoModifier, time, held.scanCode);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                ASSERT_TRUE(window.isNull());

                // A first repeat after half a second, then one every 33 ms.
                time += 500;
                for (int i = 0; i < 30; ++i, time += 33) {
                    const bool marked =
                        kind.repeats == Repeats::Marked || (kind.repeats == Repeats::UnmarkedThenMarked && i >= 3);
                    keyEventAt(&behind, false, held.key, Qt::NoModifier, time, held.scanCode, marked);
                    keyEventAt(&behind, true, held.key, Qt::NoModifier,
                               time + (kind.repeats == Repeats::UnmarkedAMillisecondApart ? 1 : 0), held.scanCode,
                               marked);
                }
                keyEventAt(&behind, false, held.key, Qt::NoModifier, time, held.scanCode);
                EXPECT_EQ(behind.text().toStdString(), "abc");

                // A quick finger presses it again.
                time += 120;
                keyEventAt(&behind, true, held.key, Qt::NoModifier, time, held.scanCode);
                keyEventAt(&behind, false, held.key, Qt::NoModifier, time + 60, held.scanCode);
                EXPECT_EQ(behind.text().toStdString(), held.afresh) << "pressed afresh";
            }
        }
    }
}
