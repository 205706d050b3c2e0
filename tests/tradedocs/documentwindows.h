#pragma once

#include "controls/ui/recordbarwidget.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "support/testsupport.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace jxc::test {

// Trade document windows of one family on screen: the main window over a fresh database, the
// family's tasks registered by the test's SetUp, and each task opened through the dispatcher.
template <class Window> class DocumentWindowsTest : public ::testing::Test {
protected:
    void TearDown() override { main.reset(); }

    Database &db() { return app.db(); }

    // The main window (shown on first use), and the task opened through its dispatcher.
    Window *open(const char *task)
    {
        if (!main) {
            main = std::make_unique<Mfrmqkjxc>(app.state(), registry);
            main->show();
            main->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
        main->dispatcher().OpenTask(QString::fromUtf8(task));
        QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<Window *>(sub->widget()) : nullptr;
    }

    void press(Window *w, ASDConFrmB::Button b) { QTest::mouseClick(w->ASDConFrmB1->button(b), Qt::LeftButton); }

    TempApp app;
    TaskRegistry registry;
    std::unique_ptr<Mfrmqkjxc> main;
};

} // namespace jxc::test
