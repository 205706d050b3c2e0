#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QKeySequence;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QShortcutEvent;
class QWidget;

namespace jxc {

// The keys pressed with Alt while the main window is open. Qt registers both a button's "(&Q)退出" and
// the menu bar's "退出(&Q)" for the main window, so the two are ambiguous: the menu bar then takes
// the key (退出 ends the program) or the button only gets the focus, turn about. The main window
// installs one of these on the application; it gives such a key to the active child window when
// one of the child's own controls carries the letter. An enabled one acts as its access key
// would; when every one that carries it is greyed out, the key does nothing, as a click on it
// would. Qt matches no shortcut of a greyed-out control, so such a letter reaches the focused box:
// it is taken here. The menu bar's 退出 takes Alt+Q only while the navigation page is the active
// child or no child is open: otherwise the key is the active child's, closing it or doing
// nothing. Every other letter stays with the menu bar. Dialogs and windows of their own (the
// settings) keep the keys their controls carry.
//
// A key acts only on a window the operator can see. The active child, once minimised, takes no
// key of its own: no letter, F-key, Enter, Escape or Ctrl key of it does anything, Alt+Q
// included; the menu bar's other letters still act, so that 窗口 and 导航界面 remain at hand, and
// so do Ctrl+Tab and Ctrl+Shift+Tab, which go on to the next window, and the keys of its system
// menu while a click on its icon holds it open.
//
// The menu bar never takes the keyboard unseen: neither a lone Alt nor Escape closing one of its
// menus leaves it holding the keys, which stay with the control that had them. Its menus drop
// down with their letters, and the keys move among them while one is open.
//
// A key pressed with Alt is a command, never text: one that no control or menu takes types
// nothing, whatever else is held with it, in the main window, its dialogs and the windows it
// opens, except in a window that types it on purpose (the till, see typeAltLetters) and the
// windows opened from that one.
class ChildWindowKeys : public QObject {
    Q_OBJECT
public:
    // `quit` is the menu bar's item that ends the program. Gives the menu bar a style of its own,
    // without the keyboard navigation a lone Alt starts.
    ChildWindowKeys(QMdiArea *area, QMenuBar *menuBar, QAction *quit, QObject *parent = nullptr);

    // The controls of `child` whose access key is `key`, in the order they were made: those its
    // window shows, or would show were it not minimised.
    static QList<QWidget *> carriers(const QMdiSubWindow *child, const QKeySequence &key);

    // Lets the boxes of `window`, and of the windows opened from it, type a key pressed with Alt
    // that nothing takes, as its own key language wants.
    static void typeAltLetters(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QWidget *receiver, const QKeyEvent *typed) const;
    bool shortcut(QObject *receiver, const QShortcutEvent *event) const;
    bool menuBarCarries(const QKeySequence &key) const;
    // The active child window, the navigation page left out: null when there is none.
    QMdiSubWindow *activeWindow() const;
    // The active child window while it is minimised and the main window has the keyboard.
    QMdiSubWindow *minimisedWindow() const;
    // `key` as the child's own: false when the child carries it nowhere.
    static bool act(QMdiSubWindow *child, const QKeySequence &key);

    QPointer<QMdiArea> m_area;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QAction> m_quit;
};

} // namespace jxc
