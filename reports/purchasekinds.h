#pragma once

#include "reports/reportkind.h"

namespace jxc {

// The kinds of the purchase report window, in the order their names are compared: 进货日报表
// and 进货日报简表 so far.
const ReportKindRegistry &purchaseReportKinds();

} // namespace jxc
