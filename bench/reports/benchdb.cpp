/*
 * Builds, once per report family and engine, a bench database of a million document lines, and
 * pairs each report kind as the window runs it with its own statement run alone. fill makes every
 * row from recursive counting statements, and makeDb either opens a cached SQLite file or fills a
 * server database. reportBenchDb keeps each database in a static map and reads every joined page
 * once before handing it out. besideStatement gets that database first, then builds the filter and
 * the kind's statement, and captures both in the two lambdas that runSideBySide times.
 */
#include "benchdb.h"

#include "output/reportgrid.h"
#include "reports/dailyreport.h"
#include "reports/listkinds.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/saleskinds.h"
#include "reports/statistics.h"
#include "reports/twolevelsummary.h"

#include "support/benchcache.h"
#include "support/benchengine.h"
#include "support/testsupport.h"

#include <map>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace jxc::bench {

namespace {

// Every row is made by the engine from a counting statement, so that the server builds the
// million lines about as fast as the file. Change FillRecipe with the statements.
const QString FillRecipe = u"report lines 1"_s;

// Ten lines per document: line j belongs to document j / 10 with FLH 1 to 10. For j = 1, sp is
// 7919 % 5000 + 1 = 2920 and p is (2919 % 200 + 10 - 1) * 10000 = 1,280,000, with SL 2, so JE is
// 2,560,000, SE 435,200 and JSHJ 2,995,200.
void fill(Database &d, const ReportFamily &f)
{
    // Goods codes run from 1 to 5000, the same range the lines draw SPBH from, so every line finds
    // its goods.
    d.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2, JG5) "
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
           "SELECT "_s +
           codeExpr(u"SP"_s, 5, u"i"_s) +
           u", '货品' || i, '个', (i % 200 + 10) * 10000, (i % 200 + 5) * 10000, "
           "(i % 200 + 12) * 10000 FROM n"_s);
    // Partners run from 0 to 499, and the header's partner expression always stays within that
    // range.
    d.exec(u"INSERT INTO "_s + f.partnerTable + u" ("_s + f.partnerKey + u", "_s + f.partnerName +
           u") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
           "SELECT "_s +
           codeExpr(u"P"_s, 3, u"i"_s) + u", '伙伴' || i FROM n"_s);
    // A header is unapproved when i % 10 = 3 and is a return when i % 20 = 7. i % 20 = 7 implies i
    // % 10 = 7, so no return is ever unapproved. Because 2004 has 366 days, i % 366 lands on every
    // day of 2004.
    d.exec(u"INSERT INTO "_s + f.headerTable + u" ("_s +
           QStringList{f.keyColumn, f.statusColumn, f.returnColumn, f.partnerColumn, f.dateColumn, f.staffColumn,
                       f.staffName}
               .join(u", "_s) +
           u") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) SELECT "_s +
           codeExpr(u"D"_s, 7, u"i"_s) +
           u", CASE WHEN i % 10 = 3 THEN 0 ELSE 1 END, CASE WHEN i % 20 = 7 THEN 1 ELSE 0 END, "_s +
           codeExpr(u"P"_s, 3, u"((i * 37) % 500 + i / 500) % 500"_s) + u", "_s +
           dayAfterExpr(d, u"2004-01-01"_s, u"i % 366"_s) + u", "_s + codeExpr(u"Z"_s, 2, u"i % 20"_s) +
           u", '职员' || (i % 20) FROM n"_s);
    // The BIGINT cast is there because j * 7919 reaches about 7.9 billion, which is beyond the
    // 32-bit integer range.
    d.exec(u"INSERT INTO "_s + f.lineTable + u" ("_s + f.keyColumn +
           u", FLH, SPBH, SL, DJ, ZK, JE, SE, JSHJ, ZRJE, HWMC) "
           "WITH RECURSIVE n(j) AS (SELECT CAST(0 AS BIGINT) UNION ALL SELECT j + 1 FROM n WHERE j < 999999), "
           "v(j, sp, p) AS (SELECT j, (j * 7919) % 5000 + 1, ((j * 7919) % 5000 % 200 + 10 - j % 3) * 10000 FROM n) "
           "SELECT "_s +
           codeExpr(u"D"_s, 7, u"j / 10"_s) + u", j % 10 + 1, "_s + codeExpr(u"SP"_s, 5, u"sp"_s) +
           u", j % 5 + 1, p, "
           "CASE WHEN j % 3 = 0 THEN 100 ELSE 90 END, (j % 5 + 1) * p, (j % 5 + 1) * p * 17 / 100, "
           "(j % 5 + 1) * p * 117 / 100, (j % 3) * 10000, '仓库' FROM v"_s);
}

