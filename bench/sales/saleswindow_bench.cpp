// The sales bill window as the operator meets it, over a database of 100,000 goods and 300,000
// ledger rows: opening it, 审核 and 退单 from it, entering a goods code into a line (each on the
// SQLite file and on a PostgreSQL server, side by side), and the program's peak memory through a
// short session.
#include "support/bigfile.h"

#include "controls/asdconfrmb.h"
#include "controls/ui/recordbarwidget.h"
#include "core/loginservice.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"
#include "documents/sales/ui/frmxs_xsd.h"
#include "masterdata/ui/frmlistsp.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

using namespace jxc;
using namespace jxc::bench;

namespace {

std::unique_ptr<frmXs_xsd> openBill(AppState &app)
{
    auto w = std::make_unique<frmXs_xsd>(app);
    w->resize(1280, 860);
    w->show();
    QApplication::processEvents(); // the first paint
    return w;
}

int shownRecords(frmXs_xsd &w)
{
    return w.bar().C_RS().RecordCount();
}

// Opening 销货单 on its unapproved list: the window, the grid's set-up, the list read and the
// first bill shown and painted (goal: under 0.2 s).
void BM_OpenSalesBillWindow(benchmark::State &state, Engine engine)
{
    AppState &app = sharedBigFile(engine).state();
    ModalGuard guard;
    for (auto _ : state) {
        auto w = openBill(app);
        if (shownRecords(*w) == 0)
            state.SkipWithError("the unapproved list is empty");
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    if (!guard.seen().isEmpty())
        state.SkipWithError(guard.seen().toStdString().c_str());
}
// The unit and clock of the window timings.
void inMilliseconds(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

[[maybe_unused]] const bool openRegistered =
    onEachEngine("BM_OpenSalesBillWindow", BM_OpenSalesBillWindow, inMilliseconds);

// 审核 of a five-line bill from the window, then (not timed) the approved list, then 退单 of it,
// which brings it back to the unapproved list. `reverse` times the 退单 instead (goal: under
// 0.1 s each, the window's reload included).
void approveThenReverse(benchmark::State &state, Engine engine, bool timeReverse)
{
    AppState &app = sharedBigFile(engine).state();
    ModalGuard guard;
    auto w = openBill(app);
    // One step of the round, its time counted or not.
    auto step = [&state](bool timed, QAction *action) {
        if (!timed)
            state.PauseTiming();
        action->trigger();
        QApplication::processEvents();
        if (!timed)
            state.ResumeTiming();
    };
    Database &db = app.db();
    quint64 requests = 0;
    for (auto _ : state) {
        const quint64 before = db.requestCount();
        step(!timeReverse, w->buttonSH);
        if (!timeReverse)
            requests += db.requestCount() - before;
        step(false, w->menuYHDJ);
        const quint64 beforeReverse = db.requestCount();
        step(timeReverse, w->buttonTD);
        if (timeReverse)
            requests += db.requestCount() - beforeReverse;
    }
    // The statements the timed step sends: on a server each is a round trip (BM_RoundTrip).
    state.counters["requests"] = double(requests) / double(state.iterations());
    if (!guard.seen().isEmpty())
        state.SkipWithError(guard.seen().toStdString().c_str());
}

void BM_ApproveFromWindow(benchmark::State &state, Engine engine)
{
    approveThenReverse(state, engine, false);
}
[[maybe_unused]] const bool approveRegistered =
    onEachEngine("BM_ApproveFromWindow", BM_ApproveFromWindow, inMilliseconds);

void BM_ReverseFromWindow(benchmark::State &state, Engine engine)
{
    approveThenReverse(state, engine, true);
}
[[maybe_unused]] const bool reverseRegistered =
    onEachEngine("BM_ReverseFromWindow", BM_ReverseFromWindow, inMilliseconds);

// One round trip to the database: the smallest statement, through the same connection and
// driver. A window's time on a server less its requests times this is its time "latency aside".
void BM_RoundTrip(benchmark::State &state, Engine engine)
{
    Database &db = sharedBigFile(engine).state().db();
    for (auto _ : state) {
        if (db.scalar(QStringLiteral("SELECT 1")).toInt() != 1)
            state.SkipWithError("no answer");
    }
}
[[maybe_unused]] const bool roundTripRegistered =
    onEachEngine("BM_RoundTrip", BM_RoundTrip,
                 [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMicrosecond)->UseRealTime(); });

// Typing a goods code into column 1 of a new bill's line and pressing Enter: the look-up, the
// fill, the recomputation and the repaint (goal: under 16 ms). Each round takes a code not
// entered before, so every look-up reads the file.
void BM_EnterGoodsCode(benchmark::State &state, Engine engine)
{
    AppState &app = sharedBigFile(engine).state();
    ModalGuard guard;
    auto w = openBill(app);
    QTest::mouseClick(w->ASDConFrmB1->button(ASDConFrmB::AddSave), Qt::LeftButton);
    UC_FlexGrid_Xsd *grid = w->UC_FlexGrid_Xsd1;
    QTableView *view = grid->Msflexgrid();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(grid->model()->index(0, GridCol::SPBH)).center());
    QLineEdit *editor = grid->Text1();
    int next = 7;
    for (auto _ : state) {
        const QString code = QStringLiteral("G%1").arg((next += 7919) % BigGoods, 6, 10, QLatin1Char('0'));
        QTest::keyClicks(editor, code);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        state.PauseTiming();
        if (grid->model()->cell(1, GridCol::SPBH) != code)
            state.SkipWithError("the code was not taken");
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier); // the only line: blank again
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!guard.seen().isEmpty())
        state.SkipWithError(guard.seen().toStdString().c_str());
}
[[maybe_unused]] const bool enterRegistered = onEachEngine("BM_EnterGoodsCode", BM_EnterGoodsCode, inMilliseconds);

// A short session on its own big file: logging in, opening 销货单, opening the goods catalogue 8
// times and approving 10 bills from the window. Reports the process's peak resident memory from
// the login on (goal: under 150 MB). Run it alone: --benchmark_filter=SessionPeakMemory.
void BM_SessionPeakMemory(benchmark::State &state)
{
    ModalGuard guard;
    for (auto _ : state) {
        BigFile file(12);
        const bool reset = resetPeakMemory();
        const double before = peakMemoryMiB();
        const auto login = LoginService(file.db()).login(QStringLiteral("System"), BigPassword);
        if (login.outcome != LoginService::Outcome::Accepted)
            state.SkipWithError("login refused");
        LoginService::apply(file.state(), login);
        auto w = openBill(file.state());
        for (int k = 0; k < 8; ++k) {
            FrmListSp catalogue(file.state());
            catalogue.show();
            QApplication::processEvents();
        }
        for (int k = 0; k < 10; ++k) {
            w->buttonSH->trigger();
            QApplication::processEvents();
        }
        if (file.db().scalar(QStringLiteral("SELECT count(*) FROM Xs_xsd WHERE XSZT = 1")).toInt() != 10)
            state.SkipWithError("not every bill was approved");
        state.counters["peak_MiB"] = peakMemoryMiB();
        state.counters["at_login_MiB"] = before;
        state.counters["peak_reset"] = reset ? 1 : 0;
    }
    if (!guard.seen().isEmpty())
        state.SkipWithError(guard.seen().toStdString().c_str());
}
BENCHMARK(BM_SessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
