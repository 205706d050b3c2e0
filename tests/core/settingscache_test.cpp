/*
 * Checks how Ini_SysXx, Ini_GsXx, Ini_PosSys and Ini_UserQx fill AppState from the settings tables
 * of a fresh TempApp database. Each test edits rows directly, calls a loader, and compares the
 * cached fields, so every edit needs a new load before the cache shows it. The loaders must also
 * turn away empty or dropped tables with DbError, and the company table gets its single blank row
 * only on the first load.
 */
#include "core/appstate.h"
#include "core/settingscache.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// Expects exactly one row to be updated, so a misspelt SYSID shows up as a failure rather than
// leaving the fixture's value in place.
void setRow(Database &db, const QString &id, const QVariant &date, const QVariant &val, const QVariant &text)
{
    ASSERT_EQ(db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID = ?"),
                      {date, val, text, id}),
              1)
        << id.toStdString();
}

// One open period: its first day, the closing offset stored under 结帐日期, and the last day the cache
// should derive.
struct PeriodCase {
    QDate start;
    int jzrq;
    QDate end;
};

} // namespace

TEST(SettingsCache, OpenPeriodEndsOneMonthAfterItsStartWhateverTheClosingOffset)
{
    // The end is the day before the same day one month later, and a day past the month's end rolls
    // into the next month. For example, 2005-01-31 gives "Feb 31", which is Mar 3, so the end is
    // Mar 2. In leap 2004 the same start gives Mar 1. The offset never moves the end: Sep 6 ends
    // on Oct 5 with 0 or 5.
    const PeriodCase cases[] = {
        {QDate(2004, 9, 1), 0, QDate(2004, 9, 30)},   {QDate(2004, 12, 1), 0, QDate(2004, 12, 31)},
        {QDate(2004, 9, 6), 5, QDate(2004, 10, 5)},   {QDate(2004, 9, 6), 0, QDate(2004, 10, 5)},
        {QDate(2005, 1, 31), 0, QDate(2005, 3, 2)},   {QDate(2004, 1, 31), 3, QDate(2004, 3, 1)},
        {QDate(2004, 12, 15), 0, QDate(2005, 1, 14)},
    };
    for (const auto &c : cases) {
        test::TempApp app;
        // The year text is padded with spaces, and Str_CurNd must come back trimmed to "2004".
        setRow(app.db(), QStringLiteral("当前会计期"), c.start, c.start.month(), QStringLiteral(" 2004 "));
        // The closing offset lives only in SYSVAL, with the date and text left NULL.
        setRow(app.db(), QStringLiteral("结帐日期"), QVariant(), c.jzrq, QVariant());
        Ini_SysXx(app.state());
        const AppState &s = app.state();
        EXPECT_EQ(s.Date_CurQc, c.start);
        EXPECT_EQ(s.Date_CurQm, c.end) << c.start.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(s.Int_JzRq, c.jzrq);
        EXPECT_EQ(s.Int_CurQj, c.start.month());
        // The period number is kept both as an int and as two digits with a leading zero, e.g. 9
        // becomes "09".
        EXPECT_EQ(s.Str_CurQj,
                  c.start.month() < 10 ? QStringLiteral("0%1").arg(c.start.month()) : QString::number(c.start.month()));
        EXPECT_EQ(s.Str_CurNd, QStringLiteral("2004"));
    }
}

TEST(SettingsCache, SwitchesFollowTheirRows)
{
    test::TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    setRow(db, QStringLiteral("分销系统"), QVariant(), 1, QStringLiteral("2"));
    setRow(db, QStringLiteral("允许负库存"), QVariant(), 2, QVariant());
    setRow(db, QStringLiteral("代销系统"), QVariant(), 1, QVariant());
    setRow(db, QStringLiteral("打印状态板"), QVariant(), 2, QVariant());
    // 价格报警, 调用交易价格 and 调用商品折扣 turn on for any value but 0 (3 and -1 both count). 允许负库存, by
    // contrast, needs exactly 1.
    setRow(db, QStringLiteral("价格报警"), QVariant(), 3, QVariant());
    setRow(db, QStringLiteral("调用交易价格"), QVariant(), 0, QVariant());
    setRow(db, QStringLiteral("调用商品折扣"), QVariant(), -1, QVariant());
    setRow(db, QStringLiteral("记录交易价格"), QVariant(), 2, QVariant());
    Ini_SysXx(s);
    EXPECT_TRUE(s.Bo_SysFx);
    EXPECT_EQ(s.Int_QzFs, 2);
    EXPECT_FALSE(s.Bo_SysFkc) << "only 1 allows negative stock";
    EXPECT_TRUE(s.Bo_SysDx);
    EXPECT_TRUE(s.Bo_PrtXz) << "any value but 0 shows the print dialog";
    EXPECT_TRUE(s.Bo_JGBJ);
    EXPECT_FALSE(s.Bo_DYJG);
    EXPECT_TRUE(s.Bo_DYZK);
    EXPECT_TRUE(s.Bo_JLJG) << "a greyed box records prices too";

    // A second round turns switches off, which shows that each load recomputes the flags rather
    // than only setting them.
    setRow(db, QStringLiteral("记录交易价格"), QVariant(), 0, QVariant());
    setRow(db, QStringLiteral("允许负库存"), QVariant(), 1, QVariant());
    setRow(db, QStringLiteral("分销系统"), QVariant(), 2, QStringLiteral("1"));
    Ini_SysXx(s);
    EXPECT_TRUE(s.Bo_SysFkc);
    EXPECT_FALSE(s.Bo_SysFx);
    EXPECT_EQ(s.Int_QzFs, 1);
    EXPECT_FALSE(s.Bo_JLJG);
}

