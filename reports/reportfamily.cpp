/*
 * Holds the two fixed family descriptions and the SQL fragments that statements build from a
 * family. Each description is a function-local static, built once on first call and returned by
 * reference, so callers may keep the reference. Fields a description leaves out keep the defaults
 * in the struct. The fragment builders only join strings. A statement puts fromClause after its
 * select list, wraps summed columns in signedSum so returns count negative, and groups by
 * goodsExpression.
 */
#include "reports/reportfamily.h"

#include "core/sqldialect.h"

using namespace Qt::StringLiterals;

namespace jxc {

const ReportFamily &ReportFamily::sales()
{
    // Fields not named here keep the struct's defaults: sales has no criteriaSize, so it gets
    // {6690, 5550}, and its partnerOrDrop stays -180.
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
        .billType = u"XS"_s,
        .returnType = u"XT"_s,
        .pricedFrom = {u"JG1"_s, u"JG2"_s},
        .partnerTable = u"JcxxKH"_s,
        .partnerKey = u"KHBH"_s,
        .partnerName = u"KHMC"_s,
        .partnerCodeCaption = u"客户编号"_s,
        .partnerNameCaption = u"客户名称"_s,
        .staffCaption = u"销售人员"_s,
        .filterPartnerCode = u"Xs_xsd.KHBH"_s,
        .filterPartnerName = u"JcxxKH.KHMC"_s,
        .staffLabel = u"销售人员 为"_s,
        .partnerCodeLabel = u"客户编号 为"_s,
        .partnerNameLabel = u"客户名称 为"_s,
        .returnsLabel = u"是否包含销退单据:"_s,
        .supplierPicker = false,
        .scrollBarBack = true,
        .subtotalTicked = true,
        .heightOffset = 1350,
        .hideGridWhileRunning = true,
        .costCellsNeedRight = true,
    };
    return family;
}

const ReportFamily &ReportFamily::purchase()
{
    // Compared with sales, pricedFrom is reversed (JG2 before JG1), and the geometry fields are
    // given explicitly.
    static const ReportFamily family{
        .caption = u"进货报表"_s,
        .headerTable = u"Cg_jhd"_s,
        .lineTable = u"Cg_jhdmx"_s,
        .keyColumn = u"JHDH"_s,
        .dateColumn = u"KPRQ"_s,
        .statusColumn = u"JHZT"_s,
        .returnColumn = u"JHLB"_s,
        .partnerColumn = u"CSBH"_s,
        .staffColumn = u"GZBH"_s,
        .staffName = u"JHRY"_s,
        .billType = u"JH"_s,
        .returnType = u"JT"_s,
        .pricedFrom = {u"JG2"_s, u"JG1"_s},
        .partnerTable = u"JcxxCS"_s,
        .partnerKey = u"CSBH"_s,
        .partnerName = u"CSMC"_s,
        .partnerCodeCaption = u"厂商编号"_s,
        .partnerNameCaption = u"厂商名称"_s,
        .staffCaption = u"进货人员"_s,
        .filterPartnerCode = u"Cg_jhd.Csbh"_s,
        .filterPartnerName = u"JcxxCs.Csmc"_s,
        .staffLabel = u"进货人员 为"_s,
        .partnerCodeLabel = u"厂商编号 为"_s,
        .partnerNameLabel = u"厂商名称 为"_s,
        .returnsLabel = u"是否包含进退单据:"_s,
        .supplierPicker = true,
        .criteriaSize = {5520, 5460},
        .criteriaFieldLeft = 1470,
        .categoryBeforeGoods = true,
        // Level with the code rows: the name boxes reach under the place between the rows.
        .partnerOrDrop = 0,
        .goodsOrDrop = 0,
        .windowSize = {11550, 5925},
        .gridLeft = 15,
        .subtotalBox = {5925, 615, 780, 270},
        .subtotalBoxWhite = false,
        .subtotalTicked = false,
        .heightOffset = 1750,
        .hideGridWhileRunning = false,
        .costCellsNeedRight = false,
    };
    return family;
}

QString ReportFamily::fromClause(bool partner, const QString &tables) const
{
    // The leading blank lets callers append this straight after the select list.
    QString from = u" FROM "_s;
    // For sales with the partner joined, the default yields " FROM Xs_xsd INNER JOIN Xs_xsdmx ON
    // Xs_xsd.XSDH = Xs_xsdmx.XSDH LEFT JOIN BOMPM ON Xs_xsdmx.SPBH = BOMPM.PartNumber LEFT JOIN
    // JcxxKH ON Xs_xsd.KHBH = JcxxKH.KHBH".
    if (tables.isEmpty())
        from +=
            headerTable + u" INNER JOIN "_s + lineTable + u" ON "_s + header(keyColumn) + u" = "_s + line(keyColumn);
    else
        from += tables;
    // A LEFT JOIN keeps lines whose goods code has no BOMPM row, with NULL in every BOMPM column.
    from += u" LEFT JOIN BOMPM ON "_s + line(u"SPBH"_s) + u" = BOMPM.PartNumber"_s;
    if (partner)
        from += u" LEFT JOIN "_s + partnerTable + u" ON "_s + header(partnerColumn) + u" = "_s + partnerTable + u'.' +
                partnerKey;
    return from;
}

QString ReportFamily::signedValue(const QString &expr) const
{
    // The brackets around `expr` negate a compound expression such as "a * b - c" as a whole. A
    // NULL return column fails "> 0" and is counted positive.
    return u"CASE WHEN "_s + header(returnColumn) + u" > 0 THEN -("_s + expr + u") ELSE ("_s + expr + u") END"_s;
}

QString ReportFamily::signedSum(const QString &expr) const
{
    return u"SUM("_s + signedValue(expr) + u')';
}

QString ReportFamily::goodsExpression(bool byPrefix) const
{
    // The plain form is just the line's SPBH column, e.g. "Cg_jhdmx.SPBH" for purchases.
    return byPrefix ? SqlDialect::codePrefix(line(u"SPBH"_s), u"BOMPM.PartBz"_s) : line(u"SPBH"_s);
}

} // namespace jxc
