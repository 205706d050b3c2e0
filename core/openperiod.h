#pragma once

#include <QDate>
#include <QString>

namespace jxc {

class Database;
struct AppState;

// The open accounting period as the settings row 当前会计期 holds it: its first day (SYSDATE), its
// last day (one month later less a day, PeriodEnd), its month number (SYSVAL) and its year
// (SYSTEXT, trimmed).
struct OpenPeriod {
    QDate first;
    QDate last;
    int number = 0;
    QString year;

    // A date passes when it lies in the period, both ends included; no date passes too.
    bool contains(const QDate &date) const;
    bool operator==(const OpenPeriod &) const = default;
};

// The period as stored. Inside a write transaction it is the period under the write lock: what
// every write that depends on the period must go by. Without the row, an empty period that no
// dated document passes.
OpenPeriod readOpenPeriod(const Database &db);
// The period as the settings cache holds it: for showing only.
OpenPeriod cachedOpenPeriod(const AppState &state);
// The period as stored (readOpenPeriod). Another workstation may have moved it since this one
// loaded its settings (a closing, its reversal, enabling the books); then the settings cache is
// loaded again (Ini_SysXx), so that this workstation shows the period it now works in.
OpenPeriod storedOpenPeriod(AppState &state);

} // namespace jxc
