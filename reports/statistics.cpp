/*
 * Builds the goods statistics reports from one grouped read, with one row per goods code or, under
 * BO_FL, per code prefix. statisticsQuery assembles that read and records in StatisticsQuery which
 * result position each optional expression and goods field landed at. Brush_Tj runs the read and
 * turns each result row into a GoodsRow, which derives every column's value. It writes those
 * values into the grid through a GroupedPass that collects the summed columns. statisticsKind
 * wraps a column list into a ReportKind whose fill is Brush_Tj, and statisticsStatement gives the
 * same statement and parameters without running them.
 */
#include "reports/statistics.h"

#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "reports/groupedpass.h"
#include "reports/reportquery.h"
#include "reports/taxbasis.h"

#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

using F = StatisticsField;

// True when at least one of the columns shows one of `fields`; statisticsQuery asks it before
// adding any optional select expression or goods field.
bool uses(const QList<StatisticsColumn> &columns, std::initializer_list<F> fields)
{
    for (const StatisticsColumn &c : columns)
        if (std::find(fields.begin(), fields.end(), c.field) != fields.end())
            return true;
    return false;
}

// These are the fields whose values are handed to GroupedPass as sums: the quantity and every
// amount, while codes, texts and prices get none.
bool summed(F field)
{
    switch (field) {
    case F::Quantity:
    case F::ListAmount:
    case F::Amount:
    case F::PriceAmount:
    case F::CostAmount:
    case F::ListAllowance:
    case F::Allowance:
    case F::Margin:
        return true;
    default:
        return false;
    }
}

// Result columns every statistics reads, in the order of the select list; the average unit
// price and the list amount follow only when a column shows them, and the goods fields of one
// goods record of the group come last (ReportQuery).
enum Field { SPBH, SL, JE, XJJE, JJJE, PJE };

// DJ, YJJE and YJ stay -1 when no column needs them, and GoodsRow then leaves their values at
// their defaults; PartName, PartUnit, JG1 and JG2 are always set.
struct StatisticsQuery {
    ReportQuery query;
    int DJ = -1;
    int YJJE = -1;
    int PartName = -1;
    int PartUnit = -1;
    int JG1 = -1;
    int JG2 = -1;
    int YJ = -1;
};

StatisticsQuery statisticsQuery(const Database &db, const ReportFamily &f, const ReportFilter &filter,
                                const QList<StatisticsColumn> &columns, bool BO_FL, const TaxBasis &basis)
{
    const QString goods = f.goodsExpression(BO_FL);
    const QString sl = f.line(u"SL"_s);
    StatisticsQuery s;
    QStringList &select = s.query.select;
    select = {goods + u" AS SPBH"_s, f.signedSum(sl) + u" AS SL"_s, f.signedSum(f.line(u"JE"_s)) + u" AS JE"_s,
              f.signedSum(sl + u" * BOMPM.JG1"_s) + u" AS XJJE"_s, f.signedSum(sl + u" * BOMPM.JG2"_s) + u" AS JJJE"_s,
              // The amount the list prices are compared with, of the same tax basis.
              u"SUM("_s + basis.comparedAmount(f) + u") AS PJE"_s};
    // Each optional expression records the position it lands at, so with both in use DJ is 6 and
    // YJJE is 7, and with only the list amount YJJE is 6.
    const auto add = [&select](int &index, const QString &expression) {
        index = int(select.size());
        select.append(expression);
    };
    if (uses(columns, {F::UnitPrice}))
        add(s.DJ, u"AVG("_s + f.line(u"DJ"_s) + u") AS DJ"_s);
    if (uses(columns, {F::ListAmount, F::ListAllowance}))
        add(s.YJJE, f.signedSum(sl + u" * BOMPM.JG5"_s) + u" AS YJJE"_s);
    QStringList &fields = s.query.goods;
    // Goods fields are numbered after the whole select list, so every add() must come before the
    // first field(). Without optional expressions this gives PartName 6, PartUnit 7, JG1 8, JG2 9
    // and YJ 10, and a later add() would leave these indices pointing at the wrong columns.
    const auto field = [&](int &index, const QString &name) {
        index = int(select.size() + fields.size());
        fields.append(name);
    };
    field(s.PartName, u"PartName"_s);
    field(s.PartUnit, u"PartUnit"_s);
    field(s.JG1, u"JG1"_s);
    field(s.JG2, u"JG2"_s);
    if (uses(columns, {F::ListPrice}))
        field(s.YJ, u"JG5"_s);
    // Grouping and sorting by the goods expression (the prefix under BO_FL) makes the rows arrive
    // in code order, one per group.
    s.query.groupBy = {goods};
    s.query.orderBy = {u"SPBH"_s};
    s.query.byPrefix = BO_FL;
    // The period's documents first, or the named goods' lines, whichever reaches less of the
    // book: a file's planner without statistics would otherwise walk every line of the book in
    // goods order, to spare the sort of the groups, whenever a condition reads the lines' own
    // columns (a location); a server's would read every line and hash it against the period's
    // documents.
    s.query.chooseEntry(db, f, filter);
    return s;
}

