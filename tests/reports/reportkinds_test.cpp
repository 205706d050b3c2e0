// The report kinds of both families, one table: family, kind, fixture, the window's state, and
// the rows the grid must hold below its caption row.
#include "core/database.h"
#include "output/reportgrid.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/reportquery.h"
#include "reports/saleskinds.h"

#include "reportfixture.h"
#include "support/testsupport.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// One row of the table that EachKindFillsItsRows runs. The cases are built positionally, so the
// three flags after rows are set in declaration order (subtotalBox, then SecCB, then BO_FL). Each
// flag not given keeps the default written here.
struct KindCase {
    const char *name;
    const ReportFamily &family;
    QString kind;
    std::function<void(test::ReportFixture &)> fixture;
    // The expected text of grid rows 1 to n. Grid row r is compared with rows[r - 1], so the
    // caption row 0 and the grid's column 0 are never compared.
    QList<QStringList> rows; // rows 1 to n, columns 1 to the last
    // Passed as ReportContext::subtotals. The purchase daily cases expect a 小计 row even when this
    // is false, while the sales daily case and the first brief case expect none.
    bool subtotalBox = false;
    // Passed as ReportContext::SecCB, the see-costs right. With false, the sales daily case
    // expects empty cost cells, but the purchase daily case still expects figures there.
    bool SecCB = true;
    // Passed as ReportContext::BO_FL. Only the two prefix cases set it, and they expect goods keys
    // cut to "A01" or left blank.
    bool BO_FL = false;
};

// Goods every case may use.
void stock(test::ReportFixture &f)
{
    // Goods are given as code, name, unit, then two prices. The rows below show the first price in
    // the list-price cells and the second in the cost cells: for example G1 gives 12.00 and 8.00.
    f.goods(u"G1"_s, u"衬衫"_s, u"件"_s, u"12.00"_s, u"8.00"_s);
    f.goods(u"G2"_s, u"长裤"_s, u"条"_s, u"20.00"_s, u"15.00"_s);
    // Prices of 2.125 and 3 let a case check that money keeps a third decimal (2.125) and pads to
    // two (3.00).
    f.goods(u"G3"_s, u"刀具"_s, u"把"_s, u"2.125"_s, u"3"_s);
    f.goods(u"G4"_s, u"毛巾"_s, u"条"_s, u"10.00"_s, u"7.00"_s);
    // The two goods the prefix cases group under "A01". They are stored with partBz 3.
    f.goods(u"A01001"_s, u"甲一"_s, u"个"_s, u"6.00"_s, u"4.00"_s, QString(), 3);
    f.goods(u"A01002"_s, u"甲二"_s, u"只"_s, u"9.00"_s, u"5.00"_s, QString(), 3);
}

// Both dates fall inside the September 2004 range the test asks for.
const QDate Sep1{2004, 9, 1};
const QDate Sep3{2004, 9, 3};

// A "小计" or "合计" row of the daily report: quantity, list amount, purchase amount, actual
// amount, discount amount, margin.
QStringList daySums(const QString &label, const QString &qty, const QString &list, const QString &cost,
                    const QString &actual, const QString &discount, const QString &margin)
{
    // Fourteen cells, matching daily-report grid columns 1 to 14. The label takes the date column,
    // and code, name, unit, the three price-like columns and the discount percentage stay blank.
    return {label, u""_s, u""_s, u""_s, qty, u""_s, u""_s, u""_s, list, cost, actual, u""_s, discount, margin};
}

// A "小计" or "合计" row of the daily brief: quantity, amount, allowance.
QStringList briefSums(const QString &label, const QString &qty, const QString &amount, const QString &allowance)
{
    // Ten cells, matching the brief's captions. Quantity sits under 数量, amount under 实收金额 and
    // allowance under 折让金额.
    return {label, u""_s, u""_s, u""_s, qty, u""_s, u""_s, amount, u""_s, allowance};
}

