#pragma once

#include "reports/reportkind.h"

namespace jxc {

// The kinds of the sales report window, in the order their names are compared: 销售日报表,
// 销售统计表, 依货品统计, 客户统计表, 依货品、客户统计, 依货品、仓库统计, 业绩统计表, 依部门、货品统计,
// 销售单据列表, 销售明细表, 出货包装明细表.
const ReportKindRegistry &salesReportKinds();

} // namespace jxc
