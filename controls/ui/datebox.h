#pragma once

#include <QDateEdit>
#include <QString>

#include <optional>

namespace jxc {

// The program's date box: yyyy/MM/dd with a calendar to drop down. A date typed as the box shows
// dates, with or without the "/", is the date it holds, from wherever the typing starts: the whole
// text selected, the cursor anywhere in a section, or four digits begun in the month or the day,
// which can only be a year. A "/" typed just after a section filled itself is the one the box
// had moved past. A section typed alone (two digits in the day) changes that section.
// A date typed that does not exist is never held as another: once the typing is whole (the day's
// digits all typed, Enter, another key that is not a correction, or the box left) the box goes
// back to the date it held before the typing and says "日期不存在：2026/02/31". A day left untyped
// follows the month typed, as the box shows it at once.
// Alt+Down opens the calendar; Alt with another arrow does nothing. The arrows alone step the
// selected section, as a spin box does. Read-only, the box takes no typing and no calendar.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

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
        bool sectionFilled = false; // the last key filled a section and the box moved on
        Shown shown;
    };

    Shown shownNow() const;
    bool typingGoesOn() const;
    void beginTyping();
    // One digit or "/" of the typing, handed to the box.
    void type(QChar key);
    // The typing again from the year, as it began.
    void retypeFromYear();
    // Whether the date typed so far may be held: true, or false once the box has gone back to
    // the date it held, the typing given up, and said so (at once, or when the event that left
    // the box is done).
    enum class Say { AtOnce, Later };
    bool keepTypedDate(Say say);
    void openCalendar();

    std::optional<Typing> m_typing;
};

} // namespace jxc
