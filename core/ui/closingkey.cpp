#include "core/ui/closingkey.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace jxc {

namespace {

constexpr Qt::KeyboardModifiers Modifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The longest time between the release and the press that the platform sends for one repeat of a
// key held down (X11 sends both at one time, unmarked when the program reads the release before
// the press arrives): far shorter than a finger takes to let a key go and press it again.
constexpr quint64 RepeatPairMs = 20;

quint64 doubleClickInterval()
{
    return quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

// Whether `later` came within the double-click interval after `earlier` (the platform's times in
// milliseconds); without the times it cannot be told.
bool withinDoubleClick(quint64 earlier, quint64 later)
{
    return earlier && later && later >= earlier && later - earlier < doubleClickInterval();
}

// The modifier a key is, if it is one.
Qt::KeyboardModifiers modifierOf(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return {};
    }
}

bool isKeyEvent(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
           event->type() == QEvent::ShortcutOverride;
}

// A key taken here: a shortcut override accepted, so that Qt tries no shortcut and sends the key
// as a press, which is taken too.
bool take(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    return true;
}

} // namespace

ClosingKey::ClosingKey(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void ClosingKey::closeOnClick(QWidget *window, const QMouseEvent *press)
{
    auto *closing = window->findChild<ClosingKey *>(QString(), Qt::FindDirectChildrenOnly);
    if (!closing) {
        window->close();
        return;
    }
    closing->m_closedBy = ClosedBy::Click;
    closing->m_button = press->button();
    closing->m_pressedWhere = press->globalPosition();
    closing->m_pressedAt = press->timestamp();
    closing->m_down = true;
    closing->closeWindow();
}

bool ClosingKey::ofWindow(const QObject *receiver) const
{
    if (!m_window)
        return false;
    if (receiver == m_window->windowHandle())
        return true;
    const auto *w = qobject_cast<const QWidget *>(receiver);
    return w && w->window() == m_window;
}

bool ClosingKey::eventFilter(QObject *watched, QEvent *event)
{
    // Shown, the window watches every key ahead of the filters installed before it: the one that
    // drops a letter pressed with Alt would keep the chord from it.
    if (watched == m_window && event->type() == QEvent::Show)
        QCoreApplication::instance()->installEventFilter(this);
    switch (m_closedBy) {
    case ClosedBy::Click:
        return restOfClick(event);
    case ClosedBy::Key:
        return isKeyEvent(event) && restOfChord(event);
    case ClosedBy::Nothing:
        break;
    }
    return isKeyEvent(event) && ofWindow(watched) && inWindow(event);
}

bool ClosingKey::inWindow(QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (event->type() != QEvent::KeyPress || modifierOf(key->key()))
        return take(event);
    m_closedBy = ClosedBy::Key;
    m_key = key->key();
    m_scanCode = key->nativeScanCode();
    m_closedAt = m_lastPressAt = key->timestamp();
    m_held = key->modifiers() & Modifiers;
    closeWindow();
    return true;
}

void ClosingKey::closeWindow()
{
    // The window goes with this object; what is left of the chord or the click still has to be
    // taken.
    setParent(QCoreApplication::instance());
    m_window->close();
}

bool ClosingKey::sameKey(const QKeyEvent *press) const
{
    return press->key() == m_key && !(press->nativeScanCode() && m_scanCode && press->nativeScanCode() != m_scanCode);
}

bool ClosingKey::repeatOfReleased(const QKeyEvent *press) const
{
    if (!sameKey(press))
        return false;
    if (press->isAutoRepeat())
        return true;
    // Without the platform's times (a key made up by the program) the two cannot be told apart.
    if (!press->timestamp() || !m_releasedAt)
        return false;
    const quint64 apart = std::max(press->timestamp(), m_releasedAt) - std::min(press->timestamp(), m_releasedAt);
    return apart <= RepeatPairMs;
}

bool ClosingKey::secondTap(const QKeyEvent *press) const
{
    return !m_tapped && sameKey(press) && withinDoubleClick(m_closedAt, press->timestamp());
}

bool ClosingKey::stillHeld(const QKeyEvent *press) const
{
    // Held down, the key repeats far more often than once a double-click interval; a press of it
    // later than that, unmarked, is a press afresh though its release was never seen. Without the
    // platform's times the two cannot be told apart.
    return press->isAutoRepeat() || !press->timestamp() || !m_lastPressAt ||
           press->timestamp() < m_lastPressAt + doubleClickInterval();
}

bool ClosingKey::restOfChord(QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool press = event->type() != QEvent::KeyRelease;
    if (m_released) {
        // The key held down repeats as a release and a press together, and pressed again soon
        // after its first press it is a double tap; anything else after its release means it was
        // let go, and the chord goes on as it would have then.
        m_released = false;
        const bool repeat = press && repeatOfReleased(key);
        if (repeat || (press && secondTap(key))) {
            m_tapped = m_tapped || !repeat;
            m_lastPressAt = key->timestamp();
            return take(event);
        }
        m_key = 0;
        if (!m_held) {
            over();
            return false;
        }
    }
    if (!press) {
        if (key->key() == m_key && !key->isAutoRepeat()) {
            m_released = true;
            m_releasedAt = key->timestamp();
        }
        m_held &= key->modifiers();
        if (!m_key && !m_held)
            over();
        return true;
    }
    // Down, the key that closed the window can only repeat, marked as a repeat or not (XKB's
    // detectable repeats come as presses alone); pressed long after it was last seen, or a
    // modifier of the chord pressed anew, it was let go where it could not be seen.
    if (m_key && key->key() == m_key) {
        if (stillHeld(key)) {
            m_lastPressAt = key->timestamp();
            return take(event);
        }
        m_key = 0;
    }
    const bool pressedAnew = (modifierOf(key->key()) & m_held) && !key->isAutoRepeat();
    if ((key->modifiers() & m_held) && !pressedAnew)
        return take(event);
    over();
    return false;
}

bool ClosingKey::restOfClick(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    const bool sameButton = mouse->button() == m_button;
    if (type == QEvent::MouseButtonRelease) {
        if (!sameButton || !m_down)
            return false;
        m_down = false;
        return true;
    }
    if (type == QEvent::MouseButtonDblClick)
        return sameButton && m_down;

    // A press: one more of the burst when it comes soon enough and near enough after the one
    // before, as the second of a double-click does (the platform sends the third as a plain
    // press); anything else is a click of its own, and the burst is over.
    const QStyleHints *hints = QGuiApplication::styleHints();
    const qreal near = std::max(hints->mouseDoubleClickDistance(), hints->startDragDistance());
    const QPointF moved = mouse->globalPosition() - m_pressedWhere;
    const bool ofBurst = sameButton && withinDoubleClick(m_pressedAt, mouse->timestamp()) && qAbs(moved.x()) <= near &&
                         qAbs(moved.y()) <= near;
    if (ofBurst) {
        m_pressedWhere = mouse->globalPosition();
        m_pressedAt = mouse->timestamp();
        m_down = true;
        return true;
    }
    over();
    return false;
}

void ClosingKey::over()
{
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}

} // namespace jxc
