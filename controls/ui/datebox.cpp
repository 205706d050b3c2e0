#include "controls/ui/datebox.h"

#include "controls/ui/msgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <utility>

namespace jxc {

namespace {

constexpr QChar Separator = u'/';
// Each ends the section it names: 年 the year, 月 the month, 日 the day.
constexpr QChar Marks[3] = {u'年', u'月', u'日'};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The key a character of a date is: a digit as it is; the "/" for a "-" or a "." between the
// sections, as a date is often written, and for a blank; 年, 月 and 日 as they are. The full-width
// forms an input method gives (２, －, the ideographic blank) are the characters they stand for.
// nullopt for anything else: no date has it.
std::optional<QChar> dateKey(QChar c)
{
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
        c = QChar(c.unicode() - 0xFEE0);
    if (isDigit(c))
        return c;
    if (c == Separator || c == u'-' || c == u'.' || c.isSpace())
        return Separator;
    if (std::find(std::begin(Marks), std::end(Marks), c) != std::end(Marks))
        return c;
    return std::nullopt;
}

// The section a key ends (0 the year, 1 the month, 2 the day), or -1 for the "/", which ends
// any.
int sectionEnded(QChar key)
{
    const auto *mark = std::find(std::begin(Marks), std::end(Marks), key);
    return mark == std::end(Marks) ? -1 : int(mark - std::begin(Marks));
}

// The digits the keys of a typing begin with.
QString leadingDigits(const QString &keys)
{
    QString digits;
    for (const QChar c : keys) {
        const std::optional<QChar> key = dateKey(c);
        if (!key || !isDigit(*key))
            break;
        digits += *key;
    }
    return digits;
}

// The character a key types, with no modifier but Shift: a key of the typing, whether a date
// has it or not.
std::optional<QChar> typedCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    const QString text = event.text();
    if ((held & ~Qt::ShiftModifier) || text.size() != 1 || !text.at(0).isPrint())
        return std::nullopt;
    return text.at(0);
}

// Four digits begun in the month or the day, before anything else: a year, unless they are a
// month and a day (1231) typed into the month.
bool yearBegunLater(const QString &keys, int firstSection)
{
    const QString run = leadingDigits(keys);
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

// Whether a key ends the typing, and so has it judged first: any but a character typed or a key
// that keeps typing. A character no date has is a key of the typing: it makes it no date.
bool endsTyping(const QKeyEvent &event)
{
    return !typedCharacter(event) && !keepsTyping(event.key());
}

// A date written in the box's form, whether or not it exists.
struct WrittenDate {
    int year = 0;
    int month = 0;
    int day = 0;

    QString text() const
    {
        return QStringLiteral("%1/%2/%3")
            .arg(year, 4, 10, QChar(u'0'))
            .arg(month, 2, 10, QChar(u'0'))
            .arg(day, 2, 10, QChar(u'0'));
    }
};

// The date keys name, read section by section from the one they began in (0 the year, 1 the
// month, 2 the day) over the date held. The keys are read as the operator meant them, not from
// the box, which turns a digit down that makes no month (the 3 of 13) and keeps to its section.
// A section ends as the box ends it: with all its digits, with a digit no other can follow (a 2
// in the month), or with a "/"; 年, 月 and 日 end the section they name, and only that one. A
// "/" or a mark just after a section ended (by itself, as the box moved past its "/", or by a
// "/" already: 2027--01, 2027 年) is that section's end again, never an empty section. A key no
// date has, a mark in another section, a "/" before any digit, or a digit past the day, and the
// keys name no date.
struct NamedDate {
    WrittenDate written;
    bool typed[3] = {false, false, false}; // the year, the month, the day
    bool whole = false;                    // the day ended
    bool noDate = false;                   // the keys name no date

    NamedDate(const QDate &held, int firstSection, const QString &keys) : written{held.year(), held.month(), held.day()}
    {
        int *parts[3] = {&written.year, &written.month, &written.day};
        constexpr int width[3] = {4, 2, 2};
        constexpr int largest[3] = {9999, 12, 31};
        int section = firstSection;
        QString digits;
        int ended = -1; // the section that ended last, no digit typed since
        for (const QChar c : keys) {
            const std::optional<QChar> key = dateKey(c);
            if (!key) {
                noDate = true;
                break;
            }
            if (isDigit(*key)) {
                if (section > 2) {
                    noDate = true;
                    break;
                }
                digits += *key;
                *parts[section] = digits.toInt();
                typed[section] = true;
                ended = -1;
                if (digits.size() == width[section] || digits.toInt() * 10 > largest[section]) {
                    digits.clear();
                    ended = section++;
                }
                continue;
            }
            const int names = sectionEnded(*key);
            if (!digits.isEmpty() && (names < 0 || names == section)) {
                digits.clear();
                ended = section++;
            } else if (digits.isEmpty() && ended >= 0 && (names < 0 || names == ended)) {
                continue;
            } else {
                noDate = true;
                break;
            }
        }
        whole = section > 2;
    }

    bool dayTyped() const { return typed[2]; }

    // Null when it does not exist. A day not typed follows the month, as the box shows it.
    QDate date() const
    {
        if (dayTyped() || !QDate::isValid(written.year, written.month, 1))
            return QDate(written.year, written.month, written.day);
        const QDate first(written.year, written.month, 1);
        return first.addDays(std::min(written.day, first.daysInMonth()) - 1);
    }
};

// A text entered whole (pasted, given by an input method, written into the box's text), read as
// the same keys typed from the year would be: a date once they name its year, month and day, and
// nothing past it.
std::optional<NamedDate> readEntered(const QString &text)
{
    NamedDate named(QDate(2000, 1, 1), 0, text);
    if (named.noDate || !named.typed[0] || !named.typed[1] || !named.typed[2])
        return std::nullopt;
    return named;
}

// The refusals: a date named that does not exist (or that the box cannot hold), and a text that
// names no date.
QString doesNotExist(const QString &named)
{
    return QStringLiteral("日期不存在：") + named;
}

QString notADate(const QString &text)
{
    return QStringLiteral("不是日期：") + text;
}

} // namespace

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
    // A text written into the box's text by other means than its keys (set or dropped there) is
    // entered whole, at once: left to the date edit, it would be put back to a date it can read.
    // Like a date written into the box, it ends any typing.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](QString text) {
        if (m_keying || !corrected())
            return;
        if (m_typing) {
            const QSignalBlocker quiet(this);
            QDateEdit::setDate(std::exchange(m_typing, std::nullopt)->from);
        }
        m_unsaid.clear();
        holdText(text.trimmed(), Say::Later);
    });
}

