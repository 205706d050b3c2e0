// The stock ledger summary over 1,000,000 ledger rows and the goods ranking over 1,000,000 sales
// lines, each as the window reads it (its rows kept in memory) beside its own statement alone,
// each value of every row read once. Then the goods ranking of one month in a book of two years
// beside the same month in a book that holds that month alone, by each measure and for goods
// named by a code's beginning (also in the two-year book as the version before made it), and the
// ranking of both years for one goods code and for a code prefix beside the same in a book that
// holds only those goods' sales, on each engine (support/salesbook.h).
#include "core/database.h"
#include "reports/salesrankingfilter.h"
#include "reports/salesrankingquery.h"
#include "reports/stockledgerquery.h"

#include "support/benchcache.h"
#include "support/benchengine.h"
#include "support/salesbook.h"
#include "support/sidebyside.h"
#include "support/testsupport.h"

#include <QDate>

#include <benchmark/benchmark.h>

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
    const QString sql = SalesRankingQuery::statement(db, RankingDimension::Goods, c, false, order, true, params);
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

// A goods ranking in the two-year book beside the same in a smaller book (support/salesbook.h).
struct BookCase {
    const char *label;
    SalesRankingCriteria criteria;
    RankingOrder order;
    bench::BookSales floor;     // what the smaller book holds
    bench::BookSales book = {}; // the bigger book: two years of every goods item
};

// The case's ranking in each book as the window reads it (bench::runBesideBook).
void rankBesideBook(benchmark::State &state, bench::Engine engine, const std::string &key, const BookCase &k)
{
    state.SetLabel(k.label);
    const RankingCondition c = SalesRankingFilter::Get_WhereSql(k.criteria);
    bench::runBesideBook(state, engine, key + k.label, k.book, k.floor, [&c, &k](Database &db) {
        return int(SalesRankingQuery(db).rows(RankingDimension::Goods, c, false, k.order, true).size());
    });
}

// September 2004 at `location`, the lines and the stock taken there.
SalesRankingCriteria september(const QString &location)
{
    SalesRankingCriteria c{.from = QDate(2004, 9, 1), .to = QDate(2004, 9, 30)};
    c.location = location;
    return c;
}

// Both years, for the goods the code `goodsCode` names (as typed).
SalesRankingCriteria twoYearsOf(const QString &goodsCode)
{
    SalesRankingCriteria c{.from = QDate(2003, 1, 1), .to = QDate(2004, 12, 31)};
    c.goodsCode = goodsCode;
    return c;
}

const BookCase &monthCase(int index)
{
    static const bench::BookSales month{.twoYears = false};
    static const BookCase cases[] = {
        {"by 销售数量", september(u"(全部)"_s), RankingOrder::Quantity, month},        // 0
        {"by 平均单价", september(u"(全部)"_s), RankingOrder::Price, month},           // 1
        {"by 销售货款", september(u"(全部)"_s), RankingOrder::Amount, month},          // 2
        {"by 库存数量", september(u"(全部)"_s), RankingOrder::Stock, month},           // 3
        {"by 销售数量, at 仓库", september(u"仓库"_s), RankingOrder::Quantity, month}, // 4
    };
    return cases[index];
}

// September 2004, for the goods the code `goodsCode` names (as typed).
SalesRankingCriteria septemberOf(const QString &goodsCode)
{
    SalesRankingCriteria c = september(u"(全部)"_s);
    c.goodsCode = goodsCode;
    return c;
}

const BookCase &prefixCase(int index)
{
    static const bench::BookSales month{.twoYears = false};
    static const bench::BookSales previous{.previousIndexes = true};
    static const BookCase cases[] = {
        {"货品编号 G0012*", septemberOf(u"G0012*"_s), RankingOrder::Quantity, month}, // 0: 1% of the goods
        {"货品编号 G001*", septemberOf(u"G001*"_s), RankingOrder::Quantity, month},   // 1: 10%
        {"货品编号 G*", septemberOf(u"G*"_s), RankingOrder::Quantity, month},         // 2: every goods item
        {"货品编号 G0012*, previous indexes", septemberOf(u"G0012*"_s), RankingOrder::Quantity, month, previous}, // 3
        {"货品编号 G001*, previous indexes", septemberOf(u"G001*"_s), RankingOrder::Quantity, month, previous},   // 4
        {"货品编号 G*, previous indexes", septemberOf(u"G*"_s), RankingOrder::Quantity, month, previous},         // 5
    };
    return cases[index];
}

const BookCase &goodsCase(int index)
{
    static const BookCase cases[] = {
        // 0: 120 lines
        {"货品编号 G001234", twoYearsOf(u"G001234"_s), RankingOrder::Quantity, {.firstGoods = 1234, .goods = 1}},
        // 1: 12,000 lines
        {"货品编号 G0012*", twoYearsOf(u"G0012*"_s), RankingOrder::Quantity, {.firstGoods = 1200, .goods = 100}},
        // 2: 120,000 lines, 10% of the goods
        {"货品编号 G001*", twoYearsOf(u"G001*"_s), RankingOrder::Quantity, {.firstGoods = 1000, .goods = 1000}},
        // 3: every line: the book of those goods' sales is the book itself
        {"货品编号 G*", twoYearsOf(u"G*"_s), RankingOrder::Quantity, {}},
    };
    return cases[index];
}

} // namespace