// One goods row's values. Each product of a price and the quantity is rounded once; a missing
// list amount leaves the list allowance at 0.
struct GoodsRow {
    double sl = 0;
    double qty = 0; // as NzSng gives it
    Currency je, jg1, jg2, xjje, jjje, yjje, dj, yj;
    Currency pje; // the amount compared with list prices
    bool listed = false;

    // The fixed sums are read by the Field positions and the rest by the indices in `q`, so the
    // row must come from the statement built with this same StatisticsQuery.
    GoodsRow(const QSqlQuery &r, const StatisticsQuery &q)
        : sl(r.value(SL).toDouble()), qty(NzSng(sl)), je(storedMoney(r.value(JE))), jg1(storedMoney(r.value(q.JG1))),
          jg2(storedMoney(r.value(q.JG2))), xjje(roundedMoney(r.value(XJJE))), jjje(roundedMoney(r.value(JJJE))),
          pje(storedMoney(r.value(PJE)))
    {
        if (q.DJ >= 0)
            dj = roundedMoney(r.value(q.DJ));
        if (q.YJ >= 0)
            yj = storedMoney(r.value(q.YJ));
        if (q.YJJE >= 0) {
            const QVariant v = r.value(q.YJJE);
            // Whether the sum came back NULL is taken before roundedMoney turns it into a value,
            // and it decides whether ListAllowance is computed or left at 0.
            listed = !v.isNull();
            yjje = roundedMoney(v);
        }
    }

    // Each value is derived from the group's sums and the prices of its goods record. For example,
    // JG1 12.50, a quantity of 3 and a compared amount of 35.00 give an allowance of 37.50 − 35.00
    // = 2.50. With JG2 9.00 the same row gives a margin of 35.00 − 27.00 = 8.00. Both of these use
    // sl rather than qty.
    Currency amount(F field) const
    {
        switch (field) {
        case F::ListAmount:
            return yjje;
        case F::Amount:
            return je;
        case F::PriceAmount:
            return xjje;
        case F::CostAmount:
            return jjje;
        case F::ListAllowance:
            return listed ? yjje - pje : Currency();
        case F::Allowance:
            return jg1.times(sl) - pje;
        case F::Margin:
            return pje - jg2.times(sl);
        case F::UnitPrice:
            return dj;
        case F::ListPrice:
            return yj;
        case F::Price:
            return jg1;
        case F::CostPrice:
            return jg2;
        default:
            return {};
        }
    }

    // Code, name and unit are written as text with a trailing blank, and the quantity as qty. Any
    // field without its own case is written as money through amount().
    void write(ReportGrid &grid, int row, int col, F field, const QSqlQuery &r, const StatisticsQuery &q) const
    {
        switch (field) {
        case F::Code:
            grid.setText(row, col, textAndBlank(r.value(SPBH)));
            break;
        case F::Name:
            grid.setText(row, col, textAndBlank(r.value(q.PartName)));
            break;
        case F::Unit:
            grid.setText(row, col, textAndBlank(r.value(q.PartUnit)));
            break;
        case F::Quantity:
            grid.setQuantity(row, col, qty);
            break;
        case F::ActualPrice: {
            // Divided by the quantity as shown: sales and returns that cancel show "0.00".
            const double shown = shownQuantity(qty);
            // For example, a booked amount of 10.00 over a shown quantity of 4 writes 2.50.
            grid.setMoney(row, col, shown == 0 ? Currency() : je.dividedBy(shown));
            break;
        }
        default:
            grid.setMoney(row, col, amount(field));
        }
    }
};

