#include "controls/ui/datebox.h"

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
        // Everywhere else Alt+Down drops a list down: never a step of the date.
        if (key == Qt::Key_Down && held == Qt::AltModifier)
            openCalendar();
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!(held & ~Qt::ShiftModifier) && text.size() == 1 && isTypedKey(text.at(0))) {
        const QChar typed = text.at(0);
        if (!typingGoesOn()) {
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
        event->accept();
        return;
    }
    m_typing.reset();
    QDateEdit::keyPressEvent(event);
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
