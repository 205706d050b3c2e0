#include "core/database.h"
#include "core/valuehelpers.h"
#include "masterdata/goodscataloguequery.h"
#include "masterdata/ui/frmlistsp.h"

#include "support/bigfile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

using namespace jxc;
using jxc::bench::BigGoods;
using jxc::bench::sharedBigFile;

namespace {

void BM_CatalogueQueryAllGoods(benchmark::State &state)
{
    Database &db = sharedBigFile().db();
    for (auto _ : state) {
        const auto rows = GoodsCatalogueQuery(db).goods();
        if (rows.size() != BigGoods)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CatalogueQueryAllGoods)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the operator waits for: the window built, the categories and every goods item with its
// stock listed, the last row current, the window shown and painted (goal: under 0.3 s).
void BM_CatalogueWindowOpens(benchmark::State &state)
{
    AppState &app = sharedBigFile().state();
    for (auto _ : state) {
        FrmListSp w(app);
        w.show();
        QApplication::processEvents();
        if (w.MSFlexGrid1->model()->rowCount() != BigGoods)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatalogueWindowOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatalogueSearchByCodePrefix(benchmark::State &state)
{
    Database &db = sharedBigFile().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(GoodsCatalogueQuery(db).goods({.code = QStringLiteral("G0123*")}));
}
BENCHMARK(BM_CatalogueSearchByCodePrefix)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StockByLocation(benchmark::State &state)
{
    Database &db = sharedBigFile().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(GoodsCatalogueQuery(db).stockByLocation(QStringLiteral("G054321")));
}
BENCHMARK(BM_StockByLocation)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- The stock query side by side, on one file --------------------------------------------------
// Every shape lists the same rows: code, name, unit, price and open-period available stock of
// every goods item, in code order. The ledger is read as shipped (covering index
// Kc_kczz_stock), through its key alone (INDEXED BY the primary key), or from a copy of it made
// WITHOUT ROWID on the same key.

const char *const Shapes[] = {
    // 0: the catalogue's own query, through GoodsCatalogueQuery (the program).
    nullptr,
    // 1: correlated sum per goods item over the covering index, read by hand.
    "SELECT b.PartNumber, b.PartName, b.PartUnit, b.JG1, (SELECT TOTAL(k.QCSL + k.LRSL - k.LCSL - k.FPSL) "
    "FROM Kc_kczz k WHERE k.QJ = 0 AND k.SPBH = b.PartNumber) FROM BOMPM b ORDER BY b.PartNumber",
    // 2: LEFT JOIN + GROUP BY over the ledger's key (the earlier shape, before the index).
    "SELECT b.PartNumber, b.PartName, b.PartUnit, b.JG1, TOTAL(k.QCSL + k.LRSL - k.LCSL - k.FPSL) FROM BOMPM b "
    "LEFT JOIN Kc_kczz k INDEXED BY sqlite_autoindex_Kc_kczz_1 ON k.QJ = 0 AND k.SPBH = b.PartNumber "
    "GROUP BY b.PartNumber ORDER BY b.PartNumber",
    // 3: LEFT JOIN + GROUP BY over the covering index.
    "SELECT b.PartNumber, b.PartName, b.PartUnit, b.JG1, TOTAL(k.QCSL + k.LRSL - k.LCSL - k.FPSL) FROM BOMPM b "
    "LEFT JOIN Kc_kczz k ON k.QJ = 0 AND k.SPBH = b.PartNumber GROUP BY b.PartNumber ORDER BY b.PartNumber",
    // 4: correlated sum over the ledger's key.
    "SELECT b.PartNumber, b.PartName, b.PartUnit, b.JG1, (SELECT TOTAL(k.QCSL + k.LRSL - k.LCSL - k.FPSL) "
    "FROM Kc_kczz k INDEXED BY sqlite_autoindex_Kc_kczz_1 WHERE k.QJ = 0 AND k.SPBH = b.PartNumber) "
    "FROM BOMPM b ORDER BY b.PartNumber",
    // 5: correlated sum over the WITHOUT ROWID copy.
    "SELECT b.PartNumber, b.PartName, b.PartUnit, b.JG1, (SELECT TOTAL(k.QCSL + k.LRSL - k.LCSL - k.FPSL) "
    "FROM Kc_kczz_wr k WHERE k.QJ = 0 AND k.SPBH = b.PartNumber) FROM BOMPM b ORDER BY b.PartNumber",
    // 6: LEFT JOIN + GROUP BY over the WITHOUT ROWID copy.
    "SELECT b.PartNumber, b.PartName, b.PartUnit, b.JG1, TOTAL(k.QCSL + k.LRSL - k.LCSL - k.FPSL) FROM BOMPM b "
    "LEFT JOIN Kc_kczz_wr k ON k.QJ = 0 AND k.SPBH = b.PartNumber GROUP BY b.PartNumber ORDER BY b.PartNumber",
};

Database &comparisonFile()
{
    static Database *db = [] {
        Database &d = sharedBigFile().db();
        jxc::bench::makeWithoutRowidCopy(d, QStringLiteral("Kc_kczz"), QStringLiteral("Kc_kczz_wr"));
        return &d;
    }();
    return *db;
}

// Lists the rows of a shape; returns their number.
qsizetype runShape(Database &db, int shape)
{
    qsizetype rows = 0;
    double total = 0;
    if (!Shapes[shape]) {
        const auto list = GoodsCatalogueQuery(db).goods();
        rows = list.size();
        for (const CatalogueGoodsRow &r : list)
            total += r.stock;
    } else {
        // The rows as the catalogue needs them, read straight from the statement.
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        q.exec(QString::fromLatin1(Shapes[shape]));
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toString());
            benchmark::DoNotOptimize(q.value(2).toString());
            benchmark::DoNotOptimize(q.value(3).toLongLong());
            total += NzSng(q.value(4));
            ++rows;
        }
        q.finish();
    }
    benchmark::DoNotOptimize(total);
    return rows;
}

void BM_StockQueryShapes(benchmark::State &state)
{
    Database &db = comparisonFile();
    for (auto _ : state)
        if (runShape(db, int(state.range(0))) != BigGoods)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_StockQueryShapes)
    ->ArgName("shape")
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Every shape run in turn in each round, the order rotating between rounds, so that the
// machine's load falls on all alike: the mean time of each shape and the ratio of the program's
// query to the fastest hand-written one (goal: at most 1.2).
void BM_StockQueryShapesInTurn(benchmark::State &state)
{
    Database &db = comparisonFile();
    constexpr int Count = int(std::size(Shapes));
    std::array<qint64, Count> spent{};
    int round = 0;
    for (auto _ : state) {
        for (int k = 0; k < Count; ++k) {
            const int shape = (round + k) % Count;
            QElapsedTimer t;
            t.start();
            if (runShape(db, shape) != BigGoods)
                state.SkipWithError("wrong row count");
            spent[shape] += t.nsecsElapsed();
        }
        ++round;
    }
    qint64 best = spent[1];
    for (int shape = 0; shape < Count; ++shape) {
        state.counters["shape" + std::to_string(shape) + "_ms"] = double(spent[shape]) / round / 1e6;
        if (shape > 0)
            best = std::min(best, spent[shape]);
    }
    state.counters["ratio_to_best"] = best > 0 ? double(spent[0]) / double(best) : 0;
}
BENCHMARK(BM_StockQueryShapesInTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
