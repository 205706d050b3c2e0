#include "core/valuehelpers.h"
#include "documents/lines/linepricing.h"
#include "output/reportgrid.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/saleskinds.h"

#include "reportfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// How a line came by its prices, each the way the line grid prices it.
enum class Priced {
    Defaults,    // from the goods' price by the document type's defaults
    Discounted,  // from the goods' price at 100 %, the discount then typed into the line
    Memory,      // from the customer's price memory
    TypedWithTax // a price with tax typed by hand
};

struct Pricing {
    Priced how = Priced::Defaults;
    bool includeTax = true; // the type's 单价 setting when the line was priced
    double taxRate = 13;
    Currency list;         // the goods' price of the type's level
    PriceMemoryRow memory; // Memory: the row the grid reads
    QString typed;         // TypedWithTax: the price typed
    double discount = 95;
};

// The line's cells as the grid leaves them.
LineCells price(const Pricing &p)
{
    using namespace GridCol;
    LineCells c;
    GoodsRecord goods;
    goods.PartNumber = u"G1"_s;
    goods.JG[0] = p.list;
    goods.JG[1] = p.list;
    DocumentDefaults defaults;
    defaults.priceLevel = 1;
    defaults.taxRate = p.taxRate;
    defaults.pricesIncludeTax = p.includeTax;
    defaults.discount = p.how == Priced::Discounted ? 100 : p.discount;
    switch (p.how) {
    case Priced::Defaults:
        LinePricing::SpFillRow(c, goods, defaults, {});
        break;
    case Priced::Discounted:
        LinePricing::SpFillRow(c, goods, defaults, {});
        c[ZK] = PlainNumber(p.discount);
        LinePricing::JsFromZk(c, {});
        break;
    case Priced::Memory:
        LinePricing::SpFillRow(c, goods, defaults, {});
        LinePricing::KhbjPrice(c, p.memory, p.includeTax);
        break;
    case Priced::TypedWithTax:
        c[SAV] = PlainNumber(p.taxRate);
        c[ZK] = u"100"_s;
        c[HSDJ] = p.typed;
        LinePricing::JsFromHsdj(c);
        break;
    }
    return c;
}

Currency money(const char *text)
{
    return test::ReportFixture::money(QString::fromUtf8(text));
}

// The customer's last price as the memory keeps it for a line: the price before the discount,
// the price with tax, the tax rate and the discount.
PriceMemoryRow remembered(const char *dj, const char *hsdj)
{
    return {.DJ = money(dj), .HSDJ = money(hsdj), .SAV = 13, .ZK = 95};
}

// Stores a priced line as a saved document stores it, in a document of its own.
void store(test::ReportFixture &f, const QString &number, const QString &goods, const LineCells &c, double qty,
           bool returned)
{
    using namespace GridCol;
    const Currency dj = ValCur(c[DJ]);
    const Currency hsdj = ValCur(c[HSDJ]);
    const Currency je = LinePricing::lineAmount(dj, qty);
    const Currency jshj = LinePricing::lineAmount(hsdj, qty);
    f.document({.number = number, .date = {2004, 9, 1}, .returned = returned});
    f.line({.number = number,
            .goods = goods,
            .quantity = qty,
            .price = FmtMoney4(QVariant::fromValue(dj)),
            .discount = ValNumber(c[ZK]),
            .amount = FmtMoney4(QVariant::fromValue(je)),
            .priceWithTax = FmtMoney4(QVariant::fromValue(hsdj)),
            .rate = ValNumber(c[SAV]),
            .tax = FmtMoney4(QVariant::fromValue(jshj - je)),
            .amountWithTax = FmtMoney4(QVariant::fromValue(jshj))});
}

void setPricesIncludeTax(Database &db, const ReportFamily &family, bool includeTax)
{
    db.exec(u"UPDATE SysFzCs SET CsBo = ? WHERE QZ IN (?, ?) AND CSMC = '单价'"_s,
            {includeTax ? 1 : 0, family.billType, family.returnType});
}

ReportGrid run(Database &db, const ReportFamily &family, const QString &kind)
{
    ReportCriteria c;
    c.from = QDate(2004, 9, 1);
    c.to = QDate(2004, 9, 30);
    c.returns = 1;
    const ReportFilter filter = MakeWhereSql(family, c).Str_WhereSql;
    const ReportContext ctx{
        .family = family, .db = db, .filter = filter, .BO_FL = false, .SecCB = true, .subtotals = false};
    ReportGrid grid;
    const ReportKindRegistry &kinds = &family == &ReportFamily::sales() ? salesReportKinds() : purchaseReportKinds();
    EXPECT_TRUE(RepBrush(kinds, kind, ctx, grid)) << kind.toStdString();
    return grid;
}

} // namespace

