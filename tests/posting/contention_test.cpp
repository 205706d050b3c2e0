// Several workstations approving, reversing and taking numbers on one file at once, as real
// processes: no operator sees an error, nothing is posted twice, no number is given twice.
#include "fixtures.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <random>

#include <algorithm>
#include <iostream>

using namespace jxc;
using namespace jxc::test;

namespace {

constexpr int Bills = 8;

// Bills XS0 … XS7 of one G0 … G7 each, unapproved.
void makeBills(Database &db)
{
    makeCustomer(db, QStringLiteral("P01"), QStringLiteral("客户"));
    for (int i = 0; i < Bills; ++i) {
        const QString goods = QStringLiteral("G%1").arg(i);
        makeGoods(db, goods);
        DocSpec d;
        d.number = QStringLiteral("XS%1").arg(i);
        d.total = Currency::fromUnits(10);
        d.lines << line(goods, 1, Currency::fromUnits(10));
        makeSalesBill(db, d);
    }
}

// Checks that each bill's status, ledger and voucher agree (approved: its line moved out and
// one voucher; not: neither) and returns how many bills stand approved.
int standingBills(Database &db)
{
    int standing = 0;
    for (int i = 0; i < Bills; ++i) {
        SCOPED_TRACE(i);
        const QString number = QStringLiteral("XS%1").arg(i);
        const int status = db.scalar(QStringLiteral("SELECT XSZT FROM Xs_xsd WHERE XSDH = ?"), {number}).toInt();
        standing += status;
        const auto ledger = ledgerRow(db, QStringLiteral("G%1").arg(i));
        EXPECT_EQ(ledger ? ledger->value(QStringLiteral("LCSL")).toDouble() : 0.0, double(status));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM FzCw_Pzk WHERE SYH = ?"), {number}).toInt(), status);
    }
    return standing;
}

} // namespace

TEST(Contention, FourWorkstationsApproveReverseAndTakeNumbersWithoutErrors)
{
    TempDb t;
    makeBills(t.db());
    const QString path = t.path();
    t.close();

    // Longer runs by hand: JXC_CONTENTION_SECONDS=60.
    const int seconds = qEnvironmentVariableIsSet("JXC_CONTENTION_SECONDS")
                            ? qEnvironmentVariableIntValue("JXC_CONTENTION_SECONDS")
                            : 10;
    const QList<WorkerReport> reports = runApprovalWorkers(path, 4, seconds);

    QSet<QString> numbers;
    int taken = 0, approvals = 0, reversals = 0, refusals = 0, errors = 0;
    qint64 longest = 0;
    for (const WorkerReport &r : reports) {
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.toStdString();
        EXPECT_GT(r.approvals + r.reversals, 0) << "a workstation never got its turn";
        for (const QString &n : r.numbers)
            numbers.insert(n);
        taken += int(r.numbers.size());
        approvals += r.approvals;
        reversals += r.reversals;
        refusals += r.refusals;
        errors += int(r.errors.split(u'\n', Qt::SkipEmptyParts).size());
        longest = std::max(longest, r.longestWaitMs);
    }
    std::cout << "4 workstations for " << seconds << " s: " << approvals << " approvals, " << reversals
              << " reversals, " << refusals << " refusals, " << taken << " numbers (" << numbers.size()
              << " distinct), " << errors << " errors shown, longest wait " << longest << " ms\n";
    EXPECT_EQ(numbers.size(), taken) << "a number was given twice";

    auto db = jxc::test::openDatabase(path);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toInt(), taken);
    EXPECT_EQ(approvals - reversals, standingBills(*db)) << "an approval or reversal was counted twice";
}

// A workstation killed at any moment of its approvals and reversals (the power fails, the
// program is ended) leaves no bill half-posted: the engine undoes its open transaction (or
// carries out the COMMIT it had already sent), and the next workstation finds the books whole
// and carries on.
TEST(Contention, AWorkstationKilledAtAnyMomentLeavesNoHalfPostedBill)
{
    constexpr int Kills = 200;
    TempDb t;
    makeBills(t.db());
    const QString path = t.path();
    Database &db = t.db();
    const QString program = QDir(binDir()).filePath(QStringLiteral("test_approval_worker"));
    std::mt19937 rng(31);
    const int sessions = serverSessions(db);
    for (int round = 0; round < Kills; ++round) {
        SCOPED_TRACE(round);
        QProcess worker;
        worker.start(program, {databaseArgument(path), QStringLiteral("60"), QString::number(round)});
        ASSERT_TRUE(worker.waitForStarted());
        // Once it has taken a number it is in its loop of approvals and reversals; it is killed
        // a moment later, at a point that falls anywhere in its transactions.
        const int taken = db.scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toInt();
        QElapsedTimer waited;
        waited.start();
        while (db.scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toInt() == taken &&
               waited.elapsed() < 20000 && worker.state() == QProcess::Running)
            QThread::msleep(1);
        ASSERT_EQ(worker.state(), QProcess::Running) << worker.readAllStandardError().toStdString();
        QThread::usleep(rng() % 20000);
        worker.kill();
        worker.waitForFinished(-1);
        // On a server a COMMIT sent just before the kill is still carried out after the worker
        // ended; the bills are read once its session has gone.
        ASSERT_TRUE(waitForServerSessions(db, sessions));
        standingBills(db);
        if (HasFailure())
            return;
    }
}
