// The purchase detail list and the sales document list over the 1,000,000 document lines of the
// report bench database, for September: each list as the window runs it (the statement built
// from the family, the kind and the filter, then the one pass into the grid; the sales window's
// box ticked, the purchase detail list subtotalling whatever the box says) beside its own
// statement alone, each value of every row read once.
#include "reports/reportfamily.h"

#include "benchdb.h"

#include <benchmark/benchmark.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

struct ListCase {
    const ReportFamily &(*family)();
    QString kind;
};

const ListCase &listCase(int index)
{
    static const ListCase cases[] = {
        {.family = &ReportFamily::purchase, .kind = u"进货明细表"_s},
        {.family = &ReportFamily::sales, .kind = u"销售单据列表"_s},
    };
    return cases[index];
}

} // namespace

static void BM_List(benchmark::State &state)
{
    const ListCase &c = listCase(int(state.range(0)));
    bench::runBesideStatement(state, c.family(), c.kind, false);
}
BENCHMARK(BM_List)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(bench::withSpread);
