// The period rows behind the set-up control: defaults, filling, storing, moving on.
#include "periodfixtures.h"

#include "period/periodsettings.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Fills only the year (Text1), month (Text2), offset (Text3) and interval (Text5) boxes, as the
// set-up control holds them; the open-period boxes Text4 and Text6 stay empty.
PeriodBoxes setup(const char *y, const char *p, const char *n, const char *k)
{
    PeriodBoxes b;
    b.Text1 = q(y);
    b.Text2 = q(p);
    b.Text3 = q(n);
    b.Text5 = q(k);
    return b;
}

// Commits even when SaveSz refuses, so a test can check that the refusal itself wrote nothing; an
// empty optional means the save went through.
std::optional<QString> saveInTransaction(Database &db, const PeriodBoxes &b)
{
    Transaction tx(db);
    auto refusal = PeriodSettings(db).SaveSz(b);
    tx.commit();
    return refusal;
}

// Commits whatever YJ returns, so the refusal tests can see the zeroed LCurQj and LNextQj together
// with an unchanged SYSFZXX.
PeriodStep yjInTransaction(Database &db, const PeriodBoxes &shown)
{
    Transaction tx(db);
    PeriodStep step = PeriodSettings(db).YJ(shown);
    tx.commit();
    return step;
}

// A save sets each of these four rows to "NULL|0|yyyymm" of the first month; YJ moves the first on
// to the next month and leaves the second as it was.
const char *const Sequences[] = {"库存记帐顺序", "现金银行记帐顺序", "应收记帐顺序", "应付记帐顺序"};

} // namespace

TEST(PeriodSettings, DefaultsOfADayInSeptember2004StoreAsTheFirstAndOpenPeriod)
{
    // With the 23rd given, the defaults still start on the 1st: offset 0 and interval 1, so
    // ShowRange spans all of September.
    const PeriodBoxes b = PeriodSettings::IniBank(QDate(2004, 9, 23));
    EXPECT_EQ(b.Text1, q("2004"));
    EXPECT_EQ(b.Text2, q("9"));
    EXPECT_EQ(b.Text3, q("0"));
    EXPECT_EQ(b.Text5, q("1"));
    EXPECT_TRUE(b.Text4.isEmpty());
    EXPECT_TRUE(b.Text6.isEmpty());
    EXPECT_EQ(PeriodSettings::ShowRange(b), q("2004年9月1日 — 2004年9月30日"));

    TempApp app;
    Database &db = app.db();
    ASSERT_FALSE(saveInTransaction(db, b));
    // sysRow joins a row's three fields with '|', showing NULL for an empty one; the open and
    // first periods are stored alike, starting on 1 September.
    EXPECT_EQ(sysRow(db, q("当前会计期")), q("2004-09-01|9|2004"));
    EXPECT_EQ(sysRow(db, q("启用会计期")), q("2004-09-01|9|2004"));
    EXPECT_EQ(sysRow(db, q("结帐日期")), q("NULL|0|NULL"));
    EXPECT_EQ(sysRow(db, q("会计期间隔")), q("NULL|1|NULL"));
    for (const char *id : Sequences)
        EXPECT_EQ(sysRow(db, q(id)), q("NULL|0|200409")) << id;
}

TEST(PeriodSettings, StoredStartTakesTheOffsetButNeverTheInterval)
{
    struct Case {
        PeriodBoxes boxes;
        const char *open, *closingDay, *interval, *sequence;
    };
    // Offset 5 moves the start to 6 September (1 + 5) and -3 to 29 August, while the stored month
    // stays 9; an interval of 3 changes only its own row; " 2004 " is taken with its spaces.
    const Case cases[] = {
        {setup("2004", "9", "5", "1"), "2004-09-06|9|2004", "NULL|5|NULL", "NULL|1|NULL", "NULL|0|200409"},
        {setup("2004", "9", "-3", "1"), "2004-08-29|9|2004", "NULL|-3|NULL", "NULL|1|NULL", "NULL|0|200409"},
        {setup("2004", "2", "0", "3"), "2004-02-01|2|2004", "NULL|0|NULL", "NULL|3|NULL", "NULL|0|200402"},
        {setup(" 2004 ", "12", "0", "1"), "2004-12-01|12|2004", "NULL|0|NULL", "NULL|1|NULL", "NULL|0|200412"},
    };
    for (const Case &c : cases) {
        TempApp app;
        Database &db = app.db();
        ASSERT_FALSE(saveInTransaction(db, c.boxes));
        EXPECT_EQ(sysRow(db, q("当前会计期")), q(c.open));
        EXPECT_EQ(sysRow(db, q("启用会计期")), q(c.open));
        EXPECT_EQ(sysRow(db, q("结帐日期")), q(c.closingDay));
        EXPECT_EQ(sysRow(db, q("会计期间隔")), q(c.interval));
        EXPECT_EQ(sysRow(db, q("应付记帐顺序")), q(c.sequence));
    }
}

