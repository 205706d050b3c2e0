// The detail list and the document list over 1,000,000 document lines (100,000 documents of ten
// lines, 5,000 goods, every day of 2004) for September, side by side with the best statement
// written by hand for the same rows. Both sides fill a report grid with the same texts.
#include "core/database.h"
#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "reports/groupedpass.h"
#include "reports/listkinds.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/reportquery.h"
#include "reports/saleskinds.h"

#include "support/testsupport.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// One family's documents, written into its own tables once.
Database &familyDb(const ReportFamily &f)
{
    static std::map<QString, std::unique_ptr<test::TempDb>> dbs;
    auto &slot = dbs[f.headerTable];
    if (slot)
        return slot->db();
    slot = std::make_unique<test::TempDb>();
    Database &d = slot->db();
    Transaction tx(d);
    d.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2) "
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
           "SELECT printf('SP%05d', i), '货品' || i, '个', (i % 200 + 10) * 10000, (i % 200 + 5) * 10000 FROM n"_s);
    d.exec(u"INSERT INTO "_s + f.partnerTable + u" ("_s + f.partnerKey + u", "_s + f.partnerName +
           u") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
           "SELECT printf('P%03d', i), '单位' || i FROM n"_s);
    // Every tenth document unapproved, every twentieth a return.
    d.exec(u"INSERT INTO "_s + f.headerTable + u" ("_s + f.keyColumn + u", "_s + f.statusColumn + u", "_s +
           f.returnColumn + u", "_s + f.partnerColumn + u", "_s + f.dateColumn +
           u") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
           "SELECT printf('DH%07d', i), CASE WHEN i % 10 = 3 THEN 0 ELSE 1 END, "
           "CASE WHEN i % 20 = 7 THEN 1 ELSE 0 END, printf('P%03d', i % 200), "
           "date('2004-01-01', '+' || (i % 366) || ' days') FROM n"_s);
    d.exec(u"INSERT INTO "_s + f.lineTable + u" ("_s + f.keyColumn +
           u", FLH, SPBH, SL, DJ, HSDJ, SAV, JE, HWMC) "
           "WITH RECURSIVE n(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM n WHERE j < 999999) "
           "SELECT printf('DH%07d', j / 10), j % 10 + 1, printf('SP%05d', (j * 7919) % 5000 + 1), j % 5 + 1, "
           "((j * 7919) % 5000 % 200 + 10) * 10000 + j % 7 * 1234, ((j * 7919) % 5000 % 200 + 10) * 11700, 17, "
           "(j % 5 + 1) * ((j * 7919) % 5000 % 200 + 10) * 10000, '仓库' FROM n"_s);
    tx.commit();
    d.exec(u"ANALYZE"_s);
    d.select(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    d.scalar(u"SELECT count(*) FROM "_s + f.lineTable + u" JOIN "_s + f.headerTable + u" ON "_s +
             f.header(f.keyColumn) + u" = "_s + f.line(f.keyColumn));
    return d;
}

ReportFilter september(const ReportFamily &f)
{
    ReportCriteria c;
    c.from = QDate(2004, 9, 1);
    c.to = QDate(2004, 9, 30);
    return MakeWhereSql(f, c).Str_WhereSql;
}

// The rows both lists read, written by hand for September's approved bills: `order` names the
// keys by alias.
QString handSql(const ReportFamily &f, const QString &order, bool purchasePrice)
{
    return u"SELECT h."_s + f.keyColumn + u", h."_s + f.dateColumn + u", p."_s + f.partnerName +
           u", m.SPBH, g.PartName, g.PartUnit, m.SL, m.DJ, "_s + (purchasePrice ? u"g.JG2"_s : u"m.SAV, m.HSDJ"_s) +
           u" FROM "_s + f.headerTable + u" h JOIN "_s + f.lineTable + u" m ON m."_s + f.keyColumn + u" = h."_s +
           f.keyColumn + u" LEFT JOIN "_s + f.partnerTable + u" p ON p."_s + f.partnerKey + u" = h."_s +
           f.partnerColumn + u" LEFT JOIN BOMPM g ON g.PartNumber = m.SPBH WHERE h."_s + f.dateColumn +
           u" BETWEEN '2004-09-01' AND '2004-09-30' AND h."_s + f.statusColumn + u" = 1 AND h."_s + f.returnColumn +
           u" = 0 ORDER BY "_s + order;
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
    forEachReportRow(db, sql, {}, [&](const QSqlQuery &q) {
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
    Database &db = familyDb(c.family());
    const ReportFilter filter = september(c.family());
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
    Database &db = familyDb(c.family());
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
    Database &db = familyDb(f);
    const ReportFilter filter = september(f);
    const QString sql = hand          ? handSqlFor(c)
                        : c.documents ? documentListStatement(f, filter, ListWords::sales(), false)
                                      : detailListStatement(f, filter);
    const QVariantList params = hand ? QVariantList() : filter.sql().params;
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        forEachReportRow(db, sql, params, [&rows](const QSqlQuery &) { ++rows; });
    }
    state.SetLabel(c.kind.toStdString());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListStatement)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"list", "hand"})->Unit(benchmark::kMillisecond);
