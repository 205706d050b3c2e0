/*
 * Checks the stock ledger summary in three stages: turning a period text into a period code,
 * reading open or archived rows with StockLedgerQuery, and laying rows into a ReportGrid with
 * StockLedgerReport, with and without the cost right. Query tests run on the RankingFixture
 * database, where the open period is September 2004. Report tests build their rows by hand with
 * ledgerRow. The summary helper flattens rows into one comparable string.
 */
#include "rankingfixture.h"

#include "core/database.h"
#include "output/reportgrid.h"
#include "reports/stockledgerquery.h"
#include "reports/stockledgerreport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace jxc {
namespace {

using test::addGoods;
using test::addLedger;
using test::yuan;

// Joins each row as "code quantity" with ", ", so no rows gives an empty string, which the cases
// use to mean nothing was read.
QString summary(const QList<StockLedgerRow> &rows)
{
    QStringList out;
    for (const StockLedgerRow &r : rows)
        out.append(r.SPBH + u' ' + QString::number(r.JYSL));
    return out.join(u", "_s);
}

// periodCode maps the open period (here 2004 and month 9) to 0, another period to its yyyymm
// number, and unreadable text to nullopt; "2004  09" still counts as the open one once its blanks
// are dropped.
TEST(StockLedgerPeriod, OpenPeriodByNumberAndOtherPeriodsByCode)
{
    struct Case {
        const char *kjq;
        std::optional<int> want;
    };
    const Case cases[] = {
        {"200409", 0},
        {" 200409", 0},
        {"2004  09", 0}, // the year box may keep its blanks
        {"200408", 200408},
        {"200410", 200410},
        {"200309", 200309},
        {"200400", 200400},
        {"20a409", std::nullopt},
        {"2 0409", std::nullopt},
        {"09", std::nullopt},
        {"", std::nullopt},
        {"  09", std::nullopt},
        {"2004 9", std::nullopt},
        {"1000009", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StockLedgerQuery::periodCode(QString::fromUtf8(c.kjq), u"2004"_s, 9), c.want) << c.kjq;
}

// storedPeriodCode decides by the open month stored in the database, not the one this AppState
// loaded, so once September is closed elsewhere 200409 reads its archive and 200410 becomes the
// open code 0.
TEST(StockLedgerPeriod, TheOpenPeriodIsTheOneStoredWhenTheSummaryRuns)
{
    // This workstation loaded September; another one has closed it since.
    test::RankingFixture f;
    // A second workstation state on the same database file, used to move the stored open period
    // behind this one's back.
    test::TempApp other(f.app().Str_DbPath);
    test::closeSeptember(other.db());
    struct Case {
        const char *kjq;
        std::optional<int> code;
        QString rows;
    };
    const Case cases[] = {
        {.kjq = "200409", .code = 200409, .rows = u"A001 25, A002 8"_s},
        {.kjq = "200410", .code = 0, .rows = u"A001 25, A002 11"_s},
        {.kjq = "200408", .code = 200408, .rows = u"A001 100"_s},
        {.kjq = "20a410", .code = std::nullopt, .rows = QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kjq);
        const std::optional<int> code = StockLedgerQuery::storedPeriodCode(f.app(), QString::fromUtf8(c.kjq));
        EXPECT_EQ(code, c.code);
        // A nullopt code means the text was refused, so no query runs for that case.
        if (code) {
            EXPECT_EQ(summary(StockLedgerQuery(f.db()).rows({}, *code)), c.rows);
        }
    }
    // The settings follow, so that the period field shows the month this workstation now works in.
    EXPECT_EQ(f.app().Int_CurQj, 10);
    EXPECT_EQ(f.app().Date_CurQc, QDate(2004, 10, 1));
}

class StockLedgerQueryTest : public ::testing::Test {
protected:
    test::RankingFixture f;
    // qj 0 is the open period; a yyyymm value selects that month's archive.
    QList<StockLedgerRow> run(StockLedgerCriteria c, int qj = 0) { return StockLedgerQuery(f.db()).rows(c, qj); }
};

// A001's 25 is the sum of its two locations, 20 at 仓库 and 5 at 门店, as the location cases below
// show.
TEST_F(StockLedgerQueryTest, StartValuesSumEveryLocationOfTheOpenPeriod)
{
    const QList<StockLedgerRow> rows = run({});
    EXPECT_EQ(summary(rows), u"A001 25, A002 8"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].PartName, u"甲"_s);
    EXPECT_EQ(rows[0].PartUnit, u"个"_s);
    EXPECT_DOUBLE_EQ(rows[0].QCSL, 25);
}

// Only August 2004 has an archive, so the other closed-looking codes yield no rows rather than an
// error.
TEST_F(StockLedgerQueryTest, ClosedPeriodsReadTheirArchiveAndOthersNothing)
{
    EXPECT_EQ(summary(run({}, 200408)), u"A001 100"_s);
    EXPECT_EQ(summary(run({}, 200410)), QString());
    EXPECT_EQ(summary(run({}, 200309)), QString());
}

TEST_F(StockLedgerQueryTest, ConditionsNarrowTheSummary)
{
    addLedger(f.db(), 0, u"A"_s, u"仓库"_s, 1);
    // Ledger rows without a goods record still appear unless a goods-based condition drops them.
    addLedger(f.db(), 0, u"Z9"_s, u"仓库"_s, 4); // no goods record
    struct Case {
        StockLedgerCriteria criteria;
        QString want;
    };
    // Codes match with * for any run and ? for one character, while % stays literal; a plain code
    // matches exactly; category and name conditions drop rows lacking a goods record; every
    // condition must hold.
    const Case cases[] = {
        {{.location = u"仓库"_s}, u"A 1, A001 20, A002 8, Z9 4"_s},
        {{.location = u"门店"_s}, u"A001 5"_s},
        {{.location = u"别处"_s}, QString()},
        {{.goodsCode = u"A*"_s}, u"A 1, A001 25, A002 8"_s},
        {{.goodsCode = u"A"_s}, u"A 1"_s},
        {{.goodsCode = u"A00?"_s}, u"A001 25, A002 8"_s},
        {{.goodsCode = u"A%"_s}, QString()}, // % is no wildcard here
        {{.goodsName = u"乙"_s}, u"A002 8"_s},
        {{.category = u"类1"_s}, u"A001 25, A002 8"_s},              // Z9 and A have no goods record
        {{.goodsCode = u"A001"_s, .goodsName = u"乙"_s}, QString()}, // both must hold
        {{.location = u"仓库'"_s}, QString()},                       // a quote is a value
    };
    for (const Case &c : cases)
        EXPECT_EQ(summary(run(c.criteria)), c.want)
            << c.criteria.location.toStdString() << " " << c.criteria.goodsCode.toStdString();
}

// With BO_FL rows group by code prefix: A is 25 + 8 = 33, A1 is 2 + 3 plus LRSL 1 less LCSL 0.5 =
// 5.5, and Z9, with no goods record, falls under an empty prefix that sorts first.
TEST_F(StockLedgerQueryTest, GroupedByPrefixTakesOneGoodsRecordPerGroup)
{
    addGoods(f.db(), u"A101"_s, u"丁"_s, 2, u"类1"_s, yuan("3"), yuan("2"), u"箱"_s);
    addGoods(f.db(), u"A102"_s, u"戊"_s, 2, u"类1"_s, yuan("4"), yuan("1"), u"件"_s);
    addLedger(f.db(), 0, u"A101"_s, u"仓库"_s, 2);
    addLedger(f.db(), 0, u"A102"_s, u"仓库"_s, 3, 1, 0.5);
    addLedger(f.db(), 0, u"Z9"_s, u"仓库"_s, 4); // no goods record: no prefix
    const QList<StockLedgerRow> rows = run({.BO_FL = true});
    EXPECT_EQ(summary(rows), u" 4, A 33, A1 5.5"_s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[0].hasGoods);
    // The grouped row takes name, unit and price from A101, the first code of its group.
    EXPECT_EQ(rows[2].PartName, u"丁"_s); // the group's first code
    EXPECT_EQ(rows[2].PartUnit, u"箱"_s);
    EXPECT_EQ(rows[2].JG1, yuan("3"));
    EXPECT_DOUBLE_EQ(rows[2].LRSL, 1);
    EXPECT_DOUBLE_EQ(rows[2].LCSL, 0.5);
}

// Lowercase a02 joins the A group, giving 25 + 8 + 3 = 36, and the group keeps A001's name and
// unit.
TEST_F(StockLedgerQueryTest, PrefixGroupsCompareCodesWithoutLetterCase)
{
    // a02 shares the prefix of A001 and A002 whatever its case; the group shows the prefix of its
    // first code and orders as codes do, so B comes after it.
    addGoods(f.db(), u"a02"_s, u"己"_s, 1, u"类1"_s, yuan("7"), yuan("5"), u"箱"_s);
    addLedger(f.db(), 0, u"a02"_s, u"仓库"_s, 3);
    addLedger(f.db(), 0, u"B001"_s, u"仓库"_s, 1);
    const QList<StockLedgerRow> rows = run({.BO_FL = true});
    EXPECT_EQ(summary(rows), u"A 36, B 1"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].PartName, u"甲"_s);
    EXPECT_EQ(rows[0].PartUnit, u"个"_s);
}

