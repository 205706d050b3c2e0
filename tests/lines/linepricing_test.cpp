/*
 * Tests the LinePricing routines that fill and recalculate the price and amount cells of one
 * document line. Most tests are table-driven: a case struct holds the inputs and the expected cell
 * texts, and one parameterised body builds a LineCells, calls a single LinePricing function and
 * compares every checked cell as a string. Because the expectations are display texts, they pin
 * down the arithmetic, the rounding and the formatting together (money with two decimals and
 * thousands grouping, tax and discount as plain numbers).
 */
#include "linefixtures.h"

#include "documents/lines/linepricing.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::GridCol;
using jxc::test::money;

namespace {

// Turns UTF-8 literals, including the Chinese goods names and grouped numbers, into QString so
// every cell comparison is QString against QString.
QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// ---- Putting goods on a line ------------------------------------------------------------------

struct FillCase {
    // Used by the instantiation lambda as the gtest case name, so it must be unique and hold only
    // letters, digits or underscores.
    const char *name;
    // Levels 1 to 6 select the goods price slot JG[level - 1]; any other value, as in NoDefaults,
    // puts no price on the goods.
    int level;
    double tax;
    bool includeTax;
    double discount;
    bool goodsDiscount;
    const char *price; // the price of the chosen level
    // The goods' own discount; GoodsOwnDiscount shows it taking the place of the default discount
    // when goodsDiscount is set: 100 × 80% = 80.00 with tax, 80 / 1.25 = 64.00 without.
    double partRate;
    const char *cellDj;  // column 7 before the fill
    const char *cellSav; // column 8 before the fill
    // Expected cell texts after the fill; an empty string means the cell is left empty.
    const char *dj, *sav, *hsdj, *zk, *list;
};

class FillRow : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRow, FillsPricesTaxAndDiscount)
{
    const FillCase &k = GetParam();
    GoodsRecord g;
    g.PartNumber = q("A01");
    g.PartName = q("螺丝");
    g.PartUnit = q("个");
    g.SPYS = q("红");
    g.SPGG = q("M6");
    g.PartRate = k.partRate;
    // Only the chosen level gets a price, so the fill cannot be passing by reading some other
    // slot.
    if (k.level >= 1 && k.level <= 6)
        g.JG[k.level - 1] = money(k.price);
    DocumentDefaults d;
    d.priceLevel = k.level;
    d.taxRate = k.tax;
    d.pricesIncludeTax = k.includeTax;
    d.discount = k.discount;
    PricingSettings s;
    s.Bo_DYZK = k.goodsDiscount;

    // Only DJ and SAV are set beforehand, which lets KeepsShownPrice check that a price already on
    // the line is not overwritten.
    LineCells c;
    c[DJ] = q(k.cellDj);
    c[SAV] = q(k.cellSav);
    LinePricing::SpFillRow(c, g, d, s);

    EXPECT_EQ(c[SPBH], q("A01"));
    EXPECT_EQ(c[Name], q("螺丝"));
    EXPECT_EQ(c[Unit], q("个"));
    EXPECT_EQ(c[SPYS], q("红"));
    EXPECT_EQ(c[SPGG], q("M6"));
    EXPECT_EQ(c[DJ], q(k.dj));
    EXPECT_EQ(c[SAV], q(k.sav));
    EXPECT_EQ(c[HSDJ], q(k.hsdj));
    EXPECT_EQ(c[ZK], q(k.zk));
    EXPECT_EQ(c[List], q(k.list));
}

