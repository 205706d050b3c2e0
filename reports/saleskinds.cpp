/*
 * Builds the sales report window's registry of kinds once, the first time salesReportKinds is
 * called, and hands out that same registry afterwards. makeSalesKinds adds the kinds in the order
 * the window compares their names. The daily report, document list and detail list subtotal by
 * box.
 */
#include "reports/saleskinds.h"

#include "reports/dailyreport.h"
#include "reports/listkinds.h"
#include "reports/statistics.h"
#include "reports/twolevelsummary.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

ReportKindRegistry makeSalesKinds()
{
    const ReportFamily &f = ReportFamily::sales();
    ReportKindRegistry r;
    r.add(dailyReportKind(u"销售日报表"_s, ReportKind::Subtotals::ByBox));
    r.add(statisticsKind(u"销售统计表"_s, salesStatisticsColumns()));
    r.add(goodsSummaryKind(u"依货品统计"_s, ListWords::sales()));
    r.add(partnerGoodsKind(f, u"客户统计表"_s));
    r.add(goodsPartnerKind(f));
    r.add(goodsLocationKind(f));
    r.add(staffGoodsKind(f));
    r.add(departmentGoodsKind(f));
    r.add(documentListKind(u"销售单据列表"_s, ListWords::sales(), ReportKind::Subtotals::ByBox));
    r.add(detailListKind(u"销售明细表"_s, ListWords::sales(), ReportKind::Subtotals::ByBox));
    r.add(packingListKind(u"出货包装明细表"_s, ListWords::sales()));
    return r;
}

} // namespace

const ReportKindRegistry &salesReportKinds()
{
    // A function-local static is built on the first call only, and the language makes that first
    // build thread-safe.
    static const ReportKindRegistry kinds = makeSalesKinds();
    return kinds;
}

} // namespace jxc
