/*
 * Builds four list reports over a family's documents and lines: a detail list grouped by goods
 * code, a goods summary in one group, a document list grouped by document number in a short or
 * long form, and a packing list grouped by box number. Each kind pairs its column headers and
 * widths with a fill function. The fill builds a ReportQuery whose select order must match a field
 * enum, runs its statement with the filter's parameters through forEachReportRow, and for each row
 * hands the group key and summed values to a GroupedPass before writing cells at the row it
 * returns, calling finish after the last row. ListWords carries the headers that differ between
 * sales and purchase, and the two statement functions return the detail and document SQL without
 * running it.
 */
#include "reports/listkinds.h"

#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "reports/groupedpass.h"
#include "reports/reportquery.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace jxc {

// Built once, on the first call, as a function-local static; callers get a reference that stays
// valid to the end of the program. The sales words pick the short document list.
const ListWords &ListWords::sales()
{
    static const ListWords words{.number = u"销售单号"_s,
                                 .partner = u"客户名称"_s,
                                 .moved = u"销售"_s,
                                 .returned = u"销退"_s,
                                 .shortDocumentList = true};
    return words;
}

// Same as sales() but with the purchase headers; shortDocumentList is false, so purchase document
// lists take the long, taxed form.
const ListWords &ListWords::purchase()
{
    static const ListWords words{.number = u"进货单号"_s,
                                 .partner = u"厂商名称"_s,
                                 .moved = u"进货"_s,
                                 .returned = u"进退"_s,
                                 .shortDocumentList = false};
    return words;
}

namespace {

// Select-list pieces over the family's tables. Quantities, amounts and allowances of returns
// are negated in the statement. The amounts are those each line is stored with (JE, SE, JSHJ),
// so that the lists agree to the cent with the documents and the other reports.
QString numberColumn(const ReportFamily &f)
{
    // The header table's key column, qualified by f.header, is the document number every list
    // shows and orders by.
    return f.header(f.keyColumn);
}
QString partnerNameColumn(const ReportFamily &f)
{
    // Qualified by the partner table's own name, so the partner table must be part of the
    // statement for this column to resolve.
    return f.partnerTable + u'.' + f.partnerName;
}
QString signedQuantity(const ReportFamily &f)
{
    // The line quantity passed through signedValue, so a return line's quantity comes out negated.
    return f.signedValue(f.line(u"SL"_s));
}
// A stored line amount, negated on returns, under its own name.
QString signedAmount(const ReportFamily &f, const QString &column)
{
    return f.signedValue(f.line(column)) + u" AS "_s + column;
}
// The stored amount, tax and amount with tax.
QStringList signedAmounts(const ReportFamily &f)
{
    return {signedAmount(f, u"JE"_s), signedAmount(f, u"SE"_s), signedAmount(f, u"JSHJ"_s)};
}
// The order ends with the line number, so that lines alike in every other key keep their
// document order. Text keys order without regard to case, as the columns are declared.
QStringList lineOrder(const ReportFamily &f, const QStringList &keys)
{
    // Example: detail keys (SPBH, date, number) become (SPBH, date, number, FLH).
    return keys + QStringList{f.line(u"FLH"_s)};
}

// A data row's quantity as the lists show it (NzSng's rule).
double listQuantity(const QVariant &v)
{
    // Kept as one function so every list reads a row's quantity by the same rule; the packing list
    // applies it only to the summed value.
    return NzSng(v);
}

// ---- Detail list -------------------------------------------------------------------------

enum DetailField { MxDH, MxKPRQ, MxMC, MxSPBH, MxName, MxUnit, MxSL, MxDJ, MxSAV, MxHSDJ, MxJE, MxSE, MxJSHJ };

// The select order is the DetailField order, 0 to 12: number, date, partner, goods code, name,
// unit, quantity, price, rate, price with tax, then the three amounts (JE 10, SE 11, JSHJ 12).
// Adding or moving a column means moving the enum too. Rows are ordered by goods code first, which
// the grouping in Brush_Mx relies on to keep a goods code's rows together.
ReportQuery detailQuery(const ReportFamily &f)
{
    return {.select = QStringList{numberColumn(f), f.header(f.dateColumn), partnerNameColumn(f), f.line(u"SPBH"_s),
                                  u"BOMPM.PartName"_s, u"BOMPM.PartUnit"_s, signedQuantity(f) + u" AS SL"_s,
                                  f.line(u"DJ"_s), f.line(u"SAV"_s), f.line(u"HSDJ"_s)} +
                      signedAmounts(f),
            .goods = {},
            .groupBy = {},
            .orderBy = lineOrder(f, {f.line(u"SPBH"_s), f.header(f.dateColumn), numberColumn(f)}),
            .partner = true};
}

// The seven cells from column 7 on that the detail list and the long document list share:
// quantity, price, tax rate, price with tax, amount, tax and amount with tax.
struct PricedLine {
    // Read through listQuantity, so it is the same value the row cell shows and the pass sums.
    double quantity;
    Currency price, priceWithTax, amount, tax, amountWithTax;

