/*
 * Drives the administration windows under a real QApplication: the company window, the system
 * settings window, the user manager tree with its six buttons, the group rights grid and the user
 * and password dialog. Each test clicks through a window and then checks what reached the
 * database, the shared AppState or the tree. A window opened modally blocks the click that opened
 * it. So onNextModal polls for the next modal widget and runs the test's handler inside that
 * nested event loop, and recordMessage uses it to capture and close a message box. SetUp loads the
 * settings into the state and adds a clerk group with one user, so each test starts from two
 * groups and two users.
 */
#include "core/appstate.h"
#include "core/passwordhash.h"
#include "core/settingscache.h"
#include "core/ui/frmfzgsxx.h"
#include "core/ui/frmfzuser.h"
#include "core/ui/frmfzusergl.h"
#include "core/ui/frmfzusersz.h"
#include "core/ui/frmfzxtcssz.h"
#include "core/useradmin.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;

namespace {

const QString Admins = QStringLiteral("系统管理员组");

// Calls `handler` with the next modal window that opens (polled, since the opener blocks).
void onNextModal(std::function<void(QWidget *)> handler)
{
    // No parent: the timer deletes itself after its one handler call.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // before is the modal active when the wait begins. So a handler armed from inside a modal
    // waits for the window opened on top of it, as in the second dialog of
    // AddingAGroupThroughTheRightsWindow.
    QObject::connect(timer, &QTimer::timeout, [timer, handler, before = QApplication::activeModalWidget()] {
        QWidget *w = QApplication::activeModalWidget();
        // Keeps polling every 5 ms until a different modal is active.
        if (!w || w == before)
            return;
        // Stopped before the handler runs, so a handler that blocks in a nested modal cannot be
        // entered again by the still-running timer.
        timer->stop();
        timer->deleteLater();
        handler(w);
    });
    timer->start();
}

struct Message {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
};

// Expects the next modal window to be a message box; records it and closes it.
void recordMessage(Message &out)
{
    // out is held by reference, so the caller's Message must stay alive until the box has opened
    // and been closed.
    onNextModal([&out](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr) << w->metaObject()->className();
        out = {box->text(), box->icon(), box->windowTitle()};
        // Accepting closes the box and lets the blocked call that showed it return.
        box->accept();
    });
}

void click(QPushButton *button)
{
    // A click on a disabled button does nothing, so the test stops here instead of waiting for a
    // window that never opens.
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void doubleClickCell(QTableWidget *grid, int row, int column)
{
    // The cell's rectangle in viewport coordinates, where the table takes its mouse events.
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    // A double-click follows a click, as a real one does.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// Buttons 添加用户组 … 更改密码 (Command1 … Command6) as enabled flags.
QList<bool> buttonStates(const FrmFzUserGL &w)
{
    QList<bool> out;
    // Entry 0 is Command(1).
    for (int i = 1; i <= 6; ++i)
        out.append(w.Command(i)->isEnabled());
    return out;
}

class AdminWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loads the system settings into the state before any window reads it.
        Ini_SysXx(state());
        // Added as System through UserAdmin, so the new group's rights copy the administrator
        // template.
        ASSERT_TRUE(admin.addGroup(QStringLiteral("营业组"), admin.templateRights()).ok());
        ASSERT_TRUE(
            admin
                .addUser(QStringLiteral("李四"), QStringLiteral("li4"), QStringLiteral("li4"), QStringLiteral("营业组"))
                .ok());
    }
    AppState &state() { return app.state(); }
    Database &db() { return app.db(); }

    test::TempApp app;
    UserAdmin admin{app.db(), QStringLiteral("System")};
};

} // namespace

TEST_F(AdminWindows, CompanyWindowStoresOnlyWithTheEditRight)
{
    {
        Frmfzgsxx w(state());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("本公司信息"));
        ASSERT_TRUE(w.CommandOK()->isEnabled());
        w.Text1(0)->setText(QStringLiteral("衡川商贸"));
        // Box 0 is stored as GSMC; box 1 is left empty and stored as YWMC.
        w.Text1(14)->setText(QStringLiteral("330100"));
        click(w.CommandOK());
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GSMC FROM FZGsXx")).toString(), QStringLiteral("衡川商贸"));
    // The empty box is stored as a single space.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT YWMC FROM FZGsXx")).toString(), QStringLiteral(" "));

    // Without 修改 of 公司设置 the data shows and cannot be stored.
    db().exec(QStringLiteral("UPDATE FzUserQx SET SecEdit = 0 WHERE GroupName = ? AND XTMC = ?"),
              {QStringLiteral("营业组"), QStringLiteral("公司设置")});
    // The window now checks the clerk group's rights, where 修改 of 公司设置 was just cleared.
    state().Str_UserName = QStringLiteral("李四");
    Frmfzgsxx w(state());
    EXPECT_FALSE(w.CommandOK()->isEnabled());
    EXPECT_EQ(w.Text1(0)->text(), QStringLiteral("衡川商贸"));
    // The stored single space shows as an empty box.
    EXPECT_EQ(w.Text1(1)->text(), QString());
}

