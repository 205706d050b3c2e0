// The watch of a step that could not tell whether it was done, on whichever engine the run
// selects: its read waits for the writer lock in its turn, however long that takes, and the
// interface never waits for it.
#include "core/database.h"
#include "core/serveranswerwatch.h"

#include "support/connectioncutter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

using namespace jxc;

// Other workstations save without a pause, the writer lock passed from one to the next, their
// saves committed at once or holding it a while as over a network: the watch waits its turn
// among them and finds out within a few seconds, the interface never standing still meanwhile.
// The read goes through a connection of its own: the interface's sends nothing for it.
TEST(ServerAnswerWatch, FindsOutWhileOtherWorkstationsSaveWithoutAPause)
{
    for (const jxc::test::WatchLoad &load : jxc::test::WatchLoads) {
        SCOPED_TRACE(load.name);
        jxc::test::TempDb t;
        Database &db = t.db();
        db.exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, ZYXM) VALUES ('Z01', '张三')"));
        int found = -1;
        ServerAnswerWatch watch(
            [&db]() -> Database & { return db; },
            [&found](Database &read) {
                const int staff = read.scalar(QStringLiteral("SELECT count(*) FROM JcxxZy WHERE GZBH = 'Z01'")).toInt();
                return ServerAnswerWatch::Found([&found, staff] { found = staff; });
            });
        std::optional<jxc::test::BusyWriters> others;
        if (load.busyWriters > 0)
            others.emplace(t.path(), load.busyWriters, load.hold);
        const quint64 requests = db.requestCount();
        const jxc::test::LongestPause pause;
        watch.start();
        EXPECT_TRUE(watch.watching());
        ASSERT_TRUE(QTest::qWaitFor([&found] { return found >= 0; }, load.foundWithinMs))
            << "not found out while other workstations saved " << (others ? others->committed() : 0) << " times";
        EXPECT_EQ(found, 1);
        EXPECT_FALSE(watch.watching());
        EXPECT_EQ(db.requestCount(), requests);
        EXPECT_LT(pause.ms(), jxc::test::StillAtMostMs);
        if (others) {
            EXPECT_GT(others->committed(), 0);
            EXPECT_EQ(others->errors(), QString()) << others->errors().toStdString();
        }
    }
}

namespace {

// How a watch leaves a read that waits for the writer lock.
struct Leaving {
    const char *name;
    std::function<void(std::unique_ptr<ServerAnswerWatch> &watch)> leave;
    bool readsAgain; // a read of its own goes through once the lock is free
};

const Leaving Leavings[] = {
    {.name = "stopped", .leave = [](std::unique_ptr<ServerAnswerWatch> &watch) { watch->stop(); }, .readsAgain = false},
    {.name = "gone with its window",
     .leave = [](std::unique_ptr<ServerAnswerWatch> &watch) { watch.reset(); },
     .readsAgain = false},
    {.name = "started again",
     .leave = [](std::unique_ptr<ServerAnswerWatch> &watch) { watch->start(); },
     .readsAgain = true},
};

} // namespace

