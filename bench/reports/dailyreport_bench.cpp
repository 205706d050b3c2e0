// The sales daily report over 1,000,000 document lines (bench::reportBenchDb), for September and
// for the whole year, side by side with the best statement written by hand for the same rows, on
// the SQLite file and on a PostgreSQL server. Both sides fill a report grid with the same texts.
#include "core/database.h"
#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "reports/dailyreport.h"
#include "reports/groupedpass.h"
#include "reports/reportcriteria.h"
#include "reports/reportquery.h"
#include "reports/saleskinds.h"

#include "benchdb.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// The same rows as the report's statement, written for this one case by hand (the goods columns
// grouped too, as a server asks: they follow from the code).
const QString HandSql = u"SELECT h.KPRQ, m.SPBH, m.ZK, g.PartName, g.PartUnit, g.JG1, g.JG2, SUM(m.SL), SUM(m.JE), "
                        "SUM(m.SL * g.JG1), SUM(m.SL * g.JG2) "
                        "FROM Xs_xsd h JOIN Xs_xsdmx m ON m.XSDH = h.XSDH LEFT JOIN BOMPM g ON g.PartNumber = m.SPBH "
                        "WHERE h.KPRQ BETWEEN ? AND ? AND h.XSZT = 1 AND h.XSLB = 0 "
                        "GROUP BY h.KPRQ, m.SPBH, m.ZK, m.DJ, g.PartName, g.PartUnit, g.JG1, g.JG2 "
                        "ORDER BY h.KPRQ, m.SPBH, m.ZK, m.DJ"_s;

Currency money(const QVariant &v)
{
    return Currency::fromRaw(v.toLongLong());
}

// The hand-written fill: the same cells, subtotals and total as the report, without the engine.
int handReport(Database &db, bool year)
{
    ReportGrid g;
    g.reset(1, 15);
    QString day;
    double qty = 0, totalQty = 0;
    Currency sums[5], totals[5];
    const auto sumRow = [&g](const QString &label, double q, const Currency *s, const QColor &color) {
        const int r = g.addRow();
        g.setText(r, 1, label);
        g.setText(r, 5, quantityText(q));
        const int cols[5] = {9, 10, 11, 13, 14};
        for (int i = 0; i < 5; ++i)
            g.setText(r, cols[i], money4(s[i]));
        g.tintRow(r, color);
    };
    forEachReportRow(db, HandSql, bench::benchRange(year), [&](const QSqlQuery &q) {
        const QString d = DateText(QDate::fromString(q.value(0).toString(), Qt::ISODate));
        if (!day.isEmpty() && d != day) {
            sumRow(u"小计"_s, qty, sums, ReportGrid::SubtotalColor);
            qty = 0;
            std::fill(std::begin(sums), std::end(sums), Currency());
        }
        day = d;
        const double sl = q.value(7).toDouble();
        const Currency jg1 = money(q.value(5)), jg2 = money(q.value(6)), je = money(q.value(8));
        const Currency v[5] = {Currency::fromRaw(std::llround(q.value(9).toDouble())),
                               Currency::fromRaw(std::llround(q.value(10).toDouble())), je, jg1.times(sl) - je,
                               je - jg2.times(sl)};
        const int r = g.addRow();
        g.setText(r, 1, d);
        g.setText(r, 2, q.value(1).toString());
        g.setText(r, 3, q.value(3).toString() + u' ');
        g.setText(r, 4, q.value(4).toString() + u' ');
        g.setText(r, 5, quantityText(sl));
        g.setText(r, 6, sl == 0 ? u"0"_s : money4(je.dividedBy(sl)));
        g.setText(r, 7, money4(jg1));
        g.setText(r, 8, money4(jg2));
        g.setText(r, 9, money4(v[0]));
        g.setText(r, 10, money4(v[1]));
        g.setText(r, 11, money4(je));
        g.setText(r, 12, FmtMoney4(q.value(2)));
        g.setText(r, 13, money4(v[3]));
        g.setText(r, 14, money4(v[4]));
        qty += sl;
        totalQty += sl;
        for (int i = 0; i < 5; ++i) {
            sums[i] += v[i];
            totals[i] += v[i];
        }
    });
    if (!day.isEmpty()) {
        sumRow(u"小计"_s, qty, sums, ReportGrid::SubtotalColor);
        sumRow(u"合计"_s, totalQty, totals, ReportGrid::TotalColor);
    }
    return g.rows();
}

// September, then the whole year, in milliseconds.
void monthAndYear(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond);
}

} // namespace

// The report as the window runs it: the statement built from the family, the kind and the
// filter, then the one pass into the grid.
static void BM_DailyReport(benchmark::State &state, bench::Engine engine)
{
    Database &db = bench::reportBenchDb(ReportFamily::sales(), engine);
    const bool year = state.range(0) != 0;
    const ReportFilter filter = bench::benchFilter(ReportFamily::sales(), year);
    int rows = 0;
    for (auto _ : state) {
        ReportGrid grid;
        const ReportContext ctx{.family = ReportFamily::sales(), .db = db, .filter = filter, .SecCB = true};
        RepBrush(salesReportKinds(), u"销售日报表"_s, ctx, grid);
        rows = grid.rows();
    }
    state.counters["rows"] = rows;
}
[[maybe_unused]] static const bool dailyReportRegistered =
    bench::onEachEngine("BM_DailyReport", BM_DailyReport, monthAndYear);

static void BM_HandWrittenDailyReport(benchmark::State &state, bench::Engine engine)
{
    Database &db = bench::reportBenchDb(ReportFamily::sales(), engine);
    const bool year = state.range(0) != 0;
    int rows = 0;
    for (auto _ : state)
        rows = handReport(db, year);
    state.counters["rows"] = rows;
}
[[maybe_unused]] static const bool handWrittenDailyReportRegistered =
    bench::onEachEngine("BM_HandWrittenDailyReport", BM_HandWrittenDailyReport, monthAndYear);

// The two statements alone, every row read.
static void BM_DailyReportStatement(benchmark::State &state, bench::Engine engine)
{
    Database &db = bench::reportBenchDb(ReportFamily::sales(), engine);
    const bool year = state.range(0) != 0;
    const ReportFilter filter = bench::benchFilter(ReportFamily::sales(), year);
    const QString sql = dailyReportStatement(ReportFamily::sales(), filter, TaxBasis::read(db, ReportFamily::sales()));
    const QVariantList params = filter.sql().params;
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        forEachReportRow(db, sql, params, [&rows](const QSqlQuery &) { ++rows; });
    }
    state.counters["rows"] = rows;
}
[[maybe_unused]] static const bool dailyReportStatementRegistered =
    bench::onEachEngine("BM_DailyReportStatement", BM_DailyReportStatement, monthAndYear);

static void BM_HandWrittenStatement(benchmark::State &state, bench::Engine engine)
{
    Database &db = bench::reportBenchDb(ReportFamily::sales(), engine);
    const bool year = state.range(0) != 0;
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        forEachReportRow(db, HandSql, bench::benchRange(year), [&rows](const QSqlQuery &) { ++rows; });
    }
    state.counters["rows"] = rows;
}
[[maybe_unused]] static const bool handWrittenStatementRegistered =
    bench::onEachEngine("BM_HandWrittenStatement", BM_HandWrittenStatement, monthAndYear);