TEST_F(AdminWindows, SystemSettingsWindowShowsAndStoresTheSwitches)
{
    db().exec(QStringLiteral("UPDATE SYSFZXX SET SYSTEXT = '1' WHERE SYSID = '分销系统'"));
    db().exec(QStringLiteral("UPDATE SYSFZXX SET SYSVAL = 2 WHERE SYSID = '允许负库存'"));
    db().exec(QStringLiteral("UPDATE SYSFZXX SET SYSVAL = 0 WHERE SYSID = '代销系统'"));
    // Reads the edited rows back into the state; the "1" stored for 分销系统 gives Int_QzFs 1.
    Ini_SysXx(state());
    ASSERT_EQ(state().Int_QzFs, 1);

    Frmfzxtcssz w(state());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("系统参数设置"));
    EXPECT_EQ(w.ChkPrtXz()->text(), QStringLiteral("显示打印装态板"));
    // Left to right: 尾数进一, 舍去尾数, 四舍五入; the stored "1" chooses 尾数进一.
    EXPECT_EQ(w.Option1(1)->text(), QStringLiteral("尾数进一"));
    EXPECT_LT(w.Option1(1)->x(), w.Option1(2)->x());
    EXPECT_LT(w.Option1(2)->x(), w.Option1(0)->x());
    EXPECT_TRUE(w.Option1(1)->isChecked());

    // A greyed box shows as such; the operator can only tick and clear it.
    EXPECT_EQ(w.CheSysFkc()->checkState(), Qt::PartiallyChecked);
    QList<Qt::CheckState> seen;
    for (int i = 0; i < 3; ++i) {
        // Each click lands near the left edge, on the check indicator. The three clicks give
        // Checked, Unchecked, Checked, so the partial state never comes back once left.
        QTest::mouseClick(w.CheSysFkc(), Qt::LeftButton, {}, QPoint(8, w.CheSysFkc()->height() / 2));
        seen.append(w.CheSysFkc()->checkState());
    }
    EXPECT_EQ(seen, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));

    // Choosing Option1(2) stores "2" and, once saved, sets Int_QzFs to 2.
    QTest::mouseClick(w.Option1(2), Qt::LeftButton);
    w.CheSysDx()->setValue(1);
    click(w.Command1());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = '分销系统'")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(state().Int_QzFs, 2);
    EXPECT_TRUE(state().Bo_SysDx);
    EXPECT_TRUE(state().Bo_SysFkc);
}

// Stored, then the cache could not be read again: the window says the settings were saved and
// closes, as after any save.
TEST_F(AdminWindows, SystemSettingsStoredButNotReadAgainSayTheyWereSaved)
{
    Frmfzxtcssz w(state());
    const bool before = state().Bo_SysDx;
    // Flips the stored switch so that the save can be seen in the database.
    w.CheSysDx()->setValue(before ? 0 : 1);
    w.Text1()->setText(QStringLiteral("另一个帐本"));
    // The rights are read after the switches; the save itself does not read them.
    db().exec(QStringLiteral("ALTER TABLE FzUserQx RENAME TO FzUserQx_gone"));
    // Armed before the click, because the click blocks until the warning box is closed.
    Message said;
    recordMessage(said);
    click(w.Command1());
    // Restores the table once the window has closed.
    db().exec(QStringLiteral("ALTER TABLE FzUserQx_gone RENAME TO FzUserQx"));
    const QString done = QStringLiteral("系统设置已保存，但未能重新读取，请重新登录。\n");
    EXPECT_TRUE(said.text.startsWith(done)) << said.text.toStdString();
    EXPECT_GT(said.text.size(), done.size()); // and why
    EXPECT_EQ(said.icon, QMessageBox::Warning);
    // The window is accepted although the reload failed, and both edits still reached the
    // database.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = '帐本名称'")).toString(),
              QStringLiteral("另一个帐本"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SYSVAL FROM SYSFZXX WHERE SYSID = '代销系统'")).toInt(),
              before ? 0 : 1);
}