// One line of 10 × G1 at 9.00 less 10 %, on 2004/09/01, and its daily-report row.
void oneReceipt(test::ReportFixture &f)
{
    // The discount is 90 and the amount is 90.00, so the actual amount falls short of the list
    // amount of 10 × 12.00.
    f.bill(u"P1"_s, Sep1, u"G1"_s, 10, u"9.00"_s, u"90.00"_s, 90);
}
const QStringList OneReceiptRow{u"2004/09/01"_s, u"G1"_s,    u"衬衫 "_s, u"件 "_s,    u"10"_s,
                                u"9.00"_s,       u"12.00"_s, u"8.00"_s,  u"120.00"_s, u"80.00"_s,
                                u"90.00"_s,      u"90.00"_s, u"30.00"_s, u"10.00"_s};

// Two days with one bill each, plus a third bill that the September criteria exclude. The 合计
// therefore sums only the first two: 2 + 3 = 5 units, 24.00 + 60.00 = 84.00, and margin 8.00 +
// 15.00 = 23.00.
void twoDays(test::ReportFixture &f)
{
    f.bill(u"P1"_s, Sep1, u"G1"_s, 2, u"12.00"_s, u"24.00"_s);
    f.bill(u"P2"_s, Sep3, u"G2"_s, 3, u"20.00"_s, u"60.00"_s);
    f.bill(u"P3"_s, {2004, 10, 1}, u"G2"_s, 9, u"20.00"_s, u"180.00"_s); // outside the range
}

