/*
 * Tests the statistics and two-level summary report kinds of the sales and purchase families by
 * filling a fresh database and reading the grid each kind draws. Each test enters goods, partners
 * and documents through a FamilyFixture, runs a kind with runKind over September 2004 with returns
 * included, and compares cell text, captions, widths, colours and row heights. FamilySummaryTest
 * takes an index into families(), 0 for sales and 1 for purchase, so every TEST_P runs once for
 * each family. body and captions skip column 0, whose width CaptionsAndWidths expects to be 0.
 */
#include "output/reportgrid.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/saleskinds.h"

#include "familyfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// A report family with the names its kinds go by.
struct Family {
    // References to what ReportFamily::sales()/purchase() and the registry functions return; every
    // copy of a Family shares them.
    const ReportFamily &family;
    const ReportKindRegistry &kinds;
    QString statistics;   // 销售统计表
    QString partnerKind;  // 客户统计表
    QString partnerCode;  // its first caption
    QString partnerName;  // its second caption
    QString staffCaption; // 业绩统计表's second caption
};

// Index 0 is the sales family and index 1 the purchase family; the suite's parameters and the
// tables below index it that way.
QList<Family> families()
{
    return {{ReportFamily::sales(), salesReportKinds(), u"销售统计表"_s, u"客户统计表"_s, u"客户编号"_s, u"客户名称"_s,
             u"销售人员"_s},
            {ReportFamily::purchase(), purchaseReportKinds(), u"进货统计表"_s, u"厂商统计表"_s, u"厂商编号"_s,
             u"厂商名称"_s, u"进货人员"_s}};
}

struct Options {
    // With false the cost columns are expected at width 0, as CostColumnsWithoutTheRight checks.
    bool SecCB = true;
    // With true the tests expect rows grouped by a goods code prefix instead of by the whole code.
    bool BO_FL = false;
    std::optional<bool> subtotals; // the "小计" box; by default as the family's window opens
    QString goodsCode;             // 货品编号 as typed; empty: every goods
};

// Runs `kind` over September 2004, approved documents, returns included.
ReportGrid runKind(Database &db, const Family &f, const QString &kind, Options o = {})
{
    ReportCriteria c;
    c.from = QDate(2004, 9, 1);
    c.to = QDate(2004, 9, 30);
    c.returns = 1;
    c.goodsCode = o.goodsCode;
    // Only Str_WhereSql of what MakeWhereSql gives is passed on as the report's filter.
    const ReportFilter filter = MakeWhereSql(f.family, c).Str_WhereSql;
    const ReportContext ctx{.family = f.family,
                            .db = db,
                            .filter = filter,
                            .BO_FL = o.BO_FL,
                            .SecCB = o.SecCB,
                            .subtotals = o.subtotals.value_or(f.family.subtotalTicked)};
    ReportGrid grid;
    // A failed RepBrush is reported under the kind's name, and the grid is still returned, so the
    // test goes on and fails on its content.
    EXPECT_TRUE(RepBrush(f.kinds, kind, ctx, grid)) << kind.toStdString();
    return grid;
}

// Columns 1 to the last of every row below the captions.
QList<QStringList> body(const ReportGrid &g)
{
    QList<QStringList> out;
    // Row 0 holds the captions and column 0 is skipped, so body(g)[0][0] is the text at grid row
    // 1, column 1; the total row is included.
    for (int r = 1; r < g.rows(); ++r) {
        QStringList row;
        for (int c = 1; c < g.cols(); ++c)
            row.append(g.text(r, c));
        out.append(row);
    }
    return out;
}

QStringList captions(const ReportGrid &g)
{
    QStringList out;
    for (int c = 1; c < g.cols(); ++c)
        out.append(g.text(0, c));
    return out;
}

using Fixture = test::FamilyFixture;

// Goods of the two-level cases.
void twoGoods(Fixture &x)
{
    x.goods({.code = u"SP1"_s, .name = u"衬衫"_s, .unit = u"件"_s, .jg1 = u"15.00"_s, .jg2 = u"9.00"_s});
    x.goods({.code = u"SP2"_s, .name = u"长裤"_s, .unit = u"条"_s, .jg1 = u"40.00"_s, .jg2 = u"25.00"_s});
}

// One family's report kinds over a fresh database.
class FamilySummaryTest : public ::testing::TestWithParam<int> {
protected:
    // Members are built in declaration order: family, then db, then x, which needs db.db() and
    // family.family. Declaring x earlier would hand it an unbuilt database.
    FamilySummaryTest() : family(families()[GetParam()]), x(db.db(), family.family) {}

    ReportGrid run(const QString &kind, Options o = {}) { return runKind(db.db(), family, kind, o); }

    const Family family;
    test::TempDb db;
    Fixture x;
};

// Names each instance Sales or Purchase by its parameter.
INSTANTIATE_TEST_SUITE_P(Families, FamilySummaryTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &p) {
                             return std::string(p.param == 0 ? "Sales" : "Purchase");
                         });

} // namespace

// ---- statistics --------------------------------------------------------------------------