TEST(PeriodSettings, InvalidSetupsAreRefusedWithNothingWritten)
{
    // Refused are a fractional or empty month, a year of fewer or more than four digits or not a
    // number, a month or interval of 0 or 13, an offset of 16 or -16 (5 and -3 pass), and a
    // fractional offset.
    const PeriodBoxes cases[] = {
        setup("2004", "9.5", "0", "1"), setup("999", "9", "0", "1"),    setup("10000", "9", "0", "1"),
        setup("abc", "9", "0", "1"),    setup("2004", "0", "0", "1"),   setup("2004", "13", "0", "1"),
        setup("2004", "9", "0", "0"),   setup("2004", "9", "0", "13"),  setup("2004", "9", "16", "1"),
        setup("2004", "9", "-16", "1"), setup("2004", "9", "0.5", "1"), setup("2004", "", "0", "1"),
    };
    for (const PeriodBoxes &b : cases) {
        SCOPED_TRACE((b.Text1 + u'/' + b.Text2 + q(" n ") + b.Text3 + q(" k ") + b.Text5).toStdString());
        TempApp app;
        Database &db = app.db();
        // The whole table is compared before and after, so any row written by a refused save would
        // show.
        const QString before = snapshot(db, q("SYSFZXX"));
        EXPECT_EQ(saveInTransaction(db, b), PeriodSettings::InvalidSetup);
        EXPECT_EQ(snapshot(db, q("SYSFZXX")), before);
    }
}

TEST(PeriodSettings, AMissingRowIsSkippedAndNeverCreated)
{
    TempApp app;
    Database &db = app.db();
    // With one sequence row gone, the save updates the others and does not insert that one, so it
    // still reads "missing".
    db.exec(q("DELETE FROM SYSFZXX WHERE SYSID = '现金银行记帐顺序'"));
    ASSERT_FALSE(saveInTransaction(db, setup("2004", "9", "0", "1")));
    EXPECT_EQ(sysRow(db, q("现金银行记帐顺序")), q("missing"));
    EXPECT_EQ(sysRow(db, q("应收记帐顺序")), q("NULL|0|200409"));
    EXPECT_EQ(sysRow(db, q("当前会计期")), q("2004-09-01|9|2004"));
}

TEST(PeriodSettings, BrushShowsTheFirstPeriodsRangeAndTheOpenPeriod)
{
    TempApp app;
    setPeriods(app.state(), 2004, 9, 0, 2004, 1);
    setSysRow(app.db(), q("会计期间隔"), QVariant(), 1, QVariant());
    // Brush fills Text1 and Text2 from the first period (January) and Text4 and Text6 from the
    // open period (September).
    const PeriodBoxes b = PeriodSettings(app.db()).Brush();
    EXPECT_EQ(b.Text1, q("2004"));
    EXPECT_EQ(b.Text2, q("1"));
    EXPECT_EQ(b.Text3, q("0"));
    EXPECT_EQ(b.Text5, q("1"));
    EXPECT_EQ(b.Text4, q("2004"));
    EXPECT_EQ(b.Text6, q("9"));
    EXPECT_EQ(PeriodSettings::ShowRange(b), q("2004年1月1日 — 2004年1月31日"));

    // An empty field shows as an empty box.
    setSysRow(app.db(), q("当前会计期"), QVariant(), QVariant(), QVariant());
    // The open-period row's three fields were cleared just above, so both of its boxes come back
    // empty.
    const PeriodBoxes empty = PeriodSettings(app.db()).Brush();
    EXPECT_TRUE(empty.Text4.isEmpty());
    EXPECT_TRUE(empty.Text6.isEmpty());
}

