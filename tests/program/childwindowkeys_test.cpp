// Alt+letter keys in the windows of the main window, opened as the program opens them: the
// record bar's keys act on its window even where the menu bar carries the same letter
// (导航界面(&D), 退出(&Q)), and dialogs and windows of their own keep theirs.
#include "app/tasks.h"
#include "posting/fixtures.h"

#include "controls/asdconfrmb.h"
#include "controls/ui/recordbarwidget.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/frmfzxtcssz.h"
#include "core/ui/mfrmqkjxc.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace jxc;
using namespace jxc::test;

namespace {

// A window of the main window and the table its record bar deletes from, with two records
// added so that a delete leaves one behind and asks nothing.
struct KeyCase {
    const char *name;
    QString task;
    QString table;
    std::function<void(Database &)> seedTwo;
};

void twoDocuments(Database &db, const QString &code)
{
    makePartner(db, code, u"P01"_s, u"华联商厦"_s);
    for (const QString &number : {code + u"0000001"_s, code + u"0000002"_s}) {
        DocSpec doc;
        doc.number = number;
        makeDocument(db, code, doc);
    }
}

const KeyCase keyCases[] = {
    {.name = "Goods",
     .task = u"产成品"_s,
     .table = u"BOMPM"_s,
     .seedTwo =
         [](Database &db) {
             makeGoods(db, u"A01"_s, u"螺丝"_s);
             makeGoods(db, u"B02"_s, u"螺母"_s);
         }},
    {.name = "Customers",
     .task = u"客户"_s,
     .table = u"JcxxKH"_s,
     .seedTwo =
         [](Database &db) {
             makeCustomer(db, u"K01"_s, u"华联商厦"_s);
             makeCustomer(db, u"K02"_s, u"第一百货"_s);
         }},
    {.name = "Suppliers",
     .task = u"供应商"_s,
     .table = u"JcxxCS"_s,
     .seedTwo =
         [](Database &db) {
             makeSupplier(db, u"S01"_s, u"申江五金批发部"_s);
             makeSupplier(db, u"S02"_s, u"浦东五金"_s);
         }},
    {.name = "Staff",
     .task = u"职员"_s,
     .table = u"JcxxZy"_s,
     .seedTwo =
         [](Database &db) {
             db.exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, BMMC) VALUES ('Z01', '张三', '销售部'), "
                     "('Z02', '李四', '销售部')"_s);
         }},
    {.name = "SalesBill",
     .task = u"销货单"_s,
     .table = u"Xs_xsd"_s,
     .seedTwo = [](Database &db) { twoDocuments(db, u"XS"_s); }},
    {.name = "PurchaseReceipt",
     .task = u"进货单"_s,
     .table = u"Cg_jhd"_s,
     .seedTwo = [](Database &db) { twoDocuments(db, u"JH"_s); }},
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class MainWindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ini_SysXx(app.state());
        app::registerTasks(registry);
        main = std::make_unique<Mfrmqkjxc>(app.state(), registry);
        main->quitProgram = [this] { ++quits; };
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override { main.reset(); }

    Database &db() { return app.db(); }
    QMdiArea *area() const { return main->mdiArea(); }

    // The task opened through the dispatcher, as the menus, tool bar and navigation page do.
    QMdiSubWindow *open(const QString &task)
    {
        main->dispatcher().OpenTask(task);
        QMdiSubWindow *sub = area()->activeSubWindow();
        return sub && sub != main->navigationWindow() ? sub : nullptr;
    }

    // Alt+letter as it arrives from the keyboard: at the widget that has the focus.
    void altKey(Qt::Key key)
    {
        QWidget *to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, key, Qt::AltModifier);
    }

    // A key's click comes a moment after the key (the button shows pressed meanwhile).
    static bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 5000); }

    static ASDConFrmB &bar(QMdiSubWindow *sub) { return *sub->widget()->findChild<RecordBarWidget *>()->bar(); }

    TempApp app;
    TaskRegistry registry;
    std::unique_ptr<Mfrmqkjxc> main;
    int quits = 0;
};

