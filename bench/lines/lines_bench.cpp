#include "core/appstate.h"
#include "core/database.h"
#include "documents/lines/documentlinerepository.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

using namespace jxc;

namespace {

const QString Number = QStringLiteral("XS0000001");

// One database with 1,000 goods and a sales bill of 1,000 lines, made once.
jxc::test::TempApp &billApp()
{
    static jxc::test::TempApp *app = [] {
        auto *a = new jxc::test::TempApp;
        Database &db = a->db();
        Transaction tx(db);
        QList<DocumentLine> lines;
        for (int i = 0; i < 1000; ++i) {
            const QString code = QStringLiteral("SP%1").arg(i, 5, 10, QLatin1Char('0'));
            db.exec(QStringLiteral(
                        "INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2) VALUES (?, ?, '个', ?, ?)"),
                    {code, QStringLiteral("商品%1").arg(i), qlonglong(1130000 + i * 100), qlonglong(900000 + i * 100)});
            DocumentLine l;
            l.FLH = i + 1;
            l.SPBH = code;
            l.SL = 1 + i % 17;
            l.SJSL = l.SL;
            l.DJ = Currency::fromRaw(1000000 + i * 100);
            l.SAV = 13;
            l.HSDJ = l.DJ.times(1.13);
            l.ZK = 100;
            l.JE = l.DJ.times(l.SL).rounded(2);
            l.JSHJ = l.HSDJ.times(l.SL).rounded(2);
            l.SE = l.JSHJ - l.JE;
            l.SPPC = QStringLiteral("P%1").arg(i / 10);
            l.BZFS = QStringLiteral(" ");
            l.HWMC = QStringLiteral("仓库");
            l.ZYDH = QStringLiteral(" ");
            lines << l;
        }
        DocumentLineRepository(db).appendLines(QStringLiteral("XS"), Number, lines);
        tx.commit();
        return a;
    }();
    return *app;
}

UC_FlexGrid_Xsd &shownGrid()
{
    static UC_FlexGrid_Xsd *grid = [] {
        AppState &state = billApp().state();
        auto *g = new UC_FlexGrid_Xsd(state);
        g->setC_DB_UC(&state.db());
        g->setC_Str_DJLX(QStringLiteral("XS"));
        g->IniFlexGrid();
        g->resize(1200, 600);
        g->show();
        return g;
    }();
    return *grid;
}

// Showing a stored 1,000-line bill: its lines read with the goods joined, put into the grid
// and the totals recomputed, as a document window does for ShowFields (goal: < 100 ms).
void BM_ShowThousandLineBill(benchmark::State &st)
{
    UC_FlexGrid_Xsd &grid = shownGrid();
    DocumentLineRepository repo(billApp().db());
    for (auto _ : st) {
        grid.setGridRs(repo.loadLines(QStringLiteral("XS"), Number));
        grid.GridBrsh();
        grid.JSRowHJ();
        QApplication::processEvents(); // the grid paints its first screen
        benchmark::DoNotOptimize(grid.C_JsJs());
    }
    if (grid.model()->Rows() != 1001)
        st.SkipWithError("the bill did not load");
}
BENCHMARK(BM_ShowThousandLineBill)->Unit(benchmark::kMillisecond);

// Saving it: every line's amounts and the totals computed again, and the lines handed over.
void BM_RecomputeAndHandOverThousandLines(benchmark::State &st)
{
    UC_FlexGrid_Xsd &grid = shownGrid();
    grid.setGridRs(DocumentLineRepository(billApp().db()).loadLines(QStringLiteral("XS"), Number));
    grid.GridBrsh();
    for (auto _ : st) {
        grid.JsAllRowJe();
        benchmark::DoNotOptimize(grid.SaveGridRec().size());
    }
}
BENCHMARK(BM_RecomputeAndHandOverThousandLines)->Unit(benchmark::kMillisecond);

} // namespace
