/*
 * Times how long the receipt and payment voucher windows, FrmXs_Skd and FrmCg_Fkd, take to be
 * built over one shared file of 100,000 vouchers and 2,000 customers and suppliers. bigFile()
 * builds that file on its first call. Each iteration of the templated benchmark constructs a
 * window on the file's AppState, checks that it opened on its last voucher, and destroys it at the
 * end of the loop body, so the destruction is timed too.
 */
#include "controls/ui/banners.h"
#include "core/database.h"
#include "settlement/ui/frmcg_fkd.h"
#include "settlement/ui/frmxs_skd.h"

#include "support/testsupport.h"

#include <QLabel>

#include <benchmark/benchmark.h>

using namespace jxc;

namespace {

constexpr int Vouchers = 100000;

// 100,000 vouchers: 40,000 receipts and 40,000 payments, half of each approved, and 20,000
// posted sales vouchers; 2,000 customers and suppliers.
jxc::test::TempApp &bigFile()
{
    // Built by a lambda on the first call and never deleted, so every benchmark in the program
    // shares one file and its connection lasts to the end of the process.
    static jxc::test::TempApp *app = [] {
        auto *a = new jxc::test::TempApp;
        Database &db = a->db();
        Transaction tx(db);
        // Counts from 0 up to the bound parameter, so a bound of 1999 yields 2,000 rows.
        const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < ?) ");
        db.exec(QStringLiteral("INSERT INTO JcxxKH (KHBH, KHMC) ") + numbers +
                    QStringLiteral("SELECT printf('K%04d', i), '客户' || i FROM n"),
                {1999});
        db.exec(QStringLiteral("INSERT INTO JcxxCS (CSBH, CSMC) ") + numbers +
                    QStringLiteral("SELECT printf('C%04d', i), '厂商' || i FROM n"),
                {1999});
        // i % 5 picks the kind: 4 gives a sales voucher, 1 and 3 give payments on a supplier code,
        // and 0 and 2 give receipts on a customer code, which makes 20,000, 40,000 and 40,000. SH
        // is (i / 5) % 2, so it alternates between 0 and 1 for each group of five. For example, i
        // = 7 gives SK0000007 on K0007 with SH = 1.
        db.exec(QStringLiteral("INSERT INTO FzCw_Pzk (SYH, PZLX, PZXZ, RQ, JSFS, KHBH, SH, PZZY, JFHJ, DFHJ) ") +
                    numbers +
                    QStringLiteral(
                        "SELECT CASE i % 5 WHEN 4 THEN printf('XS%07d', i) WHEN 1 THEN printf('FK%07d', i) "
                        "WHEN 3 THEN printf('FK%07d', i) ELSE printf('SK%07d', i) END, "
                        "CASE i % 5 WHEN 4 THEN '销售单' WHEN 1 THEN '付款单' WHEN 3 THEN '付款单' ELSE '收款单' END, "
                        "'应收凭证', '2026-12-01', '', CASE WHEN i % 5 IN (1, 3) THEN printf('C%04d', i % 2000) "
                        "ELSE printf('K%04d', i % 2000) END, (i / 5) % 2, '摘要', i * 100, i * 100 FROM n"),
                {Vouchers - 1});
        tx.commit();
        return a;
    }();
    return *app;
}

// What the operator waits for: the window built and its unapproved list open on the last voucher.
template <typename Window> void BM_WindowOpensOnLastVoucher(benchmark::State &state)
{
    AppState &app = bigFile().state();
    for (auto _ : state) {
        Window w(app);
        // An empty voucher number or a UPageSum under 15,000 marks the case as failed instead of
        // timing a window that showed nothing.
        if (w.UCShowPage1->UPageSum() < 15000 || w.lblDH->text().isEmpty())
            state.SkipWithError("the list did not open on its last voucher");
        // Passing the label text through DoNotOptimize keeps the compiler from dropping the read.
        benchmark::DoNotOptimize(w.lblDH->text());
    }
}
// Each window type is registered once and timed in real time, covering the whole construction as
// the operator waits for it.
BENCHMARK_TEMPLATE(BM_WindowOpensOnLastVoucher, FrmXs_Skd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_WindowOpensOnLastVoucher, FrmCg_Fkd)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
