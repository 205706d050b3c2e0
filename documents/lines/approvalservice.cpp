#include "documents/lines/approvalservice.h"

#include "core/appstate.h"
#include "documents/lines/clssh.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/voucherstore.h"

namespace jxc {

const QString ApprovalService::PostedIntoClosedMonth = QStringLiteral("该零售单已记入已结转的会计期间，不能退单");

namespace {

ApprovalResult refused(const QString &text, MessageIcon icon)
{
    return ApprovalResult{false, Refusal{text, icon}};
}

} // namespace

ApprovalService::ApprovalService(Database &db, clsSH &posting) : m_db(db), m_posting(posting) {}

ApprovalService::ApprovalService(AppState &app) : ApprovalService(app.db(), Cls_SH(app)) {}

std::optional<ApprovalDocument> ApprovalService::readDocument(const QString &code, const QString &number) const
{
    const DocumentKind &t = DocumentKind::of(code);
    // The header and the number of its lines in one statement.
    const QString month = t.postedMonthColumn.isEmpty() ? QStringLiteral("NULL") : t.postedMonthColumn;
    const auto header =
        m_db.selectOne(QStringLiteral("SELECT %1, KPRQ, HWMC, (SELECT count(*) FROM %4 WHERE %3 = ?), %5 "
                                      "FROM %2 WHERE %3 = ?")
                           .arg(t.statusColumn, t.headerTable, t.key, t.lineTable, month),
                       {number, number});
    if (!header)
        return std::nullopt;
    ApprovalDocument doc;
    doc.code = code;
    doc.number = number;
    doc.status = header->value(0).toInt();
    const QVariant date = header->value(1);
    if (!date.isNull())
        doc.date = QDate::fromString(date.toString().left(10), Qt::ISODate);
    doc.location = header->value(2);
    doc.lineCount = header->value(3).toInt();
    if (!header->value(4).isNull())
        doc.postedMonth = header->value(4).toInt();
    return doc;
}

void ApprovalService::storeStatus(const QString &code, const QString &number, int status, const QString &operatorName)
{
    const DocumentKind &t = DocumentKind::of(code);
    const int changed = m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, SHRY = ? WHERE %3 = ? AND %2 = ?")
                                      .arg(t.headerTable, t.statusColumn, t.key),
                                  {status, operatorName, number, 1 - status});
    // The status was read in this same transaction; anything else is a broken database.
    if (changed != 1)
        throw DbError(DbErrorKind::Other, QStringLiteral("单据状态未能保存：%1").arg(number));
}

ApprovalResult ApprovalService::approve(const QString &code, const QString &number, const QString &operatorName,
                                        const Checks &checks)
{
    return run(code, number, operatorName, checks, true);
}

ApprovalResult ApprovalService::reverse(const QString &code, const QString &number, const QString &operatorName,
                                        const Checks &checks)
{
    return run(code, number, operatorName, checks, false);
}

ApprovalResult ApprovalService::run(const QString &code, const QString &number, const QString &operatorName,
                                    const Checks &checks, bool approving)
{
    DocumentKind::of(code); // refuse an unknown code before taking the write lock

    // BEGIN IMMEDIATE: a second workstation approving the same document waits here and then
    // reads the status the first one stored.
    Transaction tx(m_db);
    const auto doc = readDocument(code, number);
    if (!doc) {
        // Deleted by another workstation since the window loaded its list.
        return approving ? refused(QStringLiteral("未核记录已空"), MessageIcon::Exclamation)
                         : refused(QStringLiteral("已核记录已空"), MessageIcon::Exclamation);
    }
    if (approving && doc->status != 0)
        return refused(QStringLiteral("单据已审核，不能重复审核"), MessageIcon::Information);
    if (!approving && doc->status == 0)
        return refused(QStringLiteral("单据还未审核无须退单"), MessageIcon::Information);

    if (checks) {
        if (auto refusal = checks(*doc))
            return ApprovalResult{false, std::move(refusal)};
    }
    // Taken back from the open rows, a movement that lies in a closed month's archive would be
    // counted out twice.
    if (!approving && doc->postedMonth.value_or(0) != 0)
        return refused(PostedIntoClosedMonth, MessageIcon::Information);

    // Approval stores the status before posting; reversal takes the posting back first. Any
    // failure from here on undoes the whole approval.
    UnguardedChanges whole(m_db);
    if (approving) {
        storeStatus(code, number, 1, operatorName);
        // A till document taken back is posted now into the open month, whatever month it had,
        // as the till posts a sale.
        if (doc->postedMonth) {
            const DocumentKind &t = DocumentKind::of(code);
            m_db.exec(
                QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 = ?").arg(t.headerTable, t.postedMonthColumn, t.key),
                {number});
            m_posting.postAsTill(true, number);
        } else {
            m_posting.SH(code, true, number);
        }
    } else {
        // A till document goes back as it was posted: as the till posts, or, approved again in
        // the sales window by an earlier version, which left that window's voucher, as the window
        // posts.
        const bool hasVoucher = VoucherStore(m_db).approved(number).has_value();
        if (doc->postedMonth && !hasVoucher)
            m_posting.postAsTill(false, number);
        else
            m_posting.SH(code, false, number);
        storeStatus(code, number, 0, operatorName);
    }
    tx.commit();
    return ApprovalResult{true, std::nullopt};
}

} // namespace jxc
