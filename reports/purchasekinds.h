#pragma once

#include "reports/reportkind.h"

namespace jxc {

// The kinds of the purchase report window, in the order their names are compared: 进货日报表,
// 进货日报简表, 进货统计表, 依货品统计, 厂商统计表, 依货品、客户统计, 依货品、仓库统计, 业绩统计表,
// 依部门、货品统计, 进货单据列表, 进货明细表, 出货包装明细表.
const ReportKindRegistry &purchaseReportKinds();

} // namespace jxc
