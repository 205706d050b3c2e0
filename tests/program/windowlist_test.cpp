// A minimised window comes back as it was before it was minimised, whichever way the operator
// brings it back: the 窗口 menu's list of open windows, or the window's own minimised bar. A
// window opened maximised and restored comes back at its own size, showing its contents.
#include "mainwindowtest.h"
#include "posting/fixtures.h"

#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "core/ui/taskwindowopener.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace jxc;
using namespace jxc::test;

namespace {

class WindowList : public MainWindowTest {};

// The ways a minimised window is brought back: the 窗口 menu's list, and its minimised bar's own
// restore button, a double-click on the bar, and 还原 in its system menu.
struct RestoreWay {
    const char *way;
    std::function<void(WindowList &, QMdiSubWindow *)> restore;
};

const RestoreWay restoreWays[] = {
    {.way = "window list", .restore = [](WindowList &f, QMdiSubWindow *sub) { f.choose(sub); }},
    {.way = "restore button",
     .restore =
         [](WindowList &, QMdiSubWindow *sub) {
             const QPoint at = WindowList::pointerOver(sub, QStyle::SC_TitleBarNormalButton);
             QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, at);
         }},
    {.way = "double-click",
     .restore =
         [](WindowList &, QMdiSubWindow *sub) {
             const QPoint at = WindowList::pointerOver(sub, QStyle::SC_TitleBarLabel);
             // A press and release, then the second press as the double-click, then its release.
             QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, at);
             QTest::mouseDClick(sub, Qt::LeftButton, Qt::NoModifier, at);
             QTest::mouseRelease(sub, Qt::LeftButton, Qt::NoModifier, at);
         }},
    {.way = "system menu",
     .restore =
         [](WindowList &, QMdiSubWindow *sub) {
             // 还原 is the first item, the one a minimised window offers.
             const QList<QAction *> items = sub->systemMenu()->actions();
             ASSERT_FALSE(items.isEmpty());
             ASSERT_TRUE(items.first()->isEnabled());
             items.first()->trigger();
         }},
};

// A sales bill, opened maximised and never shown normal, comes back maximised, filling the area
// with its contents; a sales return shown normal, where 层叠 put it, comes back there at that
// size. Each way finds both minimised again after the way before brought them back.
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

    for (const RestoreWay &w : restoreWays) {
        SCOPED_TRACE(w.way);
        for (QMdiSubWindow *sub : {bill.data(), returns.data()}) {
            sub->showMinimized(); // its minimise button
            ASSERT_TRUE(sub->isMinimized());
        }

        w.restore(*this, bill);
        EXPECT_FALSE(bill->isMinimized());
        EXPECT_TRUE(bill->isMaximized());
        EXPECT_EQ(area()->activeSubWindow(), bill);
        EXPECT_EQ(bill->geometry(), areaRect);
        EXPECT_TRUE(bill->widget()->isVisible());
        EXPECT_GT(bill->widget()->height(), areaRect.height() / 2) << "the bill shows its contents";

        w.restore(*this, returns);
        EXPECT_FALSE(returns->isMinimized());
        EXPECT_FALSE(returns->isMaximized());
        EXPECT_EQ(area()->activeSubWindow(), returns);
        EXPECT_EQ(returns->geometry(), returnsPlace);
        EXPECT_TRUE(returns->widget()->isVisible());
    }
}

// A document opened maximised, restored with the menu bar's restore button: straight away, and
// after it was minimised and brought back maximised. Either way it comes back at the size it has
// when opened not maximised, with its contents in view, never as a bare title bar.
TEST_F(WindowList, RestoredFromMaximisedShowsItsContents)
{
    for (const QString &task : {u"进货单"_s, u"销货单"_s}) {
        SCOPED_TRACE(task.toStdString());
        QPointer<QMdiSubWindow> sub = open(task);
        ASSERT_NE(sub, nullptr);
        ASSERT_TRUE(sub->isMaximized());

        const struct {
            const char *before;
            std::function<void()> enter;
        } ways[] = {
            {.before = "as opened", .enter = [] {}},
            {.before = "minimised and brought back",
             .enter =
                 [&] {
                     sub->showMaximized();
                     ASSERT_TRUE(pressMenuBarButton(main.get(), QStyle::SC_MdiMinButton));
                     ASSERT_TRUE(sub->isMinimized());
                     choose(sub);
                     ASSERT_TRUE(sub->isMaximized());
                 }},
        };
        for (const auto &w : ways) {
            SCOPED_TRACE(w.before);
            w.enter();
            ASSERT_TRUE(pressMenuBarButton(main.get(), QStyle::SC_MdiNormalButton));
            EXPECT_FALSE(sub->isMaximized());
            EXPECT_FALSE(sub->isMinimized());
            EXPECT_EQ(sub->size(), TaskWindowOpener::ownSize(sub));
            EXPECT_TRUE(sub->widget()->isVisible());
            EXPECT_GT(sub->widget()->width(), 700) << "the window's own design";
            EXPECT_GT(sub->widget()->height(), 400) << "the window's own design";
        }
        sub->close();
    }
}

} // namespace
