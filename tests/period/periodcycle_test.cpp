// The period cycle end to end: enable, post, close, reverse and repair, read off the ledger.
#include "periodfixtures.h"

#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/stockrepair.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// A goods' quantities in a period summed over its rows: opening/in/out/balance; "none"
// without rows.
QString summary(Database &db, int qj, const QString &goods)
{
    const auto row = db.selectOne(q("SELECT count(*), TOTAL(QCSL), TOTAL(LRSL), TOTAL(LCSL), "
                                    "TOTAL(QCSL + LRSL - LCSL) FROM Kc_kczz WHERE QJ = ? AND SPBH = ?"),
                                  {qj, goods});
    if (row->value(0).toInt() == 0)
        return q("none");
    return q("%1/%2/%3/%4")
        .arg(row->value(1).toDouble())
        .arg(row->value(2).toDouble())
        .arg(row->value(3).toDouble())
        .arg(row->value(4).toDouble());
}

} // namespace

TEST(PeriodCycle, CloseReverseAndRepairKeepTheStockOfTheMonth)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    ASSERT_TRUE(septemberPurchaseAndSale(s, q("A001"), 10, 3));
    EXPECT_EQ(summary(db, 0, q("A001")), q("0/10/3/7"));

    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(db).Brush()).done);
    EXPECT_EQ(summary(db, 200409, q("A001")), q("0/10/3/7"));
    EXPECT_EQ(summary(db, 0, q("A001")), q("7/0/0/7"));

    ASSERT_TRUE(ClosingReversal(s).run().done);
    EXPECT_EQ(s.Int_CurQj, 9);
    EXPECT_EQ(summary(db, 0, q("A001")), q("0/10/3/7"));
    EXPECT_EQ(summary(db, 200409, q("A001")), q("none"));

    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    EXPECT_EQ(summary(db, 0, q("A001")), q("0/10/3/7"));

    // The month closes again as before.
    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(db).Brush()).done);
    EXPECT_EQ(summary(db, 200409, q("A001")), q("0/10/3/7"));
    EXPECT_EQ(summary(db, 0, q("A001")), q("7/0/0/7"));
}