// Builds a row with goods data whose start quantity and balance are equal, with both prices parsed
// from decimal text.
StockLedgerRow ledgerRow(const QString &code, double balance, const char *jg1, const char *jg2)
{
    StockLedgerRow r;
    r.SPBH = code;
    r.PartName = u"甲"_s;
    r.PartUnit = u"个"_s;
    r.hasGoods = true;
    r.QCSL = balance;
    r.JYSL = balance;
    r.JG1 = yuan(jg1);
    r.JG2 = yuan(jg2);
    return r;
}

// Without the right, columns 8, 10 and 12 hold JG2, balance × JG2 and the margin: 10.00, 30.00 and
// 7.50 for a balance of 3. The sale-price amount, 3 × 12.50 = 37.50, shows either way.
TEST(StockLedgerReportTest, AmountsWithAndWithoutTheCostRight)
{
    const QList<StockLedgerRow> rows{ledgerRow(u"A001"_s, 3, "12.5", "10")};
    ReportGrid g;
    StockLedgerReport::IniGrid(g, true);
    ASSERT_TRUE(StockLedgerReport::Brush(g, rows, true));
    // One caption row, one data row and the totals row.
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.rowHeight(0), 470);
    EXPECT_EQ(g.text(1, 0), u"1"_s);
    EXPECT_EQ(g.alignment(1, 0), Qt::AlignCenter);
    // Name cells are written with a trailing space.
    EXPECT_EQ(g.text(1, 2), u"甲 "_s);
    EXPECT_EQ(g.text(1, 7), u"3"_s);
    EXPECT_EQ(g.text(1, 8), u"10.00"_s);
    EXPECT_EQ(g.text(1, 9), u"12.50"_s);
    EXPECT_EQ(g.text(1, 10), u"30.00"_s);
    EXPECT_EQ(g.text(1, 11), u"37.50"_s);
    EXPECT_EQ(g.text(1, 12), u"7.50"_s);
    // The totals row equals the one data row, in light yellow over all 13 cells.
    for (int c : {4, 7})
        EXPECT_EQ(g.text(2, c), u"3"_s);
    EXPECT_EQ(g.text(2, 10), u"30.00"_s);
    EXPECT_EQ(g.text(2, 11), u"37.50"_s);
    EXPECT_EQ(g.text(2, 12), u"7.50"_s);
    for (int c : {0, 1, 2, 3, 8, 9})
        EXPECT_EQ(g.text(2, c), QString()) << c;
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(g.backColor(2, c), ReportGrid::TotalColor) << c;

    ReportGrid plain;
    StockLedgerReport::IniGrid(plain, false);
    StockLedgerReport::Brush(plain, rows, false);
    // Without the right the cost columns get zero width and blank cells, yet keep their captions.
    for (int c : {8, 10, 12}) {
        EXPECT_EQ(plain.colWidth(c), 0) << c;
        EXPECT_FALSE(plain.text(0, c).isEmpty()) << c; // the caption stays
        for (int r = 1; r < plain.rows(); ++r)
            EXPECT_EQ(plain.text(r, c), QString()) << r << ',' << c;
    }
    EXPECT_EQ(plain.text(1, 11), u"37.50"_s);
    EXPECT_EQ(plain.colWidth(9), 1100);
}

