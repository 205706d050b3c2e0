/*
 * Defines the two daily report kinds, full and brief, each as a column set plus a fill function
 * that runs a grouped query and writes one grid row per result row. Both queries share
 * dayGoodsQuery's grouping by date, goods, discount and price and differ only in their sums and
 * goods fields. The result columns are read through enums that must follow the select order.
 * GroupedPass takes each row's group key and summed values and returns the grid row to write.
 */
#include "reports/dailyreport.h"

#include "core/database.h"
#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "reports/groupedpass.h"
#include "reports/reportquery.h"
#include "reports/taxbasis.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// The rows of both daily kinds: one per date, goods, discount and unit price (the price separates
// rows but is not shown), with the kind's sums after these four and the goods fields after them.
ReportQuery dayGoodsQuery(const ReportFamily &f, bool BO_FL, const QStringList &sums, const QStringList &goodsFields)
{
    const QString goods = f.goodsExpression(BO_FL);
    // The four grouping columns come first in the select, so Field and BriefField both begin KPRQ,
    // SPBH, ZK, DJ; the sums follow, then the goods fields.
    return {
        .select = QStringList{f.header(f.dateColumn) + u" AS KPRQ"_s, goods + u" AS SPBH"_s,
                              f.line(u"ZK"_s) + u" AS ZK"_s, f.line(u"DJ"_s) + u" AS DJ"_s} +
                  sums,
        .goods = goodsFields,
        .groupBy = {f.header(f.dateColumn), goods, f.line(u"ZK"_s), f.line(u"DJ"_s)},
        .orderBy = {u"KPRQ"_s, u"SPBH"_s, u"ZK"_s, u"DJ"_s},
        .byPrefix = BO_FL,
    };
}

QString signedSum(const ReportFamily &f, const QString &expr, const QString &name)
{
    // Each row's value goes through the family's signedValue inside SUM, so the sign is applied
    // row by row before summing.
    return u"SUM("_s + f.signedValue(expr) + u") AS "_s + name;
}

// The amount the list prices are compared with (PJE), of the same tax basis.
QString comparedSum(const ReportFamily &f, const TaxBasis &basis)
{
    return u"SUM("_s + basis.comparedAmount(f) + u") AS PJE"_s;
}

// The group key of a day, its DateText made once per day rather than once per row.
class DayKey {
public:
    const QString &of(const QDate &date)
    {
        // The text is remade only when the date changes; the null check covers the first call,
        // when an incoming date could equal the default-constructed one.
        if (date != m_date || m_text.isNull()) {
            m_date = date;
            m_text = DateText(date);
        }
        return m_text;
    }

private:
    QDate m_date;
    QString m_text;
};

// Result columns of the daily report, in the order of the select list.
enum Field { KPRQ, SPBH, ZK, DJ, SL, JE, XJJE, JJJE, PJE, PartName, PartUnit, JG1, JG2 };

ReportQuery dailyQuery(const ReportFamily &f, bool BO_FL, const TaxBasis &basis)
{
    const QString sl = f.line(u"SL"_s);
    // XJJE and JJJE are the signed quantity times the list prices JG1 and JG2 from BOMPM, summed
    // per group.
    return dayGoodsQuery(f, BO_FL,
                         {signedSum(f, sl, u"SL"_s), signedSum(f, f.line(u"JE"_s), u"JE"_s),
                          signedSum(f, sl + u" * BOMPM.JG1"_s, u"XJJE"_s),
                          signedSum(f, sl + u" * BOMPM.JG2"_s, u"JJJE"_s), comparedSum(f, basis)},
                         {u"PartName"_s, u"PartUnit"_s, u"JG1"_s, u"JG2"_s});
}

// Result columns of the daily brief.
enum BriefField { B_KPRQ, B_SPBH, B_ZK, B_DJ, B_SL, B_JE, B_PJE, B_PartName, B_PartUnit, B_JG1 };

ReportQuery briefQuery(const ReportFamily &f, bool BO_FL, const TaxBasis &basis)
{
    return dayGoodsQuery(
        f, BO_FL,
        {signedSum(f, f.line(u"SL"_s), u"SL"_s), signedSum(f, f.line(u"JE"_s), u"JE"_s), comparedSum(f, basis)},
        {u"PartName"_s, u"PartUnit"_s, u"JG1"_s});
}

