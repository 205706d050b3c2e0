/*
 * Lays ranking rows out in a ReportGrid. Each dimension has a fixed column table stating each
 * column's caption, width, the group value it shows and whether the totals row sums it. header
 * resets the grid and captions the table's columns from grid column 1 onward. fill writes one grid
 * row per group and sums the measures, then optionally appends a tinted 合计 row. Str_OrderBy builds
 * the shown order term.
 */
#include "reports/salesrankingreport.h"

#include "core/valuehelpers.h"
#include "output/reportgrid.h"

#include <span>

namespace jxc {

namespace {

// What a column shows of a group.
enum class Cell { None, Code, Name, Unit, Date, SL, DJ2, DJ4, JE2, JE4, KCSL, CBDJ, CBJE, ML };

// Widths are passed to the grid as given, including 0.
struct Column {
    const char16_t *caption;
    int width;
    Cell cell;
    bool total = false; // the totals row sums this column
};

// Price and amount go to setMoney without a place count; the totals row gives the amount four
// places.
constexpr Column GoodsColumns[] = {
    {u"货品编号", 2000, Cell::Code},       {u"货品名称", 2000, Cell::Name}, {u"单位", 500, Cell::Unit},
    {u"销售数量", 1200, Cell::SL, true},   {u"平均单价", 1200, Cell::DJ4},  {u"销售货款", 1200, Cell::JE4, true},
    {u"库存数量", 1200, Cell::KCSL, true},
};
// The first two columns show nothing and have width 0; the category code goes in the third.
constexpr Column CategoryColumns[] = {
    {u"货品编号", 0, Cell::None},        {u"货品名称", 0, Cell::None},       {u"货品类别", 1000, Cell::Code},
    {u"销售数量", 1200, Cell::SL, true}, {u"平均单价", 1200, Cell::DJ2},     {u"销售货款", 1200, Cell::JE2, true},
    {u"成本单价", 0, Cell::CBDJ},        {u"销售成本", 0, Cell::CBJE, true}, {u"销售毛利", 0, Cell::ML, true},
};
constexpr Column CustomerColumns[] = {
    {u"客户编号", 1200, Cell::Code},    {u"客户名称", 2000, Cell::Name},      {u"销售数量", 1200, Cell::SL, true},
    {u"平均单价", 1200, Cell::DJ2},     {u"销售货款", 1200, Cell::JE2, true}, {u"成本单价", 0, Cell::CBDJ},
    {u"销售成本", 0, Cell::CBJE, true}, {u"销售毛利", 0, Cell::ML, true},
};
constexpr Column SalespersonColumns[] = {
    {u"工作编号", 1200, Cell::Code},    {u"销售人员", 2000, Cell::Name},      {u"销售数量", 1200, Cell::SL, true},
    {u"平均单价", 1200, Cell::DJ2},     {u"销售货款", 1200, Cell::JE2, true}, {u"成本单价", 0, Cell::CBDJ},
    {u"销售成本", 0, Cell::CBJE, true}, {u"销售毛利", 0, Cell::ML, true},
};
// The date-and-location totals leave cost and margin out, and show the amount to four places.
constexpr Column LocationColumns[] = {
    {u"日期", 1200, Cell::Date},    {u"货位名称", 2000, Cell::Name},      {u"销售数量", 1200, Cell::SL, true},
    {u"平均单价", 1200, Cell::DJ2}, {u"销售货款", 1200, Cell::JE2, true}, {u"库存数量", 1200, Cell::KCSL, true},
    {u"销售成本", 0, Cell::CBJE},   {u"销售毛利", 0, Cell::ML},
};

// Goods, and any value outside the enumerators, get the goods columns.
std::span<const Column> columnsOf(RankingDimension d)
{
    switch (d) {
    case RankingDimension::Customer:
        return CustomerColumns;
    case RankingDimension::Category:
        return CategoryColumns;
    case RankingDimension::Salesperson:
        return SalespersonColumns;
    case RankingDimension::Location:
        return LocationColumns;
    case RankingDimension::Goods:
        break;
    }
    return GoodsColumns;
}

// Text cells get one trailing blank. Cell::None leaves the cell untouched. `c` is already the grid
// column.
void writeCell(ReportGrid &grid, int r, int c, const RankingRow &row, Cell cell)
{
    switch (cell) {
    case Cell::None:
        break;
    case Cell::Code:
        grid.setText(r, c, row.code + u' ');
        break;
    case Cell::Name:
        grid.setText(r, c, row.name + u' ');
        break;
    case Cell::Unit:
        grid.setText(r, c, row.unit + u' ');
        break;
    case Cell::Date:
        grid.setDate(r, c, row.date);
        break;
    case Cell::SL:
        grid.setQuantity(r, c, row.SL);
        break;
    case Cell::KCSL:
        grid.setQuantity(r, c, row.KCSL);
        break;
    case Cell::DJ2:
        grid.setMoney(r, c, row.DJ, 2);
        break;
    case Cell::DJ4:
        grid.setMoney(r, c, row.DJ);
        break;
    case Cell::JE2:
        grid.setMoney(r, c, row.JE, 2);
        break;
    case Cell::JE4:
        grid.setMoney(r, c, row.JE);
        break;
    case Cell::CBDJ:
        grid.setMoney(r, c, row.CBDJ, 2);
        break;
    case Cell::CBJE:
        grid.setMoney(r, c, row.CBJE, 2);
        break;
    case Cell::ML:
        grid.setMoney(r, c, row.ML, 2);
        break;
    }
}

} // namespace

// The stock order has no term and returns an empty string. The others begin with two blanks, e.g.
// Amount descending gives "  Sum(Xs_Xsdmx.JE) DESC".
QString SalesRankingReport::Str_OrderBy(RankingOrder order, bool ascending)
{
    QString term;
    switch (order) {
    case RankingOrder::Quantity:
        term = QStringLiteral("  Sum(Xs_Xsdmx.SL)");
        break;
    case RankingOrder::Price:
        term = QStringLiteral("  Avg(Xs_Xsdmx.DJ)");
        break;
    case RankingOrder::Amount:
        term = QStringLiteral("  Sum(Xs_Xsdmx.JE)");
        break;
    case RankingOrder::Stock:
        return QString();
    }
    return term + (ascending ? QStringLiteral(" ") : QStringLiteral(" DESC"));
}

void SalesRankingReport::header(ReportGrid &grid, RankingDimension dimension)
{
    const std::span<const Column> cols = columnsOf(dimension);
    // One column more than the table: column 0 is left without a caption, and table column c lands
    // in grid column c + 1.
    grid.reset(1, int(cols.size()) + 1);
    for (int c = 0; c < int(cols.size()); ++c)
        grid.setCaption(c + 1, QString::fromUtf16(cols[c].caption), cols[c].width);
}

void SalesRankingReport::fill(ReportGrid &grid, RankingDimension dimension, const QList<RankingRow> &rows, bool totals)
{
    header(grid, dimension);
    // With no rows only the header is shown, and no totals row is added even when `totals` is set.
    if (rows.isEmpty())
        return;
    const std::span<const Column> cols = columnsOf(dimension);
    double sl = 0, kcsl = 0;
    Currency je, cbje, ml;
    for (const RankingRow &row : rows) {
        const int r = grid.addRow();
        for (int c = 0; c < int(cols.size()); ++c)
            writeCell(grid, r, c + 1, row, cols[c].cell);
        // The sums are kept for every row whether or not a totals row follows.
        sl += NzSng(row.SL);
        kcsl += NzSng(row.KCSL);
        je += row.JE;
        cbje += row.CBJE;
        ml += row.ML;
    }
    if (!totals)
        return;
    // The goods and the date-and-location rankings show the amount total to four places.
    const bool fourPlaces = dimension == RankingDimension::Goods || dimension == RankingDimension::Location;
    const int t = grid.addRow();
    grid.setText(t, 1, QStringLiteral("合计"));
    // Only columns marked `total` get a value, each from its matching running sum. The location
    // table's cost and margin columns are unmarked, so they stay blank although `cbje` and `ml`
    // were summed.
    for (int c = 0; c < int(cols.size()); ++c) {
        if (!cols[c].total)
            continue;
        switch (cols[c].cell) {
        case Cell::SL:
            grid.setQuantity(t, c + 1, sl);
            break;
        case Cell::KCSL:
            grid.setQuantity(t, c + 1, kcsl);
            break;
        case Cell::JE2:
        case Cell::JE4:
            // Example: the customer ranking's JE2 total gets 2 places, the goods ranking's JE4
            // total 4, and the location ranking's JE2 total 4.
            grid.setMoney(t, c + 1, je, fourPlaces ? 4 : 2);
            break;
        case Cell::CBJE:
            grid.setMoney(t, c + 1, cbje, 2);
            break;
        case Cell::ML:
            grid.setMoney(t, c + 1, ml, 2);
            break;
        default:
            break;
        }
    }
    // The row is tinted after all its cells are written.
    grid.tintRow(t, ReportGrid::TotalColor);
}

} // namespace jxc
