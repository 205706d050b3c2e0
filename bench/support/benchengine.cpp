#include "support/benchengine.h"

#include "support/testsupport.h"

#include <QProcess>

#include <cstdlib>
#include <string>

namespace jxc::bench {

namespace {

// The folder of the throwaway server this program started; empty when it uses another or none.
QString &startedServer()
{
    static QString dir;
    return dir;
}

QString serverScript()
{
    return QStringLiteral(JXC_SOURCE_DIR "/scripts/pg-server.sh");
}

void stopStartedServer()
{
    if (startedServer().isEmpty())
        return;
    QProcess::execute(QStringLiteral("bash"),
                      {QStringLiteral("-c"), QStringLiteral("PG_SERVER_DIR=\"$1\"; source \"$0\" && pg_server_stop"),
                       serverScript(), startedServer()});
    startedServer().clear();
}

// The server's folder, started on first use when PGHOST names none; the error text otherwise.
QString ensureServer()
{
    static QString failure;
    static bool tried = false;
    if (!qEnvironmentVariableIsEmpty("PGHOST") || tried)
        return failure;
    tried = true;
    QProcess p;
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("source \"$0\" && pg_server_start && printf '%s' \"$PG_SERVER_DIR\""),
             serverScript()});
    p.waitForFinished(120000);
    const QString dir = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || dir.isEmpty()) {
        failure = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (failure.isEmpty())
            failure = QStringLiteral("the throwaway PostgreSQL server did not start");
        return failure;
    }
    startedServer() = dir;
    qputenv("PGHOST", dir.toLocal8Bit());
    qputenv("PGPORT", "5432");
    qputenv("PGUSER", "jxc");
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

void settleAfterLoad(Database &db)
{
    if (db.engine() == DbEngine::PostgreSQL) {
        db.exec(QStringLiteral("VACUUM ANALYZE"));
        return;
    }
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