TEST_F(AdminWindows, SystemSettingsCancelStoresNothing)
{
    Frmfzxtcssz w(state());
    const bool before = state().Bo_SysDx;
    w.CheSysDx()->setValue(before ? 0 : 1);
    w.Text1()->setText(QStringLiteral("另一个帐本"));
    // Command2 closes the window; neither the state nor the database sees the edits.
    click(w.Command2());
    EXPECT_EQ(state().Bo_SysDx, before);
    EXPECT_NE(db().scalar(QStringLiteral("SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = '帐本名称'")).toString(),
              QStringLiteral("另一个帐本"));
}

TEST_F(AdminWindows, TreeAndButtonRule)
{
    // A user may share a group's name: the two kinds are keyed apart.
    ASSERT_TRUE(admin.addUser(QStringLiteral("营业组"), QString(), QString(), QStringLiteral("营业组")).ok());
    FrmFzUserGL w(state());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("用户管理"));
    QTreeWidget *tree = w.TreeView1();
    // Only the two groups are root nodes; users sit under their group.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // The first root node is current when the window opens.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), Admins);
    QTreeWidgetItem *clerks = w.findNode(FrmFzUserGL::GroupNode, QStringLiteral("营业组"));
    QTreeWidgetItem *sameName = w.findNode(FrmFzUserGL::UserNode, QStringLiteral("营业组"));
    ASSERT_NE(clerks, nullptr);
    ASSERT_NE(sameName, nullptr);
    EXPECT_EQ(sameName->parent(), clerks);
    // The clerk and the user named like the group.
    EXPECT_EQ(clerks->childCount(), 2);

    struct Case {
        QTreeWidgetItem *node;
        QList<bool> enabled;
    };
    // Traced: on the administrator group only Command1 and Command4 are enabled, so that group
    // cannot be deleted. On another group Command1 to Command4 are enabled, and on a user such as
    // System, Command4 to Command6.
    const Case cases[] = {
        {tree->topLevelItem(0), {true, false, false, true, false, false}},
        {clerks, {true, true, true, true, false, false}},
        {w.findNode(FrmFzUserGL::UserNode, QStringLiteral("System")), {false, false, false, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node->text(0).toStdString());
        tree->setCurrentItem(c.node);
        EXPECT_EQ(buttonStates(w), c.enabled);
    }
}

TEST_F(AdminWindows, AddingAGroupThroughTheRightsWindow)
{
    FrmFzUserGL w(state());
    // The administrator group's node, current on opening; the rights window opened from it starts
    // from that group's rights.
    QTreeWidgetItem *selected = w.TreeView1()->currentItem();
    bool seen = false;
    onNextModal([&](QWidget *modal) {
        auto *rights = qobject_cast<FrmFzUser *>(modal);
        ASSERT_NE(rights, nullptr);
        seen = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(rights));
        EXPECT_EQ(rights->windowTitle(), QStringLiteral("用户组名【系统管理员组】"));
        // With no name typed, neither button is enabled.
        EXPECT_FALSE(rights->Command1()->isEnabled()); // 保存
        EXPECT_FALSE(rights->Command4()->isEnabled()); // 添加
        QTableWidget *grid = rights->MSFlexGrid2();
        ASSERT_EQ(grid->rowCount(), admin.templateRights().size());
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("系统模块名称"));
        // Row 0 is a heading, shown in brackets.
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("【基础资料】"));

        // Blanks alone leave 添加 disabled.
        QTest::keyClicks(rights->Text1(), QStringLiteral("   "));
        // The typed name is trimmed before it can enable the button.
        EXPECT_FALSE(rights->Command4()->isEnabled());
        rights->Text1()->setText(QStringLiteral(" 仓管组 "));
        EXPECT_TRUE(rights->Command4()->isEnabled());

        // 可用 and 禁止 swap; "*" cells and the name column do not change.
        EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("可用"));
        doubleClickCell(grid, 1, 2);
        EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("禁止"));
        doubleClickCell(grid, 0, 3);
        EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("*"));
        doubleClickCell(grid, 1, 0);
        EXPECT_EQ(grid->item(1, 0)->text(), admin.templateRights()[1].XTMC);
        // Stores the group and closes the window, which ends the handler and lets the click below
        // return.
        click(rights->Command4());
    });
    // Blocks until the rights window closes; the handler above runs meanwhile.
    click(w.Command(1));
    ASSERT_TRUE(seen);

    // The new group is the last root node, without users; the selection stays.
    QTreeWidget *tree = w.TreeView1();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("仓管组"));
    EXPECT_EQ(tree->topLevelItem(2)->childCount(), 0);
    // Adding a group does not move the selection.
    EXPECT_EQ(tree->currentItem(), selected);
    const QList<RightsRow> made = admin.rightsOf(QStringLiteral("仓管组"));
    ASSERT_EQ(made.size(), admin.templateRights().size());
    EXPECT_EQ(made[1].values[1], 0);
    // The template row keeps 1 where the new group holds 0.
    EXPECT_EQ(admin.templateRights()[1].values[1], 1);

    // The same name again is refused and the window stays in add mode.
    Message message;
    onNextModal([&](QWidget *modal) {
        auto *rights = qobject_cast<FrmFzUser *>(modal);
        ASSERT_NE(rights, nullptr);
        rights->Text1()->setText(QStringLiteral("仓管组"));
        // Armed while the rights window is active, so it waits for the message box opened over
        // that window.
        recordMessage(message);
        click(rights->Command4());
        // A refused name leaves the window open for another try.
        EXPECT_TRUE(rights->isVisible());
        // Command2 closes the window without saving.
        click(rights->Command2());
    });
    click(w.Command(1));
    EXPECT_EQ(message.text, QStringLiteral("用户组名重复，请重新输入"));
    // The duplicate name is reported in a box without an icon.
    EXPECT_EQ(message.icon, QMessageBox::NoIcon);
    EXPECT_EQ(tree->topLevelItemCount(), 3);
}

