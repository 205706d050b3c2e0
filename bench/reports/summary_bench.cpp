// The sales and purchase statistics (销售统计表, 进货统计表) and the customer statistics (客户统计表)
// over 1,000,000 document lines (bench::reportBenchDb), for September and for the whole year, each
// as the window runs it beside its own statement alone, each value of every row read once. Then
// September's 销售统计表 in a book of two years beside the same in a book of that month alone, and
// with 进货统计表 for goods named by a code's beginning (also in the two-year book as the version
// before made it); the 销售统计表 of both years for one goods code and for a code prefix beside the
// same in a book that holds only those goods' sales (support/salesbook.h), on each engine.
#include "output/reportgrid.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/reportfamily.h"
#include "reports/saleskinds.h"
#include "reports/statistics.h"
#include "reports/taxbasis.h"

#include "benchdb.h"
#include "support/salesbook.h"
#include "support/sidebyside.h"

#include <benchmark/benchmark.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

void monthAndYear(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::withSpread);
}

} // namespace

static void BM_SalesStatistics(benchmark::State &state)
{
    bench::runBesideStatement(state, ReportFamily::sales(), u"销售统计表"_s, state.range(0) != 0);
}
BENCHMARK(BM_SalesStatistics)->Apply(monthAndYear);

static void BM_PurchaseStatistics(benchmark::State &state)
{
    bench::runBesideStatement(state, ReportFamily::purchase(), u"进货统计表"_s, state.range(0) != 0);
}
BENCHMARK(BM_PurchaseStatistics)->Apply(monthAndYear);

static void BM_CustomerStatistics(benchmark::State &state)
{
    bench::runBesideStatement(state, ReportFamily::sales(), u"客户统计表"_s, state.range(0) != 0);
}
BENCHMARK(BM_CustomerStatistics)->Apply(monthAndYear);