    // The row's fields from `sl` on: quantity, price, rate, price with tax, then the three
    // signed amounts.
    PricedLine(const QSqlQuery &r, int sl)
        : quantity(listQuantity(r.value(sl))), price(Currency::fromDb(r.value(sl + 1))),
          priceWithTax(Currency::fromDb(r.value(sl + 3))), amount(Currency::fromDb(r.value(sl + 4))),
          tax(Currency::fromDb(r.value(sl + 5))), amountWithTax(Currency::fromDb(r.value(sl + 6)))
    {
    }
    // Grid columns 7 to 13, the same for the detail list and the long document list. The rate goes
    // through NzSng and is written with the quantity format, not as money.
    void write(ReportGrid &grid, int row, const QVariant &rate) const
    {
        grid.setQuantity(row, 7, quantity);
        grid.setMoney(row, 8, price);
        grid.setQuantity(row, 9, NzSng(rate));
        grid.setMoney(row, 10, priceWithTax);
        grid.setMoney(row, 11, amount);
        grid.setMoney(row, 12, tax);
        grid.setMoney(row, 13, amountWithTax);
    }
};

// Summed columns in the order the values are passed to record(): quantity, amount, tax and amount
// with tax. Prices and the rate are never summed.
const QList<GroupedPass::Sum> PricedSums{
    {7, GroupedPass::Quantity}, {11, GroupedPass::Money}, {12, GroupedPass::Money}, {13, GroupedPass::Money}};

// Each row is recorded under its goods code, so consecutive rows with the same code form one
// group. This relies on detailQuery ordering by SPBH first.
void Brush_Mx(const ReportContext &ctx, ReportGrid &grid)
{
    GroupedPass pass(grid, ctx, PricedSums);
    forEachReportRow(ctx.db, detailQuery(ctx.family).statement(ctx.family, ctx.filter), ctx.filter.sql().params,
                     [&](const QSqlQuery &r) {
                         const QString goods = NzStr(r.value(MxSPBH));
                         const PricedLine line(r, MxSL);
                         // The values follow PricedSums: quantity for column 7, then money for
                         // columns 11, 12 and 13.
                         const int row = pass.record(goods, {line.quantity, line.amount, line.tax, line.amountWithTax});
                         grid.setText(row, 1, goods);
                         grid.setText(row, 2, NzStr(r.value(MxName)));
                         grid.setText(row, 3, NzStr(r.value(MxUnit)));
                         // storedDate turns the stored value into the grid's date cell.
                         grid.setDate(row, 4, storedDate(r.value(MxKPRQ)));
                         grid.setText(row, 5, NzStr(r.value(MxDH)));
                         grid.setText(row, 6, NzStr(r.value(MxMC)));
                         line.write(grid, row, r.value(MxSAV));
                     });
    pass.finish();
}

// ---- Goods summary -----------------------------------------------------------------------

enum SummaryField { SpSPBH, XSSL, XSJE, THSL, THJE, JXSL, JXJE, SpName, SpUnit };

// Groups by the goods expression, which with BO_FL is the code's prefix (byPrefix). Quantities are
// stored line values, not signed. Example: 10 sold and 3 returned give XSSL 10, THSL 3 and JXSL 7.
// Amounts: 100 sold and 30 returned give XSJE 100, THJE -30 and JXJE 70, so the net amount is the
// sum of the other two.
ReportQuery summaryQuery(const ReportFamily &f, bool BO_FL)
{
    const QString goods = f.goodsExpression(BO_FL);
    // A line counts as a return when its document's return column is greater than zero.
    const QString returned = f.header(f.returnColumn) + u" > 0"_s;
    const QString sl = f.line(u"SL"_s), je = f.line(u"JE"_s);
    // Each aggregate picks one of two expressions per line, "0" meaning the line adds nothing to
    // that column.
    const auto sum = [&returned](const QString &onReturn, const QString &otherwise, const QString &alias) {
        return u"SUM(CASE WHEN "_s + returned + u" THEN "_s + onReturn + u" ELSE "_s + otherwise + u" END) AS "_s +
               alias;
    };
    // Returned quantities are summed positive and returned amounts negative.
    // The name and unit come from one goods record of the group.
    return {.select = {goods + u" AS SPBH"_s, sum(u"0"_s, sl, u"XSSL"_s), sum(u"0"_s, je, u"XSJE"_s),
                       sum(sl, u"0"_s, u"THSL"_s), sum(u"-"_s + je, u"0"_s, u"THJE"_s), sum(u"-"_s + sl, sl, u"JXSL"_s),
                       sum(u"-"_s + je, je, u"JXJE"_s)},
            .goods = {u"PartName"_s, u"PartUnit"_s},
            .groupBy = {goods},
            .orderBy = {u"SPBH"_s},
            .byPrefix = BO_FL};
}

void Brush_Sp(const ReportContext &ctx, ReportGrid &grid)
{
    // The six summary columns, quantity and money in turn, in the order the values are passed to
    // record() below.
    GroupedPass pass(grid, ctx,
                     {{4, GroupedPass::Quantity},
                      {5, GroupedPass::Money},
                      {6, GroupedPass::Quantity},
                      {7, GroupedPass::Money},
                      {8, GroupedPass::Quantity},
                      {9, GroupedPass::Money}});
    forEachReportRow(
        ctx.db, summaryQuery(ctx.family, ctx.BO_FL).statement(ctx.family, ctx.filter), ctx.filter.sql().params,
        [&](const QSqlQuery &r) {
            const double bought = NzSng(r.value(XSSL)), back = NzSng(r.value(THSL)), net = NzSng(r.value(JXSL));
            const Currency boughtAmount = Currency::fromDb(r.value(XSJE)), backAmount = Currency::fromDb(r.value(THJE)),
                           netAmount = Currency::fromDb(r.value(JXJE));
            // The empty key puts every row in the same group.
            const int row = pass.record(QString(), {bought, boughtAmount, back, backAmount, net, netAmount});
            // The text cells are the value and one blank.
            grid.setText(row, 1, r.value(SpSPBH).toString() + u' ');
            grid.setText(row, 2, r.value(SpName).toString() + u' ');
            grid.setText(row, 3, r.value(SpUnit).toString() + u' ');
            grid.setQuantity(row, 4, bought);
            grid.setMoney(row, 5, boughtAmount);
            grid.setQuantity(row, 6, back);
            grid.setMoney(row, 7, backAmount);
            grid.setQuantity(row, 8, net);
            grid.setMoney(row, 9, netAmount);
        });
    pass.finish();
}

// ---- Document list -----------------------------------------------------------------------

// The short list reads the goods' purchase price and the amount after the price; the long list
// the rate, the price with tax and the three amounts.
enum DocumentField { DjDH, DjKPRQ, DjMC, DjSPBH, DjName, DjUnit, DjSL, DjDJ, DjSAV, DjHSDJ, DjJG2 = DjSAV, DjJE };

ReportQuery documentQuery(const ReportFamily &f, const ListWords &words, bool BO_FL)
{
    QStringList select{numberColumn(f), f.header(f.dateColumn), partnerNameColumn(f),
                       // Only the short list shows the goods by prefix.
                       f.goodsExpression(words.shortDocumentList && BO_FL) + u" AS SPBH"_s, u"BOMPM.PartName"_s,
                       u"BOMPM.PartUnit"_s, signedQuantity(f) + u" AS SL"_s, f.line(u"DJ"_s)};
    if (words.shortDocumentList)
        select << u"BOMPM.JG2"_s << signedAmount(f, u"JE"_s);
    else
        select << f.line(u"SAV"_s) << f.line(u"HSDJ"_s) << signedAmounts(f);
    return {.select = select,
            .goods = {},
            .groupBy = {},
            .orderBy = lineOrder(f, {f.header(f.dateColumn), numberColumn(f)}),
            .partner = true};
}

void Brush_DjLb(const ReportContext &ctx, ReportGrid &grid, const ListWords &words)
{
    // The short form sums only quantity (column 7) and amount (column 9). Its purchase-price
    // column 10 is written but not summed.
    const bool isShort = words.shortDocumentList;
    GroupedPass pass(
        grid, ctx, isShort ? QList<GroupedPass::Sum>{{7, GroupedPass::Quantity}, {9, GroupedPass::Money}} : PricedSums);
    forEachReportRow(ctx.db, documentQuery(ctx.family, words, ctx.BO_FL).statement(ctx.family, ctx.filter),
                     ctx.filter.sql().params, [&](const QSqlQuery &r) {
                         const QString number = NzStr(r.value(DjDH));
                         int row = 0;
                         if (isShort) {
                             const double qty = listQuantity(r.value(DjSL));
                             const Currency price = Currency::fromDb(r.value(DjDJ));
                             const Currency amount = Currency::fromDb(r.value(DjJE));
                             // The values match the short sums: qty for column 7, amount for
                             // column 9.
                             row = pass.record(number, {qty, amount});
                             grid.setQuantity(row, 7, qty);
                             grid.setMoney(row, 8, price);
                             grid.setMoney(row, 9, amount);
                             grid.setMoney(row, 10, Currency::fromDb(r.value(DjJG2)));
                         } else {
                             // The long form reads from DjSL with the same offsets as the detail
                             // list, so the long select must keep the rate at DjSAV and the
                             // amounts after HSDJ.
                             const PricedLine line(r, DjSL);
                             row = pass.record(number, {line.quantity, line.amount, line.tax, line.amountWithTax});
                             line.write(grid, row, r.value(DjSAV));
                         }
                         // The shared text and date cells are written after the form-specific
                         // ones, at the row record() returned for either form.
                         grid.setText(row, 1, number);
                         grid.setDate(row, 2, storedDate(r.value(DjKPRQ)));
                         grid.setText(row, 3, NzStr(r.value(DjMC)));
                         grid.setText(row, 4, NzStr(r.value(DjSPBH)));
                         grid.setText(row, 5, NzStr(r.value(DjName)));
                         grid.setText(row, 6, NzStr(r.value(DjUnit)));
                     });
    pass.finish();
}

// ---- Packing list ------------------------------------------------------------------------

enum PackingField { BzSPPC, BzFHRQ, BzDH, BzKPRQ, BzMC, BzBZFS, BzSPBH, BzName, BzUnit, BzSL, BzDJ, BzZRJE, BzJE };

// The select order is the PackingField order, 0 to 12. ZRJE is read at 11 and JE at 12, but the
// grid shows the amount in column 12 and the allowance in column 13. Rows are ordered by box
// number, shipping date, number and line, which keeps each box's rows together for the grouping.
ReportQuery packingQuery(const ReportFamily &f)
{
    return {.select = {f.line(u"SPPC"_s), f.header(u"FHRQ"_s), numberColumn(f), f.header(f.dateColumn),
                       partnerNameColumn(f), f.line(u"BZFS"_s), f.line(u"SPBH"_s), u"BOMPM.PartName"_s,
                       u"BOMPM.PartUnit"_s, signedQuantity(f) + u" AS SL"_s, f.line(u"DJ"_s),
                       f.signedValue(f.line(u"ZRJE"_s)) + u" AS ZRJE"_s, signedAmount(f, u"JE"_s)},
            .goods = {},
            .groupBy = {},
            .orderBy = lineOrder(f, {f.line(u"SPPC"_s), f.header(u"FHRQ"_s), numberColumn(f)}),
            .partner = true};
}

void Brush_Bz(const ReportContext &ctx, ReportGrid &grid)
{
    GroupedPass pass(grid, ctx, {{10, GroupedPass::Quantity}, {12, GroupedPass::Money}, {13, GroupedPass::Money}});
    forEachReportRow(ctx.db, packingQuery(ctx.family).statement(ctx.family, ctx.filter), ctx.filter.sql().params,
                     [&](const QSqlQuery &r) {
                         const QString box = NzStr(r.value(BzSPPC));
                         // Read raw, without listQuantity, so that column 10 can show every
                         // decimal it has, while the sum gets the list rule.
                         const double sl = r.value(BzSL).toDouble();
                         const Currency price = Currency::fromDb(r.value(BzDJ));
                         const Currency amount = Currency::fromDb(r.value(BzJE));
                         const Currency allowance = Currency::fromDb(r.value(BzZRJE));
                         // Grouped by box number; the values follow the sums for columns 10, 12
                         // and 13.
                         const int row = pass.record(box, {listQuantity(sl), amount, allowance});
                         grid.setText(row, 1, box);
                         // No window writes the shipping date: a missing one is an empty cell.
                         grid.setDate(row, 2, storedDate(r.value(BzFHRQ)));
                         grid.setText(row, 3, NzStr(r.value(BzDH)));
                         grid.setDate(row, 4, storedDate(r.value(BzKPRQ)));
                         grid.setText(row, 5, NzStr(r.value(BzMC)));
                         grid.setText(row, 6, NzStr(r.value(BzBZFS)));
                         grid.setText(row, 7, NzStr(r.value(BzSPBH)));
                         grid.setText(row, 8, NzStr(r.value(BzName)));
                         grid.setText(row, 9, NzStr(r.value(BzUnit)));
                         // A data row's quantity with every decimal it has.
                         grid.setQuantity(row, 10, sl, ReportGrid::QuantityFormat::Exact);
                         grid.setMoney(row, 11, price);
                         grid.setMoney(row, 12, amount);
                         grid.setMoney(row, 13, allowance);
                     });
    pass.finish();
}

} // namespace

