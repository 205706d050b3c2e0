/*
 * Checks that the stock reader counts only ledger rows of period 0, summing every location and
 * size of one goods code as opening plus received minus issued, and subtracting the allotted
 * quantity as well for the available measure. Per-location results come back as one entry per
 * location.
 */
#include "core/stockledgerreader.h"

#include "core/database.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Inserts one ledger row with an empty colour and a single space for the two other text keys, so
// rows differ only by goods, location and size.
void ledgerRow(Database &db, int qj, const char *goods, const char *location, const char *spec, double qc, double in,
               double out, double allotted)
{
    db.exec(
        QStringLiteral("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPGG, SPYS, SPPC, ZYDH, QCSL, LRSL, LCSL, FPSL) "
                       "VALUES (?, ?, ?, ?, '', ' ', ' ', ?, ?, ?, ?)"),
        {qj, QString::fromUtf8(goods), QString::fromUtf8(location), QString::fromUtf8(spec), qc, in, out, allotted});
}

} // namespace

TEST(StockLedgerReader, OpenPeriodRowsOfEveryLocationAndSizeWithAndWithoutTheAllotted)
{
    TempDb t;
    // Worked totals: 仓库 gives 10+5-3=12 on hand, or 10 available after the 2 allotted. 门店 gives
    // 0+1.5-4=-2.5. A01 is therefore 9.5 on hand and 7.5 available.
    ledgerRow(t.db(), 0, "A01", "仓库", "", 10, 5, 3, 2);
    ledgerRow(t.db(), 0, "A01", "门店", "大", 0, 1.5, 4, 0);
    ledgerRow(t.db(), 7, "A01", "仓库", "", 100, 0, 0, 0); // a closed period never counts
    // Gives 0+0-2-1=-3 available, and a negative stock is returned as it is.
    ledgerRow(t.db(), 0, "B02", "仓库", "", 0, 0, 2, 1);
    const StockLedgerReader reader(t.db());

    struct Case {
        const char *goods;
        StockMeasure measure;
        double expected;
    };
    for (const Case &c : {Case{.goods = "A01", .measure = StockMeasure::OnHand, .expected = 9.5},
                          Case{.goods = "A01", .measure = StockMeasure::Available, .expected = 7.5},
                          Case{.goods = "B02", .measure = StockMeasure::Available, .expected = -3},
                          Case{.goods = "C03", .measure = StockMeasure::OnHand, .expected = 0}})
        EXPECT_DOUBLE_EQ(reader.stock(QString::fromUtf8(c.goods), c.measure), c.expected) << c.goods;

    const auto byLocation = reader.stockByLocation(QStringLiteral("A01"), StockMeasure::Available);
    ASSERT_EQ(byLocation.size(), 2);
    EXPECT_EQ(byLocation[0].location, QStringLiteral("仓库"));
    EXPECT_DOUBLE_EQ(byLocation[0].stock, 10);
    EXPECT_EQ(byLocation[1].location, QStringLiteral("门店"));
    EXPECT_DOUBLE_EQ(byLocation[1].stock, -2.5);
    // A code with no rows gives an empty list, just as its total above is 0.
    EXPECT_TRUE(reader.stockByLocation(QStringLiteral("C03"), StockMeasure::OnHand).isEmpty());
}
