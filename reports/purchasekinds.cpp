#include "reports/purchasekinds.h"

#include "reports/dailyreport.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

ReportKindRegistry makePurchaseKinds()
{
    ReportKindRegistry r;
    // The purchase daily report closes every day with its "小计", box or not.
    r.add(dailyReportKind(u"进货日报表"_s, ReportKind::Subtotals::Always));
    r.add(dailyBriefKind(u"进货日报简表"_s));
    return r;
}

} // namespace

const ReportKindRegistry &purchaseReportKinds()
{
    static const ReportKindRegistry kinds = makePurchaseKinds();
    return kinds;
}

} // namespace jxc
