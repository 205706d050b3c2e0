// The period cycle end to end: enable, post, close, reverse and repair, read off the stock
// ledger summary.
#include "periodfixtures.h"

#include "documents/lines/tradeapproval.h"
#include "documents/purchase/purchasekind.h"
#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/stockrepair.h"
#include "reports/stockledgerquery.h"

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace jxc::test;

namespace {

// A goods' line of the stock ledger summary for a period: opening/in/out/balance; "none"
// without rows.
QString summary(Database &db, int qj, const QString &goods)
{
    StockLedgerCriteria criteria;
    criteria.goodsCode = goods;
    // Only the first row the query returns for the goods is rendered.
    const QList<StockLedgerRow> rows = StockLedgerQuery(db).rows(criteria, qj);
    if (rows.isEmpty())
        return q("none");
    const StockLedgerRow &r = rows.first();
    return q("%1/%2/%3/%4").arg(r.QCSL).arg(r.LRSL).arg(r.LCSL).arg(r.JYSL);
}

} // namespace

// Walks one month through close, reversal and repair: the reversal must bring back the open row
// the close rolled forward (0/10/3/7) and drop the 200409 archive, SJXZ must leave those figures
// alone, and a second close must reproduce the first.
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

namespace {

using Step = std::function<bool(AppState &)>;

bool closeMonth(AppState &s)
{
    return MonthEndClosing(s).close(PeriodSettings(s.db()).Brush()).done;
}

bool reverseClosing(AppState &s)
{
    return ClosingReversal(s).run().done;
}

// Captures the literal's pointer and approves that purchase receipt later, when the step runs.
Step approve(const char *number)
{
    return [number](AppState &s) {
        return TradeApproval(s, purchaseKind(PurchaseKind::Receipt)).DJ_SH({true, q(number), true}).done;
    };
}

// Everything a balance is read from: the stock ledger of every period per goods and location,
// the receivables of every period, the vouchers (the payables and receivables of the
// statements), the open period and the documents' status.
QString balances(Database &db)
{
    QStringList parts;
    // Each period present in the ledger gives a line of its sums per goods and location, so a
    // cycle that leaves an extra or missing period gives a different string.
    for (const Row &r : db.select(q("SELECT DISTINCT QJ FROM Kc_kczz ORDER BY QJ")))
        parts << QString::number(r.value(0).toInt()) + u':' + ledgerSums(db, r.value(0).toInt());
    for (const char *table : {"Xs_Yszz", "FzCw_Pzk", "FzCw_Pzkmx"})
        parts << snapshot(db, q(table));
    // JHDH:JHZT pairs record each purchase receipt's status, so a receipt whose approval differs
    // after the cycle changes the result.
    parts << sysRow(db, q("当前会计期")) << listed(db, q("SELECT JHDH || ':' || JHZT FROM Cg_jhd ORDER BY JHDH"));
    return parts.join(u'\n');
}

} // namespace

// Each case builds the same books twice on fresh apps: run 0 takes the single path and run 1 the
// path through a reversal, and the two balance strings must be equal.
TEST(PeriodCycle, ClosingAgainAfterAReversalLeavesTheBalancesOfASingleClosing)
{
    struct Case {
        const char *name;
        QList<Step> single;
        QList<Step> cycle;
    };
    const Case cases[] = {
        {"closed, taken back, closed again", {closeMonth}, {closeMonth, reverseClosing, closeMonth}},
        {"a September receipt approved in the reopened month, October's work again",
         {approve("JH0000002"), closeMonth, approve("JH0000003")},
         {closeMonth, approve("JH0000003"), reverseClosing, approve("JH0000002"), closeMonth, approve("JH0000003")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString expected[2];
        for (int run = 0; run < 2; ++run) {
            TempApp app;
            AppState &s = app.state();
            Database &db = app.db();
            ASSERT_TRUE(septemberPurchaseAndSale(s, q("A001"), 10, 3));
            makeGoods(db, q("B001"));
            // JH0000002 is dated in September and JH0000003 in October, so each step list approves
            // them while the month of their date is open.
            makePurchaseReceipt(db, goodsDoc("JH0000002", "C01", QDate(2004, 9, 28), q("B001"), 4));
            makePurchaseReceipt(db, goodsDoc("JH0000003", "C01", QDate(2004, 10, 8), q("A001"), 5));
            makeReceivable(db, {.KHBH = q("K01"), .QCYE = 500, .XHJE = 40, .YSJE = 300, .YSJS = 100, .YSZK = 20});
            makeReceivable(db, {.KHBH = q("K02"), .QCYE = 7, .YSJE = 3});
            // ASSERT_TRUE ends the test at the first failing step, so the comparison is reached
            // only when every step succeeded.
            for (const Step &step : run == 0 ? c.single : c.cycle)
                ASSERT_TRUE(step(s));
            expected[run] = balances(db);
        }
        EXPECT_EQ(expected[1], expected[0]);
    }
}
