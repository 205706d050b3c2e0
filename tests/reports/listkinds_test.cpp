// The detail lists, goods summaries, document lists and packing lists, run on each family's
// registry over documents written straight into that family's tables.
#include "core/currency.h"
#include "output/reportgrid.h"
#include "reports/listkinds.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/saleskinds.h"

#include "reportfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

struct FamilyCase {
    const char *label;
    const ReportFamily &(*family)();
    const ReportKindRegistry &(*kinds)();
    QString detail;
    QString documents;
    QString moved; // the goods summary's word for bills
    // The detail and document lists subtotal whatever the box shows.
    bool listsAlwaysSubtotal;
};

void PrintTo(const FamilyCase &c, std::ostream *os)
{
    *os << c.label;
}

// The summary and packing kinds go by one name in both families, so they are shared here, while
// the detail and document list names come from each FamilyCase.
const QString Summary = u"依货品统计"_s;
const QString Packing = u"出货包装明细表"_s;

// Each test runs once per FamilyCase. It writes goods, partners, documents and lines through the
// fixture, then builds a grid with run() and compares cells. Column 0 of a grid is never compared;
// rows and sums are given from column 1.
class ListKindsTest : public ::testing::TestWithParam<FamilyCase> {
protected:
    const ReportFamily &family() const { return GetParam().family(); }

    // Forwards to the fixture with a fixed "0" in the slot before the purchase price and an empty
    // string after it. `prefix` is passed through; the prefix tests give 3 or 2 and see codes cut
    // to that many characters.
    void goods(const QString &code, const QString &name, const QString &unit = u"件"_s,
               const QString &purchasePrice = u"0"_s, int prefix = 0)
    {
        f.goods(code, name, unit, u"0"_s, purchasePrice, QString(), prefix);
    }
    void partner(const QString &code, const QString &name) { f.partner(code, name); }
    // An approved document; a return when `returned`.
    void doc(const QString &number, QDate date, bool returned = false, const QString &partnerCode = u"P1"_s,
             const QVariant &shipped = {})
    {
        f.document({.number = number, .date = date, .returned = returned, .partner = partnerCode, .shipped = shipped});
    }
    // A line as the lists read it: a quantity of 1 in a blank box, sent by 快递, unless the case
    // says otherwise; amounts the case does not give are stored as a document stores them
    // (each price × quantity to the cent, the tax their difference).
    using Line = test::ReportFixture::Line;
    // Only fields the case leaves unset are filled in. Because a zero quantity is replaced by 1, a
    // line of quantity 0 cannot be written through this helper.
    void line(Line l)
    {
        // An invalid QVariant becomes the blank box. A typed null such as
        // QVariant(QMetaType::fromType<QString>()) is valid, so it passes through and is stored as
        // NULL.
        if (!l.box.isValid())
            l.box = u" "_s;
        if (!l.packing.isValid())
            l.packing = u"快递"_s;
        if (l.quantity == 0)
            l.quantity = 1;
        // Rounds price × quantity half away from zero to two places: 6 × 12.3894 = 74.3364 gives
        // 74.34, and 3 × 1.2345 = 3.7035 gives 3.70.
        const auto stored = [&l](const QString &price) {
            return test::ReportFixture::money(price).times(l.quantity).rounded(2, Rounding::HalfAwayFromZero);
        };
        if (l.amount.isEmpty())
            l.amount = stored(l.price).toString();
        // When a case gives only the tax, the amount with tax is left empty. When it gives
        // neither, both are derived: price 10, with tax 11.7, quantity 5 stores 50.00, 58.50 and a
        // tax of 8.50.
        if (l.amountWithTax.isEmpty() && l.tax.isEmpty())
            l.amountWithTax = stored(l.priceWithTax).toString();
        if (l.tax.isEmpty())
            l.tax = (test::ReportFixture::money(l.amountWithTax) - test::ReportFixture::money(l.amount)).toString();
        f.line(l);
    }

    // The kind over September 2004, bills and returns.
    ReportGrid run(const QString &kind, bool subtotals, bool BO_FL = false, bool SecCB = true)
    {
        ReportCriteria c;
        c.from = QDate(2004, 9, 1);
        c.to = QDate(2004, 9, 30);
        c.returns = 1;
        // The filter is built from the same family the fixture writes into, so a mismatch in
        // tables would show up as an empty grid.
        const ReportFilter filter = MakeWhereSql(family(), c).Str_WhereSql;
        const ReportContext ctx{.family = family(),
                                .db = db.db(),
                                .filter = filter,
                                .BO_FL = BO_FL,
                                .SecCB = SecCB,
                                .subtotals = subtotals};
        ReportGrid grid;
        // A kind the registry does not know fails the test here, but an unfilled grid is still
        // returned, so later checks report against it too.
        EXPECT_TRUE(RepBrush(GetParam().kinds(), kind, ctx, grid)) << qPrintable(kind);
        return grid;
    }
    // As the window runs it when it opens.
    ReportGrid runAsOpened(const QString &kind) { return run(kind, family().subtotalTicked); }

