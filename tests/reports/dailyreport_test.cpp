#include "output/reportgrid.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/saleskinds.h"

#include "salesfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

const QString Daily = u"销售日报表"_s;

class DailyReportTest : public ::testing::Test {
protected:
    DailyReportTest() : f(db.db())
    {
        f.goods(u"SP-01"_s, u"衬衫"_s, u"件"_s, u"12.00"_s, u"8.00"_s);
        f.goods(u"SP-02"_s, u"长裤"_s, u"条"_s, u"20.00"_s, u"15.00"_s);
    }

    // One document of one line.
    void sell(const QString &number, QDate date, const QString &goods, double qty, const QString &price,
              const QString &amount, double discount = 100, bool returned = false)
    {
        f.document({.number = number, .date = date, .returned = returned});
        f.line({.number = number,
                .goods = goods,
                .quantity = qty,
                .price = price,
                .discount = discount,
                .amount = amount});
    }

    // The daily report of September 2004 over approved bills and returns.
    ReportGrid run(bool SecCB = true, bool subtotals = true)
    {
        ReportCriteria c;
        c.from = QDate(2004, 9, 1);
        c.to = QDate(2004, 9, 30);
        c.returns = 1;
        const ReportFilter filter = MakeWhereSql(ReportFamily::sales(), c).Str_WhereSql;
        const ReportContext ctx{.family = ReportFamily::sales(),
                                .db = db.db(),
                                .filter = filter,
                                .BO_FL = false,
                                .SecCB = SecCB,
                                .subtotals = subtotals};
        ReportGrid grid;
        EXPECT_TRUE(RepBrush(salesReportKinds(), Daily, ctx, grid));
        return grid;
    }

    // Columns 1 to 14 of a row.
    static QStringList cells(const ReportGrid &g, int row)
    {
        QStringList out;
        for (int c = 1; c < g.cols(); ++c)
            out.append(g.text(row, c));
        return out;
    }
    // Columns 1 to 14 of a detail row: date, code, name, unit, quantity, average price, list
    // price, purchase price, list amount, purchase amount, actual amount, discount, discount
    // amount, margin.
    static QStringList sums(const QString &label, const QString &qty, const QString &list, const QString &cost,
                            const QString &actual, const QString &discount, const QString &margin)
    {
        return {label, u""_s, u""_s, u""_s, qty, u""_s, u""_s, u""_s, list, cost, actual, u""_s, discount, margin};
    }

    test::TempDb db;
    test::SalesFixture f;
};

} // namespace

TEST_F(DailyReportTest, OneSaleAndItsDay)
{
    sell(u"X1"_s, {2004, 9, 1}, u"SP-01"_s, 10, u"10.80"_s, u"108.00"_s, 90);
    const ReportGrid g = run();
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 15);
    EXPECT_EQ(cells(g, 1),
              (QStringList{u"2004/09/01"_s, u"SP-01"_s, u"衬衫 "_s, u"件 "_s, u"10"_s, u"10.80"_s, u"12.00"_s,
                           u"8.00"_s, u"120.00"_s, u"80.00"_s, u"108.00"_s, u"90.00"_s, u"12.00"_s, u"28.00"_s}));
    // One day: its "小计" holds what the "合计" holds.
    EXPECT_EQ(cells(g, 2), sums(u"小计"_s, u"10"_s, u"120.00"_s, u"80.00"_s, u"108.00"_s, u"12.00"_s, u"28.00"_s));
    EXPECT_EQ(cells(g, 3), sums(u"合计"_s, u"10"_s, u"120.00"_s, u"80.00"_s, u"108.00"_s, u"12.00"_s, u"28.00"_s));

    EXPECT_EQ(g.rowHeight(0), ReportGrid::CaptionRowHeight);
    EXPECT_EQ(g.rowHeight(1), ReportGrid::DataRowHeight);
    EXPECT_EQ(g.colWidth(0), 0);
    for (int c = 1; c < 15; ++c) {
        EXPECT_FALSE(g.backColor(1, c).isValid());
        EXPECT_EQ(g.backColor(2, c), ReportGrid::SubtotalColor);
        EXPECT_EQ(g.backColor(3, c), ReportGrid::TotalColor);
    }
}

