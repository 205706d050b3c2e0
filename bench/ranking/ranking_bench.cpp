// The stock ledger summary over 1,000,000 ledger rows and the goods ranking over 1,000,000 sales
// lines, each beside the hand-written SQL that reads the same rows. Goal: within 1.5x of the
// faster hand-written read.
#include "core/database.h"
#include "reports/salesrankingfilter.h"
#include "reports/salesrankingquery.h"
#include "reports/stockledgerquery.h"

#include "support/testsupport.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

using namespace jxc;

namespace {

constexpr int Goods = 50000;

// 1,000,000 open ledger rows (50,000 goods at 20 locations), 1,000,000 sales lines (100,000
// approved September bills of ten lines), 2,000 customers; the stock summary refilled.
test::TempApp &data()
{
    static std::unique_ptr<test::TempApp> app = [] {
        auto a = std::make_unique<test::TempApp>();
        Database &db = a->db();
        Transaction tx(db);
        db.exec(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1)"
                    " INSERT INTO BOMPM (PartNumber, PartName, PartUnit, PartBz, SPLB, JG1, JG2)"
                    " SELECT printf('G%06d', i), printf('货品%d', i), '个', 3, printf('类%d', i % 20), 125000, 100000"
                    " FROM n"),
                {Goods});
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)"
                               " INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL, LRSL, LCSL, QCJE, LRJE, LCJE)"
                               " SELECT 0, printf('G%06d', i % ?), printf('库%02d', i / ?), 10, 5, 3, 1000000, 500000,"
                               " 300000 FROM n"),
                {Goods, Goods});
        db.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999)"
                           " INSERT INTO JcxxKH (KHBH, KHMC) SELECT printf('K%04d', i), printf('客户%d', i) FROM n"));
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)"
                               " INSERT INTO Xs_xsd (XSDH, XSZT, XSLB, KPRQ, KHBH, GZBH, XSRY)"
                               " SELECT printf('XS%07d', i), 1, 0, date('2004-09-01', '+' || (i % 30) || ' days'),"
                               " printf('K%04d', i % 2000), 'Z01', '张三' FROM n"));
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)"
                               " INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, HWMC, SL, DJ, JE, CBDJ, CBJE)"
                               " SELECT printf('XS%07d', i / 10), i % 10 + 1, printf('G%06d', (i * 7919) % ?), '仓库',"
                               " 1 + i % 5, 125000, 125000 * (1 + i % 5), 100000, 100000 * (1 + i % 5) FROM n"),
                {Goods});
        tx.commit();
        SalesRankingQuery(db).refillStockSummary(QStringLiteral("(全部)"));
        db.exec(QStringLiteral("ANALYZE"));
        return a;
    }();
    return *app;
}

void readAll(Database &db, const QString &sql, const QVariantList &params, benchmark::State &state)
{
    const Rows rows = db.select(sql, params);
    benchmark::DoNotOptimize(rows.size());
    state.counters["rows"] = double(rows.size());
}

const QVariantList September{QDate(2004, 9, 1), QDate(2004, 9, 30)};

} // namespace

