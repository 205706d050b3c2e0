/*
 * Tests TillReceipt: the amounts of lines and totals under each rounding mode, with and without
 * 分销系统, how entries by bar code and by code fill new lines or add to existing ones, the quantity
 * and discount keys with their limits, deleting lines, moves of the current line, and the texts
 * for payment. Each receipt is cleared and given its pricing before goods are added. Lines are
 * counted from 1 through select() and current(), with 0 meaning no line.
 */
#include "pos/tillreceipt.h"
#include "tillfixtures.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Unless a bar code is given it is the code plus "TM", so goods with different codes never share a
// bar code; the price is parsed from currency text.
TillGoods goods(const QString &code, const QString &price, const QVariant &rate = 100, const QString &barCode = {})
{
    TillGoods g;
    g.PartNumber = code;
    g.SPTM = barCode.isNull() ? code + QStringLiteral("TM") : barCode;
    g.PartName = code + QStringLiteral("名");
    g.PartUnit = QStringLiteral("个");
    g.JG1 = QVariant::fromValue(*Currency::parse(price));
    g.PartRate = rate;
    return g;
}

// A receipt whose discounted prices are made whole (分销系统 on) by `mode`.
TillReceipt receiptIn(int mode)
{
    TillReceipt r;
    // clear() comes before setPricing so the pricing is set on the emptied receipt.
    r.clear();
    r.setPricing({.Bo_SysFx = true, .Int_QzFs = mode});
    return r;
}

TEST(TillReceiptArithmetic, WholeDiscountedUnitPriceByRoundingMode)
{
    struct Case {
        int mode;
        const char *price;
        double rate;
        double quantity;
        const char *line, *gross, *net, *difference;
    };
    // Traces: in mode 0, 12.50 is made whole as 13, so two give 26.00 against a gross of 25.00, a
    // difference of -1.00; mode 2 gives 12, so 24.00. Mode 1 lifts 12.10 to 13. In mode 0, 9.99 at
    // 85 is 8.4915 and becomes 8. A rate of 0, and mode 7, give a line of 0.00 while the gross
    // stays price times quantity. 3.00 times 0.3333 stays 0.9999.
    const Case cases[] = {
        {.mode = 0,
         .price = "12.50",
         .rate = 100,
         .quantity = 2,
         .line = "26.00",
         .gross = "25.00",
         .net = "26.00",
         .difference = "-1.00"},
        {.mode = 2,
         .price = "12.50",
         .rate = 100,
         .quantity = 2,
         .line = "24.00",
         .gross = "25.00",
         .net = "24.00",
         .difference = "1.00"},
        {.mode = 1,
         .price = "12.10",
         .rate = 100,
         .quantity = 1,
         .line = "13.00",
         .gross = "12.10",
         .net = "13.00",
         .difference = "-0.90"},
        {.mode = 0,
         .price = "9.99",
         .rate = 85,
         .quantity = 1,
         .line = "8.00",
         .gross = "9.99",
         .net = "8.00",
         .difference = "1.99"},
        {.mode = 0,
         .price = "9.99",
         .rate = 0,
         .quantity = 3,
         .line = "0.00",
         .gross = "29.97",
         .net = "0.00",
         .difference = "29.97"},
        // Four decimals are kept, never cut to cents.
        {.mode = 0,
         .price = "3.00",
         .rate = 100,
         .quantity = 0.3333,
         .line = "0.9999",
         .gross = "0.9999",
         .net = "0.9999",
         .difference = "0.00"},
        {.mode = 7,
         .price = "5.00",
         .rate = 100,
         .quantity = 1,
         .line = "0.00",
         .gross = "5.00",
         .net = "0.00",
         .difference = "5.00"},
    };
    for (const Case &c : cases) {
        TillReceipt r = receiptIn(c.mode);
        // The line just added is the current one, so SetRowSl sets its quantity.
        ASSERT_EQ(r.addByBarCode(goods(q("A"), q(c.price), c.rate)), ReceiptChange::Done);
        ASSERT_EQ(r.SetRowSl(c.quantity), ReceiptChange::Done);
        const std::string label = std::to_string(c.mode) + " " + c.price;
        EXPECT_EQ(r.lines().at(0).JE, q(c.line)) << label;
        EXPECT_EQ(r.Label_XJJE(), q(c.gross)) << label;
        EXPECT_EQ(r.Label_ZJJE(), q(c.net)) << label;
        EXPECT_EQ(r.Label_ZK(), q(c.difference)) << label;
    }
}