// Every page read once, so that neither side pays for the first read.
void readOnce(Database &d, const ReportFamily &f)
{
    // Counting over the join touches every header and line page.
    d.scalar(u"SELECT count(*) FROM "_s + f.lineTable + u" JOIN "_s + f.headerTable + u" ON "_s +
             f.header(f.keyColumn) + u" = "_s + f.line(f.keyColumn));
}

// On the server a database of this program's own; the file is kept between runs. Neither is
// closed: the connections outlive the program's statics, as Qt's SQL drivers must not.
Database &makeDb(const ReportFamily &f, Engine engine)
{
    // The file is keyed by the header table and FillRecipe. release gives up ownership, so the
    // connection is never closed.
    if (engine == Engine::SQLite)
        return *cachedBenchFile(u"report-"_s + f.headerTable, FillRecipe, [&f](Database &d) { fill(d, f); }).release();
    return filledDb(engine, [&f](Database &d) { fill(d, f); });
}

} // namespace

Database &reportBenchDb(const ReportFamily &family, Engine engine)
{
    // The map is keyed by the family's address, so only the same ReportFamily object reuses an
    // entry. The stored pointers are never deleted.
    static std::map<std::pair<const ReportFamily *, Engine>, Database *> dbs;
    // db is a reference to the map slot, so the assignment below stores the pointer. A new key
    // starts as null.
    Database *&db = dbs[{&family, engine}];
    if (!db) {
        db = &makeDb(family, engine);
        readOnce(*db, family);
    }
    return *db;
}

ReportFilter benchFilter(const ReportFamily &family, bool year)
{
    ReportCriteria c;
    c.from = year ? QDate(2004, 1, 1) : QDate(2004, 9, 1);
    c.to = year ? QDate(2004, 12, 31) : QDate(2004, 9, 30);
    return MakeWhereSql(family, c).Str_WhereSql;
}

QString kindStatement(Database &db, const ReportFamily &family, const QString &kind, const ReportFilter &filter,
                      QVariantList &params)
{
    const bool sales = &family == &ReportFamily::sales();
    // params is reset from the filter first, because statisticsStatement may append further
    // values.
    params = filter.sql().params;
    if (kind == u"销售日报表"_s || kind == u"进货日报表"_s)
        return dailyReportStatement(family, filter, TaxBasis::read(db, family));
    if (kind == u"进货日报简表"_s)
        return dailyBriefStatement(family, filter, TaxBasis::read(db, family));
    if (kind == u"销售统计表"_s || kind == u"进货统计表"_s)
        return statisticsStatement(db, family, filter, sales ? salesStatisticsColumns() : purchaseStatisticsColumns(),
                                   TaxBasis::read(db, family), params);
    if (kind == u"客户统计表"_s || kind == u"厂商统计表"_s)
        return twoLevelStatement(family, filter, partnerGoodsColumns(), false);
    if (kind == u"销售单据列表"_s || kind == u"进货单据列表"_s)
        return documentListStatement(family, filter, sales ? ListWords::sales() : ListWords::purchase(), false);
    if (kind == u"销售明细表"_s || kind == u"进货明细表"_s)
        return detailListStatement(family, filter);
    // Any kind not matched above ends up here.
    throw std::invalid_argument("no statement known for the kind " + kind.toStdString());
}

SideBySide besideStatement(const ReportFamily &family, const QString &kind, bool year, Engine engine)
{
    // The database is made and read before any timing starts.
    Database &db = reportBenchDb(family, engine);
    const ReportKindRegistry &kinds = &family == &ReportFamily::sales() ? salesReportKinds() : purchaseReportKinds();
    const ReportFilter filter = benchFilter(family, year);
    QVariantList params;
    const QString sql = kindStatement(db, family, kind, filter, params);
    // family, db and kinds are captured by reference because all three outlive the lambdas. kind
    // and filter are captured by value.
    return {.program =
                [&family, &db, &kinds, kind, filter] {
                    ReportGrid grid;
                    const ReportContext ctx{.family = family, .db = db, .filter = filter, .SecCB = true};
                    RepBrush(kinds, kind, ctx, grid);
                    return grid.rows();
                },
            .alone = [&db, sql, params] { return readEveryValue(db, sql, params); },
            .clock = readClock(db)};
}

void runBesideStatement(benchmark::State &state, const ReportFamily &family, const QString &kind, bool year,
                        Engine engine)
{
    const SideBySide sides = besideStatement(family, kind, year, engine);
    state.SetLabel(kind.toStdString() + (year ? ", year" : ", September"));
    // The key joins kind, range and engine name, for example "销售日报表 year " followed by the engine
    // name.
    runSideBySide(state, (kind + (year ? u" year "_s : u" September "_s)).toStdString() + engineName(engine), sides);
}

} // namespace jxc::bench
