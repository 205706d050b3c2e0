// The windows that any key closes, the picture viewer and the splash: a modifier alone leaves
// them open, and nothing of the chord that closed one reaches the window behind it, up to the
// first key pressed without the chord's modifiers.
#include "core/ui/frmfzphto.h"
#include "core/ui/frmfzsplash.h"

#include "support/uitestsupport.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace jxc;
using jxc::test::keyEvent;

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