void DateBox::setDate(QDate date)
{
    m_typing.reset();
    m_unsaid.clear();
    QDateEdit::setDate(date);
}

QDate DateBox::heldDate()
{
    judge(Say::AtOnce);
    return date();
}

void DateBox::stepBy(int steps)
{
    // A step goes on from the date held, never from one typed and not yet judged.
    if (judge(Say::AtOnce))
        QDateEdit::stepBy(steps);
}

bool DateBox::event(QEvent *event)
{
    // A shortcut comes to the box before its key, and acts on what the box holds: the typing is
    // judged first, and a refusal takes the shortcut and its key along.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (endsTyping(*key) && !judge(Say::Later)) {
            // The key press follows: the filter, first in line again, takes it before any other
            // filter of the program may act on it (an Alt letter of a child window).
            m_refusedKey = key->keyCombination();
            watchClicks();
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::InputMethod && !isReadOnly()) {
        // An input method gives what it types a character at a time (年, a full-width digit): keys
        // of the typing, as a key bearing them is, and so is all it gives while a typing goes on.
        // A text it gives at once otherwise is entered whole, as a paste is.
        if (const QString commit = static_cast<QInputMethodEvent *>(event)->commitString(); !commit.isEmpty()) {
            if (commit.size() == 1 || typingGoesOn()) {
                const QScopedValueRollback keying(m_keying, true);
                for (const QChar c : commit)
                    if (!typeKey(c))
                        break;
            } else if (judge(Say::AtOnce)) {
                enter(commit);
            }
            event->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == this &&
            std::exchange(m_refusedKey, std::nullopt) == static_cast<QKeyEvent *>(event)->keyCombination())
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A click anywhere but in the box's text judges the typing before it reaches its button,
        // and before it moves the focus; a refusal takes the click along. The window has the click
        // first, the widget under the mouse then.
        if (!m_typing && !corrected()) {
            qApp->removeEventFilter(this);
            break;
        }
        const auto *click = static_cast<QMouseEvent *>(event);
        const QObject *target =
            watched->isWindowType() ? QApplication::widgetAt(click->globalPosition().toPoint()) : watched;
        if (target != lineEdit() && !judge(Say::Later))
            return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection, as a line edit does, judged whole.
        const auto *click = static_cast<QMouseEvent *>(event);
        if (watched == lineEdit() && click->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            if (!isReadOnly() && judge(Say::AtOnce))
                enter(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        break;
    }
    case QEvent::ChildPolished:
        // The text's context menu pastes as the keys do.
        if (auto *menu = qobject_cast<QMenu *>(static_cast<QChildEvent *>(event)->child());
            menu && watched == lineEdit()) {
            for (QAction *action : menu->actions())
                if (disconnect(action, SIGNAL(triggered()), lineEdit(), SLOT(paste())))
                    connect(action, &QAction::triggered, this,
                            [this] { enter(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
        }
        break;
    default:
        break;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const QScopedValueRollback keying(m_keying, true);
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((held & Qt::AltModifier) &&
        (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        // Everywhere else Alt+Down drops a list down: never a step of the date. The calendar opens
        // on the date held, once the typing is judged.
        if (key == Qt::Key_Down && held == Qt::AltModifier && judge(Say::AtOnce))
            openCalendar();
        event->accept();
        return;
    }
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    // A character a date has is typed; one it has not makes a typing going on no date, and is
    // otherwise no key of the box's.
    if (const std::optional<QChar> typed = typedCharacter(*event); typed && (dateKey(*typed) || typingGoesOn())) {
        typeKey(*typed);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (judge(Say::AtOnce))
            enter(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    if (key == Qt::Key_Backspace && typingGoesOn() && !m_typing->keys.isEmpty()) {
        retype(m_typing->firstSection, m_typing->keys.chopped(1));
        event->accept();
        return;
    }
    if (keepsTyping(key)) {
        // A correction goes on from what the box shows; a typing left by a click ends here.
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            if (!judgeTyping(Say::AtOnce)) {
                event->accept();
                return;
            }
            watchClicks();
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    // Any other key (Enter, an arrow, Tab) ends the typing; a date refused takes the key along, so
    // that Enter does not go on to a dialog's default button.
    if (!judge(Say::AtOnce)) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

QValidator::State DateBox::validate(QString &input, int &pos) const
{
    // The box's keys go the date edit's way: the typing reads them itself.
    if (m_keying)
        return QDateEdit::validate(input, pos);
    // A text written into the box's text otherwise (set, pasted or dropped there) is read as one
    // entered: a date in any of the separators is shown in the box's form; one the box cannot hold
    // stays as written, for the change of the text to refuse it, where the date edit would take
    // the last day of the month for it or turn it down unsaid.
    if (const std::optional<NamedDate> named = readEntered(input.trimmed())) {
        if (!canHold(named->date()))
            return QValidator::Intermediate;
        input = named->written.text();
        pos = std::min<int>(pos, int(input.size()));
    }
    return QDateEdit::validate(input, pos);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    m_refusedKey.reset();
    // Said once the focus has moved: a box shown now would come between a click and its button.
    judge(Say::Later);
    qApp->removeEventFilter(this);
    QDateEdit::focusOutEvent(event);
}

void DateBox::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's paste and steps go on from the date held.
    if (judge(Say::AtOnce))
        QDateEdit::contextMenuEvent(event);
    event->accept();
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

bool DateBox::corrected() const
{
    const bool blank = date() == minimumDate() && !specialValueText().isEmpty();
    return lineEdit()->text() != (blank ? specialValueText() : textFromDateTime(dateTime()));
}

void DateBox::beginTyping()
{
    // The typing fills the section it begins in, from its first digit: the one the selection
    // begins in (the year when all is selected), else the one holding the cursor. A correction
    // not yet judged gives way to it: the typing goes on from the date held.
    const QLineEdit *edit = lineEdit();
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int section = std::min<int>(int(edit->text().left(at).count(Separator)), sectionCount() - 1);
    if (corrected()) {
        const QSignalBlocker quiet(this);
        QDateEdit::setDate(date());
    }
    watchClicks();
    setCurrentSectionIndex(section);
    setSelectedSection(sectionAt(section));
    m_typing.emplace();
    m_typing->from = date();
    m_typing->firstSection = section;
}

bool DateBox::typeKey(QChar c)
{
    const std::optional<QChar> key = dateKey(c);
    if (!typingGoesOn()) {
        // A typing left by a click in the box ends here.
        if (!judgeTyping(Say::AtOnce))
            return false;
        if (key == Separator) {
            // A "/" (or a blank, or what else stands for it) before any digit moves on to the next
            // section.
            QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QString(Separator));
            QDateEdit::keyPressEvent(&slash);
            return true;
        }
        // Nothing but a digit begins a typing: not a mark (日 after a day of two digits comes once
        // the date is judged), nor a character no date has, given by an input method.
        if (!key || !isDigit(*key))
            return true;
        beginTyping();
    }
    m_typing->keys += c;
    if (yearBegunLater(m_typing->keys, m_typing->firstSection))
        retype(0, m_typing->keys);
    else
        type(c);
    // Digits begun in the month or the day may yet be a year, until the fourth.
    const Typing &typing = *m_typing;
    const bool mayBeAYear =
        typing.firstSection > 0 && leadingDigits(typing.keys).size() == typing.keys.size() && typing.keys.size() < 4;
    const NamedDate named(typing.from, typing.firstSection, typing.keys);
    if (!mayBeAYear && (named.whole || named.noDate))
        return judge(Say::AtOnce);
    return true;
}

void DateBox::type(QChar c)
{
    // The steps of a typing are not yet a date held: nobody hears of them.
    const QSignalBlocker quiet(this);
    Typing &typing = *m_typing;
    const std::optional<QChar> key = dateKey(c);
    if (!key)
        return;
    if (isDigit(*key)) {
        const int before = currentSectionIndex();
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_0 + (key->unicode() - u'0'), Qt::NoModifier, QString(*key));
        QDateEdit::keyPressEvent(&digit);
        typing.movedOn = currentSectionIndex() != before;
    } else if (!typing.movedOn) {
        // A "/" or a mark ends the section; once it has ended (filled, or by a "/" already) the
        // box has moved on.
        QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QString(Separator));
        QDateEdit::keyPressEvent(&slash);
        typing.movedOn = true;
    }
    typing.shown = shownNow();
}

void DateBox::retype(int section, QString keys)
{
    const QDate from = m_typing->from;
    {
        const QSignalBlocker quiet(this);
        QDateEdit::setDate(from);
    }
    setCurrentSectionIndex(section);
    setSelectedSection(sectionAt(section));
    m_typing.emplace();
    m_typing->from = from;
    m_typing->firstSection = section;
    m_typing->keys = keys;
    m_typing->shown = shownNow();
    for (const QChar key : keys)
        type(key);
}

void DateBox::watchClicks()
{
    // Until what is typed is judged, a click anywhere may read it. The filter leaves at the first
    // click once nothing is left to judge, or with the focus.
    qApp->installEventFilter(this);
}

bool DateBox::judge(Say say)
{
    if (m_typing)
        return judgeTyping(say);
    if (!corrected())
        return true;
    // What a correction (Backspace, Delete) left shown is read whole.
    return holdText(lineEdit()->text(), say);
}

bool DateBox::judgeTyping(Say say)
{
    if (!m_typing)
        return true;
    const Typing typing = *std::exchange(m_typing, std::nullopt);
    const NamedDate named(typing.from, typing.firstSection, typing.keys);
    if (named.noDate)
        return hold(typing.from, QDate(), notADate(typing.keys), say);
    return hold(typing.from, named.date(), doesNotExist(named.written.text()), say);
}

bool DateBox::hold(QDate held, QDate date, const QString &refusal, Say say)
{
    // Back to the date held without a word, then on to the date judged, announced once.
    {
        const QSignalBlocker quiet(this);
        QDateEdit::setDate(held);
    }
    if (canHold(date)) {
        QDateEdit::setDate(date);
        return true;
    }
    refuse(refusal, say);
    return false;
}

bool DateBox::canHold(QDate date) const
{
    // The lowest date stands for no date where the box shows it blank.
    const bool blank = date == minimumDate() && !specialValueText().isEmpty();
    return date.isValid() && date >= minimumDate() && date <= maximumDate() && !blank;
}

void DateBox::refuse(const QString &text, Say say)
{
    if (say == Say::AtOnce) {
        m_unsaid.clear();
        showMessage(this, text, MessageIcon::Exclamation);
        return;
    }
    // Not said once the box shows another date, or is no longer shown: it belonged to what was.
    m_unsaid = text;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QString unsaid = std::exchange(m_unsaid, QString());
            if (!unsaid.isEmpty() && isVisible())
                showMessage(this, unsaid, MessageIcon::Exclamation);
        },
        Qt::QueuedConnection);
}

bool DateBox::holdText(const QString &text, Say say)
{
    const std::optional<NamedDate> named = readEntered(text);
    if (!named)
        return hold(date(), QDate(), notADate(text), say);
    return hold(date(), named->date(), doesNotExist(named->written.text()), say);
}

void DateBox::enter(const QString &text)
{
    const QString entered = text.trimmed();
    if (!entered.isEmpty())
        holdText(entered, Say::AtOnce);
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
