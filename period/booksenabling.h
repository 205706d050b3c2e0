#pragma once

#include "core/database.h"
#include "period/periodsettings.h"

#include <QString>

#include <functional>
#include <optional>

namespace jxc {

struct AppState;
class Database;
class ShownRows;
class Transaction;

// Done, or refused with the message to show (then nothing was written). A database failure is
// no outcome: it throws DbError after everything was rolled back.
struct PeriodOutcome {
    bool done = false;
    std::optional<QString> refusal;
    int LCurQj = 0;  // closing: the code of the period just closed
    int LNextQj = 0; // closing: the code of the new open period
    // Enabling: the books hold closed periods and the operator has not agreed to go on yet;
    // nothing was written.
    bool askReenable = false;
    // Done, but reading the settings again after the commit failed: why. The step stands; only
    // what the program shows of the period is stale.
    std::optional<QString> notRefreshed;
};

// What reads the settings again after a committed period step (Ini_SysXx, and for the rebuild
// Ini_UserQx too).
using SettingsReload = std::function<void(AppState &)>;

// Runs `reload` after the step's commit: a database failure there is kept in
// outcome.notRefreshed and does not make the step a failure.
void reloadAfterCommit(AppState &state, PeriodOutcome &outcome, const SettingsReload &reload);

// The open period's code as stored (200409; 0 when invalid), read in a transaction of its own,
// under the writer lock: a period step whose commit the server was still carrying out when its
// connection ended has ended by then, so what this reads is what the server keeps. The lock is
// waited for as `wait` says. Throws DbError when it cannot be read (the server out of reach, or
// the lock not had).
int settledOpenPeriod(Database &db, Transaction::LockWait wait);

// The move of the open period that a step makes: from the code `from` to `to` (200409 to 200410).
struct PeriodMove {
    int from = 0;
    int to = 0;
    // A move always changes the period: a step that cannot tell its move leaves both 0.
    bool known() const { return from != to; }
};

// The failure of a period step that may have been done (OutcomeUnknown), with the move it may
// have made: its window finds out which once the server answers.
class PeriodMoveUnknown : public DbError {
public:
    PeriodMoveUnknown(const QString &message, const QString &detail, const PeriodMove &move)
        : DbError(DbErrorKind::OutcomeUnknown, message, detail), m_move(move)
    {
    }
    PeriodMove move() const { return m_move; }

private:
    PeriodMove m_move;
};

// Commits `tx`, the transaction of a step that moves the open period from the code `from` to
// `to` (200409 to 200410). When the connection ended while the commit was on its way, nobody
// can tell whether the server had it: the period is read again, on a new connection, under the
// writer lock, which the server gives only once it has ended the step's transaction (waiting as
// long as any save waits for it). At `to` the step was done, and this returns as after any
// commit; at `from` it was not, and this throws ConnectionLost, as for a step lost before its
// commit. Anywhere else, or when it cannot be read (the server out of reach, or still carrying
// the commit out when the wait ran out), it throws OutcomeUnknown (PeriodMoveUnknown): the step
// `task` ("反结帐") may have been done, and the open period is what to look at once the server is
// in reach.
void commitPeriodMove(Transaction &tx, Database &db, const QString &task, int from, int to);

// Enabling the books (启用套帐): the period rows from the set-up control and the book name, in
// one transaction, then the settings cache is reloaded so the new open period counts at once.
class BooksEnabling {
public:
    static const QString ReenableQuestion; // asked before enabling books that hold closed periods

    explicit BooksEnabling(AppState &state);

    // The stored book name (帐本名称 SYSTEXT); empty without the row. With `shown` the row is
    // kept as read, for enable.
    QString bookName(ShownRows *shown = nullptr) const;
    // True when the stock ledger holds rows of a closed period: enabling again may make one of
    // them the open period, which then cannot be closed a second time, so the window asks first.
    bool hasClosedPeriods() const;
    // SaveSz, then 帐本名称: SYSVAL 2 and SYSTEXT the first 50 characters of `name` as typed
    // (not trimmed; skipped without the row), then Ini_SysXx. An invalid set-up is refused.
    // Unless `reenableAgreed`, books found holding closed periods inside the transaction are
    // left as they are and the outcome asks for ReenableQuestion. Throws RecordChanged, and
    // writes nothing, when the name is no longer as `shown` (bookName) read it.
    PeriodOutcome enable(const PeriodBoxes &boxes, const QString &name, const ShownRows &shown,
                         bool reenableAgreed = false);
    // Replaces the reading of the settings after the commit (Ini_SysXx).
    void setSettingsReload(SettingsReload reload) { m_reload = std::move(reload); }

private:
    AppState &m_state;
    SettingsReload m_reload;
};

} // namespace jxc
