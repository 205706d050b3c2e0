/*
 * Exercises ReportGrid through its public setters and getters. Row 0 is the caption row and cells
 * are addressed as (row, column) or by a flat index. The tests cover typed cells (money, quantity,
 * date, text) and the text each one shows, colour and alignment kept apart from values, and row
 * and column counts that grow and shrink while the surviving cells stay. They also cover storage
 * that scales to many rows with repeated texts kept once, and copy and move semantics. Each test
 * builds its grid with reset before writing, because cells outside the grid are ignored. A last
 * test checks how marginFromText parses margin values.
 */
#include "output/gridpagesettings.h"
#include "output/reportgrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace jxc;

namespace {

// Builds a Currency from a decimal literal through Currency::parse, so the cases below read as the
// amounts they print; every literal passed here is one the parser accepts.
Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace

// reset(1, 4) gives one caption row and four columns. Column 0 gets width 0 and the others
// DefaultColumnWidth, and tintRow below leaves column 0 uncoloured, so column 0 acts as a
// zero-width leading column.
TEST(ReportGrid, ResetGivesTheReportConventions)
{
    ReportGrid g;
    g.reset(1, 4);
    EXPECT_EQ(g.rowHeight(0), ReportGrid::CaptionRowHeight);
    EXPECT_EQ(g.colWidth(0), 0);
    EXPECT_EQ(g.colWidth(3), ReportGrid::DefaultColumnWidth);
    // One call writes the row-0 text, centres it and sets the column width.
    g.setCaption(2, QStringLiteral("数量"), 1200);
    EXPECT_EQ(g.text(0, 2), QStringLiteral("数量"));
    EXPECT_EQ(g.alignment(0, 2), Qt::AlignCenter);
    EXPECT_EQ(g.colWidth(2), 1200);

    // addRow appends after the existing rows and returns the new index: with only the caption row
    // present it returns 1. New rows take DataRowHeight, not the caption height.
    const int r = g.addRow();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g.rowHeight(r), ReportGrid::DataRowHeight);
    // tintRow colours columns 1 to 3 only; column 0 keeps an invalid QColor, which is how an unset
    // background reads.
    g.tintRow(r, ReportGrid::TotalColor);
    EXPECT_FALSE(g.backColor(r, 0).isValid());
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(g.backColor(r, c), QColor(255, 255, 192));
    EXPECT_EQ(ReportGrid::SubtotalColor, QColor(192, 255, 255));
    EXPECT_EQ(g.font(), ReportGrid::defaultFont());
    EXPECT_EQ(g.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(g.font().pointSize(), 9);
}

// Counts change without a reset. setTextArray and textArray address a cell by the flat index row *
// cols + col, so the same cell's index follows the current column count: 3 * 1 + 2 = 5 with three
// columns, 4 * 1 + 2 = 6 with four.
TEST(ReportGrid, ChangingTheCountsKeepsTheCellsThatStay)
{
    ReportGrid g;
    g.reset(2, 3);
    g.setTextArray(3 * 1 + 2, QStringLiteral("1.2"));
    g.setText(0, 1, QStringLiteral("0.1"));
    g.setCols(4);
    EXPECT_EQ(g.text(1, 2), QStringLiteral("1.2"));
    EXPECT_EQ(g.textArray(4 * 1 + 2), QStringLiteral("1.2"));
    // Cutting to one row drops row 1; reading it afterwards gives an empty string, not an error.
    g.setRows(1);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.text(0, 1), QStringLiteral("0.1"));
    EXPECT_EQ(g.text(1, 2), QString());
    // Cells outside the grid are neither written nor read.
    g.setText(5, 5, QStringLiteral("x"));
    // Writes out of range, including a negative row, are ignored and do not grow the grid, as the
    // rows() check below confirms.
    g.setBackColor(-1, 0, Qt::red);
    EXPECT_EQ(g.text(5, 5), QString());
    EXPECT_EQ(g.rows(), 1);
}

