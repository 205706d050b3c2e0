/*
 * Checks how GridPageLayout splits a ReportGrid into pages and where it draws on each: margins in
 * twips, rows per page, bands of columns, the table frame or the brief style's three rules, the
 * texts and the footer. Each page is painted onto a RecordingSurface and read back.
 * sample::numberedGrid writes "r.c" into each data cell, so cellsOn can tell which rows and
 * columns landed on a page. Page numbers in these tests count from 1, as the footers do.
 */
#include "output/gridpagelayout.h"
#include "output/recordingsurface.h"
#include "output/reportgrid.h"
#include "output/tools/sampledata.h"

#include <QPoint>

#include <climits>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

using Item = RecordingSurface::Item;

// The print date handed to every layout; the footers checked below show it in the form the layout
// writes.
const QDate Today(2004, 9, 23);

// Page texts with a fixed company and print date, so that a footer can be compared as one whole
// string.
GridPageTexts texts(const QString &title = QStringLiteral("销售统计表"), const QString &subtitle = QString())
{
    return {.title = title, .subtitle = subtitle, .company = QStringLiteral("衡川商贸"), .today = Today};
}

// Columns default to 1000 twips; the frame tests below show a column taking its width plus 20 on
// the page (1020).
ReportGrid makeGrid(int dataRows, int columns, int width = 1000)
{
    return sample::numberedGrid(dataRows, columns, width);
}

// Takes the page number from 1, as the footer counts it, and hands paintPage the index from 0.
RecordingSurface draw(const GridPageLayout &layout, int page)
{
    RecordingSurface s;
    layout.paintPage(s, page - 1);
    return s;
}

// The data rows and columns on a recorded page, read back from the "r.c" texts.
struct Cells {
    // The lowest and highest data row and column seen, and how many "r.c" texts were drawn.
    int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0, count = 0;
};

Cells cellsOn(const RecordingSurface &s)
{
    // Starting the minimums at INT_MAX lets the first cell set them; a page with no cells keeps
    // count 0 and firstRow INT_MAX.
    Cells out{INT_MAX, 0, INT_MAX, 0, 0};
    for (const Item &t : s.texts()) {
        const QStringList parts = t.text.split(u'.');
        bool okRow = false, okCol = false;
        // Captions such as "列1", the title and the footer do not split into exactly two parts at a
        // dot, so they are skipped here.
        if (parts.size() != 2)
            continue;
        const int r = parts[0].toInt(&okRow), c = parts[1].toInt(&okCol);
        // A text with one dot but no whole numbers on both sides is not a cell either.
        if (!okRow || !okCol)
            continue;
        out.firstRow = std::min(out.firstRow, r);
        out.lastRow = std::max(out.lastRow, r);
        out.firstCol = std::min(out.firstCol, c);
        out.lastCol = std::max(out.lastCol, c);
        ++out.count;
    }
    return out;
}

} // namespace

TEST(GridPageLayout, MarginsAreMillimetresTimes567OverTenWithHalvesToEven)
{
    // Each margin is millimetres × 567 / 10, with halves going to the even number: 5 mm is 283.5,
    // giving 284; 15 mm is 850.5, giving 850; 25 mm is 1417.5, giving 1418; 35 mm is 1984.5,
    // giving 1984. Negative and zero margins pass through unchanged.
    struct Case {
        GridPageSettings settings;
        int T, B, L, R;
    } cases[] = {
        {.settings = {}, .T = 567, .B = 1134, .L = 567, .R = 567},
        {.settings = {.Int_PageTop = 5}, .T = 284, .B = 1134, .L = 567, .R = 567},
        // A bottom margin under 20 mm is taken as 20 mm.
        {.settings = {.Int_PageBottom = 5}, .T = 567, .B = 1134, .L = 567, .R = 567},
        {.settings = {.Int_PageTop = 15, .Int_PageBottom = 25, .Int_PageLeft = 35, .Int_PageRight = 0},
         .T = 850,
         .B = 1418,
         .L = 1984,
         .R = 0},
        {.settings = {.Int_PageLeft = -10}, .T = 567, .B = 1134, .L = -567, .R = 567},
    };
    // One row and one column are enough here; the margins do not depend on the grid.
    const ReportGrid grid = makeGrid(1, 1);
    for (const Case &c : cases) {
        const GridPageLayout layout(grid, c.settings, texts());
        EXPECT_EQ(layout.top(), c.T);
        EXPECT_EQ(layout.bottom(), c.B);
        EXPECT_EQ(layout.left(), c.L);
        EXPECT_EQ(layout.right(), c.R);
    }
}