TEST(SettingsCache, RoundingModeTakesOnlyZeroOneOrTwo)
{
    // SYSTEXT becomes the mode only when it trims to 0, 1 or 2. Empty, NULL or non-numeric text
    // gives 0, while a number out of range, or one that is not whole (5, 1.5), leaves the mode as
    // it was.
    struct Case {
        QVariant text;
        int expected; // from a starting mode of 1
    } cases[] = {{QStringLiteral("2"), 2},   {QStringLiteral(""), 0},  {QVariant(), 0},
                 {QStringLiteral("abc"), 0}, {QStringLiteral("5"), 1}, {QStringLiteral("1.5"), 1},
                 {QStringLiteral(" 0 "), 0}};
    for (const auto &c : cases) {
        test::TempApp app;
        setRow(app.db(), QStringLiteral("分销系统"), QVariant(), 1, c.text);
        // Starting at 1 tells a case that keeps the old mode apart from one that resets it to 0.
        app.state().Int_QzFs = 1;
        Ini_SysXx(app.state());
        EXPECT_EQ(app.state().Int_QzFs, c.expected) << c.text.toString().toStdString();
    }
}

TEST(SettingsCache, MissingRowLeavesItsValuesAndReloadReplacesTheRows)
{
    test::TempApp app;
    AppState &s = app.state();
    Ini_SysXx(s);
    ASSERT_NE(s.sysRow(QStringLiteral("帐本名称")), nullptr);
    // Taken after a first load, so the count is of rows actually cached.
    const int rowCount = int(s.Rs_SysXx.size());

    app.db().exec(QStringLiteral("DELETE FROM SYSFZXX WHERE SYSID IN ('打印状态板', '当前会计期')"));
    // Set to the opposite of the fixture's value, so that a reload which still read the deleted
    // row would show.
    s.Bo_PrtXz = false;
    const QDate qc = s.Date_CurQc;
    Ini_SysXx(s);
    EXPECT_FALSE(s.Bo_PrtXz) << "the row is gone, so the value stays as it was";
    EXPECT_EQ(s.Date_CurQc, qc);
    // The kept start still yields its end through PeriodEnd, recomputed on this load.
    EXPECT_EQ(s.Date_CurQm, PeriodEnd(qc));
    // The cached rows are replaced on each load, not appended, so exactly the two deleted rows are
    // gone.
    EXPECT_EQ(s.Rs_SysXx.size(), rowCount - 2);
    EXPECT_EQ(s.sysRow(QStringLiteral("打印状态板")), nullptr);
}

// Each case uses its own app because each one empties or drops a table.
TEST(SettingsCache, EmptyOrMissingTablesAreErrors)
{
    {
        test::TempApp app;
        app.db().exec(QStringLiteral("DELETE FROM SYSFZXX"));
        EXPECT_THROW(Ini_SysXx(app.state()), DbError);
    }
    {
        test::TempApp app;
        app.db().exec(QStringLiteral("DROP TABLE XSPOS_Sysxx"));
        EXPECT_THROW(Ini_PosSys(app.state()), DbError);
    }
    {
        test::TempApp app;
        app.db().exec(QStringLiteral("DROP TABLE FZGsXx"));
        EXPECT_THROW(Ini_GsXx(app.state()), DbError);
    }
}

TEST(SettingsCache, EmptyCompanyTableGetsOneBlankRowOnce)
{
    test::TempApp app;
    Database &db = app.db();
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM FZGsXx")).toInt(), 0);
    // Called twice: the first call inserts the blank row, and the second finds it and adds none.
    Ini_GsXx(app.state());
    Ini_GsXx(app.state());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM FZGsXx")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM FZGsXx WHERE GSMC = '' AND NSRH = ''")).toInt(), 1);
    EXPECT_TRUE(app.state().Rs_GsXx.GSMC.isEmpty());

    // The first row is the company, a second one is ignored.
    db.exec(QStringLiteral("UPDATE FZGsXx SET GSMC = ?, NSRH = ?"),
            {QStringLiteral("衡川商贸"), QStringLiteral("123")});
    db.exec(QStringLiteral("INSERT INTO FZGsXx (GSMC) VALUES (?)"), {QStringLiteral("另一家")});
    Ini_GsXx(app.state());
    EXPECT_EQ(app.state().Rs_GsXx.GSMC, QStringLiteral("衡川商贸"));
    EXPECT_EQ(app.state().Rs_GsXx.NSRH, QStringLiteral("123"));
}

TEST(SettingsCache, TillSettingsAndRightsPass)
{
    test::TempApp app;
    AppState &s = app.state();
    Ini_PosSys(s);
    // Every row of the till settings table is cached; the 打印宽度 row must carry a positive width.
    EXPECT_EQ(s.Rs_PosSys.size(), app.db().scalar(QStringLiteral("SELECT count(*) FROM XSPOS_Sysxx")).toInt());
    bool found = false;
    for (const PosSettingRow &r : s.Rs_PosSys)
        if (r.SYSID == u"打印宽度")
            found = r.SYSVAL.toDouble() > 0;
    EXPECT_TRUE(found);

    // The rights names returned for the fixture's user match the rights rows of 系统管理员组 one for
    // one.
    const QStringList names = Ini_UserQx(s);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names.contains(QStringLiteral("销货单")));
    EXPECT_EQ(names.size(), app.db()
                                .scalar(QStringLiteral("SELECT count(*) FROM FzUserQx WHERE GroupName = ?"),
                                        {QStringLiteral("系统管理员组")})
                                .toInt());

    // A group without its group row reaches no rights rows.
    app.db().exec(QStringLiteral("DELETE FROM FzUserGroup"));
    EXPECT_TRUE(Ini_UserQx(s).isEmpty());
}
