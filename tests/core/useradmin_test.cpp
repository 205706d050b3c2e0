/*
 * Exercises UserAdmin on a temporary database holding users (FZUSE), groups (FzUserGroup) and one
 * rights row per module and group (FzUserQx). The fixture builds a UserAdmin acting as the
 * operator System. Its helpers count rows of those tables by group, so each test can check what a
 * call wrote or left alone. Tests cover rights values and their grid texts, groups copied from the
 * administrator template, refused duplicates, saved rights, an all-or-nothing group deletion, the
 * order of user-dialog messages, password changes, and the rights check that stops operators
 * outside the administrator group.
 */
#include "core/passwordhash.h"
#include "core/shownrows.h"
#include "core/useradmin.h"

#include "support/injectedfault.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;

namespace {

const QString Admins = QStringLiteral("系统管理员组");
const QString Duplicate = QStringLiteral("用户组名重复，请重新输入");
const QString NoRight = QStringLiteral("当前操作员无此权限");
const QString WrongOld = QStringLiteral("原密码错误，不能更新密码，请重新输入");

class UserAdminTest : public ::testing::Test {
protected:
    // A NULL or unreadable scalar counts as 0.
    int count(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toInt(); }
    int usersOf(const QString &group)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM FZUSE WHERE GroupName = ?"), {group});
    }
    int groupRows(const QString &group)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM FzUserGroup WHERE GroupName = ?"), {group});
    }
    int rightsRows(const QString &group)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM FzUserQx WHERE GroupName = ?"), {group});
    }
    QVariant keyOf(const QString &user)
    {
        // The column name is double-quoted so the database takes KEY as an identifier; an unknown
        // user gives a null QVariant.
        return db().scalar(QStringLiteral("SELECT \"KEY\" FROM FZUSE WHERE USENAME = ?"), {user});
    }
    Database &db() { return tmp.db(); }

    // A second group with one operator, made by the administrator.
    void makeClerk()
    {
        ASSERT_TRUE(admin.addGroup(QStringLiteral("营业组"), admin.templateRights()).ok());
        ASSERT_TRUE(
            admin
                .addUser(QStringLiteral("李四"), QStringLiteral("li4"), QStringLiteral("li4"), QStringLiteral("营业组"))
                .ok());
    }

    test::TempDb tmp;
    // Declared after tmp, so by C++ member order the database exists before this UserAdmin is
    // built on it.
    UserAdmin admin{tmp.db(), QStringLiteral("System")};
};

} // namespace

TEST(UserAdminCells, TextsValuesAndToggles)
{
    struct Case {
        int value;
        const char16_t *text;
        int back;    // QxValue of the text
        int toggled; // after a double-click
    };
    // Only 0 and 1 swap on a double-click, and 2 is the fixed "*" cell. Any other value, such as 5
    // or -1, shows as an empty cell whose text reads back as 0, while toggled leaves it as it was.
    const Case cases[] = {{0, u"禁止", 0, 1}, {1, u"可用", 1, 0}, {2, u"*", 2, 2}, {5, u"", 0, 5}, {-1, u"", 0, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UserAdmin::QxText(c.value), QString::fromUtf16(c.text));
        EXPECT_EQ(UserAdmin::QxValue(UserAdmin::QxText(c.value)), c.back);
        EXPECT_EQ(UserAdmin::toggled(c.value), c.toggled);
    }
    // Any text other than the three cell texts reads as 0.
    EXPECT_EQ(UserAdmin::QxValue(QStringLiteral("anything")), 0);
    RightsRow heading{QStringLiteral("业务单据"), 6, true, {}};
    // Only a heading row gets the brackets around its caption.
    EXPECT_EQ(UserAdmin::rowCaption(heading), QStringLiteral("【业务单据】"));
    heading.heading = false;
    EXPECT_EQ(UserAdmin::rowCaption(heading), QStringLiteral("业务单据"));
}

