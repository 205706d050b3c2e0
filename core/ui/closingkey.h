#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace jxc {

// The keys and the click of a window that any key or a click closes (the picture viewer, the
// splash). A modifier alone (Shift, Ctrl, Alt) leaves it open; any other key closes it and acts
// on nothing else: the window that comes to the front once it has gone gets nothing of the chord,
// neither the key's repeats while it is held down nor its release, nor a second press of it soon
// after the first (a double tap, as a double-click), nor keys pressed while its modifiers are
// still held, nor the modifiers let go, up to the first key pressed with none of them. A press of
// that key later than that acts, whether or not its release came. No shortcut acts while the
// window has the keyboard. Likewise the click that closes it acts on nothing behind: neither its
// release nor any press of the burst it begins (each press of the button soon and near enough
// after the one before, a double-click's, a triple-click's and on).
class ClosingKey : public QObject {
    Q_OBJECT
public:
    // Belongs to `window` while it is open, then lasts until the chord or the click that closed it
    // is over.
    explicit ClosingKey(QWidget *window);

    // Closes `window` on this press of a mouse button. What is left of the click, and of the
    // burst of clicks it may begin, is taken.
    static void closeOnClick(QWidget *window, const QMouseEvent *press);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ofWindow(const QObject *receiver) const;
    bool inWindow(QEvent *event);
    bool restOfChord(QEvent *event);
    bool sameKey(const QKeyEvent *press) const;
    bool repeatOfReleased(const QKeyEvent *press) const;
    bool secondTap(const QKeyEvent *press) const;
    bool stillHeld(const QKeyEvent *press) const;
    bool restOfClick(QEvent *event);
    void closeWindow();
    void over();

    QPointer<QWidget> m_window;
    enum class ClosedBy { Nothing, Key, Click } m_closedBy = ClosedBy::Nothing;

    int m_key = 0;                // the key that closed the window, while it is down
    quint32 m_scanCode = 0;       // and where the keyboard has it
    quint64 m_closedAt = 0;       // when it was pressed
    quint64 m_lastPressAt = 0;    // when a press or a repeat of it last came
    bool m_tapped = false;        // it was pressed a second time, a double tap
    bool m_released = false;      // its release came: let go, unless its repeat's press follows
    quint64 m_releasedAt = 0;     // when
    Qt::KeyboardModifiers m_held; // the modifiers held with it, while they are

    Qt::MouseButton m_button = Qt::NoButton; // the button that closed the window
    QPointF m_pressedWhere;                  // where it was last pressed
    quint64 m_pressedAt = 0;                 // and when
    bool m_down = false;                     // that button is down
};

} // namespace jxc
