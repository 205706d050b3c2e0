#pragma once

#include "reports/stockledgerquery.h"

#include <QList>
#include <QString>

namespace jxc {

class ReportGrid;

// The stock ledger summary (存货收发汇总) as a report grid: 13 columns, one row per summary row
// numbered from 1, and a light-yellow totals row. Columns 8 (进价), 10 (进价金额) and 12
// (进销差额) need the see-costs right of 库存汇总表: without it they keep their captions, get
// width 0 and stay empty in every row, the totals row included.
//
// Amounts: a row shows balance × price from the exact product, to two decimals; the totals add
// those same two-decimal values. Quantities keep at most four decimals and are summed as shown.
class StockLedgerReport {
public:
    static constexpr int Columns = 13;
    static constexpr int FixedColumns = 4; // 行号, 货品编号, 货品名称, 单位 stay when scrolling sideways
    static constexpr int CaptionRowHeight = 470;

    // "[" + location text + "] 存货收发汇总".
    static QString title(const QString &Str_Hw);

    // The caption row alone (IniGrid).
    static void IniGrid(ReportGrid &grid, bool seeCosts);
    // Cuts the grid back to its caption row and fills the rows and the totals row (Brush).
    // False when there is no row: the window then hides its grid.
    static bool Brush(ReportGrid &grid, const QList<StockLedgerRow> &rows, bool seeCosts);

    // balance × price rounded once to two decimals, a half away from zero, with the balance
    // taken as shown (at most four decimals). Throws CurrencyOverflow.
    static Currency balanceValue(double balance, Currency price);
    // A quantity as the grid shows it: at most four decimals, no grouping, no trailing zeros.
    static QString quantityText(double quantity);
};

} // namespace jxc
