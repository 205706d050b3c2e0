/*
 * Holds the two fixed descriptions of a statement side and hands out a reference to one of them.
 * Each is a function-local static, built on the first call and kept until the program exits, so
 * the dialog, the window and AccountStatement may each keep a const reference as a member.
 */
#include "settlement/statementspec.h"

using namespace Qt::StringLiterals;

namespace jxc {

const StatementSpec &StatementSpec::of(StatementSide side)
{
    // The customer side reads goods from DFHJ and money received from JFHJ; the supplier side
    // swaps these two columns, so one query design reads either ledger.
    static const StatementSpec customer{
        .side = StatementSide::Customer,
        .taskName = u"应收帐款表"_s,
        .criteriaCaption = u"客户交易表条件"_s,
        .criteriaTwips = QSize(6555, 4095),
        .centredOnOwner = false,
        .headingOnDateLine = false,
        .codeLabel = u"客户编号 为"_s,
        .nameLabel = u"客户名称 为"_s,
        .eitherBesideCode = false,
        .summaryKind = u"客户交易汇总"_s,
        .detailKind = u"客户交易明细"_s,
        .windowCaption = u"客户交易表"_s,
        .titlePrefix = u"客户往来_____"_s,
        .gridLeft = 30,
        .gridTop = 975,
        .countsRecords = true,
        .PZXZ = u"应收凭证"_s,
        .partnerTable = u"JcxxKH"_s,
        .partnerCode = u"KHBH"_s,
        .partnerName = u"KHMC"_s,
        .nameFieldText = u"JcxxKH.KHMC"_s,
        .goodsType = u"销售单"_s,
        .returnType = u"销退单"_s,
        .settlementType = u"收款单"_s,
        .chargeField = u"DFHJ"_s,
        .settledField = u"JFHJ"_s,
        .summaryCaptions = {u"客户编号"_s, u"客户名称"_s, u"保证金"_s, u"上期应收"_s, u"销售金额"_s, u"销退金额"_s,
                            u"净销售额"_s, u"销售折让"_s, u"实收金额"_s, u"应收金额"_s},
        .detailCaptions = {u"客户编号"_s, u"客户名称"_s, u"日期"_s, u"单据编号"_s, u"凭证类型"_s, u"结算方式"_s,
                           u"摘要"_s, u"销售金额"_s, u"实收金额"_s, u"未收金额"_s},
        .openingLabel = u"上期应收"_s,
        .closingLabel = u"本期应收"_s,
    };
    // Unlike the customer side: the dialog is centred on its owner, the heading sits beside the
    // dates, 或 sits beside the code picker, no record count goes in the title strip, and the grid
    // is 15 twips further left and higher. nameFieldText feeds only the display text, so its
    // spelling does not affect the bound filter.
    static const StatementSpec supplier{
        .side = StatementSide::Supplier,
        .taskName = u"应付帐款表"_s,
        .criteriaCaption = u"厂商交易表"_s,
        .criteriaTwips = QSize(6720, 3915),
        .centredOnOwner = true,
        .headingOnDateLine = true,
        .codeLabel = u"厂商编号 为"_s,
        .nameLabel = u"厂商名称 为"_s,
        .eitherBesideCode = true,
        .summaryKind = u"厂商交易汇总"_s,
        .detailKind = u"厂商交易明细"_s,
        .windowCaption = u"厂商交易表"_s,
        .titlePrefix = u"厂商往来_____"_s,
        .gridLeft = 15,
        .gridTop = 960,
        .countsRecords = false,
        .PZXZ = u"应付凭证"_s,
        .partnerTable = u"JcxxCS"_s,
        .partnerCode = u"CSBH"_s,
        .partnerName = u"CSMC"_s,
        .nameFieldText = u"JcxxCs.CSMC"_s,
        .goodsType = u"进货单"_s,
        .returnType = u"进退单"_s,
        .settlementType = u"付款单"_s,
        .chargeField = u"JFHJ"_s,
        .settledField = u"DFHJ"_s,
        .summaryCaptions = {u"厂商编号"_s, u"厂商名称"_s, u"保证金"_s, u"上期应付"_s, u"进货金额"_s, u"进退金额"_s,
                            u"实际进货"_s, u"进货折让"_s, u"实付金额"_s, u"应付金额"_s},
        .detailCaptions = {u"厂商编号"_s, u"厂商名称"_s, u"日期"_s, u"单据编号"_s, u"凭证类型"_s, u"结算方式"_s,
                           u"摘要"_s, u"进货金额"_s, u"实付金额"_s, u"应付金额"_s},
        .openingLabel = u"上期应付"_s,
        .closingLabel = u"本期应付"_s,
    };
    // Any side other than Customer yields the supplier's spec.
    return side == StatementSide::Customer ? customer : supplier;
}

} // namespace jxc