void Brush_Rb(const ReportContext &ctx, ReportGrid &grid)
{
    // The flagged entries, 10 and 14, are among the columns marked true in dailyReportKind.
    GroupedPass pass(grid, ctx,
                     {{5, GroupedPass::Quantity},
                      {9, GroupedPass::Money},
                      {10, GroupedPass::Money, true},
                      {11, GroupedPass::Money},
                      {13, GroupedPass::Money},
                      {14, GroupedPass::Money, true}});
    const bool cost = pass.showsCost();
    const SqlFilter where = ctx.filter.sql();
    const TaxBasis basis = TaxBasis::read(ctx.db, ctx.family);
    DayKey day;
    forEachReportRow(ctx.db, dailyQuery(ctx.family, ctx.BO_FL, basis).statement(ctx.family, ctx.filter), where.params,
                     [&](const QSqlQuery &r) {
                         const QDate date = storedDate(r.value(KPRQ));
                         const double sl = r.value(SL).toDouble();
                         const double qty = NzSng(sl);
                         const Currency jg1 = storedMoney(r.value(JG1));
                         const Currency jg2 = storedMoney(r.value(JG2));
                         const Currency je = storedMoney(r.value(JE));
                         // The list-price amounts are rounded from the summed products, while JE
                         // and PJE are read as stored money.
                         const Currency xjje = roundedMoney(r.value(XJJE));
                         const Currency jjje = roundedMoney(r.value(JJJE));
                         // List prices are compared with the amount of their own tax basis.
                         const Currency compared = storedMoney(r.value(PJE));
                         // Example: 3 sold at a list price of 10.00 with PJE 27.00 gives a
                         // discount of 30.00 - 27.00 = 3.00; with JG2 at 6.00, the margin is 27.00
                         // - 18.00 = 9.00.
                         const Currency discount = jg1.times(sl) - compared;
                         const Currency margin = compared - jg2.times(sl);
                         // The group key is the day's text; record returns the grid row to write
                         // and takes the values for columns 5, 9, 10, 11, 13 and 14, in that
                         // order.
                         const int row = pass.record(day.of(date), {qty, xjje, jjje, je, discount, margin});
                         grid.setDate(row, 1, date);
                         grid.setText(row, 2, r.value(SPBH).toString()); // as stored
                         grid.setText(row, 3, textAndBlank(r.value(PartName)));
                         grid.setText(row, 4, textAndBlank(r.value(PartUnit)));
                         grid.setQuantity(row, 5, qty);
                         // The average divides by the quantity as shown: a group whose sales and
                         // returns cancel shows "0", never a rounding remainder.
                         const double shown = shownQuantity(qty);
                         if (shown == 0)
                             grid.setQuantity(row, 6, 0);
                         else
                             grid.setMoney(row, 6, je.dividedBy(shown));
                         grid.setMoney(row, 7, jg1);
                         grid.setMoney(row, 9, xjje);
                         grid.setMoney(row, 11, je);
                         // Column 12 takes the discount straight from the group's ZK value.
                         setStoredMoney(grid, row, 12, r.value(ZK));
                         grid.setMoney(row, 13, discount);
                         // Columns 8, 10 and 14 (purchase price, its amount and the margin) stay
                         // blank unless the pass shows cost; they are the columns marked true in
                         // the kind.
                         if (cost) {
                             grid.setMoney(row, 8, jg2);
                             grid.setMoney(row, 10, jjje);
                             grid.setMoney(row, 14, margin);
                         }
                     });
    // Called once, after forEachReportRow has delivered every row.
    pass.finish();
}

