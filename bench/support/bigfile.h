#pragma once

#include "core/appstate.h"
#include "core/database.h"
#include "support/benchengine.h"

#include <QString>

#include <memory>

class QTimer;
class QWidget;

namespace jxc::test {
class TempApp;
}

namespace jxc::bench {

constexpr int BigGoods = 100000;
// The password of "System" in a big file: the login checks it as the program does.
inline const QString BigPassword = QStringLiteral("bench");

// A database of the size operators feel: 100,000 goods (G000000 …) and 300,000 ledger rows
// (two open-period locations per goods item and one row of a closed period), customer K01,
// plain document defaults for the sales bill, and `bills` unapproved sales bills XS0000001 …
// of five lines each, dated in the open period December 2026. Logged in as "System".
// On the SQLite file, or in a database of its own on the PostgreSQL server.
class BigFile {
public:
    explicit BigFile(int bills = 20, Engine engine = Engine::SQLite);
    ~BigFile();
    AppState &state();
    Database &db() { return *state().Db_Jxc; }
    QString path() { return state().Str_DbPath; }

private:
    std::unique_ptr<test::TempApp> m_app;
};

// One big file per engine and benchmark program, made on first use.
BigFile &sharedBigFile(Engine engine = Engine::SQLite);

// Watches for modal windows while it lives: each one is closed and its text kept, so a
// benchmark that meets an unexpected message fails instead of waiting for ever.
class ModalGuard {
public:
    ModalGuard();
    ~ModalGuard();
    // The texts of the modal windows closed so far, empty when none appeared.
    QString seen() const { return m_seen; }

private:
    QTimer *m_timer;
    QString m_seen;
};

// Makes `copy` with the definition of `table`, WITHOUT ROWID on the same key, and copies the rows
// (a SQLite file only: the layout has no meaning on a server).
void makeWithoutRowidCopy(Database &db, const QString &table, const QString &copy);

// The peak resident memory of this process so far (VmHWM), in MiB, and a way to start it afresh
// from the present resident size (false where the system does not allow it).
double peakMemoryMiB();
bool resetPeakMemory();

} // namespace jxc::bench
