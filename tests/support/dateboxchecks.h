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

#include <gtest/gtest.h>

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

// How a character beyond the keyboard's plain ones (年, a full-width digit) comes to the box: as a
// key bearing its text, as a desktop without an input method sends it, or committed by an input
// method, one character at a time.
enum class Typed { Keys, InputMethod };

// One character typed into `box`, which has the focus.
inline void typeCharacter(QDateEdit *box, QChar c, Typed typed)
{
    if (c.unicode() < 0x80) {
        QTest::keyClicks(box, QString(c));
    } else if (typed == Typed::InputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
    } else {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Whether a message box has been shown since it was made.
class MessageSeen : public QObject {
public:
    MessageSeen() { qApp->installEventFilter(this); }
    ~MessageSeen() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
            seen = true;
        return false;
    }
};

// `text` typed into `box` key by key, `typed` saying how its characters beyond the plain ones
// come, until the box says something: the keys after that go to its message.
inline void typeUntilSaid(QDateEdit *box, const QString &text, Typed typed)
{
    const MessageSeen message;
    for (const QChar c : text) {
        typeCharacter(box, c, typed);
        if (message.seen)
            return;
    }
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

// What a date box does with a text written into it: holds `date`, or says `said` and keeps the
// date it held.
struct DateOutcome {
    QDate date = {};
    QString said = {};
};

inline DateOutcome taken(int year, int month, int day)
{
    return {.date = QDate(year, month, day)};
}

inline DateOutcome refused(const QString &said)
{
    return {.said = said};
}

// A date written with 年 月 日, blanks, a separator doubled, full-width forms or a stray key: what
// the box does with it typed key by key from the year, and entered whole (pasted, committed by an
// input method at once, written into the box's text). None depends on the date held.
struct WrittenDate {
    QString text;
    DateOutcome typed;
    DateOutcome entered;
};

inline const QList<WrittenDate> &writtenDates()
{
    using namespace Qt::Literals::StringLiterals;
    static const QList<WrittenDate> cases{
        {.text = u"2027年1月5日"_s, .typed = taken(2027, 1, 5), .entered = taken(2027, 1, 5)},
        {.text = u"2027年01月05日"_s, .typed = taken(2027, 1, 5), .entered = taken(2027, 1, 5)},
        {.text = u"2027年12月1日"_s, .typed = taken(2027, 12, 1), .entered = taken(2027, 12, 1)},
        {.text = u"2027 年 1 月 8 日"_s, .typed = taken(2027, 1, 8), .entered = taken(2027, 1, 8)},
        {.text = u"2027 1 8"_s, .typed = taken(2027, 1, 8), .entered = taken(2027, 1, 8)},
        {.text = u"2027  1  18"_s, .typed = taken(2027, 1, 18), .entered = taken(2027, 1, 18)},
        {.text = u"2027--01-05"_s, .typed = taken(2027, 1, 5), .entered = taken(2027, 1, 5)},
        {.text = u"2027..01.08"_s, .typed = taken(2027, 1, 8), .entered = taken(2027, 1, 8)},
        {.text = u"2027//01/05"_s, .typed = taken(2027, 1, 5), .entered = taken(2027, 1, 5)},
        {.text = u"2027/1//8"_s, .typed = taken(2027, 1, 8), .entered = taken(2027, 1, 8)},
        {.text = u"２０２７－０１－０５"_s, .typed = taken(2027, 1, 5), .entered = taken(2027, 1, 5)},
        {.text = u"２０２７年１月１２日"_s, .typed = taken(2027, 1, 12), .entered = taken(2027, 1, 12)},
        // A date written so that does not exist.
        {.text = u"2027年2月31日"_s,
         .typed = refused(u"日期不存在：2027/02/31"_s),
         .entered = refused(u"日期不存在：2027/02/31"_s)},
        {.text = u"2027--02--30"_s,
         .typed = refused(u"日期不存在：2027/02/30"_s),
         .entered = refused(u"日期不存在：2027/02/30"_s)},
        // No date: typed, refused at the key that makes it none.
        {.text = u"2027,01,05"_s,
         .typed = refused(u"不是日期：2027,"_s),
         .entered = refused(u"不是日期：2027,01,05"_s)},
        {.text = u"2027/01a05"_s,
         .typed = refused(u"不是日期：2027/01a"_s),
         .entered = refused(u"不是日期：2027/01a05"_s)},
        {.text = u"2027年1日"_s,
         .typed = refused(u"不是日期：2027年1日"_s),
         .entered = refused(u"不是日期：2027年1日"_s)},
        {.text = u"2027年1月日"_s,
         .typed = refused(u"不是日期：2027年1月日"_s),
         .entered = refused(u"不是日期：2027年1月日"_s)},
        {.text = u"2027月1日"_s, .typed = refused(u"不是日期：2027月"_s), .entered = refused(u"不是日期：2027月1日"_s)},
    };
    return cases;
}

// The row of writtenDates() for `text`.
inline WrittenDate writtenDate(const QString &text)
{
    for (const WrittenDate &c : writtenDates())
        if (c.text == text)
            return c;
    ADD_FAILURE() << "no written date " << text.toStdString();
    return {};
}

// The ways a written date comes into the box.
enum class Writing {
    Keys,               // key by key, each character a key
    KeysAndInputMethod, // key by key, 年 and the full-width forms committed by an input method
    CtrlV,              // pasted
    InputMethodWhole,   // committed by an input method at once
    EditorText,         // written into the box's text
};

inline const char *writingName(Writing writing)
{
    switch (writing) {
    case Writing::Keys:
        return "typed";
    case Writing::KeysAndInputMethod:
        return "typed through an input method";
    case Writing::CtrlV:
        return "pasted";
    case Writing::InputMethodWhole:
        return "committed whole by an input method";
    case Writing::EditorText:
        return "written into the box's text";
    }
    return "";
}

constexpr Writing Writings[]{Writing::Keys, Writing::KeysAndInputMethod, Writing::CtrlV, Writing::InputMethodWhole,
                             Writing::EditorText};

// Writes `c` into `box` (in an active window) after `entry` as `writing` says and leaves the box:
// the box holds the date written, or says why not and holds the date it held before, never
// another.
inline void expectWritten(QDateEdit *box, const WrittenDate &c, Writing writing, DateEntry entry = DateEntry::Focused)
{
    using namespace Qt::Literals::StringLiterals;
    SCOPED_TRACE((c.text + u" "_s + QString::fromLatin1(writingName(writing)) + u" after "_s +
                  QString::fromLatin1(entryName(entry)))
                     .toStdString());
    const bool typed = writing == Writing::Keys || writing == Writing::KeysAndInputMethod;
    const DateOutcome &outcome = typed ? c.typed : c.entered;
    const QDate held = box->date();
    const QStringList said = messagesOf([&] {
        typeDate(box, entry, QString());
        switch (writing) {
        case Writing::Keys:
            typeUntilSaid(box, c.text, Typed::Keys);
            break;
        case Writing::KeysAndInputMethod:
            typeUntilSaid(box, c.text, Typed::InputMethod);
            break;
        case Writing::CtrlV:
            enterText(box, Entered::CtrlV, c.text);
            break;
        case Writing::InputMethodWhole:
            enterText(box, Entered::InputMethod, c.text);
            break;
        case Writing::EditorText:
            enterText(box, Entered::EditorText, c.text);
            break;
        }
        box->clearFocus();
    });
    // Compared as text, readable wherever the test program prints Qt values or not.
    const QString expected = (outcome.said.isEmpty() ? outcome.date : held).toString(u"yyyy/MM/dd"_s);
    EXPECT_EQ(said.join(u" | "_s).toStdString(), outcome.said.toStdString());
    EXPECT_EQ(box->date().toString(u"yyyy/MM/dd"_s).toStdString(), expected.toStdString());
    EXPECT_EQ(box->text().toStdString(), expected.toStdString());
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
