#include "reports/salesrankingreport.h"

#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "reports/stockledgerreport.h"

#include <span>

namespace jxc {

namespace {

// What a column shows of a group.
enum class Cell { None, Code, Name, Unit, Date, SL, DJ2, DJ4, JE2, JE4, KCSL, CBDJ, CBJE, ML };

struct Column {
    const char16_t *caption;
    int width;
    Cell cell;
    bool total = false; // the totals row sums this column
};

constexpr Column GoodsColumns[] = {
    {u"货品编号", 2000, Cell::Code},       {u"货品名称", 2000, Cell::Name}, {u"单位", 500, Cell::Unit},
    {u"销售数量", 1200, Cell::SL, true},   {u"平均单价", 1200, Cell::DJ4},  {u"销售货款", 1200, Cell::JE4, true},
    {u"库存数量", 1200, Cell::KCSL, true},
};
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

QString money2(Currency value)
{
    return FmtMoney(QVariant::fromValue(value));
}

QString money4(Currency value)
{
    return FmtMoney4(QVariant::fromValue(value));
}

QString cellText(const RankingRow &row, Cell cell)
{
    switch (cell) {
    case Cell::None:
        return QString();
    case Cell::Code:
        return row.code + u' ';
    case Cell::Name:
        return row.name + u' ';
    case Cell::Unit:
        return row.unit + u' ';
    case Cell::Date:
        return row.date.isValid() ? DateText(row.date) : QString();
    case Cell::SL:
        return StockLedgerReport::quantityText(row.SL);
    case Cell::KCSL:
        return StockLedgerReport::quantityText(row.KCSL);
    case Cell::DJ2:
        return money2(row.DJ);
    case Cell::DJ4:
        return money4(row.DJ);
    case Cell::JE2:
        return money2(row.JE);
    case Cell::JE4:
        return money4(row.JE);
    case Cell::CBDJ:
        return money2(row.CBDJ);
    case Cell::CBJE:
        return money2(row.CBJE);
    case Cell::ML:
        return money2(row.ML);
    }
    return QString();
}

} // namespace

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
    grid.reset(1, int(cols.size()) + 1);
    for (int c = 0; c < int(cols.size()); ++c)
        grid.setCaption(c + 1, QString::fromUtf16(cols[c].caption), cols[c].width);
}

void SalesRankingReport::fill(ReportGrid &grid, RankingDimension dimension, const QList<RankingRow> &rows, bool totals)
{
    header(grid, dimension);
    if (rows.isEmpty())
        return;
    const std::span<const Column> cols = columnsOf(dimension);
    double sl = 0, kcsl = 0;
    Currency je, cbje, ml;
    for (const RankingRow &row : rows) {
        const int r = grid.addRow();
        for (int c = 0; c < int(cols.size()); ++c)
            grid.setText(r, c + 1, cellText(row, cols[c].cell));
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
    for (int c = 0; c < int(cols.size()); ++c) {
        if (!cols[c].total)
            continue;
        QString text;
        switch (cols[c].cell) {
        case Cell::SL:
            text = StockLedgerReport::quantityText(sl);
            break;
        case Cell::KCSL:
            text = StockLedgerReport::quantityText(kcsl);
            break;
        case Cell::JE2:
        case Cell::JE4:
            text = fourPlaces ? money4(je) : money2(je);
            break;
        case Cell::CBJE:
            text = money2(cbje);
            break;
        case Cell::ML:
            text = money2(ml);
            break;
        default:
            break;
        }
        grid.setText(t, c + 1, text);
    }
    grid.tintRow(t, ReportGrid::TotalColor);
}

} // namespace jxc
