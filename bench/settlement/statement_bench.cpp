// The account statements over 100,000 approved vouchers of 2,000 customers, summary and detail,
// each as the window fills its grid beside its own statement alone (summarySql, detailSql), each
// value of every row read once: what the grid fill costs on top of the statement.
#include "core/database.h"
#include "output/reportgrid.h"
#include "settlement/accountstatement.h"
#include "settlement/statementcriteria.h"

#include "support/sidebyside.h"
#include "support/testsupport.h"

#include <benchmark/benchmark.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

constexpr int Vouchers = 100000;
constexpr int Partners = 2000;

// Sales bills, returns and receipts (settled, allowances, deposits) spread over September to
// December 2026, the period being December.
jxc::test::TempApp &ledger()
{
    static jxc::test::TempApp *app = [] {
        auto *a = new jxc::test::TempApp;
        Database &db = a->db();
        Transaction tx(db);
        const QString numbers = u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "_s;
        db.exec(u"INSERT INTO JcxxKH (KHBH, KHMC) "_s + numbers + u"SELECT printf('K%04d', i), '客户' || i FROM n"_s,
                {Partners - 1});
        db.exec(u"INSERT INTO FzCw_Pzk (SYH, PZLX, PZXZ, RQ, JSFS, KHBH, SH, PZZY, JFHJ, DFHJ) "_s + numbers +
                    u"SELECT printf('V%07d', i), "
                    "CASE WHEN i % 10 < 5 THEN '销售单' WHEN i % 10 = 5 THEN '销退单' ELSE '收款单' END, "
                    "'应收凭证', date('2026-09-01', '+' || ((i * 7) % 122) || ' days'), "
                    "CASE i % 10 WHEN 8 THEN '折让' WHEN 9 THEN '保证金' WHEN 7 THEN '销售结算' ELSE '' END, "
                    "printf('K%04d', (i * 37) % 2000), 1, '摘要', "
                    "CASE WHEN i % 10 >= 6 THEN 10000 + i * 3 ELSE 0 END, "
                    "CASE WHEN i % 10 < 6 THEN 50000 + i * 7 ELSE 0 END FROM n"_s,
                {Vouchers - 1});
        tx.commit();
        return a;
    }();
    return *app;
}

StatementQuery december()
{
    const StatementCriteria c{.Date_Qm = QDate(2026, 12, 31)};
    return {.Date_Qc = QDate(2026, 12, 1),
            .Date_Qm = QDate(2026, 12, 31),
            .where = c.GetWhere(StatementSpec::of(StatementSide::Customer)).filter};
}

// The statement window's fill (summary or detail) beside its statement alone.
void runStatement(benchmark::State &state, bool detail)
{
    Database &db = ledger().db();
    const AccountStatement statement(db, StatementSide::Customer);
    const StatementQuery query = december();
    QVariantList params;
    const QString sql = detail ? statement.detailSql(query, params) : statement.summarySql(query, params);
    bench::runSideBySide(state, detail ? "detail" : "summary",
                         {.program =
                              [&] {
                                  ReportGrid g;
                                  if (detail) {
                                      statement.BrushMx(g, query);
                                  } else if (statement.BrushHz(g, query) != Partners) {
                                      state.SkipWithError("not every customer");
                                  }
                                  return g.rows();
                              },
                          .alone = [&] { return bench::readEveryValue(db, sql, params); },
                          .clock = bench::readClock(db)});
}

void BM_SummaryService(benchmark::State &state)
{
    runStatement(state, false);
}
BENCHMARK(BM_SummaryService)->Unit(benchmark::kMillisecond)->Apply(bench::withSpread);

void BM_DetailService(benchmark::State &state)
{
    runStatement(state, true);
}
BENCHMARK(BM_DetailService)->Unit(benchmark::kMillisecond)->Apply(bench::withSpread);

} // namespace
