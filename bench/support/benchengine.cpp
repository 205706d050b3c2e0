/*
 * Lets each engine-comparing benchmark run once on SQLite and once on PostgreSQL by switching the
 * JXC_TEST_ENGINE variable, starting a server on demand when PGHOST is unset. onEachEngine
 * registers one wrapper per engine. The wrapper opens an EngineScope, skips the case when no
 * server can be had, and turns a DbError into a skip. The remaining functions serve data builders:
 * SQL spelled per engine, settling after a bulk load, and making a filled database.
 */
#include "support/benchengine.h"

#include "support/testsupport.h"

#include <cstdlib>
#include <string>

namespace jxc::bench {

namespace {

// The throwaway server this program started; null when it uses another or none.
test::OwnServer *&startedServer()
{
    // A function-local static, so both the getter and the atexit handler see the same pointer.
    static test::OwnServer *server = nullptr;
    return server;
}

void stopStartedServer()
{
    // Runs at exit; deleting a null pointer does nothing, so this also works when no server was
    // started.
    delete startedServer();
    startedServer() = nullptr;
}

// Starts a server on first use when PGHOST names none; the error text when none can be had.
QString ensureServer()
{
    // failure and tried persist across calls, so a start is tried at most once per process, and
    // later cases get the same error text (empty after a success). A set PGHOST skips all of this.
    static QString failure;
    static bool tried = false;
    if (!qEnvironmentVariableIsEmpty("PGHOST") || tried)
        return failure;
    tried = true;
    try {
        startedServer() = new test::OwnServer;
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
        return failure;
    }
    const ServerSettings server = startedServer()->settings(QString());
    // Publishing the new server through PGHOST, PGPORT and PGUSER points later fixtures at it and
    // makes later calls return at the first check.
    qputenv("PGHOST", server.host.toLocal8Bit());
    qputenv("PGPORT", QByteArray::number(server.port));
    qputenv("PGUSER", server.user.toLocal8Bit());
    // Registered only after a successful start.
    std::atexit(stopStartedServer);
    return failure;
}

} // namespace

const char *engineName(Engine engine)
{
    return engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

EngineScope::EngineScope(Engine engine)
    : m_saved(qgetenv("JXC_TEST_ENGINE")), m_had(qEnvironmentVariableIsSet("JXC_TEST_ENGINE"))
{
    if (engine == Engine::PostgreSQL) {
        m_why = ensureServer();
        qputenv("JXC_TEST_ENGINE", "postgresql");
    } else {
        // SQLite is the default, so the variable is removed rather than set.
        qunsetenv("JXC_TEST_ENGINE");
    }
}

EngineScope::~EngineScope()
{
    if (m_had)
        qputenv("JXC_TEST_ENGINE", m_saved);
    else
        qunsetenv("JXC_TEST_ENGINE");
}

bool onEachEngine(const char *name, const std::function<void(benchmark::State &, Engine)> &run,
                  const std::function<void(benchmark::internal::Benchmark *)> &configure)
{
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const std::string full = std::string(name) + '/' + engineName(engine);
        // run and engine are captured by value, because the wrapper runs long after registration
        // has returned.
        configure(benchmark::RegisterBenchmark(full.c_str(), [run, engine](benchmark::State &state) {
            EngineScope scope(engine);
            if (!scope.ready()) {
                state.SkipWithError(scope.why().toStdString().c_str());
                return;
            }
            try {
                run(state, engine);
            } catch (const DbError &e) {
                state.SkipWithError(e.text().toStdString().c_str());
            }
        }));
    }
    return true;
}

// With digits 6 and expr i = 42, CAST(1000000 + 42 AS TEXT) gives '1000042', and substr from
// position 2 gives '000042', so the code is G000042. This holds while expr stays below 10 to the
// power digits.
QString codeExpr(const QString &prefix, int digits, const QString &expr)
{
    // The number above a power of ten, as text without its leading 1: zero-padded on both engines.
    return QStringLiteral("'%1' || substr(CAST(1%2 + (%3) AS TEXT), 2)")
        .arg(prefix, QString(digits, QLatin1Char('0')), expr);
}

QString dayAfterExpr(const Database &db, const QString &from, const QString &days)
{
    if (db.engine() == DbEngine::PostgreSQL)
        return QStringLiteral("(DATE '%1' + CAST(%2 AS INTEGER))").arg(from, days);
    return QStringLiteral("date('%1', '+' || (%2) || ' days')").arg(from, days);
}

void settleAfterLoad(Database &db, bool statistics)
{
    if (db.engine() == DbEngine::PostgreSQL) {
        // A server always gets VACUUM ANALYZE, whatever statistics says.
        db.exec(QStringLiteral("VACUUM ANALYZE"));
        return;
    }
    if (statistics)
        db.exec(QStringLiteral("ANALYZE"));
    // Every page in the file itself, so that no reader pays for the log.
    db.select(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

Database &filledDb(Engine engine, const std::function<void(Database &)> &fill)
{
    test::TempDb *t = nullptr;
    {
        EngineScope scope(engine);
        if (!scope.ready())
            throw DbError(DbErrorKind::NotOpen, scope.why());
        // The TempDb is made inside the scope so it lands on engine. It is never deleted, so the
        // returned reference stays valid for the rest of the process.
        t = new test::TempDb;
    }
    {
        Transaction tx(t->db());
        fill(t->db());
        tx.commit();
    }
    settleAfterLoad(t->db());
    return t->db();
}

} // namespace jxc::bench
