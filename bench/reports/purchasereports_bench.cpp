// The purchase daily report and daily brief over 1,000,000 document lines, for September and for
// the whole year, side by side with the best statement written by hand for the same rows.
#include "core/database.h"
#include "output/reportgrid.h"
#include "reports/dailyreport.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/reportquery.h"

#include "benchdb.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

const ReportFamily &purchase()
{
    return ReportFamily::purchase();
}

QVariantList handParams(bool year)
{
    return {year ? u"2004-01-01"_s : u"2004-09-01"_s, year ? u"2004-12-31"_s : u"2004-09-30"_s};
}

// The same rows as each kind's statement, written for this one case (approved receipts, no
// return to negate, whole goods codes) by hand.
const QString HandFrom = u" FROM Cg_jhd h JOIN Cg_jhdmx m ON m.JHDH = h.JHDH "
                         "LEFT JOIN BOMPM g ON g.PartNumber = m.SPBH "
                         "WHERE h.KPRQ BETWEEN ? AND ? AND h.JHZT = 1 AND h.JHLB = 0 "
                         "GROUP BY h.KPRQ, m.SPBH, m.ZK, m.DJ ORDER BY h.KPRQ, m.SPBH, m.ZK, m.DJ"_s;
const QString HandDaily = u"SELECT h.KPRQ, m.SPBH, m.ZK, m.DJ, SUM(m.SL), SUM(m.JE), SUM(m.SL * g.JG1), "
                          "SUM(m.SL * g.JG2), g.PartName, g.PartUnit, g.JG1, g.JG2"_s +
                          HandFrom;
const QString HandBrief =
    u"SELECT h.KPRQ, m.SPBH, m.ZK, m.DJ, SUM(m.SL), SUM(m.JE), g.PartName, g.PartUnit, g.JG1"_s + HandFrom;

const QString KindName[2] = {u"进货日报表"_s, u"进货日报简表"_s};

int readAll(Database &db, const QString &sql, const QVariantList &params)
{
    int rows = 0;
    forEachReportRow(db, sql, params, [&rows](const QSqlQuery &) { ++rows; });
    return rows;
}

} // namespace

// Each kind's statement as the window builds it, every row read; then the hand-written one.
static void BM_PurchaseKindStatement(benchmark::State &state)
{
    Database &db = bench::reportBenchDb(purchase());
    const bool brief = state.range(0) != 0;
    const ReportFilter filter = bench::benchFilter(purchase(), state.range(1) != 0);
    const TaxBasis basis = TaxBasis::read(db, purchase());
    const QString sql =
        brief ? dailyBriefStatement(purchase(), filter, basis) : dailyReportStatement(purchase(), filter, basis);
    const QVariantList params = filter.sql().params;
    int rows = 0;
    for (auto _ : state)
        rows = readAll(db, sql, params);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PurchaseKindStatement)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"brief", "year"})
    ->Unit(benchmark::kMillisecond);

static void BM_PurchaseHandStatement(benchmark::State &state)
{
    Database &db = bench::reportBenchDb(purchase());
    const bool brief = state.range(0) != 0;
    const QVariantList params = handParams(state.range(1) != 0);
    int rows = 0;
    for (auto _ : state)
        rows = readAll(db, brief ? HandBrief : HandDaily, params);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PurchaseHandStatement)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"brief", "year"})
    ->Unit(benchmark::kMillisecond);

// The whole kind as the window runs it: statement and the one pass into the grid.
static void BM_PurchaseKind(benchmark::State &state)
{
    Database &db = bench::reportBenchDb(purchase());
    const ReportFilter filter = bench::benchFilter(purchase(), state.range(1) != 0);
    int rows = 0;
    for (auto _ : state) {
        ReportGrid grid;
        const ReportContext ctx{.family = purchase(), .db = db, .filter = filter, .SecCB = true};
        RepBrush(purchaseReportKinds(), KindName[state.range(0)], ctx, grid);
        rows = grid.rows();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PurchaseKind)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"brief", "year"})->Unit(benchmark::kMillisecond);
