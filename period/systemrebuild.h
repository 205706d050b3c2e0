#pragma once

#include "period/booksenabling.h"

#include <QList>
#include <QString>

#include <functional>

namespace jxc {

class Database;
struct AppState;

// The system rebuild (系统重建): empties the tables the catalogue SysFzTable names, by class
// (5 documents, ledgers and vouchers; 0 master data), in its XH order, then sets the book
// state (帐本名称 SYSVAL) to 1.
//
// One transaction begun with BEGIN IMMEDIATE: a catalogue name that is no table, or any other
// failure, rolls every deletion back. The settings cache and the operator's rights are
// reloaded after the commit. An empty catalogue empties nothing.
class SystemRebuild {
public:
    enum class Mode {
        ClearDj = 1,       // class 5 emptied, the whole stock ledger with it
        ClearDjKeepQc = 2, // class 5 but "Kc_Kczz" emptied; then the closed periods' ledger rows
        ClearAll = 3,      // class 5, then class 0
    };
    // The question each mode asks before it runs.
    static QString question(Mode mode);

    struct CatalogueRow {
        QString TableName;
        QString MS;
        int LB = 0;
        int XH = 0;
    };

    explicit SystemRebuild(AppState &state);

    // The catalogue in XH order.
    static QList<CatalogueRow> catalogue(Database &db);

    // Runs the mode and SetZbzt; `progress` hears 10 at the start, 10 more after each emptied
    // table up to 90, and 100 once the book state is committed. Throws DbError after rolling
    // everything back; otherwise done.
    PeriodOutcome run(Mode mode, const std::function<void(int)> &progress = {});

    // Replaces the reading of the settings after the commit.
    void setSettingsReload(SettingsReload reload) { m_reload = std::move(reload); }

private:
    AppState &m_state;
    SettingsReload m_reload;
};

} // namespace jxc