// Without 分销系统 the discounted price is rounded once to the cent, halves away from zero.
TEST(TillReceiptArithmetic, DiscountedUnitPriceInCentsWhenPricesAreNotMadeWhole)
{
    struct Case {
        const char *price;
        double rate;
        double quantity;
        const char *line, *difference;
    };
    // Traces: 9.99 at 85 is 8.4915, which gives 8.49 and a difference of 1.50; 0.05 at 50 is
    // 0.025, which goes up to 0.03, and two make 0.06; 1.99 at 33 is 0.6567, which gives 0.66,
    // three make 1.98, and 5.97 - 1.98 = 3.99; a rate of 110 raises 2.00 to 2.20.
    const Case cases[] = {
        {.price = "3.50", .rate = 100, .quantity = 1, .line = "3.50", .difference = "0.00"},
        {.price = "9.99", .rate = 85, .quantity = 1, .line = "8.49", .difference = "1.50"},   // 8.4915
        {.price = "0.05", .rate = 50, .quantity = 2, .line = "0.06", .difference = "0.04"},   // 0.025
        {.price = "1.99", .rate = 33, .quantity = 3, .line = "1.98", .difference = "3.99"},   // 0.6567
        {.price = "2.00", .rate = 110, .quantity = 1, .line = "2.20", .difference = "-0.20"}, // a mark-up
    };
    for (const Case &c : cases) {
        TillReceipt r;
        r.clear();
        r.setPricing({.Bo_SysFx = false, .Int_QzFs = 1});
        ASSERT_EQ(r.addByBarCode(goods(q("A"), q(c.price), c.rate)), ReceiptChange::Done);
        ASSERT_EQ(r.SetRowSl(c.quantity), ReceiptChange::Done);
        EXPECT_EQ(r.lines().at(0).JE, q(c.line)) << c.price;
        EXPECT_EQ(r.Label_ZK(), q(c.difference)) << c.price;
    }
}

TEST(TillReceiptEntry, ColumnsOfANewLineByBarCodeAndByCode)
{
    TillReceipt r = receiptIn(0);
    r.addByBarCode(goods(q("A"), q("1234.5"), 85.5, q("690123")));
    TillGoods noBar = goods(q("B"), q("2"));
    noBar.SPTM.clear();
    noBar.PartUnit.clear();
    r.addByCode(noBar);
    const ReceiptLine &a = r.lines().at(0);
    // A line entered by bar code shows the price with a thousands separator and two decimals, the
    // unit with a trailing blank, SL as 1 and ZK as the goods' rate 85.5; JE is compared with
    // itself because the arithmetic tests cover it.
    EXPECT_EQ(a, (ReceiptLine{q("690123"), q("A"), q("A名"), q("个 "), q("1"), q("1,234.50"), q("85.5"), a.JE}));
    const ReceiptLine &b = r.lines().at(1);
    // An empty bar code or unit is shown as a single blank.
    EXPECT_EQ(b.SPTM, q(" "));
    EXPECT_EQ(b.PartUnit, q(" "));
    EXPECT_EQ(b.ZK, q("100"));
    // The receipt now has two lines, and the one added last is current.
    EXPECT_EQ(r.current(), 2);
    // A goods row without price or discount: 0.00 and no discount.
    TillGoods bare = goods(q("C"), q("0"));
    // With neither price nor rate, DJ shows 0.00 and ZK shows 100.
    bare.JG1 = QVariant();
    bare.PartRate = QVariant();
    r.addByBarCode(bare);
    EXPECT_EQ(r.lines().at(2).DJ, q("0.00"));
    EXPECT_EQ(r.lines().at(2).ZK, q("100"));
}

