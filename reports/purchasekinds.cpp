#include "reports/purchasekinds.h"

#include "reports/dailyreport.h"
#include "reports/listkinds.h"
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
    r.add(goodsSummaryKind(u"依货品统计"_s, ListWords::purchase()));
    r.add(partnerGoodsKind(f, u"厂商统计表"_s));
    r.add(goodsPartnerKind(f));
    r.add(goodsLocationKind(f));
    r.add(staffGoodsKind(f));
    r.add(departmentGoodsKind(f));
    // The detail and document lists subtotal whatever the box says; the packing list by the box.
    r.add(documentListKind(u"进货单据列表"_s, ListWords::purchase(), ReportKind::Subtotals::Always));
    r.add(detailListKind(u"进货明细表"_s, ListWords::purchase(), ReportKind::Subtotals::Always));
    r.add(packingListKind(u"出货包装明细表"_s, ListWords::purchase()));
    return r;
}

} // namespace

const ReportKindRegistry &purchaseReportKinds()
{
    static const ReportKindRegistry kinds = makePurchaseKinds();
    return kinds;
}

} // namespace jxc