void Brush_RbJb(const ReportContext &ctx, ReportGrid &grid)
{
    // The brief sums columns 5 (quantity), 8 (amount) and 10 (allowance), in the order of the
    // values passed to record.
    GroupedPass pass(grid, ctx, {{5, GroupedPass::Quantity}, {8, GroupedPass::Money}, {10, GroupedPass::Money}});
    const SqlFilter where = ctx.filter.sql();
    const TaxBasis basis = TaxBasis::read(ctx.db, ctx.family);
    DayKey day;
    forEachReportRow(ctx.db, briefQuery(ctx.family, ctx.BO_FL, basis).statement(ctx.family, ctx.filter), where.params,
                     [&](const QSqlQuery &r) {
                         const QDate date = storedDate(r.value(B_KPRQ));
                         const double sl = r.value(B_SL).toDouble();
                         const double qty = NzSng(sl);
                         const Currency jg1 = storedMoney(r.value(B_JG1));
                         const Currency je = storedMoney(r.value(B_JE));
                         // Example: 2 at a list price of 15.00 with PJE 26.00 leaves an allowance
                         // of 30.00 - 26.00 = 4.00.
                         const Currency allowance = jg1.times(sl) - storedMoney(r.value(B_PJE));
                         const int row = pass.record(day.of(date), {qty, je, allowance});
                         grid.setDate(row, 1, date);
                         grid.setText(row, 2, NzStr(r.value(B_SPBH))); // no goods key: one blank
                         grid.setText(row, 3, textAndBlank(r.value(B_PartName)));
                         grid.setText(row, 4, textAndBlank(r.value(B_PartUnit)));
                         grid.setQuantity(row, 5, qty);
                         grid.setMoney(row, 6, jg1);
                         // Column 7 shows the group's unit price DJ, which is one of the four
                         // grouping columns.
                         grid.setMoney(row, 7, storedMoney(r.value(B_DJ)));
                         grid.setMoney(row, 8, je);
                         // Here ZK is written as a quantity, unlike the money column 12 of the
                         // full report.
                         grid.setQuantity(row, 9, NzSng(r.value(B_ZK)));
                         grid.setMoney(row, 10, allowance);
                     });
    pass.finish();
}

} // namespace

ReportKind dailyReportKind(const QString &name, ReportKind::Subtotals subtotals)
{
    // The column order gives grid columns 1 onward; the entries marked true are 8, 10 and 14, the
    // columns Brush_Rb fills only when cost shows.
    return {.name = name,
            .columns = {{u"日期"_s, 1000},
                        {u"货品编号"_s, 2000},
                        {u"货品名称"_s, 2000},
                        {u"单位"_s, 500},
                        {u"数量"_s, 1100},
                        {u"本日销价"_s, 1100},
                        {u"销价"_s, 1100},
                        {u"进价"_s, 1100, true},
                        {u"销价金额"_s, 1100},
                        {u"进价金额"_s, 1100, true},
                        {u"实收金额"_s, 1100},
                        {u"折扣"_s, 1100},
                        {u"折让金额"_s, 1100},
                        {u"进销差额"_s, 1100, true}},
            .fill = Brush_Rb,
            .subtotals = subtotals};
}

ReportKind dailyBriefKind(const QString &name)
{
    // The brief always subtotals by box; only the full report takes its subtotals from the caller.
    return {.name = name,
            .columns = {{u"日期"_s, 1000},
                        {u"货品编号"_s, 2000},
                        {u"货品名称"_s, 2000},
                        {u"单位"_s, 500},
                        {u"数量"_s, 1200},
                        {u"原价"_s, 1200},
                        {u"实价"_s, 1200},
                        {u"实收金额"_s, 1200},
                        {u"折扣"_s, 1000},
                        {u"折让金额"_s, 1000}},
            .fill = Brush_RbJb,
            .subtotals = ReportKind::Subtotals::ByBox};
}

QString dailyBriefStatement(const ReportFamily &family, const ReportFilter &filter, const TaxBasis &basis, bool BO_FL)
{
    // The same statement Brush_RbJb runs, built for a tax basis the caller supplies rather than
    // one read from the database.
    return briefQuery(family, BO_FL, basis).statement(family, filter);
}

QString dailyReportStatement(const ReportFamily &family, const ReportFilter &filter, const TaxBasis &basis, bool BO_FL)
{
    // The same statement Brush_Rb runs, for the caller's tax basis.
    return dailyQuery(family, BO_FL, basis).statement(family, filter);
}

} // namespace jxc
