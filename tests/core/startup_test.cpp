#include "core/appstate.h"
#include "core/companysettings.h"
#include "core/serversettings.h"
#include "core/shownrows.h"
#include "core/startup.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace jxc;

namespace {

// Records the order in which start-up calls on its windows.
struct Recorder {
    QStringList calls;
    bool loginAccepts = true;
    StartupSteps steps()
    {
        return StartupSteps{[this] { calls << QStringLiteral("splash"); },
                            [this] {
                                calls << QStringLiteral("login");
                                return loginAccepts;
                            },
                            [this] { calls << QStringLiteral("main"); },
                            [this](const QString &text) { calls << QStringLiteral("error:") + text; },
                            [this](const QString &text) { calls << QStringLiteral("warning:") + text; }};
    }
};

} // namespace

// Beside the program: the file JxcDb.db, or on a server run the jxc-server.conf naming the
// fixture's server database.
TEST(Startup, OpensTheDatabaseBesideTheProgramAndRunsInOrder)
{
    test::TempDb t;
    t.db().exec(QStringLiteral("UPDATE SYSFZXX SET SYSDATE = '2004-09-01', SYSVAL = 9, SYSTEXT = '2004' "
                               "WHERE SYSID = '当前会计期'"));
    AppState state;
    Recorder rec;
    EXPECT_EQ(Startup::run(state, t.dir(), rec.steps()), Startup::Outcome::MainWindowShown);
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("splash"), QStringLiteral("login"), QStringLiteral("main")}));
    ASSERT_TRUE(state.Db_Jxc);
    if (test::onServerEngine()) {
        EXPECT_EQ(state.db().engine(), DbEngine::PostgreSQL);
        EXPECT_EQ(state.Str_DbPath, t.path()); // "数据库 …（服务器 …）"
    } else {
        EXPECT_EQ(state.db().engine(), DbEngine::SQLite);
        EXPECT_EQ(state.Str_DbPath, QDir(t.dir()).filePath(QStringLiteral("JxcDb.db")));
    }
    EXPECT_EQ(state.programDir, t.dir());
    EXPECT_EQ(state.Date_CurQm, QDate(2004, 9, 30));
    EXPECT_EQ(state.Str_CurQj, QStringLiteral("09"));
    EXPECT_FALSE(state.Rs_PosSys.isEmpty());
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM FZGsXx")).toInt(), 1);
}

// The program's folder named through a link to a folder and "..": start-up opens the database
// (or reads the settings file naming the server) in the folder the system reads. Another book
// lying where the letters would lead with ".." taken out as text is never opened: its bytes stay
// as they were.
TEST(Startup, OpensTheDatabaseInTheFolderTheSystemReads)
{
    test::TempDb t;
    t.db().exec(QStringLiteral("INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES ('01', '王五', '')"));
    const test::LinkedFolder folders(t.dir());
    const QString byLetters = QDir(folders.work()).filePath(QStringLiteral("JxcDb.db"));
    const QByteArray other = test::makeOtherBook(byLetters);
    const QString programDir = folders.work() + QStringLiteral("/lnk/..");
    AppState state;
    Recorder rec;
    ASSERT_EQ(Startup::run(state, programDir, rec.steps()), Startup::Outcome::MainWindowShown)
        << rec.calls.join(u'|').toStdString();
    EXPECT_EQ(state.db().scalar(QStringLiteral("SELECT \"USER\" FROM XSPOS_USER WHERE ID = '01'")).toString(),
              QStringLiteral("王五"));
    EXPECT_FALSE(state.db().scalar(QStringLiteral("SELECT 1 FROM XSPOS_USER WHERE ID = '99'")).isValid());
    state.Db_Jxc.reset();
    QFile f(byLetters);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == other) << "the other book is left as it was";
}