// Each case writes cell (1, 1) of a 2 × 3 grid. It then checks the shown text, the cell kind, the
// same text through flat index 3 + 1, and that the neighbour (1, 2) is untouched. Money shows at
// least two and at most four decimals and groups thousands. Quantities show up to four decimals
// without grouping, or every decimal with Exact. A value that rounds to zero prints without a
// minus.
TEST(ReportGrid, TypedCellsShowTheReportsFormats)
{
    struct Case {
        const char *name;
        std::function<void(ReportGrid &)> set; // writes cell (1, 1)
        const char *text;
        ReportGrid::CellKind kind;
    };
    using K = ReportGrid::CellKind;
    // Amounts built with fromRaw are in ten-thousandths: the int64 maximum 9223372036854775807
    // prints as 922,337,203,685,477.5807. By their names, the cases at 562949953421311 and
    // 562949953421312 lie on either side of the largest amount a cell holds itself, and both sides
    // must print alike.
    const Case cases[] = {
        {"money: zero", [](ReportGrid &g) { g.setMoney(1, 1, Currency()); }, "0.00", K::Money},
        {"money: two decimals kept", [](ReportGrid &g) { g.setMoney(1, 1, money("12")); }, "12.00", K::Money},
        {"money: up to four", [](ReportGrid &g) { g.setMoney(1, 1, money("1234.5678")); }, "1,234.5678", K::Money},
        {"money: trailing zeros dropped past two", [](ReportGrid &g) { g.setMoney(1, 1, money("-1232.3750")); },
         "-1,232.375", K::Money},
        {"money: millions grouped", [](ReportGrid &g) { g.setMoney(1, 1, money("-1234567.1")); }, "-1,234,567.10",
         K::Money},
        {"money to two: a half away from zero", [](ReportGrid &g) { g.setMoney(1, 1, money("-0.125"), 2); }, "-0.13",
         K::Money},
        {"money to two: below half a cent is no minus", [](ReportGrid &g) { g.setMoney(1, 1, money("-0.0049"), 2); },
         "0.00", K::Money},
        {"money: the largest amount",
         [](ReportGrid &g) { g.setMoney(1, 1, Currency::fromRaw(std::numeric_limits<std::int64_t>::max())); },
         "922,337,203,685,477.5807", K::Money},
        {"money: the widest a cell holds itself",
         [](ReportGrid &g) { g.setMoney(1, 1, Currency::fromRaw(562949953421311)); }, "56,294,995,342.1311", K::Money},
        {"money: one past it", [](ReportGrid &g) { g.setMoney(1, 1, Currency::fromRaw(562949953421312)); },
         "56,294,995,342.1312", K::Money},
        {"money: as wide, negative", [](ReportGrid &g) { g.setMoney(1, 1, Currency::fromRaw(-562949953421312)); },
         "-56,294,995,342.1312", K::Money},
        {"money: the smallest amount",
         [](ReportGrid &g) { g.setMoney(1, 1, Currency::fromRaw(std::numeric_limits<std::int64_t>::min() + 1)); },
         "-922,337,203,685,477.5807", K::Money},
        {"quantity: whole", [](ReportGrid &g) { g.setQuantity(1, 1, 10); }, "10", K::Quantity},
        {"quantity: no grouping", [](ReportGrid &g) { g.setQuantity(1, 1, 12345678.5); }, "12345678.5", K::Quantity},
        {"quantity: four decimals", [](ReportGrid &g) { g.setQuantity(1, 1, 0.33336); }, "0.3334", K::Quantity},
        {"quantity: a remainder shows 0", [](ReportGrid &g) { g.setQuantity(1, 1, 0.1 + 0.2 - 0.3); }, "0",
         K::Quantity},
        {"quantity: no minus zero", [](ReportGrid &g) { g.setQuantity(1, 1, -0.00001); }, "0", K::Quantity},
        {"quantity: negative", [](ReportGrid &g) { g.setQuantity(1, 1, -2.25); }, "-2.25", K::Quantity},
        {"quantity: huge", [](ReportGrid &g) { g.setQuantity(1, 1, 1e15); }, "1000000000000000", K::Quantity},
        {"exact quantity: every decimal",
         [](ReportGrid &g) { g.setQuantity(1, 1, 0.33336, ReportGrid::QuantityFormat::Exact); }, "0.33336",
         K::Quantity},
        {"exact quantity: no minus zero",
         [](ReportGrid &g) { g.setQuantity(1, 1, -0.0, ReportGrid::QuantityFormat::Exact); }, "0", K::Quantity},
        {"exact quantity: no grouping",
         [](ReportGrid &g) { g.setQuantity(1, 1, -1234567.125, ReportGrid::QuantityFormat::Exact); }, "-1234567.125",
         K::Quantity},
        {"date", [](ReportGrid &g) { g.setDate(1, 1, QDate(2004, 9, 3)); }, "2004/09/03", K::Date},
        {"invalid date: empty", [](ReportGrid &g) { g.setDate(1, 1, QDate()); }, "", K::Empty},
        {"text as set", [](ReportGrid &g) { g.setText(1, 1, QStringLiteral(" 衬衫 ")); }, " 衬衫 ", K::Text},
        {"empty text: empty", [](ReportGrid &g) { g.setText(1, 1, QString()); }, "", K::Empty},
        {"a text over money",
         [](ReportGrid &g) {
             g.setMoney(1, 1, money("5"));
             g.setText(1, 1, QStringLiteral("合计"));
         },
         "合计", K::Text},
        {"money over a text",
         [](ReportGrid &g) {
             g.setText(1, 1, QStringLiteral("合计"));
             g.setMoney(1, 1, money("5"));
         },
         "5.00", K::Money},
        {"cleared",
         [](ReportGrid &g) {
             g.setQuantity(1, 1, 3);
             g.clearCell(1, 1);
         },
         "", K::Empty},
    };
    // Each case gets a fresh grid, so the kind or text left by one case cannot carry into the
    // next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportGrid g;
        g.reset(2, 3);
        g.setText(1, 2, QStringLiteral("neighbour"));
        c.set(g);
        EXPECT_EQ(g.text(1, 1), QString::fromUtf8(c.text));
        EXPECT_EQ(g.kind(1, 1), c.kind);
        EXPECT_EQ(g.text(1, 2), QStringLiteral("neighbour"));
        EXPECT_EQ(g.textArray(3 + 1), QString::fromUtf8(c.text));
    }
}