// WithoutTax traced: 100 × 85% = 85.00 without tax, 85 × 1.17 = 99.45 with tax, list 100.00.
// IncludingTax instead treats the goods price as taxed: 117 / 1.17 = 100.00, so without tax and
// list are both 100.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillRow,
    ::testing::Values(
        FillCase{"WithoutTax", 1, 17, false, 85, false, "100", 100, "", "", "85.00", "17", "99.45", "85", "100.00"},
        FillCase{"IncludingTax", 2, 17, true, 100, false, "117", 100, "", "", "100.00", "17", "117.00", "100",
                 "100.00"},
        FillCase{"LevelFourDiscounted", 4, 13, false, 90, false, "200", 100, "", "", "180.00", "13", "203.40", "90",
                 "200.00"},
        FillCase{"LargeDiscountedPrice", 1, 17, false, 85, false, "5000", 100, "", "", "4,250.00", "17", "4,972.50",
                 "85", "5,000.00"},
        // No 单价 row: no price, tax 0 keeps the tax cell, discount 100 is written.
        FillCase{"NoDefaults", 0, 0, false, 100, false, "0", 100, "", "5", "", "5", "", "100", ""},
        FillCase{"GoodsOwnDiscount", 1, 25, true, 100, true, "100", 80, "", "", "64.00", "25", "80.00", "80", "80.00"},
        FillCase{"TaxWithDecimals", 1, 13.3, false, 100, false, "100", 100, "", "", "100.00", "13.3", "113.30", "100",
                 "100.00"},
        // A tax of -100 leaves no price without tax; the price with tax is still the goods price.
        FillCase{"TaxMinusHundred", 1, -100, true, 100, false, "100", 100, "", "", "0.00", "-100", "100.00", "100",
                 "0.00"},
        // A line that shows a price keeps its prices; tax and discount cells are written.
        FillCase{"KeepsShownPrice", 1, 17, false, 85, false, "100", 100, "50.00", "", "50.00", "17", "", "85", ""}),
    [](const auto &p) { return std::string(p.param.name); });

// Traced: 50 × 90% = 45.00, 45 × 1.17 = 52.65, and the stored 50 becomes the list price, replacing
// the 85.00, 99.45 and 100.00 already on the line.
TEST(LinePricing, PriceMemoryReplacesPricesWhateverTheDefaults)
{
    LineCells c;
    c[DJ] = q("85.00");
    c[HSDJ] = q("99.45");
    c[List] = q("100.00");
    PriceMemoryRow k;
    k.DJ = money("50");
    k.ZK = 90;
    k.SAV = 17;
    LinePricing::KhbjPrice(c, k, false);
    EXPECT_EQ(c[DJ], q("45.00"));
    EXPECT_EQ(c[HSDJ], q("52.65"));
    EXPECT_EQ(c[ZK], q("90"));
    EXPECT_EQ(c[List], q("50.00"));
    EXPECT_EQ(c[SAV], q("17"));
}

// ---- Recalculations after a price edit ------------------------------------------------------

enum class Edited { Dj, Sav, Hsdj, Zk, Yj };

struct RecalcCase {
    const char *name;
    Edited edited;
    bool wholePrices;
    // Rounding mode used when wholePrices is set: with 99.45 as the exact price with tax, 0 gives
    // 99.00, 1 gives 100.00 and 2 gives 99.00.
    int mode;
    // Empty texts are empty cells; EmptiedDiscountIsNone shows an empty discount is read as 100.
    const char *dj, *sav, *hsdj, *zk, *list; // cells before
    const char *newDj, *newHsdj, *newZk, *newList;
};

class Recalc : public ::testing::TestWithParam<RecalcCase> {};

// SAV is only an input here; the four price columns are what each recalculation must bring into
// agreement.
TEST_P(Recalc, KeepsThePriceColumnsConsistent)
{
    const RecalcCase &k = GetParam();
    LineCells c;
    c[DJ] = q(k.dj);
    c[SAV] = q(k.sav);
    c[HSDJ] = q(k.hsdj);
    c[ZK] = q(k.zk);
    c[List] = q(k.list);
    PricingSettings s;
    s.Bo_SysFx = k.wholePrices;
    s.Int_QzFs = k.mode;
    // Each edited column maps to one recalculation; only the discount and list price ones take the
    // settings, so whole-price rounding is exercised only through them.
    switch (k.edited) {
    case Edited::Dj:
        LinePricing::JsFromDj(c);
        break;
    case Edited::Sav:
        LinePricing::JsFromSav(c);
        break;
    case Edited::Hsdj:
        LinePricing::JsFromHsdj(c);
        break;
    case Edited::Zk:
        LinePricing::JsFromZk(c, s);
        break;
    case Edited::Yj:
        LinePricing::JsFromYj(c, s);
        break;
    }
    EXPECT_EQ(c[DJ], q(k.newDj));
    EXPECT_EQ(c[HSDJ], q(k.newHsdj));
    EXPECT_EQ(c[ZK], q(k.newZk));
    EXPECT_EQ(c[List], q(k.newList));
}

