/*
 * Times writing 100,000 rows to a new file in one transaction and reading them all back with one
 * select, in a temporary directory removed when the iteration ends.
 */
#include "core/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace jxc;

// Inserts 100,000 rows in one transaction, then reads them all back.
static void BM_InsertAndRead100k(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        auto db = Database::create(dir.filePath(QStringLiteral("b.db")));
        db->exec(
            QStringLiteral("CREATE TABLE T (K VARCHAR(20) COLLATE NOCASE PRIMARY KEY, NAME VARCHAR(40) COLLATE NOCASE, "
                           "JE MONEY_INT NOT NULL DEFAULT 0, SL REAL DEFAULT 0)"));
        {
            Transaction tx(*db);
            // Keys are zero-padded to seven digits (i = 42 gives K0000042); JE holds i * 10000 in
            // the MONEY_INT column.
            for (int i = 0; i < 100000; ++i)
                db->exec(QStringLiteral("INSERT INTO T (K, NAME, JE, SL) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("K%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("商品%1").arg(i),
                          qlonglong(i) * 10000, i * 0.5});
            tx.commit();
        }
        const Rows rows = db->select(QStringLiteral("SELECT K, NAME, JE, SL FROM T"));
        benchmark::DoNotOptimize(rows.size());
    }
}
// Iterations(1) runs the body once, so the time also covers creating the file and its table.
BENCHMARK(BM_InsertAndRead100k)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
