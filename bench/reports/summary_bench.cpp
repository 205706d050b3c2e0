// The sales and purchase statistics (销售统计表, 进货统计表) and the customer statistics (客户统计表)
// over 1,000,000 document lines (bench::reportBenchDb), for September and for the whole year, each beside the
// best statement written by hand for the same rows and a hand-written fill of the same texts.
#include "output/reportgrid.h"
#include "reports/groupedpass.h"
#include "reports/purchasekinds.h"
#include "reports/reportquery.h"
#include "reports/saleskinds.h"

#include "benchdb.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// The report as the window runs it.
void runKind(benchmark::State &state, const ReportFamily &family, const ReportKindRegistry &kinds, const QString &kind)
{
    Database &db = bench::reportBenchDb(family);
    const ReportFilter filter = bench::benchFilter(family, state.range(0) != 0);
    int rows = 0;
    for (auto _ : state) {
        ReportGrid grid;
        const ReportContext ctx{.family = family, .db = db, .filter = filter, .SecCB = true};
        RepBrush(kinds, kind, ctx, grid);
        rows = grid.rows();
    }
    state.counters["rows"] = rows;
}

// Statistics of approved documents without returns, written by hand: no signs to apply.
QString handStatisticsSql(const QString &header, const QString &lines, const QString &key, bool listPrice)
{
    return u"SELECT m.SPBH, MAX(g.PartName), MAX(g.PartUnit), MAX(g.JG1), MAX(g.JG2), SUM(m.SL), SUM(m.JE), "
           "SUM(m.SL * g.JG1), SUM(m.SL * g.JG2)"_s +
           (listPrice ? u", MAX(g.JG5), SUM(m.SL * g.JG5)"_s : u", AVG(m.DJ)"_s) + u" FROM "_s + header +
           u" h JOIN "_s + lines + u" m ON m."_s + key + u" = h."_s + key +
           u" LEFT JOIN BOMPM g ON g.PartNumber = m.SPBH WHERE h.KPRQ BETWEEN ? AND ? AND h."_s +
           (header == u"Xs_xsd"_s ? u"XSZT = 1 AND h.XSLB = 0"_s : u"JHZT = 1 AND h.JHLB = 0"_s) +
           u" GROUP BY m.SPBH ORDER BY m.SPBH"_s;
}

Currency money(const QVariant &v)
{
    return Currency::fromRaw(v.toLongLong());
}

Currency rounded(const QVariant &v)
{
    return Currency::fromRaw(std::llround(v.toDouble()));
}

// The sales statistics' cells, filled by hand.
int handSalesStatistics(Database &db, bool year)
{
    ReportGrid g;
    g.reset(1, 16);
    double qty = 0;
    Currency totals[7];
    forEachReportRow(
        db, handStatisticsSql(u"Xs_xsd"_s, u"Xs_xsdmx"_s, u"XSDH"_s, true), bench::benchRange(year),
        [&](const QSqlQuery &q) {
            const double sl = q.value(5).toDouble();
            const Currency je = money(q.value(6)), jg1 = money(q.value(3)), jg2 = money(q.value(4));
            const Currency yjje = rounded(q.value(10));
            const Currency v[7] = {
                yjje, je, rounded(q.value(7)), rounded(q.value(8)), yjje - je, jg1.times(sl) - je, je - jg2.times(sl)};
            const int r = g.addRow();
            g.setText(r, 1, q.value(0).toString() + u' ');
            g.setText(r, 2, q.value(1).toString() + u' ');
            g.setText(r, 3, q.value(2).toString() + u' ');
            g.setText(r, 4, quantityText(sl));
            g.setText(r, 5, money4(money(q.value(9))));
            g.setText(r, 6, sl == 0 ? u"0.00"_s : money4(je.dividedBy(sl)));
            g.setText(r, 7, money4(jg1));
            g.setText(r, 8, money4(jg2));
            const int cols[7] = {9, 10, 11, 12, 13, 14, 15};
            for (int i = 0; i < 7; ++i) {
                g.setText(r, cols[i], money4(v[i]));
                totals[i] += v[i];
            }
            qty += sl;
        });
    const int r = g.addRow();
    g.setText(r, 1, u"合计"_s);
    g.setText(r, 4, quantityText(qty));
    for (int i = 0; i < 7; ++i)
        g.setText(r, 9 + i, money4(totals[i]));
    g.tintRow(r, ReportGrid::TotalColor);
    return g.rows();
}

// The purchase statistics' cells, filled by hand.
int handPurchaseStatistics(Database &db, bool year)
{
    ReportGrid g;
    g.reset(1, 13);
    double qty = 0;
    Currency totals[5];
    forEachReportRow(db, handStatisticsSql(u"Cg_jhd"_s, u"Cg_jhdmx"_s, u"JHDH"_s, false), bench::benchRange(year),
                     [&](const QSqlQuery &q) {
                         const double sl = q.value(5).toDouble();
                         const Currency je = money(q.value(6)), jg1 = money(q.value(3)), jg2 = money(q.value(4));
                         const Currency v[5] = {rounded(q.value(7)), rounded(q.value(8)), je, jg1.times(sl) - je,
                                                je - jg2.times(sl)};
                         const int r = g.addRow();
                         g.setText(r, 1, q.value(0).toString() + u' ');
                         g.setText(r, 2, q.value(1).toString() + u' ');
                         g.setText(r, 3, q.value(2).toString() + u' ');
                         g.setText(r, 4, quantityText(sl));
                         g.setText(r, 5, money4(rounded(q.value(9))));
                         g.setText(r, 6, money4(jg1));
                         g.setText(r, 7, money4(jg2));
                         for (int i = 0; i < 5; ++i) {
                             g.setText(r, 8 + i, money4(v[i]));
                             totals[i] += v[i];
                         }
                         qty += sl;
                     });
    const int r = g.addRow();
    g.setText(r, 1, u"合计"_s);
    g.setText(r, 4, quantityText(qty));
    for (int i = 0; i < 5; ++i)
        g.setText(r, 8 + i, money4(totals[i]));
    g.tintRow(r, ReportGrid::TotalColor);
    return g.rows();
}