TEST(PeriodSettings, YJMovesTheOpenPeriodOnByOneMonth)
{
    struct Case {
        int year, month, offset;
        int cur, next;
        const char *open, *sequence;
    };
    // December with offset 5 moves on to January 2005, starting on the 6th; January with offset -3
    // moves to February, starting on 29 January (1 February minus 3 days).
    const Case cases[] = {
        {2004, 9, 0, 200409, 200410, "2004-10-01|10|2004", "NULL|0|200410"},
        {2004, 12, 5, 200412, 200501, "2005-01-06|1|2005", "NULL|0|200501"},
        {2004, 1, -3, 200401, 200402, "2004-01-29|2|2004", "NULL|0|200402"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cur);
        TempApp app;
        Database &db = app.db();
        setPeriods(app.state(), c.year, c.month, c.offset, 2004, 1);
        const QString first = sysRow(db, q("启用会计期"));
        const QString cash = sysRow(db, q("现金银行记帐顺序"));
        // The shown boxes come from Brush, so they match the stored open period and YJ is not
        // refused as stale.
        const PeriodBoxes shown = PeriodSettings(db).Brush();
        const PeriodStep step = yjInTransaction(db, shown);
        ASSERT_FALSE(step.refusal);
        EXPECT_EQ(step.LCurQj, c.cur);
        EXPECT_EQ(step.LNextQj, c.next);
        EXPECT_EQ(sysRow(db, q("当前会计期")), q(c.open));
        EXPECT_EQ(sysRow(db, q("库存记帐顺序")), q(c.sequence));
        // YJ touches neither the first period nor the second sequence row.
        EXPECT_EQ(sysRow(db, q("启用会计期")), first);
        EXPECT_EQ(sysRow(db, q("现金银行记帐顺序")), cash);
    }
}

TEST(PeriodSettings, YJRefusesAStaleOrInvalidOpenPeriodWithNothingWritten)
{
    struct Case {
        const char *name;
        QVariant val, text;
        bool dropRow;
        QVariant offset;
        const char *shownYear, *shownMonth;
        QString refusal;
    };
    // A shown year or month that differs from the stored one gives PeriodChanged; a null month,
    // year or offset, a month of 0 or 13, a year that is not four digits, or a missing row gives
    // InvalidOpen.
    const Case cases[] = {
        {"other period shown", 9, q("2004"), false, 0, "2004", "8", PeriodSettings::PeriodChanged},
        {"other year shown", 9, q("2004"), false, 0, "2003", "9", PeriodSettings::PeriodChanged},
        {"month null", QVariant(), q("2004"), false, 0, "2004", "", PeriodSettings::InvalidOpen},
        {"year null", 9, QVariant(), false, 0, "", "9", PeriodSettings::InvalidOpen},
        {"offset null", 9, q("2004"), false, QVariant(), "2004", "9", PeriodSettings::InvalidOpen},
        {"month 13", 13, q("2004"), false, 0, "2004", "13", PeriodSettings::InvalidOpen},
        {"month 0", 0, q("2004"), false, 0, "2004", "0", PeriodSettings::InvalidOpen},
        {"year text", 9, q("abc"), false, 0, "abc", "9", PeriodSettings::InvalidOpen},
        {"year 999", 9, q("999"), false, 0, "999", "9", PeriodSettings::InvalidOpen},
        {"no open period", 9, q("2004"), true, 0, "", "", PeriodSettings::InvalidOpen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        Database &db = app.db();
        // The row's date stays 1 September 2004 in every case; only its month value and year text
        // vary.
        setSysRow(db, q("当前会计期"), QDate(2004, 9, 1), c.val, c.text);
        setSysRow(db, q("结帐日期"), QVariant(), c.offset, QVariant());
        // Deleted after it was set, so the row is absent when YJ reads it.
        if (c.dropRow)
            db.exec(q("DELETE FROM SYSFZXX WHERE SYSID = '当前会计期'"));
        PeriodBoxes shown;
        shown.Text4 = q(c.shownYear);
        shown.Text6 = q(c.shownMonth);
        const QString before = snapshot(db, q("SYSFZXX"));
        const PeriodStep step = yjInTransaction(db, shown);
        EXPECT_EQ(step.refusal, c.refusal);
        EXPECT_EQ(step.LCurQj, 0);
        EXPECT_EQ(step.LNextQj, 0);
        EXPECT_EQ(snapshot(db, q("SYSFZXX")), before);
    }
}
