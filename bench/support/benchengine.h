#pragma once

#include "core/database.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <functional>

namespace jxc::bench {

// The benchmarks that compare the engines run once on the embedded SQLite file and once on a
// PostgreSQL server, registered side by side as BM_x/SQLite and BM_x/PostgreSQL. The server is
// the one PGHOST (PGPORT, PGUSER) names; without PGHOST the first server case starts a
// throwaway server with scripts/pg-server.sh and stops it when the program ends.
enum class Engine { SQLite, PostgreSQL };

const char *engineName(Engine engine);

// While it lives, the fixtures made (test::TempDb, test::TempApp, BigFile) are on `engine`.
// On the server it makes sure one runs; ready() is false, with the reason in why(), when none
// can be reached (PostgreSQL not installed, for one).
class EngineScope {
public:
    explicit EngineScope(Engine engine);
    ~EngineScope();
    EngineScope(const EngineScope &) = delete;
    EngineScope &operator=(const EngineScope &) = delete;
    bool ready() const { return m_why.isEmpty(); }
    QString why() const { return m_why; }

private:
    QByteArray m_saved;
    bool m_had;
    QString m_why;
};

// Registers `run` as name/SQLite and name/PostgreSQL, each set up by `configure` (units, args),
// and returns true so that a registration can sit at namespace scope. `run` gets the engine;
// a fixture it makes inside an EngineScope of that engine lands on it.
bool onEachEngine(const char *name, const std::function<void(benchmark::State &, Engine)> &run,
                  const std::function<void(benchmark::internal::Benchmark *)> &configure);

// The few statements a benchmark's data builder needs that the engines spell apart.
// A code such as G000042: the prefix and `digits` digits of the whole number `expr`.
QString codeExpr(const QString &prefix, int digits, const QString &expr);
// The date `days` (a whole-number expression) days after the ISO date `from`, as a date value.
QString dayAfterExpr(const Database &db, const QString &from, const QString &days);
// After a bulk load: fresh statistics, and every row settled where a reader finds it. A file
// may be left without statistics, as the program's own files are; a server always gathers them.
void settleAfterLoad(Database &db, bool statistics = true);
// A new database of this program's own on `engine`, filled by `fill` in one transaction and
// settled. It is never closed: the connection outlives the program's statics, as Qt's SQL
// drivers must not. Throws DbError when the engine cannot be reached.
Database &filledDb(Engine engine, const std::function<void(Database &)> &fill);

} // namespace jxc::bench
