// A workstation whose connection the server ended (the server restarted, the network went
// away): every step that could not be done says so in the operator's words, nothing of a
// broken step is kept, and once the server answers again the next step works without
// restarting the program.
#include "core/database.h"
#include "core/serversettings.h"

#include "support/connectioncutter.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace jxc;

namespace {

const QString NotSaved = QStringLiteral("与数据库服务器的连接已断开，数据未能保存");
const QString NotKnown = QStringLiteral("与数据库服务器的连接已断开，不能确定数据是否已保存，请检查后再继续");

class LostConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::onServerEngine())
            GTEST_SKIP() << "only a server connection can be ended under a workstation";
    }
    // The server ends this workstation's connection, as a restart does.
    void endConnection()
    {
        const QVariant pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_TRUE(other->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
    }
    void save(const QString &name)
    {
        Transaction tr(db());
        db().exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {name});
        tr.commit();
    }
    int saved(const QString &name)
    {
        return other->scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC = ?"), {name}).toInt();
    }
    // `saving`: the step was saving something, and the message says it was not saved.
    static void expectLost(const std::function<void()> &step, const char *what, bool saving = true)
    {
        try {
            step();
            ADD_FAILURE() << what << ": done on an ended connection";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbErrorKind::ConnectionLost) << what << ": " << e.what();
            EXPECT_EQ(e.message(), saving ? QStringLiteral("与数据库服务器的连接已断开，数据未能保存")
                                          : QStringLiteral("与数据库服务器的连接已断开"))
                << what;
        }
    }
    Database &db() { return t.db(); }

    test::TempDb t;
    std::unique_ptr<Database> other = t.openAnother();
};

} // namespace