TEST_F(DailyReportTest, EachDayClosesWithItsOwnSums)
{
    sell(u"X1"_s, {2004, 9, 1}, u"SP-01"_s, 2, u"12.00"_s, u"24.00"_s);
    sell(u"X2"_s, {2004, 9, 1}, u"SP-02"_s, 1, u"18.00"_s, u"18.00"_s, 90);
    sell(u"X3"_s, {2004, 9, 3}, u"SP-02"_s, 3, u"20.00"_s, u"60.00"_s);
    sell(u"X4"_s, {2004, 10, 1}, u"SP-02"_s, 9, u"20.00"_s, u"180.00"_s); // outside the range
    const ReportGrid g = run();
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(g.text(1, 2), u"SP-01"_s);
    EXPECT_EQ(g.text(2, 2), u"SP-02"_s);
    EXPECT_EQ(cells(g, 3), sums(u"小计"_s, u"3"_s, u"44.00"_s, u"31.00"_s, u"42.00"_s, u"2.00"_s, u"11.00"_s));
    EXPECT_EQ(g.text(4, 1), u"2004/09/03"_s);
    EXPECT_EQ(cells(g, 5), sums(u"小计"_s, u"3"_s, u"60.00"_s, u"45.00"_s, u"60.00"_s, u"0.00"_s, u"15.00"_s));
    EXPECT_EQ(cells(g, 6), sums(u"合计"_s, u"6"_s, u"104.00"_s, u"76.00"_s, u"102.00"_s, u"2.00"_s, u"26.00"_s));
}

TEST_F(DailyReportTest, ReturnsCountNegative)
{
    // A day of returns only: negative quantity and amounts, a positive average price.
    sell(u"T1"_s, {2004, 9, 2}, u"SP-01"_s, 2, u"11.00"_s, u"22.00"_s, 100, true);
    // A sale and a return of equal quantity in one group: "0" and "0", the amounts net.
    sell(u"X1"_s, {2004, 9, 4}, u"SP-02"_s, 5, u"20.00"_s, u"100.00"_s);
    sell(u"T2"_s, {2004, 9, 4}, u"SP-02"_s, 5, u"20.00"_s, u"100.00"_s, 100, true);
    // 0.1 + 0.2 sold and 0.3 returned: the shown quantity is 0, so is the average price.
    sell(u"X2"_s, {2004, 9, 5}, u"SP-01"_s, 0.1, u"12.00"_s, u"1.20"_s);
    sell(u"X3"_s, {2004, 9, 5}, u"SP-01"_s, 0.2, u"12.00"_s, u"2.40"_s);
    sell(u"T3"_s, {2004, 9, 5}, u"SP-01"_s, 0.3, u"12.00"_s, u"3.61"_s, 100, true);
    const ReportGrid g = run();
    ASSERT_EQ(g.rows(), 8);
    EXPECT_EQ(cells(g, 1),
              (QStringList{u"2004/09/02"_s, u"SP-01"_s, u"衬衫 "_s, u"件 "_s, u"-2"_s, u"11.00"_s, u"12.00"_s,
                           u"8.00"_s, u"-24.00"_s, u"-16.00"_s, u"-22.00"_s, u"100.00"_s, u"-2.00"_s, u"-6.00"_s}));
    EXPECT_EQ(g.text(3, 5), u"0"_s);
    EXPECT_EQ(g.text(3, 6), u"0"_s);
    EXPECT_EQ(g.text(3, 11), u"0.00"_s);
    EXPECT_EQ(g.text(5, 5), u"0"_s);
    EXPECT_EQ(g.text(5, 6), u"0"_s);
    EXPECT_EQ(g.text(5, 11), u"-0.01"_s);
    EXPECT_EQ(g.text(5, 9), u"0.00"_s);
    EXPECT_EQ(cells(g, 7), sums(u"合计"_s, u"-2"_s, u"-24.00"_s, u"-16.00"_s, u"-22.01"_s, u"-1.99"_s, u"-6.01"_s));
}