// Each expected row was traced by hand from the goods in stock() and the bills of its case.
QList<KindCase> cases()
{
    const ReportFamily &purchase = ReportFamily::purchase();
    const ReportFamily &sales = ReportFamily::sales();
    const QString daily = u"进货日报表"_s;
    const QString brief = u"进货日报简表"_s;
    return {
        {"purchase daily: nothing in the range leaves the caption row", purchase, daily, {}, {}},
        {"purchase daily: one day, box unticked, its 小计 equals the 合计",
         purchase,
         daily,
         oneReceipt,
         {OneReceiptRow, daySums(u"小计"_s, u"10"_s, u"120.00"_s, u"80.00"_s, u"90.00"_s, u"30.00"_s, u"10.00"_s),
          daySums(u"合计"_s, u"10"_s, u"120.00"_s, u"80.00"_s, u"90.00"_s, u"30.00"_s, u"10.00"_s)}},
        {"purchase daily: without the see-costs right the cost cells still hold their figures",
         purchase,
         daily,
         oneReceipt,
         {OneReceiptRow, daySums(u"小计"_s, u"10"_s, u"120.00"_s, u"80.00"_s, u"90.00"_s, u"30.00"_s, u"10.00"_s),
          daySums(u"合计"_s, u"10"_s, u"120.00"_s, u"80.00"_s, u"90.00"_s, u"30.00"_s, u"10.00"_s)},
         false,
         false},
        {"purchase daily: each 小计 covers its own day",
         purchase,
         daily,
         twoDays,
         {{u"2004/09/01"_s, u"G1"_s, u"衬衫 "_s, u"件 "_s, u"2"_s, u"12.00"_s, u"12.00"_s, u"8.00"_s, u"24.00"_s,
           u"16.00"_s, u"24.00"_s, u"100.00"_s, u"0.00"_s, u"8.00"_s},
          daySums(u"小计"_s, u"2"_s, u"24.00"_s, u"16.00"_s, u"24.00"_s, u"0.00"_s, u"8.00"_s),
          {u"2004/09/03"_s, u"G2"_s, u"长裤 "_s, u"条 "_s, u"3"_s, u"20.00"_s, u"20.00"_s, u"15.00"_s, u"60.00"_s,
           u"45.00"_s, u"60.00"_s, u"100.00"_s, u"0.00"_s, u"15.00"_s},
          daySums(u"小计"_s, u"3"_s, u"60.00"_s, u"45.00"_s, u"60.00"_s, u"0.00"_s, u"15.00"_s),
          daySums(u"合计"_s, u"5"_s, u"84.00"_s, u"61.00"_s, u"84.00"_s, u"0.00"_s, u"23.00"_s)}},
        {"purchase daily: a receipt and a return net into one row; cancelling ones show zeros",
         purchase,
         daily,
         [](test::ReportFixture &f) {
             // The G1 receipt and its equal return cancel to quantity 0. The expected row still
             // shows the 90.00 discount but holds "0" as the price and zeros as the amounts.
             f.bill(u"P1"_s, Sep1, u"G1"_s, 4, u"9.00"_s, u"36.00"_s, 90);
             f.bill(u"R1"_s, Sep1, u"G1"_s, 4, u"9.00"_s, u"36.00"_s, 90, true);
             f.bill(u"P2"_s, Sep1, u"G2"_s, 5, u"20.00"_s, u"100.00"_s);
             // A return of 2 against a receipt of 5 nets to 3 units and 100.00 − 40.00 = 60.00.
             f.bill(u"R2"_s, Sep1, u"G2"_s, 2, u"20.00"_s, u"40.00"_s, 100, true);
         },
         {{u"2004/09/01"_s, u"G1"_s, u"衬衫 "_s, u"件 "_s, u"0"_s, u"0"_s, u"12.00"_s, u"8.00"_s, u"0.00"_s, u"0.00"_s,
           u"0.00"_s, u"90.00"_s, u"0.00"_s, u"0.00"_s},
          {u"2004/09/01"_s, u"G2"_s, u"长裤 "_s, u"条 "_s, u"3"_s, u"20.00"_s, u"20.00"_s, u"15.00"_s, u"60.00"_s,
           u"45.00"_s, u"60.00"_s, u"100.00"_s, u"0.00"_s, u"15.00"_s},
          daySums(u"小计"_s, u"3"_s, u"60.00"_s, u"45.00"_s, u"60.00"_s, u"0.00"_s, u"15.00"_s),
          daySums(u"合计"_s, u"3"_s, u"60.00"_s, u"45.00"_s, u"60.00"_s, u"0.00"_s, u"15.00"_s)}},
        {"purchase daily: two unit prices give two rows of one discount",
         purchase,
         daily,
         [](test::ReportFixture &f) {
             // The same goods at two prices stay as two rows, with 10.00 before 11.00. Discount
             // amounts are 12 − 10 = 2.00 and 12 − 11 = 1.00, and margins are 10 − 8 = 2.00 and 11
             // − 8 = 3.00, so the 小计 holds 3.00 and 5.00.
             f.bill(u"P1"_s, Sep1, u"G1"_s, 1, u"11.00"_s, u"11.00"_s);
             f.bill(u"P2"_s, Sep1, u"G1"_s, 1, u"10.00"_s, u"10.00"_s);
         },
         {{u"2004/09/01"_s, u"G1"_s, u"衬衫 "_s, u"件 "_s, u"1"_s, u"10.00"_s, u"12.00"_s, u"8.00"_s, u"12.00"_s,
           u"8.00"_s, u"10.00"_s, u"100.00"_s, u"2.00"_s, u"2.00"_s},
          {u"2004/09/01"_s, u"G1"_s, u"衬衫 "_s, u"件 "_s, u"1"_s, u"11.00"_s, u"12.00"_s, u"8.00"_s, u"12.00"_s,
           u"8.00"_s, u"11.00"_s, u"100.00"_s, u"1.00"_s, u"3.00"_s},
          daySums(u"小计"_s, u"2"_s, u"24.00"_s, u"16.00"_s, u"21.00"_s, u"3.00"_s, u"5.00"_s),
          daySums(u"合计"_s, u"2"_s, u"24.00"_s, u"16.00"_s, u"21.00"_s, u"3.00"_s, u"5.00"_s)}},
        {"purchase daily: goods missing from the goods file",
         purchase,
         daily,
         [](test::ReportFixture &f) { f.bill(u"P1"_s, Sep1, u"NOPE"_s, 2, u"5.00"_s, u"10.00"_s); },
         {{u"2004/09/01"_s, u"NOPE"_s, u" "_s, u" "_s, u"2"_s, u"5.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
           u"10.00"_s, u"100.00"_s, u"-10.00"_s, u"10.00"_s},
          daySums(u"小计"_s, u"2"_s, u"0.00"_s, u"0.00"_s, u"10.00"_s, u"-10.00"_s, u"10.00"_s),
          daySums(u"合计"_s, u"2"_s, u"0.00"_s, u"0.00"_s, u"10.00"_s, u"-10.00"_s, u"10.00"_s)}},
        {"purchase daily: money has separators and two to four decimals",
         purchase,
         daily,
         [](test::ReportFixture &f) { f.bill(u"P1"_s, Sep1, u"G3"_s, 1, u"1234.50"_s, u"1234.50"_s); },
         {{u"2004/09/01"_s, u"G3"_s, u"刀具 "_s, u"把 "_s, u"1"_s, u"1,234.50"_s, u"2.125"_s, u"3.00"_s, u"2.125"_s,
           u"3.00"_s, u"1,234.50"_s, u"100.00"_s, u"-1,232.375"_s, u"1,231.50"_s},
          daySums(u"小计"_s, u"1"_s, u"2.125"_s, u"3.00"_s, u"1,234.50"_s, u"-1,232.375"_s, u"1,231.50"_s),
          daySums(u"合计"_s, u"1"_s, u"2.125"_s, u"3.00"_s, u"1,234.50"_s, u"-1,232.375"_s, u"1,231.50"_s)}},
        {"sales daily: the unticked box leaves out the 小计, the cost cells stay empty without the right",
         sales,
         u"销售日报表"_s,
         oneReceipt,
         {{u"2004/09/01"_s, u"G1"_s, u"衬衫 "_s, u"件 "_s, u"10"_s, u"9.00"_s, u"12.00"_s, u""_s, u"120.00"_s, u""_s,
           u"90.00"_s, u"90.00"_s, u"30.00"_s, u""_s},
          daySums(u"合计"_s, u"10"_s, u"120.00"_s, u""_s, u"90.00"_s, u"30.00"_s, u""_s)},
         false,
         false},
        {"purchase brief: nothing in the range, no 合计", purchase, brief, {}, {}},
        {"purchase brief: 10 at 9.00 of goods priced 10.00, no 小计 as opened",
         purchase,
         brief,
         [](test::ReportFixture &f) {
             // G4 lists at 10.00, so 10 units at 9.00 give an allowance of 10 × 1.00 = 10.00 and
             // the bill at list price gives 0.00. The 合计 is 11 units, 100.00 and 10.00.
             f.bill(u"P1"_s, Sep1, u"G4"_s, 10, u"9.00"_s, u"90.00"_s, 90);
             f.bill(u"P2"_s, Sep3, u"G4"_s, 1, u"10.00"_s, u"10.00"_s);
         },
         {{u"2004/09/01"_s, u"G4"_s, u"毛巾 "_s, u"条 "_s, u"10"_s, u"10.00"_s, u"9.00"_s, u"90.00"_s, u"90"_s,
           u"10.00"_s},
          {u"2004/09/03"_s, u"G4"_s, u"毛巾 "_s, u"条 "_s, u"1"_s, u"10.00"_s, u"10.00"_s, u"10.00"_s, u"100"_s,
           u"0.00"_s},
          briefSums(u"合计"_s, u"11"_s, u"100.00"_s, u"10.00"_s)}},
        {"purchase brief: ticked before the run, every day ends with its 小计",
         purchase,
         brief,
         [](test::ReportFixture &f) {
             // On the first day G1 comes before G4, and the day's 小计 adds 1 + 10 units and 12.00 +
             // 90.00 = 102.00.
             f.bill(u"P1"_s, Sep1, u"G4"_s, 10, u"9.00"_s, u"90.00"_s, 90);
             f.bill(u"P2"_s, Sep1, u"G1"_s, 1, u"12.00"_s, u"12.00"_s);
             f.bill(u"P3"_s, Sep3, u"G4"_s, 1, u"10.00"_s, u"10.00"_s);
         },
         {{u"2004/09/01"_s, u"G1"_s, u"衬衫 "_s, u"件 "_s, u"1"_s, u"12.00"_s, u"12.00"_s, u"12.00"_s, u"100"_s,
           u"0.00"_s},
          {u"2004/09/01"_s, u"G4"_s, u"毛巾 "_s, u"条 "_s, u"10"_s, u"10.00"_s, u"9.00"_s, u"90.00"_s, u"90"_s,
           u"10.00"_s},
          briefSums(u"小计"_s, u"11"_s, u"102.00"_s, u"10.00"_s),
          {u"2004/09/03"_s, u"G4"_s, u"毛巾 "_s, u"条 "_s, u"1"_s, u"10.00"_s, u"10.00"_s, u"10.00"_s, u"100"_s,
           u"0.00"_s},
          briefSums(u"小计"_s, u"1"_s, u"10.00"_s, u"0.00"_s),
          briefSums(u"合计"_s, u"12"_s, u"112.00"_s, u"10.00"_s)},
         true},
        {"purchase brief: returns beyond the receipts of a day show negative",
         purchase,
         brief,
         [](test::ReportFixture &f) {
             // Returning 3 against 1 received nets to −2 units and −20.00. The allowance is −2 ×
             // (12.00 − 10.00) = −4.00.
             f.bill(u"P1"_s, Sep1, u"G1"_s, 1, u"10.00"_s, u"10.00"_s);
             f.bill(u"R1"_s, Sep1, u"G1"_s, 3, u"10.00"_s, u"30.00"_s, 100, true);
         },
         {{u"2004/09/01"_s, u"G1"_s, u"衬衫 "_s, u"件 "_s, u"-2"_s, u"12.00"_s, u"10.00"_s, u"-20.00"_s, u"100"_s,
           u"-4.00"_s},
          briefSums(u"合计"_s, u"-2"_s, u"-20.00"_s, u"-4.00"_s)}},
        {"purchase brief: goods grouped by a three-character prefix take one goods record",
         purchase,
         brief,
         [](test::ReportFixture &f) {
             // Both codes share the prefix "A01". The expected row takes 甲一's name, unit and 6.00
             // list price, so the allowance is 3 × 6.00 − 15.00 = 3.00.
             f.bill(u"P1"_s, Sep1, u"A01002"_s, 2, u"5.00"_s, u"10.00"_s);
             f.bill(u"P2"_s, Sep1, u"A01001"_s, 1, u"5.00"_s, u"5.00"_s);
         },
         {{u"2004/09/01"_s, u"A01"_s, u"甲一 "_s, u"个 "_s, u"3"_s, u"6.00"_s, u"5.00"_s, u"15.00"_s, u"100"_s,
           u"3.00"_s},
          briefSums(u"合计"_s, u"3"_s, u"15.00"_s, u"3.00"_s)},
         false,
         true,
         true},
        {"purchase brief: by prefix, goods missing from the goods file have a blank key",
         purchase,
         brief,
         [](test::ReportFixture &f) { f.bill(u"P1"_s, Sep1, u"ZZ9"_s, 1, u"5.00"_s, u"5.00"_s); },
         {{u"2004/09/01"_s, u" "_s, u" "_s, u" "_s, u"1"_s, u"0.00"_s, u"5.00"_s, u"5.00"_s, u"100"_s, u"-5.00"_s},
          briefSums(u"合计"_s, u"1"_s, u"5.00"_s, u"-5.00"_s)},
         false,
         true,
         true},
    };
}

