/*
 * Tests the document line grid model: set-up from the layout and the type's defaults, entering
 * goods codes, editing cells, Enter and column moves, deleting lines, saving to and loading from
 * stored lines, and totals. Each test builds a GridFixture over a fresh database, seeds goods and
 * defaults rows with addGoods and setDefaults before start(), then drives the model as a host
 * would: editorChanged types into the current cell, and moveTo or EnterNext leaves it, which is
 * when lookups, normalising and recomputation happen. SaveAndLoad turns edit mode off and puts
 * cell text directly, so no leave reaction runs until a save, a total or a load is asked for.
 */
#include "linefixtures.h"

#include "documents/lines/documentlinerepository.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;
using namespace jxc::GridCol;

namespace {

// Builds QStrings from UTF-8 literals so the Chinese codes, names and locations compare exactly
// with the model's cells.
QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// ---- Set-up -----------------------------------------------------------------------------------------

TEST(LineGridSetup, ReadsTheLayoutDefaultsAndListsOfTheType)
{
    GridFixture f;
    // Only set-up runs here, with no GridBank, so the grid keeps its single header row.
    f.model.setC_DB_UC(&f.db());
    f.model.IniFlexGrid();
    EXPECT_EQ(f.model.Rows(), 1); // header only until a document is shown or blanked
    EXPECT_EQ(f.model.Cols(), 24);
    // Column 0 is laid out with zero width.
    EXPECT_EQ(f.model.columnWidth(0), 0);
    EXPECT_EQ(f.model.columnWidth(SPBH), 1200);
    EXPECT_EQ(f.model.headerTitle(SPBH), q("货品编号"));
    EXPECT_EQ(f.model.columnWidth(SPPC), 0); // hidden in the shipped layout
    EXPECT_EQ(f.model.headerTitle(SPPC), QString());
    EXPECT_EQ(f.model.locations(), (QStringList{q("仓库"), q("门店")}));
    // Combo lists begin with a single-blank entry; the location combo is that blank followed by
    // the same locations that locations() returns.
    EXPECT_EQ(f.model.comboItems(BZFS).first(), q(" "));
    EXPECT_EQ(f.model.comboItems(HWMC), (QStringList{q(" "), q("仓库"), q("门店")}));
    // These are the shipped defaults rows for the XS type: price level 1, 13% tax, prices
    // including tax, discount 100.
    const DocumentDefaults &d = f.model.defaults();
    EXPECT_EQ(d.priceLevel, 1);
    EXPECT_EQ(d.taxRate, 13);
    EXPECT_TRUE(d.pricesIncludeTax);
    EXPECT_EQ(d.discount, 100);
    EXPECT_EQ(f.model.Str_Hwmc(), q("仓库"));
}

TEST(LineGridSetup, MissingOrUnknownDefaultsFallBack)
{
    struct Case {
        const char *location;
        bool deleteRows;
        const char *expectedLocation;
    };
    // Each case writes a location into the discount row: 门店 is a listed location and is kept; a
    // lone blank and 后仓, which is not in the list, fall back to empty; with the type's rows
    // deleted the location is empty and the numbers fall back to level 0, tax 0, no tax included,
    // discount 100.
    for (const Case &k :
         {Case{"门店", false, "门店"}, Case{" ", false, ""}, Case{"后仓", false, ""}, Case{"", true, ""}}) {
        GridFixture f;
        // Written before start(), because set-up is where the model reads the defaults.
        setDefaults(f.db(), q("XS"), 2, 17, false, 85, q(k.location));
        if (k.deleteRows)
            f.db().exec(q("DELETE FROM SysFzCs WHERE QZ = 'XS'"));
        f.start();
        // Streaming the location names the failing case.
        EXPECT_EQ(f.model.Str_Hwmc(), q(k.expectedLocation)) << k.location;
        if (k.deleteRows) {
            EXPECT_EQ(f.model.defaults().priceLevel, 0);
            EXPECT_EQ(f.model.defaults().taxRate, 0);
            EXPECT_FALSE(f.model.defaults().pricesIncludeTax);
            EXPECT_EQ(f.model.defaults().discount, 100);
        }
    }
}

// ---- Goods entry ------------------------------------------------------------------------------------

class GoodsEntry : public ::testing::Test {
protected:
    // A01 lists at 100 and B02 at 20, with tax 17%, prices without tax and discount 85, so A01
    // shows 100 × 0.85 = 85.00 and 85 × 1.17 = 99.45 with tax.
    void SetUp() override
    {
        addGoods(f.db(), q("A01"), q("螺丝"), money("100"), Currency(), 100, q("个"), q("红"), q("M6"));
        addGoods(f.db(), q("B02"), q("螺母"), money("20"));
        setDefaults(f.db(), q("XS"), 1, 17, false, 85);
        f.start();
    }
    // Constructed with the test object, before SetUp runs, so SetUp can seed its database.
    GridFixture f;
};

TEST_F(GoodsEntry, EnterFillsTheLineAndMovesToTheNextStop)
{
    // Blanks around the code are trimmed on Enter, so the cell keeps A01.
    f.model.editorChanged(q("  A01 "));
    EXPECT_EQ(f.model.EnterNext(), LineGridModel::EnterResult::Moved);
    EXPECT_EQ(f.model.cell(1, SPBH), q("A01"));
    EXPECT_EQ(f.model.cell(1, Name), q("螺丝"));
    EXPECT_EQ(f.model.cell(1, SPYS), q("红"));
    EXPECT_EQ(f.model.cell(1, DJ), q("85.00"));
    EXPECT_EQ(f.model.cell(1, HSDJ), q("99.45"));
    EXPECT_EQ(f.model.cell(1, JE), QString()); // amounts follow the quantity
    // The next Enter stop after column 1 is the quantity column.
    EXPECT_EQ(f.model.currentCol(), SL);
}

TEST_F(GoodsEntry, UnknownCodeOrOtherLetterCaseIsRejected)
{
    // a01 differs from A01 only in case and is still unknown, Z99 is absent, and blanks trim to
    // nothing; each leaves the name empty and the cursor on column 1.
    for (const char *code : {"a01", "Z99", "   "}) {
        f.model.editorChanged(q(code));
        EXPECT_EQ(f.model.EnterNext(), LineGridModel::EnterResult::CodeRejected) << code;
        EXPECT_EQ(f.model.cell(1, Name), QString());
        EXPECT_EQ(f.model.currentCol(), SPBH);
    }
}

// A goods record is read when its code is first entered and kept until the next set-up, so a
// change to the goods file reaches the grid at its next set-up, as before.
TEST_F(GoodsEntry, LookedUpGoodsAreKeptUntilTheNextSetUp)
{
    f.typeCodeEnter(q("A01"));
    // The goods record changes after A01 was first looked up.
    f.db().exec(q("UPDATE BOMPM SET PartName = '长螺丝', JG1 = ? WHERE PartNumber = 'A01'"),
                {QVariant::fromValue(money("200"))});
    f.nextLine();
    f.typeCodeEnter(q("A01"));
    // The second entry still shows the name and 85.00 price read the first time.
    EXPECT_EQ(f.model.cell(2, Name), q("螺丝"));
    EXPECT_EQ(f.model.cell(2, DJ), q("85.00"));

    // Set-up and blanking again drop the kept record, so the new price gives 200 × 0.85 = 170.00.
    f.model.IniFlexGrid();
    f.model.GridBank();
    f.typeCodeEnter(q("A01"));
    EXPECT_EQ(f.model.cell(1, Name), q("长螺丝"));
    EXPECT_EQ(f.model.cell(1, DJ), q("170.00"));
    // A lower-case twin of a stored code is still not that code.
    f.nextLine();
    EXPECT_EQ(f.typeCodeEnter(q("b02")), LineGridModel::EnterResult::CodeRejected);
    EXPECT_EQ(f.typeCodeEnter(q("B02")), LineGridModel::EnterResult::Moved);
}

TEST_F(GoodsEntry, ScanningCountsARepeatedCodeOnItsFirstLine)
{
    // With the app-state flag Bo_JGBJ set, an entered code starts its line at quantity 1, so the
    // amount is 85.00 at once.
    f.app.state().Bo_JGBJ = true;
    ASSERT_EQ(f.typeCodeEnter(q("A01")), LineGridModel::EnterResult::Moved);
    EXPECT_EQ(f.model.cell(1, SL), q("1"));
    EXPECT_EQ(f.model.cell(1, JE), q("85.00"));
    f.nextLine();
    ASSERT_EQ(f.model.currentRow(), 2);
    QSignalSpy totals(&f.model, &LineGridModel::TotalsChanged);
    // The same code on a new line is refused and instead adds one to the first line: 2 × 85 =
    // 170.00, with one totals signal.
    EXPECT_EQ(f.typeCodeEnter(q("A01")), LineGridModel::EnterResult::CodeRejected);
    EXPECT_EQ(f.model.cell(1, SL), q("2"));
    EXPECT_EQ(f.model.cell(1, JE), q("170.00"));
    EXPECT_EQ(totals.count(), 1);
    EXPECT_EQ(f.model.C_JsJe(), money("170"));

    // With blanks around it the code is not the earlier line's text: it counts on this line.
    EXPECT_EQ(f.typeCodeEnter(q(" A01")), LineGridModel::EnterResult::Moved);
    // The code is stored trimmed, yet it started a line of its own because the typed text
    // differed.
    EXPECT_EQ(f.model.cell(2, SPBH), q("A01"));
    EXPECT_EQ(f.model.cell(2, SL), q("1"));
}

TEST_F(GoodsEntry, WithoutScanningTheSameCodeTakesTwoLines)
{
    f.typeCodeEnter(q("A01"));
    f.nextLine();
    f.typeCodeEnter(q("A01"));
    EXPECT_EQ(f.model.cell(1, SPBH), q("A01"));
    EXPECT_EQ(f.model.cell(2, SPBH), q("A01"));
    // Without the flag no quantity is filled in on entry.
    EXPECT_EQ(f.model.cell(1, SL), QString());
}

TEST_F(GoodsEntry, LeavingAnUnchangedCodeKeepsWhatWasTyped)
{
    f.typeCodeEnter(q("A01"));
    f.model.moveTo(1, SPYS);
    f.model.editorChanged(q("蓝"));
    f.model.moveTo(1, SAV);
    f.model.editorChanged(q("9"));
    f.model.moveTo(1, SPBH);
    f.model.moveTo(1, SL); // leaves column 1 with the same code
    EXPECT_EQ(f.model.cell(1, SPYS), q("蓝"));
    // Leaving the tax cell shows the typed 9 in money form; leaving column 1 with the same code
    // did not look it up again.
    EXPECT_EQ(f.model.cell(1, SAV), q("9.00"));

    // A changed code is looked up; an unknown one clears the line.
    f.model.moveTo(1, SPBH);
    f.model.editorChanged(q("B02"));
    f.model.moveTo(1, SL);
    EXPECT_EQ(f.model.cell(1, Name), q("螺母"));
    EXPECT_EQ(f.model.cell(1, DJ), q("85.00")); // a line showing prices keeps them
    f.model.moveTo(1, SPBH);
    f.model.editorChanged(q("nope"));
    f.model.moveTo(1, SL);
    // An unknown code clears the code and prices, and the amount is recomputed to 0.00 with no
    // price.
    EXPECT_EQ(f.model.cell(1, SPBH), QString());
    EXPECT_EQ(f.model.cell(1, DJ), QString());
    EXPECT_EQ(f.model.cell(1, JE), q("0.00"));
}

TEST_F(GoodsEntry, PriceMemoryWithPartnerRepricesAndRecomputes)
{
    // A remembered price for partner K1 and goods A01: list 50, tax 17%, discount 90.
    f.db().exec(q("INSERT INTO Xs_Khbj (KHBH, SPBH, DJ, SAV, ZK) VALUES ('K1', 'A01', ?, 17, 90)"),
                {QVariant::fromValue(money("50"))});
    // The app-state flag Bo_DYJG makes lookups use the partner's remembered prices.
    f.app.state().Bo_DYJG = true;

    // No partner yet: the defaults' prices stand.
    f.typeCodeEnter(q("A01"));
    EXPECT_EQ(f.model.cell(1, DJ), q("85.00"));

    // The cursor sits on the quantity after Enter, so this types quantity 2.
    f.model.editorChanged(q("2")); // quantity
    // Setting the partner alone reprices nothing; the line changes only when its code cell is left
    // with changed text.
    f.model.setStr_Khbh(q("K1"));
    f.model.moveTo(1, SPBH);
    // The trailing blank makes the text differ from the stored A01, which counts as a change.
    f.model.editorChanged(q("A01 "));
    f.model.moveTo(1, SL); // leaving the changed code looks it up
    // 50 × 0.90 = 45.00 without tax, 45 × 1.17 = 52.65 with it, and the amount 2 × 45 = 90.00; the
    // with-tax total is 2 × 52.65 = 105.30.
    EXPECT_EQ(f.model.cell(1, DJ), q("45.00"));
    EXPECT_EQ(f.model.cell(1, HSDJ), q("52.65"));
    EXPECT_EQ(f.model.cell(1, ZK), q("90"));
    EXPECT_EQ(f.model.cell(1, List), q("50.00"));
    EXPECT_EQ(f.model.cell(1, JE), q("90.00")); // the remembered price's amounts, at once
    EXPECT_EQ(f.model.C_JsJs(), money("105.30"));

    // Blanking the document forgets the partner.
    f.model.GridBank();
    EXPECT_EQ(f.model.Str_Khbh(), QString());
}

// Each price is computed from the list price, the discount and the tax at once and rounded
// once: worked by hand, 12.80 with 13% tax at 95% is 12.80 / 1.13 × 0.95 × 1.13 = 12.16.
TEST(LinePrices, ADiscountOnATaxInclusivePriceRoundsOnce)
{
    GridFixture f;
    addGoods(f.db(), q("C03"), q("可乐"), money("12.80"));
    setDefaults(f.db(), q("XS"), 1, 13, true, 100);
    f.start();
    // With tax-inclusive prices the goods price is the price with tax, and the list price is shown
    // without tax to four decimals.
    f.typeCodeEnter(q("C03"));
    EXPECT_EQ(f.model.cell(1, HSDJ), q("12.80"));
    EXPECT_EQ(f.model.cell(1, List), q("11.3274")); // 12.80 / 1.13
    // Quantity 1, typed at the quantity stop where Enter left the cursor.
    f.model.editorChanged(q("1"));
    f.model.moveTo(1, ZK);
    f.model.editorChanged(q("95"));
    // Leaving the discount cell recomputes the line's prices and amounts.
    f.model.moveTo(1, SPBH);
    EXPECT_EQ(f.model.cell(1, DJ), q("10.761"));  // 11.3274 × 0.95 = 10.76103
    EXPECT_EQ(f.model.cell(1, HSDJ), q("12.16")); // 11.3274 × 0.95 × 1.13 = 12.15996
    EXPECT_EQ(f.model.cell(1, JSHJ), q("12.16"));
    // The amount rounds the price without tax, 10.761, to 10.76.
    EXPECT_EQ(f.model.cell(1, JE), q("10.76"));
}

// The memory hands back the price it stored: where the type's prices include tax, the price
// with tax the customer took; the price without tax follows from it.
TEST(LinePrices, ARememberedPriceComesBackAsStored)
{
    // The memory row fields stored for K1 and C03, and the three prices the line is expected to
    // show from them.
    struct Case {
        const char *name;
        bool includeTax;
        const char *dj, *sav, *hsdj, *zk; // the memory row
        const char *shownDj, *shownHsdj, *shownList;
    } cases[] = {
        {.name = "cola",
         .includeTax = true,
         .dj = "3.0973",
         .sav = "13",
         .hsdj = "3.50",
         .zk = "100",
         .shownDj = "3.0973",
         .shownHsdj = "3.50",
         .shownList = "3.0973"},
        {.name = "twelve fifty",
         .includeTax = true,
         .dj = "11.0619",
         .sav = "13",
         .hsdj = "12.50",
         .zk = "100",
         .shownDj = "11.0619",
         .shownHsdj = "12.50",
         .shownList = "11.0619"},
        // 9.50 / 1.13 = 8.40708; the list price stored is 8.4071 / 0.95 = 8.8496.
        {.name = "discounted",
         .includeTax = true,
         .dj = "8.8496",
         .sav = "13",
         .hsdj = "9.50",
         .zk = "95",
         .shownDj = "8.4071",
         .shownHsdj = "9.50",
         .shownList = "8.8496"},
        {.name = "without tax",
         .includeTax = false,
         .dj = "50",
         .sav = "17",
         .hsdj = "52.65",
         .zk = "90",
         .shownDj = "45.00",
         .shownHsdj = "52.65",
         .shownList = "50.00"},
        // A row without its price with tax (0) prices from the price before discount.
        {.name = "no price with tax stored",
         .includeTax = true,
         .dj = "50",
         .sav = "17",
         .hsdj = "0",
         .zk = "90",
         .shownDj = "45.00",
         .shownHsdj = "52.65",
         .shownList = "50.00"},
    };
    // Each case gets a fresh database and grid so no looked-up record or price carries over.
    for (const Case &c : cases) {
        GridFixture f;
        // The goods price of 4 never shows in the expected cells: the memory row sets every price.
        addGoods(f.db(), q("C03"), q("可乐"), money("4"));
        // The type's tax is 13%, but the rate applied comes from the memory row; with 17% in the
        // last two cases, 50 × 0.90 = 45.00 and 45 × 1.17 = 52.65.
        setDefaults(f.db(), q("XS"), 1, 13, c.includeTax, 100);
        f.db().exec(q("INSERT INTO Xs_Khbj (KHBH, SPBH, DJ, SAV, HSDJ, ZK) VALUES ('K1', 'C03', ?, ?, ?, ?)"),
                    {QVariant::fromValue(money(c.dj)), q(c.sav).toDouble(), QVariant::fromValue(money(c.hsdj)),
                     q(c.zk).toDouble()});
        f.app.state().Bo_DYJG = true;
        f.start();
        // The partner is set before the code, so Enter itself looks up the remembered price.
        f.model.setStr_Khbh(q("K1"));
        f.typeCodeEnter(q("C03"));
        EXPECT_EQ(f.model.cell(1, DJ), q(c.shownDj)) << c.name;
        EXPECT_EQ(f.model.cell(1, HSDJ), q(c.shownHsdj)) << c.name;
        EXPECT_EQ(f.model.cell(1, List), q(c.shownList)) << c.name;
    }
}

TEST_F(GoodsEntry, CataloguePickFillsTheCurrentLineThenAppends)
{
    // A confirmed pick of three lines, each with code, name, location and quantity; A01 appears
    // twice.
    CataloguePick pick;
    pick.Bo_OK = true;
    pick.lines = {{q("A01"), q("螺丝"), q("门店"), q("5")},
                  {q("B02"), q("螺母"), QString(), QString()},
                  {q("A01"), q("螺丝"), QString(), QString()}};
    f.model.SpListPick(pick);
    EXPECT_TRUE(f.model.Bo_LeaveOn());
    ASSERT_EQ(f.model.Rows(), 4);
    EXPECT_EQ(f.model.cell(1, SPBH), q("A01"));
    EXPECT_EQ(f.model.cell(1, HWMC), q("门店"));
    EXPECT_EQ(f.model.cell(1, SL), QString()); // the chosen quantity is not taken
    EXPECT_EQ(f.model.cell(2, SPBH), q("B02"));
    EXPECT_EQ(f.model.cell(3, SPBH), q("A01"));

    // Cancelled: nothing changes.
    f.model.SpListPick(CataloguePick{});
    EXPECT_EQ(f.model.Rows(), 4);
}

// ---- Editing and keys ---------------------------------------------------------------------------------

TEST_F(GoodsEntry, EditorTextsAndMoneyForm)
{
    f.model.moveTo(1, DJ);
    // The editor loads an empty price cell as 0.
    EXPECT_EQ(f.model.editorTextFor(DJ), q("0")); // an empty price cell loads as 0
    f.model.editorChanged(q("1234.5"));
    // Money cells show thousands separators and two decimals, while the editor gets the plain
    // number back.
    EXPECT_EQ(f.model.cell(1, DJ), q("1,234.50"));
    EXPECT_EQ(f.model.editorTextFor(DJ), q("1234.5"));
    f.model.moveTo(1, SAV);
    f.model.editorChanged(q("abc"));
    // Text that is not a number becomes 0.00 in a money cell.
    EXPECT_EQ(f.model.cell(1, SAV), q("0.00"));
    f.model.moveTo(1, SL);
    f.model.editorChanged(q("1,5"));
    EXPECT_EQ(f.model.cell(1, SL), q("1,5")); // quantity and discount amount keep what was typed
}

TEST_F(GoodsEntry, ANumberCellShowsWhatWillBeStoredOnceLeft)
{
    struct Case {
        int col;
        const char *typed;
        const char *shown;
    };
    // On leaving, a quantity keeps its leading number (12abc gives 12), drops separators (1,500
    // gives 1500) and becomes 0 for no number; a leading blank before 2.5 and the plain 12.5
    // discount amount stay as typed; 7.5kg becomes 7.50.
    const Case cases[] = {
        {SL, "abc", "0"}, {SL, "12abc", "12"},   {SL, "1,500", "1500"},   {SL, " 2.5", " 2.5"},   {JS, "x", "0"},
        {JS, "3", "3"},   {ZRJE, "abc", "0.00"}, {ZRJE, "7.5kg", "7.50"}, {ZRJE, "12.5", "12.5"},
    };
    f.typeCodeEnter(q("A01"));
    for (const Case &c : cases) {
        f.model.moveTo(1, c.col);
        f.model.editorChanged(q(c.typed));
        // While the cell is being typed into it shows the raw text.
        EXPECT_EQ(f.model.cell(1, c.col), q(c.typed)) << "kept while typing: " << c.typed;
        f.model.moveTo(1, SPBH);
        // Leaving to column 1 applies the number rules above.
        EXPECT_EQ(f.model.cell(1, c.col), q(c.shown)) << c.col << " " << c.typed;
    }
    // A quantity read as 0 leaves the line's amount at 0 before any save drops it.
    f.model.moveTo(1, SL);
    f.model.editorChanged(q("abc"));
    f.model.moveTo(1, SPBH);
    EXPECT_EQ(f.model.cell(1, JE), q("0.00"));
}

TEST_F(GoodsEntry, PriceEditsRecomputeOnlyWhenTheValueChanged)
{
    f.typeCodeEnter(q("A01")); // 85.00 / 99.45 / 85 / 100.00
    f.model.editorChanged(q("2"));
    f.model.moveTo(1, ZK);
    f.model.editorChanged(q("85")); // shown again as 85.00: no change
    f.model.moveTo(1, DJ);
    // Quantity 2 at 85.00 gives 170.00; nothing was recomputed.
    EXPECT_EQ(f.model.cell(1, HSDJ), q("99.45"));
    EXPECT_EQ(f.model.cell(1, JE), q("170.00"));
    // A price of 80 gives 80 × 1.17 = 93.60, list 80 / 0.85 = 94.1176, amount 160.00 and tax 160 ×
    // 0.17 = 27.20.
    f.model.editorChanged(q("80"));
    f.model.moveTo(1, HSDJ);
    EXPECT_EQ(f.model.cell(1, HSDJ), q("93.60"));
    EXPECT_EQ(f.model.cell(1, List), q("94.1176"));
    EXPECT_EQ(f.model.cell(1, JE), q("160.00"));
    EXPECT_EQ(f.model.cell(1, SE), q("27.20"));
}

TEST_F(GoodsEntry, ValuePastTheMoneyRangeIsReportedOnceWhenLeft)
{
    QSignalSpy outOfRange(&f.model, &LineGridModel::valueOutOfRange);
    f.model.moveTo(1, DJ);
    // Seventeen and eighteen nines are past the money range, yet nothing is reported while typing
    // and the cell shows 0.00.
    f.model.editorChanged(q("99999999999999999"));
    f.model.editorChanged(q("999999999999999999"));
    EXPECT_EQ(outOfRange.count(), 0);
    EXPECT_EQ(f.model.cell(1, DJ), q("0.00"));
    f.model.moveTo(1, SAV);
    // Reported once, when the cell is left.
    EXPECT_EQ(outOfRange.count(), 1);
    f.model.moveTo(1, ZRJE);
    // 1e20 in the discount amount is also past the range.
    f.model.editorChanged(q("1e20"));
    f.model.moveTo(1, SPPC);
    EXPECT_EQ(outOfRange.count(), 2);
    // The out-of-range discount amount is reset to 0.00.
    EXPECT_EQ(f.model.cell(1, ZRJE), q("0.00"));
}

TEST_F(GoodsEntry, EnterWalksTheStopsAndAppendsOnlyAtTheEnd)
{
    // Shipped stops: 1, 6, 7, 10.
    f.typeCodeEnter(q("A01"));
    EXPECT_EQ(f.model.currentCol(), SL);
    f.model.EnterNext();
    EXPECT_EQ(f.model.currentCol(), DJ);
    f.model.EnterNext();
    EXPECT_EQ(f.model.currentCol(), ZK);
    f.model.EnterNext();
    // Enter past the last stop of the last line appends one: a header and two lines.
    EXPECT_EQ(f.model.Rows(), 3);
    EXPECT_EQ(f.model.currentRow(), 2);
    EXPECT_EQ(f.model.currentCol(), SPBH);

    // Past the last stop of an earlier line: the next line, nothing appended.
    f.model.moveTo(1, ZK);
    f.model.EnterNext();
    EXPECT_EQ(f.model.Rows(), 3);
    EXPECT_EQ(f.model.currentRow(), 2);

    // Column 23 goes to the next line whatever the stops say.
    f.model.moveTo(1, Margin);
    f.model.EnterNext();
    EXPECT_EQ(f.model.currentRow(), 2);
    EXPECT_EQ(f.model.currentCol(), SPBH);
}

TEST_F(GoodsEntry, ColumnMovesSkipHiddenColumns)
{
    f.model.moveTo(1, ZRJE);
    f.model.NextCol(); // 16 to 23 are hidden: back to column 1
    EXPECT_EQ(f.model.currentCol(), SPBH);
    // From column 1 PrevCol stays on column 1 rather than wrapping.
    f.model.PrevCol();
    EXPECT_EQ(f.model.currentCol(), SPBH);
    f.model.moveTo(1, SL);
    f.model.PrevCol();
    // The shown column just before the quantity is the spec column.
    EXPECT_EQ(f.model.currentCol(), SPGG);
}

TEST_F(GoodsEntry, DeletingLines)
{
    // Three lines of quantity 1 plus the blank line nextLine appends: five rows with the header.
    for (const char *code : {"A01", "B02", "A01"}) {
        f.typeCodeEnter(q(code));
        f.model.editorChanged(q("1"));
        f.nextLine();
    }
    ASSERT_EQ(f.model.Rows(), 5);
    ASSERT_EQ(f.model.cell(3, SPBH), q("A01"));
    QSignalSpy totals(&f.model, &LineGridModel::TotalsChanged);
    f.model.moveTo(2, SL);
    // Cleared after the move so only the signal from DelRow is counted.
    totals.clear();
    f.model.DelRow(); // the following line moves up into row 2
    EXPECT_EQ(f.model.cell(2, SPBH), q("A01"));
    EXPECT_EQ(f.model.currentRow(), 2);
    EXPECT_EQ(f.model.currentCol(), SL);
    EXPECT_EQ(totals.count(), 1);
    // The two A01 lines left are 2 × 85 = 170.00.
    EXPECT_EQ(f.model.C_JsJe(), money("170.00"));
    f.model.moveTo(f.model.Rows() - 1, SL);
    const int last = f.model.currentRow();
    f.model.DelRow(); // the last line: the one above becomes current
    EXPECT_EQ(f.model.currentRow(), last - 1);
    // Deletes until only one line remains.
    while (f.model.Rows() > 2)
        f.model.DelRow();
    // A partner is set to show that deleting the only line blanks the whole document.
    f.model.setStr_Khbh(q("K1"));
    f.model.DelRow(); // the only line: a blank document
    EXPECT_EQ(f.model.Rows(), 2);
    EXPECT_EQ(f.model.cell(1, SPBH), QString());
    EXPECT_EQ(f.model.Str_Khbh(), QString());
    EXPECT_TRUE(f.model.Bo_LeaveOn());
}

// ---- Saving, loading and totals ---------------------------------------------------------------------

// Puts one line's cells directly, as typed.
void putLine(LineGridModel &m, int row, std::initializer_list<std::pair<int, const char *>> cells)
{
    // setCell puts the text without editor reactions.
    for (const auto &[col, text] : cells)
        m.setCell(row, col, q(text));
}

class SaveAndLoad : public ::testing::Test {
protected:
    // No setDefaults here, so the shipped XS defaults apply: 13% tax, prices including tax,
    // discount 100.
    void SetUp() override
    {
        addGoods(f.db(), q("A01"), q("螺丝"), money("100"));
        addGoods(f.db(), q("B02"), q("螺母"), money("20"));
        f.start();
        f.model.setGridedit(false); // lines are put directly, no leave reactions
    }
    // Presses Enter past the last stop of the last line until the grid holds n lines; from a
    // header and one line, n = 5 takes four appends.
    void addLines(int n)
    {
        for (int k = f.model.Rows(); k <= n; ++k) {
            f.model.moveTo(f.model.Rows() - 1, ZK);
            f.model.EnterNext();
        }
    }
    GridFixture f;
};

TEST_F(SaveAndLoad, SavesOnlyLinesWithCodeAndQuantityByTheStoredRules)
{
    addLines(5);
    putLine(f.model, 1,
            {{SPBH, " A01 "}, {SL, "3"}, {DJ, "0.3333"}, {HSDJ, "0.39"}, {ZK, ""}, {SPGG, "  "}, {JS, "abc"}});
    putLine(f.model, 2, {{SPBH, "B02"}, {SL, "0"}, {DJ, "5"}});
    putLine(f.model, 3, {{SPBH, ""}, {SL, "4"}, {DJ, "5"}});
    putLine(f.model, 4,
            {{SPBH, "B02"},
             {SL, "1,000"},
             {DJ, "1.005"},
             {HSDJ, "1.174"},
             {SAV, "16.50"},
             {ZK, "85"},
             {SPYS, "红"},
             {SPPC, "P1"},
             {HWMC, "门店"},
             {ZRJE, "1,234.5678"},
             {JS, "2.5"}});
    // A negative quantity is saved: −2 × 10 = −20.00.
    putLine(f.model, 5, {{SPBH, "A01"}, {SL, "-2"}, {DJ, "10"}});
    QSignalSpy totals(&f.model, &LineGridModel::TotalsChanged);
    const QList<DocumentLine> lines = f.model.SaveGridRec();
    // Saving computes the lines' amounts but raises no totals signal.
    EXPECT_EQ(totals.count(), 0);
    EXPECT_TRUE(f.model.Bo_LeaveOn());
    ASSERT_EQ(lines.size(), 3);
    // The saved lines are also kept as the grid's record set.
    EXPECT_EQ(f.model.GridRs().size(), 3);

    const DocumentLine &a = lines[0];
    // FLH is the grid row of the line, so the saved lines are numbered 1, 4 and 5.
    EXPECT_EQ(a.FLH, 1);
    EXPECT_EQ(a.SPBH, q("A01"));
    EXPECT_FALSE(a.SPGG.has_value());
    EXPECT_FALSE(a.SPYS.has_value());
    EXPECT_EQ(a.JE, money("1.00"));
    EXPECT_EQ(a.JSHJ, money("1.17"));
    EXPECT_EQ(a.SE, money("0.17"));
    EXPECT_EQ(a.ZK, 100);
    EXPECT_EQ(a.SPPC, q(" "));
    EXPECT_EQ(a.BZFS, q(" "));
    EXPECT_EQ(a.ZYDH, q(" "));
    EXPECT_EQ(a.JS, 0);
    EXPECT_EQ(a.HWMC, q("仓库"));

    const DocumentLine &b = lines[1];
    EXPECT_EQ(b.FLH, 4);
    EXPECT_EQ(b.SL, 1000);
    EXPECT_EQ(b.SJSL, 1000);
    EXPECT_EQ(b.SAV, 16.5);
    EXPECT_EQ(b.ZK, 85);
    EXPECT_EQ(b.JE, money("1005.00"));
    EXPECT_EQ(b.JSHJ, money("1174.00"));
    EXPECT_EQ(b.SE, money("169.00"));
    EXPECT_EQ(b.ZRJE, money("1234.5678"));
    EXPECT_EQ(b.SPYS.value_or(QString()), q("红"));
    EXPECT_EQ(b.SPPC, q("P1"));
    EXPECT_EQ(b.HWMC, q("门店"));
    EXPECT_EQ(b.JS, 2.5);

    EXPECT_EQ(lines[2].FLH, 5);
    EXPECT_EQ(lines[2].SL, -2);
    EXPECT_EQ(lines[2].JE, money("-20.00"));
}

TEST_F(SaveAndLoad, AmountPastTheRangeRefusesTheSave)
{
    // 1e12 × 10,000,000 is past the money range.
    putLine(f.model, 1, {{SPBH, "A01"}, {SL, "1e12"}, {DJ, "10,000,000.00"}});
    // ValidateLines returns the message for a bad line and an empty string once every line is
    // valid.
    EXPECT_EQ(f.model.ValidateLines(), q("金额超出范围"));
    EXPECT_THROW(f.model.SaveGridRec(), LineAmountOutOfRange);
    EXPECT_TRUE(f.model.Bo_LeaveOn());
    // Only the quantity is replaced; code and price stay.
    putLine(f.model, 1, {{SL, "1"}});
    EXPECT_EQ(f.model.ValidateLines(), QString());
}

TEST_F(SaveAndLoad, StoredLinesLoadBackAsTheyWereShown)
{
    addLines(3);
    putLine(f.model, 1, {{SPBH, "B02"}, {SL, "2.5"}, {DJ, "1,234.5678"}, {HSDJ, "12.5"}, {SAV, "13"}, {ZK, ""}});
    putLine(f.model, 2, {{SPBH, "A01"}, {SL, "1"}, {DJ, "80"}, {ZK, "80"}, {SPPC, ""}});
    // X9 has no goods record.
    putLine(f.model, 3, {{SPBH, "X9"}, {SL, "1"}, {DJ, "1"}});
    f.model.setStr_Hwmc(q("仓库"));
    // The lines are appended under a committed transaction so loadLines can read them back.
    DocumentLineRepository repo(f.db());
    {
        Transaction tx(f.db());
        repo.appendLines(q("XS"), q("XS0000001"), f.model.SaveGridRec());
        tx.commit();
    }
    // Blank spec and colour stay NULL in the table.
    EXPECT_EQ(f.db()
                  .scalar(q("SELECT COUNT(*) FROM Xs_xsdmx WHERE XSDH = 'XS0000001' AND SPGG IS NULL AND SPYS IS NULL"))
                  .toInt(),
              3);

    QSignalSpy totals(&f.model, &LineGridModel::TotalsChanged);
    // A partner is set to show that loading clears it.
    f.model.setStr_Khbh(q("K1"));
    f.model.setGridRs(repo.loadLines(q("XS"), q("XS0000001")));
    // GridBrsh shows the record set put by setGridRs.
    f.model.GridBrsh();
    // Loading raises no totals signal.
    EXPECT_EQ(totals.count(), 0);
    EXPECT_EQ(f.model.Str_Khbh(), QString());
    ASSERT_EQ(f.model.Rows(), 4);
    // Ordered by code: A01, B02, X9.
    EXPECT_EQ(f.model.cell(1, SPBH), q("A01"));
    // A01 was saved at 80 with discount 80, so its list price is 80 / 0.80 = 100.00.
    EXPECT_EQ(f.model.cell(1, List), q("100.00"));
    EXPECT_EQ(f.model.cell(1, SPPC), q(" "));
    EXPECT_EQ(f.model.cell(2, DJ), q("1,234.5678"));
    EXPECT_EQ(f.model.cell(2, HSDJ), q("12.50"));
    // The empty discount was saved as 100 and loads back so.
    EXPECT_EQ(f.model.cell(2, ZK), q("100"));
    EXPECT_EQ(f.model.cell(2, List), q("1,234.5678"));
    EXPECT_EQ(f.model.cell(2, SL), q("2.5"));
    EXPECT_EQ(f.model.cell(2, SAV), q("13"));
    EXPECT_EQ(f.model.cell(2, SPGG), QString());
    EXPECT_EQ(f.model.cell(2, Name), q("螺母"));
    EXPECT_EQ(f.model.cell(3, Name), QString()); // no goods record
    EXPECT_EQ(f.model.cell(3, JE), q("1.00"));
    // The last column shows 1.00 for X9 as well.
    EXPECT_EQ(f.model.cell(3, Margin), q("1.00"));
    EXPECT_EQ(f.model.currentRow(), 1);
    EXPECT_EQ(f.model.currentCol(), SPBH);

    // A reload renumbers by the shown order at the next save.
    const QList<DocumentLine> again = f.model.SaveGridRec();
    EXPECT_EQ(again[0].SPBH, q("A01"));
    EXPECT_EQ(again[0].FLH, 1);
    EXPECT_EQ(again[1].FLH, 2);

    // An empty set shows one blank line.
    f.model.setGridRs({});
    f.model.GridBrsh();
    EXPECT_EQ(f.model.Rows(), 2);
    EXPECT_EQ(totals.count(), 0);
}

TEST_F(SaveAndLoad, Totals)
{
    // Lines to be stored, each with a goods code and a quantity.
    addLines(6);
    const char *batches[] = {"A", "A", "", "A", "B", "A"};
    for (int r = 1; r <= 6; ++r)
        putLine(f.model, r, {{SPBH, "A01"}, {SL, "1"}, {SPPC, batches[r - 1]}});
    putLine(f.model, 1, {{SL, "1.5"}, {JE, "10.005"}, {SE, "1.70"}, {JSHJ, "11.70"}});
    putLine(f.model, 2, {{SL, "2"}, {JE, "1,000.00"}});
    f.model.JSRowHJ();
    // The count is of runs of equal non-empty batch texts: A, A, (empty), A, B, A gives runs A, B,
    // A, so 3; the cases below show texts are trimmed and compared with case.
    EXPECT_EQ(f.model.C_JsZr(), 3);
    // 1.5 + 2 + 1 + 1 + 1 + 1 = 7.5.
    EXPECT_EQ(f.model.C_JsSL(), 7.5);
    EXPECT_EQ(f.model.C_JsJe(), money("1010.01")); // each cell to two decimals first
    EXPECT_EQ(f.model.C_JsSe(), money("1.70"));

    struct Case {
        std::vector<const char *> batches;
        int changes;
    };
    // " A" and "A " trim to one run; "a" and "A" are two; A, B, B with empty texts between is two.
    for (const Case &k : {Case{{" A", "A "}, 1}, Case{{"a", "A"}, 2}, Case{{"A", "", "B", "", "B"}, 2}}) {
        f.model.GridBank();
        addLines(int(k.batches.size()));
        for (int r = 1; r <= int(k.batches.size()); ++r)
            putLine(f.model, r, {{SPBH, "A01"}, {SL, "1"}, {SPPC, k.batches[r - 1]}});
        f.model.JSRowHJ();
        EXPECT_EQ(f.model.C_JsZr(), k.changes);
    }
}

TEST_F(SaveAndLoad, HeaderTotalsEqualTheStoredLines)
{
    addLines(3);
    // The typed 0.17 tax is replaced on recomputation: 0.16 matches 1.17 − 1.01, the rounded
    // amounts' difference.
    putLine(f.model, 1, {{SPBH, "A01"}, {SL, "1"}, {DJ, "1.005"}, {HSDJ, "1.174"}, {SE, "0.17"}});
    putLine(f.model, 2, {{SPBH, "B02"}, {SL, "3"}, {DJ, "0.3333"}, {HSDJ, "0.39"}, {ZRJE, "7.77"}});
    putLine(f.model, 3, {{SPBH, ""}, {SL, "5"}, {DJ, "2"}, {HSDJ, "2"}});
    QSignalSpy totals(&f.model, &LineGridModel::TotalsChanged);
    f.model.JsAllRowJe();
    EXPECT_EQ(totals.count(), 1);
    EXPECT_EQ(f.model.cell(1, SE), q("0.16"));
    EXPECT_EQ(f.model.cell(2, ZRJE), q("7.77")); // a typed discount amount stays
    const QList<DocumentLine> lines = f.model.SaveGridRec();
    Currency je, se, js;
    for (const DocumentLine &l : lines) {
        je += l.JE;
        se += l.SE;
        js += l.JSHJ;
    }
    EXPECT_EQ(f.model.C_JsJe(), je);
    EXPECT_EQ(f.model.C_JsSe(), se);
    EXPECT_EQ(f.model.C_JsJs(), js);
    EXPECT_EQ(js, money("2.34"));
}

TEST_F(SaveAndLoad, ShownTotalsAreTheTotalsTheHeaderStores)
{
    // A row with an amount but no goods code, and one without a quantity, are not stored: the
    // total boxes leave them out at every recomputation, as the header does.
    addLines(3);
    putLine(f.model, 1, {{SPBH, "A01"}, {SL, "2"}, {DJ, "150"}, {HSDJ, "150"}, {JE, "300.00"}, {JSHJ, "300.00"}});
    putLine(f.model, 2, {{SPBH, ""}, {SL, "1"}, {DJ, "50"}, {HSDJ, "50"}, {JE, "50.00"}, {JSHJ, "50.00"}});
    putLine(f.model, 3, {{SPBH, "B02"}, {SL, "0"}, {DJ, "20"}, {HSDJ, "20"}, {ZRJE, "1.00"}});
    // Both the plain totals recomputation and the one run at save leave out the unstored lines.
    for (const bool saving : {false, true}) {
        // Labels failures with which recomputation ran.
        SCOPED_TRACE(saving);
        if (saving)
            f.model.JsAllRowJe();
        else
            f.model.JSRowHJ();
        EXPECT_EQ(f.model.C_JsJe(), money("300"));
        EXPECT_EQ(f.model.C_JsJs(), money("300"));
        EXPECT_EQ(f.model.C_JsSL(), 2);
    }
}

TEST_F(SaveAndLoad, TotalsChangedOncePerRecomputationOnly)
{
    QSignalSpy totals(&f.model, &LineGridModel::TotalsChanged);
    f.model.JSRowHJ();
    f.model.JSRowHJ(); // nothing changed: raised all the same
    EXPECT_EQ(totals.count(), 2);
    // Blanking, loading and saving raise no totals signal of their own.
    f.model.GridBank();
    f.model.GridBrsh();
    f.model.SaveGridRec();
    EXPECT_EQ(totals.count(), 2);
}

} // namespace
