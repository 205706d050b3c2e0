// The period cycle end to end: enable, post, close, reverse and repair, read off the stock
// ledger summary.
#include "periodfixtures.h"

#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/stockrepair.h"
#include "reports/stockledgerquery.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// A goods' line of the stock ledger summary for a period: opening/in/out/balance; "none"
// without rows.
QString summary(Database &db, int qj, const QString &goods)
{
    StockLedgerCriteria criteria;
    criteria.goodsCode = goods;
    const QList<StockLedgerRow> rows = StockLedgerQuery(db).rows(criteria, qj);
    if (rows.isEmpty())
        return q("none");
    const StockLedgerRow &r = rows.first();
    return q("%1/%2/%3/%4").arg(r.QCSL).arg(r.LRSL).arg(r.LCSL).arg(r.JYSL);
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
