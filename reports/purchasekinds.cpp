#include "reports/purchasekinds.h"

#include "reports/dailyreport.h"
#include "reports/statistics.h"
#include "reports/twolevelsummary.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

ReportKindRegistry makePurchaseKinds()
{
    const ReportFamily &f = ReportFamily::purchase();
    ReportKindRegistry r;
    // The purchase daily report closes every day with its "小计", box or not.
    r.add(dailyReportKind(u"进货日报表"_s, ReportKind::Subtotals::Always));
    r.add(dailyBriefKind(u"进货日报简表"_s));
    r.add(statisticsKind(u"进货统计表"_s, purchaseStatisticsColumns()));
    r.add(partnerGoodsKind(f, u"厂商统计表"_s));
    r.add(goodsPartnerKind(f));
    r.add(goodsLocationKind(f));
    r.add(staffGoodsKind(f));
    r.add(departmentGoodsKind(f));
    return r;
}

} // namespace

const ReportKindRegistry &purchaseReportKinds()
{
    static const ReportKindRegistry kinds = makePurchaseKinds();
    return kinds;
}

} // namespace jxc
