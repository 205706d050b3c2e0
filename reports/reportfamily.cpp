#include "reports/reportfamily.h"

using namespace Qt::StringLiterals;

namespace jxc {

const ReportFamily &ReportFamily::sales()
{
    static const ReportFamily family{
        .caption = u"销货报表"_s,
        .headerTable = u"Xs_xsd"_s,
        .lineTable = u"Xs_xsdmx"_s,
        .keyColumn = u"XSDH"_s,
        .dateColumn = u"KPRQ"_s,
        .statusColumn = u"XSZT"_s,
        .returnColumn = u"XSLB"_s,
        .partnerColumn = u"KHBH"_s,
        .staffColumn = u"GZBH"_s,
        .staffName = u"XSRY"_s,
        .partnerTable = u"JcxxKH"_s,
        .partnerKey = u"KHBH"_s,
        .partnerName = u"KHMC"_s,
        .filterPartnerCode = u"Xs_xsd.KHBH"_s,
        .filterPartnerName = u"JcxxKH.KHMC"_s,
        .staffLabel = u"销售人员 为"_s,
        .partnerCodeLabel = u"客户编号 为"_s,
        .partnerNameLabel = u"客户名称 为"_s,
        .returnsLabel = u"是否包含销退单据:"_s,
        .supplierPicker = false,
        .subtotalTicked = true,
        .heightOffset = 1350,
        .hideGridWhileRunning = true,
        .costCellsNeedRight = true,
    };
    return family;
}

QString ReportFamily::fromClause(bool partner) const
{
    QString from = u" FROM "_s + headerTable + u" INNER JOIN "_s + lineTable + u" ON "_s + header(keyColumn) +
                   u" = "_s + line(keyColumn) + u" LEFT JOIN BOMPM ON "_s + line(u"SPBH"_s) + u" = BOMPM.PartNumber"_s;
    if (partner)
        from += u" LEFT JOIN "_s + partnerTable + u" ON "_s + header(partnerColumn) + u" = "_s + partnerTable + u'.' +
                partnerKey;
    return from;
}

QString ReportFamily::signedValue(const QString &expr) const
{
    return u"CASE WHEN "_s + header(returnColumn) + u" > 0 THEN -("_s + expr + u") ELSE ("_s + expr + u") END"_s;
}

QString ReportFamily::goodsExpression(bool byPrefix) const
{
    return byPrefix ? u"substr("_s + line(u"SPBH"_s) + u", 1, BOMPM.PartBz)"_s : line(u"SPBH"_s);
}

} // namespace jxc
