// A database jxc-initdb never made: the program's start-up and jxc-cashier both say that it
// holds none of the program's tables and which command makes them, not the engine's complaint
// about the first table they read. An unreachable server is named in the program's own words.
#include "commandrun.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"
#include "core/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;
using test::CommandRun;

TEST(WithoutTables, TheProgramAndTheCashierCommandSayHowToMakeThem)
{
    // The fixture's database with a table of another program and none of this one's: beside the
    // program as its file, or named by the jxc-server.conf there.
    test::TempDb t;
    {
        Transaction tx(t.db());
        for (const QString &table : SchemaInstaller::tableNames())
            t.db().exec(u"DROP TABLE %1"_s.arg(table));
        t.db().exec(u"CREATE TABLE Other (X TEXT)"_s);
        tx.commit();
    }
    t.close();
    const bool server = test::onServerEngine();
    // On a server the message names the settings file as the command was given it; the program
    // reads the jxc-server.conf beside it.
    const auto expected = [&](const QString &settingsFile) {
        return server ? u"%1中没有本程序的数据表\n请先用 jxc-initdb --server %2 在其中建立本程序的数据表。"_s.arg(
                            t.path(), settingsFile)
                      : u"数据库文件中没有本程序的数据表：%1\n本程序的数据库文件须用 jxc-initdb 新建。"_s.arg(t.path());
    };

    AppState state;
    QStringList errors;
    StartupSteps steps;
    steps.showError = [&](const QString &text) { errors << text; };
    EXPECT_EQ(Startup::run(state, t.dir(), steps), Startup::Outcome::Failed);
    EXPECT_EQ(errors, QStringList{expected(u"jxc-server.conf"_s)}) << errors.join(u'|').toStdString();

    struct Case {
        QStringList arguments; // before the command
        QString names;         // the settings file the message names
    };
    QList<Case> cases{{.arguments = {test::databaseArgument(t.path())}, .names = {}}};
    if (server) {
        const QString other = QDir(t.dir()).filePath(u"other.conf"_s);
        ASSERT_TRUE(QFile::copy(test::databaseArgument(t.path()), other));
        cases = {
            {.arguments = {u"--server"_s, u"jxc-server.conf"_s}, .names = u"jxc-server.conf"_s},
            {.arguments = {u"--server"_s, u"other.conf"_s}, .names = u"other.conf"_s},
            {.arguments = {u"--server"_s, other}, .names = other},
        };
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandRun r = test::runCommand(u"jxc-cashier"_s, c.arguments + QStringList{u"list"_s}, t.dir());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, u"jxc-cashier："_s + expected(c.names) + u'\n') << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

// A server nobody answers at: the program's words in Chinese, then the client library's reason
// as it comes, without Qt's own sentence (which a window would show in another language).
TEST(WithoutTables, AnUnreachableServerIsNamedInTheProgramsWords)
{
    QTemporaryDir nowhere; // a socket folder with no server in it
    ServerSettings server;
    server.host = nowhere.path();
    server.database = u"jxc"_s;
    server.user = u"jxc"_s;
    try {
        Database::openServer(server);
        FAIL() << "a server opened where there is none";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::NotOpen);
        EXPECT_EQ(e.message(), u"不能连接数据库服务器："_s + server.description());
        EXPECT_TRUE(e.detail().contains(nowhere.path())) << e.what();
        EXPECT_FALSE(e.detail().contains(u"QPSQL"_s)) << e.what();
        EXPECT_FALSE(e.detail().contains(u"Unable to connect"_s)) << e.what();
    }
}
