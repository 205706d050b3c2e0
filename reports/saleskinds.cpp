#include "reports/saleskinds.h"

#include "reports/dailyreport.h"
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
    r.add(partnerGoodsKind(f, u"客户统计表"_s));
    r.add(goodsPartnerKind(f));
    r.add(goodsLocationKind(f));
    r.add(staffGoodsKind(f));
    r.add(departmentGoodsKind(f));
    return r;
}

} // namespace

const ReportKindRegistry &salesReportKinds()
{
    static const ReportKindRegistry kinds = makeSalesKinds();
    return kinds;
}

} // namespace jxc
