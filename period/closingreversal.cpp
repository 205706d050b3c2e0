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
};

// The ledger's keys match without the case of the letters A to Z, so codes that differ only in
// it are one place. The file keeps other letters ("É", "é") apart, and so does this; a server
// whose character type folds them keeps one row for both, which this then finds beyond what
// either spelling's documents move: a refusal, never stock lost.
QString caseless(const QString &code)
{
    QString out = code;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}
using Place = std::pair<QString, QString>;
Place placeOf(const QString &goods, const QString &location)
{
    return {caseless(goods), caseless(location)};
}

// Whether a figure of the open rows holds more than the documents account for: it lies further
// from zero than theirs, or on the other side of zero. A movement the documents lack is lost
// either way; a return at the till is an issue of a negative quantity. Less than the documents
// is not a loss: what they post again is all there.
template <typename T> bool beyond(T held, T documented)
{
    const T zero{};
    return documented >= zero ? (held > documented || held < zero) : (held < documented || held > zero);
}

// Whether the open rows of a goods and location hold more than the approved and posted
// documents dated from S to E move there. The lines are the ones the stock repair books for the
// period: trade documents and till sales, and the stock documents, work orders and transfers
// that only the repair brings into the ledger. Each moves what posting it moves: its quantity
// to four decimals and, coming in, its amount. The trade documents go back to unapproved and
// post the same again; the posted stock documents go with the open rows, as the reversal means
// them to. The issued amount is not compared: approving a sale or a purchase return writes none,
// so the amount a till sale or a repair wrote would not come back from its document either.
bool holdsUndocumentedMovements(const Database &db, const QDate &S, const QDate &E)
{
    std::map<Place, Moved> documented;
    StockRepair::postedLines(db, S, E, [&documented](const StockRepair::PostedLine &line) {
        Moved &m = documented[placeOf(line.SPBH.toString(), line.HWMC.toString())];
        const qint64 quantity = units(clsSH::postedQuantity(line.SL));
        if (line.receipt) {
            m.in += quantity;
            m.inAmount += Currency::fromDb(line.JE);
        } else {
            m.out += quantity;
        }
    });
    std::map<Place, Moved> held;
    for (const StockLedgerReader::LocationMovements &row : StockLedgerReader(db).openMovements()) {
        Moved &m = held[placeOf(row.goods, row.location)];
        m.in += units(row.LRSL);
        m.inAmount += row.LRJE;
        m.out += units(row.LCSL);
    }
    for (const auto &[place, h] : held) {
        const auto found = documented.find(place);
        const Moved d = found == documented.end() ? Moved{} : found->second;
        if (beyond(h.in, d.in) || beyond(h.inAmount, d.inAmount) || beyond(h.out, d.out))
            return true;
    }
    return false;
}

// Whether deleting the open rows would lose stock that nothing gives back. The reopened month
// comes back from the ledger rows archived under its code; a month closed with an empty ledger
// has none, and rightly so. Without that archive an opening in the open rows has nothing to
// come back from: the open rows are its only record, as a rebuild that kept the open period's
// stock leaves them; and the movements come back only as far as the documents of the period
// left post them again. With the archive no rebuild has run since the month was closed (it
// deletes every closed period's rows).
bool losesStock(const Database &db, const PeriodBack &back)
{
    if (db.selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ = ? LIMIT 1"_s, {back.code}))
        return false;
    if (db.selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ = 0 AND (QCSL <> 0 OR QCJE <> 0) LIMIT 1"_s))
        return true;
    return holdsUndocumentedMovements(db, back.leftStart, back.leftEnd);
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
        if (losesStock(db, back)) {
            outcome.refusal = NoArchive;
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

QString ClosingReversal::StrQj2(int month)
{
    return Pad2(month);
}

} // namespace jxc
