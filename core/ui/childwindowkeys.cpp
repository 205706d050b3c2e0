#include "core/ui/childwindowkeys.h"

#include "core/ui/frmjm_sc.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcutEvent>
#include <QStyleFactory>
#include <QVariant>

namespace jxc {

namespace {

// The property of a window whose boxes type a letter pressed with Alt.
constexpr char TypesAltLettersProperty[] = "jxcTypesAltLetters";

// The access key Qt registers for a control: a button's, or a label's that hands it on to its
// buddy.
QKeySequence accessKey(const QWidget *w)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return QKeySequence::mnemonic(button->text());
    if (const auto *label = qobject_cast<const QLabel *>(w); label && label->buddy())
        return QKeySequence::mnemonic(label->text());
    return {};
}

// What the control's own access key does: a button is clicked (shown pressed for a moment), a
// label puts the focus on its buddy.
void press(QWidget *w)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        if (!button->isDown())
            button->animateClick();
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        QWidget *buddy = label->buddy();
        if (buddy->focusPolicy() != Qt::NoFocus)
            buddy->setFocus(Qt::ShortcutFocusReason);
        if (auto *button = qobject_cast<QAbstractButton *>(buddy))
            button->animateClick();
    }
}

// The menu bar's look, without the keyboard it would take on a lone Alt, or keep after Escape
// closes one of its menus, with nothing on screen to show it: Left and Enter would then reach
// 退出 instead of the box being typed in.
class MenuBarStyle : public QProxyStyle {
public:
    explicit MenuBarStyle(QStyle *like) : QProxyStyle(QStyleFactory::create(like->name())) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // The menu bar alone: a menu of it that took this style still closes on Alt.
        if (hint == SH_MenuBar_AltKeyNavigation && qobject_cast<const QMenuBar *>(widget))
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The window itself or something of it: a control, a shortcut, an item of its system menu.
bool partOf(const QObject *o, const QMdiSubWindow *child)
{
    for (; o; o = o->parent())
        if (o == child)
            return true;
    return false;
}

// Text a box would type for the key: none for a key that moves or edits.
bool types(const QKeyEvent *typed)
{
    const QString text = typed->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Ctrl+Tab and Ctrl+Shift+Tab, the area's own keys for going from window to window, and Ctrl
// itself, whose release makes the window they reached the active one.
bool movesBetweenWindows(const QKeyEvent *typed)
{
    if (typed->key() == Qt::Key_Control)
        return true;
    return (typed->modifiers() & Qt::ControlModifier) &&
           (typed->key() == Qt::Key_Tab || typed->key() == Qt::Key_Backtab);
}

} // namespace

ChildWindowKeys::ChildWindowKeys(QMdiArea *area, QMenuBar *menuBar, QAction *quit, QObject *parent)
    : QObject(parent), m_area(area), m_menuBar(menuBar), m_quit(quit)
{
    if (menuBar) {
        auto *style = new MenuBarStyle(menuBar->style());
        style->setParent(menuBar);
        menuBar->setStyle(style);
    }
}

void ChildWindowKeys::typeAltLetters(QWidget *window)
{
    window->setProperty(TypesAltLettersProperty, true);
}

QList<QWidget *> ChildWindowKeys::carriers(const QMdiSubWindow *child, const QKeySequence &key)
{
    QList<QWidget *> out;
    const QWidget *content = child->widget();
    if (key.isEmpty() || !content)
        return out;
    for (QWidget *w : content->findChildren<QWidget *>()) {
        // A dialog or window opened from the child is a window of its own, with its own keys.
        // Minimised, the child hides all it holds; only what the window hides itself (a page
        // not shown) is not among its controls.
        if (w->window() == child->window() && w->isVisibleTo(content) && accessKey(w) == key)
            out.append(w);
    }
    return out;
}

bool ChildWindowKeys::menuBarCarries(const QKeySequence &key) const
{
    if (!m_menuBar)
        return false;
    for (const QAction *a : m_menuBar->actions())
        if (a->isVisible() && QKeySequence::mnemonic(a->text()) == key)
            return true;
    return false;
}

QMdiSubWindow *ChildWindowKeys::activeWindow() const
{
    QMdiSubWindow *child = m_area ? m_area->activeSubWindow() : nullptr;
    if (!child || qobject_cast<const Frmjm_sc *>(child->widget()))
        return nullptr;
    return child;
}

QMdiSubWindow *ChildWindowKeys::minimisedWindow() const
{
    QMdiSubWindow *child = activeWindow();
    if (!child || !child->isMinimized() || QApplication::activeWindow() != child->window())
        return nullptr;
    return child;
}

bool ChildWindowKeys::act(QMdiSubWindow *child, const QKeySequence &key)
{
    const QList<QWidget *> own = carriers(child, key);
    if (own.isEmpty())
        return false;
    for (QWidget *w : own) {
        if (w->isEnabled()) {
            press(w);
            return true;
        }
    }
    // Only greyed-out controls carry the letter: nothing happens.
    return true;
}

bool ChildWindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A minimised window shows nothing the key could act on: Enter, Escape, an F-key, its letters,
    // Ctrl+W or Ctrl+F4 of its system menu all do nothing. The keys that move to another window
    // still do, and so do those of its system menu once a click on its icon has opened it.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::Shortcut) {
        if (const QMdiSubWindow *hidden = minimisedWindow(); hidden && partOf(watched, hidden)) {
            const bool toOpenMenu = watched == hidden->systemMenu();
            const bool moving =
                event->type() == QEvent::KeyPress && movesBetweenWindows(static_cast<const QKeyEvent *>(event));
            return !toOpenMenu && !moving;
        }
    }
    if (event->type() == QEvent::KeyPress)
        return keyPress(qobject_cast<QWidget *>(watched), static_cast<const QKeyEvent *>(event));
    if (event->type() == QEvent::Shortcut)
        return shortcut(watched, static_cast<const QShortcutEvent *>(event));
    return false;
}

