/*
 * Times the program's lookup controls over one file of 100,000 goods: the lookup list's query and
 * the cells of its first 25 rows, the same list inside its window with the grid rendered once, and
 * the record bar opening on its last record. Each benchmark calls goodsApp before its timed loop,
 * so filling the file is never timed.
 */
#include "controls/asdconfrmb.h"
#include "controls/lookuplist.h"
#include "controls/ui/frmlistcxdj.h"
#include "core/appstate.h"
#include "core/database.h"

#include "support/testsupport.h"

#include <QTableView>

#include <benchmark/benchmark.h>

using namespace jxc;

namespace {

// One database with 100,000 goods, made once for all benchmarks.
jxc::test::TempApp &goodsApp()
{
    // Built on the first call and never freed, so all benchmarks share one file; codes run
    // SP0000000 to SP0099999 (i = 42 gives SP0000042).
    static jxc::test::TempApp *app = [] {
        auto *a = new jxc::test::TempApp;
        Database &db = a->db();
        // One transaction around all 100,000 inserts, rather than a commit per row.
        Transaction tx(db);
        for (int i = 0; i < 100000; ++i)
            db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, SPTM, PartUnit, JG1, JG2) "
                                   "VALUES (?, ?, ?, '个', ?, ?)"),
                    {QStringLiteral("SP%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("商品%1").arg(i),
                     QStringLiteral("69%1").arg(i, 11, 10, QLatin1Char('0')), qlonglong(i) * 100, qlonglong(i) * 80});
        tx.commit();
        return a;
    }();
    return *app;
}

LookupList *openGoodsList(AppState &state)
{
    auto *list = new LookupList(state);
    list->CXMC = QStringLiteral("存货目录查询");
    list->F_Order = QStringLiteral("  ORDER BY BOMPM.PartNumber ");
    list->Int_MSelect = 4;
    list->Str_Key = QStringLiteral("BOMPM.PartNumber");
    return list;
}

// The lookup list over 100,000 goods: the query and the cells of the first screen (goal: < 0.5 s).
void BM_LookupListFirstScreen(benchmark::State &st)
{
    AppState &state = goodsApp().state();
    for (auto _ : st) {
        std::unique_ptr<LookupList> list(openGoodsList(state));
        list->load();
        // Rows and columns count from 1 here; 25 rows stand for the first screen.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= list->columnCount(); ++c)
                benchmark::DoNotOptimize(list->cellText(r, c));
    }
}
BENCHMARK(BM_LookupListFirstScreen)->Unit(benchmark::kMillisecond);

// The same through the window: loaded and its grid drawn once.
void BM_LookupWindowFirstScreen(benchmark::State &st)
{
    AppState &state = goodsApp().state();
    for (auto _ : st) {
        std::unique_ptr<LookupList> list(openGoodsList(state));
        // The window is built on the list before load, and grab renders its grid once the rows are
        // in.
        FrmListCxDJ window(*list);
        list->load();
        benchmark::DoNotOptimize(window.grid()->grab());
    }
}
BENCHMARK(BM_LookupWindowFirstScreen)->Unit(benchmark::kMillisecond);

// The record bar over 100,000 goods opens on the last record and the host shows it (goal: < 0.5 s).
void BM_RecordBarOpensOnLastRecord(benchmark::State &st)
{
    AppState &state = goodsApp().state();
    for (auto _ : st) {
        ASDConFrmB bar(state);
        bar.Str_SelectFrom = QStringLiteral("select * from  BOMPM");
        bar.Str_Order = QStringLiteral("  ORDER BY BOMPM.PartNumber ");
        bar.Str_Key = QStringLiteral("BOMPM.PartNumber");
        QString shown;
        // Connected before C_IniConFrm so the ShowFields the bar emits while opening is caught.
        QObject::connect(&bar, &ASDConFrmB::ShowFields, [&] {
            shown = bar.C_RS().text(QStringLiteral("PartNumber")) + bar.C_RS().text(QStringLiteral("PartName"));
        });
        bar.C_IniConFrm();
        // The last goods item is i = 99999, coded SP0099999, so the bar must stand on record
        // 100000 showing that code.
        if (bar.UCPageCur() != 100000 || !shown.startsWith(QStringLiteral("SP0099999")))
            st.SkipWithError("not on the last record");
    }
}
BENCHMARK(BM_RecordBarOpensOnLastRecord)->Unit(benchmark::kMillisecond);

} // namespace