// September's goods ranking in the two-year book (program_s) beside the same in the book of that
// month alone (alone_s), each as the window reads it: the ratio is what the other 23 months cost.
static void BM_MonthOfTwoYears(benchmark::State &state, bench::Engine engine)
{
    rankBesideBook(state, engine, "month of two years ", monthCase(int(state.range(0))));
}
[[maybe_unused]] static const bool monthRegistered =
    bench::onEachEngine("BM_MonthOfTwoYears", BM_MonthOfTwoYears, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);
    });

// September's goods ranking for the goods a code's beginning names, 1%, 10% and every one of
// them, in the two-year book (program_s) beside the same in the book of that month alone
// (alone_s), each as the window reads it; then the same in the two-year book as the version
// before made it, opened as the program opens it. The ratio is what the other 23 months cost.
static void BM_PrefixOfOneMonth(benchmark::State &state, bench::Engine engine)
{
    rankBesideBook(state, engine, "prefix of one month ", prefixCase(int(state.range(0))));
}
[[maybe_unused]] static const bool prefixRegistered =
    bench::onEachEngine("BM_PrefixOfOneMonth", BM_PrefixOfOneMonth, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);
    });

// The goods ranking of both years for the goods a code names, from one goods item to every one,
// in the two-year book (program_s) beside the same in a book that holds only the sales of those
// goods (alone_s), each as the window reads it: the ratio is what the sales of the other goods
// cost; where every goods item is named the two books are one.
static void BM_OneGoodsOfTwoYears(benchmark::State &state, bench::Engine engine)
{
    rankBesideBook(state, engine, "goods of two years ", goodsCase(int(state.range(0))));
}
[[maybe_unused]] static const bool goodsRegistered =
    bench::onEachEngine("BM_OneGoodsOfTwoYears", BM_OneGoodsOfTwoYears, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);
    });

namespace {

// Both years at `location`, for the goods the code `goodsCode` names (none when empty).
SalesRankingCriteria twoYearsAt(const QString &goodsCode, const QString &location)
{
    SalesRankingCriteria c = twoYearsOf(goodsCode);
    c.location = location;
    return c;
}

struct WideCase {
    const char *label;
    SalesRankingCriteria criteria;
};

const WideCase &wideCase(int index)
{
    static const WideCase cases[] = {
        {"货品编号 G00*", twoYearsAt(u"G00*"_s, u"(全部)"_s)},         // 0: every goods item, a longer prefix
        {"货品编号 G*", twoYearsAt(u"G*"_s, u"(全部)"_s)},             // 1
        {"no goods named", twoYearsAt(QString(), u"(全部)"_s)},        // 2
        {"货品编号 G00*, at 仓库", twoYearsAt(u"G00*"_s, u"仓库"_s)},  // 3
        {"货品编号 G*, at 仓库", twoYearsAt(u"G*"_s, u"仓库"_s)},      // 4
        {"no goods named, at 仓库", twoYearsAt(QString(), u"仓库"_s)}, // 5
    };
    return cases[index];
}

} // namespace

// The goods ranking of both years, for every goods item named by a code's beginning or for no
// goods named, at every location and at 仓库, in the two-year book as the window reads it
// (program_s), beside the documents joined to their lines as the engine plans the join, the
// statement otherwise the same, run alone (alone_s): whatever way in the ranking chooses, with
// the choice, should cost no more than that plain join.
static void BM_WideOverTwoYears(benchmark::State &state, bench::Engine engine)
{
    const WideCase &k = wideCase(int(state.range(0)));
    state.SetLabel(k.label);
    Database &db = bench::salesBook(engine, {});
    const RankingCondition c = SalesRankingFilter::Get_WhereSql(k.criteria);
    QVariantList params;
    const QString joined =
        SalesRankingQuery::statement(db, RankingDimension::Goods, c, false, RankingOrder::Quantity, true, params,
                                     LinesEntry{.way = LinesEntry::Way::Joined, .engine = db.engine()});
    bench::runSideBySide(state, std::string("wide over two years ") + k.label + ' ' + bench::engineName(engine),
                         {.program =
                              [&] {
                                  return int(SalesRankingQuery(db)
                                                 .rows(RankingDimension::Goods, c, false, RankingOrder::Quantity, true)
                                                 .size());
                              },
                          .alone = [&] { return bench::readEveryValue(db, joined, params); },
                          .clock = bench::readClock(db),
                          .memory = true});
}
[[maybe_unused]] static const bool wideRegistered =
    bench::onEachEngine("BM_WideOverTwoYears", BM_WideOverTwoYears, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::withSpread);
    });

BENCHMARK_MAIN();