static void BM_LedgerSummary(benchmark::State &state)
{
    Database &db = data().db();
    for (auto _ : state) {
        const QList<StockLedgerRow> rows = StockLedgerQuery(db).rows({}, 0);
        benchmark::DoNotOptimize(rows.size());
        state.counters["rows"] = double(rows.size());
    }
}
BENCHMARK(BM_LedgerSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

// The plain way: join every ledger row to its goods, then group.
static void BM_LedgerSummaryHandJoinThenGroup(benchmark::State &state)
{
    Database &db = data().db();
    for (auto _ : state)
        readAll(db,
                QStringLiteral("SELECT k.SPBH, MIN(b.PartName), MIN(b.PartUnit), MIN(b.JG1), MIN(b.JG2), SUM(k.QCSL),"
                               " SUM(k.LRSL), SUM(k.LCSL), SUM(k.QCSL + k.LRSL - k.LCSL), SUM(k.QCJE), SUM(k.LRJE),"
                               " SUM(k.LCJE), SUM(k.QCJE + k.LRJE - k.LCJE) FROM Kc_kczz k"
                               " LEFT JOIN BOMPM b ON b.PartNumber = k.SPBH WHERE k.QJ = 0 GROUP BY k.SPBH"
                               " ORDER BY k.SPBH"),
                {}, state);
}
BENCHMARK(BM_LedgerSummaryHandJoinThenGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

// Group the ledger first, then join the goods once per group.
static void BM_LedgerSummaryHandGroupThenJoin(benchmark::State &state)
{
    Database &db = data().db();
    for (auto _ : state)
        readAll(db,
                QStringLiteral("SELECT g.SPBH, b.PartName, b.PartUnit, b.JG1, b.JG2, g.QCSL, g.LRSL, g.LCSL, g.JYSL,"
                               " g.QCJE, g.LRJE, g.LCJE, g.JYJE FROM (SELECT k.SPBH AS SPBH, SUM(k.QCSL) AS QCSL,"
                               " SUM(k.LRSL) AS LRSL, SUM(k.LCSL) AS LCSL, SUM(k.QCSL + k.LRSL - k.LCSL) AS JYSL,"
                               " SUM(k.QCJE) AS QCJE, SUM(k.LRJE) AS LRJE, SUM(k.LCJE) AS LCJE,"
                               " SUM(k.QCJE + k.LRJE - k.LCJE) AS JYJE FROM Kc_kczz k WHERE k.QJ = 0"
                               " GROUP BY k.SPBH) g LEFT JOIN BOMPM b ON b.PartNumber = g.SPBH ORDER BY g.SPBH"),
                {}, state);
}
BENCHMARK(BM_LedgerSummaryHandGroupThenJoin)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_GoodsRanking(benchmark::State &state)
{
    Database &db = data().db();
    const RankingCondition c = SalesRankingFilter::Get_WhereSql({.from = QDate(2004, 9, 1), .to = QDate(2004, 9, 30)});
    for (auto _ : state) {
        const QList<RankingRow> rows =
            SalesRankingQuery(db).rows(RankingDimension::Goods, c.filter, false, RankingOrder::Quantity, true);
        benchmark::DoNotOptimize(rows.size());
        state.counters["rows"] = double(rows.size());
    }
}
BENCHMARK(BM_GoodsRanking)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same groups written by hand: only the joins the columns need.
static void BM_GoodsRankingHand(benchmark::State &state)
{
    Database &db = data().db();
    for (auto _ : state)
        readAll(db,
                QStringLiteral("SELECT l.SPBH, MIN(b.PartName), MIN(b.PartUnit), SUM(l.SL), AVG(l.DJ), SUM(l.JE),"
                               " MIN(s.KCSL) FROM Xs_xsd x JOIN Xs_xsdmx l ON l.XSDH = x.XSDH"
                               " LEFT JOIN BOMPM b ON b.PartNumber = l.SPBH LEFT JOIN Kc_KczzHz s ON s.SPBH = l.SPBH"
                               " WHERE x.KPRQ BETWEEN ? AND ? AND x.XSZT = 1 AND x.XSLB = 0 GROUP BY l.SPBH"
                               " ORDER BY SUM(l.SL), l.SPBH"),
                September, state);
}
BENCHMARK(BM_GoodsRankingHand)->Unit(benchmark::kMillisecond)->Iterations(3);

// Group the lines first, then join goods and stock once per group.
static void BM_GoodsRankingHandGroupThenJoin(benchmark::State &state)
{
    Database &db = data().db();
    for (auto _ : state)
        readAll(db,
                QStringLiteral("SELECT g.SPBH, b.PartName, b.PartUnit, g.SL, g.DJ, g.JE, s.KCSL FROM (SELECT l.SPBH,"
                               " SUM(l.SL) AS SL, AVG(l.DJ) AS DJ, SUM(l.JE) AS JE FROM Xs_xsd x JOIN Xs_xsdmx l"
                               " ON l.XSDH = x.XSDH WHERE x.KPRQ BETWEEN ? AND ? AND x.XSZT = 1 AND x.XSLB = 0"
                               " GROUP BY l.SPBH) g LEFT JOIN BOMPM b ON b.PartNumber = g.SPBH"
                               " LEFT JOIN Kc_KczzHz s ON s.SPBH = g.SPBH ORDER BY g.SL, g.SPBH"),
                September, state);
}
BENCHMARK(BM_GoodsRankingHandGroupThenJoin)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
