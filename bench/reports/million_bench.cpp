// The reports of a year of a shop that sells 3,000 lines a day, each beside its own statement
// alone (every row and each of its values read once, nothing kept), both run in each repetition
// with the process's peak resident memory of each: the sales daily report for the year and for
// September and the sales document and detail lists for the year over the 1,000,000 document
// lines of bench::reportBenchDb, the customer statement's detail over 1,000,000 vouchers; then a
// session that opens three year reports one after the other in one report window, and the year's
// daily report written as an .xlsx workbook and its first 100 pages as a PDF file. Both databases
// are SQLite files kept between runs (support/benchcache.h). Run the comparisons in one run,
// interleaved and repeated:
//   bench_reports --benchmark_filter=Million --benchmark_enable_random_interleaving=true
//                 --benchmark_repetitions=3
// (the medians are the figures, the least and greatest ratio its spread).
#include "core/database.h"
#include "output/gridexport.h"
#include "output/gridpagelayout.h"
#include "output/outputfile.h"
#include "output/reportgrid.h"
#include "output/reportoutput.h"
#include "reports/saleskinds.h"
#include "settlement/accountstatement.h"
#include "settlement/statementcriteria.h"

#include "benchdb.h"
#include "support/benchcache.h"
#include "support/benchengine.h"
#include "support/bigfile.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// 1,000,000 approved receivable vouchers of 2,000 customers over 2026 (half sales bills, a
// tenth returns, the rest receipts: settlements, allowances and deposits). Change the recipe
// with the statements.
void fillVouchers(Database &d)
{
    d.exec(u"INSERT INTO JcxxKH (KHBH, KHMC) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
           "SELECT "_s +
           bench::codeExpr(u"K"_s, 4, u"i"_s) + u", '客户' || i FROM n"_s);
    d.exec(u"INSERT INTO FzCw_Pzk (SYH, PZLX, PZXZ, RQ, JSFS, KHBH, SH, PZZY, JFHJ, DFHJ) "
           "WITH RECURSIVE n(i) AS (SELECT CAST(0 AS BIGINT) UNION ALL SELECT i + 1 FROM n "
           "WHERE i < 999999) SELECT "_s +
           bench::codeExpr(u"V"_s, 7, u"i"_s) +
           u", CASE WHEN i % 10 < 5 THEN '销售单' WHEN i % 10 = 5 THEN '销退单' "
           "ELSE '收款单' END, '应收凭证', "_s +
           bench::dayAfterExpr(d, u"2026-01-01"_s, u"(i * 7) % 365"_s) +
           u", CASE i % 10 WHEN 8 THEN '折让' WHEN 9 THEN '保证金' WHEN 7 THEN '销售结算' "
           "ELSE '' END, "_s +
           bench::codeExpr(u"K"_s, 4, u"(i * 37) % 2000"_s) +
           u", 1, '摘要', CASE WHEN i % 10 >= 6 THEN 10000 + i * 3 ELSE 0 END, "
           "CASE WHEN i % 10 < 6 THEN 50000 + i * 7 ELSE 0 END FROM n"_s);
}

// The file is kept between runs; on the server a database of its own for this run. Neither is
// closed: the connections outlive the program's statics, as Qt's SQL drivers must not.
Database &voucherDb(bench::Engine engine)
{
    static std::map<bench::Engine, Database *> dbs;
    Database *&db = dbs[engine];
    if (db)
        return *db;
    if (engine == bench::Engine::SQLite) {
        db = bench::cachedBenchFile(u"vouchers"_s, u"vouchers 1"_s, fillVouchers).release();
        return *db;
    }
    db = &bench::filledDb(engine, fillVouchers);
    return *db;
}

// The customer statement of the second half of 2026: the first half makes up the opening
// balances, so every voucher is read.
StatementQuery secondHalf()
{
    const StatementCriteria c{.Date_Qm = QDate(2026, 12, 31)};
    return {.Date_Qc = QDate(2026, 7, 1),
            .Date_Qm = QDate(2026, 12, 31),
            .where = c.GetWhere(StatementSpec::of(StatementSide::Customer)).filter};
}

struct Case {
    const char *label;
    QString kind; // a sales report kind, or empty for the customer statement
    bool year;
};

const Case &caseOf(int index)
{
    static const Case cases[] = {
        {"销售日报表, year", u"销售日报表"_s, true},                 // case 0
        {"销售日报表, September", u"销售日报表"_s, false},           // case 1
        {"销售单据列表, year", u"销售单据列表"_s, true},             // case 2
        {"customer statement, 1,000,000 vouchers", QString(), true}, // case 3
        {"销售明细表, year", u"销售明细表"_s, true},                 // case 4
    };
    return cases[index];
}