    // Returns cols() − 1 cells, so element i is column i + 1. This is the shape sums() builds.
    static QStringList row(const ReportGrid &g, int r)
    {
        QStringList out;
        for (int c = 1; c < g.cols(); ++c)
            out.append(g.text(r, c));
        return out;
    }
    // Column c of every row below the header.
    static QStringList column(const ReportGrid &g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r)
            out.append(g.text(r, c));
        return out;
    }
    // Unlike column(), this starts at row 0, so header captions are part of the comparison.
    static QStringList all(const ReportGrid &g)
    {
        QStringList out;
        for (int r = 0; r < g.rows(); ++r)
            out += row(g, r);
        return out;
    }
    // A sum row: the label in column 1, the given cells, the rest empty.
    static QStringList sums(int cols, const QString &label, const QMap<int, QString> &cells)
    {
        // Cells are keyed by grid column. With cols 14, key 7 lands at index 6 and key 13 at index
        // 12, the last element. Columns with no key stay empty strings.
        QStringList out(cols - 1);
        out[0] = label;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            out[it.key() - 1] = it.value();
        return out;
    }

    // Declared before `f` so the database exists when the fixture is built from db.db(); members
    // are initialised in declaration order.
    test::TempDb db;
    test::ReportFixture f{db.db(), GetParam().family()};
};

// ---- Every kind ----------------------------------------------------------------------------

TEST_P(ListKindsTest, AnEmptyResultLeavesTheHeaderRowAlone)
{
    goods(u"G1"_s, u"衬衫"_s);
    // October 1 falls outside the September range, so every kind, in both box states, is left with
    // only its caption row.
    doc(u"N1"_s, QDate(2004, 10, 1)); // outside the range
    line({.number = u"N1"_s, .goods = u"G1"_s, .quantity = 2, .price = u"10"_s});
    for (const QString &kind : {GetParam().detail, Summary, GetParam().documents, Packing})
        for (bool ticked : {true, false}) {
            const ReportGrid g = run(kind, ticked);
            EXPECT_EQ(g.rows(), 1) << qPrintable(kind);
            EXPECT_EQ(g.rowHeight(0), ReportGrid::CaptionRowHeight);
        }
}

// ---- Detail list ---------------------------------------------------------------------------

TEST_P(ListKindsTest, DetailListSignsAReturnAndSubtotalsNet)
{
    goods(u"G1"_s, u"衬衫"_s);
    partner(u"P1"_s, u"华联"_s);
    doc(u"D1"_s, QDate(2004, 9, 2));
    // D1 stores 50.00, a tax of 8.50 and 58.50. R1 stores 30.00, 5.10 and 35.10, shown negated.
    // The net row is 2, 20.00, 3.40 and 23.40.
    line({.number = u"D1"_s, .goods = u"G1"_s, .quantity = 5, .price = u"10"_s, .priceWithTax = u"11.7"_s, .rate = 17});
    doc(u"R1"_s, QDate(2004, 9, 3), true);
    line({.number = u"R1"_s, .goods = u"G1"_s, .quantity = 3, .price = u"10"_s, .priceWithTax = u"11.7"_s, .rate = 17});

    const ReportGrid g = runAsOpened(GetParam().detail);
    // Sales subtotals here because its box starts ticked. Purchase subtotals because its lists
    // always do.
    const bool subtotals = family().subtotalTicked || GetParam().listsAlwaysSubtotal;
    // The rows are the caption, D1, R1, an optional 小计 and 合计. R1 is row 2 because it is dated
    // after D1.
    ASSERT_EQ(g.rows(), subtotals ? 5 : 4);
    EXPECT_EQ(row(g, 2), (QStringList{u"G1"_s, u"衬衫"_s, u"件"_s, u"2004/09/03"_s, u"R1"_s, u"华联"_s, u"-3"_s,
                                      u"10.00"_s, u"17"_s, u"11.70"_s, u"-30.00"_s, u"-5.10"_s, u"-35.10"_s}));
    const QStringList net = sums(14, u"小计"_s, {{7, u"2"_s}, {11, u"20.00"_s}, {12, u"3.40"_s}, {13, u"23.40"_s}});
    if (subtotals) {
        EXPECT_EQ(row(g, 3), net);
        EXPECT_EQ(g.backColor(3, 1), ReportGrid::SubtotalColor);
    }
    // With a single goods the one subtotal already covers everything, so the total row equals it
    // apart from its label.
    QStringList total = net;
    total[0] = u"合计"_s;
    EXPECT_EQ(row(g, g.rows() - 1), total);
    EXPECT_EQ(g.backColor(g.rows() - 1, 13), ReportGrid::TotalColor);
    EXPECT_EQ(g.rowHeight(1), ReportGrid::DataRowHeight);
}

