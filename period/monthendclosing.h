#pragma once

#include "period/booksenabling.h"
#include "period/periodsettings.h"

#include <QString>

namespace jxc {

class Database;
struct AppState;

// Month-end closing (每月结转) and the ledger tidy (整理帐本).
//
// The closing is one transaction begun with BEGIN IMMEDIATE, so postings of other windows and
// workstations wait until it is done: YJ moves the open period on (re-reading it, refused when
// it is not the one the window shows or is invalid), a period whose ledger rows are already
// archived under its code is refused, then JzKczz archives and rolls forward; after the commit
// the settings cache is reloaded. Any failure leaves every table as it was.
class MonthEndClosing {
public:
    static const QString AlreadyClosed; // "本期已经结转，不能重复结转"

    explicit MonthEndClosing(AppState &state);

    // Closes the open period that `shown` (the closing window's control) displays.
    PeriodOutcome close(const PeriodBoxes &shown);

    // The carry-forward under the closed period's code C, inside the caller's transaction:
    //  1. the open stock ledger rows copied under C, goods and location with the quantities,
    //     amounts and allocated quantity; open rows of one goods and location that differ in
    //     size, colour, batch or work order add up into one archived row (the ledger's key has
    //     no room for two), and so does a row already stored under that key;
    //  2. the open rows rolled forward: opening = opening + received - issued, for quantity and
    //     amount, the four movements 0, the allocated quantity kept;
    //  3. the open internal stock document lines (QJ 0) stamped with C, and so are the approved
    //     till sales and returns posted into the open month;
    //  4. the open receivables rows copied under C, all thirteen columns; when rows are already
    //     archived under C (a closing taken back by 反结账), they take the place of the open rows
    //     first, which hold the opening they were rolled to, and are copied as they are;
    //  5. the open receivables rolled forward: QCYE = YSJE - YSJS - YSZK, the ten movements 0.
    static void JzKczz(Database &db, int C);

    // Deletes the ledger rows of every period whose three quantities are 0, whatever their
    // amounts; one statement, committed by itself. Returns the number of rows deleted.
    static int ClearZb(Database &db);

    // Replaces the reading of the settings after the commit.
    void setSettingsReload(SettingsReload reload) { m_reload = std::move(reload); }

private:
    AppState &m_state;
    SettingsReload m_reload;
};

} // namespace jxc