// The typed getters return the value as set, not the shown text. setMoney with two decimals shows
// "1.23", yet money() gives 1.2346 and moneyDecimals() gives the 2 that was asked for.
TEST(ReportGrid, TypedCellsKeepTheValueAsSet)
{
    ReportGrid g;
    g.reset(2, 5);
    g.setMoney(1, 1, money("1.23456"), 2);
    g.setQuantity(1, 2, 0.33336);
    g.setDate(1, 3, QDate(2004, 2, 29));
    g.setText(1, 4, QStringLiteral("12"));
    EXPECT_EQ(g.money(1, 1), money("1.2346"));
    EXPECT_EQ(g.moneyDecimals(1, 1), 2);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("1.23"));
    EXPECT_EQ(g.quantity(1, 2), 0.33336);
    EXPECT_EQ(g.date(1, 3), QDate(2004, 2, 29));
    // Another kind's value reads as nothing.
    EXPECT_EQ(g.money(1, 2), Currency());
    EXPECT_EQ(g.quantity(1, 1), 0.0);
    EXPECT_FALSE(g.date(1, 4).isValid());
    EXPECT_EQ(g.kind(1, 4), ReportGrid::CellKind::Text);
    // A cell outside the grid reports Empty rather than failing.
    EXPECT_EQ(g.kind(5, 5), ReportGrid::CellKind::Empty);
    // Typed setters outside the grid write nothing.
    g.setMoney(2, 1, money("1"));
    g.setQuantity(-1, 1, 1);
    g.setDate(1, 5, QDate(2004, 1, 1));
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(2, 1), QString());
}

