#include "controls/ui/datebox.h"

#include "controls/ui/msgbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace jxc {

namespace {

constexpr QChar Separator = u'/';

bool isTypedKey(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == Separator;
}

// Four digits begun in the month or the day, before any "/": a year, unless they are a month and
// a day (1231) typed into the month.
bool yearBegunLater(const QString &keys, int firstSection)
{
    const QString run = keys.section(Separator, 0, 0);
    if (firstSection == 0 || run.size() != 4)
        return false;
    if (firstSection == 2)
        return true;
    const int month = run.left(2).toInt();
    const int day = run.mid(2).toInt();
    return month < 1 || month > 12 || day < 1 || day > 31;
}

// Keys that correct the typing, or begin a chord, rather than end it.
bool keepsTyping(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Shift || key == Qt::Key_Control ||
           key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// The date keys name, read section by section from the one they began in (0 the year, 1 the
// month, 2 the day) over the date held. The keys are read as the operator meant them, not from
// the box, which turns a digit down that makes no month (the 3 of 13) and keeps to its section.
// A section ends as the box ends it: with all its digits, with a digit no other can follow (a 2
// in the month), or with a "/"; a "/" just after a section ended itself is the one the box had
// moved past.
struct NamedDate {
    int parts[3];
    bool dayTyped = false;
    bool whole = false; // the day ended

    NamedDate(const QDate &held, int firstSection, const QString &keys) : parts{held.year(), held.month(), held.day()}
    {
        constexpr int width[3] = {4, 2, 2};
        constexpr int largest[3] = {9999, 12, 31};
        int section = firstSection;
        QString digits;
        bool endedItself = false;
        for (const QChar key : keys) {
            if (section > 2)
                break;
            if (key == Separator) {
                if (!endedItself) {
                    digits.clear();
                    ++section;
                }
                endedItself = false;
                continue;
            }
            digits += key;
            parts[section] = digits.toInt();
            dayTyped = dayTyped || section == 2;
            endedItself = digits.size() == width[section] || digits.toInt() * 10 > largest[section];
            if (endedItself) {
                digits.clear();
                ++section;
            }
        }
        whole = section > 2;
    }

    bool exists() const
    {
        // A day not typed follows the month, as the box shows it.
        return dayTyped ? QDate::isValid(parts[0], parts[1], parts[2]) : QDate::isValid(parts[0], parts[1], 1);
    }
    QString text() const
    {
        return QStringLiteral("%1/%2/%3")
            .arg(parts[0], 4, 10, QChar(u'0'))
            .arg(parts[1], 2, 10, QChar(u'0'))
            .arg(parts[2], 2, 10, QChar(u'0'));
    }
};

} // namespace

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setCalendarPopup(true);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((held & Qt::AltModifier) &&
        (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        // Everywhere else Alt+Down drops a list down: never a step of the date. The calendar opens
        // on the date held, once the typing is judged.
        if (key == Qt::Key_Down && held == Qt::AltModifier && keepTypedDate(Say::AtOnce)) {
            m_typing.reset();
            openCalendar();
        }
        event->accept();
        return;
    }
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (!(held & ~Qt::ShiftModifier) && text.size() == 1 && isTypedKey(text.at(0))) {
        const QChar typed = text.at(0);
        if (!typingGoesOn()) {
            // A typing left by a click in the box ends here.
            if (!keepTypedDate(Say::AtOnce)) {
                event->accept();
                return;
            }
            if (typed == Separator) {
                // A "/" before any digit moves on to the next section.
                m_typing.reset();
                QDateEdit::keyPressEvent(event);
                return;
            }
            beginTyping();
        }
        m_typing->keys += typed;
        if (yearBegunLater(m_typing->keys, m_typing->firstSection))
            retypeFromYear();
        else
            type(typed);
        // Digits begun in the month or the day may yet be a year, until the fourth.
        const Typing &typing = *m_typing;
        const bool mayBeAYear = typing.firstSection > 0 && !typing.keys.contains(Separator) && typing.keys.size() < 4;
        if (!mayBeAYear && NamedDate(typing.from, typing.firstSection, typing.keys).whole)
            keepTypedDate(Say::AtOnce);
        event->accept();
        return;
    }
    if (keepsTyping(key)) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            m_typing.reset();
        QDateEdit::keyPressEvent(event);
        return;
    }
    // Any other key (Enter, an arrow, Tab) ends the typing; a date refused takes the key along, so
    // that Enter does not go on to a dialog's default button.
    const bool kept = keepTypedDate(Say::AtOnce);
    m_typing.reset();
    if (!kept) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    // Said once the focus has moved: a box shown now would come between a click and its button.
    keepTypedDate(Say::Later);
    m_typing.reset();
    QDateEdit::focusOutEvent(event);
}

bool DateBox::keepTypedDate(Say say)
{
    if (!m_typing)
        return true;
    const NamedDate named(m_typing->from, m_typing->firstSection, m_typing->keys);
    if (named.exists())
        return true;
    const QDate held = m_typing->from;
    m_typing.reset();
    setDate(held);
    const QString text = QStringLiteral("日期不存在：") + named.text();
    if (say == Say::AtOnce)
        showMessage(this, text, MessageIcon::Exclamation);
    else
        QMetaObject::invokeMethod(
            this, [this, text] { showMessage(this, text, MessageIcon::Exclamation); }, Qt::QueuedConnection);
    return false;
}

DateBox::Shown DateBox::shownNow() const
{
    const QLineEdit *edit = lineEdit();
    return {.text = edit->text(),
            .cursor = edit->cursorPosition(),
            .selectionStart = edit->selectionStart(),
            .selectionLength = edit->selectedText().size()};
}

bool DateBox::typingGoesOn() const
{
    return m_typing && m_typing->shown == shownNow();
}

void DateBox::beginTyping()
{
    // The typing fills the section it begins in, from its first digit: the one the selection
    // begins in (the year when all is selected), else the one holding the cursor.
    const QLineEdit *edit = lineEdit();
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int section = std::min<int>(int(edit->text().left(at).count(Separator)), sectionCount() - 1);
    setCurrentSectionIndex(section);
    setSelectedSection(sectionAt(section));
    m_typing.emplace();
    m_typing->from = date();
    m_typing->firstSection = section;
}

void DateBox::type(QChar key)
{
    Typing &typing = *m_typing;
    if (key == Separator) {
        // Just after a section filled itself the box has moved on already.
        if (!typing.sectionFilled) {
            QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QString(key));
            QDateEdit::keyPressEvent(&slash);
        }
        typing.sectionFilled = false;
    } else {
        const int before = currentSectionIndex();
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_0 + (key.unicode() - u'0'), Qt::NoModifier, QString(key));
        QDateEdit::keyPressEvent(&digit);
        typing.sectionFilled = currentSectionIndex() != before;
    }
    typing.shown = shownNow();
}

void DateBox::retypeFromYear()
{
    const Typing begun = *m_typing;
    setDate(begun.from);
    setCurrentSectionIndex(0);
    setSelectedSection(sectionAt(0));
    m_typing.emplace();
    m_typing->from = begun.from;
    m_typing->keys = begun.keys;
    for (const QChar key : begun.keys)
        type(key);
}

void DateBox::openCalendar()
{
    if (!calendarPopup() || isReadOnly())
        return;
    // The date edit drops its calendar down for a press on its arrow, and for nothing else.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

} // namespace jxc
