#pragma once

#include "app/tasks.h"

#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace jxc::test {

// The main window over a fresh database, with every window the program registers, shown and
// active as after the log-in.
class MainWindowTest : public ::testing::Test {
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

    Database &db() { return app.db(); }
    QMdiArea *area() const { return main->mdiArea(); }

    // The task opened through the dispatcher, as the menus, tool bar and navigation page do: the
    // window that came forward, or null when none did.
    QMdiSubWindow *open(const QString &task)
    {
        main->dispatcher().OpenTask(task);
        QMdiSubWindow *sub = area()->activeSubWindow();
        return sub && sub != main->navigationWindow() ? sub : nullptr;
    }

public:
    // Chooses the window in the 窗口 menu's list, as the operator does.
    void choose(const QMdiSubWindow *sub)
    {
        QMenu *menu = main->findChild<QMenu *>(QStringLiteral("mnuWindow"));
        emit menu->aboutToShow();
        QAction *entry = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().endsWith(u' ' + sub->windowTitle()))
                entry = a;
        ASSERT_NE(entry, nullptr) << sub->windowTitle().toStdString();
        entry->trigger();
    }

    // The pointer brought over the middle of a part of the window's title bar, where its style
    // puts it, as a real mouse comes there before it clicks.
    static QPoint pointerOver(QMdiSubWindow *sub, QStyle::SubControl part)
    {
        QStyleOptionTitleBar bar;
        bar.initFrom(sub);
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = sub->windowFlags();
        bar.titleBarState = sub->windowState();
        bar.text = sub->windowTitle();
        const QStyle *style = sub->style();
        const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &bar, sub) ? 0 : 4;
        const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub);
        bar.rect = QRect(border, border, sub->width() - 2 * border, height - (sub->isMinimized() ? 2 : 1) * border);
        const QPoint at = style->subControlRect(QStyle::CC_TitleBar, &bar, part, sub).center();
        QMouseEvent move(QEvent::MouseMove, at, sub->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sub, &move);
        return at;
    }

protected:
    TempApp app;
    TaskRegistry registry;
    std::unique_ptr<Mfrmqkjxc> main;
};

} // namespace jxc::test