// Thirteen headers for grid columns 1 to 13, in the order Brush_Mx writes them. The goods code
// comes first, although the query selects the number first.
ReportKind detailListKind(const QString &name, const ListWords &words, ReportKind::Subtotals subtotals)
{
    return {.name = name,
            .columns = {{u"货品编号"_s, 2000},
                        {u"货品名称"_s, 2000},
                        {u"单位"_s, 500},
                        {u"日期"_s, 1000},
                        {words.number, 1000},
                        {words.partner, 2500},
                        {u"数量"_s, 1000},
                        {u"不含税价"_s, 1000},
                        {u"税率"_s, 1000},
                        {u"含税单价"_s, 1000},
                        {u"货款金额"_s, 1000},
                        {u"税额"_s, 1000},
                        {u"价税金额"_s, 1000}},
            .fill = Brush_Mx,
            .subtotals = subtotals};
}

// Headers built from the ListWords moved and returned words. Subtotals are never shown, as every
// row is in one group.
ReportKind goodsSummaryKind(const QString &name, const ListWords &words)
{
    return {.name = name,
            .columns = {{u"货品编号"_s, 2000},
                        {u"货品名称"_s, 2000},
                        {u"单位"_s, 500},
                        {words.moved + u"数量"_s, 1200},
                        {words.moved + u"金额"_s, 1200},
                        {words.returned + u"数量"_s, 1200},
                        {words.returned + u"金额"_s, 1200},
                        {u"净销数量"_s, 1200},
                        {u"净销金额"_s, 1200}},
            .fill = Brush_Sp,
            .subtotals = ReportKind::Subtotals::Never};
}