TEST(GridPageLayout, A4With100RowsAndTwelveColumnsIsSixPagesAcrossFirst)
{
    const ReportGrid grid = makeGrid(100, 12);
    const GridPageLayout layout(grid, {}, texts());
    // Table rows per page is (16838 − 1134 − 567 − 1020) / 290 = 14117 / 290, which is 48. One of
    // those rows holds the captions, leaving 47 data rows, so 100 rows need 3 bands down.
    EXPECT_EQ(layout.rowHeight(), 270);
    EXPECT_EQ(layout.tableRowsPerPage(), 48);
    EXPECT_EQ(layout.dataRowsPerPage(), 47);
    EXPECT_EQ(layout.pagesDown(), 3);
    ASSERT_EQ(layout.pagesAcross(), 2);
    // Ten columns at a 1020 pitch fit across A4 between the margins and an eleventh does not, so
    // the 12 columns split 10 and 2.
    EXPECT_EQ(layout.pageColumns()[0], (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(layout.pageColumns()[1], (QList<int>{11, 12}));
    ASSERT_EQ(layout.pageCount(), 6);

    // The pages go across first: both column bands of one row band come before the next row band
    // starts.
    struct Page {
        int firstRow, lastRow, firstCol, lastCol;
    } pages[] = {{1, 47, 1, 10},   {1, 47, 11, 12},  {48, 94, 1, 10},
                 {48, 94, 11, 12}, {95, 100, 1, 10}, {95, 100, 11, 12}};
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        const RecordingSurface s = draw(layout, p);
        const Cells cells = cellsOn(s);
        const Page &want = pages[p - 1];
        EXPECT_EQ(cells.firstRow, want.firstRow);
        EXPECT_EQ(cells.lastRow, want.lastRow);
        EXPECT_EQ(cells.firstCol, want.firstCol);
        EXPECT_EQ(cells.lastCol, want.lastCol);
        // The count check makes sure every cell of the expected block is drawn, each of them once.
        EXPECT_EQ(cells.count, (want.lastRow - want.firstRow + 1) * (want.lastCol - want.firstCol + 1));
        for (const Item &t : s.texts())
            EXPECT_FALSE(t.text.startsWith(QStringLiteral("key")));
        // Every page carries the full footer with the total of six pages and its own number.
        const QString footer =
            QStringLiteral("制表单位：衡川商贸   打印日期：2004/09/23  共计：6 页   当前页数：%1").arg(p);
        EXPECT_NE(s.findText(footer), nullptr);
    }
}

// Widths of 50 and 0 are at or under the limit and drop out, while 51 prints. The only page column
// therefore holds column 2, and the text set in column 3 is never drawn.
TEST(GridPageLayout, ColumnsOf50TwipsOrLessNeverPrint)
{
    ReportGrid grid = makeGrid(2, 3);
    grid.setColWidth(1, 50);
    grid.setColWidth(2, 51);
    grid.setColWidth(3, 0);
    grid.setText(1, 3, QStringLiteral("text in a hidden column"));
    const GridPageLayout layout(grid, {}, texts());
    ASSERT_EQ(layout.pageColumns(), (QList<QList<int>>{{2}}));
    const RecordingSurface s = draw(layout, 1);
    EXPECT_NE(s.findText(QStringLiteral("1.2")), nullptr);
    EXPECT_EQ(s.findText(QStringLiteral("1.1")), nullptr);
    EXPECT_EQ(s.findText(QStringLiteral("text in a hidden column")), nullptr);
}

TEST(GridPageLayout, PageRowsBreakOneRowPastAFullPage)
{
    struct Case {
        int dataRows, pagesDown, rowsOnLastPage;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {47, 1, 47}, {48, 2, 1}, {94, 2, 47}, {95, 3, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataRows);
        const ReportGrid grid = makeGrid(c.dataRows, 1);
        const GridPageLayout layout(grid, {}, texts());
        ASSERT_EQ(layout.pagesDown(), c.pagesDown);
        const RecordingSurface last = draw(layout, layout.pageCount());
        EXPECT_EQ(cellsOn(last).count, c.rowsOnLastPage);
        // When a page holds one row, it must be the grid's last data row.
        if (c.rowsOnLastPage == 1) {
            EXPECT_NE(last.findText(QStringLiteral("%1.1").arg(c.dataRows)), nullptr);
        }
    }
}

TEST(GridPageLayout, TableStylePositions)
{
    ReportGrid grid = makeGrid(3, 2);
    const GridPageLayout layout(grid, {}, texts(QStringLiteral("销售统计表"), QStringLiteral("查询日期")));
    const RecordingSurface s = draw(layout, 1);

    // The frame: vertical lines at L + 10 and after each column, from y 1577 down four pitches.
    QList<Item> vertical, horizontal;
    // A line is vertical when its ends share x; the rest are the horizontal rules.
    for (const Item &l : s.lines())
        (l.x == l.x2 ? vertical : horizontal).append(l);
    // Two columns need three vertical lines: at 577 (left margin 567 + 10), 1597 and 2617, each
    // 1020 apart, running four pitches down from y 1577.
    ASSERT_EQ(vertical.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vertical[i].x, 577 + i * 1020);
        EXPECT_EQ(vertical[i].y, 1577);
        EXPECT_EQ(vertical[i].y2, 1577 + 4 * 290);
    }
    // Five rules 290 apart bound the caption row and the three data rows, each spanning the two
    // columns.
    ASSERT_EQ(horizontal.size(), 5);
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(horizontal[t].y, 1577 + t * 290);
        EXPECT_EQ(horizontal[t].x, 577);
        EXPECT_EQ(horizontal[t].x2, 577 + 2 * 1020);
    }

    const Item *caption = s.findText(QStringLiteral("列1"));
    ASSERT_NE(caption, nullptr);
    // Captions sit 40 twips right of the frame line and 35 below its top; data cells sit 30 to the
    // right and one pitch plus 40 lower (1577 + 290 + 40 = 1907).
    EXPECT_EQ(QPoint(caption->x, caption->y), QPoint(617, 1612));
    EXPECT_EQ(QPoint(s.findText(QStringLiteral("列2"))->x, s.findText(QStringLiteral("列2"))->y), QPoint(1637, 1612));
    for (int i = 0; i < 3; ++i) {
        const Item *cell = s.findText(QStringLiteral("%1.1").arg(i + 1));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(QPoint(cell->x, cell->y), QPoint(607, 1907 + 290 * i));
    }
    const Item *subtitle = s.findText(QStringLiteral("查询日期"));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(QPoint(subtitle->x, subtitle->y), QPoint(617, 1337));
    const Item *footer = s.findText(layout.footer(1));
    ASSERT_NE(footer, nullptr);
    // The footer starts at the left margin at y 15704, which is the A4 height 16838 less the 1134
    // bottom margin.
    EXPECT_EQ(QPoint(footer->x, footer->y), QPoint(567, 15704));

    // The title is centred on the paper by its width in 宋体 24 pt bold (five characters of
    // 480 twips on the recording surface), drawn in the grid's font at 24 pt bold.
    const Item *title = s.findText(QStringLiteral("销售统计表"));
    ASSERT_NE(title, nullptr);
    // 2400 twips wide, the title starts at (11906 − 2400) / 2 = 4753, on the top margin.
    EXPECT_EQ(QPoint(title->x, title->y), QPoint((11906 - 2400) / 2, 567));
    EXPECT_EQ(title->font.pointSize(), 24);
    EXPECT_TRUE(title->font.bold());
    EXPECT_EQ(caption->font.pointSize(), 9);
    EXPECT_FALSE(caption->font.bold());
}

