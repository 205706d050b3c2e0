#pragma once

#include "core/openperiod.h"
#include "documents/lines/approvalservice.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/documentmessage.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace jxc {

struct AppState;

// What the window knows when 审核 or 退单 is pressed.
struct TradeApprovalRequest {
    bool SecSH = false;      // the approve right of the window's rights object
    QString number;          // the number of the record bar's current row; empty when the list is empty
    bool linesShown = false; // the grid holds the lines of the document as last shown
    // Asked inside the approval's transaction: whether the stored document is no longer as the
    // window showed it, another workstation having stored a change since. None: not asked.
    std::function<bool()> changedSinceShown{};
};

// Done, or refused with the message to show. A database failure is no outcome: it throws
// DbError after everything was rolled back.
using TradeApprovalOutcome = ApprovalResult;

// Approval (审核, DJ_SH) and reversal (退单, DJ_TD) of a trade document of any kind.
//
// The checks run in the window's order and the first that fails refuses: right, empty list,
// lines, location, period, and stock where the kind checks it, for approval; right, empty list,
// status, period for reversal. In both a till document goes by the month it was posted into
// instead of its date: one in the open month (0) passes whatever its date, and is approved into
// it again as the till posted it (one posted into a closed month ApprovalService::reverse
// refuses; one an earlier version's reversal set back, marked with its month, goes by its
// date). The period message carries the kind's icon. The period is the one stored, read under the write
// lock, not the cached one: another workstation may have closed the month or taken a closing
// back since this one loaded its settings, which then follow (storedOpenPeriod). Approving a kind
// that remembers prices stores the customer's prices (Xs_Khbj) when 记录交易价格 is on.
// Everything from the lines check on runs inside the approval's one transaction, on the document
// as stored, together with the status change and the posting (ledger and voucher): a document
// approved, reversed or deleted meanwhile elsewhere is judged as it now stands, and a refusal or
// failure writes nothing. Approval refuses first, there, a document stored since the window
// showed it (changedSinceShown), with RecordChanged::approvalMessage(): nobody saw its figures.
class TradeApproval {
public:
    TradeApproval(AppState &app, const DocumentKind &kind);

    TradeApprovalOutcome DJ_SH(const TradeApprovalRequest &request);
    TradeApprovalOutcome DJ_TD(const TradeApprovalRequest &request);

    // The stock check: for each goods on the stored lines (by code, ascending) the quantity
    // asked for is the sum of its lines' SL, the stock the sum of QCSL + LRSL - LCSL over every
    // open-period (QJ 0) ledger row of the goods at any location, size (规格), colour, batch or work
    // order; no row gives 0. The first goods whose quantity exceeds its stock is refused with
    // "【code】 库存量不足，不允许审核". Quantities are compared to four decimals, as they post.
    std::optional<DocumentMessage> KC_Check(const QString &number) const;

    // The approval's refusal of a date outside the open period, naming that period; its lines
    // are separated by carriage returns.
    static QString periodMessage(const OpenPeriod &period);

private:
    AppState &m_app;
    const DocumentKind &m_kind;
};

} // namespace jxc
