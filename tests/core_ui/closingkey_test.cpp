// The windows that any key or a click closes, the picture viewer and the splash: a modifier alone
// leaves them open, and nothing of the chord that closed one reaches the window behind it, up to
// the first key pressed without the chord's modifiers, nor the repeats of the key held down, nor
// its double tap, nor the rest of the burst of clicks whose first press closed it.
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

// A 删除 button over the whole screen, under whatever window a test opens, counting the mouse
// events and the clicks that reach it.
struct ButtonBehind {
    QPushButton button{u"删除"_s};
    int clicks = 0;
    MouseCounter counter;
    QWindow *under = nullptr;

    ButtonBehind()
    {
        button.setGeometry(QGuiApplication::primaryScreen()->geometry());
        QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
        button.installEventFilter(&counter);
        button.show();
        under = button.windowHandle();
    }
    void reset()
    {
        counter.events = 0;
        clicks = 0;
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
    ButtonBehind behind;
    QWindow *under = behind.under;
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

            behind.reset();
            mouseAt(under, at, QEvent::MouseButtonRelease, Qt::LeftButton, first + 40);
            const int second = first + (c.after == Late ? interval + 100 : c.after);
            mouseAt(under, at + c.moved, QEvent::MouseButtonPress, c.button, second);
            mouseAt(under, at + c.moved, QEvent::MouseButtonRelease, c.button, second + 40);
            EXPECT_EQ(behind.counter.events, c.reachingBehind);
            EXPECT_EQ(behind.clicks, c.reachingBehind && c.button == Qt::LeftButton ? 1 : 0);

            const int afresh = second + 2 * interval;
            mouseAt(under, at, QEvent::MouseButtonPress, Qt::LeftButton, afresh);
            mouseAt(under, at, QEvent::MouseButtonRelease, Qt::LeftButton, afresh + 40);
            EXPECT_EQ(behind.counter.events, c.reachingBehind + 2) << "a click made afresh";
            EXPECT_EQ(behind.clicks, c.reachingBehind && c.button == Qt::LeftButton ? 2 : 1) << "a click made afresh";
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

namespace {

// A press after the one that closed the window: how long after the press before it (Late: once
// the double-click interval is over), how far from it, and with which button (NoButton: the
// closing one).
struct BurstPress {
    int after;
    QPoint moved = {};
    Qt::MouseButton button = Qt::NoButton;
};

struct Burst {
    const char *name;
    Qt::MouseButton button; // closes the window
    std::vector<BurstPress> presses;
    int reachingBehind; // presses, double-clicks and releases
    int clicks;         // of the button behind
};

const Burst bursts[] = {
    {.name = "a triple-click",
     .button = Qt::LeftButton,
     .presses = {{.after = 80}, {.after = 80}},
     .reachingBehind = 0,
     .clicks = 0},
    {.name = "a quadruple click",
     .button = Qt::LeftButton,
     .presses = {{.after = 80}, {.after = 80}, {.after = 80}},
     .reachingBehind = 0,
     .clicks = 0},
    {.name = "a triple-click of the right button",
     .button = Qt::RightButton,
     .presses = {{.after = 80}, {.after = 80}},
     .reachingBehind = 0,
     .clicks = 0},
    {.name = "a quadruple click of the middle button",
     .button = Qt::MiddleButton,
     .presses = {{.after = 80}, {.after = 80}, {.after = 80}},
     .reachingBehind = 0,
     .clicks = 0},
    // Longer than the interval from the first press to the last, each within it of the one before.
    {.name = "a slow triple-click",
     .button = Qt::LeftButton,
     .presses = {{.after = 300, .moved = {2, 1}}, {.after = 300, .moved = {1, 2}}},
     .reachingBehind = 0,
     .clicks = 0},
    {.name = "a quadruple click drifting a few pixels a press",
     .button = Qt::LeftButton,
     .presses = {{.after = 80, .moved = {7, 0}}, {.after = 80, .moved = {7, 0}}, {.after = 80, .moved = {7, 0}}},
     .reachingBehind = 0,
     .clicks = 0},
    {.name = "the third press once the interval is over",
     .button = Qt::LeftButton,
     .presses = {{.after = 80}, {.after = Late}},
     .reachingBehind = 2,
     .clicks = 1},
    {.name = "the third press far away",
     .button = Qt::LeftButton,
     .presses = {{.after = 80}, {.after = 80, .moved = {200, 0}}},
     .reachingBehind = 2,
     .clicks = 1},
    {.name = "the third press with the other button",
     .button = Qt::LeftButton,
     .presses = {{.after = 80}, {.after = 80, .button = Qt::RightButton}},
     .reachingBehind = 2,
     .clicks = 0},
};

} // namespace

// Every press of the burst of clicks whose first press closes the window, however many, acts on
// nothing behind as long as each comes soon and near enough after the one before with the same
// button (the platform sends the third as a plain press); a press that does not, and a click
// made afresh after the burst, act there.
TEST(ClosingKey, TheRestOfABurstOfClicksReachesNothingBehind)
{
    ButtonBehind behind;
    QWindow *under = behind.under;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    for (const auto &w : closingWindows) {
        for (const Burst &c : bursts) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            QPointer<QWidget> window = w.open();
            QPoint at = window->geometry().center();
            int time = QTest::lastMouseTimestamp += 10000;
            mouseAt(window->windowHandle(), at, QEvent::MouseButtonPress, c.button, time);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(window.isNull());

            behind.reset();
            mouseAt(under, at, QEvent::MouseButtonRelease, c.button, time + 30);
            for (const BurstPress &p : c.presses) {
                time += p.after == Late ? interval + 100 : p.after;
                at += p.moved;
                const Qt::MouseButton button = p.button == Qt::NoButton ? c.button : p.button;
                mouseAt(under, at, QEvent::MouseButtonPress, button, time);
                mouseAt(under, at, QEvent::MouseButtonRelease, button, time + 30);
            }
            EXPECT_EQ(behind.counter.events, c.reachingBehind);
            EXPECT_EQ(behind.clicks, c.clicks);

            time += 2 * interval;
            mouseAt(under, at, QEvent::MouseButtonPress, Qt::LeftButton, time);
            mouseAt(under, at, QEvent::MouseButtonRelease, Qt::LeftButton, time + 30);
            EXPECT_EQ(behind.counter.events, c.reachingBehind + 2) << "a click made afresh";
            EXPECT_EQ(behind.clicks, c.clicks + 1) << "a click made afresh";
            QTest::lastMouseTimestamp = time + 10000;
        }
    }
}

namespace {

// Counts the key presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        presses += event->type() == QEvent::KeyPress;
        return false;
    }
};

