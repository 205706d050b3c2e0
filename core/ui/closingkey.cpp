#include "core/ui/closingkey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace jxc {

namespace {

constexpr Qt::KeyboardModifiers Modifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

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
    if (!isKeyEvent(event))
        return false;
    if (m_closed)
        return restOfChord(event);
    return ofWindow(watched) && inWindow(event);
}

bool ClosingKey::inWindow(QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (event->type() != QEvent::KeyPress || modifierOf(key->key()))
        return take(event);
    m_closed = true;
    m_key = key->key();
    m_held = key->modifiers() & Modifiers;
    // The window goes with this object; what is left of the chord still has to be taken.
    setParent(QCoreApplication::instance());
    m_window->close();
    return true;
}

bool ClosingKey::restOfChord(QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (key->key() == m_key && !key->isAutoRepeat())
            m_key = 0;
        m_held &= key->modifiers();
        if (!m_key && !m_held)
            chordOver();
        return true;
    }
    // Held down, the key that closed the window repeats; a modifier of the chord pressed anew was
    // let go where it could not be seen.
    const bool repeated = key->key() == m_key && key->isAutoRepeat();
    const bool pressedAnew = (modifierOf(key->key()) & m_held) && !key->isAutoRepeat();
    if (repeated || ((key->modifiers() & m_held) && !pressedAnew))
        return take(event);
    chordOver();
    return false;
}

void ClosingKey::chordOver()
{
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}

} // namespace jxc
