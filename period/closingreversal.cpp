#include "period/closingreversal.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "core/stockledgerreader.h"
#include "core/valuehelpers.h"
#include "documents/lines/clssh.h"
#include "period/documentstatus.h"
#include "period/stockrepair.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace jxc {

const QString ClosingReversal::NoArchive = u"上一会计期间没有结转的库存记录，反结帐将清除当前库存，不能反结帐"_s;

namespace {

// A quantity in ten-thousandths: the ledger keeps quantities to four decimals.
qint64 units(double quantity)
{
    return qRound64(quantity * 10000.0);
}

// What moved, or would move, the ledger at one goods and location.
struct Moved {
    qint64 in = 0; // ten-thousandths
    Currency inAmount;
    qint64 out = 0;
    bool operator==(const Moved &) const = default;
};

// A goods and location as the ledger matches them (both codes folded by the engine's rule), and
// how they are spelled for the operator.
using Place = std::pair<QString, QString>;
struct Tally {
    QString goods, location;
    Moved held, documented;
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
std::optional<Tally> firstDifference(const Database &db, const QDate &S, const QDate &E)
{
    std::map<Place, Tally> places;
    StockRepair::postedLines(db, S, E, [&places](const StockRepair::PostedLine &line) {
        Tally &t = places[{line.goodsKey, line.locationKey}];
        if (t.goods.isNull()) {
            t.goods = line.SPBH.toString();
            t.location = line.HWMC.toString();
        }
        const qint64 quantity = units(clsSH::postedQuantity(line.SL));
        if (line.receipt) {
            t.documented.in += quantity;
            t.documented.inAmount += Currency::fromDb(line.JE);
        } else {
            t.documented.out += quantity;
        }
    });
    for (const StockLedgerReader::LocationMovements &row : StockLedgerReader(db).openMovements()) {
        Tally &t = places[{row.goodsKey, row.locationKey}];
        if (t.goods.isNull()) {
            t.goods = row.goods;
            t.location = row.location;
        }
        t.held.in += units(row.LRSL);
        t.held.inAmount += row.LRJE;
        t.held.out += units(row.LCSL);
    }
    for (const auto &[place, t] : places)
        if (!(t.held == t.documented))
            return t;
    return std::nullopt;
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
    const std::optional<Tally> differing = firstDifference(db, back.leftStart, back.leftEnd);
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
