// The server engine's pieces that need no server: its settings file, the schema's translation,
// the server's error kinds, and start-up's refusal of a server it cannot reach.
#include "core/appstate.h"
#include "core/database.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"
#include "core/sqldialect.h"
#include "core/startup.h"

#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// Writes the text as UTF-8 to the settings file name expected in dir, and returns that path even
// when the file cannot be opened.
QString writeSettings(const QTemporaryDir &dir, const QString &text)
{
    const QString path = ServerSettings::fileName(dir.path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
    return path;
}

} // namespace

TEST(ServerSettings, NoFileMeansTheFileBesideTheProgram)
{
    QTemporaryDir dir;
    // A missing file gives an empty optional, not an error.
    EXPECT_FALSE(ServerSettings::read(dir.path()).has_value());
}

TEST(ServerSettings, ReadsHostPortDatabaseAndUser)
{
    QTemporaryDir dir;
    // A comment line, a blank line, spaces around keys and values, "port=5433" with no spaces and
    // an upper-case key must all be accepted.
    writeSettings(dir,
                  QStringLiteral("# 总部服务器\n host = db1.example \nport=5433\n\ndatabase = jxc\nUSER = 王五\n"));
    const auto s = ServerSettings::read(dir.path());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->host, QStringLiteral("db1.example"));
    EXPECT_EQ(s->port, 5433);
    EXPECT_EQ(s->database, QStringLiteral("jxc"));
    EXPECT_EQ(s->user, QStringLiteral("王五"));
    EXPECT_EQ(s->description(), QStringLiteral("数据库 jxc（服务器 db1.example:5433）"));
}

TEST(ServerSettings, RefusesWhatItCannotUse)
{
    struct Case {
        const char *text;
        const char16_t *reason;
    };
    const Case cases[] = {
        {.text = "host = db1\n", .reason = u"没有指定数据库"},
        {.text = "database = jxc\npassword = secret\n", .reason = u"密码不能写在设置文件中"},
        {.text = "database = jxc\nport = 99999\n", .reason = u"端口 99999 无效"},
        {.text = "database = jxc\nport = abc\n", .reason = u"端口 abc 无效"},
        {.text = "database = jxc\nschema = x\n", .reason = u"第 2 行的名称 schema 无效"},
        {.text = "database jxc\n", .reason = u"第 1 行不是"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        writeSettings(dir, QString::fromUtf8(c.text));
        try {
            ServerSettings::read(dir.path());
            ADD_FAILURE() << c.text;
        } catch (const DbError &e) {
            // Every refusal is a DbError of kind NotOpen. Its message starts with the shared
            // opening and contains this case's reason.
            EXPECT_EQ(e.kind(), DbErrorKind::NotOpen) << c.text;
            EXPECT_TRUE(e.message().contains(QString::fromUtf16(c.reason))) << c.text << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("数据库服务器设置有误"))) << c.text;
        }
    }
}

