#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace jxc {

enum class StatementSide { Customer, Supplier };

// Everything in which the customer statement (应收帐款表) and the supplier statement (应付帐款表)
// differ: the criteria dialog, the window and the voucher data they read. The rest is one design
// over the approved vouchers of FzCw_Pzk.
struct StatementSpec {
    StatementSide side;
    QString taskName; // 应收帐款表 / 应付帐款表

    // The criteria dialog.
    QString criteriaCaption;
    QSize criteriaTwips;
    bool centredOnOwner;    // the supplier's dialog; the customer's is centred on the screen
    bool headingOnDateLine; // "查询条件:" at the left of the date line, not on a line of its own
    QString codeLabel;      // 客户编号 为 / 厂商编号 为
    QString nameLabel;      // 客户名称 为 / 厂商名称 为
    bool eitherBesideCode;  // "或" right of the code picker, not right of the name box

    // The statement kinds (Str_Cxmc).
    QString summaryKind; // 客户交易汇总 / 厂商交易汇总
    QString detailKind;  // 客户交易明细 / 厂商交易明细

    // The statement window.
    QString windowCaption; // 客户交易表 / 厂商交易表
    QString titlePrefix;   // 客户往来_____ / 厂商往来_____
    int gridLeft;          // twips
    int gridTop;
    bool countsRecords; // the summary puts "共有记录：N" in the title strip

    // The vouchers.
    QString PZXZ;           // the side: 应收凭证 / 应付凭证
    QString partnerTable;   // JcxxKH / JcxxCS
    QString partnerCode;    // KHBH / CSBH
    QString partnerName;    // KHMC / CSMC
    QString nameFieldText;  // the name field as the criteria text names it
    QString goodsType;      // 销售单 / 进货单
    QString returnType;     // 销退单 / 进退单
    QString settlementType; // 收款单 / 付款单
    QString chargeField;    // the stored column of goods amounts: DFHJ / JFHJ
    QString settledField;   // the stored column of money received or paid: JFHJ / DFHJ

    // Captions of columns 1 to 10.
    QStringList summaryCaptions;
    QStringList detailCaptions;
    QString openingLabel; // 上期应收 / 上期应付
    QString closingLabel; // 本期应收 / 本期应付

    static const StatementSpec &of(StatementSide side);
};

} // namespace jxc
