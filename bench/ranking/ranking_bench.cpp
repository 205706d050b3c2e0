// The stock ledger summary over 1,000,000 ledger rows and the goods ranking over 1,000,000 sales
// lines, each as the window reads it (its rows kept in memory) beside its own statement alone,
// each value of every row read once. Then the goods ranking of one month in a book of two years
// beside the same month in a book that holds that month alone, by each measure, on each engine.
#include "core/database.h"
#include "reports/salesrankingfilter.h"
#include "reports/salesrankingquery.h"
#include "reports/stockledgerquery.h"

#include "support/benchcache.h"
#include "support/benchengine.h"
#include "support/sidebyside.h"
#include "support/testsupport.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

constexpr int Goods = 50000;

// 1,000,000 open ledger rows (50,000 goods at 20 locations), 1,000,000 sales lines (100,000
// approved September bills of ten lines), 2,000 customers.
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
        db.exec(QStringLiteral("ANALYZE"));
        return a;
    }();
    return *app;
}

} // namespace

static void BM_LedgerSummary(benchmark::State &state)
{
    Database &db = data().db();
    QVariantList params;
    const QString sql = StockLedgerQuery::statement({}, 0, params);
    bench::runSideBySide(state, "ledger summary",
                         {.program = [&db] { return int(StockLedgerQuery(db).rows({}, 0).size()); },
                          .alone = [&] { return bench::readEveryValue(db, sql, params); },
                          .clock = bench::readClock(db)});
}
BENCHMARK(BM_LedgerSummary)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);

// The goods ranking of September in one order, as the window reads it.
static void goodsRanking(benchmark::State &state, RankingOrder order, const std::string &key)
{
    Database &db = data().db();
    const RankingCondition c = SalesRankingFilter::Get_WhereSql({.from = QDate(2004, 9, 1), .to = QDate(2004, 9, 30)});
    QVariantList params;
    const QString sql =
        SalesRankingQuery::statement(db.engine(), RankingDimension::Goods, c, false, order, true, params);
    bench::runSideBySide(
        state, key,
        {.program =
             [&] { return int(SalesRankingQuery(db).rows(RankingDimension::Goods, c, false, order, true).size()); },
         .alone = [&] { return bench::readEveryValue(db, sql, params); },
         .clock = bench::readClock(db)});
}

static void BM_GoodsRanking(benchmark::State &state)
{
    goodsRanking(state, RankingOrder::Quantity, "goods ranking");
}
BENCHMARK(BM_GoodsRanking)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);

// Ordered by 库存数量: each group by the stock summed over its lines.
static void BM_GoodsRankingByStock(benchmark::State &state)
{
    goodsRanking(state, RankingOrder::Stock, "goods ranking by stock");
}
BENCHMARK(BM_GoodsRankingByStock)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);

namespace {

// The books of the month's comparison. September 2004 is alike in both: 50,000 lines (5,000
// approved bills of ten lines) over 10,000 goods, whose open ledger has 100,000 rows (ten
// locations); the two-year book holds each other month of 2003 and 2004 as well, as many lines
// a month, 1,200,000 in all. The file has no statistics, as the program's own files have none.
// Change BookRecipe with the statements.
const QString BookRecipe = u"ranking book 1"_s;
constexpr int BookGoods = 10000;
constexpr int BillsPerMonth = 5000;
constexpr int RankedMonth = 20; // months after January 2003: September 2004

void fillBook(Database &d, bool twoYears)
{
    d.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, PartBz, SPLB, JG1, JG2) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT "_s.arg(BookGoods - 1) +
           bench::codeExpr(u"G"_s, 6, u"i"_s) + u", '货品' || i, '个', 3, '类' || (i % 20), 125000, 100000 FROM n"_s);
    d.exec(u"INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL, LRSL, LCSL, QCJE, LRJE, LCJE) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT 0, "_s.arg(
               BookGoods * 10 - 1) +
           bench::codeExpr(u"G"_s, 6, u"i % %1"_s.arg(BookGoods)) +
           u", '库' || (i / %1), 10, 5, 3, 1000000, 500000, 300000 FROM n"_s.arg(BookGoods));
    d.exec(u"INSERT INTO JcxxKH (KHBH, KHMC) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) SELECT "_s +
           bench::codeExpr(u"K"_s, 4, u"i"_s) + u", '客户' || i FROM n"_s);
    const QDate first(2003, 1, 1);
    for (int m = twoYears ? 0 : RankedMonth; m <= (twoYears ? 23 : RankedMonth); ++m) {
        const QDate month = first.addMonths(m);
        const QString bill = u"%1 + %2"_s.arg(m * BillsPerMonth);
        d.exec(u"INSERT INTO Xs_xsd (XSDH, XSZT, XSLB, KPRQ, KHBH, GZBH, XSRY) "
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT "_s.arg(
                   BillsPerMonth - 1) +
               bench::codeExpr(u"XS"_s, 7, bill.arg(u"i"_s)) + u", 1, 0, "_s +
               bench::dayAfterExpr(d, month.toString(Qt::ISODate), u"i % %1"_s.arg(month.daysInMonth())) + u", "_s +
               bench::codeExpr(u"K"_s, 4, u"i % 2000"_s) + u", 'Z01', '张三' FROM n"_s);
        d.exec(u"INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, HWMC, SL, DJ, JE, CBDJ, CBJE) "
               "WITH RECURSIVE n(j) AS (SELECT CAST(0 AS BIGINT) UNION ALL SELECT j + 1 FROM n WHERE j < %1) "
               "SELECT "_s.arg(BillsPerMonth * 10 - 1) +
               bench::codeExpr(u"XS"_s, 7, bill.arg(u"j / 10"_s)) + u", j % 10 + 1, "_s +
               bench::codeExpr(u"G"_s, 6, u"((%1 + j) * 7919) % %2"_s.arg(m * BillsPerMonth * 10).arg(BookGoods)) +
               u", '仓库', 1 + j % 5, 125000, 125000 * (1 + j % 5), 100000, 100000 * (1 + j % 5) FROM n"_s);
    }
}

