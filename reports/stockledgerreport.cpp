/*
 * Lays out and fills the stock ledger summary grid. Design gives each column its caption, width
 * and cost flag, and IniGrid writes the caption row from it. Brush appends one numbered row per
 * StockLedgerRow and then a totals row, pricing each balance through balanceValue. Cost columns
 * are narrowed by IniGrid and left unwritten by Brush when seeCosts is false, so both calls should
 * get the same flag.
 */
#include "reports/stockledgerreport.h"

#include "reports/groupedpass.h"

#include "core/valuehelpers.h"
#include "output/reportgrid.h"

namespace jxc {

namespace {

struct ColumnDesign {
    const char16_t *caption;
    int width;
    bool cost; // shown only with the see-costs right
};

// Holds exactly Columns entries, indexed by grid column; Brush writes cells by these same
// positions, so reordering entries here means changing it too.
constexpr ColumnDesign Design[StockLedgerReport::Columns] = {
    {u"行号", 500, false},        {u"货品编号", 2000, false}, {u"货品名称", 2200, false}, {u"单位", 500, false},
    {u"期初[数量]", 1100, false}, {u"收入", 1100, false},     {u"发出", 1100, false},     {u"结余", 1100, false},
    {u"进价", 1100, true},        {u"销价", 1100, false},     {u"进价金额", 1100, true},  {u"销价金额", 1100, false},
    {u"进销差额", 1100, true},
};

QString withBlank(const QString &text)
{
    return text + u' ';
}

} // namespace

QString StockLedgerReport::title(const QString &Str_Hw)
{
    return u'[' + Str_Hw + QStringLiteral("] 存货收发汇总");
}

void StockLedgerReport::IniGrid(ReportGrid &grid, bool seeCosts)
{
    grid.reset(1, Columns);
    grid.setRowHeight(0, CaptionRowHeight);
    for (int c = 0; c < Columns; ++c)
        grid.setCaption(c, QString::fromUtf16(Design[c].caption),
                        Design[c].cost && !seeCosts ? ReportGrid::HiddenColumnWidth : Design[c].width);
}

// For example, a balance of 3 at a price of 12.3456 gives a product of 37.0368, which rounds to
// 37.04 and is returned as that amount.
Currency StockLedgerReport::balanceValue(double balance, Currency price)
{
    // Both factors have at most four decimals, so their product is exact in 1e-8 units.
    const Currency quantity = Currency::fromDouble(NzSng(balance), Rounding::HalfAwayFromZero);
    // The 128-bit product of the two raw values cannot overflow, and it is narrowed only after the
    // range check below.
    const __int128 product = __int128(price.raw()) * quantity.raw();
    const __int128 cents = roundedQuotient(product, __int128(Currency::Scale) * 100, Rounding::HalfAwayFromZero);
    const __int128 raw = cents * 100;
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw CurrencyOverflow();
    return Currency::fromRaw(std::int64_t(raw));
}

QString StockLedgerReport::quantityText(double quantity)
{
    // The reports show a quantity one way: rounded to four places, shortest text.
    return jxc::quantityText(quantity);
}

// setRows(1) runs before the empty check, so an empty list still clears the previous rows.
bool StockLedgerReport::Brush(ReportGrid &grid, const QList<StockLedgerRow> &rows, bool seeCosts)
{
    grid.setRows(1);
    if (rows.isEmpty())
        return false;

    double qc = 0, lr = 0, lc = 0, jy = 0;
    Currency purchaseTotal, saleTotal, marginTotal;
    int number = 0;
    for (const StockLedgerRow &rec : rows) {
        const int r = grid.addRow();
        grid.setText(r, 0, QString::number(++number));
        grid.setAlignment(r, 0, Qt::AlignCenter);
        grid.setText(r, 1, rec.SPBH);
        grid.setText(r, 2, withBlank(rec.PartName));
        grid.setText(r, 3, withBlank(rec.PartUnit));
        grid.setQuantity(r, 4, rec.QCSL);
        grid.setQuantity(r, 5, rec.LRSL);
        grid.setQuantity(r, 6, rec.LCSL);
        grid.setQuantity(r, 7, rec.JYSL);
        grid.setMoney(r, 9, rec.JG1);
        // All three values are computed even without seeCosts, so a hidden cost amount can still
        // throw CurrencyOverflow. The margin is rounded from the price difference rather than
        // taken as sale − purchase. For example, balance 0.5, JG1 0.01 and JG2 0.0002 give a sale
        // of 0.01, a purchase of 0.00 and a margin of 0.00.
        const Currency purchase = balanceValue(rec.JYSL, rec.JG2);
        const Currency sale = balanceValue(rec.JYSL, rec.JG1);
        const Currency margin = balanceValue(rec.JYSL, rec.JG1 - rec.JG2);
        grid.setMoney(r, 11, sale, 2);
        if (seeCosts) {
            grid.setMoney(r, 8, rec.JG2);
            grid.setMoney(r, 10, purchase, 2);
            grid.setMoney(r, 12, margin, 2);
        }
        // Each quantity is added as NzSng gives it.
        qc += NzSng(rec.QCSL);
        lr += NzSng(rec.LRSL);
        lc += NzSng(rec.LCSL);
        jy += NzSng(rec.JYSL);
        purchaseTotal += purchase;
        saleTotal += sale;
        marginTotal += margin;
    }

    const int t = grid.addRow();
    grid.setQuantity(t, 4, qc);
    grid.setQuantity(t, 5, lr);
    grid.setQuantity(t, 6, lc);
    grid.setQuantity(t, 7, jy);
    grid.setMoney(t, 11, saleTotal, 2);
    if (seeCosts) {
        grid.setMoney(t, 10, purchaseTotal, 2);
        grid.setMoney(t, 12, marginTotal, 2);
    }
    // The totals row has no caption text; only its colour and its place after the last row mark
    // it.
    for (int c = 0; c < Columns; ++c)
        grid.setBackColor(t, c, ReportGrid::TotalColor);
    return true;
}

} // namespace jxc