TEST(Startup, ADatabaseMadeBeforeTheTillKeptItsMonthGetsItOnce)
{
    // An earlier version made Xs_xsd without the month a till sale was posted into. Start-up
    // adds the column and its index (on a server built aside, once the main window shows); the
    // sales stored before keep no month (read by their date).
    test::TempDb t;
    t.db().exec(QStringLiteral("DROP INDEX Xs_xsd_QJ"));
    t.db().exec(QStringLiteral("ALTER TABLE Xs_xsd DROP COLUMN QJ"));
    t.db().exec(QStringLiteral("INSERT INTO Xs_xsd (XSDH, XSZT, KPRQ) VALUES ('XS0000001', 1, '2026-03-02')"));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        AppState state;
        Recorder rec;
        ASSERT_EQ(Startup::run(state, t.dir(), rec.steps()), Startup::Outcome::MainWindowShown);
        if (const std::unique_ptr<ServerIndexUpgrade> aside = Startup::upgradeIndexesAside(state)) {
            QSignalSpy finished(aside.get(), &ServerIndexUpgrade::finished);
            ASSERT_TRUE(finished.wait(120000));
        }
        EXPECT_EQ(state.db().column(QStringLiteral("Xs_xsd"), QStringLiteral("QJ")).kind, ColumnKind::Integer);
        QStringList indexes;
        for (const IndexInfo &i : state.db().indexes(QStringLiteral("Xs_xsd")))
            indexes << i.name.toLower();
        EXPECT_TRUE(indexes.contains(QStringLiteral("xs_xsd_qj"))) << indexes.join(u' ').toStdString();
        EXPECT_TRUE(state.db().scalar(QStringLiteral("SELECT QJ FROM Xs_xsd WHERE XSDH = 'XS0000001'")).isNull());
        EXPECT_EQ(state.db().scalar(QStringLiteral("SELECT count(*) FROM Xs_xsd")).toInt(), 1);
    }
}

TEST(Startup, CancelledLoginEndsBeforeTheMainWindow)
{
    test::TempDb t;
    AppState state;
    Recorder rec;
    rec.loginAccepts = false;
    EXPECT_EQ(Startup::run(state, t.dir(), rec.steps()), Startup::Outcome::LoginCancelled);
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("splash"), QStringLiteral("login")}));
}