TEST_F(UserAdminTest, AddGroupCopiesEveryAdminRowWithTheGridValues)
{
    const QList<RightsRow> before = admin.templateRights();
    ASSERT_FALSE(before.isEmpty());
    // A copy, so the edits below change only what is passed to addGroup and never the template
    // list.
    QList<RightsRow> grid = before;
    int toggledRow = -1;
    int headingRow = -1;
    // Picks the first heading row and the first ordinary row of the template.
    for (int i = 0; i < grid.size(); ++i) {
        if (grid[i].heading && headingRow < 0)
            headingRow = i;
        if (!grid[i].heading && toggledRow < 0)
            toggledRow = i;
    }
    ASSERT_GE(toggledRow, 0);
    ASSERT_GE(headingRow, 0);
    ASSERT_EQ(grid[headingRow].values[0], 2);
    // The test expects 0 in both cells afterwards, so the template must hold 1 there for toggled
    // to turn them to 0.
    grid[toggledRow].values[1] = UserAdmin::toggled(grid[toggledRow].values[1]); // 添加 denied
    grid[toggledRow].values[6] = UserAdmin::toggled(grid[toggledRow].values[6]); // 成本 denied
    grid[headingRow].values[0] = 1; // a "*" is fixed whatever the grid says

    // The name is trimmed.
    ASSERT_TRUE(admin.addGroup(QStringLiteral("  仓管组 "), grid).ok());
    ASSERT_EQ(groupRows(QStringLiteral("仓管组")), 1);

    // The new group has one row per template row, in the same order, so index i compares like with
    // like.
    const QList<RightsRow> made = admin.rightsOf(QStringLiteral("仓管组"));
    ASSERT_EQ(made.size(), before.size());
    for (int i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(made[i].XTMC.toStdString());
        EXPECT_EQ(made[i].XTMC, before[i].XTMC);
        EXPECT_EQ(made[i].SXH, before[i].SXH);
        EXPECT_EQ(made[i].heading, before[i].heading);
        RightValues expected = before[i].values;
        if (i == toggledRow) {
            expected[1] = 0;
            expected[6] = 0;
        }
        // The heading's column 0 comes back as 2 although the grid sent 1.
        EXPECT_EQ(made[i].values, expected);
    }
    // The administrator group keeps its own values.
    EXPECT_EQ(admin.templateRights()[toggledRow].values, before[toggledRow].values);
    // The administrator group is listed first.
    EXPECT_EQ(admin.groups().first(), Admins);
    EXPECT_TRUE(admin.groups().contains(QStringLiteral("仓管组")));
}

