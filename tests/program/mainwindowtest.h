#pragma once

#include "app/tasks.h"

#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "support/testsupport.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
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

protected:
    TempApp app;
    TaskRegistry registry;
    std::unique_ptr<Mfrmqkjxc> main;
};

} // namespace jxc::test