// Chooses the registry by the family's address, so only the very object ReportFamily::sales()
// returns maps to the sales kinds.
const ReportKindRegistry &kindsOf(const ReportFamily &family)
{
    return &family == &ReportFamily::sales() ? salesReportKinds() : purchaseReportKinds();
}

} // namespace

// Each case fills a fresh file, so no case sees another's documents. The goods go in before the
// case's bills.
TEST(ReportKindsTest, EachKindFillsItsRows)
{
    for (const KindCase &kc : cases()) {
        SCOPED_TRACE(kc.name);
        test::TempDb db;
        test::ReportFixture f(db.db(), kc.family);
        stock(f);
        // Cases written with {} have an empty fixture, and calling it would throw, so only a set
        // one is called.
        if (kc.fixture)
            kc.fixture(f);
        // September 2004, approved documents, returns included.
        ReportCriteria c;
        c.from = QDate(2004, 9, 1);
        c.to = QDate(2004, 9, 30);
        // Returns are included, so a return's bill nets against the receipts of its day.
        c.returns = 1;
        const ReportFilter filter = MakeWhereSql(kc.family, c).Str_WhereSql;
        const ReportContext ctx{.family = kc.family,
                                .db = db.db(),
                                .filter = filter,
                                .BO_FL = kc.BO_FL,
                                .SecCB = kc.SecCB,
                                .subtotals = kc.subtotalBox};
        ReportGrid g;
        ASSERT_TRUE(RepBrush(kindsOf(kc.family), kc.kind, ctx, g));
        // The extra row is the caption row, which the expected rows leave out.
        ASSERT_EQ(g.rows(), kc.rows.size() + 1);
        for (int r = 1; r < g.rows(); ++r) {
            SCOPED_TRACE(r);
            QStringList cells;
            for (int col = 1; col < g.cols(); ++col)
                cells.append(g.text(r, col));
            EXPECT_EQ(cells, kc.rows[r - 1]);
            // The first cell picks the tint every cell of the row must have: the subtotal colour
            // for 小计, the total colour for 合计, and a default QColor for any other row.
            const QString label = cells.value(0);
            const QColor tint = label == u"小计"_s   ? ReportGrid::SubtotalColor
                                : label == u"合计"_s ? ReportGrid::TotalColor
                                                     : QColor();
            for (int col = 1; col < g.cols(); ++col)
                EXPECT_EQ(g.backColor(r, col), tint);
        }
    }
}

