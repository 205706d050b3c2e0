#pragma once

#include "core/database.h"
#include "core/messageicon.h"
#include "documents/lines/documentmessage.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace jxc {

struct AppState;
class clsSH;

// A refusal is said like every other message of the document windows: a text and its icon.
using Refusal = DocumentMessage;

// A trade document's header as read inside the approval's transaction.
struct ApprovalDocument {
    QString code;      // "XS", "XT", "JH" or "JT"
    QString number;    // XSDH or JHDH
    int status = 0;    // XSZT or JHZT: 0 unapproved, 1 approved
    QDate date;        // KPRQ; invalid when the document has none
    QVariant location; // HWMC as stored (NULL possible)
    int lineCount = 0; // stored lines of the document
    // The month a till document was posted into: 0 the open month, else a closed month's code;
    // nothing for every other document, which goes by its date.
    std::optional<int> postedMonth;
};

// Outcome of an approval or reversal: done, or refused with the message to show. Database
// failures are not an outcome: they throw DbError after everything was rolled back.
struct ApprovalResult {
    bool done = false;
    std::optional<Refusal> refusal;
};

// Approval (审核) and reversal (退单) of the four trade documents. Each call is one transaction:
// the document's status is read again inside it, so a document approved or reversed meanwhile by
// another window or workstation is refused instead of being posted twice; then the status and
// approver are stored and the document is posted through clsSH (ledger and voucher). A refusal
// or a failure anywhere leaves the document, the ledger and the vouchers as they were.
//
// The window's own checks (rights, lines, location, period, stock) run in `checks`, inside the
// same transaction, after the status test and before any write of the service. A check returns
// a refusal to stop (everything it wrote is undone too) or nothing to go on; it may write, e.g.
// copy the header's location onto the lines.
class ApprovalService {
public:
    static const QString PostedIntoClosedMonth; // "该零售单已记入已结转的会计期间，不能退单"

    using Checks = std::function<std::optional<Refusal>(const ApprovalDocument &)>;

    ApprovalService(Database &db, clsSH &posting);
    // The program's database and its one posting object.
    explicit ApprovalService(AppState &app);

    // Refuses "单据已审核，不能重复审核" when the stored document is already approved. Then sets
    // the status to 1 with the operator as approver and posts the document: a till document (it
    // keeps the month it was posted into) into the open month, marked with it, as the till posts
    // a sale (clsSH::postAsTill, no voucher); any other through clsSH::SH.
    ApprovalResult approve(const QString &code, const QString &number, const QString &operatorName,
                           const Checks &checks = {});
    // Refuses "单据还未审核无须退单" when the stored document is not approved, and, once `checks`
    // went on, PostedIntoClosedMonth for a till document posted into a month since closed:
    // its movements lie in that month's archive, not in the open rows. Then takes the posting
    // back as it was posted, a till document as the till posts, issued amount included (one that
    // an earlier version approved again in the sales window has that window's voucher and goes
    // back through clsSH::SH), and sets the status to 0 with the reversing operator as approver.
    ApprovalResult reverse(const QString &code, const QString &number, const QString &operatorName,
                           const Checks &checks = {});

    // The stored header of a document, or nothing when there is none. Throws
    // std::invalid_argument for a code other than the four.
    std::optional<ApprovalDocument> readDocument(const QString &code, const QString &number) const;

private:
    ApprovalResult run(const QString &code, const QString &number, const QString &operatorName, const Checks &checks,
                       bool approving);
    void storeStatus(const QString &code, const QString &number, int status, const QString &operatorName);

    Database &m_db;
    clsSH &m_posting;
};

} // namespace jxc