// The customer statement's detail as the window runs it beside its statement alone.
bench::SideBySide statementBesideItsQuery(bench::Engine engine)
{
    Database &db = voucherDb(engine);
    QVariantList params;
    const QString sql = AccountStatement(db, StatementSide::Customer).detailSql(secondHalf(), params);
    return {.program =
                [&db] {
                    ReportGrid grid;
                    AccountStatement(db, StatementSide::Customer).BrushMx(grid, secondHalf());
                    return grid.rows();
                },
            .alone = [&db, sql, params] { return bench::readEveryValue(db, sql, params); },
            .clock = bench::readClock(db)};
}

// The year's daily report, filled once for the export benchmarks.
const ReportGrid &yearGrid()
{
    static ReportGrid *grid = [] {
        auto *g = new ReportGrid;
        const ReportFamily &f = ReportFamily::sales();
        const ReportFilter filter = bench::benchFilter(f, true);
        const ReportContext ctx{.family = f, .db = bench::reportBenchDb(f), .filter = filter, .SecCB = true};
        RepBrush(salesReportKinds(), u"销售日报表"_s, ctx, *g);
        return g;
    }();
    return *grid;
}

// The first `count` pages of a layout.
class FirstPages : public PageSource {
public:
    FirstPages(const PageSource &pages, int count) : m_pages(pages), m_count(count) {}
    int pageCount() const override { return std::min(m_count, m_pages.pageCount()); }
    QSizeF paperSize() const override { return m_pages.paperSize(); }
    QString title() const override { return m_pages.title(); }
    void paintPage(TwipsSurface &surface, int index) const override { m_pages.paintPage(surface, index); }
    int pagesAcross() const override { return m_pages.pagesAcross(); }

private:
    const PageSource &m_pages;
    int m_count;
};

void configure(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->Apply(bench::withSpread);
}

// The report as the window runs it, into a grid, and its statement alone, one after the other
// in each run, each with the peak memory of its own.
void runReport(benchmark::State &state, bench::Engine engine)
{
    const Case &c = caseOf(int(state.range(0)));
    bench::SideBySide sides;
    try {
        // The data made (or opened) and read once before timing.
        sides = c.kind.isEmpty() ? statementBesideItsQuery(engine)
                                 : bench::besideStatement(ReportFamily::sales(), c.kind, c.year, engine);
    } catch (const DbError &e) {
        state.SkipWithError(e.text().toStdString().c_str());
        return;
    }
    sides.memory = true;
    state.SetLabel(c.label);
    bench::runSideBySide(state, std::string("million ") + c.label + ' ' + bench::engineName(engine), sides);
}

} // namespace

static void BM_MillionReport(benchmark::State &state)
{
    runReport(state, bench::Engine::SQLite);
}
BENCHMARK(BM_MillionReport)->DenseRange(0, 4)->ArgName("case")->Apply(configure);

// The same on a PostgreSQL server (a throwaway one unless PGHOST names one), its data made
// afresh for the run.
static void BM_MillionReportServer(benchmark::State &state)
{
    runReport(state, bench::Engine::PostgreSQL);
}
BENCHMARK(BM_MillionReportServer)->DenseRange(0, 4)->ArgName("case")->Apply(configure);

// One report window that shows the year's daily report, document list and detail list one after
// the other, as an operator opens them: the peak of the whole session.
static void BM_MillionSession(benchmark::State &state)
{
    const ReportFamily &f = ReportFamily::sales();
    Database &db = bench::reportBenchDb(f);
    const ReportFilter filter = bench::benchFilter(f, true);
    const bench::PeakMemory memory;
    for (auto _ : state) {
        ReportGrid grid;
        for (const QString &kind : {u"销售日报表"_s, u"销售单据列表"_s, u"销售明细表"_s}) {
            const ReportContext ctx{.family = f, .db = db, .filter = filter, .SecCB = true};
            RepBrush(salesReportKinds(), kind, ctx, grid);
        }
    }
    memory.report(state);
}
BENCHMARK(BM_MillionSession)->Apply(configure);

// The year's daily report grid written as an .xlsx workbook (goal: under 30 s).
static void BM_MillionXlsx(benchmark::State &state)
{
    const ReportGrid &grid = yearGrid();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"daily.xlsx"_s);
    const bench::PeakMemory memory;
    for (auto _ : state) {
        OutputFile file(path);
        if (writeGridXlsx(grid, file))
            file.commit();
        else
            state.SkipWithError("the workbook was not written");
    }
    memory.report(state);
    state.counters["rows"] = grid.rows();
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_MillionXlsx)->Apply(configure);

// The first 100 pages of the year's daily report as a PDF file.
static void BM_MillionPdf100Pages(benchmark::State &state)
{
    const ReportGrid &grid = yearGrid();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"daily.pdf"_s);
    const bench::PeakMemory memory;
    GridPageTexts texts;
    texts.title = u"销售日报表"_s;
    int pages = 0;
    for (auto _ : state) {
        const GridPageLayout layout(grid, GridPageSettings{}, texts);
        const FirstPages first(layout, 100);
        pages = first.pageCount();
        writeReportPdf(first, path);
    }
    memory.report(state);
    state.counters["pages"] = pages;
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_MillionPdf100Pages)->Apply(configure);
