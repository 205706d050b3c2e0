/*
 * Builds the two fixed descriptions of a settlement voucher: the customer receipt and the supplier
 * payment. They differ only in texts, columns and window sizes, and share one list query over
 * FzCw_Pzk. of() returns a reference to a function-local static, built once on the first call and
 * kept for the whole run, so callers may hold on to it.
 */
#include "settlement/voucherkind.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// The partner's name column is placed ninth, after KHBH. `join` must begin with a space, because
// the column list ends without one.
QString listQuery(const QString &nameColumn, const QString &join)
{
    return u" SELECT FzCw_Pzk.SYH, FzCw_Pzk.PZLX, FzCw_Pzk.PZXZ, FzCw_Pzk.RQ, FzCw_Pzk.JSFS, FzCw_Pzk.JSPH, "
           u"FzCw_Pzk.YWDH, FzCw_Pzk.KHBH, "_s +
           nameColumn +
           u", FzCw_Pzk.GZBH, FzCw_Pzk.JBRY, FzCw_Pzk.BMMC, FzCw_Pzk.SH, FzCw_Pzk.GZ, FzCw_Pzk.PZZY, "
           u"FzCw_Pzk.JFHJ, FzCw_Pzk.DFHJ, FzCw_Pzk.FDJ, FzCw_Pzk.SRY, FzCw_Pzk.SHY, FzCw_Pzk.GZY"_s +
           join;
}

} // namespace

const VoucherSpec &VoucherSpec::of(VoucherKind kind)
{
    static const VoucherSpec receipt{
        .kind = VoucherKind::Receipt,
        .rightsName = u"收款单"_s,
        .numberingKey = u"SK"_s,
        .lookupName = u"收款单主表"_s,
        .selectFrom = listQuery(u"JcxxKH.KHMC"_s, u" FROM FzCw_Pzk LEFT JOIN JcxxKH ON FzCw_Pzk.KHBH = JcxxKH.KHBH"_s),
        .PZLX = u"收款单"_s,
        .PZXZ = u"应收凭证"_s,
        .JSFS = u"销售结算"_s,
        .amountField = u"JFHJ"_s,
        .nameField = u"KHMC"_s,
        .memoAsTyped = true,
        .caption = u"销售收款单"_s,
        .clientTwips = QSize(10170, 6060),
        .sizable = true,
        .title = u"收款单"_s,
        .partnerLine = u"今收到:"_s,
        .memoLine = u"交来:"_s,
        .amountLine = u"收款金额:"_s,
        .partnerCaption = u"客户编号"_s,
        .nameCaption = u"客户名称"_s,
        .documentCaption = u"销售单号"_s,
    };
    // The supplier join still matches on FzCw_Pzk.KHBH, the same column that holds the customer
    // number for receipts.
    static const VoucherSpec payment{
        .kind = VoucherKind::Payment,
        .rightsName = u"付款单"_s,
        .numberingKey = u"FK"_s,
        .lookupName = u"付款单主表"_s,
        .selectFrom = listQuery(u"JcxxCS.CSMC"_s, u" FROM FzCw_Pzk LEFT JOIN JcxxCS ON FzCw_Pzk.KHBH = JcxxCS.CSBH"_s),
        .PZLX = u"付款单"_s,
        .PZXZ = u"应付凭证"_s,
        .JSFS = u"进货结算"_s,
        .amountField = u"DFHJ"_s,
        .nameField = u"CSMC"_s,
        .memoAsTyped = false,
        .caption = u"付款单"_s,
        .clientTwips = QSize(9870, 5730),
        .sizable = false,
        .title = u"付款单"_s,
        .partnerLine = u"现支付:"_s,
        .memoLine = u"关于:"_s,
        .amountLine = u"支付金额:"_s,
        .partnerCaption = u"厂商编号"_s,
        .nameCaption = u"厂商名称"_s,
        .documentCaption = u"进货单号"_s,
    };
    // Any kind other than Receipt yields the payment.
    return kind == VoucherKind::Receipt ? receipt : payment;
}

} // namespace jxc
