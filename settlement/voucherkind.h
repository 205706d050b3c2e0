#pragma once

#include <QSize>
#include <QString>

namespace jxc {

enum class VoucherKind { Receipt, Payment };

// Everything in which the customer receipt and the supplier payment differ; the rest is one
// design over FzCw_Pzk.
struct VoucherSpec {
    VoucherKind kind;
    QString rightsName;   // the task and rights name: 收款单 / 付款单
    QString numberingKey; // SK / FK
    QString lookupName;   // the lookup definition of 查询
    QString selectFrom;   // the record bar's SELECT and FROM
    QString PZLX;         // voucher type
    QString PZXZ;         // side
    QString JSFS;         // settlement way
    QString amountField;  // JFHJ / DFHJ: the amount's column (the other one gets 0)
    QString nameField;    // KHMC / CSMC: the partner's name as joined
    bool memoAsTyped;     // the receipt stores its memo as typed, the payment through NzStr

    // The window.
    QString caption;
    QSize clientTwips;
    bool sizable; // the receipt's border is sizable, the payment's fixed
    QString title;
    QString partnerLine;     // 今收到: / 现支付:
    QString memoLine;        // 交来: / 关于:
    QString amountLine;      // 收款金额: / 支付金额:
    QString partnerCaption;  // 客户编号 / 厂商编号
    QString nameCaption;     // 客户名称 / 厂商名称
    QString documentCaption; // 销售单号 / 进货单号

    static const VoucherSpec &of(VoucherKind kind);
};

} // namespace jxc