TEST(GridPageLayout, BriefStyleHasThreeRulesAndAPreviewFooter20TwipsLower)
{
    const ReportGrid grid = makeGrid(3, 2);
    const GridPageSettings brief{.Bo_Bg = false};
    for (GridTarget target : {GridTarget::Paper, GridTarget::Preview}) {
        const GridPageLayout layout(grid, brief, texts(), GridPageLayout::A4Twips, target);
        const RecordingSurface s = draw(layout, 1);
        // Brief style draws three rules and no frame: under the page head, under the captions and
        // above the footer, each spanning x 567 to 10772.
        ASSERT_EQ(s.lines().size(), 3);
        const int ys[] = {1557, 1847, 15694};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.lines()[i].y, ys[i]);
            EXPECT_EQ(s.lines()[i].y2, ys[i]);
            EXPECT_EQ(s.lines()[i].x, 567);
            EXPECT_EQ(s.lines()[i].x2, 10772);
        }
        // Only in brief style does the preview place the footer 20 twips lower than paper does
        // (15724 against 15704).
        EXPECT_EQ(s.findText(layout.footer(1))->y, target == GridTarget::Paper ? 15704 : 15724);
    }
    // In table style the preview's footer stands where the printed one does.
    const GridPageLayout table(grid, {}, texts(), GridPageLayout::A4Twips, GridTarget::Preview);
    EXPECT_EQ(draw(table, 1).findText(table.footer(1))->y, 15704);
}