TEST(Startup, UnusableDatabaseShowsTheErrorAndEnds)
{
    const auto failsWith = [](const QString &dir) {
        AppState state;
        Recorder rec;
        EXPECT_EQ(Startup::run(state, dir, rec.steps()), Startup::Outcome::Failed);
        EXPECT_EQ(rec.calls.size(), 1);
        EXPECT_TRUE(!rec.calls.isEmpty() && rec.calls.first().startsWith(QStringLiteral("error:")) &&
                    rec.calls.first().size() > 6)
            << rec.calls.join(u'|').toStdString();
    };
    {
        QTemporaryDir empty;
        failsWith(empty.path());
        EXPECT_FALSE(QFile::exists(QDir(empty.path()).filePath(QStringLiteral("JxcDb.db"))))
            << "a missing database is never created";
    }
    {
        QTemporaryDir dir;
        QFile f(QDir(dir.path()).filePath(QStringLiteral("JxcDb.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        failsWith(dir.path());
    }
    {
        test::TempDb t;
        t.db().exec(QStringLiteral("DELETE FROM SYSFZXX"));
        failsWith(t.dir());
    }
    {
        test::TempDb t;
        t.db().exec(QStringLiteral("DROP TABLE FZGsXx"));
        failsWith(t.dir());
    }
    {
        test::TempDb t;
        t.db().exec(QStringLiteral("DROP TABLE XSPOS_Sysxx"));
        failsWith(t.dir());
    }
}

// A file that cannot be written is no reason to stop: the operator is warned before the login,
// reaches the main window and may look, and a save is refused with the read-only message. On a
// server the same holds for a database the operator may only read: its transactions read-only,
// or a user granted nothing but reading. A server's messages speak of the database, not a file.
TEST(Startup, ReadOnlyFileOpensForViewingWithAWarning)
{
    // Each way makes the fixture's database read-only and closes the fixture's connection; it
    // returns what undoes it once the database is gone.
    using Way = std::function<std::function<void()>(test::TempDb &)>;
    struct ReadOnlyWay {
        const char *name;
        Way makeReadOnly;
        QString warning, refusal;
    };
    QList<ReadOnlyWay> ways;
    if (test::onServerEngine()) {
        ways.append({"read-only transactions",
                     [](test::TempDb &t) {
                         t.db().exec(QStringLiteral("ALTER DATABASE \"%1\" SET default_transaction_read_only = on")
                                         .arg(t.db().scalar(QStringLiteral("SELECT current_database()")).toString()));
                         t.close();
                         return std::function<void()>();
                     },
                     QStringLiteral("数据库只读，只能查看"), QStringLiteral("数据库只读，不能保存")});
        // On a database an earlier version made, lacking the till's month, such a user is told the
        // database is read-only, not sent to its owner: it stays read-only once upgraded.
        const auto reader = [](bool older) {
            return [older](test::TempDb &t) {
                if (older) {
                    t.db().exec(QStringLiteral("DROP INDEX Xs_xsd_QJ"));
                    t.db().exec(QStringLiteral("ALTER TABLE Xs_xsd DROP COLUMN QJ"));
                }
                auto viewer = std::make_shared<test::ServerUser>(
                    t.path(), QStringList{QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1")});
                viewer->useIn(t.dir());
                t.close();
                return std::function<void()>([viewer]() mutable { viewer.reset(); });
            };
        };
        ways.append({"a user who may only read", reader(false), QStringLiteral("数据库只读，只能查看"),
                     QStringLiteral("数据库只读，不能保存")});
        ways.append({"a user who may only read, on an older database", reader(true),
                     QStringLiteral("数据库只读，只能查看"), QStringLiteral("数据库只读，不能保存")});
    } else {
        ways.append({"a file without write permission",
                     [](test::TempDb &t) {
                         t.close();
                         QFile::setPermissions(t.path(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup);
                         return std::function<void()>();
                     },
                     QStringLiteral("数据库文件只读，只能查看"), QStringLiteral("数据库文件只读，不能保存")});
    }
    for (const ReadOnlyWay &way : ways) {
        SCOPED_TRACE(way.name);
        std::function<void()> undo;
        {
            test::TempDb t;
            undo = way.makeReadOnly(t);
            AppState state;
            Recorder rec;
            ASSERT_EQ(Startup::run(state, t.dir(), rec.steps()), Startup::Outcome::MainWindowShown)
                << rec.calls.join(u'|').toStdString();
            EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("splash"), QStringLiteral("warning:") + way.warning,
                                              QStringLiteral("login"), QStringLiteral("main")}));
            EXPECT_TRUE(state.db().readOnly());
            state.Str_UserName = QStringLiteral("System");
            try {
                CompanySettings(state).save(QStringList(CompanySettings::FieldCount, QStringLiteral("公司")),
                                            ShownRows());
                ADD_FAILURE() << "a read-only file took a save";
            } catch (const DbError &e) {
                EXPECT_EQ(e.kind(), DbErrorKind::ReadOnly);
                EXPECT_EQ(e.message(), way.refusal) << e.text().toStdString();
            }
        }
        if (undo)
            undo();
    }
    // A writable file gives no warning.
    test::TempDb writable;
    AppState other;
    Recorder plain;
    Startup::run(other, writable.dir(), plain.steps());
    EXPECT_FALSE(plain.calls.join(u'|').contains(QStringLiteral("warning")));
}

// The check of the file runs after the main window shows. On a copy with garbage over a page in
// the middle (a table start-up does not read), it shows the damaged-file message and ends the
// program with exit code 1; on a sound file it says nothing.
TEST(Startup, DamagedFileEndsStartUpWithItsMessage)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a server keeps its own files sound: start-up checks only a database file";
    for (const bool damage : {true, false}) {
        SCOPED_TRACE(damage);
        test::TempDb t;
        {
            Transaction tx(t.db());
            t.db().exec(QStringLiteral("CREATE TABLE Ballast (X TEXT)"));
            for (int i = 0; i < 1500; ++i)
                t.db().exec(QStringLiteral("INSERT INTO Ballast (X) VALUES (?)"), {QString(500, QChar(u'a' + i % 26))});
            tx.commit();
        }
        t.close();
        if (damage) {
            QFile f(t.path());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek((f.size() / 2 / 4096) * 4096);
            f.write(QByteArray(4096, '\x5a'));
        }

        AppState state;
        Recorder rec;
        ASSERT_EQ(Startup::run(state, t.dir(), rec.steps()), Startup::Outcome::MainWindowShown);
        int exitCode = -1;
        bool finished = false;
        const auto check = Startup::checkFile(state, rec.steps(), [&](int code) { exitCode = code; });
        QObject::connect(check.get(), &FileCheck::finished, [&] { finished = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 20000));
        QCoreApplication::processEvents();
        if (damage) {
            EXPECT_EQ(exitCode, 1);
            EXPECT_TRUE(rec.calls.last().startsWith(QStringLiteral("error:数据库文件已损坏")))
                << rec.calls.join(u'|').toStdString();
        } else {
            EXPECT_EQ(exitCode, -1);
            EXPECT_EQ(rec.calls.last(), QStringLiteral("main"));
        }
    }
}
