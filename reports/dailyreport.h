#pragma once

#include "reports/reportkind.h"
#include "reports/taxbasis.h"

namespace jxc {

// The daily report (销售日报表, 进货日报表): one row per billing date, goods, discount and unit price with
// the net quantity, the day's average actual price, the goods' current list and purchase
// prices, the amounts at both prices, the actual amount, the discount and the discount amount,
// and the margin; a "小计" row closes each day as `subtotals` says (the sales report while the box
// is ticked, the purchase report always), a "合计" row the report. Returns count negative.
// Columns 8, 10 and 14 are the cost columns.
//
// IniGrid_Rb is the column set-up (the kind's columns), Brush_Rb the fill.
ReportKind dailyReportKind(const QString &name, ReportKind::Subtotals subtotals);

// The daily brief (进货日报简表): the same rows as the daily report with the net quantity, the
// goods' selling price JG1 as 原价, the unit price as 实价, the actual amount, the discount and
// the allowance against JG1; a "小计" row closes each day while the box is ticked, a "合计" row
// the report. No cost column: every operator sees every column.
//
// IniGrid_RbJb is the column set-up, Brush_RbJb the fill.
ReportKind dailyBriefKind(const QString &name);

// The statements of the fills, for the benchmark and the tests: a fill runs them with the tax
// basis TaxBasis::read gives.
QString dailyReportStatement(const ReportFamily &family, const ReportFilter &filter, const TaxBasis &basis,
                             bool BO_FL = false);
QString dailyBriefStatement(const ReportFamily &family, const ReportFilter &filter, const TaxBasis &basis,
                            bool BO_FL = false);

} // namespace jxc
