// The sales and purchase statistics (销售统计表, 进货统计表) and the customer statistics (客户统计表)
// over 1,000,000 document lines (bench::reportBenchDb), for September and for the whole year, each
// as the window runs it beside its own statement alone, each value of every row read once. Then
// September's 销售统计表 in a book of two years beside the same in a book of that month alone, and
// the 销售统计表 of both years for one goods code and for a code prefix beside the same in a book
// that holds only those goods' sales (support/salesbook.h), on each engine.
#include "output/reportgrid.h"
#include "reports/reportcriteria.h"
#include "reports/reportfamily.h"
#include "reports/saleskinds.h"

#include "benchdb.h"
#include "support/salesbook.h"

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

// A case of the 销售统计表 by goods in the two-year book beside the same in a smaller book.
struct StatisticsCase {
    const char *label;
    ReportCriteria criteria;
    bench::BookSales floor; // what the smaller book holds
};

// The case's 销售统计表 in each book, as the window runs it (bench::runBesideBook).
void statisticsBesideBook(benchmark::State &state, bench::Engine engine, const std::string &key,
                          const StatisticsCase &k)
{
    state.SetLabel(k.label);
    const ReportFilter filter = MakeWhereSql(ReportFamily::sales(), k.criteria).Str_WhereSql;
    bench::runBesideBook(state, engine, key + k.label, k.floor, [&filter](Database &db) {
        ReportGrid grid;
        RepBrush(salesReportKinds(), u"销售统计表"_s,
                 {.family = ReportFamily::sales(), .db = db, .filter = filter, .SecCB = true}, grid);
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

const StatisticsCase &goodsCase(int index)
{
    static const StatisticsCase cases[] = {
        // 0: 120 lines
        {"货品编号 G001234", twoYearsOf(u"G001234"_s), {.firstGoods = 1234, .goods = 1}},
        // 1: 12,000 lines
        {"货品编号 G0012*", twoYearsOf(u"G0012*"_s), {.firstGoods = 1200, .goods = 100}},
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

// The 销售统计表 by goods of 2003 and 2004 for the goods a code names in the two-year book
// (program_s) beside the same in a book that holds only the sales of those goods (alone_s), each
// as the window runs it: the ratio is what the sales of the other goods cost.
static void BM_StatisticsGoodsOfTwoYears(benchmark::State &state, bench::Engine engine)
{
    statisticsBesideBook(state, engine, "statistics goods of two years ", goodsCase(int(state.range(0))));
}
[[maybe_unused]] static const bool goodsRegistered = bench::onEachEngine(
    "BM_StatisticsGoodsOfTwoYears", BM_StatisticsGoodsOfTwoYears, [](benchmark::internal::Benchmark *b) {
        b->ArgName("case")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(bench::withSpread);
    });
