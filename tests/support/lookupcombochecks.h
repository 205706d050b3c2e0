#pragma once

// A record window's lookup combo driven as the operator drives it, with the real message boxes:
// the tests of the goods file and of the customer file share it.

#include "controls/ui/comboxz.h"
#include "support/uitestsupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <string>

#include <gtest/gtest.h>

namespace jxc::test {

// How the operator opens the list: by key, or with the mouse on its arrow.
enum class ListOpening { AltDown, Arrow };

// A value not listed, the list opened by key or by its arrow, the question answered OK or Cancel.
struct NewValueCase {
    ListOpening how;
    bool ok;
    QString value;

    std::string name() const
    {
        return std::string(how == ListOpening::AltDown ? "Alt+Down" : "arrow") + (ok ? ", OK" : ", Cancel");
    }
};

// Each way of opening the list with each answer: `declined` is not added (by either way), the
// other two are.
inline QList<NewValueCase> newValueCases(const QString &declined, const QString &addedByKey,
                                         const QString &addedByArrow)
{
    return {{.how = ListOpening::AltDown, .ok = false, .value = declined},
            {.how = ListOpening::Arrow, .ok = false, .value = declined},
            {.how = ListOpening::AltDown, .ok = true, .value = addedByKey},
            {.how = ListOpening::Arrow, .ok = true, .value = addedByArrow}};
}

// What the operator saw: every message box's text, in order, and the list as it opened.
struct LookupComboRun {
    QStringList asked;
    bool listOpened = false;
    QStringList listed;
};

// Types `value` into the combo of a shown, active window, opens the list as `how`, and closes it
// again with Escape; then `afterwards` runs (a click on 取消 of the record bar). Every message box
// meanwhile is answered OK when `ok`, else Cancel.
template <typename Afterwards>
LookupComboRun openListOverTypedValue(ComBoXz &box, const QString &value, ListOpening how, bool ok,
                                      Afterwards &&afterwards)
{
    LookupComboRun run;
    QComboBox *combo = box.Combo1();
    ModalAnswers answers({[&run, ok](QWidget *w) {
        auto *message = qobject_cast<QMessageBox *>(w);
        if (!message)
            return false;
        run.asked.append(message->text());
        message->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        return true;
    }});
    combo->setFocus(Qt::MouseFocusReason);
    combo->lineEdit()->selectAll();
    combo->lineEdit()->insert(value); // the test keyboard knows no Chinese
    if (how == ListOpening::AltDown) {
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    } else {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    }
    run.listOpened = combo->view()->isVisible();
    for (int i = 0; i < combo->count(); ++i)
        run.listed.append(combo->itemText(i));
    if (run.listOpened) {
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }));
    }
    // The window comes back to the front once the question's box is gone, as a window system
    // brings it back, the combo holding the focus again.
    combo->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(combo->window()));
    EXPECT_TRUE(combo->hasFocus());
    afterwards();
    QCoreApplication::processEvents();
    return run;
}

} // namespace jxc::test
