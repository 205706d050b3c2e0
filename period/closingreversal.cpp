#include "period/closingreversal.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "core/sqldialect.h"
#include "core/valuehelpers.h"
#include "documents/lines/clssh.h"
#include "documents/lines/documentkind.h"
#include "period/documentstatus.h"
#include "period/stockrepair.h"
#include "pos/tillsettlement.h"

#include <optional>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace jxc {

const QString ClosingReversal::NoArchive = u"上一会计期间没有结转的库存记录，反结帐将清除当前库存，不能反结帐"_s;
const QString ClosingReversal::PeriodChanged = u"会计期间已改变，请核对当前会计期间后再反结帐"_s;

namespace {

// The goods and location spelled as one of the rows that differ holds them.
struct Place {
    QString goods, location;
};

// The first goods and location whose open rows move other than the approved and posted documents
// of the period from S to E, each way: received quantity and amount, issued quantity. The lines
// are the ones the stock repair books for the period: trade documents by their date, till
// documents by the month they were posted into, and the stock documents, work orders and
// transfers that only the repair brings into the ledger. Each moves what posting it moves: its
// quantity to four decimals and, coming in, its amount. The trade documents go back to
// unapproved and post the same again; the till documents are booked again into the month
// reopened; the posted stock documents go with the open rows, as the reversal means them to. So
// where the two sides are equal the reversal gives back what it deletes; where they differ a
// movement would be lost (kept by a rebuild that took its document, or booked here by a till
// sale stored without its month, dated after the period) or counted twice (such a sale dated in
// the period but booked into the month before, whose archive comes back). The issued amount is
// not compared: approving a sale or a purchase return writes none, and the repair writes the
// line amounts there.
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

// The approved till documents posted into the open month (their mark 0) booked again into the
// open rows, as their posting booked them: those the till posted through the till's posting,
// issued amount and price included, summed per location and goods (codes matched as the ledger
// matches them) with each line's quantity to four decimals, as the repair sums them, and so those
// approved again since, which are posted as the till posts; those an earlier version approved
// again in the sales window, which left that window's voucher where the till writes none, through
// that window's posting, their vouchers left as they are (ApprovalService tells them apart alike).
void carryTillDocuments(Database &db)
{
    const DocumentKind &k = DocumentKind::of(u"XS"_s);
    const QString posted = u"h.%1 = 1 AND h.%2 = 0"_s.arg(k.statusColumn, k.postedMonthColumn);
    const QString voucher = u"EXISTS (SELECT 1 FROM FzCw_Pzk v WHERE v.SYH = h.%1)"_s.arg(k.key);
    const QString place = u"COALESCE(m.HWMC, '') COLLATE NOCASE, COALESCE(m.SPBH, '') COLLATE NOCASE"_s;
    // The price the row keeps is the last sale's: the highest number, its last line.
    const QString sums =
        u"SELECT HWMC, SPBH, ROUND(SL, 4), JE, DJ FROM (SELECT COALESCE(m.HWMC, '') AS HWMC, "
        "COALESCE(m.SPBH, '') AS SPBH, m.DJ AS DJ, SUM(ROUND(m.SL, 4)) OVER (PARTITION BY %4) AS SL, "
        "SUM(m.JE) OVER (PARTITION BY %4) AS JE, "
        "ROW_NUMBER() OVER (PARTITION BY %4 ORDER BY h.%3 DESC, %5) AS latest "
        "FROM %1 h INNER JOIN %2 m ON h.%3 = m.%3 WHERE %6 AND NOT %7) d WHERE latest = 1"_s.arg(
            k.headerTable, k.lineTable, k.key, place, SqlDialect::orderTerm(u"m.FLH"_s, true), posted, voucher);
    // A failed write fails the whole reversal: no row needs a savepoint of its own, of which a
    // server would hold one lock each until the commit.
    UnguardedChanges whole(db);
    QList<DocumentLine> lines;
    for (const Row &r : db.select(sums)) {
        DocumentLine l;
        l.HWMC = r.value(0).toString();
        l.SPBH = r.value(1).toString();
        l.SL = r.value(2).toDouble();
        l.JE = Currency::fromDb(r.value(3));
        l.DJ = Currency::fromDb(r.value(4));
        lines << l;
    }
    TillSettlement::PostKc(db, lines);

    clsSH window(db);
    for (const Row &r : db.select(u"SELECT h.%1, h.%2 FROM %3 h WHERE %4 AND %5 ORDER BY h.%1"_s.arg(
             k.key, k.kindColumn, k.headerTable, posted, voucher)))
        window.postStock(r.value(1).toInt() == DocumentKind::of(u"XT"_s).kindValue ? u"XT"_s : u"XS"_s,
                         r.value(0).toString());
}

} // namespace

ClosingReversal::ClosingReversal(AppState &state) : m_state(state) {}

PeriodOutcome ClosingReversal::run(std::optional<int> shown)
{
    PeriodOutcome outcome;
    Database &db = m_state.db();
    {
        Transaction tx(db);
        // The period comes from the rows under the write lock, not from the cache: another
        // workstation may have closed or reversed since this one loaded it.
        if (shown && PeriodSettings(db).openCode() != *shown) {
            outcome.refusal = PeriodChanged;
            return outcome;
        }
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
    // After the open rows are gone, so that the restored rows are not deleted with them.
    db.exec(u"UPDATE Kc_kczz SET QJ = 0 WHERE QJ = ?"_s, {C});
    // A till document is never set back: one posted into the period left is posted into C now,
    // into the rows just restored, while its mark 0 still tells it from those posted into C,
    // whose movements came back with C's archive and which belong to the open month again.
    carryTillDocuments(db);
    reopenPostedMonth(db, C);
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
