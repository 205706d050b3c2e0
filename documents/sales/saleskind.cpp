#include "documents/sales/saleskind.h"

using namespace Qt::StringLiterals;

namespace jxc {

QString SalesSpec::selectFrom()
{
    return u" SELECT Xs_xsd.XSDH, Xs_xsd.XSZT,Xs_xsd.XSLB, Xs_xsd.HWMC, Xs_xsd.KHBH, JcxxKH.XZQM, JcxxKH.KHMC, "
           u"JcxxKH.KHDZ, JcxxKH.KHJC, JcxxKH.YWMC, JcxxKH.YWDZ, JcxxKH.YWJC, JcxxKH.HYMC, JcxxKH.JB, JcxxKH.TEL, "
           u"JcxxKH.FAX, JcxxKH.YZBM, JcxxKH.LXR, JcxxKH.EMAIL, JcxxKH.NETA, JcxxKH.ZJL, JcxxKH.FRDB, JcxxKH.YHZH, "
           u"JcxxKH.NSRH,  Xs_xsd.XSHT, Xs_xsd.FPHM, Xs_xsd.KPRQ, Xs_xsd.FHRQ, Xs_xsd.XSRY, Xs_xsd.GZBH, "
           u"Xs_xsd.BMMC, Xs_xsd.FHFS, Xs_xsd.CYSH, Xs_xsd.CYSM, Xs_xsd.FHDZ, Xs_xsd.SAV, Xs_xsd.HKHJ, "
           u"Xs_xsd.SKHJ, Xs_xsd.JSHJ,Xs_xsd.ZRHJ,Xs_xsd.YSHJ,Xs_xsd.CZRY,Xs_xsd.SHRY, Xs_xsd.BZ"
           u" FROM Xs_xsd LEFT JOIN JcxxKH ON Xs_xsd.KHBH = JcxxKH.KHBH "_s;
}

QString SalesSpec::order()
{
    return u"  ORDER BY Xs_xsd.xsdh "_s;
}

const SalesSpec &SalesSpec::of(SalesKind kind)
{
    static const SalesSpec bill{SalesKind::Bill,
                                u"XS"_s,
                                0,
                                u"销货单"_s,
                                u"销售单"_s,
                                u"销售发货主表"_s,
                                SqlFilter(u" WHERE Xs_xsd.xszt =0 AND XS_XSD.XSLB =0 "_s),
                                SqlFilter(u" WHERE Xs_xsd.xszt =1 AND XS_XSD.XSLB =0 "_s),
                                u"销售发货（销货单）"_s,
                                u"销售发货（销货单）"_s,
                                u"自编单号"_s,
                                false};
    static const SalesSpec ret{SalesKind::Return,
                               u"XT"_s,
                               1,
                               u"销退单"_s,
                               u"销退单"_s,
                               u"销售退货主表"_s,
                               SqlFilter(u" WHERE Xs_xsd.xszt =0 AND XS_XSD.XSLB =1 "_s),
                               SqlFilter(u" WHERE Xs_xsd.xszt =1 AND XS_XSD.XSLB =1 "_s),
                               u"销退单"_s,
                               u"销退发货单"_s,
                               u"发票号码"_s,
                               true};
    return kind == SalesKind::Bill ? bill : ret;
}

} // namespace jxc
