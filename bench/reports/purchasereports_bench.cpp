// The purchase daily report and daily brief over 1,000,000 document lines, for September and for
// the whole year: each kind as the window runs it (statement and the one pass into the grid)
// beside its own statement alone, each value of every row read once.
#include "reports/reportfamily.h"

#include "benchdb.h"

#include <benchmark/benchmark.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

const QString KindName[2] = {u"进货日报表"_s, u"进货日报简表"_s};

} // namespace

static void BM_PurchaseKind(benchmark::State &state)
{
    bench::runBesideStatement(state, ReportFamily::purchase(), KindName[state.range(0)], state.range(1) != 0);
}
BENCHMARK(BM_PurchaseKind)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"brief", "year"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(bench::withSpread);
