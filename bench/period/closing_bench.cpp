#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "period/monthendclosing.h"
#include "period/periodcalendar.h"
#include "period/periodsettings.h"

#include "support/sidebyside.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

using namespace jxc;

namespace {

// `rows` open ledger rows: 30,000 goods at ten locations, some split by colour, with 5,000
// customers' receivables and 20,000 open internal document lines beside them.
void seed(AppState &app, int rows)
{
    Database &db = app.db();
    Transaction tx(db);
    const QString update = QStringLiteral("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID = ?");
    db.exec(update, {QDate(2004, 9, 1), 9, QStringLiteral("2004"), QStringLiteral("当前会计期")});
    for (int i = 0; i < rows; ++i)
        db.exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPYS, QCSL, LRSL, LCSL, QCJE, LRJE, LCJE) "
                               "VALUES (0, ?, ?, ?, 10, 5, 3, 1000000, 500000, 300000)"),
                {QStringLiteral("G%1").arg(i % 30000, 6, 10, QLatin1Char('0')),
                 QStringLiteral("库%1").arg((i / 30000) % 10), i % 7 == 0 ? QStringLiteral("红") : QString()});
    for (int k = 0; k < 5000; ++k)
        db.exec(QStringLiteral("INSERT INTO Xs_Yszz (QJ, KHBH, QCYE, YSJE, YSJS) VALUES (0, ?, 5000000, 3000000, "
                               "1000000)"),
                {QStringLiteral("K%1").arg(k)});
    for (int l = 0; l < 20000; ++l)
        db.exec(QStringLiteral("INSERT INTO Kc_DJMX (KCDH, FLH, SPBH, SL) VALUES (?, ?, 'G000001', 1)"),
                {QStringLiteral("KC%1").arg(l / 10), l % 10 + 1});
    tx.commit();
    Ini_SysXx(app);
}

} // namespace

// Month-end closing over 300,000 open ledger rows (the period step, the eight carry-forward
// statements in one transaction and the settings reload) beside the same eight statements alone
// in one transaction (MonthEndClosing::JzKczz), each on fresh data. Both are timed by the
// benchmark thread's CPU time, where the file's engine does its work (the wall time, with the
// commit's sync, printed beside). The closing costs what its statements cost the engine: its time
// follows theirs, not a goal of its own.
static void BM_MonthEndClosing300kRows(benchmark::State &state)
{
    std::unique_ptr<test::TempApp> app;
    PeriodBoxes shown;
    bench::runSideBySide(state, "closing",
                         {.program =
                              [&] {
                                  if (!MonthEndClosing(app->state()).close(shown).done)
                                      state.SkipWithError("closing refused");
                                  return int(state.range(0));
                              },
                          .alone =
                              [&] {
                                  Transaction tx(app->db());
                                  MonthEndClosing::JzKczz(app->db(), PeriodCode(2004, 9));
                                  tx.commit();
                                  return int(state.range(0));
                              },
                          .clock = bench::Clock::ThreadCpu,
                          .prepare =
                              [&] {
                                  app.reset();
                                  app = std::make_unique<test::TempApp>();
                                  seed(app->state(), int(state.range(0)));
                                  shown = PeriodSettings(app->db()).Brush();
                              }});
    app.reset();
}
BENCHMARK(BM_MonthEndClosing300kRows)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(bench::withSpread);

// The tidy's one delete over 300,000 open and 300,000 archived rows.
static void BM_TidyAfterClosing(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<test::TempApp>();
        seed(app->state(), int(state.range(0)));
        MonthEndClosing(app->state()).close(PeriodSettings(app->db()).Brush());
        state.ResumeTiming();

        benchmark::DoNotOptimize(MonthEndClosing::ClearZb(app->db()));

        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TidyAfterClosing)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
