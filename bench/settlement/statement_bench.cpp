// The account statements over 100,000 approved vouchers of 2,000 customers, grid fill included,
// each beside a hand-written query over the same rows filling the same grid: the service's
// generic filter, its bound values and its row reading should cost little on top.
#include "core/database.h"
#include "core/valuehelpers.h"
#include "output/reportgrid.h"
#include "settlement/accountstatement.h"
#include "settlement/statementcriteria.h"

#include "support/testsupport.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <array>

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

QString money(qlonglong raw)
{
    return FmtMoney4(QVariant::fromValue(Currency::fromRaw(raw)));
}

void BM_SummaryService(benchmark::State &state)
{
    const AccountStatement statement(ledger().db(), StatementSide::Customer);
    const StatementQuery query = december();
    for (auto _ : state) {
        ReportGrid g;
        if (statement.BrushHz(g, query) != Partners)
            state.SkipWithError("not every customer");
        benchmark::DoNotOptimize(g.text(1, 10));
    }
}
BENCHMARK(BM_SummaryService)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SummaryHandWritten(benchmark::State &state)
{
    Database &db = ledger().db();
    const QStringList captions{u"客户编号"_s, u"客户名称"_s, u"保证金"_s,   u"上期应收"_s, u"销售金额"_s,
                               u"销退金额"_s, u"净销售额"_s, u"销售折让"_s, u"实收金额"_s, u"应收金额"_s};
    for (auto _ : state) {
        ReportGrid g;
        g.reset(1, 11);
        for (int c = 1; c <= 10; ++c)
            g.setCaption(c, captions.at(c - 1), c == 2 ? 2200 : c == 1 ? 1200 : 1000);
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        q.exec(u"SELECT JcxxKH.KHBH, JcxxKH.KHMC, "
               "SUM(CASE WHEN PZLX = '收款单' AND JSFS = '保证金' THEN JFHJ ELSE 0 END), "
               "SUM(CASE WHEN PZLX = '销售单' AND RQ < '2026-12-01' THEN DFHJ ELSE 0 END) "
               "- SUM(CASE WHEN PZLX = '销退单' AND RQ < '2026-12-01' THEN DFHJ ELSE 0 END) "
               "- SUM(CASE WHEN PZLX = '收款单' AND JSFS <> '保证金' AND RQ < '2026-12-01' THEN JFHJ ELSE 0 END), "
               "SUM(CASE WHEN PZLX = '销售单' AND RQ >= '2026-12-01' THEN DFHJ ELSE 0 END), "
               "SUM(CASE WHEN PZLX = '销退单' AND RQ >= '2026-12-01' THEN DFHJ ELSE 0 END), "
               "SUM(CASE WHEN PZLX = '收款单' AND JSFS = '折让' AND RQ >= '2026-12-01' THEN JFHJ ELSE 0 END), "
               "SUM(CASE WHEN PZLX = '收款单' AND JSFS NOT IN ('保证金', '折让') AND RQ >= '2026-12-01' "
               "THEN JFHJ ELSE 0 END) "
               "FROM FzCw_Pzk INNER JOIN JcxxKH ON FzCw_Pzk.KHBH = JcxxKH.KHBH "
               "WHERE SH = 1 AND PZXZ = '应收凭证' AND RQ <= '2026-12-31' "
               "GROUP BY FzCw_Pzk.KHBH ORDER BY FzCw_Pzk.KHBH"_s);
        std::array<qlonglong, 11> totals{};
        while (q.next()) {
            const qlonglong o = q.value(3).toLongLong();
            const qlonglong sale = q.value(4).toLongLong();
            const qlonglong back = q.value(5).toLongLong();
            const qlonglong off = q.value(6).toLongLong();
            const qlonglong paid = q.value(7).toLongLong();
            const std::array<qlonglong, 11> cells{0,           0,   0,    q.value(2).toLongLong(),     o, sale, back,
                                                  sale - back, off, paid, o + sale - back - off - paid};
            const int r = g.addRow();
            g.setText(r, 1, q.value(0).toString());
            g.setText(r, 2, NzStr(q.value(1)));
            for (int c = 3; c <= 10; ++c) {
                g.setText(r, c, money(cells[c]));
                totals[c] += cells[c];
            }
        }
        const int t = g.addRow();
        g.setText(t, 1, u"合计"_s);
        for (int c = 3; c <= 10; ++c)
            g.setText(t, c, money(totals[c]));
        for (int c = 0; c <= 10; ++c)
            g.setBackColor(t, c, ReportGrid::TotalColor);
        benchmark::DoNotOptimize(g.text(1, 10));
    }
}
BENCHMARK(BM_SummaryHandWritten)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DetailService(benchmark::State &state)
{
    const AccountStatement statement(ledger().db(), StatementSide::Customer);
    const StatementQuery query = december();
    for (auto _ : state) {
        ReportGrid g;
        statement.BrushMx(g, query);
        benchmark::DoNotOptimize(g.rows());
    }
}
BENCHMARK(BM_DetailService)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DetailHandWritten(benchmark::State &state)
{
    Database &db = ledger().db();
    const QStringList captions{u"客户编号"_s, u"客户名称"_s, u"日期"_s,     u"单据编号"_s, u"凭证类型"_s,
                               u"结算方式"_s, u"摘要"_s,     u"销售金额"_s, u"实收金额"_s, u"未收金额"_s};
    const std::array<int, 11> widths{0, 900, 1200, 1000, 1000, 1100, 1500, 1500, 1100, 1100, 1100};
    const QDate from(2026, 12, 1);
    for (auto _ : state) {
        ReportGrid g;
        g.reset(1, 11);
        for (int c = 1; c <= 10; ++c)
            g.setCaption(c, captions.at(c - 1), widths[c]);
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        q.exec(u"SELECT FzCw_Pzk.KHBH, JcxxKH.KHMC, RQ, SYH, PZLX, JSFS, PZZY, DFHJ, JFHJ "
               "FROM FzCw_Pzk INNER JOIN JcxxKH ON FzCw_Pzk.KHBH = JcxxKH.KHBH "
               "WHERE SH = 1 AND PZXZ = '应收凭证' AND JSFS <> '保证金' AND RQ <= '2026-12-31' "
               "ORDER BY FzCw_Pzk.KHBH, RQ, SYH"_s);
        QString current;
        int opening = 0;
        qlonglong charged = 0, settled = 0, balance = 0;
        const auto close = [&] {
            const int r = g.addRow();
            g.setText(r, 3, u"2026/12/31"_s);
            g.setText(r, 7, u"本期应收"_s);
            g.setText(r, 8, money(charged));
            g.setText(r, 9, money(settled));
            g.setText(r, 10, money(balance));
            for (int c = 0; c <= 10; ++c)
                g.setBackColor(r, c, ReportGrid::TotalColor);
        };
        while (q.next()) {
            const QString code = q.value(0).toString();
            if (code.compare(current, Qt::CaseInsensitive) != 0 || opening == 0) {
                if (opening != 0)
                    close();
                current = code;
                charged = settled = balance = 0;
                opening = g.addRow();
                g.setText(opening, 1, code);
                g.setText(opening, 2, q.value(1).toString());
                g.setText(opening, 3, u"2026/12/01"_s);
                g.setText(opening, 7, u"上期应收"_s);
                for (int c = 0; c <= 10; ++c)
                    g.setBackColor(opening, c, ReportGrid::SubtotalColor);
            }
            const bool isReturn = q.value(4).toString() == u"销退单"_s;
            const qlonglong charge = isReturn ? -q.value(7).toLongLong() : q.value(7).toLongLong();
            const qlonglong settlement = q.value(8).toLongLong();
            const QDate date = q.value(2).toDate();
            balance += charge - settlement;
            if (date < from) {
                g.setText(opening, 10, money(balance));
                continue;
            }
            charged += charge;
            settled += settlement;
            const int r = g.addRow();
            g.setRowHeight(r, 300);
            g.setText(r, 3, DateText(date));
            g.setText(r, 4, q.value(3).toString());
            g.setText(r, 5, q.value(4).toString());
            g.setText(r, 6, q.value(5).toString());
            g.setText(r, 7, q.value(6).toString());
            g.setText(r, 8, money(charge));
            g.setText(r, 9, money(settlement));
            g.setText(r, 10, money(balance));
        }
        if (opening != 0)
            close();
        benchmark::DoNotOptimize(g.rows());
    }
}
BENCHMARK(BM_DetailHandWritten)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