// The file is kept between runs; on the server a database of its own for this run. Neither is
// closed: the connections outlive the program's statics, as Qt's SQL drivers must not.
Database &book(bench::Engine engine, bool twoYears)
{
    static std::map<std::pair<bench::Engine, bool>, Database *> books;
    Database *&db = books[{engine, twoYears}];
    if (!db) {
        const auto fill = [twoYears](Database &d) { fillBook(d, twoYears); };
        if (engine == bench::Engine::SQLite)
            db = bench::cachedBenchFile(twoYears ? u"ranking-two-years"_s : u"ranking-one-month"_s, BookRecipe, fill,
                                        false)
                     .release();
        else
            db = &bench::filledDb(engine, fill);
    }
    return *db;
}

struct MonthCase {
    const char *label;
    RankingOrder order;
    QString location; // the criteria's location, which the lines and the stock are taken at
};

const MonthCase &monthCase(int index)
{
    static const MonthCase cases[] = {
        {"by 销售数量", RankingOrder::Quantity, u"(全部)"_s},        // 0
        {"by 平均单价", RankingOrder::Price, u"(全部)"_s},           // 1
        {"by 销售货款", RankingOrder::Amount, u"(全部)"_s},          // 2
        {"by 库存数量", RankingOrder::Stock, u"(全部)"_s},           // 3
        {"by 销售数量, at 仓库", RankingOrder::Quantity, u"仓库"_s}, // 4
    };
    return cases[index];
}

} // namespace

// September's goods ranking in the two-year book (program_s) beside the same in the book of that
// month alone (alone_s), each as the window reads it: the ratio is what the other 23 months cost.
static void BM_MonthOfTwoYears(benchmark::State &state, bench::Engine engine)
{
    const MonthCase &k = monthCase(int(state.range(0)));
    state.SetLabel(k.label);
    Database &twoYears = book(engine, true);
    Database &oneMonth = book(engine, false);
    SalesRankingCriteria criteria{.from = QDate(2004, 9, 1), .to = QDate(2004, 9, 30)};
    criteria.location = k.location;
    const RankingCondition c = SalesRankingFilter::Get_WhereSql(criteria);
    const auto ranking = [&c, &k](const Database &db) {
        return int(SalesRankingQuery(db).rows(RankingDimension::Goods, c, false, k.order, true).size());
    };
    bench::runSideBySide(state, std::string("month of two years ") + bench::engineName(engine) + k.label,
                         {.program = [&] { return ranking(twoYears); },
                          .alone = [&] { return ranking(oneMonth); },
                          .clock = bench::readClock(twoYears),
                          .memory = true});
}
[[maybe_unused]] static const bool monthRegistered =
    bench::onEachEngine("BM_MonthOfTwoYears", BM_MonthOfTwoYears, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);
    });

BENCHMARK_MAIN();