// Row 3 has 10 = -2 × 0.5 = -1.00 and 12 = -2.00 − (-1.00) = -1.00; the totals are 3 + 3 − 2 = 4
// in quantity and 1.01 + 1.01 − 1.00 = 1.02 in margin.
TEST(StockLedgerReportTest, RowAmountsRoundOnceAndTheTotalsAddTheShownValues)
{
    // 3 × 0.335 = 1.005 shows 1.01 and adds 1.01; a negative balance lowers the totals.
    const QList<StockLedgerRow> rows{ledgerRow(u"A001"_s, 3, "0.335", "0"), ledgerRow(u"A002"_s, 3, "0.335", "0"),
                                     ledgerRow(u"A003"_s, -2, "1", "0.5")};
    ReportGrid g;
    StockLedgerReport::IniGrid(g, true);
    StockLedgerReport::Brush(g, rows, true);
    EXPECT_EQ(g.text(1, 11), u"1.01"_s);
    EXPECT_EQ(g.text(3, 11), u"-2.00"_s);
    EXPECT_EQ(g.text(3, 10), u"-1.00"_s);
    EXPECT_EQ(g.text(3, 12), u"-1.00"_s);
    EXPECT_EQ(g.text(4, 7), u"4"_s);
    EXPECT_EQ(g.text(4, 11), u"0.02"_s); // 1.01 + 1.01 − 2.00
    EXPECT_EQ(g.text(4, 12), u"1.02"_s);
    // balanceValue rounds quantity × price to cents, so 0.0049 gives 0. quantityText keeps up to
    // four decimals, writes large whole numbers without exponent and shows negative zero as "0".
    EXPECT_EQ(StockLedgerReport::balanceValue(1.23456, yuan("1")), yuan("1.23"));
    EXPECT_EQ(StockLedgerReport::balanceValue(0.0049, yuan("1")), yuan("0"));
    EXPECT_EQ(StockLedgerReport::quantityText(1.23456), u"1.2346"_s);
    EXPECT_EQ(StockLedgerReport::quantityText(12345678), u"12345678"_s);
    EXPECT_EQ(StockLedgerReport::quantityText(-0.0), u"0"_s);
}