// Every list shows the amounts each line holds, as the documents and the daily report show
// them: 6 × 12.3894 is stored as 74.34, not shown as 74.3364.
TEST_P(ListKindsTest, ListsShowTheAmountsTheDocumentsHold)
{
    goods(u"G1"_s, u"衬衫"_s);
    goods(u"G2"_s, u"长裤"_s);
    partner(u"P1"_s, u"华联"_s);
    struct Case {
        QString number;
        QDate date;
        bool returned;
        Line line;
        QStringList shown; // amount, tax, amount with tax
    };
    const QList<Case> cases{
        {u"D1"_s,
         {2004, 9, 2},
         false,
         {.goods = u"G1"_s, .quantity = 6, .price = u"12.3894"_s, .priceWithTax = u"14"_s, .rate = 13},
         {u"74.34"_s, u"9.66"_s, u"84.00"_s}},
        {u"R1"_s,
         {2004, 9, 3},
         true,
         {.goods = u"G1"_s, .quantity = 1, .price = u"12.3894"_s, .priceWithTax = u"14"_s, .rate = 13},
         {u"-12.39"_s, u"-1.61"_s, u"-14.00"_s}},
        {u"D2"_s,
         {2004, 9, 4},
         false,
         {.goods = u"G2"_s, .quantity = 9, .price = u"11.6814"_s, .priceWithTax = u"13.2"_s, .rate = 13},
         {u"105.13"_s, u"13.67"_s, u"118.80"_s}},
    };
    for (const Case &c : cases) {
        doc(c.number, c.date, c.returned);
        Line l = c.line;
        l.number = c.number;
        // The stored amounts, unsigned as a document holds them.
        l.amount = c.shown[0].mid(c.returned ? 1 : 0);
        l.tax = c.shown[1].mid(c.returned ? 1 : 0);
        l.amountWithTax = c.shown[2].mid(c.returned ? 1 : 0);
        line(l);
    }
    // Amounts are 74.34 − 12.39 + 105.13 = 167.08. Tax is 9.66 − 1.61 + 13.67 = 21.72. With tax,
    // 84.00 − 14.00 + 118.80 = 188.80.
    const QStringList total{u"167.08"_s, u"21.72"_s, u"188.80"_s};
    // The row of a document in a list whose document number stands in column `numberColumn`.
    const auto rowOf = [](const ReportGrid &g, int numberColumn, const QString &number) {
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, numberColumn) == number)
                return r;
        return -1;
    };
    const auto cellsOf = [](const ReportGrid &g, int r, QList<int> columns) {
        QStringList out;
        for (int c : columns)
            out.append(g.text(r, c));
        return out;
    };
    const ReportGrid detail = run(GetParam().detail, false);
    const ReportGrid documents = run(GetParam().documents, false);
    const ReportGrid packing = run(Packing, false);
    // Only the purchase document list carries the amount, tax and amount-with-tax in columns 11 to
    // 13. The sales one shows just the amount, in column 9.
    const bool longList = GetParam().listsAlwaysSubtotal;
    for (const Case &c : cases) {
        const std::string label = c.number.toStdString();
        // The detail list holds the document number in column 5, the document list in column 1 and
        // the packing list in column 3. rowOf returns −1 when the number is absent, so the ASSERT
        // stops before any cell is read.
        ASSERT_GT(rowOf(detail, 5, c.number), 0) << label;
        EXPECT_EQ(cellsOf(detail, rowOf(detail, 5, c.number), {11, 12, 13}), c.shown) << label;
        ASSERT_GT(rowOf(documents, 1, c.number), 0) << label;
        if (longList)
            EXPECT_EQ(cellsOf(documents, rowOf(documents, 1, c.number), {11, 12, 13}), c.shown) << label;
        else
            EXPECT_EQ(documents.text(rowOf(documents, 1, c.number), 9), c.shown[0]) << label;
        ASSERT_GT(rowOf(packing, 3, c.number), 0) << label;
        EXPECT_EQ(packing.text(rowOf(packing, 3, c.number), 12), c.shown[0]) << label;
    }
    EXPECT_EQ(cellsOf(detail, detail.rows() - 1, {11, 12, 13}), total);
    if (longList)
        EXPECT_EQ(cellsOf(documents, documents.rows() - 1, {11, 12, 13}), total);
    else
        EXPECT_EQ(documents.text(documents.rows() - 1, 9), total[0]);
    EXPECT_EQ(packing.text(packing.rows() - 1, 12), total[0]);
}

