/*
 * Checks and runs the approval and the reversal of a sales document. DJ_SH and DJ_TD first refuse
 * on the request alone: no right, an empty list, or no shown lines. They then give ApprovalService
 * a check lambda, which it runs against the document as stored. A refusal from either stage
 * becomes a SalesApprovalOutcome carrying its text and icon. Stock is compared in whole
 * ten-thousandths of a unit.
 */
#include "documents/sales/salesapproval.h"

#include "core/appstate.h"
#include "core/valuehelpers.h"
#include "documents/lines/approvalservice.h"
#include "documents/sales/salesdocumentstore.h"

#include <QtMath>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

SalesApprovalOutcome refused(const QString &text, MessageIcon icon)
{
    return SalesApprovalOutcome{false, SalesMessage{text, icon}};
}

SalesApprovalOutcome outcomeOf(const ApprovalResult &result)
{
    if (result.done)
        return SalesApprovalOutcome{true, std::nullopt};
    // A result that is not done and carries no refusal yields a default Refusal, so the outcome is
    // refused with its default text and icon.
    const Refusal r = result.refusal.value_or(Refusal{});
    return refused(r.text, r.icon);
}

Refusal refusal(const SalesMessage &m)
{
    return Refusal{m.text, m.icon};
}

// A quantity in ten-thousandths: the lines post their quantities to four decimals, and sums of
// doubles must not refuse 0.1 + 0.2 against a stock of 0.3.
qint64 quantityUnits(double value)
{
    // Digits past the fourth decimal are rounded away: 1.23456 gives 12346, and 0.1 + 0.2 gives
    // 3000, the same as 0.3.
    return qRound64(value * 10000.0);
}

} // namespace

SalesApproval::SalesApproval(AppState &app, const SalesSpec &spec) : m_app(app), m_spec(spec) {}

bool SalesApproval::inPeriod(const AppState &app, const QDate &date)
{
    // A date that is not valid passes. Only a real date before Date_CurQc or after Date_CurQm is
    // out of period; both ends are inclusive.
    if (!date.isValid())
        return true;
    return !(date < app.Date_CurQc || date > app.Date_CurQm);
}

QString SalesApproval::periodMessage(const AppState &app)
{
    return u"开票日期不在当前的会计期间内 "_s + u"\n\n"_s + u"当前会计期间（"_s + QString::number(app.Int_CurQj) +
           u"）的范围："_s + u"\n"_s + DateText(app.Date_CurQc) + u" 至 "_s + DateText(app.Date_CurQm);
}

std::optional<SalesMessage> SalesApproval::KC_Check(const QString &number) const
{
    // Returns at the first goods whose asked quantity exceeds its stock. A document with no stock
    // needs passes.
    for (const SalesDocumentStore::StockNeed &need : SalesDocumentStore(m_app.db()).stockNeeds(number)) {
        if (quantityUnits(need.asked) > quantityUnits(need.stock))
            return SalesMessage{u"【"_s + need.goods + u"】 库存量不足，不允许审核"_s, MessageIcon::Information};
    }
    return std::nullopt;
}

SalesApprovalOutcome SalesApproval::DJ_SH(const SalesApprovalRequest &request)
{
    // The cheap checks run in a fixed order: right, then number, then shown lines. The first
    // failure decides the message.
    if (!request.SecSH)
        return refused(u"当前操作员无此权限"_s, MessageIcon::Information);
    if (request.number.isEmpty())
        return refused(u"未核记录已空"_s, MessageIcon::Exclamation);
    const SalesMessage noLines{u"没有明细记录"_s, MessageIcon::Exclamation};
    if (!request.linesShown)
        return refused(noLines.text, noLines.icon);

    SalesDocumentStore store(m_app.db());
    // ApprovalService calls this with the stored document. Captures are by reference, so store and
    // m_app must outlive the approve call.
    const auto checks = [&](const ApprovalDocument &doc) -> std::optional<Refusal> {
        // The document as stored now, not as the window last showed it.
        if (doc.lineCount == 0)
            return refusal(noLines);
        if (!IsNotBlank(doc.location))
            return Refusal{u"请选择货位"_s, MessageIcon::Information};
        if (!inPeriod(m_app, doc.date))
            return Refusal{periodMessage(m_app), MessageIcon::None};
        // When Bo_SysFkc is set, the stock check is skipped entirely.
        if (!m_app.Bo_SysFkc) {
            if (const auto shortage = KC_Check(doc.number))
                return refusal(*shortage);
        }
        // Runs only after every check has passed, just before the lambda reports no refusal.
        store.MX_HWMC(doc.number);
        return std::nullopt;
    };
    return outcomeOf(ApprovalService(m_app).approve(m_spec.code, request.number, m_app.Str_UserName, checks));
}

SalesApprovalOutcome SalesApproval::DJ_TD(const SalesApprovalRequest &request)
{
    if (!request.SecSH)
        return refused(u"当前操作员无此权限"_s, MessageIcon::Information);
    if (request.number.isEmpty())
        return refused(u"已核记录已空"_s, MessageIcon::Exclamation);
    // A reversal checks only the period, with its own message; no stock or location test applies.
    const auto checks = [&](const ApprovalDocument &doc) -> std::optional<Refusal> {
        if (!inPeriod(m_app, doc.date))
            return Refusal{u"只有在会计期间的单据才可退单"_s, MessageIcon::Information};
        return std::nullopt;
    };
    return outcomeOf(ApprovalService(m_app).reverse(m_spec.code, request.number, m_app.Str_UserName, checks));
}

} // namespace jxc