// A connection the server ended while nothing of this workstation's was under way is opened
// again by the next read or save, which then goes through, with the session's settings.
TEST_F(LostConnection, AStepThatFindsItEndedOpensItAgain)
{
    save(QStringLiteral("before"));
    endConnection();
    save(QStringLiteral("after"));
    EXPECT_EQ(saved(QStringLiteral("after")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("8s"));

    endConnection();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC IN ('before', 'after')")).toInt(), 2);

    // A change sent by itself is not sent again: the server may have done it before the
    // connection went. It says so, and the next step opens the connection again.
    endConnection();
    expectLost([&] { db().exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES ('alone')")); },
               "a change outside any save");
    EXPECT_EQ(saved(QStringLiteral("alone")), 0);
    save(QStringLiteral("next"));
    EXPECT_EQ(saved(QStringLiteral("next")), 1);
}

// Whether a statement that finds the connection ended is sent again depends on what it does, not
// on its first word. One that writes nothing is a read: it opens the connection again once and
// goes through, sent for the first time or kept from before. One that changes rows, whatever its
// first word, is not sent twice: the server may have done it.
TEST_F(LostConnection, AReadIsKnownByWhatItDoesNotByItsFirstWord)
{
    const QString withRead =
        QStringLiteral("WITH n (c) AS (SELECT count(*) FROM kc_hwmc WHERE HWMC <> ?) SELECT c FROM n");
    const QString withChange = QStringLiteral(
        "WITH added AS (INSERT INTO kc_hwmc (HWMC) VALUES (?) RETURNING HWMC) SELECT count(*) FROM added");
    struct Case {
        const char *name; // also the location a change would save, a short text
        QString sql;
        bool keptBefore; // run once before the connection ended, so its statement is kept
        QString refusal; // empty: goes through
        DbErrorKind kind = DbErrorKind::Other;
    };
    const Case cases[] = {
        {.name = "read", .sql = withRead, .keptBefore = false, .refusal = {}},
        {.name = "read again", .sql = withRead, .keptBefore = true, .refusal = {}},
        {.name = "change",
         .sql = withChange,
         .keptBefore = false,
         .refusal = NotSaved, // its statement was never sent
         .kind = DbErrorKind::ConnectionLost},
        {.name = "change again",
         .sql = withChange,
         .keptBefore = true,
         .refusal = NotKnown,
         .kind = DbErrorKind::OutcomeUnknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        if (c.keptBefore)
            db().scalar(c.sql, {name + QStringLiteral(" before")});
        const int before = other->scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc")).toInt();
        endConnection();
        try {
            const QVariant read = db().scalar(c.sql, {name});
            EXPECT_TRUE(c.refusal.isEmpty()) << "done on an ended connection";
            EXPECT_EQ(read.toInt(), before);
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), c.refusal) << e.what();
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
        EXPECT_EQ(saved(name), 0);
        // The next step opens the connection again, whatever this one was.
        save(name + QStringLiteral(" next"));
        EXPECT_EQ(saved(name + QStringLiteral(" next")), 1);
    }
}

TEST_F(LostConnection, AStepUnderWayStaysLostToTheEnd)
{
    {
        Transaction tr(db());
        db().exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {QStringLiteral("first half")});
        endConnection();
        // Every later statement of the step says the connection is gone: none of them may run on
        // a new connection outside the step, and none may be reported as another failure.
        expectLost([&] { db().scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc")); }, "the step's next read");
        expectLost([&] { db().exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES ('second half')")); },
                   "the step's next change");
        expectLost([&] { tr.commit(); }, "the step's commit");
    }
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC IN ('first half', 'second half')"))
                  .toInt(),
              0);
    save(QStringLiteral("next step"));
    EXPECT_EQ(saved(QStringLiteral("next step")), 1);
}

namespace {

// A workstation whose connection runs through a cutter, beside the fixture's own connection,
// which reads what the server holds.
class CutConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::onServerEngine())
            GTEST_SKIP() << "only a server connection can be cut";
        cutter = std::make_unique<test::ConnectionCutter>();
        db = Database::openServer(
            cutter->settings(t.db().scalar(QStringLiteral("SELECT current_database()")).toString()));
    }
    int saved(const QString &name)
    {
        return t.db().scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC = ?"), {name}).toInt();
    }
    // `step` fails with `kind` and `message`, having cut the connection.
    void expectCut(const std::function<void()> &step, DbErrorKind kind, const QString &message)
    {
        try {
            step();
            ADD_FAILURE() << "done through a cut connection";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), kind) << e.what();
            EXPECT_EQ(e.message(), message) << e.what();
        }
        EXPECT_TRUE(cutter->hasCut());
    }

    test::TempDb t;
    std::unique_ptr<test::ConnectionCutter> cutter;
    std::unique_ptr<Database> db;
};

} // namespace

// The connection ends while a save's commit is on its way. Whether the server had it or not,
// the workstation cannot tell: it says so, never that nothing was saved. The next step opens
// the connection again. (A commit never sent, because a statement before it found the
// connection ended, says the save was not kept: AStepUnderWayStaysLostToTheEnd.)
TEST_F(CutConnection, ACommitCutOnItsWaySaysItIsNotKnownWhetherItWasSaved)
{
    struct Case {
        const char *name; // also the location saved, a short text
        test::Cut cut;
        int saved;
    };
    const Case cases[] = {
        {.name = "before", .cut = test::Cut::BeforeServer, .saved = 0},
        {.name = "after", .cut = test::Cut::AfterAnswer, .saved = 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        cutter->cutAt("COMMIT", c.cut);
        expectCut(
            [&] {
                Transaction tr(*db);
                db->exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {name});
                tr.commit();
            },
            DbErrorKind::OutcomeUnknown, NotKnown);
        EXPECT_EQ(saved(name), c.saved);

        Transaction tr(*db);
        db->exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {name + QStringLiteral(" next")});
        tr.commit();
        EXPECT_EQ(saved(name + QStringLiteral(" next")), 1);
    }
}