TEST_F(AdminWindows, DeletingGroupsAndUsersWithoutAQuestion)
{
    FrmFzUserGL w(state());
    QTreeWidget *tree = w.TreeView1();

    Message message;
    tree->setCurrentItem(w.findNode(FrmFzUserGL::UserNode, QStringLiteral("System")));
    recordMessage(message);
    // Command5 deletes the selected user, and System is refused.
    click(w.Command(5));
    EXPECT_EQ(message.text, QStringLiteral("不能删除系统用户"));
    // The box has no title.
    EXPECT_TRUE(message.title.isEmpty());

    tree->setCurrentItem(w.findNode(FrmFzUserGL::GroupNode, QStringLiteral("营业组")));
    // Command3 deletes the group at once, with no question asked, taking its user with it.
    click(w.Command(3));
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    // The selection falls back to the first root node.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_EQ(w.findNode(FrmFzUserGL::UserNode, QStringLiteral("李四")), nullptr);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FZUSE")).toInt(), 1);
}

TEST_F(AdminWindows, AddingAUserUnderAUserNodeJoinsThatUsersGroup)
{
    FrmFzUserGL w(state());
    // With a user node selected, the new user joins that user's group.
    w.TreeView1()->setCurrentItem(w.findNode(FrmFzUserGL::UserNode, QStringLiteral("李四")));
    Message message;
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<FrmFzUserSz *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("权限设置"));
        EXPECT_FALSE(dialog->Text1()->isEnabled()); // no old password when adding
        EXPECT_EQ(dialog->Text2()->echoMode(), QLineEdit::Password);
        // The password test comes first.
        dialog->Text2()->setText(QStringLiteral("a"));
        // Only the password box is filled, so the empty repeat differs, and that message comes
        // before the one about the missing name.
        recordMessage(message);
        click(dialog->Command1());
        EXPECT_EQ(message.text, QStringLiteral(" 请重新输入密码"));
        // "a " matches "a" after trimming, so the next message is about the blank name.
        dialog->Text3()->setText(QStringLiteral("a "));
        recordMessage(message);
        click(dialog->Command1());
        EXPECT_EQ(message.text, QStringLiteral("请输入用户名"));
        dialog->Text4()->setText(QStringLiteral("王五"));
        // The third try saves and closes the dialog, so no message is recorded.
        click(dialog->Command1());
    });
    click(w.Command(4));
    QTreeWidgetItem *added = w.findNode(FrmFzUserGL::UserNode, QStringLiteral("王五"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent()->text(0), QStringLiteral("营业组"));
    // After the add, the first root node is current again.
    EXPECT_EQ(w.TreeView1()->currentItem(), w.TreeView1()->topLevelItem(0));
}