TEST(ReportGrid, EveryValueComesBackAsSetWithTheCellsLook)
{
    // Narrow values live in the cell, wide ones beside it: both read back exactly, and writing
    // either leaves the cell's colour and alignment alone.
    const double quantities[] = {0, 2.25, -7, 0.3333, 0.1 + 0.2, -1e-9, 1e15, 123456789.1234, 5e-324, 1.0 / 3};
    // The amounts sit on both sides of the in-cell limit and at both int64 extremes, including the
    // minimum, which no printing case above uses.
    const std::int64_t amounts[] = {0,
                                    1,
                                    -1,
                                    562949953421311,
                                    562949953421312,
                                    -562949953421311,
                                    -562949953421312,
                                    std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()};
    ReportGrid g;
    g.reset(2, 3);
    g.setBackColor(1, 1, ReportGrid::TotalColor);
    g.setAlignment(1, 1, Qt::AlignRight);
    for (const double q : quantities) {
        g.setQuantity(1, 1, q);
        EXPECT_EQ(g.quantity(1, 1), q) << q;
        EXPECT_EQ(g.text(1, 1), ReportGrid::quantityText(q)) << q;
        g.setQuantity(1, 1, q, ReportGrid::QuantityFormat::Exact);
        EXPECT_EQ(g.text(1, 1), ReportGrid::exactQuantityText(q)) << q;
        EXPECT_EQ(g.backColor(1, 1), ReportGrid::TotalColor);
        EXPECT_EQ(g.alignment(1, 1), Qt::AlignRight);
    }
    for (const std::int64_t raw : amounts) {
        g.setMoney(1, 1, Currency::fromRaw(raw));
        EXPECT_EQ(g.money(1, 1).raw(), raw);
        // Without an explicit count, setMoney records four decimals.
        EXPECT_EQ(g.moneyDecimals(1, 1), 4);
        EXPECT_EQ(g.backColor(1, 1), ReportGrid::TotalColor);
        EXPECT_EQ(g.alignment(1, 1), Qt::AlignRight);
        // A wide amount must not spill into the next cell: (1, 2) stays Empty after every write to
        // (1, 1).
        EXPECT_EQ(g.kind(1, 2), ReportGrid::CellKind::Empty);
    }
}

TEST(ReportGrid, ManyRowsKeepTheirCellsHeightsAndStyles)
{
    // Far more rows than one block of storage: every row keeps what was set in it, also after
    // a column is added and rows are cut off and added again.
    ReportGrid g;
    g.reset(1, 3);
    // Row r holds loop index i = r - 1, because row 0 is the caption. Every hundredth index (rows
    // 1, 101, …, 1901) gets height 300 + i, a SubtotalColor tint and centred column 0, so these
    // rows differ from their neighbours in every property checked.
    const int rows = 2000;
    for (int i = 0; i < rows; ++i) {
        const int r = g.addRow();
        ASSERT_EQ(r, i + 1);
        g.setQuantity(r, 1, i);
        g.setText(r, 2, QStringLiteral("名%1").arg(i % 7));
        if (i % 100 == 0) {
            g.setRowHeight(r, 300 + i);
            g.tintRow(r, ReportGrid::SubtotalColor);
            g.setAlignment(r, 0, Qt::AlignCenter);
        }
    }
    // Checks rows 1 to upTo against the pattern written above. Columns from 3 up to cols must be
    // Empty, so columns added later start blank.
    const auto check = [&g](int upTo, int cols) {
        for (int r = 1; r <= upTo; ++r) {
            const int i = r - 1;
            ASSERT_EQ(g.text(r, 1), QString::number(i)) << r;
            ASSERT_EQ(g.text(r, 2), QStringLiteral("名%1").arg(i % 7)) << r;
            ASSERT_EQ(g.rowHeight(r), i % 100 == 0 ? 300 + i : ReportGrid::DataRowHeight) << r;
            ASSERT_EQ(g.backColor(r, 1), i % 100 == 0 ? ReportGrid::SubtotalColor : QColor()) << r;
            ASSERT_FALSE(g.backColor(r, 0).isValid()) << r;
            ASSERT_EQ(g.alignment(r, 0), i % 100 == 0 ? Qt::AlignCenter : ReportGrid::DefaultAlignment) << r;
            for (int c = 3; c < cols; ++c)
                ASSERT_EQ(g.kind(r, c), ReportGrid::CellKind::Empty) << r;
        }
    };
    check(rows, 3);
    EXPECT_EQ(g.rowHeight(0), ReportGrid::CaptionRowHeight);

    // Adding columns keeps the row count at 2001 (caption included) and every existing cell and
    // style.
    g.setCols(5);
    EXPECT_EQ(g.rows(), rows + 1);
    check(rows, 5);
    g.setText(rows, 4, QStringLiteral("new"));
    EXPECT_EQ(g.text(rows, 4), QStringLiteral("new"));

    // Cut in the middle of a block: the rows that come back are new, empty and plain.
    g.setRows(301);
    // Shrinking to 301 rows and growing back to 600 must not bring old content back: rows 301 to
    // 599 read as Empty, DataRowHeight and uncoloured.
    g.setRows(600);
    check(300, 5);
    for (int r = 301; r < 600; ++r) {
        ASSERT_EQ(g.kind(r, 1), ReportGrid::CellKind::Empty) << r;
        ASSERT_EQ(g.rowHeight(r), ReportGrid::DataRowHeight) << r;
        ASSERT_FALSE(g.backColor(r, 1).isValid()) << r;
    }
    // After setRows(600) the rows run from 0 to 599, so the next row is 600.
    const int added = g.addRow();
    EXPECT_EQ(added, 600);
    EXPECT_EQ(g.rowHeight(added), ReportGrid::DataRowHeight);

    // Fewer columns keep the ones that stay.
    g.setCols(2);
    // Row 101 is index 100, a tinted row, so column 1 keeps both "100" and its tint. Column 2 has
    // been cut, and reading it now gives an empty string.
    EXPECT_EQ(g.text(101, 1), QStringLiteral("100"));
    EXPECT_EQ(g.backColor(101, 1), ReportGrid::SubtotalColor);
    EXPECT_EQ(g.text(101, 2), QString());

    // reset starts over: one caption row at caption height and no texts.
    g.reset(1, 2);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.text(0, 1), QString());
    EXPECT_EQ(g.rowHeight(0), ReportGrid::CaptionRowHeight);
}

