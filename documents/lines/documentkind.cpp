/*
 * Builds the four trade document kinds from two shared templates, sales and purchase, and each
 * kind then overwrites its code, kind value, list filters and captions. The kinds are served from
 * one static table that is filled on the first lookup. find compares the code exactly and returns
 * a pointer into that table, while of turns a miss into std::invalid_argument.
 */
#include "documents/lines/documentkind.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// The customer file is left-joined on KHBH, so a bill whose customer code has no JcxxKH row still
// appears, with empty customer columns.
const QString SalesSelect =
    u" SELECT Xs_xsd.XSDH, Xs_xsd.XSZT,Xs_xsd.XSLB, Xs_xsd.HWMC, Xs_xsd.KHBH, JcxxKH.XZQM, JcxxKH.KHMC, "
    u"JcxxKH.KHDZ, JcxxKH.KHJC, JcxxKH.YWMC, JcxxKH.YWDZ, JcxxKH.YWJC, JcxxKH.HYMC, JcxxKH.JB, JcxxKH.TEL, "
    u"JcxxKH.FAX, JcxxKH.YZBM, JcxxKH.LXR, JcxxKH.EMAIL, JcxxKH.NETA, JcxxKH.ZJL, JcxxKH.FRDB, JcxxKH.YHZH, "
    u"JcxxKH.NSRH,  Xs_xsd.XSHT, Xs_xsd.FPHM, Xs_xsd.KPRQ, Xs_xsd.FHRQ, Xs_xsd.XSRY, Xs_xsd.GZBH, "
    u"Xs_xsd.BMMC, Xs_xsd.FHFS, Xs_xsd.CYSH, Xs_xsd.CYSM, Xs_xsd.FHDZ, Xs_xsd.SAV, Xs_xsd.HKHJ, "
    u"Xs_xsd.SKHJ, Xs_xsd.JSHJ,Xs_xsd.ZRHJ,Xs_xsd.YSHJ,Xs_xsd.CZRY,Xs_xsd.SHRY, Xs_xsd.BZ"
    u" FROM Xs_xsd LEFT JOIN JcxxKH ON Xs_xsd.KHBH = JcxxKH.KHBH "_s;

// The purchase version of the same query, joined to the supplier file JcxxCS on CSBH.
const QString PurchaseSelect =
    u" SELECT Cg_Jhd.JHDH, Cg_Jhd.JHZT, Cg_Jhd.JHLB, JcxxCS.XZQM, JcxxCS.CSMC, JcxxCS.CSDZ, JcxxCS.CSJC, "
    u"JcxxCS.YWMC, JcxxCS.YWDZ, JcxxCS.YWJC, JcxxCS.HYMC, JcxxCS.JB, JcxxCS.TEL, JcxxCS.FAX, JcxxCS.YZBM, "
    u"JcxxCS.LXR, JcxxCS.EMAIL, JcxxCS.NETA, JcxxCS.ZJL, JcxxCS.FRDB, JcxxCS.YHZH, JcxxCS.NSRH,   Cg_Jhd.HWMC, "
    u"Cg_Jhd.CSBH, Cg_Jhd.JHHT, Cg_Jhd.FPHM, Cg_Jhd.KPRQ, Cg_Jhd.FHRQ, Cg_Jhd.JHRY, Cg_Jhd.GZBH, Cg_Jhd.BMMC, "
    u"Cg_Jhd.FHFS, Cg_Jhd.CYSH, Cg_Jhd.CYSM, Cg_Jhd.FHDZ, Cg_Jhd.HKHJ, Cg_Jhd.SKHJ, Cg_Jhd.JSHJ,Cg_Jhd.ZRHJ, "
    u"Cg_Jhd.YFHJ,Cg_Jhd.CZRY,Cg_Jhd.SHRY,Cg_Jhd.BZ"
    u" FROM Cg_Jhd LEFT JOIN JcxxCS ON Cg_Jhd.CSBH = JcxxCS.CSBH"_s;

// What the two sales kinds share; each entry then sets its own values.
DocumentKind sales()
{
    // Designated initializers must follow the members' declaration order. Fields not named here
    // keep DocumentKind's defaults, such as an empty code until each entry sets it.
    return DocumentKind{
        .headerTable = u"Xs_xsd"_s,
        .lineTable = u"Xs_xsdmx"_s,
        .key = u"XSDH"_s,
        .statusColumn = u"XSZT"_s,
        .kindColumn = u"XSLB"_s,
        .postedMonthColumn = u"QJ"_s,
        .partnerTable = u"JcxxKH"_s,
        .partnerCode = u"KHBH"_s,
        .partnerName = u"KHMC"_s,
        .staffName = u"XSRY"_s,
        .selectFrom = SalesSelect,
        .order = u"  ORDER BY Xs_xsd.xsdh "_s,
        .partnerCaption = u"客户编号"_s,
        .partnerNameCaption = u"客户名称"_s,
        .staffCaption = u"销售人员"_s,
        .picker = PartnerKind::Customer,
        .partnerMissing = u"客户编号不能为空"_s,
        .partnerMissingIcon = MessageIcon::Exclamation,
        .editTakesOperator = true,
        .totalsMaxDecimals = 2,
        .checksStock = true,
        .periodIcon = MessageIcon::None,
        .printTable = u"Xs_xsd"_s,
    };
}

