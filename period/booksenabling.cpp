#include "period/booksenabling.h"

#include "core/appstate.h"
#include "core/bookname.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "core/shownrows.h"
#include "core/systemsettings.h"

using namespace Qt::StringLiterals;

namespace jxc {

const QString BooksEnabling::ReenableQuestion = u"帐本已有结转记录，重新启用将重新设置当前会计期间，是否继续?"_s;

BooksEnabling::BooksEnabling(AppState &state) : m_state(state) {}

QString BooksEnabling::bookName(ShownRows *shown) const
{
    return readBookName(m_state.db(), shown);
}

bool BooksEnabling::hasClosedPeriods() const
{
    return m_state.db().selectOne(u"SELECT 1 FROM Kc_kczz WHERE QJ <> 0 LIMIT 1"_s).has_value();
}

PeriodOutcome BooksEnabling::enable(const PeriodBoxes &boxes, const QString &name, const ShownRows &shown,
                                    bool reenableAgreed)
{
    PeriodOutcome outcome;
    Database &db = m_state.db();
    {
        Transaction tx(db);
        if (auto refusal = PeriodSettings::checkSetup(boxes)) {
            outcome.refusal = refusal;
            return outcome;
        }
        // The name is typed over the one shown: one stored elsewhere since is not undone unseen.
        shown.refuseChanged(db);
        // Read under the write lock: a closing elsewhere since the window asked counts too.
        if (!reenableAgreed && hasClosedPeriods()) {
            outcome.askReenable = true;
            return outcome;
        }
        PeriodSettings(db).SaveSz(boxes);
        db.exec(u"UPDATE SYSFZXX SET SYSVAL = 2, SYSTEXT = ? WHERE SYSID = ?"_s,
                {name.left(SystemSettings::BookNameLength), u"帐本名称"_s});
        tx.commit();
    }
    outcome.done = true;
    reloadAfterCommit(m_state, outcome, m_reload ? m_reload : SettingsReload(Ini_SysXx));
    return outcome;
}

int settledOpenPeriod(Database &db, Transaction::LockWait wait)
{
    Transaction settled(db, wait);
    return PeriodSettings(db).openCode();
}

void commitPeriodMove(Transaction &tx, Database &db, const QString &task, int from, int to)
{
    std::optional<DbError> cut;
    try {
        tx.commit();
        return;
    } catch (const DbError &e) {
        if (e.kind() != DbErrorKind::OutcomeUnknown)
            throw;
        cut = e;
    }
    // The transaction is over here, but the server may still be carrying the COMMIT out (a slow
    // disk, a standby it waits for): until it has, another session reads the period as it was.
    // The step held the writer lock to its end, so the period is read under that lock, on a new
    // connection, once the server has let go of it; a wait that runs out proves nothing.
    int now = 0;
    try {
        now = settledOpenPeriod(db, Transaction::LockWait::UpToTimeout);
    } catch (const DbError &) {
        now = 0; // still out of reach, or still under way
    }
    if (now == to)
        return;
    if (now == from)
        throw DbError(DbErrorKind::ConnectionLost, dbErrorMessage(DbErrorKind::ConnectionLost), cut->detail());
    // Moved elsewhere (another workstation since), or not read.
    throw PeriodMoveUnknown(
        u"与数据库服务器的连接已断开，不能确定%1是否已完成，请在连接恢复后查看当前会计期间再继续"_s.arg(task),
        cut->detail(), {.from = from, .to = to});
}

void reloadAfterCommit(AppState &state, PeriodOutcome &outcome, const SettingsReload &reload)
{
    try {
        reload(state);
    } catch (const DbError &e) {
        outcome.notRefreshed = e.text();
    }
}

} // namespace jxc