// A change sent by itself, outside any save, is not sent twice. Once it was on its way when the
// connection ended, the server may have done it: that is not known. A change whose statement was
// being prepared on the server when the connection ended was never sent: not saved.
TEST_F(CutConnection, ALoneChangeCutOnItsWaySaysWhatIsKnown)
{
    const QString kept = QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)");
    db->exec(kept, {QStringLiteral("prepared")});
    struct Case {
        const char *name; // also the location saved, a short text
        QString sql;
        QByteArray at; // where the cut falls: the statement's preparation or its execution
        test::Cut cut;
        DbErrorKind kind;
        QString message;
        int saved;
    };
    const Case cases[] = {
        {.name = "sent, done",
         .sql = kept,
         .at = "EXECUTE",
         .cut = test::Cut::AfterAnswer,
         .kind = DbErrorKind::OutcomeUnknown,
         .message = NotKnown,
         .saved = 1},
        {.name = "sent, not done",
         .sql = kept,
         .at = "EXECUTE",
         .cut = test::Cut::BeforeServer,
         .kind = DbErrorKind::OutcomeUnknown,
         .message = NotKnown,
         .saved = 0},
        {.name = "in preparing",
         .sql = QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?) ON CONFLICT DO NOTHING"),
         .at = "PREPARE",
         .cut = test::Cut::BeforeServer,
         .kind = DbErrorKind::ConnectionLost,
         .message = NotSaved,
         .saved = 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        cutter->cutAt(c.at, c.cut);
        expectCut([&] { db->exec(c.sql, {name}); }, c.kind, c.message);
        EXPECT_EQ(saved(name), c.saved);

        db->exec(kept, {name + QStringLiteral(" next")});
        EXPECT_EQ(saved(name + QStringLiteral(" next")), 1);
    }
}

// The network goes away and the program ends, or closes a window with a connection of its own:
// the connection is closed without waiting for the server, which never answers, though it held
// prepared statements the server is asked to free when all is well.
TEST_F(CutConnection, ClosedWithoutWaitingForAServerThatNoLongerAnswers)
{
    db->exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {QStringLiteral("before")});
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC = ?"), {QStringLiteral("before")}).toInt(),
        1);
    cutter->holdConnections(true);
    // Should the close wait for the server, the network comes back after a minute, so that the
    // test ends and says so.
    std::promise<void> closed;
    std::atomic<bool> waitedForTheServer = false;
    std::thread watch([&, done = closed.get_future()] {
        if (done.wait_for(std::chrono::minutes(1)) == std::future_status::ready)
            return;
        waitedForTheServer = true;
        cutter->holdConnections(false);
    });
    db.reset();
    closed.set_value();
    watch.join();
    EXPECT_FALSE(waitedForTheServer) << "the close waited for the server";
    cutter->holdConnections(false);
}

// A server that answers but has no such database: start-up names it, and the detail gives the
// server's own sentence, not run together with the client's words.
TEST(ServerRefusal, AMissingDatabaseIsNamedWithTheServersReason)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "the file engine has no server to ask";
    ServerSettings server;
    server.host = qEnvironmentVariable("PGHOST");
    server.port = qEnvironmentVariableIntValue("PGPORT") ? qEnvironmentVariableIntValue("PGPORT") : 5432;
    server.database = QStringLiteral("jxc_no_such_database");
    server.user = qEnvironmentVariable("PGUSER");
    try {
        Database::openServer(server);
        FAIL() << "a missing database opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::NotOpen);
        EXPECT_EQ(e.message(), QStringLiteral("不能连接数据库服务器：") + server.description());
        EXPECT_TRUE(e.detail().contains(QStringLiteral("\"jxc_no_such_database\" does not exist"))) << e.what();
        EXPECT_FALSE(e.detail().contains(QStringLiteral("existQPSQL"))) << e.what();
    }
}

namespace {

// A server's step as a test runs it, with a name for the trace.
struct ServerStep {
    const char *name;
    std::function<void(Database &)> run;
};

// The session settings every connection starts with, read on `db`.
QStringList sessionSettings(Database &db)
{
    QStringList out;
    for (const char *name : {"lock_timeout", "client_min_messages", "transaction_isolation"})
        out << db.scalar(QStringLiteral("SHOW %1").arg(QLatin1String(name))).toString();
    return out;
}

} // namespace