// The list price × quantity is compared with the amount with tax of a line priced with tax
// (its price with tax is the list price), else with the amount: a goods sold at its list price
// shows 0.00 折让金额 and its margin over the cost price on the same basis.
TEST_F(DailyReportTest, ListPricesAreComparedWithAmountsOfTheSameTaxBasis)
{
    // SP-01 lists at 12.00 with tax: 10 sold are 106.20 + 13.80 tax; 2 returned 21.24 + 2.76.
    f.document({.number = u"X1"_s, .date = {2004, 9, 1}});
    f.line({.number = u"X1"_s,
            .goods = u"SP-01"_s,
            .quantity = 10,
            .price = u"10.6195"_s,
            .amount = u"106.20"_s,
            .priceWithTax = u"12.00"_s,
            .rate = 13,
            .tax = u"13.80"_s});
    f.document({.number = u"T1"_s, .date = {2004, 9, 1}, .returned = true});
    f.line({.number = u"T1"_s,
            .goods = u"SP-01"_s,
            .quantity = 2,
            .price = u"10.6195"_s,
            .amount = u"21.24"_s,
            .priceWithTax = u"12.00"_s,
            .rate = 13,
            .tax = u"2.76"_s});
    ReportGrid g = run();
    ASSERT_EQ(g.rows(), 4);
    // 实收金额 stays the amount; 折让金额 96.00 − 96.00; 进销差额 96.00 − 64.00.
    EXPECT_EQ(cells(g, 3), sums(u"合计"_s, u"8"_s, u"96.00"_s, u"64.00"_s, u"84.96"_s, u"0.00"_s, u"32.00"_s));

    // The types' prices set to exclude tax afterwards: the lines still tell how they were priced.
    db.db().exec(u"UPDATE SysFzCs SET CsBo = 0 WHERE QZ IN ('XS', 'XT') AND CSMC = '单价'"_s);
    g = run();
    EXPECT_EQ(cells(g, 3), sums(u"合计"_s, u"8"_s, u"96.00"_s, u"64.00"_s, u"84.96"_s, u"0.00"_s, u"32.00"_s));
}

// The purchase daily brief compares the list price with the amount with tax too, as shipped:
// goods bought at their list price of 15.00 with tax show 0.00.
TEST(DailyBriefTest, ListPriceIsComparedWithTheAmountWithTax)
{
    test::TempDb db;
    test::ReportFixture f(db.db(), ReportFamily::purchase());
    f.goods(u"G1"_s, u"衬衫"_s, u"件"_s, u"15.00"_s, u"9.00"_s);
    f.document({.number = u"J1"_s, .date = {2004, 9, 1}});
    // 5 at 12.8205 without tax: 64.10 + 10.90 tax = 75.00.
    f.line({.number = u"J1"_s,
            .goods = u"G1"_s,
            .quantity = 5,
            .price = u"12.8205"_s,
            .amount = u"64.10"_s,
            .priceWithTax = u"15.00"_s,
            .rate = 17,
            .tax = u"10.90"_s});
    ReportCriteria c;
    c.from = QDate(2004, 9, 1);
    c.to = QDate(2004, 9, 30);
    const ReportFilter filter = MakeWhereSql(ReportFamily::purchase(), c).Str_WhereSql;
    const ReportContext ctx{.family = ReportFamily::purchase(), .db = db.db(), .filter = filter};
    ReportGrid g;
    ASSERT_TRUE(RepBrush(purchaseReportKinds(), u"进货日报简表"_s, ctx, g));
    ASSERT_GE(g.rows(), 2);
    EXPECT_EQ(g.text(1, 8), u"64.10"_s); // 实收金额 stays the amount
    EXPECT_EQ(g.text(1, 10), u"0.00"_s); // 折让金额
}

TEST_F(DailyReportTest, RowsOfOneDayGoodsAndDiscountFollowTheUnitPrice)
{
    sell(u"X1"_s, {2004, 9, 1}, u"SP-01"_s, 1, u"11.00"_s, u"11.00"_s);
    sell(u"X2"_s, {2004, 9, 1}, u"SP-01"_s, 1, u"10.00"_s, u"10.00"_s);
    sell(u"X3"_s, {2004, 9, 1}, u"SP-01"_s, 2, u"10.00"_s, u"20.00"_s);
    const ReportGrid g = run();
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(cells(g, 1).mid(0, 6),
              (QStringList{u"2004/09/01"_s, u"SP-01"_s, u"衬衫 "_s, u"件 "_s, u"3"_s, u"10.00"_s}));
    EXPECT_EQ(cells(g, 2).mid(0, 6),
              (QStringList{u"2004/09/01"_s, u"SP-01"_s, u"衬衫 "_s, u"件 "_s, u"1"_s, u"11.00"_s}));
    EXPECT_EQ(g.text(1, 12), u"100.00"_s); // no discount
}

TEST_F(DailyReportTest, GoodsMissingFromTheGoodsFile)
{
    sell(u"X1"_s, {2004, 9, 1}, u"GONE"_s, 4, u"5.00"_s, u"20.00"_s);
    const ReportGrid g = run();
    EXPECT_EQ(cells(g, 1),
              (QStringList{u"2004/09/01"_s, u"GONE"_s, u" "_s, u" "_s, u"4"_s, u"5.00"_s, u"0.00"_s, u"0.00"_s,
                           u"0.00"_s, u"0.00"_s, u"20.00"_s, u"100.00"_s, u"-20.00"_s, u"20.00"_s}));
}