// 销售日报表 of one line of goods listed at 10.00 (cost 6.00), 13 % tax: the list amount is set
// against the line's amount of the basis the line was priced on, so a sale at 95 % shows 5 % of
// the list amount as 折让金额 and the margin without the tax, whichever basis, and flipping the
// type's setting afterwards changes neither. Only a price typed by hand, which matches no list
// price, is read by the setting as it is when the report runs.
TEST(TaxBasisTest, EachLineIsReadOnTheBasisItWasPricedOn)
{
    struct Case {
        const char *title;
        Pricing pricing;
        double quantity = 10;
        bool returned = false;
        // The prices the grid gives and the amounts stored, worked out by hand.
        const char *dj, *hsdj, *je, *jshj;
        // 实收金额, 折让金额 and 进销差额 with the setting as entered, then flipped.
        QStringList figures;
        QStringList flipped = {}; // empty: as entered
    };
    const Case cases[] = {
        // 10.00 × 0.95 = 9.50 with tax, 8.4071 without; 10 × 10.00 − 95.00, 95.00 − 10 × 6.00.
        {.title = "priced with tax",
         .pricing = {.includeTax = true, .list = money("10")},
         .dj = "8.4071",
         .hsdj = "9.50",
         .je = "84.07",
         .jshj = "95.00",
         .figures = {u"84.07"_s, u"5.00"_s, u"35.00"_s}},
        // 9.50 without tax, 10.735 with: 100.00 − 95.00, 95.00 − 60.00.
        {.title = "priced without tax",
         .pricing = {.includeTax = false, .list = money("10")},
         .dj = "9.50",
         .hsdj = "10.735",
         .je = "95.00",
         .jshj = "107.35",
         .figures = {u"95.00"_s, u"5.00"_s, u"35.00"_s}},
        // The list price without tax 8.8496 at 95 %: 8.4071 and 8.8496 × 0.95 × 1.13 = 9.5000.
        {.title = "discount typed into a line priced with tax",
         .pricing = {.how = Priced::Discounted, .includeTax = true, .list = money("10")},
         .dj = "8.4071",
         .hsdj = "9.50",
         .je = "84.07",
         .jshj = "95.00",
         .figures = {u"84.07"_s, u"5.00"_s, u"35.00"_s}},
        // The customer last took 9.50 without tax (10.735 with) at 95 %; the return type's prices
        // include tax, so the memory's 10.735 comes back and 10.735 ÷ 1.13 = 9.50: the return gives
        // back 2 × 0.50 without tax: −20.00 + 19.00, −19.00 + 12.00.
        {.title = "return from the memory of a sale without tax",
         .pricing =
             {.how = Priced::Memory, .includeTax = true, .list = money("10"), .memory = remembered("10", "10.735")},
         .quantity = 2,
         .returned = true,
         .dj = "9.50",
         .hsdj = "10.735",
         .je = "19.00",
         .jshj = "21.47",
         .figures = {u"-19.00"_s, u"-1.00"_s, u"-7.00"_s}},
        // The customer last took 9.50 with tax (8.4071 without, 8.4071 ÷ 0.95 = 8.8496 before the
        // discount); the return type's prices exclude tax: 8.8496 × 0.95 = 8.4071 and
        // 8.8496 × 1.13 × 0.95 = 9.5000: −20.00 + 19.00, −19.00 + 12.00.
        {.title = "return from the memory of a sale with tax",
         .pricing =
             {.how = Priced::Memory, .includeTax = false, .list = money("10"), .memory = remembered("8.8496", "9.50")},
         .quantity = 2,
         .returned = true,
         .dj = "8.4071",
         .hsdj = "9.50",
         .je = "16.81",
         .jshj = "19.00",
         .figures = {u"-16.81"_s, u"-1.00"_s, u"-7.00"_s}},
        // Without tax both prices are 9.50 and both amounts 95.00.
        {.title = "tax free",
         .pricing = {.includeTax = true, .taxRate = 0, .list = money("10")},
         .dj = "9.50",
         .hsdj = "9.50",
         .je = "95.00",
         .jshj = "95.00",
         .figures = {u"95.00"_s, u"5.00"_s, u"35.00"_s}},
        // 9.00 with tax typed: 9.00 ÷ 1.13 = 7.9646. It matches no list price, so the setting
        // decides: with tax 10.00 − 9.00 and 9.00 − 6.00, without 10.00 − 7.96 and 7.96 − 6.00.
        {.title = "price typed by hand",
         .pricing = {.how = Priced::TypedWithTax, .includeTax = true, .list = money("10"), .typed = u"9.00"_s},
         .quantity = 1,
         .dj = "7.9646",
         .hsdj = "9.00",
         .je = "7.96",
         .jshj = "9.00",
         .figures = {u"7.96"_s, u"1.00"_s, u"3.00"_s},
         .flipped = {u"7.96"_s, u"2.04"_s, u"1.96"_s}},
    };
    const ReportFamily &sales = ReportFamily::sales();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        test::TempDb db;
        test::ReportFixture f(db.db(), sales);
        f.goods(u"G1"_s, u"矿泉水"_s, u"瓶"_s, u"10.00"_s, u"6.00"_s);
        const LineCells cells = price(c.pricing);
        EXPECT_EQ(ValCur(cells[GridCol::DJ]).raw(), money(c.dj).raw());
        EXPECT_EQ(ValCur(cells[GridCol::HSDJ]).raw(), money(c.hsdj).raw());
        store(f, u"D1"_s, u"G1"_s, cells, c.quantity, c.returned);
        const std::optional<Row> stored = db.db().selectOne(u"SELECT JE, JSHJ FROM Xs_xsdmx"_s);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->value(0).toLongLong(), money(c.je).raw());
        EXPECT_EQ(stored->value(1).toLongLong(), money(c.jshj).raw());

        const auto figures = [&] {
            const ReportGrid g = run(db.db(), sales, u"销售日报表"_s);
            EXPECT_EQ(g.rows(), 3); // the line and "合计"
            return QStringList{g.text(1, 11), g.text(1, 13), g.text(1, 14)}.join(u" / "_s);
        };
        setPricesIncludeTax(db.db(), sales, c.pricing.includeTax);
        EXPECT_EQ(figures(), c.figures.join(u" / "_s));
        setPricesIncludeTax(db.db(), sales, !c.pricing.includeTax);
        EXPECT_EQ(figures(), (c.flipped.isEmpty() ? c.figures : c.flipped).join(u" / "_s)) << "the setting flipped";
    }
}

