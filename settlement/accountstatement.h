#pragma once

#include "controls/sqlfilter.h"
#include "core/database.h"
#include "settlement/statementspec.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>

class QSqlQuery;

namespace jxc {

class ReportGrid;

// The period and the filter of one statement window.
struct StatementQuery {
    QDate Date_Qc;   // the first day of the period
    QDate Date_Qm;   // the last day of the period
    SqlFilter where; // StatementWhere::filter; it bounds the vouchers by Date_Qm
};

// The customer and supplier account statements over the approved vouchers of one side of
// FzCw_Pzk, joined to the side's partner file: one implementation, the side's tables and
// captions from StatementSpec. Balances are plain signed sums of vouchers; nothing is written.
//
// BrushHz, the summary: one grouped query with conditional sums, one row per partner in the
// order of the code, then the light yellow total row. BrushMx, the detail: one query of the
// vouchers in order of partner, date and number, read once, writing per partner a light cyan
// opening row (the balance brought forward by the vouchers before Date_Qc), a row per voucher of
// the period with the running balance and a light yellow closing row.
//
// Partner codes compare as the database compares them, ignoring the case of ASCII letters: a
// receipt stored as "a01" belongs to the customer "A01" and shows in one block with its bills.
//
// Both fills first write the caption row, so a query the database refuses (DbError, thrown)
// leaves the caption row alone; then they write each row as the query reads it, keeping no
// list of the result.
class AccountStatement {
public:
    AccountStatement(const Database &db, StatementSide side);

    const StatementSpec &spec() const { return m_spec; }

    // Returns the number of partner rows (the total row not counted).
    int BrushHz(ReportGrid &grid, const StatementQuery &query) const;
    void BrushMx(ReportGrid &grid, const StatementQuery &query) const;

    // The two queries and their values (the benchmark times them on their own).
    QString summarySql(const StatementQuery &query, QVariantList &params) const;
    QString detailSql(const StatementQuery &query, QVariantList &params) const;

private:
    void headedRows(ReportGrid &grid, const QStringList &captions, const std::array<int, 11> &widths,
                    const QString &sql, const QVariantList &params,
                    const std::function<void(const QSqlQuery &)> &onRow) const;
    QString fromWhere(const StatementQuery &query, QVariantList &params, bool withoutDeposits) const;

    const Database &m_db;
    const StatementSpec &m_spec;
};

} // namespace jxc
