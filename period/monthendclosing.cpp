#include "period/monthendclosing.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "period/documentstatus.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace jxc {

const QString MonthEndClosing::AlreadyClosed = u"本期已经结转，不能重复结转"_s;

namespace {

// Open rows that differ only in size, colour, batch or work order meet on one archived key and
// add up there, as does a row already stored under it. They are added up before the insert: a
// server lets one statement's upsert touch a row only once.
const QString ArchiveLedgerSql =
    u"INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL, QCJE, LRSL, LRJE, LCSL, LCJE, FPSL) "
    "SELECT ?, SPBH, HWMC, ROUND(SUM(QCSL), 4), SUM(QCJE), ROUND(SUM(LRSL), 4), SUM(LRJE), ROUND(SUM(LCSL), 4), "
    "SUM(LCJE), ROUND(SUM(FPSL), 4) FROM Kc_kczz WHERE QJ = 0 GROUP BY SPBH, HWMC "
    "ON CONFLICT (QJ, SPBH, HWMC, SPGG, SPYS, SPPC, ZYDH) DO UPDATE SET "
    "QCSL = ROUND(Kc_kczz.QCSL + excluded.QCSL, 4), QCJE = Kc_kczz.QCJE + excluded.QCJE, "
    "LRSL = ROUND(Kc_kczz.LRSL + excluded.LRSL, 4), LRJE = Kc_kczz.LRJE + excluded.LRJE, "
    "LCSL = ROUND(Kc_kczz.LCSL + excluded.LCSL, 4), LCJE = Kc_kczz.LCJE + excluded.LCJE, "
    "FPSL = ROUND(Kc_kczz.FPSL + excluded.FPSL, 4)"_s;

// Quantities stay at four decimals, as posting keeps them.
const QString RollLedgerSql = u"UPDATE Kc_kczz SET QCSL = ROUND(QCSL + LRSL - LCSL, 4), LRSL = 0, LCSL = 0, "
                              "QCJE = QCJE + LRJE - LCJE, LRJE = 0, LCJE = 0 WHERE QJ = 0"_s;

const QString StampLinesSql = u"UPDATE Kc_DJMX SET QJ = ? WHERE QJ = 0"_s;

// A month closed before and taken back by 反结账, which leaves the receivables as they are, still
// has them archived under its code, and the open rows hold the opening they were rolled to.
// Archiving and rolling those again would add a second archive and roll the openings to 0, so
// the archive is made the open rows again first, as the reversal does for the stock ledger; the
// month then closes as it did the first time.
const QString DropRolledReceivablesSql =
    u"DELETE FROM Xs_Yszz WHERE QJ = 0 AND EXISTS (SELECT 1 FROM Xs_Yszz WHERE QJ = ?)"_s;
const QString RestoreReceivablesSql = u"UPDATE Xs_Yszz SET QJ = 0 WHERE QJ = ?"_s;

const QString ArchiveReceivablesSql =
    u"INSERT INTO Xs_Yszz (QJ, KHBH, QCYE, DDJE, XHJE, XHSE, XTJE, XTSE, YSJE, YSJS, XJYH, YSZK, XSZR) "
    "SELECT ?, KHBH, QCYE, DDJE, XHJE, XHSE, XTJE, XTSE, YSJE, YSJS, XJYH, YSZK, XSZR FROM Xs_Yszz WHERE QJ = 0"_s;

// The old opening takes no part in the new one.
const QString RollReceivablesSql =
    u"UPDATE Xs_Yszz SET QCYE = YSJE - YSJS - YSZK, DDJE = 0, XHJE = 0, XHSE = 0, XTJE = 0, XTSE = 0, "
    "YSJE = 0, YSJS = 0, XJYH = 0, YSZK = 0, XSZR = 0 WHERE QJ = 0"_s;

} // namespace

MonthEndClosing::MonthEndClosing(AppState &state) : m_state(state) {}

PeriodOutcome MonthEndClosing::close(const PeriodBoxes &shown)
{
    PeriodOutcome outcome;
    Database &db = m_state.db();
    {
        Transaction tx(db);
        const PeriodStep step = PeriodSettings(db).YJ(shown);
        if (step.refusal) {
            outcome.refusal = step.refusal;
            return outcome;
        }
        // Only the ledger counts: a reversal restores it but leaves the receivables' archive,
        // which JzKczz takes back.
        if (db.selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ = ? LIMIT 1"_s, {step.LCurQj})) {
            outcome.refusal = AlreadyClosed;
            return outcome;
        }
        JzKczz(db, step.LCurQj);
        commitPeriodMove(tx, db, u"月结"_s, step.LCurQj, step.LNextQj);
        outcome.LCurQj = step.LCurQj;
        outcome.LNextQj = step.LNextQj;
    }
    outcome.done = true;
    reloadAfterCommit(m_state, outcome, m_reload ? m_reload : SettingsReload(Ini_SysXx));
    return outcome;
}

void MonthEndClosing::JzKczz(Database &db, int C)
{
    // Five statements that only stand together: half a carry-forward would count stock twice.
    if (!db.inTransaction())
        throw std::logic_error("MonthEndClosing::JzKczz must run inside the caller's transaction");
    db.exec(ArchiveLedgerSql, {C});
    db.exec(RollLedgerSql);
    db.exec(StampLinesSql, {C});
    stampPostedMonth(db, C);
    db.exec(DropRolledReceivablesSql, {C});
    db.exec(RestoreReceivablesSql, {C});
    db.exec(ArchiveReceivablesSql, {C});
    db.exec(RollReceivablesSql);
}

int MonthEndClosing::ClearZb(Database &db)
{
    return db.exec(u"DELETE FROM Kc_kczz WHERE QCSL = 0 AND LRSL = 0 AND LCSL = 0"_s);
}

} // namespace jxc
