/*
 * Tests how CMSec fills its eight rights flags for one operator and one function name from the
 * FZUSE, FzUserGroup and FzUserQx tables. Each test builds a CMSec on the fixture's database, sets
 * names through the setters or UserQxsz, then compares the flags and names it reports. The tests
 * show that a lookup runs only once both names are set, and that its result is kept rather than
 * re-read. A failed or cleared lookup leaves every flag false and every name empty.
 */
#include "core/cmsec.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// A group "营业组" with two rows for 销货单 (the lower SXH first in the table is not the
// deciding one), one for 客户, and its operator 张三.
class Rights : public ::testing::Test {
protected:
    void SetUp() override
    {
        Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO FzUserGroup (GroupName) VALUES (?)"), {group});
        d.exec(QStringLiteral("INSERT INTO FZUSE (USENAME, KEY, GroupName) VALUES (?, NULL, ?)"), {user, group});
        addRow(QStringLiteral("销货单"), 5, {1, 1, 1, 1, 1, 1, 1, 1});
        // Inserted after the SXH 5 row, yet this row's flags are the ones expected in the first
        // test, so the lowest SXH decides and not the order of insertion.
        addRow(QStringLiteral("销货单"), 2, {0, 0, 2, 0, 1, 0, 0, 2});
        addRow(QStringLiteral("客户"), 3, {0, 0, 0, 0, 0, 0, 0, 0});
    }
    void addRow(const QString &xtmc, int sxh, const QList<int> &v, const QString &g = QString())
    {
        tdb.db().exec(QStringLiteral("INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, "
                                     "SecDel, SecPrint, SecSH, SecCB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {g.isEmpty() ? group : g, xtmc, sxh, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    // The flags in the same column order addRow takes them in, so the two lists compare position
    // by position.
    static QList<bool> rights(const CMSec &s)
    {
        return {s.SecCX(), s.SecCZ(), s.SecAdd(), s.SecEdit(), s.SecDel(), s.SecPrint(), s.SecSH(), s.SecCB()};
    }

    test::TempDb tdb;
    const QString group = QStringLiteral("营业组");
    const QString user = QStringLiteral("张三");
    const QList<bool> none = {false, false, false, false, false, false, false, false};
};

} // namespace

TEST_F(Rights, FirstRowBySxhDecidesAndTwoCountsAsGranted)
{
    CMSec sec(tdb.db());
    sec.setUserName(user);
    sec.setUserXtmc(QStringLiteral("销货单"));
    // Matches the SXH 2 row {0,0,2,0,1,0,0,2}: both 1 and 2 read as true, and 0 reads as false.
    EXPECT_EQ(rights(sec), (QList<bool>{false, false, true, false, true, false, false, true}));
    EXPECT_EQ(sec.UserGroup(), group);
    EXPECT_EQ(sec.UserName(), user);
    EXPECT_EQ(sec.UserXtmc(), QStringLiteral("销货单"));

    CMSec admin(tdb.db());
    // "System" needs no FZUSE or FzUserQx row: it gets every right from SecAdd to SecCB and the
    // fixed administrator group.
    admin.UserQxsz(QStringLiteral("System"), QStringLiteral("销货单"));
    EXPECT_TRUE(admin.SecAdd() && admin.SecEdit() && admin.SecDel() && admin.SecPrint() && admin.SecSH() &&
                admin.SecCB());
    EXPECT_EQ(admin.UserGroup(), QStringLiteral("系统管理员组"));
}

TEST_F(Rights, NoRowMeansNoRightsAndEmptyNames)
{
    CMSec sec(tdb.db());
    sec.setUserName(user);
    sec.setUserXtmc(QStringLiteral("进货单")); // the group has no row for it
    EXPECT_EQ(rights(sec), none);
    EXPECT_TRUE(sec.UserName().isEmpty());
    EXPECT_TRUE(sec.UserXtmc().isEmpty());
    EXPECT_TRUE(sec.UserGroup().isEmpty());

    // The operator name is gone now, so a new function name alone reads nothing.
    sec.setUserXtmc(QStringLiteral("销货单"));
    EXPECT_EQ(rights(sec), none);
    sec.setUserName(user);
    EXPECT_TRUE(sec.SecAdd());

    CMSec unknown(tdb.db());
    unknown.UserQxsz(QStringLiteral("无此人"), QStringLiteral("销货单"));
    EXPECT_EQ(rights(unknown), none);
}

TEST_F(Rights, GroupWithoutItsGroupRowHasNoRights)
{
    // The FZUSE and FzUserQx rows still name the group, so the lookup also needs the group's own
    // row in FzUserGroup.
    tdb.db().exec(QStringLiteral("DELETE FROM FzUserGroup WHERE GroupName = ?"), {group});
    CMSec sec(tdb.db());
    sec.UserQxsz(user, QStringLiteral("销货单"));
    EXPECT_EQ(rights(sec), none);
}

TEST_F(Rights, ReadsOnlyWhenBothNamesAreSetAndNotAgain)
{
    CMSec sec(tdb.db());
    sec.setUserXtmc(QStringLiteral("销货单"));
    EXPECT_EQ(rights(sec), none);
    sec.setUserName(user);
    EXPECT_TRUE(sec.SecAdd());

    // The administrator's later change reaches only objects made afterwards.
    tdb.db().exec(QStringLiteral("UPDATE FzUserQx SET SecAdd = 0 WHERE GroupName = ?"), {group});
    // The flags were read when the second name was set; changing the table afterwards does not
    // reach this object.
    EXPECT_TRUE(sec.SecAdd());
    CMSec later(tdb.db());
    later.UserQxsz(user, QStringLiteral("销货单"));
    EXPECT_FALSE(later.SecAdd());

    // Either name empty clears everything.
    sec.UserQxsz(user, QString());
    EXPECT_EQ(rights(sec), none);
    EXPECT_TRUE(sec.UserName().isEmpty());
}

TEST_F(Rights, QuotesInNamesAreData)
{
    const QString odd = QStringLiteral("O'Brien");
    tdb.db().exec(QStringLiteral("INSERT INTO FZUSE (USENAME, KEY, GroupName) VALUES (?, NULL, ?)"), {odd, group});
    addRow(QStringLiteral("x' OR '1'='1"), 9, {1, 1, 1, 1, 1, 1, 1, 1});
    CMSec sec(tdb.db());
    sec.UserQxsz(odd, QStringLiteral("销货单"));
    EXPECT_TRUE(sec.SecAdd());
    sec.UserQxsz(odd, QStringLiteral("x' OR '1'='1"));
    EXPECT_TRUE(sec.SecEdit());
    // With the quote bound as a value, this name matches no row at all, so every flag stays false.
    sec.UserQxsz(odd, QStringLiteral("' OR '1'='1"));
    EXPECT_EQ(rights(sec), none);
}
