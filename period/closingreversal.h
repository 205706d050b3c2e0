#pragma once

#include "period/booksenabling.h"

#include <QDate>
#include <QString>

#include <optional>

namespace jxc {

class Database;
struct AppState;

// The reversal of the last month-end closing (反结帐).
//
// One transaction begun with BEGIN IMMEDIATE, so postings elsewhere wait: the open period is
// read again and moved back one month (PeriodSettings::FJ, refused in the start period), then
// the eight statements of Fjz run with the first and last day of the period left; after the
// commit the settings cache is reloaded. Any failure leaves every table as it was.
//
// The reversal gives back exactly what it deletes, or is refused with nothing written. The open
// rows it deletes come back as far as the approved and posted documents of the period left post
// them again: those dated in it, set back to unapproved, and the till's posted into it whatever
// their date, which stay approved and are booked again into the month reopened. So at every
// goods and location the open rows must move what those documents move, received quantity and
// amount and issued quantity alike. Otherwise a movement would be lost (a rebuild kept it but
// took its document; a till sale stored without its month, dated after the period, was booked
// into it) or counted twice (such a sale dated in the period was booked into the month before,
// whose archive comes back): refused with MovementsDiffer, naming the first such goods.
// When the reopened month has no ledger rows archived under its code the open rows are the
// only record of what they hold: an opening there, or any such difference, refuses with
// NoArchive. A month closed with an empty ledger reopens: the next month's documents go back to
// unapproved as below and post again.
class ClosingReversal {
public:
    static const QString NoArchive; // "上一会计期间没有结转的库存记录，反结帐将清除当前库存，不能反结帐"
    // The open period is no longer the one the window showed: "会计期间已改变，请核对当前会计期间后再反结帐"
    static const QString PeriodChanged;
    // The refusal when the open rows of `goods` at `location` move other than the documents.
    static QString MovementsDiffer(const QString &goods, const QString &location);

    explicit ClosingReversal(AppState &state);

    // Runs the reversal; on success LCurQj holds the reopened period's code. With `shown`, the
    // code of the open period the window shows, it is refused with PeriodChanged, nothing
    // written, when the open period read under the write lock is another one.
    PeriodOutcome run(std::optional<int> shown = std::nullopt);

    // The eight statements, inside the caller's transaction, for the period left (S to E, both
    // days counted) and the reopened period's code C, then the till's documents:
    //  1. the open ledger rows (QJ 0) deleted;
    //  2. the lines of the posted internal stock documents dated in the period deleted,
    //  3. then those headers;
    //  4.-7. purchase documents, sales documents, work orders and transfers dated in the period
    //     set back to status 0, whatever their status; a till sale or return that keeps the
    //     month it was posted into is never set back;
    //  8. the ledger rows archived under C made the open rows again;
    //  9. the approved till documents posted into the period left booked into those rows as
    //     their posting booked them (the till's, or the sales window's for one an earlier version
    //     approved again there), and with those posted into C, whose movements came back with C's archive,
    //     marked as the open month's.
    // Vouchers, receivables, transfers in and the period stamps of internal lines stay.
    static void Fjz(Database &db, const QDate &S, const QDate &E, int C);

    // "09" for 9, "12" for 12.
    static QString StrQj2(int month);

    // Replaces the reading of the settings after the commit.
    void setSettingsReload(SettingsReload reload) { m_reload = std::move(reload); }

private:
    AppState &m_state;
    SettingsReload m_reload;
};

} // namespace jxc
