/*
 * Builds the two-level summary kinds: each kind's captions are its text columns followed by six
 * fixed ones, and its fill turns the same column list into one grouped statement and writes the
 * rows into the grid. twoLevelQuery decides for each text column whether it groups the rows, is
 * taken once per group with MAX, or is read from the goods record, and it records where each
 * column lands in the result row. fill then passes the rows through a GroupedPass keyed on the
 * first text column, which totals the quantity and the four amounts, and finish comes after the
 * last row.
 */
#include "reports/twolevelsummary.h"

#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "reports/groupedpass.h"
#include "reports/reportquery.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

using T = SummaryText;

// Partner and staff-name captions come from the family; the other captions are the same in every
// family.
QString caption(const ReportFamily &f, T text)
{
    switch (text) {
    case T::Partner:
        return f.partnerCodeCaption;
    case T::PartnerName:
        return f.partnerNameCaption;
    case T::Staff:
        return u"工作编号"_s;
    case T::StaffName:
        return f.staffCaption;
    case T::Department:
        return u"部门"_s;
    case T::Location:
        return u"货位"_s;
    case T::Goods:
        return u"货品编号"_s;
    case T::GoodsName:
        return u"货品名称"_s;
    case T::GoodsUnit:
        return u"单位"_s;
    }
    return {};
}

// Where a text column comes from: a key of the grouping, a value of the group (the partner's
// or staff's name), or a field of the group's goods record (ReportQuery::goods).
struct Source {
    QString expression = {};
    bool grouped = false;
    QString goodsField = {};
};

// The five key kinds both select and group. Names are wrapped in MAX because they are not grouped
// yet hold one value per group. GoodsName and GoodsUnit carry no expression, only a goods field.
Source source(const ReportFamily &f, T text, bool BO_FL)
{
    switch (text) {
    case T::Partner:
        return {.expression = f.header(f.partnerColumn), .grouped = true};
    case T::Staff:
        return {.expression = f.header(f.staffColumn), .grouped = true};
    case T::Department:
        return {.expression = f.header(u"BMMC"_s), .grouped = true};
    case T::Location:
        return {.expression = f.line(u"HWMC"_s), .grouped = true};
    case T::Goods:
        return {.expression = f.goodsExpression(BO_FL), .grouped = true};
    case T::PartnerName:
        return {.expression = u"MAX("_s + f.partnerTable + u'.' + f.partnerName + u')'};
    case T::StaffName:
        return {.expression = u"MAX("_s + f.header(f.staffName) + u')'};
    case T::GoodsName:
        return {.goodsField = u"PartName"_s};
    case T::GoodsUnit:
        return {.goodsField = u"PartUnit"_s};
    }
    return {};
}

// The statement and where each text column is found in its rows: the texts of the grouping
// first, then the quantity, the average unit price and the four amounts, then the goods fields.
struct TwoLevelQuery {
    ReportQuery query;
    QList<int> text; // the result column of each text column
    int sl = 0;      // the quantity; the average and the amounts follow it
};

TwoLevelQuery twoLevelQuery(const ReportFamily &f, const QList<SummaryTextColumn> &columns, bool BO_FL)
{
    TwoLevelQuery t;
    ReportQuery &q = t.query;
    // Holds each goods-field column's index in q.goods, and -1 for the rest. Those columns can be
    // numbered only once the select list is complete.
    QList<qsizetype> goodsAt(columns.size(), -1);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Source from = source(f, columns[i].text, BO_FL);
        if (!from.goodsField.isEmpty()) {
            goodsAt[i] = q.goods.size();
            q.goods.append(from.goodsField);
            t.text.append(-1);
            continue;
        }
        // Aliases number the columns from one, so the first text column is C1. Grouped columns are
        // ordered by alias in column order, so the first key sorts first.
        const QString name = u"C"_s + QString::number(i + 1);
        t.text.append(int(q.select.size()));
        q.select.append(from.expression + u" AS "_s + name);
        if (from.grouped) {
            q.groupBy.append(from.expression);
            q.orderBy.append(name);
        }
        // Set when there is a PartnerName column, whose expression names f.partnerTable.
        q.partner = q.partner || columns[i].text == T::PartnerName;
    }
    // The six aggregates start here. For partnerGoodsColumns, Partner, PartnerName and Goods take
    // select 0 to 2, so sl is 3 and the aggregates take 3 to 8. GoodsName and GoodsUnit are goods
    // 0 and 1, so they land at 9 and 10.
    t.sl = int(q.select.size());
    // Only the unit price is a plain AVG; the quantity and the amounts go through signedSum.
    q.select += {f.signedSum(f.line(u"SL"_s)) + u" AS SL"_s,   u"AVG("_s + f.line(u"DJ"_s) + u") AS DJ"_s,
                 f.signedSum(f.line(u"JE"_s)) + u" AS JE"_s,   f.signedSum(f.line(u"SE"_s)) + u" AS SE"_s,
                 f.signedSum(f.line(u"JSHJ"_s)) + u" AS JS"_s, f.signedSum(f.line(u"ZRJE"_s)) + u" AS ZR"_s};
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (goodsAt[i] >= 0)
            t.text[i] = int(q.select.size() + goodsAt[i]);
    // Under BO_FL the goods key is grouped by prefix, and goodsExpression was given the same flag.
    q.byPrefix = BO_FL;
    return t;
}

