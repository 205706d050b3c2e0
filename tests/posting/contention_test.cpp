// Several workstations approving, reversing and taking numbers on one file at once, as real
// processes: no operator sees an error, nothing is posted twice, no number is given twice.
#include "fixtures.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace jxc;
using namespace jxc::test;

TEST(Contention, FourWorkstationsApproveReverseAndTakeNumbersWithoutErrors)
{
    constexpr int Bills = 8;
    TempDb t;
    makeCustomer(t.db(), QStringLiteral("P01"), QStringLiteral("客户"));
    for (int i = 0; i < Bills; ++i) {
        const QString goods = QStringLiteral("G%1").arg(i);
        makeGoods(t.db(), goods);
        DocSpec d;
        d.number = QStringLiteral("XS%1").arg(i);
        d.total = Currency::fromUnits(10);
        d.lines << line(goods, 1, Currency::fromUnits(10));
        makeSalesBill(t.db(), d);
    }
    const QString path = t.path();
    t.close();

    const QList<WorkerReport> reports = runApprovalWorkers(path, 4, 10);

    QSet<QString> numbers;
    int taken = 0, approvals = 0, reversals = 0;
    for (const WorkerReport &r : reports) {
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.toStdString();
        EXPECT_GT(r.approvals + r.reversals, 0) << "a workstation never got its turn";
        for (const QString &n : r.numbers)
            numbers.insert(n);
        taken += int(r.numbers.size());
        approvals += r.approvals;
        reversals += r.reversals;
    }
    EXPECT_EQ(numbers.size(), taken) << "a number was given twice";

    auto db = jxc::test::openDatabase(path);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toInt(), taken);
    int standing = 0;
    for (int i = 0; i < Bills; ++i) {
        SCOPED_TRACE(i);
        const QString number = QStringLiteral("XS%1").arg(i);
        const int status = db->scalar(QStringLiteral("SELECT XSZT FROM Xs_xsd WHERE XSDH = ?"), {number}).toInt();
        standing += status;
        const auto ledger = ledgerRow(*db, QStringLiteral("G%1").arg(i));
        EXPECT_EQ(ledger ? ledger->value(QStringLiteral("LCSL")).toDouble() : 0.0, double(status));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM FzCw_Pzk WHERE SYH = ?"), {number}).toInt(), status);
    }
    EXPECT_EQ(approvals - reversals, standing) << "an approval or reversal was counted twice";
}
