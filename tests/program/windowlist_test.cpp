// The 窗口 menu's list of open windows, over the windows the program opens: a minimised window
// chosen there comes back as it was before it was minimised.
#include "app/tasks.h"
#include "posting/fixtures.h"

#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace jxc;
using namespace jxc::test;

namespace {

class WindowList : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ini_SysXx(app.state());
        app::registerTasks(registry);
        main = std::make_unique<Mfrmqkjxc>(app.state(), registry);
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override { main.reset(); }

    QMdiArea *area() const { return main->mdiArea(); }

    QMdiSubWindow *open(const QString &task)
    {
        main->dispatcher().OpenTask(task);
        QMdiSubWindow *sub = area()->activeSubWindow();
        return sub && sub != main->navigationWindow() ? sub : nullptr;
    }

    // Chooses the window in the 窗口 menu's list, as the operator does.
    void choose(const QMdiSubWindow *sub)
    {
        QMenu *menu = main->findChild<QMenu *>(u"mnuWindow"_s);
        emit menu->aboutToShow();
        QAction *entry = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().endsWith(u' ' + sub->windowTitle()))
                entry = a;
        ASSERT_NE(entry, nullptr) << sub->windowTitle().toStdString();
        entry->trigger();
    }

    TempApp app;
    TaskRegistry registry;
    std::unique_ptr<Mfrmqkjxc> main;
};

// A sales bill, opened maximised and never shown normal, comes back maximised, filling the area
// with its contents; a sales return shown normal, where 层叠 put it, comes back there at that
// size. Minimised a second time, after the list brought it back, each comes back the same way.
TEST_F(WindowList, BringsAMinimisedWindowBackAsItWas)
{
    QPointer<QMdiSubWindow> returns = open(u"销退单"_s);
    ASSERT_NE(returns, nullptr);
    main->cascade();
    ASSERT_FALSE(returns->isMaximized());
    const QRect returnsPlace = returns->geometry();
    QPointer<QMdiSubWindow> bill = open(u"销货单"_s);
    ASSERT_NE(bill, nullptr);
    ASSERT_TRUE(bill->isMaximized());
    const QRect areaRect = area()->viewport()->rect();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        for (QMdiSubWindow *sub : {bill.data(), returns.data()}) {
            sub->showMinimized(); // its minimise button
            ASSERT_TRUE(sub->isMinimized());
        }

        choose(bill);
        EXPECT_FALSE(bill->isMinimized());
        EXPECT_TRUE(bill->isMaximized());
        EXPECT_EQ(area()->activeSubWindow(), bill);
        EXPECT_EQ(bill->geometry(), areaRect);
        EXPECT_TRUE(bill->widget()->isVisible());
        EXPECT_GT(bill->widget()->height(), areaRect.height() / 2) << "the bill shows its contents";

        choose(returns);
        EXPECT_FALSE(returns->isMinimized());
        EXPECT_FALSE(returns->isMaximized());
        EXPECT_EQ(area()->activeSubWindow(), returns);
        EXPECT_EQ(returns->geometry(), returnsPlace);
        EXPECT_TRUE(returns->widget()->isVisible());
    }
}

} // namespace
