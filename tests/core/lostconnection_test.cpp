// A workstation whose connection the server ended (the server restarted, the network went
// away): every step that could not be done says so in the operator's words, nothing of a
// broken step is kept, and once the server answers again the next step works without
// restarting the program.
#include "core/database.h"
#include "core/serversettings.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;

namespace {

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

TEST_F(LostConnection, SavesAgainOnceTheServerAnswers)
{
    save(QStringLiteral("before"));
    endConnection();
    expectLost([&] { save(QStringLiteral("lost")); }, "the save that met the ended connection");
    EXPECT_EQ(saved(QStringLiteral("lost")), 0);
    // The next save opens the connection again and goes through, with the session's settings.
    save(QStringLiteral("after"));
    EXPECT_EQ(saved(QStringLiteral("after")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("8s"));

    // A window reading outside any save hears of the loss once, and then reads again.
    endConnection();
    // Nothing was being saved, so nothing is said to be lost.
    expectLost([&] { db().scalar(QStringLiteral("SELECT 1")); }, "the read that met the ended connection", false);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC IN ('before', 'after')")).toInt(), 2);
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