TEST(SqlDialect, SchemaStatementsBecomeTheServersTypes)
{
    // A table in SQLite form, with COLLATE NOCASE and typeof and GLOB checks.
    const QString sqlite = QStringLiteral(
        "CREATE TABLE T (\n  K VARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,\n"
        "  RQ DATE_TEXT CHECK (RQ IS NULL OR (typeof(RQ) = 'text' AND RQ GLOB '[0-9]-[0-9]')),\n"
        "  SL REAL NOT NULL DEFAULT 0 CHECK (typeof(SL) IN ('real', 'integer')),\n"
        "  N INTEGER NOT NULL DEFAULT 0 CHECK (typeof(N) = 'integer' AND N IN (0, 1)),\n"
        "  JE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JE) = 'integer'),\n  BZ MEMO_TEXT COLLATE NOCASE\n)");
    // Each typeof test and the GLOB become TRUE, so the CHECKs on SL and JE vanish and the others
    // keep their remaining terms. COLLATE NOCASE is dropped, VARCHAR(30) becomes the varchar_30
    // domain, REAL becomes DOUBLE PRECISION and INTEGER becomes BIGINT, while the custom type
    // names pass through.
    EXPECT_EQ(SqlDialect::toServer(sqlite).toStdString(),
              "CREATE TABLE T (\n  K varchar_30 NOT NULL PRIMARY KEY,\n"
              "  RQ DATE_TEXT CHECK (RQ IS NULL OR (TRUE AND TRUE)),\n"
              "  SL DOUBLE PRECISION NOT NULL DEFAULT 0,\n"
              "  N BIGINT NOT NULL DEFAULT 0 CHECK (TRUE AND N IN (0, 1)),\n"
              "  JE MONEY_INT NOT NULL DEFAULT 0,\n  BZ MEMO_TEXT\n)");
    // One text domain per width, after the extension and the kinds.
    const QStringList pre = SqlDialect::serverPreamble({QStringLiteral("A VARCHAR(30), B VARCHAR(5), C VARCHAR(30)")});
    EXPECT_EQ(pre.first(), QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    EXPECT_EQ(pre.mid(pre.size() - 2), (QStringList{QStringLiteral("CREATE DOMAIN varchar_5 AS citext"),
                                                    QStringLiteral("CREATE DOMAIN varchar_30 AS citext")}));
}

TEST(SqlDialect, QuotedNamesFoldAndTypesComeBack)
{
    struct Case {
        const char16_t *in, *out;
    };
    // Only double-quoted names are lower-cased. Quotes inside single-quoted literals, including
    // the doubled '' escape, stay as written.
    const Case statements[] = {
        {.in = u"SELECT \"KEY\" FROM FZUSE", .out = u"SELECT \"key\" FROM FZUSE"},
        {.in = u"INSERT INTO X (ID, \"USER\") VALUES ('A\"B', 'it''s \"Q\"')",
         .out = u"INSERT INTO X (ID, \"user\") VALUES ('A\"B', 'it''s \"Q\"')"},
        {.in = u"SELECT 1", .out = u"SELECT 1"},
    };
    for (const Case &c : statements)
        EXPECT_EQ(SqlDialect::serverStatement(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
    // Maps server type names back to the declared names, for example double precision back to
    // REAL.
    const Case types[] = {
        {.in = u"varchar_30", .out = u"VARCHAR(30)"}, {.in = u"money_int", .out = u"MONEY_INT"},
        {.in = u"double precision", .out = u"REAL"},  {.in = u"date_text", .out = u"DATE_TEXT"},
        {.in = u"flag_int", .out = u"FLAG_INT"},      {.in = u"bigint", .out = u"BIGINT"},
    };
    for (const Case &c : types)
        EXPECT_EQ(SqlDialect::declaredFromServer(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(ServerErrors, StatesMapToTheKindsOperatorsRead)
{
    struct Case {
        const char *state;
        DbErrorKind kind;
    };
    // These are SQLSTATE codes: 23505 is a unique violation, 40P01 a deadlock, 08006 a connection
    // failure, and 42P01, an undefined table, falls to Other.
    const Case cases[] = {
        {.state = "23505", .kind = DbErrorKind::DuplicateKey},
        {.state = "55P03", .kind = DbErrorKind::Locked},
        {.state = "40001", .kind = DbErrorKind::Locked},
        {.state = "40P01", .kind = DbErrorKind::Locked},
        {.state = "25006", .kind = DbErrorKind::ReadOnly},
        {.state = "53100", .kind = DbErrorKind::DiskFull},
        {.state = "08006", .kind = DbErrorKind::ConnectionLost},
        {.state = "57P01", .kind = DbErrorKind::ConnectionLost},
        {.state = "22P02", .kind = DbErrorKind::WrongType},
        {.state = "23514", .kind = DbErrorKind::WrongType},
        {.state = "42P01", .kind = DbErrorKind::Other},
        // SQLite's numeric codes keep their meaning.
        {.state = "5", .kind = DbErrorKind::Locked},
        {.state = "2067", .kind = DbErrorKind::Other},
    };
    for (const Case &c : cases) {
        // The code goes in as the error's native code, which is what fromDriver reads.
        const QSqlError e(QStringLiteral("driver"), QStringLiteral("ERROR: something"), QSqlError::StatementError,
                          QString::fromLatin1(c.state));
        const DbError d = DbError::fromDriver(e);
        EXPECT_EQ(d.kind(), c.kind) << c.state;
        // The message is always the standard text for the kind, not the driver's text.
        EXPECT_EQ(d.message(), dbErrorMessage(c.kind)) << c.state;
    }
    EXPECT_EQ(dbErrorMessage(DbErrorKind::ConnectionLost), QStringLiteral("与数据库服务器的连接已断开，数据未能保存"));
}

TEST(ServerStartup, UnreachableServerEndsStartUpNamingHostAndDatabase)
{
    // A socket folder with no server in it: the connection is refused at once.
    QTemporaryDir dir, noServer;
    writeSettings(dir, QStringLiteral("host = %1\ndatabase = 总账\nuser = jxc\n").arg(noServer.path()));
    QStringList shown;
    StartupSteps steps;
    steps.showError = [&shown](const QString &text) { shown << text; };
    // Login always succeeds, so a failure here can only come from connecting.
    steps.login = [] { return true; };
    AppState state;
    EXPECT_EQ(Startup::run(state, dir.path(), steps), Startup::Outcome::Failed);
    ASSERT_EQ(shown.size(), 1);
    // The file sets no port, so the description shows 5432.
    EXPECT_TRUE(shown.first().startsWith(
        QStringLiteral("不能连接数据库服务器：数据库 总账（服务器 %1:5432）").arg(noServer.path())))
        << shown.first().toStdString();
    // A failed start leaves no database handle in the state.
    EXPECT_FALSE(state.Db_Jxc);
}

TEST(ServerStartup, InstallerRefusesWithoutAServer)
{
    QTemporaryDir noServer;
    ServerSettings s;
    s.host = noServer.path();
    s.database = QStringLiteral("jxc");
    try {
        // With no server listening, the connection is refused and nothing is installed.
        SchemaInstaller::createServerSchema(s, QString(), QDate(2026, 12, 1));
        FAIL() << "no server, yet installed";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::NotOpen);
    }
}

// The same on either engine (scripts/pg-test.sh runs it on a server): text keys and LIKE
// ignore letter case, columns report their kinds, and a nested guard undoes only its own part.
TEST(EitherEngine, TextIgnoresCaseKindsAndSavepoints)
{
    test::TempDb t;
    Database &db = t.db();
    db.exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {QStringLiteral("Shop-a")});
    try {
        // Differs from the first key only in letter case, so both engines must report a duplicate
        // key.
        db.exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {QStringLiteral("SHOP-A")});
        FAIL() << "a key differing only in letter case was taken";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::DuplicateKey);
    }
    // LIKE 'shop%' matches "Shop-a" whatever the case.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC LIKE ?"), {QStringLiteral("shop%")}).toInt(),
        1);
    EXPECT_EQ(db.column(QStringLiteral("Xs_xsd"), QStringLiteral("XSDH")).kind, ColumnKind::Text);
    EXPECT_EQ(db.column(QStringLiteral("Xs_xsd"), QStringLiteral("XSDH")).width, 30);
    EXPECT_EQ(db.column(QStringLiteral("Xs_xsd"), QStringLiteral("HKHJ")).kind, ColumnKind::Money);
    EXPECT_EQ(db.column(QStringLiteral("Xs_xsd"), QStringLiteral("SAV")).kind, ColumnKind::Quantity);
    EXPECT_EQ(db.column(QStringLiteral("Xs_xsd"), QStringLiteral("KPRQ")).kind, ColumnKind::Date);
    EXPECT_EQ(db.column(QStringLiteral("Xs_xsd"), QStringLiteral("BZ")).kind, ColumnKind::Memo);
    // Table lookup ignores case as well.
    EXPECT_TRUE(db.hasTable(QStringLiteral("XS_XSD")));
    {
        Transaction outer(db);
        db.exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {QStringLiteral("kept")});
        {
            // The inner Transaction is never committed, so leaving its block undoes only its own
            // insert while the outer one goes on.
            Transaction inner(db);
            db.exec(QStringLiteral("INSERT INTO kc_hwmc (HWMC) VALUES (?)"), {QStringLiteral("undone")});
        }
        outer.commit();
    }
    // "KEPT" matches "kept" whatever the case and "undone" is gone, so the count is 1.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC IN (?, ?)"),
                        {QStringLiteral("KEPT"), QStringLiteral("undone")})
                  .toInt(),
              1);
}
