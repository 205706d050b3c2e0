// Period arithmetic: dates with carry, the reading of a box, codes and the range shown.
#include "periodfixtures.h"

#include "period/periodcalendar.h"
#include "period/periodsettings.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

// PeriodDate carries months outside 1 to 12 into the year, so 13 gives January of the next year
// and 0 or −12 give a December of an earlier year; a day past the month's end overflows, so day 31
// of February 2005 gives 3 March, day 0 gives the last day of the month before, and `add` days are
// added last.
TEST(PeriodCalendar, DatesCarryMonthsAndDaysAndRoundPartsHalfToEven)
{
    struct Case {
        double y, m, d, add;
        QDate expected;
    };
    // Fractional parts round half to even: year 2004.5 stays 2004, 2005.5 becomes 2006, month 8.5
    // becomes 8 and day 1.5 becomes 2; a year of 0, 10000 or 1e300 gives an invalid QDate.
    const Case cases[] = {
        {2004, 13, 1, 0, QDate(2005, 1, 1)},
        {2004, 0, 1, 0, QDate(2003, 12, 1)},
        {2004, -12, 1, 0, QDate(2002, 12, 1)},
        {2004, 25, 1, 0, QDate(2006, 1, 1)},
        {2005, 2, 31, 0, QDate(2005, 3, 3)},
        {2004, 9, 1, -3, QDate(2004, 8, 29)},
        {2004, 9, 1, 5, QDate(2004, 9, 6)},
        {2004, 12, 31, 1, QDate(2005, 1, 1)},
        {2004.5, 9, 1, 0, QDate(2004, 9, 1)},
        {2005.5, 9, 1, 0, QDate(2006, 9, 1)},
        {2004, 8.5, 1, 0, QDate(2004, 8, 1)},
        {2004, 9, 1.5, 0, QDate(2004, 9, 2)},
        {2004, 9, 0, 0, QDate(2004, 8, 31)},
        {0, 9, 1, 0, QDate()},
        {10000, 1, 1, 0, QDate()},
        {1e300, 1, 1, 0, QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PeriodDate(c.y, c.m, c.d, c.add), c.expected) << c.y << "/" << c.m << "/" << c.d << "+" << c.add;
}

// ReadBox takes the leading number after any spaces and ignores what follows, giving 0 when there
// is none; PeriodCode is year × 100 + month.
TEST(PeriodCalendar, BoxReadsItsLeadingNumberAndCodesJoinYearAndMonth)
{
    const std::pair<const char *, double> boxes[] = {{"2004", 2004}, {" 12 ", 12}, {"9abc", 9}, {"abc", 0},
                                                     {"", 0},        {"-3", -3},   {"9.5", 9.5}};
    for (const auto &[text, value] : boxes)
        EXPECT_EQ(ReadBox(q(text)), value) << text;
    EXPECT_EQ(PeriodCode(2004, 9), 200409);
    EXPECT_EQ(PeriodCode(2004, 12), 200412);
    EXPECT_EQ(PeriodCode(2005, 1), 200501);
}

// As the cases show, period p of k months starts in month (p − 1) × k + 1, shifted by n days, and
// ends the day before the next period's start: p 2 with k 3 covers April to June, and p 13 carries
// into the next year. An empty year gives an empty range.
TEST(PeriodCalendar, RangeFollowsYearMonthOffsetAndInterval)
{
    struct Case {
        const char *y, *p, *n, *k;
        const char *range;
    };
    const Case cases[] = {
        {"2004", "9", "0", "1", "2004年9月1日 — 2004年9月30日"},
        {"2004", "9", "5", "1", "2004年9月6日 — 2004年10月5日"},
        {"2004", "9", "-3", "1", "2004年8月29日 — 2004年9月28日"},
        {"2004", "12", "0", "1", "2004年12月1日 — 2004年12月31日"},
        {"2004", "2", "0", "3", "2004年4月1日 — 2004年6月30日"},
        {"2004", "1", "0", "12", "2004年1月1日 — 2004年12月31日"},
        {"2004", "13", "0", "1", "2005年1月1日 — 2005年1月31日"},
        {"", "9", "0", "1", ""},
    };
    for (const Case &c : cases) {
        PeriodBoxes b;
        b.Text1 = q(c.y);
        b.Text2 = q(c.p);
        b.Text3 = q(c.n);
        b.Text5 = q(c.k);
        EXPECT_EQ(PeriodSettings::ShowRange(b), q(c.range)) << c.y << "/" << c.p << " n " << c.n << " k " << c.k;
    }
}
