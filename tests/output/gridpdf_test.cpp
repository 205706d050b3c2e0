/*
 * Writes a 100 × 12 numbered grid to PDF with writeReportPdf, once in table style and once in
 * brief style, then reads the text of each page back. Every one of the six pages must carry the
 * title and the whole footer, and the cells must fall on the pages the layout gives them.
 */
#include "output/gridpagelayout.h"
#include "output/reportgrid.h"
#include "output/reportoutput.h"
#include "output/tools/sampledata.h"

#include "pdfreader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;

TEST(GridPdf, EveryPageCarriesItsFooterInBothStyles)
{
    ReportGrid grid = sample::numberedGrid(100, 12);
    // The last row is tinted as a total, so a tinted row goes through the PDF in both styles.
    grid.tintRow(100, ReportGrid::TotalColor);
    QTemporaryDir dir;
    for (bool table : {true, false}) {
        SCOPED_TRACE(table);
        const GridPageLayout layout(grid, {.Bo_Bg = table},
                                    {.title = QStringLiteral("销售统计表"),
                                     .subtitle = QStringLiteral("查询日期:  2004/09/01 起  截止 2004/09/30"),
                                     .company = QStringLiteral("衡川商贸"),
                                     .today = QDate(2004, 9, 23)});
        const QString pdf = dir.filePath(table ? QStringLiteral("table.pdf") : QStringLiteral("brief.pdf"));
        writeReportPdf(layout, pdf);
        const QStringList pages = test::readPdfPages(pdf);
        ASSERT_EQ(pages.size(), 6);
        for (int p = 1; p <= 6; ++p) {
            const QString page = pages[p - 1];
            EXPECT_TRUE(page.contains(QStringLiteral("当前页数：%1").arg(p))) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("制表单位：衡川商贸"))) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("打印日期：2004/09/23")));
            EXPECT_TRUE(page.contains(QStringLiteral("共计：6 页")));
            EXPECT_TRUE(page.contains(QStringLiteral("销售统计表")));
        }
        // Page 1 ends with row 47, and row 48 belongs to page 3.
        EXPECT_TRUE(pages[0].contains(QStringLiteral("47.10")));
        EXPECT_FALSE(pages[0].contains(QStringLiteral("48.1 ")));
        // The last page holds the last row's last column.
        EXPECT_TRUE(pages[5].contains(QStringLiteral("100.12")));
    }
}
