// The detail list and the document list over the 1,000,000 document lines of the report bench
// database, for September, side by side with the best statement
// written by hand for the same rows. Both sides fill a report grid with the same texts.
#include "core/database.h"
#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "reports/groupedpass.h"
#include "reports/listkinds.h"
#include "reports/purchasekinds.h"
#include "reports/reportquery.h"
#include "reports/saleskinds.h"

#include "benchdb.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// The rows both lists read, written by hand for September's approved bills: `order` names the
// keys by alias.
QString handSql(const ReportFamily &f, const QString &order, bool purchasePrice)
{
    return u"SELECT h."_s + f.keyColumn + u", h."_s + f.dateColumn + u", p."_s + f.partnerName +
           u", m.SPBH, g.PartName, g.PartUnit, m.SL, m.DJ, "_s + (purchasePrice ? u"g.JG2"_s : u"m.SAV, m.HSDJ"_s) +
           u" FROM "_s + f.headerTable + u" h JOIN "_s + f.lineTable + u" m ON m."_s + f.keyColumn + u" = h."_s +
           f.keyColumn + u" LEFT JOIN "_s + f.partnerTable + u" p ON p."_s + f.partnerKey + u" = h."_s +
           f.partnerColumn + u" LEFT JOIN BOMPM g ON g.PartNumber = m.SPBH WHERE h."_s + f.dateColumn +
           u" BETWEEN ? AND ? AND h."_s + f.statusColumn + u" = 1 AND h."_s + f.returnColumn + u" = 0 ORDER BY "_s +
           order;
}

// The hand-written fill: the same cells, subtotals and total as the lists, without the engine.
// `groupColumn` is the result column whose change closes a group.
int handList(Database &db, const QString &sql, int groupColumn, bool isShort)
{
    ReportGrid g;
    g.reset(1, isShort ? 11 : 14);
    const int sumCols[4] = {7, isShort ? 9 : 11, 12, 13};
    const int nSums = isShort ? 2 : 4;
    double qty = 0, totalQty = 0;
    Currency sums[3], totals[3];
    QString key;
    bool any = false;
    const auto sumRow = [&](const QString &label, double q, const Currency *s, const QColor &color) {
        const int r = g.addRow();
        g.setText(r, 1, label);
        g.setText(r, 7, quantityText(q));
        for (int i = 1; i < nSums; ++i)
            g.setText(r, sumCols[i], money4(s[i - 1]));
        g.tintRow(r, color);
    };
    forEachReportRow(db, sql, bench::benchRange(false), [&](const QSqlQuery &q) {
        const QString k = q.value(groupColumn).toString();
        if (any && k != key) {
            sumRow(u"小计"_s, qty, sums, ReportGrid::SubtotalColor);
            qty = 0;
            std::fill(std::begin(sums), std::end(sums), Currency());
        }
        any = true;
        key = k;
        const double sl = q.value(6).toDouble();
        const Currency dj = Currency::fromRaw(q.value(7).toLongLong());
        const int r = g.addRow();
        Currency v[3];
        v[0] = dj.times(sl);
        if (isShort) {
            g.setText(r, 1, q.value(0).toString());
            g.setText(r, 2, DateText(QDate::fromString(q.value(1).toString(), Qt::ISODate)));
            g.setText(r, 3, NzStr(q.value(2)));
            g.setText(r, 4, NzStr(q.value(3)));
            g.setText(r, 8, money4(dj));
            g.setText(r, 9, money4(v[0]));
            g.setText(r, 10, money4(Currency::fromRaw(q.value(8).toLongLong())));
        } else {
            const Currency hsdj = Currency::fromRaw(q.value(9).toLongLong());
            v[1] = (hsdj - dj).times(sl);
            v[2] = hsdj.times(sl);
            g.setText(r, 1, NzStr(q.value(3)));
            g.setText(r, 4, DateText(QDate::fromString(q.value(1).toString(), Qt::ISODate)));
            g.setText(r, 5, NzStr(q.value(0)));
            g.setText(r, 6, NzStr(q.value(2)));
            g.setText(r, 8, money4(dj));
            g.setText(r, 9, quantityText(q.value(8).toDouble()));
            g.setText(r, 10, money4(hsdj));
            g.setText(r, 11, money4(v[0]));
            g.setText(r, 12, money4(v[1]));
            g.setText(r, 13, money4(v[2]));
        }
        g.setText(r, isShort ? 5 : 2, NzStr(q.value(4)));
        g.setText(r, isShort ? 6 : 3, NzStr(q.value(5)));
        g.setText(r, 7, quantityText(sl));
        qty += sl;
        totalQty += sl;
        for (int i = 0; i < 3; ++i) {
            sums[i] += v[i];
            totals[i] += v[i];
        }
    });
    if (any) {
        sumRow(u"小计"_s, qty, sums, ReportGrid::SubtotalColor);
        sumRow(u"合计"_s, totalQty, totals, ReportGrid::TotalColor);
    }
    return g.rows();
}