const QString HandCustomerSql =
    u"SELECT h.KHBH, MAX(k.KHMC), m.SPBH, MAX(g.PartName), MAX(g.PartUnit), SUM(m.SL), AVG(m.DJ), SUM(m.JE), "
    "SUM(m.SE), SUM(m.JSHJ), SUM(m.ZRJE) "
    "FROM Xs_xsd h JOIN Xs_xsdmx m ON m.XSDH = h.XSDH LEFT JOIN BOMPM g ON g.PartNumber = m.SPBH "
    "LEFT JOIN JcxxKH k ON k.KHBH = h.KHBH "
    "WHERE h.KPRQ BETWEEN ? AND ? AND h.XSZT = 1 AND h.XSLB = 0 "
    "GROUP BY h.KHBH, m.SPBH ORDER BY h.KHBH, m.SPBH"_s;

// The customer statistics' cells, subtotals and total, filled by hand.
int handCustomerStatistics(Database &db, bool year)
{
    ReportGrid g;
    g.reset(1, 12);
    QString key;
    double qty = 0, totalQty = 0;
    Currency sums[4], totals[4];
    const auto sumRow = [&g](const QString &label, double q, const Currency *s, const QColor &color) {
        const int r = g.addRow();
        g.setText(r, 1, label);
        g.setText(r, 6, quantityText(q));
        for (int i = 0; i < 4; ++i)
            g.setText(r, 8 + i, money2(s[i]));
        g.tintRow(r, color);
    };
    forEachReportRow(db, HandCustomerSql, bench::benchRange(year), [&](const QSqlQuery &q) {
        const QString k = q.value(0).toString() + u' ';
        if (!key.isEmpty() && k != key) {
            sumRow(u"小计"_s, qty, sums, ReportGrid::SubtotalColor);
            qty = 0;
            std::fill(std::begin(sums), std::end(sums), Currency());
        }
        key = k;
        const double sl = q.value(5).toDouble();
        const int r = g.addRow();
        for (int c = 0; c < 5; ++c)
            g.setText(r, c + 1, q.value(c).toString() + u' ');
        g.setText(r, 6, quantityText(sl));
        g.setText(r, 7, money2(rounded(q.value(6))));
        for (int i = 0; i < 4; ++i) {
            const Currency v = money(q.value(7 + i));
            g.setText(r, 8 + i, money2(v));
            sums[i] += v;
            totals[i] += v;
        }
        qty += sl;
        totalQty += sl;
    });
    if (!key.isEmpty()) {
        sumRow(u"小计"_s, qty, sums, ReportGrid::SubtotalColor);
        sumRow(u"合计"_s, totalQty, totals, ReportGrid::TotalColor);
    }
    return g.rows();
}

} // namespace

static void BM_SalesStatistics(benchmark::State &state)
{
    runKind(state, ReportFamily::sales(), salesReportKinds(), u"销售统计表"_s);
}
BENCHMARK(BM_SalesStatistics)->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond);

static void BM_HandWrittenSalesStatistics(benchmark::State &state)
{
    Database &db = bench::reportBenchDb(ReportFamily::sales());
    int rows = 0;
    for (auto _ : state)
        rows = handSalesStatistics(db, state.range(0) != 0);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HandWrittenSalesStatistics)->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond);

static void BM_PurchaseStatistics(benchmark::State &state)
{
    runKind(state, ReportFamily::purchase(), purchaseReportKinds(), u"进货统计表"_s);
}
BENCHMARK(BM_PurchaseStatistics)->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond);

static void BM_HandWrittenPurchaseStatistics(benchmark::State &state)
{
    Database &db = bench::reportBenchDb(ReportFamily::purchase());
    int rows = 0;
    for (auto _ : state)
        rows = handPurchaseStatistics(db, state.range(0) != 0);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HandWrittenPurchaseStatistics)->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond);

static void BM_CustomerStatistics(benchmark::State &state)
{
    runKind(state, ReportFamily::sales(), salesReportKinds(), u"客户统计表"_s);
}
BENCHMARK(BM_CustomerStatistics)->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond);

static void BM_HandWrittenCustomerStatistics(benchmark::State &state)
{
    Database &db = bench::reportBenchDb(ReportFamily::sales());
    int rows = 0;
    for (auto _ : state)
        rows = handCustomerStatistics(db, state.range(0) != 0);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HandWrittenCustomerStatistics)->Arg(0)->Arg(1)->ArgNames({"year"})->Unit(benchmark::kMillisecond);
