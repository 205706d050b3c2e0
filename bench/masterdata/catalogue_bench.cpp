#include "core/database.h"
#include "masterdata/goodscataloguequery.h"
#include "masterdata/ui/frmlistsp.h"

#include "support/testsupport.h"

#include <QAbstractItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

using namespace jxc;

namespace {

constexpr int Goods = 100000;

// 100,000 goods and 300,000 ledger rows: two open-period locations per goods item and one row
// of a closed period.
jxc::test::TempApp &bigFile()
{
    static jxc::test::TempApp *app = [] {
        auto *a = new jxc::test::TempApp;
        Database &db = a->db();
        Transaction tx(db);
        const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < ?) ");
        db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, SPLB, JG1) ") + numbers +
                    QStringLiteral("SELECT printf('G%06d', i), '商品' || i, '个', '食品', i * 100 FROM n"),
                {Goods - 1});
        for (const char *row : {"0, '仓库', 10, 5", "0, '门店', 0, 2", "202611, '仓库', 7, 0"})
            db.exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, HWMC, QCSL, LRSL, SPBH, LCSL) ") + numbers +
                        QStringLiteral("SELECT %1, printf('G%06d', i), i % 3 FROM n").arg(QLatin1String(row)),
                    {Goods - 1});
        tx.commit();
        return a;
    }();
    return *app;
}

void BM_CatalogueQueryAllGoods(benchmark::State &state)
{
    Database &db = bigFile().db();
    for (auto _ : state) {
        const auto rows = GoodsCatalogueQuery(db).goods();
        if (rows.size() != Goods)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CatalogueQueryAllGoods)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the operator waits for: the window built, the categories and every goods item with its
// stock listed, the last row current.
void BM_CatalogueWindowOpens(benchmark::State &state)
{
    AppState &app = bigFile().state();
    for (auto _ : state) {
        FrmListSp w(app);
        if (w.MSFlexGrid1->model()->rowCount() != Goods)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_CatalogueWindowOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatalogueSearchByCodePrefix(benchmark::State &state)
{
    Database &db = bigFile().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(GoodsCatalogueQuery(db).goods({.code = QStringLiteral("G0123*")}));
}
BENCHMARK(BM_CatalogueSearchByCodePrefix)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StockByLocation(benchmark::State &state)
{
    Database &db = bigFile().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(GoodsCatalogueQuery(db).stockByLocation(QStringLiteral("G054321")));
}
BENCHMARK(BM_StockByLocation)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