TEST(StatisticsTest, FiguresOfAGoodsRowAndTheTotal)
{
    // Lines without tax: each amount with tax is the amount.
    struct Case {
        const char *title;
        std::function<void(Fixture &)> documents;
        QList<QStringList> rows;
    };
    // List prices of the sales cases: jg1 14.00, jg2 9.00, jg5 15.00.
    const auto shirt = [](Fixture &x) {
        x.goods({.code = u"SP1"_s,
                 .name = u"衬衫"_s,
                 .unit = u"件"_s,
                 .jg1 = u"14.00"_s,
                 .jg2 = u"9.00"_s,
                 .jg5 = u"15.00"_s});
    };
    // In the first case 5 are sold and 1 returned, giving quantity 4, amount 60.00 − 12.00 = 48.00
    // and 单价 48.00 / 4 = 12.00. The list figures are 4 × 15.00 = 60.00, 4 × 14.00 = 56.00 and 4 ×
    // 9.00 = 36.00, then 56.00 − 48.00 = 8.00 and 48.00 − 36.00 = 12.00. With an equal return the
    // quantity is 0 and 单价 shows 0.00.
    const Case sales[] = {
        {"a sale of 5 and a return of 1",
         [&](Fixture &x) {
             shirt(x);
             x.sell({.number = u"D1"_s},
                    {.goods = u"SP1"_s, .quantity = 5, .price = u"12.00"_s, .amount = u"60.00"_s, .gross = u"60.00"_s});
             x.sell({.number = u"D2"_s, .returned = true},
                    {.goods = u"SP1"_s, .quantity = 1, .price = u"12.00"_s, .amount = u"12.00"_s, .gross = u"12.00"_s});
         },
         {{u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"4"_s, u"15.00"_s, u"12.00"_s, u"14.00"_s, u"9.00"_s, u"60.00"_s,
           u"48.00"_s, u"56.00"_s, u"36.00"_s, u"12.00"_s, u"8.00"_s, u"12.00"_s},
          {u"合计"_s, u""_s, u""_s, u"4"_s, u""_s, u""_s, u""_s, u""_s, u"60.00"_s, u"48.00"_s, u"56.00"_s, u"36.00"_s,
           u"12.00"_s, u"8.00"_s, u"12.00"_s}}},
        {"a sale and an equal return",
         [&](Fixture &x) {
             shirt(x);
             x.sell({.number = u"D1"_s},
                    {.goods = u"SP1"_s, .quantity = 2, .price = u"12.00"_s, .amount = u"24.00"_s, .gross = u"24.00"_s});
             x.sell({.number = u"D2"_s, .returned = true},
                    {.goods = u"SP1"_s, .quantity = 2, .price = u"11.00"_s, .amount = u"22.00"_s, .gross = u"22.00"_s});
         },
         {{u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"0"_s, u"15.00"_s, u"0.00"_s, u"14.00"_s, u"9.00"_s, u"0.00"_s, u"2.00"_s,
           u"0.00"_s, u"0.00"_s, u"-2.00"_s, u"-2.00"_s, u"2.00"_s},
          {u"合计"_s, u""_s, u""_s, u"0"_s, u""_s, u""_s, u""_s, u""_s, u"0.00"_s, u"2.00"_s, u"0.00"_s, u"0.00"_s,
           u"-2.00"_s, u"-2.00"_s, u"2.00"_s}}},
        {"goods missing from the goods file",
         [&](Fixture &x) {
             // GONE is never entered in the goods file, so its name and unit come out as a single
             // blank and its prices as 0.00, while its quantity and amount still count.
             x.sell({.number = u"D1"_s},
                    {.goods = u"GONE"_s, .quantity = 4, .price = u"5.00"_s, .amount = u"20.00"_s, .gross = u"20.00"_s});
         },
         {{u"GONE "_s, u" "_s, u" "_s, u"4"_s, u"0.00"_s, u"5.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"20.00"_s,
           u"0.00"_s, u"0.00"_s, u"0.00"_s, u"-20.00"_s, u"20.00"_s},
          {u"合计"_s, u""_s, u""_s, u"4"_s, u""_s, u""_s, u""_s, u""_s, u"0.00"_s, u"20.00"_s, u"0.00"_s, u"0.00"_s,
           u"0.00"_s, u"-20.00"_s, u"20.00"_s}}},
    };
    // The purchase cases use no jg5, and their rows carry twelve columns against the sales
    // fifteen.
    const auto goods = [](Fixture &x) {
        x.goods({.code = u"SP1"_s, .name = u"衬衫"_s, .unit = u"件"_s, .jg1 = u"15.00"_s, .jg2 = u"9.00"_s});
    };
    // In the first case 5 received and 3 returned give quantity 2 and amount 20.00. Then 2 × 15.00
    // = 30.00, 2 × 9.00 = 18.00, 30.00 − 20.00 = 10.00 and 20.00 − 18.00 = 2.00. Here 单价 is the
    // average of the lines' prices, so the equal-return case shows (12.00 + 11.00) / 2 = 11.50 at
    // quantity 0.
    const Case purchases[] = {
        {"a receipt of 5 and a return of 3",
         [&](Fixture &x) {
             goods(x);
             x.sell({.number = u"D1"_s},
                    {.goods = u"SP1"_s, .quantity = 5, .price = u"10.00"_s, .amount = u"50.00"_s, .gross = u"50.00"_s});
             x.sell({.number = u"D2"_s, .returned = true},
                    {.goods = u"SP1"_s, .quantity = 3, .price = u"10.00"_s, .amount = u"30.00"_s, .gross = u"30.00"_s});
         },
         {{u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"2"_s, u"10.00"_s, u"15.00"_s, u"9.00"_s, u"30.00"_s, u"18.00"_s,
           u"20.00"_s, u"10.00"_s, u"2.00"_s},
          {u"合计"_s, u""_s, u""_s, u"2"_s, u""_s, u""_s, u""_s, u"30.00"_s, u"18.00"_s, u"20.00"_s, u"10.00"_s,
           u"2.00"_s}}},
        {"a receipt and an equal return: 单价 still the average",
         [&](Fixture &x) {
             goods(x);
             x.sell({.number = u"D1"_s},
                    {.goods = u"SP1"_s, .quantity = 2, .price = u"12.00"_s, .amount = u"24.00"_s, .gross = u"24.00"_s});
             x.sell({.number = u"D2"_s, .returned = true},
                    {.goods = u"SP1"_s, .quantity = 2, .price = u"11.00"_s, .amount = u"24.00"_s, .gross = u"24.00"_s});
         },
         {{u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"0"_s, u"11.50"_s, u"15.00"_s, u"9.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
           u"0.00"_s, u"0.00"_s},
          {u"合计"_s, u""_s, u""_s, u"0"_s, u""_s, u""_s, u""_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
           u"0.00"_s}}},
        {"goods missing from the goods file",
         [&](Fixture &x) {
             x.sell({.number = u"D1"_s},
                    {.goods = u"GONE"_s, .quantity = 4, .price = u"5.00"_s, .amount = u"20.00"_s, .gross = u"20.00"_s});
         },
         {{u"GONE "_s, u" "_s, u" "_s, u"4"_s, u"5.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"20.00"_s,
           u"-20.00"_s, u"20.00"_s},
          {u"合计"_s, u""_s, u""_s, u"4"_s, u""_s, u""_s, u""_s, u"0.00"_s, u"0.00"_s, u"20.00"_s, u"-20.00"_s,
           u"20.00"_s}}},
    };
    // Pairs each family with its own cases; the fixture's sell enters the documents of whichever
    // family it was built for.
    const QList<std::pair<Family, QList<Case>>> table{
        {families()[0], QList<Case>(std::begin(sales), std::end(sales))},
        {families()[1], QList<Case>(std::begin(purchases), std::end(purchases))}};
    for (const auto &[family, cases] : table)
        for (const Case &c : cases) {
            SCOPED_TRACE(family.statistics.toStdString() + ": " + c.title);
            // Each case gets its own database and fixture, so one case's documents never reach
            // another.
            test::TempDb db;
            Fixture x(db.db(), family.family);
            c.documents(x);
            const ReportGrid g = runKind(db.db(), family, family.statistics);
            EXPECT_EQ(body(g), c.rows);
            // Data rows 270 twips and untinted; the total light yellow from column 1 to the last, at
            // the grid's default height.
            EXPECT_EQ(g.rowHeight(1), ReportGrid::DataRowHeight);
            // The last row is the total.
            EXPECT_EQ(g.rowHeight(g.rows() - 1), ReportGrid::DefaultRowHeight);
            for (int col = 1; col < g.cols(); ++col) {
                EXPECT_FALSE(g.backColor(1, col).isValid());
                EXPECT_EQ(g.backColor(g.rows() - 1, col), ReportGrid::TotalColor);
            }
            // No subtotal, even with the box ticked.
            EXPECT_EQ(runKind(db.db(), family, family.statistics, {.subtotals = true}).rows(), g.rows());
        }
}