// A watch whose read waits for the writer lock another workstation holds, stopped, gone with its
// window, or started again: none of them waits for that read. It is given up, its wait ended
// while the other workstation still holds the lock, and it neither reads nor has what it found
// run. Started again, the watch reads again, once, when the lock comes free.
TEST(ServerAnswerWatch, LeavesAReadWaitingForTheLockWithoutWaitingForIt)
{
    for (const Leaving &way : Leavings) {
        SCOPED_TRACE(way.name);
        jxc::test::TempDb t;
        const bool queues = t.db().engine() == DbEngine::PostgreSQL;
        std::atomic<int> reads = 0;
        int found = 0;
        // Held by every copy of the read: the watch's, and one for each read's thread while it lasts.
        const auto given = std::make_shared<int>();
        auto watch = std::make_unique<ServerAnswerWatch>([&t]() -> Database & { return t.db(); },
                                                         [&reads, &found, given](Database &) {
                                                             ++reads;
                                                             return ServerAnswerWatch::Found([&found] { ++found; });
                                                         });
        jxc::test::WriterLockHolder holder(t.path());
        watch->start();
        // Queued for its turn (a file keeps no queue to see).
        ASSERT_TRUE(QTest::qWaitFor([&] { return jxc::test::writerLockWaiters(t.db()) == (queues ? 1 : 0); }, 60000));
        way.leave(watch);
        EXPECT_EQ(watch && watch->watching(), way.readsAgain);
        holder.release();
        EXPECT_FALSE(holder.letGoUnasked()) << "the interface waited for the lock";
        if (way.readsAgain) {
            ASSERT_TRUE(QTest::qWaitFor([&found] { return found > 0; }, 60000));
            EXPECT_FALSE(watch->watching());
        }
        // Every read's thread is done with its read; only the watch (when it is there) keeps one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return given.use_count() == (watch ? 2 : 1); }, 60000));
        QCoreApplication::processEvents();
        EXPECT_EQ(reads, way.readsAgain ? 1 : 0);
        EXPECT_EQ(found, way.readsAgain ? 1 : 0);
    }
}

// A watch whose read waits for a server that takes its connection and never answers, as one out
// of reach over a network, stopped or gone with its window: neither waits for that read, which is
// given up at once, not once the connection's own wait runs out (10 s), and neither reads nor has
// what it found run. The program's end waits for that read's thread as briefly.
TEST(ServerAnswerWatch, LeavesAReadWaitingForAServerOutOfReachWithoutWaitingForIt)
{
    if (!jxc::test::onServerEngine())
        GTEST_SKIP() << "only a server can be out of reach";
    // Well short of the connection's own wait, with room for a busy machine.
    constexpr int GivenUpWithinMs = 5000;
    for (const Leaving &way : Leavings) {
        // Started again, it would wait for the server that never answers all the same.
        if (way.readsAgain)
            continue;
        SCOPED_TRACE(way.name);
        jxc::test::TempDb t;
        jxc::test::ConnectionCutter cutter;
        const std::unique_ptr<Database> host = Database::openServer(
            cutter.settings(t.db().scalar(QStringLiteral("SELECT current_database()")).toString()));
        std::atomic<int> reads = 0;
        int found = 0;
        const auto given = std::make_shared<int>();
        auto watch = std::make_unique<ServerAnswerWatch>([&host]() -> Database & { return *host; },
                                                         [&reads, &found, given](Database &) {
                                                             ++reads;
                                                             return ServerAnswerWatch::Found([&found] { ++found; });
                                                         });
        // The watch's connection is made, and answered nothing.
        cutter.holdConnections(true);
        const int made = cutter.madeConnections();
        watch->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cutter.madeConnections() == made + 1; }, 60000));
        {
            const jxc::test::LongestPause pause;
            way.leave(watch);
            EXPECT_LT(pause.ms(), jxc::test::StillAtMostMs);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return given.use_count() == (watch ? 2 : 1); }, GivenUpWithinMs))
            << "the read went on waiting for the server";
        QCoreApplication::processEvents();
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(found, 0);
        // The host's connection, held too, is answered again before it goes.
        cutter.holdConnections(false);
    }
}

// The program ends while a watch's read waits for the writer lock another workstation holds,
// the watch gone first with its window or still watching: it ends at once and cleanly, its read
// given up and the read's thread ended, without waiting for the lock, and reads nothing.
TEST(ServerAnswerWatch, TheProgramEndsAtOnceWhileAReadWaitsForTheLock)
{
    for (const char *watch : {"gone", "kept"}) {
        SCOPED_TRACE(watch);
        jxc::test::TempDb t;
        jxc::test::WriterLockHolder holder(t.path());
        QProcess program;
        program.start(QDir(jxc::test::binDir()).filePath(QStringLiteral("test_watch_ender")),
                      {jxc::test::databaseArgument(t.path()), QString::fromLatin1(watch)});
        ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_FALSE(said.contains(QStringLiteral("read while"))) << said.toStdString();
        EXPECT_FALSE(holder.letGoUnasked()) << "the program waited for the lock";
    }
}
