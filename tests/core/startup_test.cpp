#include "core/appstate.h"
#include "core/startup.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
                            [this](const QString &text) { calls << QStringLiteral("error:") + text; }};
    }
};

} // namespace

TEST(Startup, OpensTheDatabaseBesideTheProgramAndRunsInOrder)
{
    test::TempDb t; // JxcDb.db in its folder
    t.db().exec(QStringLiteral("UPDATE SYSFZXX SET SYSDATE = '2004-09-01', SYSVAL = 9, SYSTEXT = '2004' "
                               "WHERE SYSID = '当前会计期'"));
    AppState state;
    Recorder rec;
    EXPECT_EQ(Startup::run(state, t.dir(), rec.steps()), Startup::Outcome::MainWindowShown);
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("splash"), QStringLiteral("login"), QStringLiteral("main")}));
    EXPECT_EQ(state.Str_DbPath, QDir(t.dir()).filePath(QStringLiteral("JxcDb.db")));
    EXPECT_EQ(state.programDir, t.dir());
    ASSERT_TRUE(state.Db_Jxc);
    EXPECT_EQ(state.Date_CurQm, QDate(2004, 9, 30));
    EXPECT_EQ(state.Str_CurQj, QStringLiteral("09"));
    EXPECT_FALSE(state.Rs_PosSys.isEmpty());
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM FZGsXx")).toInt(), 1);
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
