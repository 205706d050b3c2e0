// Filling a report grid shaped like the sales daily report (14 columns: the date, the goods'
// code, name and unit, the quantity and nine amounts, a "小计" row a day and the "合计" row),
// September's 63,800 rows and the year's 778,000: with typed cells (what the reports do) and
// with the same cells set as finished texts (what they did before), then every cell's text asked
// for once (what an export does). Reports the grid's bytes per cell and the process's peak
// resident memory beside the time; for a clean peak run one case per process
// (--benchmark_filter=BM_FillDailyReportGrid/rows:778000/typed:1).
#include "output/gridexport.h"
#include "output/outputfile.h"
#include "output/reportgrid.h"

#include "support/bigfile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

using namespace jxc;

namespace {

constexpr int Columns = 15; // column 0 hidden
constexpr int RowsPerDay = 2100;

// The rows' values, made from the row number alone: 3,000 goods, prices and amounts of two to
// four decimals, a quantity with a fraction now and then.
struct DayRow {
    QDate day;
    int goods;
    double quantity;
    std::array<Currency, 9> amounts;
};

DayRow rowAt(int i)
{
    DayRow r;
    r.day = QDate(2026, 1, 1).addDays(i / RowsPerDay);
    r.goods = int((i * 7919LL) % 3000);
    r.quantity = (i % 11 == 0) ? 0.5 * (i % 7) : double(1 + i % 23);
    for (int k = 0; k < 9; ++k)
        r.amounts[k] = Currency::fromRaw(((i + 1) * 104729LL * (k + 3)) % 250000000LL - (k == 8 ? 20000000 : 0));
    return r;
}

const std::array<QString, 3> Units{QStringLiteral("个 "), QStringLiteral("箱 "), QStringLiteral("件 ")};

void fill(ReportGrid &g, int rows, bool typed)
{
    g.reset(1, Columns);
    const QString subtotal = QStringLiteral("小计");
    for (int i = 0; i < rows; ++i) {
        const DayRow v = rowAt(i);
        const int r = g.addRow();
        const QString code = QStringLiteral("SP%1").arg(v.goods, 5, 10, QLatin1Char('0'));
        g.setText(r, 2, code);
        g.setText(r, 3, QStringLiteral("货品") + code + u' ');
        g.setText(r, 4, Units[v.goods % 3]);
        if (typed) {
            g.setDate(r, 1, v.day);
            g.setQuantity(r, 5, v.quantity);
            for (int k = 0; k < 9; ++k)
                g.setMoney(r, 6 + k, v.amounts[k]);
        } else {
            g.setText(r, 1, v.day.toString(QStringLiteral("yyyy/MM/dd")));
            g.setText(r, 5, ReportGrid::quantityText(v.quantity));
            for (int k = 0; k < 9; ++k)
                g.setText(r, 6 + k, ReportGrid::moneyText(v.amounts[k]));
        }
        if ((i + 1) % RowsPerDay == 0 || i + 1 == rows) {
            const int s = g.addRow();
            g.setText(s, 1, subtotal);
            g.tintRow(s, ReportGrid::SubtotalColor);
        }
    }
    g.tintRow(g.addRow(), ReportGrid::TotalColor);
}

void report(benchmark::State &state, const ReportGrid &g, double peak)
{
    const double cells = double(g.rows()) * g.cols();
    state.counters["rows"] = g.rows();
    state.counters["bytes_per_cell"] = double(g.cellBytes()) / cells;
    state.counters["grid_MiB"] = double(g.cellBytes()) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = peak;
    state.SetLabel(state.range(1) ? "typed" : "texts");
}

} // namespace

// The fill alone: a fresh grid each time, its memory given back before the next.
static void BM_FillDailyReportGrid(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const bool typed = state.range(1) != 0;
    double peak = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::resetPeakMemory();
        state.ResumeTiming();
        ReportGrid g;
        fill(g, rows, typed);
        state.PauseTiming();
        peak = bench::peakMemoryMiB();
        bytes = g.cellBytes();
        report(state, g, peak);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_FillDailyReportGrid)
    ->ArgsProduct({{63800, 778000}, {1, 0}})
    ->ArgNames({"rows", "typed"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Every cell's display text asked for once, row after row, as an export asks.
static void BM_TextsOfEveryCell(benchmark::State &state)
{
    ReportGrid g;
    fill(g, int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        qsizetype length = 0;
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                length += g.text(r, c).size();
        benchmark::DoNotOptimize(length);
    }
    report(state, g, bench::peakMemoryMiB());
}
BENCHMARK(BM_TextsOfEveryCell)
    ->ArgsProduct({{63800}, {1, 0}})
    ->ArgNames({"rows", "typed"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The year's grid written to an .xlsx workbook: figures as number cells, row after row.
static void BM_YearGridToXlsx(benchmark::State &state)
{
    ReportGrid g;
    fill(g, 778000, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("year.xlsx"));
    bench::resetPeakMemory();
    for (auto _ : state) {
        OutputFile file(path);
        if (writeGridXlsx(g, file))
            file.commit();
        else
            state.SkipWithError("the workbook was not written");
    }
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = bench::peakMemoryMiB();
}
BENCHMARK(BM_YearGridToXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);
