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

bool ClosingKey::repeatOfReleased(const QKeyEvent *press) const
{
    if (press->key() != m_key || (press->nativeScanCode() && m_scanCode && press->nativeScanCode() != m_scanCode))
        return false;
    if (press->isAutoRepeat())
        return true;
    // Without the platform's times (a key made up by the program) the two cannot be told apart.
    if (!press->timestamp() || !m_releasedAt)
        return false;
    const quint64 apart = std::max(press->timestamp(), m_releasedAt) - std::min(press->timestamp(), m_releasedAt);
    return apart <= RepeatPairMs;
}

bool ClosingKey::restOfChord(QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool press = event->type() != QEvent::KeyRelease;
    if (m_released) {
        // The key held down repeats as a release and a press together; anything else after its
        // release means it was let go, and the chord goes on as it would have then.
        m_released = false;
        if (press && repeatOfReleased(key))
            return take(event);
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
    // detectable repeats come as presses alone); a modifier of the chord pressed anew was let go
    // where it could not be seen.
    const bool repeated = m_key && key->key() == m_key;
    const bool pressedAnew = (modifierOf(key->key()) & m_held) && !key->isAutoRepeat();
    if (repeated || ((key->modifiers() & m_held) && !pressedAnew))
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
        if (m_second)
            over();
        return true;
    }
    if (type == QEvent::MouseButtonDblClick)
        return sameButton && m_second && m_down;

    // A press: the second of a double-click when it comes soon enough and near enough to be one;
    // anything else is a click of its own.
    const QStyleHints *hints = QGuiApplication::styleHints();
    const auto interval = quint64(hints->mouseDoubleClickInterval());
    const qreal near = std::max(hints->mouseDoubleClickDistance(), hints->startDragDistance());
    const QPointF moved = mouse->globalPosition() - m_pressedWhere;
    const bool second = !m_second && sameButton && m_pressedAt && mouse->timestamp() &&
                        mouse->timestamp() - m_pressedAt < interval && qAbs(moved.x()) <= near &&
                        qAbs(moved.y()) <= near;
    if (second) {
        m_second = true;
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
