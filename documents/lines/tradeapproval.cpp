#include "documents/lines/tradeapproval.h"

#include "core/appstate.h"
#include "core/recordchanged.h"
#include "core/valuehelpers.h"
#include "documents/lines/pricememory.h"
#include "documents/lines/tradedocumentstore.h"

#include <QtMath>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

TradeApprovalOutcome refused(const QString &text, MessageIcon icon)
{
    return TradeApprovalOutcome{false, DocumentMessage{text, icon}};
}

// A quantity in ten-thousandths: the lines post their quantities to four decimals, and sums of
// doubles must not refuse 0.1 + 0.2 against a stock of 0.3.
qint64 quantityUnits(double value)
{
    return qRound64(value * 10000.0);
}

} // namespace

TradeApproval::TradeApproval(AppState &app, const DocumentKind &kind) : m_app(app), m_kind(kind) {}

QString TradeApproval::periodMessage(const OpenPeriod &period)
{
    // Four lines, the second empty, each ended by a carriage return alone.
    return u"开票日期不在当前的会计期间内 "_s + u'\r' + u'\r' + u"当前会计期间（"_s + QString::number(period.number) +
           u"）的范围："_s + u'\r' + DateText(period.first) + u" 至 "_s + DateText(period.last);
}

std::optional<DocumentMessage> TradeApproval::KC_Check(const QString &number) const
{
    for (const TradeDocumentStore::StockNeed &need : TradeDocumentStore(m_app.db(), m_kind).stockNeeds(number)) {
        if (quantityUnits(need.asked) > quantityUnits(need.stock))
            return DocumentMessage{u"【"_s + need.goods + u"】 库存量不足，不允许审核"_s, MessageIcon::Information};
    }
    return std::nullopt;
}

TradeApprovalOutcome TradeApproval::DJ_SH(const TradeApprovalRequest &request)
{
    if (!request.SecSH)
        return refused(u"当前操作员无此权限"_s, MessageIcon::Information);
    if (request.number.isEmpty())
        return refused(u"未核记录已空"_s, MessageIcon::Exclamation);
    const DocumentMessage noLines{u"没有明细记录"_s, MessageIcon::Exclamation};
    if (!request.linesShown)
        return TradeApprovalOutcome{false, noLines};

    TradeDocumentStore store(m_app.db(), m_kind);
    const auto checks = [&](const ApprovalDocument &doc) -> std::optional<Refusal> {
        // Approving figures this window never showed would go unseen.
        if (request.changedSinceShown && request.changedSinceShown())
            return Refusal{RecordChanged::approvalMessage(), MessageIcon::Exclamation};
        // The document as stored now, not as the window last showed it.
        if (doc.lineCount == 0)
            return noLines;
        if (!IsNotBlank(doc.location))
            return Refusal{u"请选择货位"_s, MessageIcon::Information};
        const OpenPeriod period = storedOpenPeriod(m_app);
        // A till document taken back in the month it was posted into (0, the open month) is
        // approved into that month again whatever its date, as the till posted it.
        if (doc.postedMonth != 0 && !period.contains(doc.date))
            return Refusal{periodMessage(period), m_kind.periodIcon};
        if (m_kind.checksStock && !m_app.Bo_SysFkc) {
            if (const auto shortage = KC_Check(doc.number))
                return shortage;
        }
        // A failed write here fails the whole approval.
        UnguardedChanges whole(m_app.db());
        store.copyHeaderLocation(doc.number);
        if (m_kind.remembersPrices && m_app.Bo_JLJG)
            PriceMemory(m_app.db()).remember(m_kind, doc.number);
        return std::nullopt;
    };
    return ApprovalService(m_app).approve(m_kind.code, request.number, m_app.Str_UserName, checks);
}

TradeApprovalOutcome TradeApproval::DJ_TD(const TradeApprovalRequest &request)
{
    if (!request.SecSH)
        return refused(u"当前操作员无此权限"_s, MessageIcon::Information);
    if (request.number.isEmpty())
        return refused(u"已核记录已空"_s, MessageIcon::Exclamation);
    const auto checks = [&](const ApprovalDocument &doc) -> std::optional<Refusal> {
        const OpenPeriod period = storedOpenPeriod(m_app);
        // A till document goes by the month it was posted into, whatever its date (the service
        // refuses one posted into a closed month); any other by its date.
        if (!doc.postedMonth && !period.contains(doc.date))
            return Refusal{u"只有在会计期间的单据才可退单"_s, MessageIcon::Information};
        return std::nullopt;
    };
    return ApprovalService(m_app).reverse(m_kind.code, request.number, m_app.Str_UserName, checks);
}

} // namespace jxc