TEST(ReportKindsTest, PurchaseKindsCaptionsAndWidths)
{
    test::TempDb db;
    const ReportFilter filter = MakeWhereSql(ReportFamily::purchase(), {}).Str_WhereSql;
    // Runs once with the see-costs right and once without. The brief's captions and widths are
    // expected to be the same either way.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        const ReportContext ctx{.family = ReportFamily::purchase(), .db = db.db(), .filter = filter, .SecCB = right};
        ReportGrid daily;
        ASSERT_TRUE(RepBrush(purchaseReportKinds(), u"进货日报表"_s, ctx, daily));
        ASSERT_EQ(daily.cols(), 15);
        EXPECT_EQ(daily.text(0, 6), u"本日销价"_s);
        // Cost columns 8, 10 and 14 are expected to be zero width without the right. Every other
        // column keeps the width listed here.
        for (int c = 1; c < 15; ++c) {
            const bool cost = c == 8 || c == 10 || c == 14;
            EXPECT_EQ(daily.colWidth(c), cost && !right     ? 0
                                         : c == 1           ? 1000
                                         : c == 2 || c == 3 ? 2000
                                         : c == 4           ? 500
                                                            : 1100)
                << c;
        }
        ReportGrid brief;
        ASSERT_TRUE(RepBrush(purchaseReportKinds(), u"进货日报简表"_s, ctx, brief));
        QStringList captions;
        QList<int> widths;
        for (int c = 1; c < brief.cols(); ++c) {
            captions.append(brief.text(0, c));
            widths.append(brief.colWidth(c));
        }
        EXPECT_EQ(captions, (QStringList{u"日期"_s, u"货品编号"_s, u"货品名称"_s, u"单位"_s, u"数量"_s, u"原价"_s,
                                         u"实价"_s, u"实收金额"_s, u"折扣"_s, u"折让金额"_s}));
        // The widths are compared for columns 1 to 10 only. Column 0 is checked on its own just
        // below and must be zero width.
        EXPECT_EQ(widths, (QList<int>{1000, 2000, 2000, 500, 1200, 1200, 1200, 1200, 1000, 1000}));
        EXPECT_EQ(brief.colWidth(0), 0);
        EXPECT_EQ(brief.rowHeight(0), ReportGrid::CaptionRowHeight);
    }
}