// Every kind that sets list prices against the amounts reads each line on its own basis: one
// line priced with tax and one without, 10 of each at 95 % of the type's price level (sales from
// JG1 10.00, purchases from JG2 10.00; the other price 6.00 or 12.00, the sales 原价 JG5 11.00),
// whatever the setting says when the report runs.
TEST(TaxBasisTest, EveryKindComparesEachLineOnItsOwnBasis)
{
    struct Case {
        const ReportFamily &family;
        QString kind;
        QMap<int, QString> cells; // column → the text of both goods rows
    };
    const Case cases[] = {
        // 100.00 − 95.00; 95.00 − 60.00.
        {ReportFamily::sales(), u"销售日报表"_s, {{13, u"5.00"_s}, {14, u"35.00"_s}}},
        // 110.00 − 95.00; 100.00 − 95.00; 95.00 − 60.00.
        {ReportFamily::sales(), u"销售统计表"_s, {{13, u"15.00"_s}, {14, u"5.00"_s}, {15, u"35.00"_s}}},
        // 120.00 − 95.00; 95.00 − 100.00.
        {ReportFamily::purchase(), u"进货日报表"_s, {{13, u"25.00"_s}, {14, u"-5.00"_s}}},
        {ReportFamily::purchase(), u"进货日报简表"_s, {{10, u"25.00"_s}}},
        {ReportFamily::purchase(), u"进货统计表"_s, {{11, u"25.00"_s}, {12, u"-5.00"_s}}},
    };
    for (const Case &c : cases) {
        const bool sales = &c.family == &ReportFamily::sales();
        test::TempDb db;
        test::ReportFixture f(db.db(), c.family);
        // The type's own level first: sales are priced from JG1, purchases from JG2.
        const QString other = sales ? u"6.00"_s : u"12.00"_s;
        for (const QString &code : {u"G1"_s, u"G2"_s})
            sales ? f.goods(code, u"矿泉水"_s, u"瓶"_s, u"10.00"_s, other)
                  : f.goods(code, u"矿泉水"_s, u"瓶"_s, other, u"10.00"_s);
        db.db().exec(u"UPDATE BOMPM SET JG5 = ?"_s, {money("11").toDb()});
        for (const bool includeTax : {true, false}) {
            const QString code = includeTax ? u"G1"_s : u"G2"_s;
            store(f, code, code, price({.includeTax = includeTax, .list = money("10")}), 10, false);
        }
        for (const bool setting : {true, false}) {
            SCOPED_TRACE(c.kind.toStdString() + (setting ? ", prices with tax" : ", prices without tax"));
            setPricesIncludeTax(db.db(), c.family, setting);
            const ReportGrid g = run(db.db(), c.family, c.kind);
            ASSERT_GE(g.rows(), 4); // G1, G2, then "小计" where the kind writes it, and "合计"
            for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
                for (int row : {1, 2})
                    EXPECT_EQ(g.text(row, it.key()), it.value()) << row << "," << it.key();
        }
    }
}