// The first eight columns are shared. The short form adds two more (amount and purchase price,
// columns 9 and 10), the long form five (columns 9 to 13). This must agree with Brush_DjLb's cell
// writes for the same words.
ReportKind documentListKind(const QString &name, const ListWords &words, ReportKind::Subtotals subtotals)
{
    QList<ReportColumn> columns{{words.number, 1000},  {u"日期"_s, 1000}, {words.partner, 2500}, {u"货品编号"_s, 2000},
                                {u"货品名称"_s, 2000}, {u"单位"_s, 500},  {u"数量"_s, 1000},     {u"不含税价"_s, 1000}};
    if (words.shortDocumentList)
        columns << ReportColumn{u"货款金额"_s, 1000} << ReportColumn{u"进价"_s, 1000};
    else
        columns << ReportColumn{u"税率"_s, 1000} << ReportColumn{u"含税单价"_s, 1000}
                << ReportColumn{u"货款金额"_s, 1000} << ReportColumn{u"税额"_s, 1000}
                << ReportColumn{u"价税金额"_s, 1000};
    // The lambda captures words by value, so the kind keeps its own copy of the headers and flag,
    // whatever the caller's ListWords is.
    return {.name = name,
            .columns = columns,
            .fill = [words](const ReportContext &ctx, ReportGrid &grid) { Brush_DjLb(ctx, grid, words); },
            .subtotals = subtotals};
}