TEST_F(UserAdminTest, DuplicateGroupNamesAreRefusedLetterCaseAside)
{
    ASSERT_TRUE(admin.addGroup(QStringLiteral("Sales"), admin.templateRights()).ok());
    // The check trims the name and ignores letter case, and the administrator group's own name
    // counts as taken too.
    for (const QString &name : {QStringLiteral("Sales"), QStringLiteral("sales"), QStringLiteral(" SALES "),
                                QStringLiteral("系统管理员组")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(admin.addGroup(name, admin.templateRights()).message, Duplicate);
    }
    // Only the administrator group and Sales exist, so no refused call wrote a group row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FzUserGroup")), 2);
    // Sales got one rights row per administrator row, and the refused calls added none.
    EXPECT_EQ(rightsRows(QStringLiteral("Sales")), rightsRows(Admins));
}

TEST_F(UserAdminTest, SavedRightsKeepFixedEntriesAndClearUnknownValues)
{
    makeClerk();
    const QString group = QStringLiteral("营业组");
    // An odd value stored by hand shows as an empty cell and is written back as denied.
    db().exec(QStringLiteral("UPDATE FzUserQx SET SecDel = 7 WHERE GroupName = ? AND SXH = 2"), {group});
    // The grid holds cell texts; one cell is toggled.
    ShownRows shown;
    // rightsOf fills shown, which goes back to saveGroupRights together with the edited grid.
    QList<RightsRow> grid = admin.rightsOf(group, &shown);
    for (RightsRow &row : grid) {
        // Each value makes the round trip through its cell text, as the window does: the
        // hand-stored 7 becomes an empty cell and then 0.
        for (int &v : row.values)
            v = UserAdmin::QxValue(UserAdmin::QxText(v));
        // Column 1 of the row with SXH 3 goes from 1 to 0.
        if (row.SXH == 3)
            row.values[1] = UserAdmin::toggled(row.values[1]);
    }
    ASSERT_TRUE(admin.saveGroupRights(group, grid, shown).ok());

    for (const RightsRow &row : admin.rightsOf(group)) {
        SCOPED_TRACE(row.XTMC.toStdString());
        for (int i = 0; i < 7; ++i) {
            // Every other cell keeps what the copied template held: 2 ("*") in headings, 1
            // elsewhere. The two 0s are the odd SecDel value (SXH 2, column 3) and the toggled
            // cell.
            int expected = row.heading ? 2 : 1;
            if ((row.SXH == 2 && i == 3) || (row.SXH == 3 && i == 1))
                expected = 0;
            EXPECT_EQ(row.values[size_t(i)], expected) << "column " << i;
        }
    }
    // The administrator group's rights are not edited here, not even by an administrator.
    EXPECT_EQ(admin.saveGroupRights(Admins, grid, ShownRows()).message, NoRight);
    // The refused save left every template row's column 1 as it was.
    for (const RightsRow &row : admin.templateRights())
        EXPECT_NE(row.values[1], 0);
}

TEST_F(UserAdminTest, DeletingAGroupRemovesItsUsersGroupAndRightsTogether)
{
    makeClerk();
    const QString group = QStringLiteral("营业组");
    ASSERT_EQ(usersOf(group), 1);

    // The administrator group is refused by name with its own message and keeps its row.
    EXPECT_EQ(admin.deleteGroup(Admins).message, QStringLiteral("不能删除 '系统管理员组'"));
    EXPECT_EQ(groupRows(Admins), 1);

    // A failure on the last of the three deletions leaves all of them.
    test::InjectedFault injected(db(), {test::Write::Delete, QStringLiteral("FzUserQx")});
    EXPECT_THROW(admin.deleteGroup(group), DbError);
    EXPECT_EQ(usersOf(group), 1);
    EXPECT_EQ(groupRows(group), 1);
    EXPECT_GT(rightsRows(group), 0);

    // Lifts the fault so the same deletion can succeed.
    injected.remove();
    ASSERT_TRUE(admin.deleteGroup(group).ok());
    EXPECT_EQ(usersOf(group), 0);
    EXPECT_EQ(groupRows(group), 0);
    EXPECT_EQ(rightsRows(group), 0);
    // The System user in the administrator group and that group's rights rows are untouched.
    EXPECT_EQ(usersOf(Admins), 1);
    EXPECT_EQ(rightsRows(Admins), admin.templateRights().size());
}

TEST_F(UserAdminTest, UserDialogMessagesInTheirOrder)
{
    struct Case {
        const char16_t *name;
        const char16_t *pw;
        const char16_t *repeat;
        const char16_t *message;
    };
    // The password test comes before the name tests.
    const Case cases[] = {
        {u"", u"a", u"b", u" 请重新输入密码"},
        {u"System", u"a", u"b", u" 请重新输入密码"},
        {u"", u"a", u"a", u"请输入用户名"},
        {u"   ", u"", u"", u"请输入用户名"},
        {u"System", u"a", u"a", u"用户名重复，请重新输入"},
        {u"SYSTEM", u"a", u" a ", u"用户名重复，请重新输入"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        EXPECT_EQ(
            admin.addUser(QString::fromUtf16(c.name), QString::fromUtf16(c.pw), QString::fromUtf16(c.repeat), Admins)
                .message,
            QString::fromUtf16(c.message));
    }
    // None of the refused calls wrote a user: only System is left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FZUSE")), 1);

    // The name is stored as typed, the password trimmed and only as a hash.
    ASSERT_TRUE(
        admin.addUser(QStringLiteral(" 王五 "), QStringLiteral("  pw 5 "), QStringLiteral("pw 5"), Admins).ok());
    // The lookup needs the surrounding spaces, since the name was stored untrimmed.
    const QVariant key = keyOf(QStringLiteral(" 王五 "));
    // The KEY column holds no plain text of the password.
    EXPECT_FALSE(key.toString().contains(QStringLiteral("pw 5")));
    EXPECT_TRUE(PasswordHash::verify(key, QStringLiteral("pw 5")));
    EXPECT_EQ(usersOf(Admins), 2);

    // A blank password is accepted.
    ASSERT_TRUE(admin.addUser(QStringLiteral("赵六"), QString(), QStringLiteral("  "), Admins).ok());
    // A null password and one of spaces both trim to empty and match.
    EXPECT_TRUE(PasswordHash::verify(keyOf(QStringLiteral("赵六")), QString()));
}

TEST_F(UserAdminTest, ChangingAPasswordNeedsTheOldOne)
{
    // The fresh database gives System the empty password.
    EXPECT_EQ(
        admin.changePassword(QStringLiteral("System"), QStringLiteral("x"), QStringLiteral("n"), QStringLiteral("n"))
            .message,
        WrongOld);
    // Kept to show that a refused change leaves the stored key as it was.
    const QVariant before = keyOf(QStringLiteral("System"));
    // The old password " " trims to empty and matches, so this fails only on the differing new
    // ones.
    EXPECT_EQ(
        admin.changePassword(QStringLiteral("System"), QStringLiteral(" "), QStringLiteral("n1"), QStringLiteral("n2"))
            .message,
        QStringLiteral(" 请重新输入新密码"));
    EXPECT_EQ(keyOf(QStringLiteral("System")), before);

    // " new " and "new" match after trimming, and the trimmed text is what gets hashed.
    ASSERT_TRUE(
        admin.changePassword(QStringLiteral("System"), QString(), QStringLiteral(" new "), QStringLiteral("new")).ok());
    EXPECT_TRUE(PasswordHash::verify(keyOf(QStringLiteral("System")), QStringLiteral("new")));

    // A stored password without a value never matches, not even an empty one.
    db().exec(QStringLiteral("UPDATE FZUSE SET \"KEY\" = NULL WHERE USENAME = 'System'"));
    EXPECT_EQ(admin.changePassword(QStringLiteral("System"), QString(), QString(), QString()).message, WrongOld);
    // An unknown user gets the same message as a wrong password.
    EXPECT_EQ(admin.changePassword(QStringLiteral("nobody"), QString(), QString(), QString()).message, WrongOld);
}

TEST_F(UserAdminTest, UsersAreDeletedExceptSystem)
{
    makeClerk();
    // The System user is protected by name, with its own message.
    EXPECT_EQ(admin.deleteUser(QStringLiteral("System")).message, QStringLiteral("不能删除系统用户"));
    ASSERT_TRUE(admin.deleteUser(QStringLiteral("李四")).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FZUSE")), 1);
    // Deleting the group's last user leaves the group itself.
    EXPECT_EQ(groupRows(QStringLiteral("营业组")), 1);
}

TEST_F(UserAdminTest, AnOperatorOutsideTheAdministratorsMayOnlyChangeTheirOwnPassword)
{
    makeClerk();
    // An operator of the clerk group, not of the administrator group.
    UserAdmin clerk(db(), QStringLiteral("李四"));
    EXPECT_FALSE(clerk.isAdministrator());
    EXPECT_TRUE(admin.isAdministrator());

    const QVariant systemKey = keyOf(QStringLiteral("System"));
    const int qxRows = count(QStringLiteral("SELECT COUNT(*) FROM FzUserQx"));
    ShownRows shown;
    QList<RightsRow> grid = clerk.rightsOf(QStringLiteral("营业组"), &shown);
    // Grants everything, to show that the refused save writes none of it.
    for (RightsRow &row : grid)
        row.values.fill(1);

    EXPECT_EQ(clerk.addGroup(QStringLiteral("新组"), clerk.templateRights()).message, NoRight);
    EXPECT_EQ(clerk.saveGroupRights(QStringLiteral("营业组"), grid, shown).message, NoRight);
    EXPECT_EQ(clerk.deleteGroup(QStringLiteral("营业组")).message, NoRight);
    EXPECT_EQ(clerk.addUser(QStringLiteral("李四2"), QString(), QString(), Admins).message, NoRight);
    EXPECT_EQ(clerk.deleteUser(QStringLiteral("李四")).message, NoRight);
    // Refused on rights alone: System's old password is still empty here, so it would otherwise
    // match.
    EXPECT_EQ(
        clerk.changePassword(QStringLiteral("System"), QString(), QStringLiteral("x"), QStringLiteral("x")).message,
        NoRight);

    EXPECT_EQ(keyOf(QStringLiteral("System")), systemKey);
    // The refused calls changed nothing: still two users, two groups, the same rights rows and
    // System's key.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FZUSE")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FzUserGroup")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FzUserQx")), qxRows);
    // The clerk group's rights still equal the template they were copied from.
    EXPECT_EQ(clerk.rightsOf(QStringLiteral("营业组"))[1].values, admin.templateRights()[1].values);

    // Their own password they may change, knowing the old one.
    EXPECT_EQ(
        clerk.changePassword(QStringLiteral("李四"), QStringLiteral("bad"), QStringLiteral("x"), QStringLiteral("x"))
            .message,
        WrongOld);
    // The old password " li4" matches after trimming.
    ASSERT_TRUE(clerk
                    .changePassword(QStringLiteral("李四"), QStringLiteral(" li4"), QStringLiteral("li5"),
                                    QStringLiteral("li5"))
                    .ok());
    EXPECT_TRUE(PasswordHash::verify(keyOf(QStringLiteral("李四")), QStringLiteral("li5")));
}
