#pragma once

#include "reports/salesrankingquery.h"

#include <QList>
#include <QString>

namespace jxc {

class ReportGrid;

// The sales ranking as a report grid, one builder per dimension (PH_SP goods, PH_KH customer,
// PH_LB category, PH_ZY salesperson, PH_HW date and location): the caption row (400 twips,
// column 0 hidden), one row per group (270 twips) and, while 合计 is ticked and there is a
// group, a light-yellow totals row with "合计" in column 1. The cost and margin columns are
// filled on every row at width 0: print and preview leave them out, the exports carry them.
class SalesRankingReport {
public:
    // Str_OrderBy: the measure's ordering term as the operator reads it, such as
    // "  Sum(Xs_Xsdmx.SL) " or "  Avg(Xs_Xsdmx.DJ) DESC" (empty for 库存数量).
    static QString Str_OrderBy(RankingOrder order, bool ascending);

    // Starts the grid afresh with the dimension's captions and widths.
    static void header(ReportGrid &grid, RankingDimension dimension);
    // header(), then the rows and, with `totals`, the totals row.
    static void fill(ReportGrid &grid, RankingDimension dimension, const QList<RankingRow> &rows, bool totals);
};

} // namespace jxc