DocumentKind purchase()
{
    // postedMonthColumn stays empty here. fphmCaption is set once for both purchase kinds, while
    // each sales kind sets its own.
    return DocumentKind{
        .headerTable = u"Cg_jhd"_s,
        .lineTable = u"Cg_jhdmx"_s,
        .key = u"JHDH"_s,
        .statusColumn = u"JHZT"_s,
        .kindColumn = u"JHLB"_s,
        .partnerTable = u"JcxxCS"_s,
        .partnerCode = u"CSBH"_s,
        .partnerName = u"CSMC"_s,
        .staffName = u"JHRY"_s,
        .selectFrom = PurchaseSelect,
        .order = u" ORDER BY Cg_Jhd.JHDH "_s,
        .fphmCaption = u"发票号码"_s,
        .partnerCaption = u"供应商号"_s,
        .partnerNameCaption = u"供应商名"_s,
        .staffCaption = u"进货人员"_s,
        .picker = PartnerKind::Supplier,
        .partnerMissing = u"厂商编号不能为空"_s,
        .partnerMissingIcon = MessageIcon::None,
        .totalsMaxDecimals = 4,
        .exactQuantityTotal = true,
        .checksStock = false,
        .periodIcon = MessageIcon::Exclamation,
        .printTable = u"Cg_jhd"_s,
    };
}

DocumentKind salesBill()
{
    DocumentKind k = sales();
    k.code = u"XS"_s;
    k.kindValue = 0;
    // Each filter pairs the status (0 unapproved, 1 approved) with kind value 0, so the bill's
    // lists never show returns.
    k.unapprovedWhere = u" WHERE Xs_xsd.xszt =0 AND XS_XSD.XSLB =0 "_s;
    k.approvedWhere = u" WHERE Xs_xsd.xszt =1 AND XS_XSD.XSLB =0 "_s;
    k.rightsName = u"销货单"_s;
    k.caption = u"销售单"_s;
    k.lookupName = u"销售发货主表"_s;
    k.loadTitle = u"销售发货（销货单）"_s;
    k.switchTitle = u"销售发货（销货单）"_s;
    k.fphmCaption = u"自编单号"_s;
    k.remembersPrices = true;
    return k;
}

DocumentKind salesReturn()
{
    DocumentKind k = sales();
    k.code = u"XT"_s;
    k.kindValue = 1;
    k.unapprovedWhere = u" WHERE Xs_xsd.xszt =0 AND XS_XSD.XSLB =1 "_s;
    k.approvedWhere = u" WHERE Xs_xsd.xszt =1 AND XS_XSD.XSLB =1 "_s;
    k.rightsName = u"销退单"_s;
    k.caption = u"销退单"_s;
    k.lookupName = u"销售退货主表"_s;
    k.loadTitle = u"销退单"_s;
    k.switchTitle = u"销退发货单"_s;
    k.fphmCaption = u"发票号码"_s;
    // Unlike the bill, the return's total boxes take typing.
    k.totalsEnabled = true;
    return k;
}

DocumentKind purchaseReceipt()
{
    DocumentKind k = purchase();
    k.code = u"JH"_s;
    k.kindValue = 0;
    k.unapprovedWhere = u" Where (((Cg_Jhd.JHZT) = 0) And ((Cg_Jhd.JHLB) = 0))"_s;
    k.approvedWhere = u" Where (((Cg_Jhd.JHZT) = 1) And ((Cg_Jhd.JHLB) = 0))"_s;
    // A chained assignment gives the rights name, caption and both banner titles the same text.
    k.rightsName = k.caption = k.loadTitle = k.switchTitle = u"进货单"_s;
    k.lookupName = u"采购进货主表"_s;
    return k;
}

DocumentKind purchaseReturn()
{
    DocumentKind k = purchase();
    k.code = u"JT"_s;
    k.kindValue = 1;
    k.unapprovedWhere = u" Where (((Cg_Jhd.JHZT) = 0) And ((Cg_Jhd.JHLB) = 1))"_s;
    k.approvedWhere = u" Where (((Cg_Jhd.JHZT) = 1) And ((Cg_Jhd.JHLB) = 1))"_s;
    k.rightsName = k.caption = k.loadTitle = k.switchTitle = u"进退单"_s;
    k.lookupName = u"采购退货主表"_s;
    k.totalsEnabled = true;
    // Only the purchase return writes CZRY just when the label is set.
    k.enteredByOnlyWhenSet = true;
    return k;
}

} // namespace

const DocumentKind *DocumentKind::find(const QString &code)
{
    // Built once, on the first call of find or of. The returned pointers and references point into
    // this table and stay valid until the program ends.
    static const DocumentKind kinds[] = {salesBill(), salesReturn(), purchaseReceipt(), purchaseReturn()};
    for (const DocumentKind &k : kinds) {
        // The comparison is exact and case-sensitive: "xs" is not found, and nullptr is returned.
        if (k.code == code)
            return &k;
    }
    return nullptr;
}

const DocumentKind &DocumentKind::of(const QString &code)
{
    if (const DocumentKind *k = find(code))
        return *k;
    // The message carries the code as given, for example "not a trade document code: xs".
    throw std::invalid_argument("not a trade document code: " + code.toStdString());
}

} // namespace jxc