// List prices are compared with amounts of the same tax basis: a line priced without tax (its
// price is the list price) with the amount; these lines priced with tax keep no price with tax,
// so the document type's setting (as shipped, prices include tax) has them compared with the
// amount with tax. A goods bought or sold at its list price shows no allowance, and a purchase at
// the cost price no margin.
TEST(StatisticsTest, ListPricesAreComparedWithAmountsOfTheSameTaxBasis)
{
    struct Case {
        const char *title;
        int family;
        bool pricesIncludeTax;
        test::FamilyFixture::Line line;
        QMap<int, QString> cells; // column → text
    };
    // With tax, the sale's gross is 70.00 = 5 × 14.00, so column 14 compares the list price with
    // 70.00 and gives 0.00. Without tax, the amount 70.00 gives 0.00 too. In both, column 13 is 5
    // × 15.00 − 70.00 = 5.00 and column 15 is 70.00 − 5 × 9.00 = 25.00. For purchases, column 11
    // is 5 × 14.00 − 45.00 = 25.00 and column 12 is 45.00 − 5 × 9.00 = 0.00. Column 10 shows the
    // amount without tax either way.
    const Case cases[] = {
        // 5 at the list price 14.00 with tax: 61.95 + 8.05 tax.
        {"sale with tax",
         0,
         true,
         {.goods = u"SP1"_s,
          .quantity = 5,
          .price = u"12.3894"_s,
          .amount = u"61.95"_s,
          .tax = u"8.05"_s,
          .gross = u"70.00"_s},
         {{10, u"61.95"_s}, {13, u"5.00"_s}, {14, u"0.00"_s}, {15, u"25.00"_s}}},
        {"sale without tax",
         0,
         false,
         {.goods = u"SP1"_s,
          .quantity = 5,
          .price = u"14.00"_s,
          .amount = u"70.00"_s,
          .tax = u"9.10"_s,
          .gross = u"79.10"_s},
         {{10, u"70.00"_s}, {13, u"5.00"_s}, {14, u"0.00"_s}, {15, u"25.00"_s}}},
        // 5 at the cost price 9.00 with tax: 39.82 + 5.18 tax.
        {"purchase with tax",
         1,
         true,
         {.goods = u"SP1"_s,
          .quantity = 5,
          .price = u"7.9646"_s,
          .amount = u"39.82"_s,
          .tax = u"5.18"_s,
          .gross = u"45.00"_s},
         {{10, u"39.82"_s}, {11, u"25.00"_s}, {12, u"0.00"_s}}},
        {"purchase without tax",
         1,
         false,
         {.goods = u"SP1"_s,
          .quantity = 5,
          .price = u"9.00"_s,
          .amount = u"45.00"_s,
          .tax = u"5.85"_s,
          .gross = u"50.85"_s},
         {{10, u"45.00"_s}, {11, u"25.00"_s}, {12, u"0.00"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const Family family = families()[c.family];
        test::TempDb db;
        // Runs before the fixture enters anything, setting CsBo of the 单价 row to 1 or 0 as the
        // case's prices include tax or not.
        db.db().exec(u"UPDATE SysFzCs SET CsBo = ? WHERE CSMC = '单价'"_s, {c.pricesIncludeTax ? 1 : 0});
        test::FamilyFixture x(db.db(), family.family);
        x.goods({.code = u"SP1"_s,
                 .name = u"衬衫"_s,
                 .unit = u"件"_s,
                 .jg1 = u"14.00"_s,
                 .jg2 = u"9.00"_s,
                 .jg5 = u"15.00"_s});
        x.sell({.number = u"D1"_s}, c.line);
        const QList<QStringList> rows = body(runKind(db.db(), family, family.statistics));
        // One goods row and the total.
        ASSERT_EQ(rows.size(), 2);
        for (auto it = c.cells.begin(); it != c.cells.end(); ++it) {
            // cells are keyed by grid column, and body drops column 0, hence the − 1.
            EXPECT_EQ(rows[0][it.key() - 1], it.value()) << it.key();
            EXPECT_EQ(rows[1][it.key() - 1], it.value()) << it.key(); // the total
        }
    }
}

TEST(StatisticsTest, CostColumnsWithoutTheRight)
{
    struct Case {
        QString kind;
        QList<int> costColumns;
        QList<int> widths;
        bool filledWithoutRight;
    };
    // Sales cost columns are 8, 12 and 15, purchase cost columns 7, 9 and 12, with the widths each
    // has when shown.
    const QList<std::pair<Family, Case>> table{
        {families()[0], {u"销售统计表"_s, {8, 12, 15}, {1200, 1000, 1000}, false}},
        // Purchase cost cells are filled all the same, so that the exports carry them.
        {families()[1], {u"进货统计表"_s, {7, 9, 12}, {1200, 1000, 1000}, true}},
    };
    for (const auto &[family, c] : table) {
        SCOPED_TRACE(c.kind.toStdString());
        test::TempDb db;
        Fixture x(db.db(), family.family);
        twoGoods(x);
        x.sell({.number = u"D1"_s}, {.goods = u"SP1"_s, .quantity = 3, .price = u"12.00"_s, .amount = u"36.00"_s});
        x.sell({.number = u"D2"_s}, {.goods = u"SP2"_s, .quantity = 1, .price = u"30.00"_s, .amount = u"30.00"_s});
        // Two runs over the same database that differ only in SecCB.
        const ReportGrid with = runKind(db.db(), family, c.kind, {.SecCB = true});
        const ReportGrid without = runKind(db.db(), family, c.kind, {.SecCB = false});
        // The caption row, one row per goods, and the total.
        ASSERT_EQ(with.rows(), 4);
        ASSERT_EQ(without.rows(), 4);
        for (qsizetype i = 0; i < c.costColumns.size(); ++i) {
            const int col = c.costColumns[i];
            EXPECT_EQ(with.colWidth(col), c.widths[i]);
            EXPECT_EQ(without.colWidth(col), 0);
            EXPECT_EQ(without.text(0, col), with.text(0, col)); // the caption either way
            for (int r = 1; r < with.rows(); ++r) {
                // Without the right, sales cost cells are emptied while purchase cost cells keep
                // their text.
                EXPECT_EQ(without.text(r, col), c.filledWithoutRight ? with.text(r, col) : QString())
                    << r << "," << col;
                // Every cost cell of a data row has a figure; on the total row the amounts.
                EXPECT_EQ(with.text(r, col).isEmpty(), r == 3 && i == 0) << r << "," << col;
            }
        }
        // The other columns are the same either way.
        for (int col = 1; col < with.cols(); ++col) {
            // Cost columns were checked above; every other column must match between the two runs.
            if (c.costColumns.contains(col))
                continue;
            for (int r = 1; r < with.rows(); ++r)
                EXPECT_EQ(without.text(r, col), with.text(r, col));
        }
    }
}

TEST_P(FamilySummaryTest, QuantitiesAndCodePrefixes)
{
    // prefix sets how many leading characters form the prefix: two for AB01, AB02 and Q1, none for
    // C1.
    x.goods({.code = u"AB01"_s, .name = u"甲"_s, .unit = u"个"_s, .prefix = 2});
    x.goods({.code = u"AB02"_s, .name = u"乙"_s, .unit = u"个"_s, .prefix = 2});
    x.goods({.code = u"C1"_s, .name = u"丙"_s, .unit = u"个"_s, .prefix = 0});
    x.goods({.code = u"Q1"_s, .name = u"丁"_s, .unit = u"个"_s, .prefix = 2});
    x.sell({.number = u"D1"_s}, {.goods = u"AB01"_s, .quantity = 1.25, .price = u"2.00"_s, .amount = u"2.50"_s});
    x.sell({.number = u"D2"_s}, {.goods = u"AB01"_s, .quantity = 0.5, .price = u"2.00"_s, .amount = u"1.00"_s});
    x.sell({.number = u"D3"_s}, {.goods = u"AB02"_s, .quantity = 2, .price = u"3.00"_s, .amount = u"6.00"_s});
    x.sell({.number = u"D4"_s}, {.goods = u"C1"_s, .quantity = 1, .price = u"1.00"_s, .amount = u"1.00"_s});
    x.sell({.number = u"D5"_s}, {.goods = u"Q1"_s, .quantity = 1.23456, .price = u"1.00"_s, .amount = u"1.23"_s});

    // By code, AB01 sums 1.25 + 0.5 = 1.75. Q1's 1.23456 shows as 1.2346, four decimals at most,
    // and the total 1.75 + 2 + 1 + 1.23456 = 5.98456 shows as 5.9846. The grid holds the caption,
    // four goods and the total.
    const ReportGrid byCode = run(family.statistics);
    ASSERT_EQ(byCode.rows(), 6);
    EXPECT_EQ(byCode.text(1, 1), u"AB01 "_s);
    EXPECT_EQ(byCode.text(1, 4), u"1.75"_s);
    EXPECT_EQ(byCode.text(4, 1), u"Q1 "_s);
    EXPECT_EQ(byCode.text(4, 4), u"1.2346"_s);
    EXPECT_EQ(byCode.text(5, 4), u"5.9846"_s);

    // By prefix: a PartBz of 0 gives the empty prefix, shown as one blank, sorted first.
    const ReportGrid byPrefix = run(family.statistics, {.BO_FL = true});
    // Rows by prefix are " " for C1, AB for AB01 and AB02 (1.75 + 2 = 3.75 and 2.50 + 1.00 + 6.00
    // = 9.50), Q1, and the total. Q1 has only two characters, so its prefix is the whole code.
    ASSERT_EQ(byPrefix.rows(), 5);
    EXPECT_EQ(byPrefix.text(1, 1), u" "_s);
    EXPECT_EQ(byPrefix.text(1, 4), u"1"_s);
    EXPECT_EQ(byPrefix.text(2, 1), u"AB "_s);
    EXPECT_EQ(byPrefix.text(2, 4), u"3.75"_s);
    EXPECT_EQ(byPrefix.text(2, 10), u"9.50"_s);
    EXPECT_EQ(byPrefix.text(3, 1), u"Q1 "_s);
    EXPECT_EQ(byPrefix.text(4, 4), u"5.9846"_s);
}

// A goods code takes the lines LIKE takes with it, however the statistics enter the documents and
// their lines: by its beginning in either letter case, with "_" as itself, "?" for one character,
// from a wildcard on, or beginning beyond ASCII; returns and the period's other documents as
// without it.
TEST_P(FamilySummaryTest, StatisticsOfNamedGoodsTakeTheLinesTheirCodeMatches)
{
    // Codes that mix letter case, an underscore and a first character beyond ASCII.
    const QStringList codes{u"AZ1"_s, u"az2"_s, u"A_1"_s, u"AB1"_s, u"B1"_s, u"甲1"_s};
    for (const QString &code : codes)
        x.goods({.code = code, .name = code, .unit = u"个"_s});
    int n = 0;
    // Each goods gets a September sale of 2, a September return of 1 and an October sale of 5
    // outside the range. A row showing 1 therefore proves that both the return and the date bound
    // were applied.
    for (const QString &code : codes) {
        x.sell({.number = u"D%1"_s.arg(++n)}, {.goods = code, .quantity = 2, .price = u"1.00"_s, .amount = u"2.00"_s});
        x.sell({.number = u"R%1"_s.arg(n), .returned = true},
               {.goods = code, .quantity = 1, .price = u"1.00"_s, .amount = u"1.00"_s});
        x.sell({.number = u"L%1"_s.arg(n), .date = QDate(2004, 10, 1)},
               {.goods = code, .quantity = 5, .price = u"1.00"_s, .amount = u"5.00"_s});
    }
    struct Case {
        QString typed;
        QStringList goods;
    };
    // "a*" takes the four A codes in either case; "AZ2" takes az2 by its beginning. "A_1" takes
    // A_1 alone, so "_" is not LIKE's single character. "A?1" takes the three A codes with one
    // character between, "*1" every code ending in 1, and "甲*" the non-ASCII code.
    for (const Case &k :
         {Case{u"a*"_s, {u"A_1"_s, u"AB1"_s, u"AZ1"_s, u"az2"_s}}, Case{u"AZ2"_s, {u"az2"_s}},
          Case{u"A_1"_s, {u"A_1"_s}}, Case{u"A?1"_s, {u"A_1"_s, u"AB1"_s, u"AZ1"_s}},
          Case{u"*1"_s, {u"A_1"_s, u"AB1"_s, u"AZ1"_s, u"B1"_s, u"甲1"_s}}, Case{u"甲*"_s, {u"甲1"_s}}}) {
        SCOPED_TRACE(k.typed.toStdString());
        const ReportGrid g = run(family.statistics, {.goodsCode = k.typed});
        QStringList shown;
        // r + 1 < rows stops before the total row.
        for (int r = 1; r + 1 < g.rows(); ++r) {
            shown.append(g.text(r, 1).trimmed());
            EXPECT_EQ(g.text(r, 4), u"1"_s) << "two sold, one returned, in September alone";
        }
        // Sorted without letter case, since only which goods show is asserted, not their order.
        shown.sort(Qt::CaseInsensitive);
        EXPECT_EQ(shown, k.goods);
        // Each goods contributes 1, so the total quantity equals the number of goods matched.
        EXPECT_EQ(g.text(g.rows() - 1, 4), QString::number(k.goods.size()));
    }
}

TEST_P(FamilySummaryTest, APrefixGroupTakesNameUnitAndPricesFromOneGoodsRecord)
{
    // Each of the other goods' fields is the greater, so fields mixed from both would show.
    x.goods({.code = u"A01"_s, .name = u"甲"_s, .unit = u"个"_s, .jg1 = u"5.00"_s, .jg2 = u"3.00"_s, .prefix = 1});
    // A01 and a02 both use a one-character prefix, which differs only in letter case.
    x.goods({.code = u"a02"_s, .name = u"乙"_s, .unit = u"箱"_s, .jg1 = u"9.00"_s, .jg2 = u"4.00"_s, .prefix = 1});
    x.sell({.number = u"D1"_s}, {.goods = u"A01"_s, .quantity = 1, .price = u"5.00"_s, .amount = u"5.00"_s});
    x.sell({.number = u"D2"_s}, {.goods = u"a02"_s, .quantity = 2, .price = u"9.00"_s, .amount = u"18.00"_s});
    // Prefixes compare without letter case: A01 and a02 make one group, of the first code.
    const bool sales = GetParam() == 0;
    // Rows are the caption, the one group and the total. The quantity is 1 + 2 = 3, while name,
    // unit and prices are A01's, not a02's greater ones.
    const ReportGrid statistics = run(family.statistics, {.BO_FL = true});
    ASSERT_EQ(statistics.rows(), 3);
    // toUpper, since the test leaves open which code's letter case the prefix shows.
    EXPECT_EQ(statistics.text(1, 1).toUpper(), u"A "_s);
    EXPECT_EQ(statistics.text(1, 2), u"甲 "_s);
    EXPECT_EQ(statistics.text(1, 3), u"个 "_s);
    EXPECT_EQ(statistics.text(1, 4), u"3"_s);
    EXPECT_EQ(statistics.text(1, sales ? 7 : 6), u"5.00"_s); // 现价 / 销价
    EXPECT_EQ(statistics.text(1, sales ? 8 : 7), u"3.00"_s); // 进价
    struct Case {
        QString kind;
        int code; // the goods code's column; name and unit follow it
    };
    // The other kinds put the goods code at column 3, 1 or 2. Subtotals are off, so each grid is
    // the caption, the group and the total.
    const Case cases[] = {{family.partnerKind, 3}, {u"依货品、仓库统计"_s, 1}, {u"依部门、货品统计"_s, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const ReportGrid g = run(c.kind, {.BO_FL = true, .subtotals = false});
        ASSERT_EQ(g.rows(), 3);
        EXPECT_EQ(g.text(1, c.code).toUpper(), u"A "_s);
        EXPECT_EQ(g.text(1, c.code + 1), u"甲 "_s);
        EXPECT_EQ(g.text(1, c.code + 2), u"个 "_s);
    }
}

// ---- two-level summaries -----------------------------------------------------------------

TEST_P(FamilySummaryTest, CaptionsAndWidths)
{
    // The six figure captions and their widths follow each kind's leading captions.
    const QStringList figures{u"数量"_s, u"单价"_s, u"货款金额"_s, u"税额"_s, u"价税金额"_s, u"折让金额"_s};
    const QList<int> figureWidths{1200, 1200, 1200, 1200, 1200, 1000};
    struct Case {
        QString kind;
        QStringList lead;
        QList<int> widths;
    };
    const Case cases[] = {
        {family.partnerKind,
         {family.partnerCode, family.partnerName, u"货品编号"_s, u"货品名称"_s, u"单位"_s},
         {1200, 2000, 2000, 2000, 500}},
        {u"业绩统计表"_s,
         {u"工作编号"_s, family.staffCaption, u"货品编号"_s, u"货品名称"_s, u"单位"_s},
         {1200, 1200, 2000, 2000, 500}},
        {u"依货品、仓库统计"_s, {u"货品编号"_s, u"货品名称"_s, u"单位"_s, u"货位"_s}, {2000, 2000, 500, 1200}},
        {u"依货品、客户统计"_s,
         {u"货品编号"_s, u"货品名称"_s, u"单位"_s, family.partnerCode, family.partnerName},
         {2000, 2000, 500, 1200, 2500}},
        {u"依部门、货品统计"_s, {u"部门"_s, u"货品编号"_s, u"货品名称"_s, u"单位"_s}, {1200, 2000, 2000, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // SecCB is false so that no cost column appears among the figures.
        const ReportGrid g = run(c.kind, {.SecCB = false});
        EXPECT_EQ(captions(g), c.lead + figures);
        const QList<int> widths = c.widths + figureWidths;
        for (int col = 1; col < g.cols(); ++col) {
            EXPECT_EQ(g.colWidth(col), widths[col - 1]) << col; // no cost column
            EXPECT_EQ(g.alignment(0, col), ReportGrid::CaptionAlignment);
        }
        // Column 0 stays hidden at width 0.
        EXPECT_EQ(g.colWidth(0), 0);
        EXPECT_EQ(g.rowHeight(0), ReportGrid::CaptionRowHeight);
    }
}

TEST_P(FamilySummaryTest, EveryKindOfAnEmptyRangeShowsItsCaptionsAlone)
{
    twoGoods(x);
    // Outside the range.
    x.sell({.number = u"D1"_s, .date = QDate(2004, 10, 1)},
           {.goods = u"SP1"_s, .quantity = 1, .price = u"1.00"_s, .amount = u"1.00"_s});
    // Every kind in the registry is run with and without subtotals. The only document lies in
    // October, so each grid has the caption row alone: one column per kind column, plus column 0.
    for (const ReportKind &k : family.kinds.kinds()) {
        SCOPED_TRACE(k.name.toStdString());
        for (bool subtotals : {true, false}) {
            const ReportGrid g = run(k.name, {.subtotals = subtotals});
            EXPECT_EQ(g.rows(), 1);
            EXPECT_EQ(g.cols(), k.columns.size() + 1);
        }
    }
}

TEST_P(FamilySummaryTest, PartnerGroupsCloseWithSubtotalsWhileTheBoxIsTicked)
{
    // Expected data rows, ordered by partner code and then goods code.
    const QList<QStringList> data{
        {u"A "_s, u"甲公司 "_s, u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"2"_s, u"10.00"_s, u"20.00"_s, u"3.40"_s, u"23.40"_s,
         u"1.00"_s},
        {u"A "_s, u"甲公司 "_s, u"SP2 "_s, u"长裤 "_s, u"条 "_s, u"1"_s, u"30.00"_s, u"30.00"_s, u"5.10"_s, u"35.10"_s,
         u"0.00"_s},
        {u"B "_s, u"乙公司 "_s, u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"3"_s, u"10.00"_s, u"30.00"_s, u"5.10"_s, u"35.10"_s,
         u"0.50"_s},
    };
    // Builds a 小计 or 合计 row with only the label and figure columns filled; 单价 stays empty.
    const auto sum = [](const QString &label, const QString &qty, const QString &je, const QString &se,
                        const QString &js, const QString &zr) {
        return QStringList{label, u""_s, u""_s, u""_s, u""_s, qty, u""_s, je, se, js, zr};
    };
    // For A: 2 + 1 = 3, 20.00 + 30.00 = 50.00, 3.40 + 5.10 = 8.50, 23.40 + 35.10 = 58.50 and 1.00
    // + 0 = 1.00. The total adds B's 3, 30.00, 5.10, 35.10 and 0.50.
    const QStringList subtotalA = sum(u"小计"_s, u"3"_s, u"50.00"_s, u"8.50"_s, u"58.50"_s, u"1.00"_s);
    const QStringList subtotalB = sum(u"小计"_s, u"3"_s, u"30.00"_s, u"5.10"_s, u"35.10"_s, u"0.50"_s);
    const QStringList total = sum(u"合计"_s, u"6"_s, u"80.00"_s, u"13.60"_s, u"93.60"_s, u"1.50"_s);

    twoGoods(x);
    x.partner(u"A"_s, u"甲公司"_s);
    x.partner(u"B"_s, u"乙公司"_s);
    // B's document is entered first, yet A comes first in the expected rows, so rows follow
    // partner code, not entry order.
    x.sell({.number = u"D3"_s, .partner = u"B"_s}, {.goods = u"SP1"_s,
                                                    .quantity = 3,
                                                    .price = u"10.00"_s,
                                                    .amount = u"30.00"_s,
                                                    .tax = u"5.10"_s,
                                                    .gross = u"35.10"_s,
                                                    .allowance = u"0.50"_s});
    x.sell({.number = u"D1"_s, .partner = u"A"_s}, {.goods = u"SP1"_s,
                                                    .quantity = 2,
                                                    .price = u"10.00"_s,
                                                    .amount = u"20.00"_s,
                                                    .tax = u"3.40"_s,
                                                    .gross = u"23.40"_s,
                                                    .allowance = u"1.00"_s});
    x.sell({.number = u"D2"_s, .partner = u"A"_s}, {.goods = u"SP2"_s,
                                                    .quantity = 1,
                                                    .price = u"30.00"_s,
                                                    .amount = u"30.00"_s,
                                                    .tax = u"5.10"_s,
                                                    .gross = u"35.10"_s});

    // As the family's window opens it, and with the box the other way.
    for (bool subtotals : {family.family.subtotalTicked, !family.family.subtotalTicked}) {
        SCOPED_TRACE(subtotals);
        const ReportGrid g = run(family.partnerKind, {.subtotals = subtotals});
        // With the box ticked, each partner group closes with its 小计 before the next group.
        // Unticked, the data rows run straight on to the 合计.
        const QList<QStringList> expected =
            subtotals ? QList<QStringList>{data[0], data[1], subtotalA, data[2], subtotalB, total}
                      : QList<QStringList>{data[0], data[1], data[2], total};
        EXPECT_EQ(body(g), expected);
        for (int r = 1; r < g.rows(); ++r) {
            const QString label = g.text(r, 1);
            // The expected tint follows the row's label; a data row has no tint, given as an
            // invalid QColor.
            const QColor colour = label == u"小计"_s   ? ReportGrid::SubtotalColor
                                  : label == u"合计"_s ? ReportGrid::TotalColor
                                                       : QColor();
            for (int col = 1; col < g.cols(); ++col)
                EXPECT_EQ(g.backColor(r, col), colour) << r << "," << col;
            // Data rows 270 twips; 小计 and 合计 keep the grid's default height.
            EXPECT_EQ(g.rowHeight(r), colour.isValid() ? ReportGrid::DefaultRowHeight : ReportGrid::DataRowHeight) << r;
        }
    }
}

TEST_P(FamilySummaryTest, ReturnsAndMissingPartners)
{
    twoGoods(x);
    x.partner(u"A"_s, u"甲公司"_s);
    // A's SP1 is 8 sold and 5 returned, giving quantity 3, amount 160.00 − 100.00 = 60.00 and tax
    // 0 − 17.00 = −17.00. The lines give no gross or allowance, so both show 0.00.
    x.sell({.number = u"D1"_s, .partner = u"A"_s},
           {.goods = u"SP1"_s, .quantity = 8, .price = u"20.00"_s, .amount = u"160.00"_s});
    x.sell({.number = u"R1"_s, .returned = true, .partner = u"A"_s},
           {.goods = u"SP1"_s, .quantity = 5, .price = u"20.00"_s, .amount = u"100.00"_s, .tax = u"17.00"_s});
    x.sell({.number = u"D2"_s, .partner = u"A"_s},
           {.goods = u"SP2"_s, .quantity = 1, .price = u"30.00"_s, .amount = u"30.00"_s});
    // A code no longer in the partner file: its code, a blank name, and it counts.
    x.sell({.number = u"D3"_s, .partner = u"ZZ"_s},
           {.goods = u"SP2"_s, .quantity = 2, .price = u"30.00"_s, .amount = u"60.00"_s});

    const ReportGrid g = run(family.partnerKind, {.subtotals = true});
    // The caption, A/SP1, A/SP2, A's 小计, ZZ/SP2, ZZ's 小计 and the 合计.
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(body(g)[0], (QStringList{u"A "_s, u"甲公司 "_s, u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"3"_s, u"20.00"_s,
                                       u"60.00"_s, u"-17.00"_s, u"0.00"_s, u"0.00"_s}));
    // Row 3 is A's 小计: 3 + 1 = 4 and 60.00 + 30.00 = 90.00.
    EXPECT_EQ(g.text(3, 6), u"4"_s);
    EXPECT_EQ(g.text(3, 8), u"90.00"_s);
    EXPECT_EQ(body(g)[3], (QStringList{u"ZZ "_s, u" "_s, u"SP2 "_s, u"长裤 "_s, u"条 "_s, u"2"_s, u"30.00"_s,
                                       u"60.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}));
    // The 合计 is 4 + 2 = 6 and 90.00 + 60.00 = 150.00; its tax is the return's −17.00 alone.
    EXPECT_EQ(g.text(6, 1), u"合计"_s);
    EXPECT_EQ(g.text(6, 6), u"6"_s);
    EXPECT_EQ(g.text(6, 8), u"150.00"_s);
    EXPECT_EQ(g.text(6, 9), u"-17.00"_s);

    // The goods-first twin: the partner is the second key, the missing one shown the same way.
    const ReportGrid byGoods = run(u"依货品、客户统计"_s, {.subtotals = true});
    // SP1's group holds A alone. SP2 holds A and then ZZ, with a 小计 of 1 + 2 = 3 and 30.00 + 60.00
    // = 90.00.
    EXPECT_EQ(
        body(byGoods),
        (QList<QStringList>{
            {u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"A "_s, u"甲公司 "_s, u"3"_s, u"20.00"_s, u"60.00"_s, u"-17.00"_s,
             u"0.00"_s, u"0.00"_s},
            {u"小计"_s, u""_s, u""_s, u""_s, u""_s, u"3"_s, u""_s, u"60.00"_s, u"-17.00"_s, u"0.00"_s, u"0.00"_s},
            {u"SP2 "_s, u"长裤 "_s, u"条 "_s, u"A "_s, u"甲公司 "_s, u"1"_s, u"30.00"_s, u"30.00"_s, u"0.00"_s,
             u"0.00"_s, u"0.00"_s},
            {u"SP2 "_s, u"长裤 "_s, u"条 "_s, u"ZZ "_s, u" "_s, u"2"_s, u"30.00"_s, u"60.00"_s, u"0.00"_s, u"0.00"_s,
             u"0.00"_s},
            {u"小计"_s, u""_s, u""_s, u""_s, u""_s, u"3"_s, u""_s, u"90.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s},
            {u"合计"_s, u""_s, u""_s, u""_s, u""_s, u"6"_s, u""_s, u"150.00"_s, u"-17.00"_s, u"0.00"_s, u"0.00"_s},
        }));
}

TEST_P(FamilySummaryTest, StaffGroupsAreCodesNotNames)
{
    twoGoods(x);
    // One line, reused by the three documents that name a staff code.
    const Fixture::Line one{.goods = u"SP1"_s, .quantity = 1, .price = u"10.00"_s, .amount = u"10.00"_s};
    // S2 and S1 share a name but stay two groups, with S1 first.
    x.sell({.number = u"D1"_s, .staff = u"S2"_s, .staffName = u"张三"_s}, one);
    x.sell({.number = u"D2"_s, .staff = u"S1"_s, .staffName = u"张三"_s}, one);
    x.sell({.number = u"D3"_s, .staff = u"S1"_s, .staffName = u"张三"_s}, one);
    // Without a staff code, stored empty or as nothing: one group.
    x.sell({.number = u"D4"_s}, one);
    x.sell({.number = u"D5"_s, .staff = QString(u""_s)},
           {.goods = u"SP2"_s, .quantity = 1, .price = u"30.00"_s, .amount = u"30.00"_s});

    // Each key joins columns 1 to 3, staff code, name and goods, so a 小计 row reads "小计//".
    const ReportGrid g = run(u"业绩统计表"_s, {.subtotals = true});
    QStringList keys, quantities;
    for (int r = 1; r < g.rows(); ++r) {
        keys.append(g.text(r, 1) + u'/' + g.text(r, 2) + u'/' + g.text(r, 3));
        quantities.append(g.text(r, 6));
    }
    // The blank group comes first and holds SP1 and SP2. Its 小计 is 2, with amount 10.00 + 30.00 =
    // 40.00 at row 3.
    EXPECT_EQ(keys, (QStringList{u" / /SP1 "_s, u" / /SP2 "_s, u"小计//"_s, u"S1 /张三 /SP1 "_s, u"小计//"_s,
                                 u"S2 /张三 /SP1 "_s, u"小计//"_s, u"合计//"_s}));
    EXPECT_EQ(quantities, (QStringList{u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"2"_s, u"1"_s, u"1"_s, u"5"_s}));
    EXPECT_EQ(g.text(3, 8), u"40.00"_s);
}

TEST_P(FamilySummaryTest, DepartmentsAndLocations)
{
    twoGoods(x);
    // D1, D2 and D4 carry a null location; D3 is at 门店.
    x.sell({.number = u"D1"_s},
           {.goods = u"SP1"_s, .quantity = 2, .price = u"10.00"_s, .amount = u"20.00"_s, .location = QVariant()});
    x.sell({.number = u"D2"_s},
           {.goods = u"SP1"_s, .quantity = 1, .price = u"10.00"_s, .amount = u"10.00"_s, .location = QVariant()});
    x.sell({.number = u"D3"_s},
           {.goods = u"SP1"_s, .quantity = 4, .price = u"10.00"_s, .amount = u"40.00"_s, .location = u"门店"_s});
    x.sell({.number = u"D4"_s},
           {.goods = u"SP2"_s, .quantity = 1, .price = u"30.00"_s, .amount = u"30.00"_s, .location = QVariant()});

    // No window writes a department: one blank group, its 小计 the same as the 合计.
    const ReportGrid byDepartment = run(u"依部门、货品统计"_s, {.subtotals = true});
    // SP1 is 2 + 1 + 4 = 7, then come SP2, the 小计 and the 合计. The amount is 20.00 + 10.00 + 40.00
    // + 30.00 = 100.00.
    const QList<QStringList> d = body(byDepartment);
    ASSERT_EQ(d.size(), 4);
    EXPECT_EQ(d[0].mid(0, 5), (QStringList{u" "_s, u"SP1 "_s, u"衬衫 "_s, u"件 "_s, u"7"_s}));
    EXPECT_EQ(d[1].mid(0, 2), (QStringList{u" "_s, u"SP2 "_s}));
    EXPECT_EQ(d[2][0], u"小计"_s);
    EXPECT_EQ(d[3][0], u"合计"_s);
    EXPECT_EQ(d[2].mid(1), d[3].mid(1));
    EXPECT_EQ(d[3], (QStringList{u"合计"_s, u""_s, u""_s, u""_s, u"8"_s, u""_s, u"100.00"_s, u"0.00"_s, u"0.00"_s,
                                 u"0.00"_s}));
    // Grid row 3 is d[2], the 小计.
    for (int col = 1; col < byDepartment.cols(); ++col)
        EXPECT_EQ(byDepartment.backColor(3, col), ReportGrid::SubtotalColor);

    // Lines without a location: one blank-location row per goods, before the named ones.
    const ReportGrid byLocation = run(u"依货品、仓库统计"_s, {.subtotals = true});
    // SP1's two null-location lines, 2 + 1 = 3, form a blank-location row before 门店's 4.
    QStringList rows;
    for (const QStringList &r : body(byLocation))
        rows.append(r.mid(0, 5).join(u'/'));
    EXPECT_EQ(rows, (QStringList{u"SP1 /衬衫 /件 / /3"_s, u"SP1 /衬衫 /件 /门店 /4"_s, u"小计////7"_s,
                                 u"SP2 /长裤 /条 / /1"_s, u"小计////1"_s, u"合计////8"_s}));
}

TEST_P(FamilySummaryTest, AmountsAveragesAndPrefixes)
{
    // A prefix of three characters: A01001 and A01002 share A01, while the two-character codes
    // keep their whole code.
    x.goods({.code = u"A01001"_s, .name = u"甲"_s, .unit = u"个"_s, .prefix = 3});
    x.goods({.code = u"A01002"_s, .name = u"甲"_s, .unit = u"个"_s, .prefix = 3});
    x.goods({.code = u"B1"_s, .name = u"乙"_s, .unit = u"个"_s, .prefix = 3});
    x.goods({.code = u"C1"_s, .name = u"丙"_s, .unit = u"个"_s, .prefix = 3});
    x.goods({.code = u"D1"_s, .name = u"丁"_s, .unit = u"个"_s, .prefix = 3});
    // 单价 is the plain average of the lines' unit prices: 15.00, not 19.00.
    x.sell({.number = u"P1"_s}, {.goods = u"A01001"_s, .quantity = 1, .price = u"10.00"_s, .amount = u"10.00"_s});
    x.sell({.number = u"P2"_s}, {.goods = u"A01002"_s, .quantity = 9, .price = u"20.00"_s, .amount = u"180.00"_s});
    // Exact sums.
    x.sell({.number = u"Q1"_s, .partner = u"002"_s},
           {.goods = u"B1"_s, .quantity = 1, .price = u"0.10"_s, .amount = u"0.10"_s});
    x.sell({.number = u"Q2"_s, .partner = u"002"_s},
           {.goods = u"C1"_s, .quantity = 1, .price = u"0.20"_s, .amount = u"0.20"_s});
    x.sell({.number = u"Q3"_s, .partner = u"003"_s},
           {.goods = u"B1"_s, .quantity = 1, .price = u"1234567.5"_s, .amount = u"1234567.50"_s});
    x.sell({.number = u"Q4"_s, .partner = u"003"_s},
           {.goods = u"C1"_s, .quantity = 1.23456, .price = u"0.39"_s, .amount = u"0.39"_s});
    x.sell({.number = u"Q5"_s, .returned = true, .partner = u"003"_s},
           {.goods = u"D1"_s, .quantity = 1, .price = u"20.00"_s, .amount = u"20.00"_s});

    // P1 and P2 name no partner and are expected under 001. For 002, 0.10 + 0.20 = 0.30 exactly.
    // For 003, 1,234,567.50 + 0.39 − 20.00 = 1,234,547.89 and 1 + 1.23456 − 1 shows as 1.2346,
    // with the return as −1 and −20.00. The 合计 is 10 + 2 + 1.23456 = 13.2346 and 190.00 + 0.30 +
    // 1,234,547.89 = 1,234,738.19.
    const ReportGrid g = run(family.partnerKind, {.subtotals = true});
    QStringList cells;
    // Keeps partner code, goods code, quantity, 单价 and amount, at body indices 0, 2, 5, 6 and 7.
    for (const QStringList &r : body(g))
        cells.append(QStringList{r[0], r[2], r[5], r[6], r[7]}.join(u'/'));
    EXPECT_EQ(cells, (QStringList{u"001 /A01001 /1/10.00/10.00"_s, u"001 /A01002 /9/20.00/180.00"_s,
                                  u"小计//10//190.00"_s, u"002 /B1 /1/0.10/0.10"_s, u"002 /C1 /1/0.20/0.20"_s,
                                  u"小计//2//0.30"_s, u"003 /B1 /1/1,234,567.50/1,234,567.50"_s,
                                  u"003 /C1 /1.2346/0.39/0.39"_s, u"003 /D1 /-1/20.00/-20.00"_s,
                                  u"小计//1.2346//1,234,547.89"_s, u"合计//13.2346//1,234,738.19"_s}));

    // By prefix: A01001 and A01002 make one row "A01 ", its 单价 the average of both lines.
    const ReportGrid byPrefix = run(family.partnerKind, {.BO_FL = true, .subtotals = true});
    // The group keeps A01001's name 甲 and sums 1 + 9 = 10. Row 2 is 001's 小计, since that partner
    // has no other goods.
    EXPECT_EQ(byPrefix.text(1, 3), u"A01 "_s);
    EXPECT_EQ(byPrefix.text(1, 4), u"甲 "_s);
    EXPECT_EQ(byPrefix.text(1, 6), u"10"_s);
    EXPECT_EQ(byPrefix.text(1, 7), u"15.00"_s);
    EXPECT_EQ(byPrefix.text(1, 8), u"190.00"_s);
    EXPECT_EQ(byPrefix.text(2, 1), u"小计"_s);
}