TEST(TillReceiptEntry, RepeatedEntriesShareTheLineOfTheGoods)
{
    TillReceipt r = receiptIn(0);
    r.addByBarCode(goods(q("A"), q("10"), 90));
    r.addByBarCode(goods(q("B"), q("1")));
    ASSERT_EQ(r.SetRowZk(50), ReceiptChange::Done); // line B
    // "a" finds A's line: SL goes to 2, and the line keeps ZK 90 and DJ 10.00 instead of taking
    // the new goods' 80 and 99.
    r.addByBarCode(goods(q("a"), q("99"), 80));     // another scan of A (code case ignored)
    ASSERT_EQ(r.count(), 2);
    EXPECT_EQ(r.lines().at(0).SL, q("2"));
    EXPECT_EQ(r.lines().at(0).ZK, q("90"));    // the discount stays
    EXPECT_EQ(r.lines().at(0).DJ, q("10.00")); // so does the price
    EXPECT_EQ(r.current(), 2);                 // the last line
    // By code: the current price and no discount.
    r.addByCode(goods(q("A"), q("11")));
    EXPECT_EQ(r.lines().at(0).SL, q("3"));
    EXPECT_EQ(r.lines().at(0).ZK, q("100"));
    EXPECT_EQ(r.lines().at(0).DJ, q("11.00"));
    EXPECT_EQ(r.Label_ZJJE(), q("34.00")); // 3 × 11 + 0.50 made whole (1)
    // A repeated scan cuts the sum to four decimals.
    r.select(1);
    r.SetRowSl(1.00005);
    r.addByBarCode(goods(q("A"), q("11")));
    EXPECT_EQ(r.lines().at(0).SL, q("2.0001"));
}

TEST(TillReceiptEntry, QuantityAndDiscountKeys)
{
    TillReceipt r = receiptIn(0);
    EXPECT_EQ(r.SetRowSl(5), ReceiptChange::Ignored);
    EXPECT_EQ(r.SetRowZk(5), ReceiptChange::Ignored);
    EXPECT_EQ(r.SetZdZk(85.5), ReceiptChange::Done); // runs on an empty receipt too
    EXPECT_EQ(r.Label_XJJE(), q("0.00"));
    EXPECT_EQ(r.Label_ZJJE(), q("0.00"));

    r.addByBarCode(goods(q("A"), q("10")));
    r.addByBarCode(goods(q("B"), q("20")));
    struct Sl {
        double typed;
        const char *shown;
    };
    // A typed 0 becomes 1; fractions and negative quantities are kept as typed.
    for (const Sl &c : {Sl{0, "1"}, Sl{1.5, "1.5"}, Sl{-2, "-2"}, Sl{3, "3"}}) {
        r.SetRowSl(c.typed);
        EXPECT_EQ(r.lines().at(1).SL, q(c.shown)) << c.typed;
    }
    struct Zk {
        double typed;
        const char *shown;
    };
    // A line's rate is made whole, and halves go to the even number: 85.5 gives 86 and 84.5 gives
    // 84; 0 and 150 are kept.
    for (const Zk &c : {Zk{0, "0"}, Zk{85.5, "86"}, Zk{84.5, "84"}, Zk{150, "150"}}) {
        r.SetRowZk(c.typed);
        EXPECT_EQ(r.lines().at(1).ZK, q(c.shown)) << c.typed;
    }
    EXPECT_EQ(r.lines().at(0).ZK, q("100"));
    // The receipt's rate is written unrounded to every line, and Sng_Zdzk keeps it.
    r.SetZdZk(85.5);
    EXPECT_EQ(r.lines().at(0).ZK, q("85.5"));
    EXPECT_EQ(r.lines().at(1).ZK, q("85.5"));
    EXPECT_EQ(r.Sng_Zdzk(), 85.5);
    // Lines added later take their own discount.
    r.addByBarCode(goods(q("C"), q("1"), 95));
    EXPECT_EQ(r.lines().at(2).ZK, q("95"));
}

TEST(TillReceiptEntry, OutOfRangeValuesAreRefusedAndChangeNothing)
{
    TillReceipt r = receiptIn(0);
    r.addByBarCode(goods(q("A"), q("10")));
    const QList<ReceiptLine> before = r.lines();
    // A line's rate must fit 16 bits signed, so 32767 and -32768 pass and one beyond either end
    // gives NumberOutOfRange.
    EXPECT_EQ(r.SetRowZk(32768), ReceiptChange::NumberOutOfRange);
    EXPECT_EQ(r.SetRowZk(-32769), ReceiptChange::NumberOutOfRange);
    // Too large a quantity or receipt rate gives AmountOutOfRange, and the lines, totals and
    // Sng_Zdzk all stay as they were.
    EXPECT_EQ(r.SetRowSl(1e15), ReceiptChange::AmountOutOfRange);
    EXPECT_EQ(r.SetZdZk(1e18), ReceiptChange::AmountOutOfRange);
    EXPECT_EQ(r.lines(), before);
    EXPECT_EQ(r.Label_ZJJE(), q("10.00"));
    EXPECT_EQ(r.Sng_Zdzk(), 100);
    EXPECT_EQ(r.SetRowZk(32767), ReceiptChange::Done);
    EXPECT_EQ(r.SetRowZk(-32768), ReceiptChange::Done);
}