// The server restarts (or fails and comes back) between two steps of a workstation: the first
// step after it works, a read or a save, with every setting the connection began with, even on
// a database whose transactions default to REPEATABLE READ. A save under way when the server
// went says the connection was lost and leaves nothing behind.
TEST(ServerRestart, TheFirstStepAfterARestartWorks)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "only a server restarts";
    test::OwnServer server;
    const QString name = QStringLiteral("jxc_restart");
    {
        auto maintenance = Database::openServer(server.settings(QStringLiteral("postgres")));
        maintenance->exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        maintenance->exec(
            QStringLiteral("ALTER DATABASE %1 SET default_transaction_isolation = 'repeatable read'").arg(name));
    }
    auto db = Database::openServer(server.settings(name));
    db->exec(QStringLiteral("CREATE TABLE kept (k TEXT)"));
    const QStringList settings{QStringLiteral("8s"), QStringLiteral("warning"), QStringLiteral("read committed")};
    EXPECT_EQ(sessionSettings(*db), settings);
    const auto count = [&](const QString &k) {
        return Database::openServer(server.settings(name))
            ->scalar(QStringLiteral("SELECT count(*) FROM kept WHERE k = ?"), {k})
            .toInt();
    };

    const QList<ServerStep> steps{
        {"a read", [](Database &d) { d.scalar(QStringLiteral("SELECT count(*) FROM kept")); }},
        {"a save",
         [](Database &d) {
             Transaction tr(d);
             d.exec(QStringLiteral("INSERT INTO kept (k) VALUES ('saved')"));
             tr.commit();
         }},
        {"the settings", [&](Database &d) { EXPECT_EQ(sessionSettings(d), settings); }},
        {"a save's isolation",
         [](Database &d) {
             Transaction tr(d);
             EXPECT_EQ(d.scalar(QStringLiteral("SHOW transaction_isolation")).toString(),
                       QStringLiteral("read committed"));
             tr.commit();
         }},
    };
    for (const ServerStep &step : steps) {
        SCOPED_TRACE(step.name);
        server.restart();
        try {
            step.run(*db);
        } catch (const DbError &e) {
            ADD_FAILURE() << "the first step after the restart failed: " << e.what();
        }
    }
    EXPECT_EQ(count(QStringLiteral("saved")), 1);

    // Inside a save the connection is not opened again: the save is lost as a whole.
    {
        Transaction tr(*db);
        db->exec(QStringLiteral("INSERT INTO kept (k) VALUES ('first half')"));
        server.restart();
        try {
            db->exec(QStringLiteral("INSERT INTO kept (k) VALUES ('second half')"));
            ADD_FAILURE() << "a save went on over a restart";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbErrorKind::ConnectionLost) << e.what();
            EXPECT_EQ(e.message(), QStringLiteral("与数据库服务器的连接已断开，数据未能保存"));
        }
        EXPECT_THROW(tr.commit(), DbError);
    }
    EXPECT_EQ(count(QStringLiteral("first half")) + count(QStringLiteral("second half")), 0);
    Transaction tr(*db);
    db->exec(QStringLiteral("INSERT INTO kept (k) VALUES ('next')"));
    tr.commit();
    EXPECT_EQ(count(QStringLiteral("next")), 1);
}