TEST_P(ListKindsTest, DetailListCellForms)
{
    struct Case {
        QString goods;
        double quantity;
        QString price;
        double rate;
        QStringList shown; // quantity, price, rate, amount
    };
    // The cases show the cell rules. Quantities print without trailing zeros and are cut to four
    // decimals (0.33333 shows 0.3333). Prices keep at least two decimals and up to four, with
    // thousands separators. Rates print without trailing zeros.
    const QList<Case> cases{
        {u"G1"_s, 2.5, u"4"_s, 13, {u"2.5"_s, u"4.00"_s, u"13"_s, u"10.00"_s}},
        {u"G2"_s, 12, u"10"_s, 17, {u"12"_s, u"10.00"_s, u"17"_s, u"120.00"_s}},
        // The amount as the line stores it, to the cent.
        {u"G3"_s, 3, u"1.2345"_s, 0, {u"3"_s, u"1.2345"_s, u"0"_s, u"3.70"_s}},
        {u"G4"_s, 0.33333, u"1234.5"_s, 6.5, {u"0.3333"_s, u"1,234.50"_s, u"6.5"_s, u"411.50"_s}},
    };
    // The partner code and the goods G1 to G4 are never written to their files.
    doc(u"D1"_s, QDate(2004, 9, 2), false, u"NOBODY"_s);
    for (const Case &c : cases)
        line({.number = u"D1"_s, .goods = c.goods, .quantity = c.quantity, .price = c.price, .rate = c.rate});

    const ReportGrid g = run(GetParam().detail, false);
    for (const Case &c : cases) {
        // indexOf returns −1 for an absent code, and r becomes 0, which the ASSERT rejects.
        // Otherwise the +1 skips the caption row.
        const int r = int(column(g, 1).indexOf(c.goods)) + 1;
        ASSERT_GT(r, 0) << qPrintable(c.goods);
        EXPECT_EQ((QStringList{g.text(r, 7), g.text(r, 8), g.text(r, 9), g.text(r, 11)}), c.shown)
            << qPrintable(c.goods);
        // Neither goods nor partner in the files: blank names.
        EXPECT_EQ((QStringList{g.text(r, 2), g.text(r, 3), g.text(r, 6)}), (QStringList{u" "_s, u" "_s, u" "_s}));
    }
}

TEST_P(ListKindsTest, DetailListOrderAndSubtotalsFollowTheBox)
{
    goods(u"A"_s, u"甲"_s);
    goods(u"B"_s, u"乙"_s);
    // Dates and numbers are chosen so the order cannot follow insertion. N3 is dated the 1st. N2
    // and N1 share the 5th, so number decides between them.
    for (const auto &[number, day] : {std::pair{u"N2"_s, 5}, {u"N1"_s, 5}, {u"N3"_s, 1}})
        doc(number, QDate(2004, 9, day));
    line({.number = u"N2"_s, .goods = u"B"_s});
    line({.number = u"N2"_s, .goods = u"A"_s});
    line({.number = u"N1"_s, .goods = u"A"_s});
    line({.number = u"N3"_s, .goods = u"A"_s});
    line({.number = u"N3"_s, .goods = u"B"_s});
    // Goods A gets N3, N1 and N2, quantity 3. Goods B gets N3, N3 and N2, quantities 1 + 2 + 1 =
    // 4. The total is 7.
    line({.number = u"N3"_s, .goods = u"B"_s, .quantity = 2});

    for (bool ticked : {true, false}) {
        const ReportGrid g = run(GetParam().detail, ticked);
        const bool subtotals = ticked || GetParam().listsAlwaysSubtotal;
        // Goods, then date, then number, then line.
        const QStringList numbers =
            subtotals ? QStringList{u"N3"_s, u"N1"_s, u"N2"_s, u""_s, u"N3"_s, u"N3"_s, u"N2"_s, u""_s, u""_s}
                      : QStringList{u"N3"_s, u"N1"_s, u"N2"_s, u"N3"_s, u"N3"_s, u"N2"_s, u""_s};
        EXPECT_EQ(column(g, 5), numbers) << "ticked " << ticked;
        EXPECT_EQ(column(g, 7).last(), u"7"_s);
        if (subtotals) {
            // Row 4 closes goods A after its three lines. Row 8 closes goods B.
            EXPECT_EQ(g.text(4, 1), u"小计"_s);
            EXPECT_EQ(g.text(4, 7), u"3"_s);
            EXPECT_EQ(g.text(8, 7), u"4"_s);
        }
    }

    // Two goods with two lines each: eight rows with subtotals, six without.
    db.db().exec(u"DELETE FROM "_s + family().lineTable + u" WHERE FLH IN (4, 6)"_s);
    // Caption, four lines, two subtotals and a total make 8 rows. Dropping the subtotals leaves 6.
    // Both families subtotal as opened, so runAsOpened gives 8 for each.
    EXPECT_EQ(run(GetParam().detail, true).rows(), 8);
    EXPECT_EQ(run(GetParam().detail, false).rows(), GetParam().listsAlwaysSubtotal ? 8 : 6);
    EXPECT_EQ(runAsOpened(GetParam().detail).rows(), 8);
}

