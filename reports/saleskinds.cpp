#include "reports/saleskinds.h"

#include "reports/dailyreport.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// IniGrid_Tj
ReportKind statistics()
{
    return {.name = u"销售统计表"_s,
            .columns = {{u"货品编号"_s, 2000},
                        {u"货品名称"_s, 2000},
                        {u"单位"_s, 500},
                        {u"数量"_s, 1200},
                        {u"原价"_s, 1200},
                        {u"实价"_s, 1200},
                        {u"现价"_s, 1200},
                        {u"进价"_s, 1200, true},
                        {u"原价金额"_s, 1200},
                        {u"实收金额"_s, 1200},
                        {u"现价金额"_s, 1200},
                        {u"进价金额"_s, 1000, true},
                        {u"原价折让"_s, 1200},
                        {u"现价折让"_s, 1200},
                        {u"进销差额"_s, 1000, true}},
            .fill = {}};
}

// IniGrid_Kh and IniGrid_Yj: the first two columns name the group.
ReportKind twoLevel(const QString &name, const ReportColumn &first, const ReportColumn &second)
{
    return {.name = name,
            .columns = {first,
                        second,
                        {u"货品编号"_s, 2000},
                        {u"货品名称"_s, 2000},
                        {u"单位"_s, 500},
                        {u"数量"_s, 1200},
                        {u"单价"_s, 1200},
                        {u"货款金额"_s, 1200},
                        {u"税额"_s, 1200},
                        {u"价税金额"_s, 1200},
                        {u"折让金额"_s, 1000}},
            .fill = {}};
}

ReportKindRegistry makeSalesKinds()
{
    ReportKindRegistry r;
    r.add(dailyReportKind(u"销售日报表"_s, ReportKind::Subtotals::ByBox));
    r.add(statistics());
    r.add(twoLevel(u"客户统计表"_s, {u"客户编号"_s, 1200}, {u"客户名称"_s, 2000}));
    r.add(twoLevel(u"业绩统计表"_s, {u"工作编号"_s, 1200}, {u"销售人员"_s, 1200}));
    return r;
}

} // namespace

const ReportKindRegistry &salesReportKinds()
{
    static const ReportKindRegistry kinds = makeSalesKinds();
    return kinds;
}

} // namespace jxc
