#pragma once

#include "core/currency.h"
#include "core/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace jxc {

// Thrown inside a change of a voucher that another workstation deleted meanwhile.
class VoucherDeleted : public DbError {
public:
    VoucherDeleted() : DbError(DbErrorKind::Other, message()) {}
    static QString message() { return QStringLiteral("记录已被删除"); }
};

// One row of FzCw_Pzk as a posted document writes it.
struct VoucherRow {
    QString SYH{};  // the voucher's number (the document number of a posted document)
    int QJ = 0;     // period
    QString PZLX{}; // 销售单, 销退单, 进货单, 进退单, 收款单, 付款单
    QString PZXZ{}; // 应收凭证 / 应付凭证
    QDate RQ{};     // stored NULL when invalid
    QString JSFS{}; // settlement way; never NULL
    QString JSPH{};
    QString YWDH{};
    QString KHBH{}; // customer or supplier
    QString GZBH{};
    QString JBRY{};
    QString BMMC{};
    bool SH = false;
    bool GZ = false;
    QString PZZY{}; // memo
    Currency JFHJ{};
    Currency DFHJ{};
};

// The voucher table FzCw_Pzk with its lines FzCw_Pzkmx, for posting and for the receipts and
// payments. Every value is bound; a voucher's lines always go with it.
class VoucherStore {
public:
    explicit VoucherStore(Database &db) : m_db(db) {}

    void insert(const VoucherRow &row);
    // Deletes the voucher's lines, then the voucher. True when there was a voucher.
    bool remove(const QString &SYH);
    // The same inside the caller's transaction, whose failure undoes both (posting): no
    // savepoint of its own.
    void removeWithin(const QString &SYH);
    // Deletes the voucher's lines only (the record bar deletes the voucher row itself).
    int removeLines(const QString &SYH);

    // SH of the stored voucher; nullopt when there is none.
    std::optional<bool> approved(const QString &SYH) const;
    // Sets SH and nothing else. False when there is no such voucher.
    bool setApproved(const QString &SYH, bool approved);
    // Throws VoucherDeleted when the voucher is gone and DocumentApproved when it is approved:
    // run inside the transaction of a change, it keeps an approved voucher unchanged.
    void refuseChange(const QString &SYH) const;

private:
    Database &m_db;
};

} // namespace jxc