namespace {

// A case of the 销售统计表 (or 进货统计表) by goods in the two-year book beside the same in a
// smaller book.
struct StatisticsCase {
    const char *label;
    ReportCriteria criteria;
    bench::BookSales floor;     // what the smaller book holds
    bool purchase = false;      // 进货统计表 over the purchases
    bench::BookSales book = {}; // the bigger book: two years of every goods item
};

// The case's statistics in each book, as the window runs it (bench::runBesideBook).
void statisticsBesideBook(benchmark::State &state, bench::Engine engine, const std::string &key,
                          const StatisticsCase &k)
{
    state.SetLabel(k.label);
    const ReportFamily &family = k.purchase ? ReportFamily::purchase() : ReportFamily::sales();
    const ReportFilter filter = MakeWhereSql(family, k.criteria).Str_WhereSql;
    bench::runBesideBook(state, engine, key + k.label, k.book, k.floor, [&filter, &family, &k](Database &db) {
        ReportGrid grid;
        RepBrush(k.purchase ? purchaseReportKinds() : salesReportKinds(),
                 k.purchase ? u"进货统计表"_s : u"销售统计表"_s,
                 {.family = family, .db = db, .filter = filter, .SecCB = true}, grid);
        return grid.rows();
    });
}

// September 2004 at `location`.
ReportCriteria september(const QString &location)
{
    ReportCriteria c;
    c.from = QDate(2004, 9, 1);
    c.to = QDate(2004, 9, 30);
    c.location = location;
    return c;
}

// Both years, for the goods the code `goodsCode` names (as typed).
ReportCriteria twoYearsOf(const QString &goodsCode)
{
    ReportCriteria c;
    c.from = QDate(2003, 1, 1);
    c.to = QDate(2004, 12, 31);
    c.goodsCode = goodsCode;
    return c;
}

const StatisticsCase &monthCase(int index)
{
    static const StatisticsCase cases[] = {
        {"(全部)", september(ReportCriteria::All), {.twoYears = false}}, // 0
        {"at 仓库", september(u"仓库"_s), {.twoYears = false}},          // 1
    };
    return cases[index];
}

// September 2004, for the goods the code `goodsCode` names (as typed).
ReportCriteria septemberOf(const QString &goodsCode)
{
    ReportCriteria c = september(ReportCriteria::All);
    c.goodsCode = goodsCode;
    return c;
}

const StatisticsCase &prefixCase(int index)
{
    static const bench::BookSales month{.twoYears = false};
    static const bench::BookSales previous{.previousIndexes = true};
    static const StatisticsCase cases[] = {
        {"销售统计表, 货品编号 G0012*", septemberOf(u"G0012*"_s), month},       // 0: 1% of the goods
        {"销售统计表, 货品编号 G001*", septemberOf(u"G001*"_s), month},         // 1: 10%
        {"销售统计表, 货品编号 G*", septemberOf(u"G*"_s), month},               // 2: every goods item
        {"进货统计表, 货品编号 G0012*", septemberOf(u"G0012*"_s), month, true}, // 3
        {"进货统计表, 货品编号 G001*", septemberOf(u"G001*"_s), month, true},   // 4
        {"进货统计表, 货品编号 G*", septemberOf(u"G*"_s), month, true},         // 5
        {"销售统计表, 货品编号 G0012*, previous indexes", septemberOf(u"G0012*"_s), month, false, previous}, // 6
        {"销售统计表, 货品编号 G001*, previous indexes", septemberOf(u"G001*"_s), month, false, previous},   // 7
        {"销售统计表, 货品编号 G*, previous indexes", septemberOf(u"G*"_s), month, false, previous},         // 8
        {"进货统计表, 货品编号 G0012*, previous indexes", septemberOf(u"G0012*"_s), month, true, previous},  // 9
        {"进货统计表, 货品编号 G001*, previous indexes", septemberOf(u"G001*"_s), month, true, previous},    // 10
        {"进货统计表, 货品编号 G*, previous indexes", septemberOf(u"G*"_s), month, true, previous},          // 11
    };
    return cases[index];
}

const StatisticsCase &goodsCase(int index)
{
    static const StatisticsCase cases[] = {
        // 0: 120 lines
        {"货品编号 G001234", twoYearsOf(u"G001234"_s), {.firstGoods = 1234, .goods = 1}},
        // 1: 12,000 lines
        {"货品编号 G0012*", twoYearsOf(u"G0012*"_s), {.firstGoods = 1200, .goods = 100}},
        // 2: 120,000 lines, 10% of the goods
        {"货品编号 G001*", twoYearsOf(u"G001*"_s), {.firstGoods = 1000, .goods = 1000}},
        // 3: every line: the book of those goods' sales is the book itself
        {"货品编号 G*", twoYearsOf(u"G*"_s), {}},
        // 4, 5: the same over the purchases
        {"进货统计表, 货品编号 G001*", twoYearsOf(u"G001*"_s), {.firstGoods = 1000, .goods = 1000}, true},
        {"进货统计表, 货品编号 G*", twoYearsOf(u"G*"_s), {}, true},
    };
    return cases[index];
}

} // namespace

// September's 销售统计表 by goods in the two-year book (program_s) beside the same in the book of
// that month alone (alone_s), each as the window runs it: the ratio is what the other 23 months
// cost.
static void BM_StatisticsMonthOfTwoYears(benchmark::State &state, bench::Engine engine)
{
    statisticsBesideBook(state, engine, "statistics month of two years ", monthCase(int(state.range(0))));
}
[[maybe_unused]] static const bool monthRegistered = bench::onEachEngine(
    "BM_StatisticsMonthOfTwoYears", BM_StatisticsMonthOfTwoYears, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);
    });

// September's 销售统计表 and 进货统计表 for the goods a code's beginning names, 1%, 10% and
// every one of them, in the two-year book (program_s) beside the same in the book of that month
// alone (alone_s), each as the window runs it; then the same in the two-year book as the version
// before made it, opened as the program opens it. The ratio is what the other 23 months cost.
static void BM_PrefixOfOneMonth(benchmark::State &state, bench::Engine engine)
{
    statisticsBesideBook(state, engine, "statistics prefix of one month ", prefixCase(int(state.range(0))));
}
[[maybe_unused]] static const bool prefixRegistered =
    bench::onEachEngine("BM_PrefixOfOneMonth", BM_PrefixOfOneMonth, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);
    });