TEST(ReportKindsTest, NamesNoPartSpecifiesRunNothing)
{
    test::TempDb db;
    const ReportFilter filter;
    // The sales registry knows none of these names, including the purchase family's daily report.
    // The grid is then expected to stay without even a caption row.
    for (const QString &name : {u"销售日报简表"_s, u"贵宾卡统计"_s, u"进货日报表"_s}) {
        const ReportContext ctx{.family = ReportFamily::sales(), .db = db.db(), .filter = filter};
        ReportGrid g;
        EXPECT_FALSE(RepBrush(salesReportKinds(), name, ctx, g)) << name.toStdString();
        EXPECT_EQ(g.rows(), 0);
    }
    const ReportContext ctx{.family = ReportFamily::purchase(), .db = db.db(), .filter = filter};
    // Names must match exactly: the empty name, a trailing space and the other family's name are
    // all rejected.
    for (const QString &name : {u""_s, u"进货日报表 "_s, u"销售日报表"_s}) {
        ReportGrid g;
        EXPECT_FALSE(RepBrush(purchaseReportKinds(), name, ctx, g)) << name.toStdString();
    }
}

TEST(ReportKindsTest, AFailingStatementLeavesTheCaptionRowAlone)
{
    test::TempDb db;
    const ReportFilter filter;
    ReportKindRegistry kinds;
    // The fill adds half a row before its statement fails, so the test can check what the grid
    // keeps after the error.
    kinds.add({.name = u"坏"_s, .columns = {{u"甲"_s, 1000}}, .fill = [](const ReportContext &c, ReportGrid &g) {
                   g.setText(g.addRow(), 1, u"半行"_s);
                   forEachReportRow(c.db, u"SELECT nothing FROM nowhere"_s, {}, [](const QSqlQuery &) {});
               }});
    const ReportContext ctx{.family = ReportFamily::purchase(), .db = db.db(), .filter = filter};
    ReportGrid g;
    // RepBrush is expected to let the DbError through, with its text set, rather than return.
    try {
        RepBrush(kinds, u"坏"_s, ctx, g);
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    // Only the caption row is left after the error, which shows the half-filled row was removed.
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.text(0, 1), u"甲"_s);
}