TEST_P(ListKindsTest, AHeaderWithoutLinesChangesNoList)
{
    goods(u"G1"_s, u"衬衫"_s);
    doc(u"N1"_s, QDate(2004, 9, 2));
    line({.number = u"N1"_s, .goods = u"G1"_s, .quantity = 4, .price = u"2.5"_s, .box = u"B1"_s});
    const QStringList kinds{GetParam().detail, Summary, GetParam().documents, Packing};
    QList<QStringList> before;
    for (const QString &kind : kinds)
        before.append(all(run(kind, true)));
    // Headers with no lines, one on each end of the range and one a return, must leave every kind
    // unchanged cell for cell, caption included.
    doc(u"N0"_s, QDate(2004, 9, 1));
    doc(u"N9"_s, QDate(2004, 9, 30), true);
    for (qsizetype i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(all(run(kinds[i], true)), before[i]) << qPrintable(kinds[i]);
}

// ---- Goods summary -------------------------------------------------------------------------

TEST_P(ListKindsTest, GoodsSummaryBillsReturnsAndNet)
{
    goods(u"G1"_s, u"衬衫"_s);
    goods(u"G2"_s, u"长裤"_s, u"条"_s);
    goods(u"G3"_s, u"帽子"_s, u"顶"_s);
    doc(u"D1"_s, QDate(2004, 9, 2));
    line({.number = u"D1"_s, .goods = u"G1"_s, .quantity = 10, .price = u"5"_s, .amount = u"50"_s});
    line({.number = u"D1"_s, .goods = u"G2"_s, .quantity = 5, .price = u"8"_s, .amount = u"40"_s});
    // G9 is not in the goods file; it must still get its own row.
    line({.number = u"D1"_s, .goods = u"G9"_s, .quantity = 1.25, .price = u"2"_s, .amount = u"2.5"_s});
    doc(u"R1"_s, QDate(2004, 9, 3), true);
    line({.number = u"R1"_s, .goods = u"G1"_s, .quantity = 3, .price = u"5"_s, .amount = u"15"_s});
    line({.number = u"R1"_s, .goods = u"G2"_s, .quantity = 2, .price = u"8"_s, .amount = u"16"_s});
    // G3 is only returned, so its bills read 0 and its net goes negative: −2 and −16.00.
    line({.number = u"R1"_s, .goods = u"G3"_s, .quantity = 2, .price = u"8"_s, .amount = u"16"_s});

    const ReportGrid g = run(Summary, true);
    // The caption for bills takes the family's word, while the net quantity caption in column 8 is
    // the same for both families.
    EXPECT_EQ(g.text(0, 4), GetParam().moved + u"数量"_s);
    EXPECT_EQ(g.text(0, 8), u"净销数量"_s);
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(row(g, 1), (QStringList{u"G1 "_s, u"衬衫 "_s, u"件 "_s, u"10"_s, u"50.00"_s, u"3"_s, u"-15.00"_s, u"7"_s,
                                      u"35.00"_s}));
    EXPECT_EQ(row(g, 2), (QStringList{u"G2 "_s, u"长裤 "_s, u"条 "_s, u"5"_s, u"40.00"_s, u"2"_s, u"-16.00"_s, u"3"_s,
                                      u"24.00"_s}));
    EXPECT_EQ(row(g, 3), (QStringList{u"G3 "_s, u"帽子 "_s, u"顶 "_s, u"0"_s, u"0.00"_s, u"2"_s, u"-16.00"_s, u"-2"_s,
                                      u"-16.00"_s}));
    // Goods missing from the goods file: the code and a blank, blank name and unit.
    EXPECT_EQ(row(g, 4),
              (QStringList{u"G9 "_s, u" "_s, u" "_s, u"1.25"_s, u"2.50"_s, u"0"_s, u"0.00"_s, u"1.25"_s, u"2.50"_s}));
    // Bills are 10 + 5 + 1.25 = 16.25 for 92.50. Returns are 7 for −47.00; the return quantity is
    // shown unsigned while its amount is negative. Net is 9.25 and 45.50.
    EXPECT_EQ(row(g, 5), (QStringList{u"合计"_s, u""_s, u""_s, u"16.25"_s, u"92.50"_s, u"7"_s, u"-47.00"_s, u"9.25"_s,
                                      u"45.50"_s}));
    EXPECT_EQ(g.backColor(5, 9), ReportGrid::TotalColor);
    // The box has no effect.
    EXPECT_EQ(all(run(Summary, false)), all(g));
}

TEST_P(ListKindsTest, GoodsSummaryByCodePrefix)
{
    // Each goods is written with a prefix of 3, so with the third run() argument set, ABC01 and
    // ABC02 fold into ABC.
    goods(u"ABC01"_s, u"电饭锅"_s, u"台"_s, u"0"_s, 3);
    goods(u"ABC02"_s, u"电饭锅"_s, u"台"_s, u"0"_s, 3);
    goods(u"ABD01"_s, u"炒锅"_s, u"只"_s, u"0"_s, 3);
    doc(u"D1"_s, QDate(2004, 9, 2));
    line({.number = u"D1"_s, .goods = u"ABC01"_s, .quantity = 1, .amount = u"10"_s});
    line({.number = u"D1"_s, .goods = u"ABD01"_s, .quantity = 4, .amount = u"1"_s});
    line({.number = u"D1"_s, .goods = u"ABC02"_s, .quantity = 2, .amount = u"20"_s});

    // ABC gives quantities 1 + 2 = 3 and amounts 10 + 20 = 30.00. ABD gives 4 and 1.00. The total
    // is 7 and 31.00.
    const ReportGrid g = run(Summary, true, true);
    EXPECT_EQ(column(g, 1), (QStringList{u"ABC "_s, u"ABD "_s, u"合计"_s}));
    EXPECT_EQ(column(g, 4), (QStringList{u"3"_s, u"4"_s, u"7"_s}));
    EXPECT_EQ(column(g, 5), (QStringList{u"30.00"_s, u"1.00"_s, u"31.00"_s}));
    // Without the third argument each code keeps its row: the caption, three goods and the total
    // make 5.
    EXPECT_EQ(run(Summary, true, false).rows(), 5);
}

// ---- Document list -------------------------------------------------------------------------

TEST_P(ListKindsTest, DocumentListKeepsEachDocumentsLinesTogether)
{
    goods(u"G1"_s, u"衬衫"_s);
    doc(u"N2"_s, QDate(2004, 9, 5));
    doc(u"N1"_s, QDate(2004, 9, 5));
    doc(u"N0"_s, QDate(2004, 9, 6));
    // Line numbers interleave across the documents.
    line({.number = u"N2"_s, .goods = u"a"_s, .quantity = 1, .price = u"1"_s, .flh = 5});
    line({.number = u"N1"_s, .goods = u"b"_s, .quantity = 2, .price = u"1"_s, .flh = 4});
    line({.number = u"N2"_s, .goods = u"c"_s, .quantity = 3, .price = u"1"_s, .flh = 1});
    line({.number = u"N1"_s, .goods = u"d"_s, .quantity = 4, .price = u"1"_s, .flh = 2});
    line({.number = u"N0"_s, .goods = u"e"_s, .quantity = 5, .price = u"1"_s, .flh = 3});

    // r counts the data lines and d the documents. Each subtotal row closes one document.
    const int r = 5, d = 3;
    for (bool ticked : {true, false}) {
        const ReportGrid g = run(GetParam().documents, ticked);
        const bool subtotals = ticked || GetParam().listsAlwaysSubtotal;
        EXPECT_EQ(g.rows(), subtotals ? 1 + r + d + 1 : 1 + r + 1);
        // Documents run by date, then number: N1, then N2 on the 5th, then N0 on the 6th. Within a
        // document, lines follow flh, so N1 shows d (2) before b (4).
        const QStringList goodsOrder =
            subtotals ? QStringList{u"d"_s, u"b"_s, u""_s, u"c"_s, u"a"_s, u""_s, u"e"_s, u""_s, u""_s}
                      : QStringList{u"d"_s, u"b"_s, u"c"_s, u"a"_s, u"e"_s, u""_s};
        EXPECT_EQ(column(g, 4), goodsOrder) << "ticked " << ticked;
        const QStringList labels = column(g, 1);
        EXPECT_EQ(labels.last(), u"合计"_s);
        EXPECT_EQ(g.text(g.rows() - 1, 7), u"15"_s);
        if (subtotals) {
            EXPECT_EQ(labels.count(u"小计"_s), d);
            // Row 3 is N1's subtotal, 4 + 2 = 6. Row 6 is N2's, 3 + 1 = 4. N0 adds 5 for a total
            // of 15.
            EXPECT_EQ(g.text(3, 7), u"6"_s); // N1 only
            EXPECT_EQ(g.text(6, 7), u"4"_s); // N2 only
        }
    }
}

TEST_P(ListKindsTest, DocumentListReturnLine)
{
    goods(u"G1"_s, u"衬衫"_s, u"件"_s, u"6"_s);
    partner(u"P1"_s, u"华联"_s);
    doc(u"R1"_s, QDate(2004, 9, 3), true);
    // The return stores 16.00, 18.72 and a tax of 2.72, all shown negated.
    line({.number = u"R1"_s, .goods = u"G1"_s, .quantity = 2, .price = u"8"_s, .priceWithTax = u"9.36"_s, .rate = 17});

    // The operator has no see-costs right: nothing is hidden.
    const ReportGrid g = run(GetParam().documents, true, false, false);
    const QStringList head{u"R1"_s, u"2004/09/03"_s, u"华联"_s, u"G1"_s, u"衬衫"_s, u"件"_s, u"-2"_s, u"8.00"_s};
    if (GetParam().listsAlwaysSubtotal) {
        ASSERT_EQ(g.cols(), 14);
        EXPECT_EQ(row(g, 1), head + QStringList({u"17"_s, u"9.36"_s, u"-16.00"_s, u"-2.72"_s, u"-18.72"_s}));
        // The tax of the sum rows is money text like the amounts beside it.
        EXPECT_EQ(row(g, 2),
                  sums(14, u"小计"_s, {{7, u"-2"_s}, {11, u"-16.00"_s}, {12, u"-2.72"_s}, {13, u"-18.72"_s}}));
    } else {
        // The sales list has 11 columns. Column 10 is the purchase price, 6.00 from the goods, and
        // its sums row leaves that column empty.
        ASSERT_EQ(g.cols(), 11);
        EXPECT_EQ(g.text(0, 10), u"进价"_s);
        EXPECT_EQ(g.colWidth(10), 1000);
        // The purchase price is the goods' own, unsigned.
        EXPECT_EQ(row(g, 1), head + QStringList({u"-16.00"_s, u"6.00"_s}));
        EXPECT_EQ(row(g, 2), sums(11, u"小计"_s, {{7, u"-2"_s}, {9, u"-16.00"_s}}));
    }
}

TEST_P(ListKindsTest, DocumentListGoodsByPrefixOnTheShortList)
{
    // The third argument of run() is set. The two goods have prefixes 3 and 2 and purchase prices
    // 150 and 11.
    goods(u"ABC01"_s, u"电饭锅"_s, u"台"_s, u"150"_s, 3);
    goods(u"ZZ901"_s, u"砧板"_s, u"块"_s, u"11"_s, 2);
    doc(u"N1"_s, QDate(2004, 9, 3));
    line({.number = u"N1"_s, .goods = u"ZZ901"_s});
    line({.number = u"N1"_s, .goods = u"ABC01"_s});

    const ReportGrid g = run(GetParam().documents, false, true);
    // Rows follow line order within N1, so ZZ901 comes before ABC01 whatever their codes.
    const QStringList codes = column(g, 4).mid(0, 2);
    if (GetParam().listsAlwaysSubtotal) {
        EXPECT_EQ(codes, (QStringList{u"ZZ901"_s, u"ABC01"_s}));
    } else {
        // Only the sales list cuts codes to their prefix. Names and purchase prices still come
        // from each goods.
        EXPECT_EQ(codes, (QStringList{u"ZZ"_s, u"ABC"_s}));
        EXPECT_EQ(column(g, 5).mid(0, 2), (QStringList{u"砧板"_s, u"电饭锅"_s}));
        EXPECT_EQ(column(g, 10).mid(0, 2), (QStringList{u"11.00"_s, u"150.00"_s}));
    }
}

// ---- Packing list --------------------------------------------------------------------------

TEST_P(ListKindsTest, PackingListSubtotalsEachBoxWhileTheBoxIsTicked)
{
    goods(u"G1"_s, u"衬衫"_s);
    doc(u"N1"_s, QDate(2004, 9, 3));
    // Boxes are written out of order: B2 gets quantities 1 and 4 with an allowance of 0.5, B1 gets
    // 2, and B3 gets 3 with an allowance of 1.
    line({.number = u"N1"_s, .goods = u"G1"_s, .quantity = 1, .price = u"2"_s, .allowance = u"0.5"_s, .box = u"B2"_s});
    line({.number = u"N1"_s, .goods = u"G1"_s, .quantity = 2, .price = u"2"_s, .box = u"B1"_s});
    line({.number = u"N1"_s, .goods = u"G1"_s, .quantity = 3, .price = u"2"_s, .allowance = u"1"_s, .box = u"B3"_s});
    line({.number = u"N1"_s, .goods = u"G1"_s, .quantity = 4, .price = u"2"_s, .box = u"B2"_s});

    const ReportGrid ticked = run(Packing, true);
    EXPECT_EQ(column(ticked, 1),
              (QStringList{u"B1"_s, u"小计"_s, u"B2"_s, u"B2"_s, u"小计"_s, u"B3"_s, u"小计"_s, u"合计"_s}));
    // Row 5 closes B2: quantity 1 + 4 = 5, amount 2 + 8 = 10.00, allowance 0.50. The total is 10
    // for 20.00, with 0.5 + 1 = 1.50 of allowance.
    EXPECT_EQ(row(ticked, 5), sums(14, u"小计"_s, {{10, u"5"_s}, {12, u"10.00"_s}, {13, u"0.50"_s}}));
    EXPECT_EQ(row(ticked, 8), sums(14, u"合计"_s, {{10, u"10"_s}, {12, u"20.00"_s}, {13, u"1.50"_s}}));
    EXPECT_EQ(ticked.backColor(7, 1), ReportGrid::SubtotalColor);

    EXPECT_EQ(column(run(Packing, false), 1), (QStringList{u"B1"_s, u"B2"_s, u"B2"_s, u"B3"_s, u"合计"_s}));
    // As opened: subtotals on the sales window, none on the purchase window.
    EXPECT_EQ(column(runAsOpened(Packing), 1).count(u"小计"_s), family().subtotalTicked ? 3 : 0);
}

TEST_P(ListKindsTest, PackingListBoxesCompareAsExactText)
{
    goods(u"G1"_s, u"衬衫"_s);
    doc(u"N1"_s, QDate(2004, 9, 3));
    doc(u"N2"_s, QDate(2004, 9, 3));
    line({.number = u"N2"_s, .goods = u"G1"_s, .box = u"a1"_s});
    line({.number = u"N1"_s, .goods = u"G1"_s, .box = u"A1"_s});
    // This typed null QVariant passes the validity check in line(), so it reaches the table as
    // NULL rather than the blank default.
    line({.number = u"N1"_s, .goods = u"G1"_s, .box = QVariant(QMetaType::fromType<QString>())}); // NULL
    line({.number = u"N2"_s, .goods = u"G1"_s, .box = u" "_s});

    const ReportGrid g = run(Packing, true);
    // Blank and missing numbers are one box " "; A1 and a1 are two.
    EXPECT_EQ(column(g, 1),
              (QStringList{u" "_s, u" "_s, u"小计"_s, u"A1"_s, u"小计"_s, u"a1"_s, u"小计"_s, u"合计"_s}));
    // Row 3 is the subtotal of the blank box: the NULL line and the " " line, quantity 1 each.
    EXPECT_EQ(g.text(3, 10), u"2"_s);
}

TEST_P(ListKindsTest, PackingListCells)
{
    goods(u"G1"_s, u"衬衫"_s);
    partner(u"P1"_s, u"华联"_s);
    // The fifth argument is the shipping date. R1 below passes none, and its partner P9 is not in
    // the file.
    doc(u"N1"_s, QDate(2004, 9, 3), false, u"P1"_s, QDate(2004, 9, 10));
    line({.number = u"N1"_s, .goods = u"G1"_s, .quantity = 5, .price = u"8"_s, .allowance = u"3"_s, .box = u"B1"_s});
    line({.number = u"N1"_s, .goods = u"G1"_s, .quantity = 1.23456, .price = u"0"_s, .box = u"B2"_s});
    line({.number = u"N1"_s, .goods = u"G2"_s, .quantity = 1, .price = u"1234.5"_s, .box = u"B3"_s});
    doc(u"R1"_s, QDate(2004, 9, 4), true, u"P9"_s); // no shipping date, partner not in the file
    line({.number = u"R1"_s,
          .goods = u"G1"_s,
          .quantity = 2,
          .price = u"8"_s,
          .allowance = u"1.5"_s,
          .box = u"B1"_s,
          .packing = u" "_s});

    const ReportGrid g = run(Packing, true);
    // Box B1 holds R1, N1 and a subtotal. B2 and B3 each hold one line and a subtotal. With the
    // caption and 合计, that makes 9 rows.
    ASSERT_EQ(g.rows(), 1 + 4 + 3 + 1);
    // A return: negative quantity, amount and allowance, positive price; a missing shipping date
    // is an empty cell and orders first.
    EXPECT_EQ(row(g, 1), (QStringList{u"B1"_s, u""_s, u"R1"_s, u"2004/09/04"_s, u" "_s, u" "_s, u"G1"_s, u"衬衫"_s,
                                      u"件"_s, u"-2"_s, u"8.00"_s, u"-16.00"_s, u"-1.50"_s}));
    EXPECT_EQ(row(g, 2), (QStringList{u"B1"_s, u"2004/09/10"_s, u"N1"_s, u"2004/09/03"_s, u"华联"_s, u"快递"_s, u"G1"_s,
                                      u"衬衫"_s, u"件"_s, u"5"_s, u"8.00"_s, u"40.00"_s, u"3.00"_s}));
    // B1 nets 5 − 2 = 3 in quantity, 40 − 16 = 24.00 in amount and 3 − 1.5 = 1.50 in allowance.
    EXPECT_EQ(row(g, 3), sums(14, u"小计"_s, {{10, u"3"_s}, {12, u"24.00"_s}, {13, u"1.50"_s}}));
    // Data quantities keep every decimal; sums are cut to four.
    EXPECT_EQ((QStringList{g.text(4, 10), g.text(4, 12), g.text(5, 10)}),
              (QStringList{u"1.23456"_s, u"0.00"_s, u"1.2346"_s}));
    // G2 is not in the goods file, so its name is blank. 1 × 1234.5 is stored as 1234.50 and shown
    // with a thousands separator.
    EXPECT_EQ((QStringList{g.text(6, 8), g.text(6, 12)}), (QStringList{u" "_s, u"1,234.50"_s}));
}

// Sales opens its lists with the box as set and subtotals only when ticked. Purchase always
// subtotals its detail and document lists. Test names use each label.
INSTANTIATE_TEST_SUITE_P(Families, ListKindsTest,
                         ::testing::Values(FamilyCase{"sales", &ReportFamily::sales, &salesReportKinds, u"销售明细表"_s,
                                                      u"销售单据列表"_s, u"销售"_s, false},
                                           FamilyCase{"purchase", &ReportFamily::purchase, &purchaseReportKinds,
                                                      u"进货明细表"_s, u"进货单据列表"_s, u"进货"_s, true}),
                         [](const auto &param) { return std::string(param.param.label); });

} // namespace