// The 销售统计表 (and 进货统计表) by goods of 2003 and 2004 for the goods a code names, from one
// goods item to every one, in the two-year book (program_s) beside the same in a book that holds
// only the documents of those goods (alone_s), each as the window runs it: the ratio is what the
// documents of the other goods cost; where every goods item is named the two books are one.
static void BM_StatisticsGoodsOfTwoYears(benchmark::State &state, bench::Engine engine)
{
    statisticsBesideBook(state, engine, "statistics goods of two years ", goodsCase(int(state.range(0))));
}
[[maybe_unused]] static const bool goodsRegistered = bench::onEachEngine(
    "BM_StatisticsGoodsOfTwoYears", BM_StatisticsGoodsOfTwoYears, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);
    });

namespace {

// Both years at `location`, for the goods the code `goodsCode` names (none when empty).
ReportCriteria twoYearsAt(const QString &goodsCode, const QString &location)
{
    ReportCriteria c = twoYearsOf(goodsCode);
    c.location = location;
    return c;
}

const StatisticsCase &wideCase(int index)
{
    static const QString all = ReportCriteria::All;
    static const StatisticsCase cases[] = {
        {"销售统计表, 货品编号 G00*", twoYearsAt(u"G00*"_s, all), {}},                       // 0: every goods item
        {"销售统计表, 货品编号 G*", twoYearsAt(u"G*"_s, all), {}},                           // 1
        {"销售统计表, no goods named", twoYearsAt(QString(), all), {}},                      // 2
        {"销售统计表, 货品编号 G00*, at 仓库", twoYearsAt(u"G00*"_s, u"仓库"_s), {}},        // 3
        {"销售统计表, 货品编号 G*, at 仓库", twoYearsAt(u"G*"_s, u"仓库"_s), {}},            // 4
        {"销售统计表, no goods named, at 仓库", twoYearsAt(QString(), u"仓库"_s), {}},       // 5
        {"进货统计表, 货品编号 G00*", twoYearsAt(u"G00*"_s, all), {}, true},                 // 6
        {"进货统计表, 货品编号 G*", twoYearsAt(u"G*"_s, all), {}, true},                     // 7
        {"进货统计表, no goods named", twoYearsAt(QString(), all), {}, true},                // 8
        {"进货统计表, 货品编号 G00*, at 仓库", twoYearsAt(u"G00*"_s, u"仓库"_s), {}, true},  // 9
        {"进货统计表, 货品编号 G*, at 仓库", twoYearsAt(u"G*"_s, u"仓库"_s), {}, true},      // 10
        {"进货统计表, no goods named, at 仓库", twoYearsAt(QString(), u"仓库"_s), {}, true}, // 11
    };
    return cases[index];
}

} // namespace

// 销售统计表 and 进货统计表 by goods of both years, for every goods item named by a code's
// beginning or for no goods named, at every location and at 仓库, in the two-year book as the
// window runs it (program_s), beside the documents joined to their lines as the engine plans the
// join, the statement otherwise the same, run alone (alone_s): whatever way in the report chooses,
// with the choice, should cost no more than that plain join.
static void BM_WideOverTwoYears(benchmark::State &state, bench::Engine engine)
{
    const StatisticsCase &k = wideCase(int(state.range(0)));
    state.SetLabel(k.label);
    Database &db = bench::salesBook(engine, {});
    const ReportFamily &family = k.purchase ? ReportFamily::purchase() : ReportFamily::sales();
    const ReportFilter filter = MakeWhereSql(family, k.criteria).Str_WhereSql;
    QVariantList params;
    const QString joined = statisticsStatement(
        db, family, filter, k.purchase ? purchaseStatisticsColumns() : salesStatisticsColumns(),
        TaxBasis::read(db, family), params, false, LinesEntry{.way = LinesEntry::Way::Joined, .engine = db.engine()});
    bench::runSideBySide(state,
                         std::string("statistics wide over two years ") + k.label + ' ' + bench::engineName(engine),
                         {.program =
                              [&] {
                                  ReportGrid grid;
                                  RepBrush(k.purchase ? purchaseReportKinds() : salesReportKinds(),
                                           k.purchase ? u"进货统计表"_s : u"销售统计表"_s,
                                           {.family = family, .db = db, .filter = filter, .SecCB = true}, grid);
                                  return grid.rows();
                              },
                          .alone = [&] { return bench::readEveryValue(db, joined, params); },
                          .clock = bench::readClock(db),
                          .memory = true});
}
[[maybe_unused]] static const bool wideRegistered =
    bench::onEachEngine("BM_WideOverTwoYears", BM_WideOverTwoYears, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::withSpread);
    });
