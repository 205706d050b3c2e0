#pragma once

#include <QStringList>

namespace jxc {

class Database;

// The storage locations of kc_hwmc. Nothing in the program adds, renames or removes them: the
// rows ship with the database. Every location list walks the rows in the table's own order and
// puts its own first item before the names; a location written into documents or the ledger
// without a row here still counts there, it only cannot be picked.
class Locations {
public:
    explicit Locations(const Database &db) : m_db(db) {}

    // HWMC of every row, in the table's own order.
    QStringList names() const;

    // The line grid's location cell: one blank, then the names.
    QStringList lineGridList() const;
    // The document-defaults dialog: "(无缺省)" (preselected), then the names.
    QStringList documentDefaultsList() const;
    // The criteria dialogs of the sales and purchase reports and the ranking: "(全部)"
    // (preselected, no location filter), then the names.
    QStringList reportCriteriaList() const;
    // The stock ledger's criteria dialog: "(总仓)", then the names.
    QStringList stockLedgerCriteriaList() const;

private:
    const Database &m_db;
};

} // namespace jxc