// A press or a release of the key that closed the window, so long after its press.
struct KeyAt {
    bool press;
    int at;
    bool repeat = false;
};

struct AgainCase {
    const char *name;
    Qt::Key key;
    quint32 scanCode;
    std::vector<KeyAt> rest;
    int reachingBehind; // presses
};

// Held down from 500 ms after its press to a second later, repeating every 33 ms marked as repeats.
std::vector<KeyAt> heldASecond()
{
    std::vector<KeyAt> held;
    for (int at = 500; at < 1500; at += 33) {
        held.push_back({.press = false, .at = at, .repeat = true});
        held.push_back({.press = true, .at = at, .repeat = true});
    }
    return held;
}

template <typename... Tail> std::vector<KeyAt> then(std::vector<KeyAt> head, Tail... tail)
{
    (head.push_back(tail), ...);
    return head;
}

const AgainCase againCases[] = {
    // Its release went to another program: pressed again later it is pressed afresh.
    {.name = "Escape, its release gone astray, pressed 2 s later",
     .key = Qt::Key_Escape,
     .scanCode = 9,
     .rest = {{.press = true, .at = 2000}, {.press = false, .at = 2060}},
     .reachingBehind = 1},
    {.name = "K, its release gone astray, pressed 2 s later",
     .key = Qt::Key_K,
     .scanCode = 45,
     .rest = {{.press = true, .at = 2000}, {.press = false, .at = 2060}},
     .reachingBehind = 1},
    {.name = "Space held down, its release gone astray, pressed 2 s later",
     .key = Qt::Key_Space,
     .scanCode = 65,
     .rest = then(heldASecond(), KeyAt{.press = true, .at = 3500}, KeyAt{.press = false, .at = 3560}),
     .reachingBehind = 1},
    // A double tap, as the second press of a double-click.
    {.name = "Space tapped twice 80 ms apart",
     .key = Qt::Key_Space,
     .scanCode = 65,
     .rest = {{.press = false, .at = 40}, {.press = true, .at = 80}, {.press = false, .at = 120}},
     .reachingBehind = 0},
    {.name = "Escape tapped twice 250 ms apart",
     .key = Qt::Key_Escape,
     .scanCode = 9,
     .rest = {{.press = false, .at = 100}, {.press = true, .at = 250}, {.press = false, .at = 330}},
     .reachingBehind = 0},
    {.name = "Space tapped twice, the first release gone astray",
     .key = Qt::Key_Space,
     .scanCode = 65,
     .rest = {{.press = true, .at = 80}, {.press = false, .at = 120}},
     .reachingBehind = 0},
    {.name = "Space pressed again once the interval is over",
     .key = Qt::Key_Space,
     .scanCode = 65,
     .rest = {{.press = false, .at = 40}, {.press = true, .at = Late}, {.press = false, .at = Late}},
     .reachingBehind = 1},
};

} // namespace

// After the key that closes the window, its repeats while it is held and a second press soon after
// the first (a double tap) reach nothing behind, and nothing else: pressed later, it acts there,
// whether or not its release was seen.
TEST(ClosingKey, TheClosingKeyPressedAgainLaterActsBehind)
{
    QPushButton behind(u"删除"_s);
    int clicks = 0;
    QObject::connect(&behind, &QPushButton::clicked, [&clicks] { ++clicks; });
    PressCounter counter;
    behind.installEventFilter(&counter);
    behind.show();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    ulong time = 50000000;
    for (const auto &w : closingWindows) {
        for (const AgainCase &c : againCases) {
            SCOPED_TRACE(std::string(w.name) + ": " + c.name);
            QPointer<QWidget> window = w.open();
            time += 10000;
            keyEventAt(window, true, c.key, Qt::NoModifier, time, c.scanCode);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(window.isNull());

            behind.setFocus();
            counter.presses = 0;
            clicks = 0;
            for (const KeyAt &k : c.rest) {
                const ulong at = time + (k.at == Late ? interval + 100 : k.at);
                keyEventAt(&behind, k.press, c.key, Qt::NoModifier, at, c.scanCode, k.repeat);
            }
            EXPECT_EQ(counter.presses, c.reachingBehind);
            EXPECT_EQ(clicks, c.key == Qt::Key_Space ? c.reachingBehind : 0);

            time += 10000;
            keyEventAt(&behind, true, c.key, Qt::NoModifier, time, c.scanCode);
            keyEventAt(&behind, false, c.key, Qt::NoModifier, time + 60, c.scanCode);
            EXPECT_EQ(counter.presses, c.reachingBehind + 1) << "pressed afresh";
        }
    }
}
