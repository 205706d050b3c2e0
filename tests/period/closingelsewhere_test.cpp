// A copy of the books read as it stands (in a folder this account cannot write), closed by the
// program of an account that can write it while this one has it open: the stock ledger summary
// read afterwards says the file was changed, never figures mixed from before and after.
#include "periodfixtures.h"

#include "period/monthendclosing.h"
#include "period/periodsettings.h"
#include "reports/stockledgerquery.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

TEST(ClosingElsewhere, TheSummaryReadAfterTheClosingSaysTheFileChanged)
{
    if (onServerEngine())
        GTEST_SKIP() << "only a file is read as it stands";
    constexpr int Goods = 500;
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    {
        Transaction tx(s.db());
        for (int i = 0; i < Goods; ++i)
            makePeriodLedgerRow(s.db(), 0, q("G%1").arg(i, 4, 10, QLatin1Char('0')), 10, 5, 3, 100, 50, 30);
        tx.commit();
    }
    s.Db_Jxc.reset();
    const auto viewer = openAsViewer(app.path());
    const StockLedgerCriteria all;
    ASSERT_EQ(StockLedgerQuery(*viewer).rows(all, 0).size(), Goods);

    // The other account's program, on a connection of its own, closes September.
    s.Db_Jxc = Database::open(app.path());
    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(s.db()).Brush()).done);
    s.Db_Jxc.reset();

    for (const int qj : {0, 200409}) {
        SCOPED_TRACE(qj);
        try {
            const QList<StockLedgerRow> rows = StockLedgerQuery(*viewer).rows(all, qj);
            ADD_FAILURE() << "the summary of a file closed meanwhile showed " << rows.size() << " rows";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbErrorKind::Changed) << e.what();
            EXPECT_EQ(e.message(), q("数据库文件已被其他程序修改，请重新打开程序")) << e.what();
        }
    }
}
