/*
 * Stores vouchers in FzCw_Pzk and their lines in FzCw_Pzkmx, binding every value through the
 * shared Database. Each delete removes the lines before the voucher row. remove does this in a
 * transaction of its own, and removeWithin does it in the caller's. refuseChange reads SH through
 * approved and rejects a change to a voucher that is gone or approved.
 */
#include "documents/lines/voucherstore.h"

#include "documents/lines/documentapproved.h"

#include <stdexcept>

namespace jxc {

void VoucherStore::insert(const VoucherRow &row)
{
    // An invalid RQ is bound as a null QVariant, so the column gets NULL. The two currency totals
    // are wrapped with QVariant::fromValue.
    m_db.exec(
        QStringLiteral("INSERT INTO FzCw_Pzk (SYH, QJ, PZLX, PZXZ, RQ, JSFS, JSPH, YWDH, KHBH, GZBH, JBRY, "
                       "BMMC, SH, GZ, PZZY, JFHJ, DFHJ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {row.SYH, row.QJ, row.PZLX, row.PZXZ, row.RQ.isValid() ? QVariant(row.RQ) : QVariant(), row.JSFS, row.JSPH,
         row.YWDH, row.KHBH, row.GZBH, row.JBRY, row.BMMC, row.SH, row.GZ, row.PZZY, QVariant::fromValue(row.JFHJ),
         QVariant::fromValue(row.DFHJ)});
}

bool VoucherStore::remove(const QString &SYH)
{
    Transaction tx(m_db);
    removeLines(SYH);
    // n counts only deleted voucher rows; the count from removeLines is dropped. Orphan lines with
    // no voucher row are still deleted, but the result is false.
    const int n = m_db.exec(QStringLiteral("DELETE FROM FzCw_Pzk WHERE SYH = ?"), {SYH});
    // Both deletes come before the commit, so an exception from either one skips it.
    tx.commit();
    return n > 0;
}

void VoucherStore::removeWithin(const QString &SYH)
{
    // The caller must already hold a transaction; this refuses rather than opening one, so the
    // caller's rollback covers both deletes.
    if (!m_db.inTransaction())
        throw std::logic_error("VoucherStore::removeWithin runs inside the caller's transaction");
    removeLines(SYH);
    m_db.exec(QStringLiteral("DELETE FROM FzCw_Pzk WHERE SYH = ?"), {SYH});
}

int VoucherStore::removeLines(const QString &SYH)
{
    return m_db.exec(QStringLiteral("DELETE FROM FzCw_Pzkmx WHERE SYH = ?"), {SYH});
}

std::optional<bool> VoucherStore::approved(const QString &SYH) const
{
    const QVariant v = m_db.scalar(QStringLiteral("SELECT SH FROM FzCw_Pzk WHERE SYH = ?"), {SYH});
    // An invalid result is taken as no voucher with this SYH, which is distinct from an unapproved
    // one.
    if (!v.isValid())
        return std::nullopt;
    // Any nonzero SH counts as approved.
    return v.toInt() != 0;
}

bool VoucherStore::setApproved(const QString &SYH, bool approved)
{
    // exec's affected-row count tells whether the voucher existed. Only SH is touched.
    return m_db.exec(QStringLiteral("UPDATE FzCw_Pzk SET SH = ? WHERE SYH = ?"), {approved, SYH}) > 0;
}

void VoucherStore::refuseChange(const QString &SYH) const
{
    // The existence check comes first, so a deleted voucher reports VoucherDeleted, never
    // DocumentApproved.
    const std::optional<bool> sh = approved(SYH);
    if (!sh)
        throw VoucherDeleted();
    if (*sh)
        throw DocumentApproved();
}

} // namespace jxc
