#include "period/closingreversal.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "core/valuehelpers.h"
#include "period/documentstatus.h"
#include "period/stockrepair.h"

#include <optional>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace jxc {

const QString ClosingReversal::NoArchive = u"上一会计期间没有结转的库存记录，反结帐将清除当前库存，不能反结帐"_s;

namespace {

// The goods and location spelled as one of the rows that differ holds them.
struct Place {
    QString goods, location;
};

// The first goods and location whose open rows move other than the approved and posted documents
// dated from S to E, each way: received quantity and amount, issued quantity. The lines are the
// ones the stock repair books for the period: trade documents and till sales, and the stock
// documents, work orders and transfers that only the repair brings into the ledger. Each moves
// what posting it moves: its quantity to four decimals and, coming in, its amount. The trade
// documents go back to unapproved and post the same again; the posted stock documents go with
// the open rows, as the reversal means them to. So where the two sides are equal the reversal
// gives back what it deletes; where they differ a movement would be lost (kept by a rebuild that
// took its document, or booked here by a till sale dated after the period) or counted twice (a
// till sale dated in the period but booked into the month before, whose archive comes back).
// The issued amount is not compared: approving a sale or a purchase return writes none, so the
// amount a till sale or a repair wrote would not come back from its document either.
//
// One statement: the open rows count plus, the documents' lines minus, summed per goods and
// location as the ledger tells codes apart (without letter case, as its keys compare on either
// engine); only a place left with something other than zero comes back. Quantities are kept to
// four decimals, so a sum nearer zero than that is zero.
std::optional<Place> firstDifference(const Database &db, const QDate &S, const QDate &E)
{
    QVariantList binds;
    const QString documents = StockRepair::postedLinesSelect(S, E, binds);
    const QString sql =
        u"SELECT MIN(SPBH), MIN(HWMC) FROM ("
        "SELECT SPBH, HWMC, LRSL AS QI, LRJE AS AI, LCSL AS QO FROM Kc_kczz WHERE QJ = 0 "
        "UNION ALL SELECT SPBH, HWMC, CASE WHEN DJLB = 0 THEN -SL ELSE 0.0 END, "
        "CASE WHEN DJLB = 0 THEN -COALESCE(JE, 0) ELSE 0 END, CASE WHEN DJLB = 0 THEN 0.0 ELSE -SL END FROM (%1) d"
        ") x GROUP BY COALESCE(SPBH, '') COLLATE NOCASE, COALESCE(HWMC, '') COLLATE NOCASE "
        "HAVING ROUND(SUM(QI), 4) <> 0 OR SUM(AI) <> 0 OR ROUND(SUM(QO), 4) <> 0 LIMIT 1"_s.arg(documents);
    const std::optional<Row> row = db.selectOne(sql, binds);
    if (!row)
        return std::nullopt;
    return Place{row->value(0).toString(), row->value(1).toString()};
}

// Why the reversal would not give back exactly what it deletes, if so. The reopened month comes
// back from the ledger rows archived under its code (a month closed with an empty ledger has
// none, and rightly so); the open rows' movements come back only as far as the documents of the
// period left post them again. Without that archive an opening in the open rows has nothing to
// come back from: the open rows are its only record, as a rebuild that kept the open period's
// stock leaves them. (With the archive no rebuild has run since the month was closed: it
// deletes every closed period's rows.)
std::optional<QString> lossOrDouble(const Database &db, const PeriodBack &back)
{
    const bool archived = db.selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ = ? LIMIT 1"_s, {back.code}).has_value();
    if (!archived && db.selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ = 0 AND (QCSL <> 0 OR QCJE <> 0) LIMIT 1"_s))
        return ClosingReversal::NoArchive;
    const std::optional<Place> differing = firstDifference(db, back.leftStart, back.leftEnd);
    if (!differing)
        return std::nullopt;
    // Without the archive the open rows are the only record of what they hold.
    if (!archived)
        return ClosingReversal::NoArchive;
    return ClosingReversal::MovementsDiffer(differing->goods, differing->location);
}

} // namespace

ClosingReversal::ClosingReversal(AppState &state) : m_state(state) {}

PeriodOutcome ClosingReversal::run()
{
    PeriodOutcome outcome;
    Database &db = m_state.db();
    {
        Transaction tx(db);
        // The period comes from the rows under the write lock, not from the cache: another
        // workstation may have closed or reversed since this one loaded it.
        const PeriodBack back = PeriodSettings(db).FJ();
        if (back.refusal) {
            outcome.refusal = back.refusal;
            return outcome;
        }
        if (const std::optional<QString> why = lossOrDouble(db, back)) {
            outcome.refusal = why;
            return outcome; // the period rows FJ wrote are rolled back
        }
        Fjz(db, back.leftStart, back.leftEnd, back.code);
        commitPeriodMove(tx, db, u"反结帐"_s, back.leftCode, back.code);
        outcome.LCurQj = back.code;
    }
    outcome.done = true;
    reloadAfterCommit(m_state, outcome, m_reload ? m_reload : SettingsReload(Ini_SysXx));
    return outcome;
}

void ClosingReversal::Fjz(Database &db, const QDate &S, const QDate &E, int C)
{
    // Half a reversal would leave the period moved with its ledger lost or doubled.
    if (!db.inTransaction())
        throw std::logic_error("ClosingReversal::Fjz must run inside the caller's transaction");
    db.exec(u"DELETE FROM Kc_kczz WHERE QJ = 0"_s);
    // The lines are found through their headers' date and status, so they go first.
    db.exec(u"DELETE FROM Kc_DJMX WHERE KCDH IN (SELECT KCDH FROM Kc_DJ WHERE RQ BETWEEN ? AND ? AND DJZT = 1)"_s,
            {S, E});
    db.exec(u"DELETE FROM Kc_DJ WHERE RQ BETWEEN ? AND ? AND DJZT = 1"_s, {S, E});
    resetDocumentStatus(db, S, E);
    // The till documents posted into C stay approved, whatever their date: their movements come
    // back with C's archive. After the reset, so that they are not set back with the others.
    reopenPostedMonth(db, C);
    // After the open rows are gone, so that the restored rows are not deleted with them.
    db.exec(u"UPDATE Kc_kczz SET QJ = 0 WHERE QJ = ?"_s, {C});
}

QString ClosingReversal::MovementsDiffer(const QString &goods, const QString &location)
{
    const QString place = location.isEmpty() ? goods + u' ' : u"%1（货位 %2）"_s.arg(goods, location);
    return u"当前库存中货品 %1的本期进出与本期已审核的单据不符（如零售单记入了其日期以外的会计期间），"
           "反结帐将使这部分库存丢失或重复，不能反结帐"_s.arg(place);
}

QString ClosingReversal::StrQj2(int month)
{
    return Pad2(month);
}

} // namespace jxc