void fill(const QList<SummaryTextColumn> &columns, const ReportContext &ctx, ReportGrid &grid)
{
    const int n = int(columns.size());
    const TwoLevelQuery q = twoLevelQuery(ctx.family, columns, ctx.BO_FL);
    // The aggregates sit at fixed offsets from sl: DJ comes one after it, then JE, SE, JS and ZR
    // at je to je + 3.
    const int sl = q.sl, dj = sl + 1, je = sl + 2;
    // Grid columns 1 to n hold the texts, n + 1 the quantity, n + 2 the price and n + 3 to n + 6
    // the amounts. Column n + 2 is left out of the pass, so an average price is never summed.
    GroupedPass pass(grid, ctx,
                     {{n + 1, GroupedPass::Quantity},
                      {n + 3, GroupedPass::Money2},
                      {n + 4, GroupedPass::Money2},
                      {n + 5, GroupedPass::Money2},
                      {n + 6, GroupedPass::Money2}});
    forEachReportRow(
        ctx.db, q.query.statement(ctx.family, ctx.filter), ctx.filter.sql().params, [&](const QSqlQuery &r) {
            const double qty = NzSng(r.value(sl));
            const Currency amounts[4] = {storedMoney(r.value(je)), storedMoney(r.value(je + 1)),
                                         storedMoney(r.value(je + 2)), storedMoney(r.value(je + 3))};
            // The pass is keyed on the first text column as shown, the value plus a blank, so rows
            // with the same first value fall under one group. It returns the grid row to write.
            const int row =
                pass.record(textAndBlank(r.value(q.text[0])), {qty, amounts[0], amounts[1], amounts[2], amounts[3]});
            for (int c = 0; c < n; ++c)
                grid.setText(row, c + 1, textAndBlank(r.value(q.text[c])));
            grid.setQuantity(row, n + 1, qty);
            grid.setMoney(row, n + 2, roundedMoney(r.value(dj)), 2);
            for (int i = 0; i < 4; ++i)
                grid.setMoney(row, n + 3 + i, amounts[i], 2);
        });
    // Called once, after the last row has been recorded.
    pass.finish();
}

} // namespace

ReportKind twoLevelKind(const ReportFamily &family, const QString &name, const QList<SummaryTextColumn> &columns)
{
    QList<ReportColumn> captions;
    for (const SummaryTextColumn &c : columns)
        captions.append({caption(family, c.text), c.width});
    captions += {{u"数量"_s, 1200}, {u"单价"_s, 1200},     {u"货款金额"_s, 1200},
                 {u"税额"_s, 1200}, {u"价税金额"_s, 1200}, {u"折让金额"_s, 1000}};
    // The lambda keeps its own copy of columns, so the kind still works after the caller's list is
    // gone.
    return {.name = name, .columns = captions, .fill = [columns](const ReportContext &ctx, ReportGrid &grid) {
                fill(columns, ctx, grid);
            }};
}

QList<SummaryTextColumn> partnerGoodsColumns()
{
    return {{T::Partner, 1200}, {T::PartnerName, 2000}, {T::Goods, 2000}, {T::GoodsName, 2000}, {T::GoodsUnit, 500}};
}

ReportKind partnerGoodsKind(const ReportFamily &family, const QString &name)
{
    return twoLevelKind(family, name, partnerGoodsColumns());
}

ReportKind staffGoodsKind(const ReportFamily &family)
{
    return twoLevelKind(
        family, u"业绩统计表"_s,
        {{T::Staff, 1200}, {T::StaffName, 1200}, {T::Goods, 2000}, {T::GoodsName, 2000}, {T::GoodsUnit, 500}});
}

ReportKind goodsLocationKind(const ReportFamily &family)
{
    return twoLevelKind(family, u"依货品、仓库统计"_s,
                        {{T::Goods, 2000}, {T::GoodsName, 2000}, {T::GoodsUnit, 500}, {T::Location, 1200}});
}

ReportKind goodsPartnerKind(const ReportFamily &family)
{
    return twoLevelKind(
        family, u"依货品、客户统计"_s,
        {{T::Goods, 2000}, {T::GoodsName, 2000}, {T::GoodsUnit, 500}, {T::Partner, 1200}, {T::PartnerName, 2500}});
}

ReportKind departmentGoodsKind(const ReportFamily &family)
{
    return twoLevelKind(family, u"依部门、货品统计"_s,
                        {{T::Department, 1200}, {T::Goods, 2000}, {T::GoodsName, 2000}, {T::GoodsUnit, 500}});
}

QString twoLevelStatement(const ReportFamily &family, const ReportFilter &filter,
                          const QList<SummaryTextColumn> &columns, bool BO_FL)
{
    // Builds the same statement that fill runs, without touching a database.
    return twoLevelQuery(family, columns, BO_FL).query.statement(family, filter);
}

} // namespace jxc