// Grid column i + 1 holds columns[i], and the sum positions registered with the pass follow the
// same offset.
void Brush_Tj(const QList<StatisticsColumn> &columns, const ReportContext &ctx, ReportGrid &grid)
{
    QList<GroupedPass::Sum> sums;
    QList<F> sumFields;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const StatisticsColumn &c = columns[i];
        if (!summed(c.field))
            continue;
        // Summed columns are registered in column order with their grid column, kind and cost
        // flag; sumFields keeps that same order, so values[i] below lines up with sums[i].
        sums.append({int(i) + 1, c.field == F::Quantity ? GroupedPass::Quantity : GroupedPass::Money, c.column.cost});
        sumFields.append(c.field);
    }
    GroupedPass pass(grid, ctx, sums);
    // Asked once for the whole fill; without it, cells of cost columns are never written on any
    // row.
    const bool cost = pass.showsCost();
    const StatisticsQuery q =
        statisticsQuery(ctx.db, ctx.family, ctx.filter, columns, ctx.BO_FL, TaxBasis::read(ctx.db, ctx.family));
    // Reused for every row; sumFields.size() must stay within its 16 slots, and the column lists
    // below sum at most 8 fields.
    std::array<GroupedPass::Value, 16> values;
    forEachReportRow(ctx.db, q.query.statement(ctx.family, ctx.filter), q.query.params(ctx.family, ctx.filter),
                     [&](const QSqlQuery &r) {
                         const GoodsRow goods(r, q);
                         for (qsizetype i = 0; i < sumFields.size(); ++i)
                             values[i] = sumFields[i] == F::Quantity ? GroupedPass::Value(goods.qty)
                                                                     : GroupedPass::Value(goods.amount(sumFields[i]));
                         // Every row is recorded with an empty key, and record returns the grid
                         // row its cells are written into.
                         const int row = pass.record(QString(), std::span(values.data(), sumFields.size()));
                         for (qsizetype i = 0; i < columns.size(); ++i)
                             if (cost || !columns[i].column.cost)
                                 goods.write(grid, row, int(i) + 1, columns[i].field, r, q);
                     });
    // Called once, after the last row has been recorded.
    pass.finish();
}

} // namespace

// The captions are copied out before the columns are moved into the fill lambda, which keeps its
// own copy of the list for every fill.
ReportKind statisticsKind(const QString &name, QList<StatisticsColumn> columns)
{
    QList<ReportColumn> captions;
    for (const StatisticsColumn &c : columns)
        captions.append(c.column);
    return {.name = name,
            .columns = captions,
            .fill = [columns = std::move(columns)](const ReportContext &ctx,
                                                   ReportGrid &grid) { Brush_Tj(columns, ctx, grid); },
            // One "合计" and no "小计", whatever the box says.
            .subtotals = ReportKind::Subtotals::Never};
}

// The list order is the grid order from column 1, and the third caption value marks the cost
// columns 进价, 进价金额 and 进销差额.
QList<StatisticsColumn> salesStatisticsColumns()
{
    return {{{u"货品编号"_s, 2000}, F::Code},
            {{u"货品名称"_s, 2000}, F::Name},
            {{u"单位"_s, 500}, F::Unit},
            {{u"数量"_s, 1200}, F::Quantity},
            {{u"原价"_s, 1200}, F::ListPrice},
            {{u"实价"_s, 1200}, F::ActualPrice},
            {{u"现价"_s, 1200}, F::Price},
            {{u"进价"_s, 1200, true}, F::CostPrice},
            {{u"原价金额"_s, 1200}, F::ListAmount},
            {{u"实收金额"_s, 1200}, F::Amount},
            {{u"现价金额"_s, 1200}, F::PriceAmount},
            {{u"进价金额"_s, 1000, true}, F::CostAmount},
            {{u"原价折让"_s, 1200}, F::ListAllowance},
            {{u"现价折让"_s, 1200}, F::Allowance},
            {{u"进销差额"_s, 1000, true}, F::Margin}};
}

QList<StatisticsColumn> purchaseStatisticsColumns()
{
    return {{{u"货品编号"_s, 2000}, F::Code},
            {{u"货品名称"_s, 2000}, F::Name},
            {{u"单位"_s, 500}, F::Unit},
            {{u"数量"_s, 1200}, F::Quantity},
            {{u"单价"_s, 1200}, F::UnitPrice},
            {{u"销价"_s, 1200}, F::Price},
            {{u"进价"_s, 1200, true}, F::CostPrice},
            {{u"销价金额"_s, 1200}, F::PriceAmount},
            {{u"进价金额"_s, 1000, true}, F::CostAmount},
            {{u"实收金额"_s, 1200}, F::Amount},
            {{u"折让金额"_s, 1200}, F::Allowance},
            {{u"进销差额"_s, 1000, true}, F::Margin}};
}

// Builds the query exactly as a fill does. A given entry replaces the one chooseEntry picked, and
// params come from the same query, so they match the statement's placeholders.
QString statisticsStatement(const Database &db, const ReportFamily &family, const ReportFilter &filter,
                            const QList<StatisticsColumn> &columns, const TaxBasis &basis, QVariantList &params,
                            bool BO_FL, const std::optional<LinesEntry> &entry)
{
    ReportQuery query = statisticsQuery(db, family, filter, columns, BO_FL, basis).query;
    if (entry)
        query.entry = entry;
    params = query.params(family, filter);
    return query.statement(family, filter);
}

} // namespace jxc