TEST_F(AdminWindows, AnOperatorOutsideTheAdministratorsOnlyChangesTheirOwnPassword)
{
    // From here the windows act for the clerk, outside the administrator group.
    state().Str_UserName = QStringLiteral("李四");
    FrmFzUserGL w(state());
    QTreeWidget *tree = w.TreeView1();

    Message message;
    recordMessage(message);
    click(w.Command(1));
    EXPECT_EQ(message.text, QStringLiteral("当前操作员无此权限"));
    // Refusals show with the information icon.
    EXPECT_EQ(message.icon, QMessageBox::Information);

    tree->setCurrentItem(w.findNode(FrmFzUserGL::UserNode, QStringLiteral("System")));
    message = {};
    recordMessage(message);
    // Command6 on another user's node is refused before any dialog opens.
    click(w.Command(6));
    EXPECT_EQ(message.text, QStringLiteral("当前操作员无此权限"));

    tree->setCurrentItem(w.findNode(FrmFzUserGL::UserNode, QStringLiteral("李四")));
    message = {};
    recordMessage(message);
    // The operator may not delete even their own user.
    click(w.Command(5));
    EXPECT_EQ(message.text, QStringLiteral("当前操作员无此权限"));

    tree->setCurrentItem(w.findNode(FrmFzUserGL::UserNode, QStringLiteral("李四")));
    Message wrongOld;
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<FrmFzUserSz *>(modal);
        ASSERT_NE(dialog, nullptr);
        // The dialog is filled with the selected user's name and does not let it change.
        EXPECT_EQ(dialog->Text4()->text(), QStringLiteral("李四"));
        EXPECT_FALSE(dialog->Text4()->isEnabled());
        // A wrong old password: its message is recorded, and the dialog stays open for the next
        // try.
        dialog->Text1()->setText(QStringLiteral("li5"));
        dialog->Text2()->setText(QStringLiteral("new"));
        dialog->Text3()->setText(QStringLiteral("new"));
        recordMessage(wrongOld);
        click(dialog->Command1());
        dialog->Text1()->setText(QStringLiteral("li4"));
        // The right old password saves, and the dialog closes.
        click(dialog->Command1());
    });
    click(w.Command(6));
    EXPECT_EQ(wrongOld.text, QStringLiteral("原密码错误，不能更新密码，请重新输入"));
    EXPECT_TRUE(PasswordHash::verify(
        db().scalar(QStringLiteral("SELECT \"KEY\" FROM FZUSE WHERE USENAME = ?"), {QStringLiteral("李四")}),
        QStringLiteral("new")));
}

// Pictures of the windows for people to look at: set JXC_SCREENSHOT_DIR to write them.
TEST_F(AdminWindows, Screenshots)
{
    const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so ordinary runs write no files.
    if (dir.isEmpty())
        GTEST_SKIP() << "JXC_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    // The window's contents under a plain title strip carrying its caption (the test display
    // has no window manager to draw one).
    auto shoot = [&](QWidget &w, const QString &name) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // A short wait lets pending painting finish before the grab.
        QTest::qWait(100);
        const QPixmap body = w.grab();
        // A 26-pixel title strip on top and a one-pixel border on the other sides, all in the fill
        // colour.
        const int strip = 26;
        QPixmap shot(body.width() + 2, body.height() + strip + 1);
        shot.fill(QColor(0x2b, 0x57, 0x9a));
        QPainter p(&shot);
        p.drawPixmap(1, strip, body);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("宋体"), 10));
        p.drawText(QRect(8, 0, shot.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft, w.windowTitle());
        p.end();
        shot.save(QDir(dir).filePath(name));
    };
    Frmfzgsxx company(state());
    company.Text1(0)->setText(QStringLiteral("衡川商贸有限公司"));
    shoot(company, QStringLiteral("frmfzgsxx.png"));
    db().exec(QStringLiteral("UPDATE SYSFZXX SET SYSVAL = 2 WHERE SYSID = '允许负库存'"));
    Frmfzxtcssz settings(state());
    shoot(settings, QStringLiteral("frmfzxtcssz.png"));
    FrmFzUserGL users(state());
    shoot(users, QStringLiteral("frmfzusergl.png"));
    FrmFzUser rights(state(), false, QStringLiteral("营业组"));
    // The caption the manager window gives the rights window, set by hand since this one is built
    // directly.
    rights.setWindowTitle(QStringLiteral("用户组名【营业组】"));
    shoot(rights, QStringLiteral("frmfzuser.png"));
    FrmFzUserSz user(state(), true, QStringLiteral("营业组"));
    shoot(user, QStringLiteral("frmfzusersz.png"));
}
