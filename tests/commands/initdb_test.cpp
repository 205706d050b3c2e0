// jxc-initdb as an operator runs it: its options, what it says, and what it refuses.
#include "commandrun.h"

#include "core/database.h"
#include "core/serversettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;
using test::CommandRun;

namespace {

CommandRun initdb(const QStringList &arguments, const QString &workDir = QString())
{
    return test::runCommand(u"jxc-initdb"_s, arguments, workDir);
}

QString thisMonth()
{
    const QDate today = QDate::currentDate();
    return u"%1年%2月"_s.arg(today.year()).arg(today.month());
}

} // namespace

TEST(InitDb, HelpPrintsTheUsageAndMakesNothing)
{
    for (const QString &option : {u"--help"_s, u"-h"_s, u"x.db --help"_s}) {
        SCOPED_TRACE(option.toStdString());
        QTemporaryDir dir;
        const CommandRun r = initdb(option.split(u' '), dir.path());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(u"用法：jxc-initdb 数据库文件"_s)) << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

TEST(InitDb, RefusesWhatIsNoOptionWithoutMakingAFile)
{
    struct Case {
        QStringList arguments;
        QString says;
    };
    const Case cases[] = {
        {.arguments = {u"--hlep"_s}, .says = u"jxc-initdb：不认识的选项：--hlep"_s},
        {.arguments = {u"-x"_s, u"a.db"_s}, .says = u"jxc-initdb：不认识的选项：-x"_s},
        {.arguments = {u"a.db"_s, u"--system-password=1"_s},
         .says = u"jxc-initdb：不认识的选项：--system-password=1"_s},
        {.arguments = {u"a.db"_s, u"--system-password"_s},
         .says = u"jxc-initdb：选项 --system-password 后面缺少内容"_s},
        {.arguments = {u"--server"_s, u"a.conf"_s, u"--server"_s, u"b.conf"_s},
         .says = u"jxc-initdb：选项 --server 只能给一次"_s},
        {.arguments = {}, .says = u"jxc-initdb：参数个数不对"_s},
        {.arguments = {u"a.db"_s, u"b.db"_s}, .says = u"jxc-initdb：参数个数不对"_s},
        {.arguments = {u"--server"_s, u"a.conf"_s, u"a.db"_s}, .says = u"jxc-initdb：参数个数不对"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QTemporaryDir dir;
        const CommandRun r = initdb(c.arguments, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith(c.says + u'\n')) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u"用法：jxc-initdb"_s));
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

TEST(InitDb, SaysInOneLineWhatItMadeAndNeverOverwrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"JxcDb.db"_s);
    CommandRun r = initdb({path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"已新建数据库文件 %1：管理员用户 System（密码为空），当前会计期 %2。\n"_s.arg(path, thisMonth()));
    EXPECT_TRUE(r.err.isEmpty());

    const QString other = dir.filePath(u"other.db"_s);
    r = initdb({u"--system-password"_s, u"秘密"_s, other});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              u"已新建数据库文件 %1：管理员用户 System（密码已设定），当前会计期 %2。\n"_s.arg(other, thisMonth()));

    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    r = initdb({path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, u"jxc-initdb：文件已存在，未作改动：%1\n"_s.arg(path));
    EXPECT_TRUE(r.out.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

namespace {

// An empty database of its own on the test server, and the settings file naming it; dropped at
// the end. `user` is the user the settings file names (the server's own by default).
class EmptyServerDatabase {
public:
    explicit EmptyServerDatabase(const QString &user = QString())
    {
        m_settings = *ServerSettings::read(m_fixture.dir());
        ServerSettings maintenance = m_settings;
        maintenance.database = u"postgres"_s;
        m_server = Database::openServer(maintenance);
        m_settings.database += u"_empty"_s;
        m_server->exec(u"CREATE DATABASE %1"_s.arg(m_settings.database));
        m_owner = m_settings;
        if (!user.isEmpty())
            m_settings.user = user;
        m_conf = m_dir.filePath(u"jxc-server.conf"_s);
        QFile conf(m_conf);
        if (conf.open(QIODevice::WriteOnly))
            conf.write(u"host = %1\nport = %2\ndatabase = %3\nuser = %4\n"_s.arg(m_settings.host)
                           .arg(m_settings.port)
                           .arg(m_settings.database, m_settings.user)
                           .toUtf8());
    }
    ~EmptyServerDatabase() { m_server->exec(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(m_settings.database)); }
    const ServerSettings &settings() const { return m_settings; }
    // The database as the server's own user reaches it.
    std::unique_ptr<Database> asOwner() const { return Database::openServer(m_owner); }
    QString conf() const { return m_conf; }
    Database &server() { return *m_server; }

private:
    test::TempDb m_fixture; // on the server: its settings name the server and its user
    QTemporaryDir m_dir;
    ServerSettings m_settings, m_owner;
    QString m_conf;
    std::unique_ptr<Database> m_server;
};

} // namespace

TEST(InitDbOnServer, SaysWhatItMadeAndRefusesADatabaseWithTheTables)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "needs a server (scripts/pg-test.sh)";
    EmptyServerDatabase target;
    CommandRun r = initdb({u"--server"_s, target.conf()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"已在%1中建立本程序的数据表：管理员用户 System（密码为空），当前会计期 %2。\n"_s.arg(
                         target.settings().description(), thisMonth()));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    r = initdb({u"--server"_s, target.conf()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(u"jxc-initdb：%1已有本程序的数据表"_s.arg(target.settings().description())))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// A database the user may not change is refused before anything is tried, in the user's terms
// (no right, or a read-only database), and the server's notices never reach the terminal.
TEST(InitDbOnServer, SaysWhyItMayNotMakeTheTablesAndPrintsNoServerNotice)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "needs a server (scripts/pg-test.sh)";
    const QString role = u"jxc_initdb_%1"_s.arg(QCoreApplication::applicationPid());
    {
        EmptyServerDatabase target(role);
        target.server().exec(u"CREATE ROLE %1 LOGIN"_s.arg(role));
        {
            // citext is there already: making it again would be a notice.
            auto owner = target.asOwner();
            owner->exec(u"CREATE EXTENSION citext"_s);
            owner->exec(u"REVOKE CREATE ON SCHEMA public FROM PUBLIC"_s);
        }
        const CommandRun r = initdb({u"--server"_s, target.conf()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, u"jxc-initdb：服务器用户 %1 没有在%2中建立数据表的权限，未作改动\n"_s.arg(
                             role, target.settings().description()));
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(target.asOwner()->hasTable(u"FZUSE"_s));
    }
    {
        EmptyServerDatabase target;
        target.server().exec(
            u"ALTER DATABASE %1 SET default_transaction_read_only = on"_s.arg(target.settings().database));
        const CommandRun r = initdb({u"--server"_s, target.conf()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, u"jxc-initdb：%1只读，未作改动\n"_s.arg(target.settings().description()));
    }
    {
        // The server's own user where citext is there already: made without a word on stderr.
        EmptyServerDatabase target;
        target.asOwner()->exec(u"CREATE EXTENSION citext"_s);
        const CommandRun r = initdb({u"--server"_s, target.conf()});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    ServerSettings maintenance = *ServerSettings::read(test::TempDb().dir());
    maintenance.database = u"postgres"_s;
    Database::openServer(maintenance)->exec(u"DROP ROLE IF EXISTS %1"_s.arg(role));
}
