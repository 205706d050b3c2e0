// The throwaway server the tests start (scripts/pg-server.sh) is the one their clients reach,
// whatever the PG* variables of the shell that runs them point at.
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

using namespace jxc;

TEST(TestServer, ItsClientsReachItWhateverTheShellsVariablesSay)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "the tests start a server only for the server engine";
    QProcessEnvironment shell = QProcessEnvironment::systemEnvironment();
    // Each would take a client somewhere else, or refuse it, or change its session.
    const std::pair<const char *, const char *> elsewhere[] = {
        {"PGPORT", "55443"},
        {"PGHOST", "/nonexistent"},
        {"PGHOSTADDR", "192.0.2.1"},
        {"PGDATABASE", "jxc_elsewhere"},
        {"PGUSER", "jxc_someone_else"},
        {"PGSERVICE", "jxc_no_such_service"},
        {"PGOPTIONS", "-c search_path=nowhere"},
        {"PGTARGETSESSIONATTRS", "standby"},
        {"PGCLIENTENCODING", "LATIN1"},
        {"PGTZ", "Pacific/Chatham"},
        {"PGDATESTYLE", "SQL, DMY"},
        {"PGAPPNAME", "elsewhere"},
    };
    for (const auto &[name, value] : elsewhere)
        shell.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    // What a client started after the script reaches: after the start, after a restart and after
    // a crash.
    const QString session = QStringLiteral(
        "psql -X -A -t -c \"SELECT current_setting('port') || ' ' || current_user || ' ' || current_database() || ' ' "
        "|| current_setting('search_path') || ' ' || pg_client_encoding() || ' ' || "
        "(current_setting('TimeZone') <> 'Pacific/Chatham') || ' ' || current_setting('DateStyle') || ' ' || "
        "(current_setting('application_name') <> 'elsewhere')\"");
    const QString expected = QStringLiteral("5432 jxc postgres \"$user\", public UTF8 true ISO, MDY true");
    QString seen;
    try {
        seen =
            test::serverScript(QStringLiteral("pg_server_start && { %1 && pg_server_restart && %1 && "
                                              "pg_server_restart immediate && %1; }; rc=$?; pg_server_stop; exit $rc")
                                   .arg(session),
                               shell);
    } catch (const std::runtime_error &e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(seen.split(u'\n'), QStringList({expected, expected, expected}));
}

// A client killed while the server carries out its COMMIT: the server finishes the commit after
// the client's process has ended, and waitForServerSessions returns only then.
TEST(TestServer, AKilledClientsCommitIsWaitedFor)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "a file holds no session that outlives its program";
    test::TempDb t;
    Database &db = t.db();
    // A commit that takes a while: a deferred trigger sleeps in it.
    db.exec(QStringLiteral("CREATE TABLE committed_late (n INTEGER)"));
    db.exec(QStringLiteral("CREATE FUNCTION commit_slowly() RETURNS trigger LANGUAGE plpgsql AS "
                           "'BEGIN PERFORM pg_sleep(2); RETURN NULL; END'"));
    db.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON committed_late DEFERRABLE "
                           "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION commit_slowly()"));
    const int sessions = test::serverSessions(db);

    QProcess client;
    client.start(QStringLiteral("psql"),
                 {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"),
                  db.scalar(QStringLiteral("SELECT current_database()")).toString(), QStringLiteral("-c"),
                  QStringLiteral("BEGIN; INSERT INTO committed_late VALUES (1); COMMIT;")});
    ASSERT_TRUE(client.waitForStarted());
    const auto committing = [&db] {
        return db.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                        "AND wait_event = 'PgSleep'"))
                   .toInt() == 1;
    };
    QElapsedTimer waited;
    waited.start();
    while (!committing() && client.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_TRUE(committing()) << client.readAllStandardError().toStdString();
    client.kill();
    client.waitForFinished(-1);

    ASSERT_TRUE(test::waitForServerSessions(db, sessions));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM committed_late")).toInt(), 1);
    EXPECT_EQ(test::serverSessions(db), sessions);
}
