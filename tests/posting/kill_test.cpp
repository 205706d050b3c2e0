// A posting workstation killed with kill -9 in the middle of its work leaves nothing
// half-written: a short run of test_kill_poster (approval, reversal, receipts, closing and its
// reversal, a dozen kills) on whichever engine the run selects. Long runs are made by hand.
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

TEST(KillNine, KilledPostingLeavesNothingHalfWritten)
{
    QProcess tool;
    tool.start(QDir(jxc::test::binDir()).filePath(QStringLiteral("test_kill_poster")), {QStringLiteral("12")});
    ASSERT_TRUE(tool.waitForFinished(120000));
    const QString said = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0) << said.toStdString() << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("half-written 0"))) << said.toStdString();
}