TEST_F(DailyReportTest, TheGoodsCodeShowsAsStored)
{
    // A line without a goods code: an empty cell, not the one blank of the name and unit.
    sell(u"X1"_s, {2004, 9, 1}, u""_s, 1, u"5.00"_s, u"5.00"_s);
    const ReportGrid g = run();
    EXPECT_EQ(g.text(1, 2), u""_s);
    EXPECT_EQ(g.text(1, 3), u" "_s);
}

TEST_F(DailyReportTest, WithoutTheCostRightTheCostColumnsAreHiddenAndEmpty)
{
    sell(u"X1"_s, {2004, 9, 1}, u"SP-01"_s, 10, u"10.80"_s, u"108.00"_s, 90);
    sell(u"X2"_s, {2004, 9, 2}, u"SP-02"_s, 1, u"20.00"_s, u"20.00"_s);
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        const ReportGrid g = run(right);
        ASSERT_EQ(g.rows(), 6);
        for (int c : {8, 10, 14}) {
            EXPECT_EQ(g.colWidth(c), right ? 1100 : 0);
            EXPECT_FALSE(g.text(0, c).isEmpty()); // the caption either way
            for (int r = 1; r < g.rows(); ++r) {
                // The purchase price has no sum: empty on "小计" and "合计" rows either way.
                const bool sumRow = g.backColor(r, 1).isValid();
                EXPECT_EQ(g.text(r, c).isEmpty(), !right || (c == 8 && sumRow)) << r << "," << c;
            }
        }
        EXPECT_EQ(g.text(5, 11), u"128.00"_s);
    }
}

TEST_F(DailyReportTest, CaptionsAndWidths)
{
    const ReportGrid g = run();
    ASSERT_EQ(g.rows(), 1); // no line: the caption row alone
    const QStringList captions{u"日期"_s,     u"货品编号"_s, u"货品名称"_s, u"单位"_s,     u"数量"_s,
                               u"本日销价"_s, u"销价"_s,     u"进价"_s,     u"销价金额"_s, u"进价金额"_s,
                               u"实收金额"_s, u"折扣"_s,     u"折让金额"_s, u"进销差额"_s};
    const int widths[] = {1000, 2000, 2000, 500, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100};
    EXPECT_EQ(cells(g, 0), captions);
    for (int c = 1; c < 15; ++c) {
        EXPECT_EQ(g.colWidth(c), widths[c - 1]);
        EXPECT_EQ(g.alignment(0, c), ReportGrid::CaptionAlignment);
    }
}

TEST_F(DailyReportTest, SumsAreExactAndQuantitiesPlain)
{
    f.goods(u"SP-03"_s, u"纽扣"_s, u"个"_s, u"0.0001"_s, u"0"_s);
    // Three halves at 0.0001: the list amount rounds once, to 0.0002, not three times.
    for (const QString &n : {u"B1"_s, u"B2"_s, u"B3"_s})
        sell(n, {2004, 9, 1}, u"SP-03"_s, 0.5, u"0.0001"_s, u"0.0001"_s);
    // A quantity past seven digits stays exact and plain.
    sell(u"X1"_s, {2004, 9, 2}, u"SP-01"_s, 12345678.5, u"1.00"_s, u"12345678.50"_s);
    // Money sums exactly: 0.10 + 0.20 is 0.30.
    sell(u"X2"_s, {2004, 9, 3}, u"SP-02"_s, 1, u"0.10"_s, u"0.10"_s);
    sell(u"X3"_s, {2004, 9, 3}, u"SP-02"_s, 1, u"0.20"_s, u"0.20"_s);
    const ReportGrid g = run();
    EXPECT_EQ(g.text(1, 5), u"1.5"_s);
    EXPECT_EQ(g.text(1, 9), u"0.0002"_s);
    EXPECT_EQ(g.text(3, 5), u"12345678.5"_s);
    EXPECT_EQ(g.text(3, 11), u"12,345,678.50"_s);
    EXPECT_EQ(g.text(7, 1), u"小计"_s);
    EXPECT_EQ(g.text(7, 11), u"0.30"_s);
    EXPECT_EQ(g.text(8, 5), u"12345682"_s);
}

TEST_F(DailyReportTest, WithoutSubtotalsOnlyTheTotal)
{
    sell(u"X1"_s, {2004, 9, 1}, u"SP-01"_s, 1, u"12.00"_s, u"12.00"_s);
    sell(u"X2"_s, {2004, 9, 2}, u"SP-01"_s, 1, u"12.00"_s, u"12.00"_s);
    const ReportGrid g = run(true, false);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(3, 1), u"合计"_s);
    EXPECT_EQ(g.text(3, 11), u"24.00"_s);
}
