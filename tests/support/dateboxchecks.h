#pragma once

// A date box (yyyy/MM/dd) typed into as the operator types: the tests of the controls and of the
// windows that place one share it.

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace jxc::test {

// How the operator comes into the box before typing.
enum class DateEntry {
    Focused,   // as a window opens on it, or Tab reaches it: the year selected
    SelectAll, // Ctrl+A
    ClickYear, // a click among the digits of the year
    ClickMonth,
    ClickDay,
};

inline const char *entryName(DateEntry entry)
{
    switch (entry) {
    case DateEntry::Focused:
        return "focused";
    case DateEntry::SelectAll:
        return "Ctrl+A";
    case DateEntry::ClickYear:
        return "click in the year";
    case DateEntry::ClickMonth:
        return "click in the month";
    case DateEntry::ClickDay:
        return "click in the day";
    }
    return "";
}

// A click on the box's text just before character `index` of yyyy/MM/dd.
inline void clickBefore(QDateEdit *box, int index)
{
    QLineEdit *edit = box->findChild<QLineEdit *>();
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x) {
        if (edit->cursorPositionAt(QPoint(x, y)) == index) {
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, y));
            return;
        }
    }
}

// Comes into `box` (in a shown, active window) as `entry` says and types `keys`.
inline void typeDate(QDateEdit *box, DateEntry entry, const QString &keys)
{
    // Tab comes from elsewhere: a box that has kept the focus (given back as a message closed)
    // would take none, and leave the cursor where it was.
    if (entry == DateEntry::Focused && box->hasFocus())
        box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    switch (entry) {
    case DateEntry::Focused:
        break;
    case DateEntry::SelectAll:
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        break;
    case DateEntry::ClickYear:
        clickBefore(box, 2);
        break;
    case DateEntry::ClickMonth:
        clickBefore(box, 6);
        break;
    case DateEntry::ClickDay:
        clickBefore(box, 9);
        break;
    }
    QTest::keyClicks(box, keys);
}

// Keys typed into `box`, a backspace written as "\b" and a Delete as "\x7f".
inline void typeKeys(QDateEdit *box, const QString &keys)
{
    for (const QChar key : keys) {
        if (key == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (key == u'\x7f')
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, QString(key));
    }
}

// A click on `target` as the window system delivers one: to the window first, which hands it on
// to the widget under the mouse, moving the focus on the way when the widget takes it.
inline void clickThroughWindow(QWidget *target)
{
    QWindow *window = target->window()->windowHandle();
    const QPoint at = window->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

// The ways a text comes into a date box other than by typing.
enum class Entered {
    CtrlV,
    ShiftInsert,
    Menu,        // 粘贴 in the box's context menu
    InputMethod, // committed by an input method
    EditorText,  // written into the box's text as it stands (setText)
    EditorPaste, // the text's own paste, over the whole text (as a drop lands)
};

inline const char *enteredName(Entered way)
{
    switch (way) {
    case Entered::CtrlV:
        return "Ctrl+V";
    case Entered::ShiftInsert:
        return "Shift+Insert";
    case Entered::Menu:
        return "the menu's paste";
    case Entered::InputMethod:
        return "an input method";
    case Entered::EditorText:
        return "the editor's setText";
    case Entered::EditorPaste:
        return "the editor's paste";
    }
    return "";
}

// Puts `text` into `box`, which has the focus, the `way` given.
inline void enterText(QDateEdit *box, Entered way, const QString &text)
{
    QLineEdit *edit = box->findChild<QLineEdit *>();
    if (way == Entered::EditorText) {
        edit->setText(text);
        return;
    }
    if (way == Entered::EditorPaste) {
        QGuiApplication::clipboard()->setText(text);
        edit->selectAll();
        edit->paste();
        return;
    }
    if (way == Entered::InputMethod) {
        // As the platform gives it: to the object the application says has the focus.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    if (way == Entered::CtrlV) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == Entered::ShiftInsert) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        // The menu runs until its paste is clicked.
        QTimer choose;
        QObject::connect(&choose, &QTimer::timeout, [&choose] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            choose.stop();
            for (QAction *action : menu->actions()) {
                if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close();
        });
        choose.start(0);
        const QPoint at = box->rect().center();
        QContextMenuEvent opened(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &opened);
    }
}

// Whether the box's calendar is showing.
inline bool calendarShown(QDateEdit *box)
{
    return box->calendarPopup() && box->calendarWidget()->isVisible();
}

// The texts of the message boxes shown while `act` runs and then while the events it posted are
// handled (a box says what it refused as the focus leaves it), each answered with OK.
inline QStringList messagesOf(const std::function<void()> &act)
{
    QStringList texts;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            texts << box->text();
            box->accept();
        }
    });
    answer.start(0);
    act();
    QCoreApplication::processEvents();
    return texts;
}

// A window's command that reads the date box (保存, 确定): its Alt letter, or a click on its button.
enum class Command { AltLetter, Click };

// Types `keys` into `box` after `entry` and gives the command as `command` says (Alt+`letter`, or a
// click through the window on `button`): the messages said meanwhile.
inline QStringList typeAndCommand(QDateEdit *box, DateEntry entry, const QString &keys, Command command, Qt::Key letter,
                                  QWidget *button)
{
    return messagesOf([&] {
        typeDate(box, entry, keys);
        if (command == Command::AltLetter)
            QTest::keyClick(box, letter, Qt::AltModifier);
        else
            clickThroughWindow(button);
    });
}

} // namespace jxc::test