TEST(GridPageLayout, CaptionsAreCutToTheWidthOnPaperAndTrimmedInThePreview)
{
    ReportGrid grid = makeGrid(1, 2, 1000);
    grid.setText(0, 1, QStringLiteral(" 数量"));
    grid.setColWidth(2, 60);
    // A 71-character caption, ending in a blank, in a column only 60 twips wide.
    grid.setText(0, 2, QString(70, u'x') + QStringLiteral(" "));
    const GridPageLayout paper(grid, {}, texts(), GridPageLayout::A4Twips, GridTarget::Paper);
    const RecordingSurface printed = draw(paper, 1);
    // On paper a leading blank is kept and the long caption is cut to 60 characters; the preview
    // trims the blanks and shows all 70.
    EXPECT_NE(printed.findText(QStringLiteral(" 数量")), nullptr);
    EXPECT_NE(printed.findText(QString(60, u'x')), nullptr);
    const GridPageLayout preview(grid, {}, texts(), GridPageLayout::A4Twips, GridTarget::Preview);
    const RecordingSurface shown = draw(preview, 1);
    EXPECT_NE(shown.findText(QStringLiteral("数量")), nullptr);
    EXPECT_NE(shown.findText(QString(70, u'x')), nullptr);
}

TEST(GridPageLayout, ACaptionOnlyGridPrintsInSongti9WithTwoRules)
{
    // Rows 1 is the caption row alone; rows 0 removes even that, yet one page with its footer
    // still prints.
    for (int rows : {1, 0}) {
        SCOPED_TRACE(rows);
        ReportGrid grid = makeGrid(0, 3);
        grid.setRows(rows);
        QFont big(QStringLiteral("黑体"));
        big.setPointSize(14);
        big.setBold(true);
        grid.setFont(big);
        grid.setRowHeight(1, 600);
        const GridPageLayout layout(grid, {}, texts());
        // The grid's 黑体 14 pt bold font and its 600-twip row are set aside: the layout keeps 270
        // and the default body font.
        EXPECT_EQ(layout.rowHeight(), 270);
        EXPECT_EQ(layout.bodyFont(), ReportGrid::defaultFont());
        ASSERT_EQ(layout.pageCount(), 1);
        const RecordingSurface s = draw(layout, 1);
        int horizontal = 0;
        for (const Item &l : s.lines())
            horizontal += l.y == l.y2;
        // Only two horizontal rules are drawn, and no data rows.
        EXPECT_EQ(horizontal, 2);
        const Item *footer = s.findText(layout.footer(1));
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->font.family(), QStringLiteral("宋体"));
        EXPECT_EQ(footer->font.pointSize(), 9);
        EXPECT_EQ(s.findText(QStringLiteral("列1")) != nullptr, rows == 1);
    }
}