bool ChildWindowKeys::keyPress(QWidget *receiver, const QKeyEvent *typed) const
{
    // A key that no shortcut took comes to the control with the focus, and a box would type it.
    // Ctrl with Alt too: here AltGr comes as a key of its own, never as the two together.
    const Qt::KeyboardModifiers held = typed->modifiers() & ~Qt::KeypadModifier;
    if (!receiver || !(held & Qt::AltModifier))
        return false;
    // An open menu moves among its items by letter, and hands the keys it does not take on to the
    // menu bar.
    if (qobject_cast<QMenu *>(receiver) || qobject_cast<QMenuBar *>(receiver))
        return false;
    // A letter of the active child that only its greyed-out controls carry.
    const QKeySequence key(QKeyCombination(Qt::AltModifier, Qt::Key(typed->key())));
    if (QMdiSubWindow *child = activeWindow();
        held == Qt::AltModifier && child && (receiver == child || child->isAncestorOf(receiver)) && act(child, key))
        return true;
    // Any other key nothing took is a command that went astray, never text: it is dropped, unless
    // the window, or the one it was opened from, types it on purpose. Keys that type nothing (Alt
    // with an arrow opens a list) go on to the control.
    if (!types(typed))
        return false;
    for (const QWidget *w = receiver->window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->property(TypesAltLettersProperty).toBool())
            return false;
    return true;
}

bool ChildWindowKeys::shortcut(QObject *receiver, const QShortcutEvent *event) const
{
    QMdiSubWindow *child = activeWindow();
    if (!child)
        return false;
    const bool toMenuBar = receiver == m_menuBar;
    // While a window is active, Alt+Q is never 退出: ending the program would drop what every open
    // window holds. The window's own 退出 takes it, or nothing: nothing while it is minimised.
    if (toMenuBar && m_quit && event->key() == QKeySequence::mnemonic(m_quit->text())) {
        if (!child->isMinimized())
            act(child, event->key());
        return true;
    }
    // Minimised, the window takes no key: the menu bar's other letters are the menu bar's.
    if (child->isMinimized())
        return false;
    // Qt hands an ambiguous key to one of its owners in turn: here to the child's control.
    auto *control = qobject_cast<QWidget *>(receiver);
    const bool sharedWithMenuBar =
        control && event->isAmbiguous() && child->isAncestorOf(control) && menuBarCarries(event->key());
    if (toMenuBar || sharedWithMenuBar)
        return act(child, event->key());
    return false;
}

} // namespace jxc