// UnitPrice traced: 85 at 85% gives list 85 / 0.85 = 100.00 and with tax 85 × 1.17 = 99.45. The
// edited DJ text keeps its own form ("85"), while derived cells take the money format, except
// where the with-tax price needs more decimals, as in 99.025.
INSTANTIATE_TEST_SUITE_P(
    Cases, Recalc,
    ::testing::Values(
        RecalcCase{"UnitPrice", Edited::Dj, false, 0, "85", "17", "", "85", "", "85", "99.45", "85", "100.00"},
        // A tax rate keeps its decimals.
        RecalcCase{"TaxRateWithHalf", Edited::Sav, false, 0, "85.00", "16.50", "", "85", "", "85.00", "99.025", "85",
                   ""},
        RecalcCase{"PriceWithTax", Edited::Hsdj, false, 0, "", "17", "117", "100", "", "100.00", "117", "100",
                   "100.00"},
        RecalcCase{"PriceWithTaxDiscounted", Edited::Hsdj, false, 0, "", "17", "99.45", "85", "", "85.00", "99.45",
                   "85", "100.00"},
        // The list price from the price with tax at once: 12.16 / 1.13 / 0.95 = 11.32743, where the
        // rounded 10.7611 / 0.95 would give 11.3275.
        RecalcCase{"PriceWithTaxListRoundedOnce", Edited::Hsdj, false, 0, "", "13", "12.16", "95", "", "10.7611",
                   "12.16", "95", "11.3274"},
        RecalcCase{"PriceWithTaxAtMinusHundred", Edited::Hsdj, false, 0, "5", "-100", "117", "100", "7", "0.00", "117",
                   "100", "0.00"},
        RecalcCase{"Discount", Edited::Zk, false, 0, "", "17", "", "85", "100.00", "85.00", "99.45", "85", "100.00"},
        RecalcCase{"EmptiedDiscountIsNone", Edited::Zk, false, 0, "85.00", "17", "99.45", "", "100.00", "100.00",
                   "117.00", "100", "100.00"},
        RecalcCase{"WholeHalfAway", Edited::Zk, true, 0, "", "17", "", "85", "100.00", "85.00", "99.00", "85",
                   "100.00"},
        RecalcCase{"WholeUp", Edited::Zk, true, 1, "", "17", "", "85", "100.00", "85.00", "100.00", "85", "100.00"},
        RecalcCase{"WholeDown", Edited::Zk, true, 2, "", "17", "", "85", "100.00", "85.00", "99.00", "85", "100.00"},
        RecalcCase{"ListPrice", Edited::Yj, false, 0, "", "13", "", "90", "1,000.00", "900.00", "1,017.00", "90",
                   "1,000.00"},
        // Both prices round a half to the even neighbour: 10.003 × 0.95 = 9.50285 is 9.5028 either
        // way, so a tax-free line shows one price twice.
        RecalcCase{"TaxFreePricesEqual", Edited::Zk, false, 0, "", "0", "", "95", "10.003", "9.5028", "9.5028", "95",
                   "10.003"},
        // 0.005 × 1.13 = 0.00565 is 0.0056.
        RecalcCase{"PriceWithTaxHalfToEven", Edited::Yj, false, 0, "", "13", "", "100", "0.005", "0.005", "0.0056",
                   "100", "0.005"}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Line amounts ---------------------------------------------------------------------------------

struct AmountCase {
    const char *name;
    // Quantity, unit price, price with tax, list price and unit cost as cell texts; an empty cost
    // counts as zero.
    const char *sl, *dj, *hsdj, *list, *cbdj;
    // Amount, tax, amount with tax, discount amount, cost amount and margin as they should be
    // shown.
    const char *je, *se, *jshj, *zrje, *cbje, *margin;
};

class Amounts : public ::testing::TestWithParam<AmountCase> {};

// Plain traced: 3 × 10 = 30.00, 3 × 11.7 = 35.10, tax 35.10 − 30.00 = 5.10, discount amount (12 −
// 10) × 3 = 6.00, margin 30.00 − 0.00.
TEST_P(Amounts, AreExactAndTheTaxIsTheDifferenceOfTheRoundedAmounts)
{
    const AmountCase &k = GetParam();
    LineCells c;
    c[SL] = q(k.sl);
    c[DJ] = q(k.dj);
    c[HSDJ] = q(k.hsdj);
    c[List] = q(k.list);
    c[CBDJ] = q(k.cbdj);
    // JsRowJe returns true when every amount fits the money range.
    EXPECT_TRUE(LinePricing::JsRowJe(c));
    EXPECT_EQ(c[JE], q(k.je));
    EXPECT_EQ(c[SE], q(k.se));
    EXPECT_EQ(c[JSHJ], q(k.jshj));
    EXPECT_EQ(c[ZRJE], q(k.zrje));
    EXPECT_EQ(c[CBJE], q(k.cbje));
    EXPECT_EQ(c[Margin], q(k.margin));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Amounts,
    ::testing::Values(
        AmountCase{"Plain", "3", "10", "11.7", "12", "", "30.00", "5.10", "35.10", "6.00", "0.00", "30.00"},
        AmountCase{"NineTimesLargePrice", "9", "123,456.78", "123,456.78", "123,456.78", "", "1,111,111.02", "0.00",
                   "1,111,111.02", "0.00", "0.00", "1,111,111.02"},
        AmountCase{"ThousandUnits", "1000", "4,250.00", "4,972.50", "5,000.00", "", "4,250,000.00", "722,500.00",
                   "4,972,500.00", "750,000.00", "0.00", "4,250,000.00"},
        AmountCase{"GroupedQuantity", "1,000", "4,250.00", "4,250.00", "4,250.00", "", "4,250,000.00", "0.00",
                   "4,250,000.00", "0.00", "0.00", "4,250,000.00"},
        // The tax shown is what is stored: 1.17 - 1.01, not (1.174 - 1.005) rounded.
        AmountCase{"TaxFromRoundedAmounts", "1", "1.005", "1.174", "1.005", "", "1.01", "0.16", "1.17", "0.00", "0.00",
                   "1.01"},
        AmountCase{"ThirdsRoundUp", "3", "0.3333", "0.39", "0.3333", "", "1.00", "0.17", "1.17", "0.00", "0.00",
                   "1.00"},
        AmountCase{"WithCost", "2.5", "10", "11", "10", "6.5", "25.00", "2.50", "27.50", "0.00", "16.25", "8.75"}),
    [](const auto &p) { return std::string(p.param.name); });

// 1e12 × 10,000,000 is past the money range.
TEST(LinePricing, AmountPastTheMoneyRangeIsReportedNotZeroed)
{
    LineCells c;
    c[SL] = q("1e12");
    c[DJ] = q("10,000,000.00");
    c[HSDJ] = q("10,000,000.00");
    // The failure is reported by a false return, and the amount cell must not be left holding a
    // zero that would look like a valid result.
    EXPECT_FALSE(LinePricing::JsRowJe(c));
    EXPECT_NE(c[JE], q("0.00"));
    // Called directly, lineAmount throws CurrencyOverflow where JsRowJe returns false.
    EXPECT_THROW(LinePricing::lineAmount(money("10000000"), 1e12), CurrencyOverflow);
}

// plainNumber writes the shortest text: no trailing zeros, no grouping and no decimal point for
// whole values, with a sign only for negatives.
TEST(LinePricing, PlainNumbers)
{
    EXPECT_EQ(LinePricing::plainNumber(5), q("5"));
    EXPECT_EQ(LinePricing::plainNumber(2.5), q("2.5"));
    EXPECT_EQ(LinePricing::plainNumber(0.125), q("0.125"));
    EXPECT_EQ(LinePricing::plainNumber(1000000), q("1000000"));
    EXPECT_EQ(LinePricing::plainNumber(-3), q("-3"));
    EXPECT_EQ(LinePricing::plainNumber(0), q("0"));
}

} // namespace
