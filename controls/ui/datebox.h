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
// Alt+Down opens the calendar; Alt with another arrow does nothing. The arrows alone step the
// selected section, as a spin box does.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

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
    void openCalendar();

    std::optional<Typing> m_typing;
};

} // namespace jxc
