#include "output/gridpagesettings.h"
#include "output/reportgrid.h"

#include <gtest/gtest.h>

using namespace jxc;

TEST(ReportGrid, ResetGivesTheReportConventions)
{
    ReportGrid g;
    g.reset(1, 4);
    EXPECT_EQ(g.rowHeight(0), ReportGrid::CaptionRowHeight);
    EXPECT_EQ(g.colWidth(0), 0);
    EXPECT_EQ(g.colWidth(3), ReportGrid::DefaultColumnWidth);
    g.setCaption(2, QStringLiteral("数量"), 1200);
    EXPECT_EQ(g.text(0, 2), QStringLiteral("数量"));
    EXPECT_EQ(g.alignment(0, 2), Qt::AlignCenter);
    EXPECT_EQ(g.colWidth(2), 1200);

    const int r = g.addRow();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g.rowHeight(r), ReportGrid::DataRowHeight);
    g.tintRow(r, ReportGrid::TotalColor);
    EXPECT_FALSE(g.backColor(r, 0).isValid());
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(g.backColor(r, c), QColor(255, 255, 192));
    EXPECT_EQ(ReportGrid::SubtotalColor, QColor(192, 255, 255));
    EXPECT_EQ(g.font(), ReportGrid::defaultFont());
    EXPECT_EQ(g.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(g.font().pointSize(), 9);
}

TEST(ReportGrid, ChangingTheCountsKeepsTheCellsThatStay)
{
    ReportGrid g;
    g.reset(2, 3);
    g.setTextArray(3 * 1 + 2, QStringLiteral("1.2"));
    g.setText(0, 1, QStringLiteral("0.1"));
    g.setCols(4);
    EXPECT_EQ(g.text(1, 2), QStringLiteral("1.2"));
    EXPECT_EQ(g.textArray(4 * 1 + 2), QStringLiteral("1.2"));
    g.setRows(1);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.text(0, 1), QStringLiteral("0.1"));
    EXPECT_EQ(g.text(1, 2), QString());
    // Cells outside the grid are neither written nor read.
    g.setText(5, 5, QStringLiteral("x"));
    g.setBackColor(-1, 0, Qt::red);
    EXPECT_EQ(g.text(5, 5), QString());
    EXPECT_EQ(g.rows(), 1);
}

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
