// The sales and purchase statistics (销售统计表, 进货统计表) and the customer statistics (客户统计表)
// over 1,000,000 document lines (bench::reportBenchDb), for September and for the whole year, each
// as the window runs it beside its own statement alone, each value of every row read once.
#include "reports/reportfamily.h"

#include "benchdb.h"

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