// Subtotals come per box, matching the grouping by SPPC in Brush_Sp's counterpart Brush_Bz.
ReportKind packingListKind(const QString &name, const ListWords &words)
{
    return {.name = name,
            .columns = {{u"装箱号"_s, 1000},
                        {u"发货日期"_s, 1000},
                        {words.number, 1000},
                        {u"开票日期"_s, 1000},
                        {words.partner, 1500},
                        {u"发货方式"_s, 1000},
                        {u"货品编号"_s, 2000},
                        {u"货品名称"_s, 2000},
                        {u"单位"_s, 500},
                        {u"数量"_s, 1000},
                        {u"单价"_s, 1000},
                        {u"金额"_s, 1000},
                        {u"附加费用"_s, 1000}},
            .fill = Brush_Bz,
            .subtotals = ReportKind::Subtotals::ByBox};
}

// The statement the detail list's fill runs, built from the same detailQuery. The fill also binds
// filter.sql().params when it runs it.
QString detailListStatement(const ReportFamily &family, const ReportFilter &filter)
{
    return detailQuery(family).statement(family, filter);
}

// As the detail statement, for the document list. words and BO_FL must be the ones the kind was
// built with for the text to match what it runs.
QString documentListStatement(const ReportFamily &family, const ReportFilter &filter, const ListWords &words,
                              bool BO_FL)
{
    return documentQuery(family, words, BO_FL).statement(family, filter);
}

} // namespace jxc