TEST(TillReceiptEntry, DeletingLines)
{
    TillReceipt r = receiptIn(0);
    r.addByBarCode(goods(q("A"), q("1")));
    r.addByBarCode(goods(q("B"), q("2")));
    r.addByBarCode(goods(q("C"), q("4")));
    r.select(2);
    r.DelSpRow();
    ASSERT_EQ(r.count(), 2);
    EXPECT_EQ(r.lines().at(1).PartNumber, q("C"));
    EXPECT_EQ(r.current(), 2);
    EXPECT_EQ(r.Label_ZJJE(), q("5.00"));
    r.DelSpRow();
    r.DelSpRow(); // the only line
    EXPECT_EQ(r.count(), 0);
    // With no lines left, current is 0 and every label reads 0.00.
    EXPECT_EQ(r.current(), 0);
    EXPECT_EQ(r.Label_XJJE(), q("0.00"));
    EXPECT_EQ(r.Label_ZJJE(), q("0.00"));
    EXPECT_EQ(r.Label_ZK(), q("0.00"));
}

TEST(TillReceiptGrid, MovesOfTheCurrentLine)
{
    TillReceipt r = receiptIn(0);
    // On an empty receipt every move, and select(1), reports false.
    EXPECT_FALSE(r.GridDown() || r.GridUp() || r.GridFirst() || r.GridLast() || r.select(1));
    for (const char *code : {"A", "B", "C"})
        r.addByBarCode(goods(q(code), q("1")));
    struct Move {
        bool (TillReceipt::*move)();
        int from;
        bool applies;
        int to;
    };
    // Each move reports whether the current line changed; at the first or the last line a move
    // that would leave the receipt is false and current stays.
    const Move moves[] = {
        {&TillReceipt::GridDown, 3, false, 3}, {&TillReceipt::GridUp, 3, true, 2},
        {&TillReceipt::GridFirst, 3, true, 1}, {&TillReceipt::GridLast, 1, true, 3},
        {&TillReceipt::GridUp, 1, false, 1},   {&TillReceipt::GridDown, 1, true, 2},
    };
    for (const Move &m : moves) {
        r.select(m.from);
        EXPECT_EQ((r.*m.move)(), m.applies) << m.from;
        EXPECT_EQ(r.current(), m.to) << m.from;
    }
    // select only accepts 1 to count(), here 1 to 3.
    EXPECT_FALSE(r.select(0));
    EXPECT_FALSE(r.select(4));
}

TEST(TillReceiptPay, TextsOfASaleAndOfAReturn)
{
    TillReceipt r = receiptIn(0);
    // An empty receipt has nothing to pay, so there are no texts at all.
    EXPECT_FALSE(r.payTexts(q("100")).has_value());

    r.addByBarCode(goods(q("A"), q("13")));
    r.SetRowSl(2);
    // With nothing typed, paid is 0.00 and the change is minus the amount due.
    TillPayTexts t = *r.payTexts(QString());
    EXPECT_EQ(t.due, q("26.00"));
    EXPECT_EQ(t.paid, q("0.00"));
    EXPECT_EQ(t.change, q("-26.00"));

    // Due 1,234.50: half a unit at 2,469.00.
    TillReceipt five = receiptIn(0);
    five.addByBarCode(goods(q("A"), q("2469")));
    five.SetRowSl(0.5);
    ASSERT_EQ(five.Label_ZJJE(), q("1,234.50"));
    t = *five.payTexts(q("1300"));
    EXPECT_EQ(t.due, q("1,234.50"));
    EXPECT_EQ(t.paid, q("1,300.00"));
    EXPECT_EQ(t.change, q("65.50"));
    // On a return all three texts are negated; due and paid then show as plain numbers without
    // grouping, while the change keeps two decimals.
    five.toggleReturn();
    t = *five.payTexts(q("1300"));
    EXPECT_EQ(t.due, q("-1234.5"));
    EXPECT_EQ(t.paid, q("-1300"));
    EXPECT_EQ(t.change, q("-65.50"));
    // A comma ends a typed number.
    t = *five.payTexts(q("1,300"));
    EXPECT_EQ(t.paid, q("-1"));

    ReceiptChange refusal = ReceiptChange::Done;
    // An amount too large for the till gives no texts, and the reason comes back through the
    // optional pointer.
    EXPECT_FALSE(five.payTexts(q("1e20"), &refusal).has_value());
    EXPECT_EQ(refusal, ReceiptChange::AmountOutOfRange);
}

} // namespace