TEST(ReportGrid, AYearOfRowsAndTextsComesBackWholeAlsoInACopy)
{
    // Past the first small blocks of storage into the large ones, with a text of its own in
    // every row (a document number) beside repeated ones: every text and figure comes back, the
    // cells never written stay empty, and a copy keeps all of it when the original starts over.
    ReportGrid g;
    g.reset(1, 5);
    // Column 1 is unique in every row. Column 2 cycles through 50 texts, each repeated on three
    // consecutive rows (i / 3 % 50). Column 3 holds i * 10001 in raw units.
    const int rows = 200000;
    for (int i = 0; i < rows; ++i) {
        const int r = g.addRow();
        g.setText(r, 1, QStringLiteral("XS%1").arg(i, 8, 10, QLatin1Char('0')));
        g.setText(r, 2, QStringLiteral("客户%1").arg(i / 3 % 50));
        g.setMoney(r, 3, Currency::fromRaw(i * 10001LL));
    }
    // Takes the grid as a parameter so the same check runs on the original, a copy and an assigned
    // grid.
    const auto check = [rows](const ReportGrid &grid) {
        ASSERT_EQ(grid.rows(), rows + 1);
        for (int r = 1; r <= rows; ++r) {
            const int i = r - 1;
            ASSERT_EQ(grid.text(r, 1), QStringLiteral("XS%1").arg(i, 8, 10, QLatin1Char('0'))) << r;
            ASSERT_EQ(grid.text(r, 2), QStringLiteral("客户%1").arg(i / 3 % 50)) << r;
            ASSERT_EQ(grid.money(r, 3), Currency::fromRaw(i * 10001LL)) << r;
            ASSERT_EQ(grid.kind(r, 4), ReportGrid::CellKind::Empty) << r;
        }
    };
    check(g);
    // Each text is kept once: a few dozen bytes a row, not an allocation per cell.
    EXPECT_LT(double(g.cellBytes()) / rows, 120.0);

    // The copy must still hold every row after the original is reset and written to, so changes to
    // the source do not reach the copy.
    ReportGrid copy(g);
    g.reset(1, 2);
    g.setText(0, 1, QStringLiteral("别的"));
    check(copy);
    // Copy assignment into an empty grid, followed by clearing its source to 0 × 0.
    ReportGrid assigned;
    assigned = copy;
    copy.reset(0, 0);
    check(assigned);
    // The copy goes on taking texts, the old and new alike.
    const int r = assigned.addRow();
    assigned.setText(r, 1, QStringLiteral("XS00000007"));
    assigned.setText(r, 2, QStringLiteral("新客户"));
    EXPECT_EQ(assigned.text(r, 1), QStringLiteral("XS00000007"));
    EXPECT_EQ(assigned.text(r, 2), QStringLiteral("新客户"));
    // Row 8 is index 7, whose text was already "XS00000007", so a repeated text reads back
    // correctly in both the old row and the new one.
    EXPECT_EQ(assigned.text(8, 1), QStringLiteral("XS00000007"));
}

