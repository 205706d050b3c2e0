/*
 * Checks VoucherStore against the voucher table FzCw_Pzk and its lines in FzCw_Pzkmx. Removal must
 * take one voucher and its lines and leave every other voucher alone. Approval must toggle only
 * the flag, and refuseChange must throw DocumentApproved for an approved voucher and
 * VoucherDeleted for a missing one.
 */
#include "fixtures.h"

#include "documents/lines/documentapproved.h"
#include "documents/lines/voucherstore.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Adds count line rows with ZZKM "0" to "count-1". The values are bound as parameters.
void addLines(Database &db, const QString &number, int count)
{
    for (int i = 0; i < count; ++i)
        db.exec(QStringLiteral("INSERT INTO FzCw_Pzkmx (SYH, ZZKM) VALUES (?, ?)"), {number, QString::number(i)});
}

int linesOf(Database &db, const QString &number)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM FzCw_Pzkmx WHERE SYH = ?"), {number}).toInt();
}

} // namespace

TEST(VoucherStore, RemoveTakesTheLinesAndTheVoucherAndNothingElseWhateverTheNumberHolds)
{
    // The numbers include quotes and a quoted SQL fragment; removal must match each number as a
    // plain value.
    const QStringList numbers{QStringLiteral("SK0000001"), QStringLiteral("O'Brien"), QStringLiteral("x' OR '1'='1")};
    for (const QString &number : numbers) {
        TempDb t;
        VoucherStore store(t.db());
        store.insert({.SYH = number, .PZLX = QStringLiteral("收款单")});
        // A second voucher with one line, which must survive every removal.
        store.insert({.SYH = QStringLiteral("SK0000009"), .PZLX = QStringLiteral("收款单")});
        addLines(t.db(), number, 2);
        addLines(t.db(), QStringLiteral("SK0000009"), 1);

        EXPECT_TRUE(store.remove(number)) << number.toStdString();
        EXPECT_EQ(linesOf(t.db(), number), 0) << number.toStdString();
        EXPECT_FALSE(store.approved(number).has_value()) << number.toStdString();
        EXPECT_EQ(linesOf(t.db(), QStringLiteral("SK0000009")), 1) << number.toStdString();
        EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 1) << number.toStdString();
        // Nothing is left to remove, so a second call returns false.
        EXPECT_FALSE(store.remove(number)) << number.toStdString();
    }
}

TEST(VoucherStore, ApprovalChangesOnlyTheFlagAndAChangeIsRefusedOnceApprovedOrGone)
{
    TempDb t;
    VoucherStore store(t.db());
    store.insert({.SYH = QStringLiteral("FK0000001"),
                  .PZLX = QStringLiteral("付款单"),
                  .PZXZ = QStringLiteral("应付凭证"),
                  .RQ = QDate(2026, 12, 3),
                  .KHBH = QStringLiteral("C01"),
                  .PZZY = QStringLiteral("货款"),
                  .DFHJ = Currency::fromUnits(80)});
    // Taken before approving; after approving and unapproving, the table text must match it again.
    const QString before = snapshot(t.db(), QStringLiteral("FzCw_Pzk"));
    EXPECT_NO_THROW(store.refuseChange(QStringLiteral("FK0000001")));

    EXPECT_TRUE(store.setApproved(QStringLiteral("FK0000001"), true));
    EXPECT_EQ(store.approved(QStringLiteral("FK0000001")), true);
    EXPECT_THROW(store.refuseChange(QStringLiteral("FK0000001")), DocumentApproved);
    EXPECT_TRUE(store.setApproved(QStringLiteral("FK0000001"), false));
    EXPECT_EQ(snapshot(t.db(), QStringLiteral("FzCw_Pzk")), before);

    // FK0000002 was never inserted, so setApproved reports false and the row count stays at one.
    EXPECT_FALSE(store.setApproved(QStringLiteral("FK0000002"), true));
    EXPECT_THROW(store.refuseChange(QStringLiteral("FK0000002")), VoucherDeleted);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 1);
}
