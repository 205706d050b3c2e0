// The Excel export read back from the file: figures are number cells with the number format that
// shows them as the grid does, everything else is text as shown.
#include "output/gridexport.h"
#include "output/outputfile.h"
#include "output/reportgrid.h"

#include "exportreader.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(GridXlsxExport, FiguresAreNumberCellsInTheFormatTheyShow)
{
    ReportGrid g;
    g.reset(1, 6);
    g.setCaption(1, s("货品编号"), 1000);
    g.setCaption(2, s("数量"), 1000);
    g.setCaption(3, s("单价"), 1000);
    g.setCaption(4, s("金额"), 0); // a hidden cost column still goes out
    g.setCaption(5, s("日期"), 1000);
    struct Row {
        std::function<void(ReportGrid &, int)> fill;
        // Columns 1 to 5 of the written row: text or number, value, number format.
        QList<test::XlsxCell> want;
    };
    const auto text = [](const char *v) { return test::XlsxCell{true, s(v), s("General")}; };
    const auto number = [](const char *v, const char *format) { return test::XlsxCell{false, s(v), s(format)}; };
    const Row rows[] = {
        {[](ReportGrid &grid, int r) {
             grid.setText(r, 1, s("001"));
             grid.setQuantity(r, 2, 10);
             grid.setMoney(r, 3, money("1234.5678"));
             grid.setMoney(r, 4, money("-1234567.1"), 2);
             grid.setDate(r, 5, QDate(2004, 9, 1));
         },
         {text("001"), number("10", "General"), number("1234.5678", "#,##0.00##"), number("-1234567.1", "#,##0.00"),
          text("2004/09/01")}},
        // The figure written is the one shown: money to its decimals, a quantity to four.
        {[](ReportGrid &grid, int r) {
             grid.setText(r, 1, s("衬衫 "));
             grid.setQuantity(r, 2, 0.1 + 0.2 - 0.3);
             grid.setMoney(r, 3, Currency());
             grid.setMoney(r, 4, money("2.345"), 2);
         },
         {text("衬衫 "), number("0", "General"), number("0", "#,##0.00##"), number("2.35", "#,##0.00"),
          test::XlsxCell{}}},
        {[](ReportGrid &grid, int r) {
             grid.setText(r, 1, s("12.50"));   // a text that reads as a number stays text
             grid.setQuantity(r, 2, 2.123456); // shown 2.1235
             grid.setMoney(r, 3, money("-0.5"));
             grid.setQuantity(r, 5, 0.33336, ReportGrid::QuantityFormat::Exact);
         },
         {text("12.50"), number("2.1235", "General"), number("-0.5", "#,##0.00##"), test::XlsxCell{},
          number("0.33336", "General")}},
    };
    for (const Row &row : rows)
        row.fill(g, g.addRow());

    QTemporaryDir dir;
    const QString path = dir.filePath(s("报表.xlsx"));
    OutputFile file(path);
    ASSERT_TRUE(writeGridXlsx(g, file));
    file.commit();
    const QMap<QString, test::XlsxCell> cells = test::readXlsxTypedCells(path);
    ASSERT_FALSE(cells.isEmpty());
    EXPECT_TRUE(cells.value(s("B1")).isText);
    EXPECT_EQ(cells.value(s("B1")).value, s("货品编号"));
    EXPECT_EQ(cells.value(s("E1")).value, s("金额"));
    for (int r = 0; r < int(std::size(rows)); ++r) {
        for (int c = 0; c < 5; ++c) {
            const QString ref = QChar(u'B' + c) + QString::number(r + 2);
            SCOPED_TRACE(ref.toStdString());
            const test::XlsxCell want = rows[r].want.value(c);
            if (want.value.isEmpty()) {
                EXPECT_FALSE(cells.contains(ref)); // an empty cell is not written
                continue;
            }
            const test::XlsxCell got = cells.value(ref);
            EXPECT_EQ(got.isText, want.isText);
            EXPECT_EQ(got.value.toStdString(), want.value.toStdString());
            EXPECT_EQ(got.format.toStdString(), want.format.toStdString());
        }
    }
    // The cell texts as the grid shows them are still what the file holds.
    const QList<QStringList> shown = test::readXlsxCells(path);
    EXPECT_EQ(shown.value(1).value(2), s("10"));
    EXPECT_EQ(shown.value(1).value(5), s("2004/09/01"));
}
