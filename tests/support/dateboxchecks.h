#pragma once

// A date box (yyyy/MM/dd) typed into as the operator types: the tests of the controls and of the
// windows that place one share it.

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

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

} // namespace jxc::test