TEST(ReportGrid, AMovedFromGridIsEmptyAndTakesANewReport)
{
    // Past the first chunk, with texts, money too wide for its cell and a tinted row, so that every
    // part of the storage has something to hand over.
    const auto filled = [] {
        // Builds a caption row and 300 data rows with amounts near the int64 maximum, too wide for
        // their cells, and tints the last row.
        ReportGrid g;
        g.reset(1, 4);
        g.setCaption(1, QStringLiteral("单号"), 1200);
        for (int i = 0; i < 300; ++i) {
            const int r = g.addRow();
            g.setText(r, 1, QStringLiteral("XS%1").arg(i));
            g.setMoney(r, 2, Currency::fromRaw(std::numeric_limits<std::int64_t>::max() - i));
        }
        g.tintRow(g.rows() - 1, ReportGrid::TotalColor);
        return g;
    };
    // The assignment case moves into a grid that was itself filled and then reset to 3 × 2 with a
    // text, so the target's old contents must be replaced.
    struct Case {
        const char *name;
        std::function<ReportGrid(ReportGrid &)> move;
    } cases[] = {
        {.name = "construction", .move = [](ReportGrid &from) { return ReportGrid(std::move(from)); }},
        {.name = "assignment over a filled grid",
         .move =
             [&](ReportGrid &from) {
                 ReportGrid to = filled();
                 to.reset(3, 2);
                 to.setText(2, 1, QStringLiteral("旧"));
                 to = std::move(from);
                 return to;
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportGrid from = filled();
        const ReportGrid to = c.move(from);
        ASSERT_EQ(to.rows(), 301);
        EXPECT_EQ(to.text(0, 1), QStringLiteral("单号"));
        EXPECT_EQ(to.text(300, 1), QStringLiteral("XS299"));
        EXPECT_EQ(to.money(300, 2), Currency::fromRaw(std::numeric_limits<std::int64_t>::max() - 299));
        EXPECT_EQ(to.backColor(300, 3), ReportGrid::TotalColor);

        // Nothing is left behind to be read.
        ASSERT_EQ(from.rows(), 0);
        // A moved-from grid reports 0 rows and 0 columns, so every index that was valid before now
        // reads as out of range.
        ASSERT_EQ(from.cols(), 0);
        EXPECT_EQ(from.text(1, 1), QString());
        EXPECT_EQ(from.textArray(5), QString());
        EXPECT_EQ(from.colWidth(1), 0);
        EXPECT_FALSE(from.backColor(300, 3).isValid());

        // And it takes a report of its own, as a fresh grid does.
        from.setRows(2);
        // Growing the emptied grid must give blank cells, not leftovers from the storage it handed
        // over.
        from.setCols(3);
        EXPECT_EQ(from.text(1, 1), QString());
        EXPECT_EQ(from.kind(1, 2), ReportGrid::CellKind::Empty);
        // From a reset, the grid builds a one-row report of its own; 12.5 shows as "12.50" because
        // money keeps at least two decimals.
        from.reset(1, 3);
        from.setCaption(1, QStringLiteral("货品"), 1000);
        const int r = from.addRow();
        from.setText(r, 1, QStringLiteral("XS7"));
        from.setMoney(r, 2, money("12.5"));
        from.tintRow(r, ReportGrid::SubtotalColor);
        EXPECT_EQ(from.text(0, 1), QStringLiteral("货品"));
        EXPECT_EQ(from.text(1, 1), QStringLiteral("XS7"));
        EXPECT_EQ(from.text(1, 2), QStringLiteral("12.50"));
        EXPECT_EQ(from.backColor(1, 1), ReportGrid::SubtotalColor);
        EXPECT_FALSE(from.backColor(0, 1).isValid());
        // The grid it went to is untouched by all of this.
        EXPECT_EQ(to.text(1, 1), QStringLiteral("XS0"));
    }
}

TEST(ReportGrid, AColumnOfNewTextsThatStartsRepeatingKeepsEachTextOnce)
{
    // A column whose first texts are each new (skipped look-ups after a while) and that then
    // cycles through a few texts again: the repeats cost their cells and no further texts.
    ReportGrid g;
    g.reset(1, 2);
    for (int i = 0; i < 5000; ++i)
        g.setText(g.addRow(), 1, QStringLiteral("新%1").arg(i));
    // Taken after the 5000 distinct texts, so the growth measured below comes only from the 100000
    // repeating rows.
    const std::size_t before = g.cellBytes();
    const int rows = 100000;
    const QString names[] = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    for (int i = 0; i < rows; ++i)
        g.setText(g.addRow(), 1, names[i % 3]);
    // A row's two cells and its height; a text a row would add at least 24 bytes more.
    EXPECT_LT(g.cellBytes() - before, std::size_t(rows) * 20 + (128 << 10));
    // Row 5001 is the first repeating row (i = 0, 甲). The last row, 105000, uses names[99999 % 3]
    // = names[0]. Row 5000 still holds the last distinct text.
    EXPECT_EQ(g.text(5001, 1), QStringLiteral("甲"));
    EXPECT_EQ(g.text(5000 + rows, 1), names[(rows - 1) % 3]);
    EXPECT_EQ(g.text(5000, 1), QStringLiteral("新4999"));
}

// Colour and alignment are separate properties. Clearing the colour with an invalid QColor keeps
// the alignment, and aligning an uncoloured cell gives it no colour.
TEST(ReportGrid, ColourAndAlignmentAreIndependent)
{
    ReportGrid g;
    g.reset(2, 3);
    g.setBackColor(1, 1, Qt::red);
    g.setAlignment(1, 1, Qt::AlignRight | Qt::AlignVCenter);
    g.setAlignment(1, 2, Qt::AlignCenter);
    EXPECT_EQ(g.backColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(g.alignment(1, 1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_FALSE(g.backColor(1, 2).isValid());
    EXPECT_EQ(g.alignment(1, 2), Qt::AlignCenter);
    g.setBackColor(1, 1, QColor());
    EXPECT_FALSE(g.backColor(1, 1).isValid());
    EXPECT_EQ(g.alignment(1, 1), Qt::AlignRight | Qt::AlignVCenter);
    // Setting a value leaves the cell's look alone.
    g.setMoney(1, 2, money("3"));
    EXPECT_EQ(g.alignment(1, 2), Qt::AlignCenter);
}

// Halves round to even: 12.5 → 12, 13.5 → 14, -2.5 → -2. Surrounding spaces are allowed. A result
// outside -32768..32767 gives no value, while 32767.4 rounds into range and is accepted. Empty
// text, letters, units and a decimal comma give no value.
TEST(MarginFromText, RoundsHalvesToEvenAndRefusesWhatIsNoNumber)
{
    struct Case {
        const char *text;
        std::optional<qint16> want;
    } cases[] = {
        {"10", 10},         {" 12 ", 12},     {"12.5", 12},       {"13.5", 14},  {"-2.5", -2},
        {"0", 0},           {"32767", 32767}, {"-32768", -32768}, {"32768", {}}, {"-32769", {}},
        {"32767.4", 32767}, {"", {}},         {"abc", {}},        {"12mm", {}},  {"1,5", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(marginFromText(QString::fromUtf8(c.text)), c.want) << c.text;
}
