#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace jxc {

// The keys of a window that any key closes (the picture viewer, the splash). A modifier alone
// (Shift, Ctrl, Alt) leaves it open; any other key closes it and acts on nothing else: the window
// that comes to the front once it has gone gets nothing of the chord, neither the key's release,
// nor keys pressed while its modifiers are still held, nor the modifiers let go, up to the first
// key pressed with none of them. No shortcut acts while the window has the keyboard.
class ClosingKey : public QObject {
public:
    // Belongs to `window` while it is open, then lasts until the chord that closed it is over.
    explicit ClosingKey(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ofWindow(const QObject *receiver) const;
    bool inWindow(QEvent *event);
    bool restOfChord(QEvent *event);
    void chordOver();

    QPointer<QWidget> m_window;
    bool m_closed = false;
    int m_key = 0;                // the key that closed the window, while it is down
    Qt::KeyboardModifiers m_held; // the modifiers held with it, while they are
};

} // namespace jxc
