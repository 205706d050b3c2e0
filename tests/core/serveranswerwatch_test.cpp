// The watch of a step that could not tell whether it was done, on whichever engine the run
// selects: its read, made in the interface thread, waits for the writer lock in its turn a moment
// at a time.
#include "core/database.h"
#include "core/serveranswerwatch.h"

#include "support/testsupport.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;

// Other workstations save without a pause, the writer lock passed from one to the next: a watch
// whose read waits a moment for it is refused again and again, and asks again soon each time,
// until its turn comes. It finds out within a few seconds, the interface never standing still
// more than a moment.
TEST(ServerAnswerWatch, FindsOutWhileOtherWorkstationsSaveWithoutAPause)
{
    jxc::test::TempDb t;
    Database &db = t.db();
    db.exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, ZYXM) VALUES ('Z01', '张三')"));
    int reads = 0;
    int found = -1;
    ServerAnswerWatch watch(
        [&db]() -> Database & { return db; },
        [&](Database &read) {
            ++reads;
            const int staff = read.scalar(QStringLiteral("SELECT count(*) FROM JcxxZy WHERE GZBH = 'Z01'")).toInt();
            return ServerAnswerWatch::Found([&found, staff] { found = staff; });
        });
    jxc::test::BusyWriters others(t.path());
    const jxc::test::LongestPause pause;
    watch.start();
    // A few seconds' work, with room for a busy machine.
    ASSERT_TRUE(QTest::qWaitFor([&found] { return found >= 0; }, 15000))
        << reads << " reads while other workstations saved " << others.committed() << " times";
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(watch.watching());
    EXPECT_LT(pause.ms(), jxc::test::AMomentAtMostMs);
    EXPECT_GT(others.committed(), 0);
    EXPECT_EQ(others.errors(), QString()) << others.errors().toStdString();
}
