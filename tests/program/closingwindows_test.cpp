// Windows closed with a date that does not exist typed into a date box: the date is refused before
// the step that closes the window, which then stays open, or the window goes with whatever it had
// left to say. Closed again after a refusal, it goes. The program and its other windows go on.
#include "mainwindowtest.h"

#include "controls/asdconfrmb.h"
#include "controls/ui/datebox.h"
#include "controls/ui/recordbarwidget.h"
#include "support/dateboxchecks.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace jxc;
using namespace jxc::test;

namespace {

// A way the operator closes the window in front: `window` is the task's window, in its frame
// when it has one.
struct ClosingWay {
    const char *name;
    std::function<void(QWidget *window)> close;
};

// The window's frame in the main window, or the window itself when it runs on its own.
QWidget *frameOf(QWidget *window)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    return sub ? static_cast<QWidget *>(sub) : window;
}

const ClosingWay closingWays[] = {
    {.name = "AltQ",
     .close =
         [](QWidget *) {
             // As it comes from the keyboard, to the box that has the focus.
             QWidget *to = QApplication::focusWidget();
             ASSERT_NE(to, nullptr);
             QTest::sendKeyEvent(QTest::Click, to, Qt::Key_Q, u"q"_s, Qt::AltModifier);
         }},
    {.name = "CloseBox", .close = [](QWidget *window) { frameOf(window)->close(); }},
    {.name = "ExitButton",
     .close =
         [](QWidget *window) {
             QTest::mouseClick(window->findChild<RecordBarWidget *>()->button(ASDConFrmB::Exit), Qt::LeftButton);
         }},
};

struct ClosingCase {
    QString task;
    std::string name;
    bool modal; // runs on its own over the main window
    ClosingWay way;
};

void PrintTo(const ClosingCase &c, std::ostream *os)
{
    *os << c.name << ' ' << c.way.name;
}

std::vector<ClosingCase> closingCases()
{
    struct Window {
        QString task;
        std::string name;
        bool modal;
    };
    const Window windows[] = {{u"收款单"_s, "Receipt", true},
                              {u"付款单"_s, "Payment", true},
                              {u"销货单"_s, "SalesBill", false},
                              {u"进货单"_s, "PurchaseReceipt", false},
                              {u"职员"_s, "Staff", false}};
    std::vector<ClosingCase> out;
    for (const Window &w : windows)
        for (const ClosingWay &way : closingWays)
            out.push_back({w.task, w.name, w.modal, way});
    return out;
}

class ClosingWithADateDue : public MainWindowTest, public ::testing::WithParamInterface<ClosingCase> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        main->quitProgram = [this] { ++quits; };
    }

    // Adds a record, types a month that does not exist into its first date, and closes the window
    // with the date box still holding the focus.
    void typeAndClose(QWidget *window)
    {
        closed = window;
        window->activateWindow();
        // qWaitForWindowActive would be content with the main window, a modal window's parent.
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }, 5000));
        QTest::mouseClick(window->findChild<RecordBarWidget *>()->button(ASDConFrmB::AddSave), Qt::LeftButton);
        // The staff file's dates may be left empty: the first is ticked to be typed into.
        if (auto *tick = window->findChild<QCheckBox *>(); tick && GetParam().task == u"职员"_s)
            tick->click();
        DateBox *box = nullptr;
        for (DateBox *b : window->findChildren<DateBox *>())
            if (!box && b->isEnabled() && !b->isReadOnly() && b->isVisible())
                box = b;
        ASSERT_NE(box, nullptr);
        typeDate(box, DateEntry::ClickMonth, u"13"_s);
        ASSERT_TRUE(box->hasFocus());
        GetParam().way.close(window);
        // A refusal said first keeps the window open with its date as it was; closed again, it goes.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return closed.isNull() ||
                       (!refusals.isEmpty() && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            },
            5000));
        if (closed) {
            // The desktop gives the keyboard back to the window once the message has gone; the
            // offscreen platform leaves that to the program.
            closed->activateWindow();
            ASSERT_TRUE(
                QTest::qWaitFor([this] { return !closed || QApplication::activeWindow() == closed->window(); }, 5000));
            if (!closed)
                return;
            if (!QApplication::focusWidget())
                box->setFocus();
            GetParam().way.close(closed);
        }
    }

    int quits = 0;
    QPointer<QWidget> closed;
    // The program's messages, answered as they come.
    QStringList refusals;
    ModalAnswers answers{{[this](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return false;
        refusals << box->text();
        box->close();
        return true;
    }}};
};

TEST_P(ClosingWithADateDue, TheProgramGoesOn)
{
    const ClosingCase &c = GetParam();
    QPointer<QMdiSubWindow> other = open(u"销退单"_s);
    ASSERT_NE(other, nullptr);
    if (c.modal) {
        bool driven = false;
        onNextModal([&](QWidget *window) {
            typeAndClose(window);
            driven = true;
            // A window left open by a failed step would hold the test.
            if (closed && closed->isVisible())
                closed->close();
        });
        main->dispatcher().OpenTask(c.task);
        ASSERT_TRUE(driven);
    } else {
        QMdiSubWindow *sub = open(c.task);
        ASSERT_NE(sub, nullptr);
        typeAndClose(sub->widget());
    }

    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 5000));
    // Whatever was left to say is gone with the window.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    for (const QString &said : std::as_const(refusals))
        EXPECT_EQ(said, u"日期不存在："_s + QDate::currentDate().toString(u"yyyy/13/dd"_s));
    EXPECT_LE(refusals.size(), 1);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(main->isVisible());
    ASSERT_FALSE(other.isNull());
    EXPECT_TRUE(area()->subWindowList().contains(other.data()));
}

INSTANTIATE_TEST_SUITE_P(Windows, ClosingWithADateDue, ::testing::ValuesIn(closingCases()),
                         [](const ::testing::TestParamInfo<ClosingCase> &row) {
                             return row.param.name + row.param.way.name;
                         });

} // namespace