struct ListCase {
    const ReportFamily &(*family)();
    const ReportKindRegistry &(*kinds)();
    QString kind;
    bool documents;
};

const ListCase &listCase(int index)
{
    static const ListCase cases[] = {
        {&ReportFamily::purchase, &purchaseReportKinds, u"进货明细表"_s, false},
        {&ReportFamily::sales, &salesReportKinds, u"销售单据列表"_s, true},
    };
    return cases[index];
}

QString handSqlFor(const ListCase &c)
{
    const ReportFamily &f = c.family();
    return c.documents ? handSql(f, u"h."_s + f.dateColumn + u", h."_s + f.keyColumn + u", m.FLH"_s, true)
                       : handSql(f, u"m.SPBH, h."_s + f.dateColumn + u", h."_s + f.keyColumn + u", m.FLH"_s, false);
}

} // namespace

// The list as the window runs it: the statement built from the family, the kind and the filter,
// then the one pass into the grid; the sales window's box ticked, the purchase detail list
// subtotalling whatever the box says.
static void BM_List(benchmark::State &state)
{
    const ListCase &c = listCase(int(state.range(0)));
    Database &db = bench::reportBenchDb(c.family());
    const ReportFilter filter = bench::benchFilter(c.family(), false);
    int rows = 0;
    for (auto _ : state) {
        ReportGrid grid;
        const ReportContext ctx{.family = c.family(), .db = db, .filter = filter, .SecCB = true};
        RepBrush(c.kinds(), c.kind, ctx, grid);
        rows = grid.rows();
    }
    state.SetLabel(c.kind.toStdString());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_List)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

static void BM_HandWrittenList(benchmark::State &state)
{
    const ListCase &c = listCase(int(state.range(0)));
    Database &db = bench::reportBenchDb(c.family());
    const QString sql = handSqlFor(c);
    int rows = 0;
    for (auto _ : state)
        rows = handList(db, sql, c.documents ? 0 : 3, c.documents);
    state.SetLabel(c.kind.toStdString());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HandWrittenList)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The two statements alone, every row read: the list's (hand 0) and the hand-written one (1).
static void BM_ListStatement(benchmark::State &state)
{
    const ListCase &c = listCase(int(state.range(0)));
    const bool hand = state.range(1) != 0;
    const ReportFamily &f = c.family();
    Database &db = bench::reportBenchDb(f);
    const ReportFilter filter = bench::benchFilter(f, false);
    const QString sql = hand          ? handSqlFor(c)
                        : c.documents ? documentListStatement(f, filter, ListWords::sales(), false)
                                      : detailListStatement(f, filter);
    const QVariantList params = hand ? bench::benchRange(false) : filter.sql().params;
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        forEachReportRow(db, sql, params, [&rows](const QSqlQuery &) { ++rows; });
    }
    state.SetLabel(c.kind.toStdString());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListStatement)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"list", "hand"})->Unit(benchmark::kMillisecond);
