#pragma once

#include "reports/reportkind.h"

namespace jxc {

// The kinds of the sales report window, in the order their names are compared: 销售日报表,
// 销售统计表, 客户统计表, 业绩统计表 so far. The statistics, customer and salesman statistics
// have their column set-ups; until their fills exist they show their caption row alone.
const ReportKindRegistry &salesReportKinds();

} // namespace jxc
