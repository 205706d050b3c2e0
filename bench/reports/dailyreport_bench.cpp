// The sales daily report over 1,000,000 document lines (bench::reportBenchDb), for September and
// for the whole year, on the SQLite file and on a PostgreSQL server: the report as the window runs
// it (the statement built from the family, the kind and the filter, then the one pass into the
// grid) beside its own statement alone, each value of every row read once. Each case prints both
// times and their ratio; run the cases interleaved and repeated, e.g.
//   bench_reports --benchmark_filter='DailyReport/' --benchmark_enable_random_interleaving=true
//                 --benchmark_repetitions=5
#include "reports/reportfamily.h"

#include "benchdb.h"

#include <benchmark/benchmark.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// September, then the whole year; one iteration a run, the repetitions giving the spread.
void monthAndYear(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::withSpread);
}

} // namespace

static void BM_DailyReport(benchmark::State &state, bench::Engine engine)
{
    bench::runBesideStatement(state, ReportFamily::sales(), u"销售日报表"_s, state.range(0) != 0, engine);
}
[[maybe_unused]] static const bool dailyReportRegistered =
    bench::onEachEngine("BM_DailyReport", BM_DailyReport, monthAndYear);
