#include "period/closingreversal.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "core/valuehelpers.h"
#include "period/documentstatus.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace jxc {

const QString ClosingReversal::NoArchive = u"上一会计期间没有结转的库存记录，反结帐将清除当前库存，不能反结帐"_s;

namespace {

// Whether deleting the open rows would lose stock that nothing gives back. The reopened month
// comes back from the ledger rows archived under its code; a month closed with an empty ledger
// has none, and rightly so. An opening in the open rows without that archive has nothing to
// come back from: the open rows are its only record, as a rebuild that kept the open period's
// stock leaves them.
// Movements come from the documents of the period left, which go back to unapproved and post
// again once that period is open; only when none is left (a rebuild took them) would they be
// lost as well.
bool losesStock(const Database &db, const PeriodBack &back)
{
    if (db.selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ = ? LIMIT 1"_s, {back.code}))
        return false;
    if (db.selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ = 0 AND (QCSL <> 0 OR QCJE <> 0) LIMIT 1"_s))
        return true;
    return db.selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ = 0 AND (LRSL <> 0 OR LRJE <> 0 OR LCSL <> 0 OR "
                        "LCJE <> 0) LIMIT 1"_s) &&
           !hasDocumentsToSetBack(db, back.leftStart, back.leftEnd);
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
        tx.commit();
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