class RecordBarKeys : public MainWindowKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RecordBarKeys, AltDDeletesAndAltQClosesTheWindowNotTheProgram)
{
    const KeyCase &c = GetParam();
    c.seedTwo(db());
    QPointer<QMdiSubWindow> other = open(u"销退单"_s);
    ASSERT_NE(other, nullptr);
    QPointer<QMdiSubWindow> sub = open(c.task);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isAncestorOf(QApplication::focusWidget())) << "the opened window has the keyboard";
    const int before = countRows(db(), c.table);
    ASSERT_EQ(bar(sub).UCPageSum(), before);

    altKey(Qt::Key_D);
    EXPECT_TRUE(waitFor([&] { return countRows(db(), c.table) == before - 1; }));
    EXPECT_EQ(bar(sub).UCPageSum(), before - 1);
    EXPECT_EQ(area()->activeSubWindow(), sub) << "the navigation page is not brought forward";
    EXPECT_EQ(quits, 0);

    altKey(Qt::Key_Q);
    EXPECT_TRUE(waitFor([&] { return sub.isNull(); }));
    EXPECT_EQ(quits, 0) << "the program goes on";
    EXPECT_TRUE(main->isVisible());
    ASSERT_FALSE(other.isNull());
    EXPECT_TRUE(area()->subWindowList().contains(other.data()));
}

INSTANTIATE_TEST_SUITE_P(FilesAndDocuments, RecordBarKeys, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase> &row) { return std::string(row.param.name); });

// While adding, 删除 is greyed out and (&C) is carried by both 取消 (enabled) and 查询 (not).
TEST_F(MainWindowKeys, AGreyedOutKeyDoesNothingAndAnEnabledOneOfTheSameLetterActs)
{
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    QMdiSubWindow *sub = open(u"产成品"_s);
    ASSERT_NE(sub, nullptr);
    auto *barWidget = sub->widget()->findChild<RecordBarWidget *>();
    QTest::mouseClick(barWidget->button(ASDConFrmB::AddSave), Qt::LeftButton);
    ASSERT_EQ(bar(sub).mode(), ASDConFrmB::Mode::Add);
    ASSERT_FALSE(barWidget->button(ASDConFrmB::Delete)->isEnabled());
    QPointer<QMdiSubWindow> nav = main->navigationWindow();
    main->toggleNavigation(); // hidden: 导航界面 would show it again

    altKey(Qt::Key_D);
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(area()->activeSubWindow(), sub);

    // 取消 ends the addition; whatever Alt+D might have set going has come by then.
    altKey(Qt::Key_C);
    EXPECT_TRUE(waitFor([&] { return bar(sub).mode() == ASDConFrmB::Mode::Browse; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "查询 stays shut";
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(area()->activeSubWindow(), sub);
    EXPECT_EQ(countRows(db(), u"BOMPM"_s), 1);
    EXPECT_EQ(quits, 0);
}

// The lookup list that 查询 opens is a dialog of its own: its (&C) is its own 取消.
TEST_F(MainWindowKeys, ADialogOfAChildWindowKeepsItsOwnKeys)
{
    makeGoods(db(), u"A01"_s, u"螺丝"_s);
    QPointer<QMdiSubWindow> sub = open(u"产成品"_s);
    ASSERT_NE(sub, nullptr);
    QString seen;
    bool closedByKey = false;
    onNextModal([&](QWidget *dialog) {
        seen = dialog->windowTitle();
        // qWaitForWindowActive would be content with the main window, the dialog's parent.
        waitFor([dialog] { return dialog->isActiveWindow(); });
        QWidget *to = QApplication::focusWidget();
        if (to && dialog->isAncestorOf(to))
            QTest::keyClick(to, Qt::Key_C, Qt::AltModifier);
        closedByKey = waitFor([dialog] { return !dialog->isVisible(); });
        if (!closedByKey)
            dialog->close();
    });
    altKey(Qt::Key_C);
    EXPECT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_TRUE(closedByKey) << seen.toStdString();
    EXPECT_FALSE(sub.isNull());
    EXPECT_EQ(quits, 0);
}

// 系统设置 is a window of its own beside the main window: its keys are its own, and the main
// window's menu bar takes none of them meanwhile.
TEST_F(MainWindowKeys, AWindowOfItsOwnKeepsItsKeys)
{
    QPointer<QMdiSubWindow> goods = open(u"产成品"_s);
    ASSERT_NE(goods, nullptr);
    main->dispatcher().OpenTask(u"系统设置"_s);
    QPointer<QWidget> settings;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Frmfzxtcssz *>(w) && w->isVisible())
            settings = w;
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings));

    altKey(Qt::Key_Q); // no key of its own; the menu bar's 退出 is not its key
    EXPECT_EQ(quits, 0);
    ASSERT_FALSE(settings.isNull());
    EXPECT_TRUE(settings->isVisible());

    altKey(Qt::Key_C); // its 取消
    EXPECT_TRUE(waitFor([&] { return settings.isNull() || !settings->isVisible(); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the goods file's 查询 stays shut";
    EXPECT_FALSE(goods.isNull());
    EXPECT_EQ(quits, 0);
}

} // namespace