// The server crashes (every session ended where it was) and comes back. A change sent by itself
// is not sent twice, so the first one after the crash may fail; the step that follows a failed
// one opens the connection again, whatever either step was. So does the step after a save the
// crash broke, whose rollback finds the connection ended and lets nothing out of its guard.
TEST(ServerCrash, TheStepAfterOneThatFoundTheConnectionEndedWorks)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "only a server crashes";
    test::OwnServer server;
    const QString name = QStringLiteral("jxc_crash");
    {
        auto maintenance = Database::openServer(server.settings(QStringLiteral("postgres")));
        maintenance->exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        // The throwaway server commits without waiting for its log: what was committed must
        // survive the crash all the same.
        maintenance->exec(QStringLiteral("ALTER DATABASE %1 SET synchronous_commit = on").arg(name));
    }
    auto db = Database::openServer(server.settings(name));
    db->exec(QStringLiteral("CREATE TABLE kept (k TEXT)"));
    auto other = [&] { return Database::openServer(server.settings(name)); };
    const auto count = [&](const QString &k) {
        return other()->scalar(QStringLiteral("SELECT count(*) FROM kept WHERE k = ?"), {k}).toInt();
    };
    const auto alone = [](Database &d, const QString &k) {
        d.exec(QStringLiteral("INSERT INTO kept (k) VALUES (?)"), {k});
    };

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        server.crash();
        for (int step = 1; step <= 4; ++step) {
            SCOPED_TRACE(step);
            const QString k = QStringLiteral("round %1 change %2").arg(round).arg(step);
            bool done = false;
            try {
                alone(*db, k);
                done = true;
            } catch (const DbError &e) {
                EXPECT_EQ(step, 1) << "a change after the one that found the connection ended failed: " << e.what();
                // In the first round the change's statement is prepared on its first use, and the
                // preparation finds the connection ended: the change was never sent. Later rounds
                // send the statement kept from the round before as it is: for all the workstation
                // can tell, the server may have done it.
                const bool sent = round > 1;
                EXPECT_EQ(e.kind(), sent ? DbErrorKind::OutcomeUnknown : DbErrorKind::ConnectionLost) << e.what();
                EXPECT_EQ(e.message(), sent ? NotKnown : NotSaved);
            }
            EXPECT_EQ(count(k), done ? 1 : 0);
        }
    }

    const QList<ServerStep> next{
        {"a change alone", [&](Database &d) { alone(d, QStringLiteral("next")); }},
        {"a read", [](Database &d) { d.scalar(QStringLiteral("SELECT count(*) FROM kept")); }},
        {"a save",
         [&](Database &d) {
             Transaction tr(d);
             alone(d, QStringLiteral("next"));
             tr.commit();
         }},
    };
    for (const ServerStep &step : next) {
        SCOPED_TRACE(step.name);
        {
            Transaction tr(*db);
            alone(*db, QStringLiteral("first half"));
            server.crash();
            try {
                alone(*db, QStringLiteral("second half"));
                ADD_FAILURE() << "a save went on over a crash";
            } catch (const DbError &e) {
                EXPECT_EQ(e.kind(), DbErrorKind::ConnectionLost) << e.what();
            }
            EXPECT_THROW(tr.commit(), DbError);
        } // rolled back on the ended connection: the guard's destructor must not throw
        EXPECT_EQ(count(QStringLiteral("first half")) + count(QStringLiteral("second half")), 0);
        try {
            step.run(*db);
        } catch (const DbError &e) {
            ADD_FAILURE() << "the step after the broken save failed: " << e.what();
        }
    }
    EXPECT_EQ(count(QStringLiteral("next")), 2);
}

// A save reads the rows other workstations committed while it waited for the writer lock (the
// open period, a status), even where the database's transactions default to REPEATABLE READ,
// whose snapshot would be taken before the wait.
TEST(ServerSession, ASaveReadsWhatOthersCommittedBeforeIt)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "the file has no isolation levels to choose";
    test::TempDb t;
    t.db().exec(QStringLiteral("ALTER DATABASE \"%1\" SET default_transaction_isolation = 'repeatable read'")
                    .arg(t.db().scalar(QStringLiteral("SELECT current_database()")).toString()));
    auto db = t.openAnother();
    auto other = t.openAnother();
    const QString sql = QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC = 'other'");
    Transaction tr(*db);
    EXPECT_EQ(db->scalar(sql).toInt(), 0);
    other->exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES ('other')"));
    EXPECT_EQ(db->scalar(sql).toInt(), 1);
    tr.commit();
}