TEST(GridPageLayout, ManyColumnsAndOneRowPrintOnePagePerPageColumn)
{
    const ReportGrid grid = makeGrid(1, 25);
    const GridPageLayout layout(grid, {}, texts());
    // 25 columns split 10, 10 and 5 into three page columns; one row band makes three pages in
    // all.
    ASSERT_EQ(layout.pagesAcross(), 3);
    ASSERT_EQ(layout.pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        const RecordingSurface s = draw(layout, p);
        EXPECT_EQ(cellsOn(s).firstRow, 1);
        EXPECT_NE(
            s.findText(QStringLiteral("制表单位：衡川商贸   打印日期：2004/09/23  共计：3 页   当前页数：%1").arg(p)),
            nullptr);
    }
}

TEST(GridPageLayout, MarginsThatLeaveNoRoomForTwoRowsDrawNothing)
{
    const ReportGrid grid = makeGrid(5, 2);
    // A 250 mm top is 14175 twips, leaving 16838 − 1134 − 14175 − 1020 = 509 twips, which is room
    // for only one 290 pitch. A 270 mm bottom (15309 twips) leaves less than nothing.
    for (const GridPageSettings &settings :
         {GridPageSettings{.Int_PageTop = 250}, GridPageSettings{.Int_PageBottom = 270}}) {
        const GridPageLayout layout(grid, settings, texts());
        EXPECT_EQ(layout.problem(), QStringLiteral("页边距太大，页面放不下报表"));
        EXPECT_EQ(layout.pageCount(), 0);
        RecordingSurface s;
        // With a problem set, page 0 draws nothing at all, not even the footer.
        layout.paintPage(s, 0);
        EXPECT_TRUE(s.items().isEmpty());
    }
    // Room for exactly two table rows is enough.
    const int top = (16838 - 1134 - 1020 - 2 * 290) * 10 / 567;
    const GridPageLayout tight(grid, {.Int_PageTop = qint16(top)}, texts());
    EXPECT_EQ(tight.tableRowsPerPage(), 2);
    EXPECT_EQ(tight.pagesDown(), 5);
}

TEST(GridPageLayout, AColumnWiderThanThePageTakesAPageColumnOfItsOwn)
{
    ReportGrid grid = makeGrid(2, 3);
    grid.setColWidth(1, 12000);
    grid.setColWidth(3, 11000);
    const GridPageLayout layout(grid, {}, texts());
    // 12000 and 11000 twips each exceed the page width, so each takes a band of its own, and
    // column 2 between them ends up alone too.
    ASSERT_EQ(layout.pageColumns(), (QList<QList<int>>{{1}, {2}, {3}}));
    for (int p = 1; p <= layout.pageCount(); ++p)
        EXPECT_GT(cellsOn(draw(layout, p)).count, 0) << "page " << p << " is blank";
    // The wide column runs past the right margin like a long text.
    const RecordingSurface s = draw(layout, 1);
    // The second vertical line stands at 577 + 12000 + 20, past the right margin.
    EXPECT_EQ(s.lines()[1].x, 577 + 12020);
}

TEST(GridPageLayout, ABlankCompanyLeavesNothingAfterTheLabel)
{
    const ReportGrid grid = makeGrid(1, 1);
    GridPageTexts t = texts();
    t.company = QStringLiteral("   ");
    const GridPageLayout layout(grid, {}, t);
    // Blanks are trimmed from the company, so the three-blank separator follows the label
    // directly.
    EXPECT_TRUE(layout.footer(1).startsWith(QStringLiteral("制表单位：   打印日期：")));
}

TEST(GridPageLayout, PaperOfTheChosenPrinterSetsThePages)
{
    // A4 held sideways: fewer rows, more columns to a page.
    const ReportGrid grid = makeGrid(100, 12);
    const GridPageLayout layout(grid, {}, texts(), QSize(16838, 11906));
    // Sideways, the rows come to (11906 − 1134 − 567 − 1020) / 290 = 9185 / 290, which is 31,
    // while all twelve 1020-twip columns fit the 16838 width in one band.
    EXPECT_EQ(layout.tableRowsPerPage(), (11906 - 1134 - 567 - 1020) / 290);
    EXPECT_EQ(layout.pagesAcross(), 1);
    // 16838 twips are about 297 mm, so the paper size is given in millimetres.
    EXPECT_NEAR(layout.paperSize().width(), 297.0, 0.1);
}