TEST(StockLedgerReportTest, NoRowLeavesTheCaptionRowOnly)
{
    ReportGrid g;
    StockLedgerReport::IniGrid(g, true);
    // Brush returns false when there are no rows and adds no totals row.
    EXPECT_FALSE(StockLedgerReport::Brush(g, {}, true));
    EXPECT_EQ(g.rows(), 1);
    // The title puts the location inside square brackets before the report name.
    EXPECT_EQ(StockLedgerReport::title(u"(总仓)"_s), u"[(总仓)] 存货收发汇总"_s);
}

// A row without a goods record shows a single space for name and unit and 0.00 for price and
// amounts, the totals included.
TEST(StockLedgerReportTest, MissingNameAndPriceShowBlankAndZero)
{
    StockLedgerRow r;
    r.SPBH = u"Z9"_s;
    r.JYSL = 4;
    ReportGrid g;
    StockLedgerReport::IniGrid(g, true);
    StockLedgerReport::Brush(g, {r}, true);
    EXPECT_EQ(g.text(1, 2), u" "_s);
    EXPECT_EQ(g.text(1, 3), u" "_s);
    EXPECT_EQ(g.text(1, 9), u"0.00"_s);
    EXPECT_EQ(g.text(1, 11), u"0.00"_s);
    EXPECT_EQ(g.text(2, 11), u"0.00"_s);
}

} // namespace
} // namespace jxc