TEST(ReportKindsTest, TheKindsSubtotalRuleOverridesTheBox)
{
    test::TempDb db;
    const ReportFilter filter;
    // The probe records the subtotals flag each kind's fill receives. ByBox follows the box,
    // Always gives true whatever the box says, and Never gives false.
    bool seen = true;
    ReportKindRegistry kinds;
    const auto probe = [&seen](const ReportContext &c, ReportGrid &) { seen = c.subtotals; };
    kinds.add({.name = u"按框"_s, .columns = {}, .fill = probe, .subtotals = ReportKind::Subtotals::ByBox});
    kinds.add({.name = u"总是"_s, .columns = {}, .fill = probe, .subtotals = ReportKind::Subtotals::Always});
    kinds.add({.name = u"从不"_s, .columns = {}, .fill = probe, .subtotals = ReportKind::Subtotals::Never});
    for (bool box : {true, false}) {
        const ReportContext ctx{.family = ReportFamily::purchase(), .db = db.db(), .filter = filter, .subtotals = box};
        ReportGrid g;
        RepBrush(kinds, u"按框"_s, ctx, g);
        EXPECT_EQ(seen, box);
        RepBrush(kinds, u"总是"_s, ctx, g);
        EXPECT_TRUE(seen);
        RepBrush(kinds, u"从不"_s, ctx, g);
        EXPECT_FALSE(seen);
    }
}
