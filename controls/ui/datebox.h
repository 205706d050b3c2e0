#pragma once

#include <QDateEdit>
#include <QKeyCombination>
#include <QString>
#include <QValidator>

#include <optional>

namespace jxc {

// The program's date box: yyyy/MM/dd with a calendar to drop down. A date typed as the box shows
// dates, with or without the "/", is the date it holds, from wherever the typing starts: the whole
// text selected, the cursor anywhere in a section, or four digits begun in the month or the day,
// which can only be a year. A "-", a "." or a blank typed is the "/", one typing with the digits;
// 年 and 月 end the year and the month as it does, and 日 the day (2027年1月5日 is 2027/01/05).
// An input method's characters, given one at a time, are keys as a key bearing them is; its
// full-width forms are the digits and separators they stand for. A "/" or a mark typed just after
// a section ended (filled itself, or by a "/" already: 2027--01-05) is that section's end again,
// never an empty section. A section typed alone (two digits in the day) changes that section.
// Backspace takes the last key of the typing back.
// From its first digit, a typing names one date or none: a character no date has (2027,), a mark
// in a section it does not name (2027年1日), or a digit past the day makes it none, and the box goes
// back to the date it held before the typing and says "不是日期：2027,"; no key ends one typing
// and begins another in its place.
// A date is judged before anything reads it: once the typing is whole (the day's digits all typed),
// and before any key that is not a character or a correction (a shortcut among them), a click
// anywhere but in the box's text, the box left, or a read of heldDate(). A date that does not
// exist, or that the box cannot hold (before its lowest date, as a year of two digits is), is never
// held as another: the box goes back to the date it held before the typing and says
// "日期不存在：2026/02/31"; the key or the click that judged it goes no further. A day left untyped
// follows the month typed, as the box shows it at once. A text entered whole (pasted by key, by
// the menu or by the middle button, given by an input method at once, or written into the box's
// text) is read as the same keys typed from the year would be, and taken once they name the year,
// the month and the day; it is refused naming the date (2027-02-31 as "日期不存在：2027/02/31"),
// or the text when it names none ("不是日期：明天").
// dateChanged speaks only of dates judged: the steps of a typing stay quiet. A date written into
// the box (setDate) ends any typing in it, and drops a refusal not yet said: both belong to what
// the box showed before.
// Alt+Down opens the calendar; Alt with another arrow does nothing. The arrows alone step the
// selected section, as a spin box does. Read-only, the box takes no typing and no calendar.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // Hides QDateEdit::setDate, so that every write through the box ends the typing in it.
    void setDate(QDate date);
    // The date held, once whatever is typed or entered in the box is judged (a refusal said at
    // once).
    QDate heldDate();

    void stepBy(int steps) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // What the text box showed after a key of the typing: the typing goes on only from there.
    struct Shown {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        qsizetype selectionLength = 0;
        bool operator==(const Shown &) const = default;
    };
    // The keys typed since the typing began, and what they began from.
    struct Typing {
        QDate from;
        int firstSection = 0;
        QString keys;
        bool movedOn = false; // the section typed into has ended and the box has moved on
        Shown shown;
    };

    Shown shownNow() const;
    bool typingGoesOn() const;
    // The text shown differs from the date held: a correction nothing has read yet.
    bool corrected() const;
    void beginTyping();
    // Has the clicks anywhere in the program judge what is typed or corrected first, and a key
    // whose shortcut a refusal took go no further.
    void watchClicks();
    // One character typed, by a key or an input method: false once the typing it went on is
    // refused.
    bool typeKey(QChar c);
    // One key of the typing, handed to the box as the digit or the "/" it is.
    void type(QChar c);
    // The typing again from `section`, as it began, with `keys` (a copy: the typing they came
    // from ends here).
    void retype(int section, QString keys);

    // Whether the date typed or entered may be held: true once it is, or false once the box has
    // gone back to the date it held, the typing given up, and said so (at once, or when the event
    // that judged it is done). judgeTyping leaves a correction alone, for the keys going on.
    enum class Say { AtOnce, Later };
    bool judge(Say say);
    bool judgeTyping(Say say);
    // Holds `date` in place of `held`, announced once; or refuses it, saying `refusal`.
    bool hold(QDate held, QDate date, const QString &refusal, Say say);
    bool canHold(QDate date) const;
    void refuse(const QString &text, Say say);
    // A text read whole as the keys typed from the year, in place of the date held.
    bool holdText(const QString &text, Say say);
    // A text pasted or given by an input method, blanks around it aside.
    void enter(const QString &text);
    void openCalendar();

    std::optional<Typing> m_typing;
    // The key whose shortcut a refusal took: its key press goes no further either.
    std::optional<QKeyCombination> m_refusedKey;
    // A refusal to be said once the event that judged it is done.
    QString m_unsaid;
    // A key is being handled: what it does to the text is the typing's, not a text written in.
    bool m_keying = false;
};

} // namespace jxc
