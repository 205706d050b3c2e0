#include "output/gridexport.h"
#include "output/gridpagelayout.h"
#include "output/outputfile.h"
#include "output/reportgrid.h"
#include "output/reportoutput.h"
#include "output/tools/sampledata.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace jxc;

namespace {

const GridPageTexts Texts{.title = QStringLiteral("销售统计表"),
                          .subtitle = QStringLiteral("查询日期:  2004/09/01 起  截止 2004/09/30"),
                          .company = QStringLiteral("衡川商贸"),
                          .today = QDate(2004, 9, 23)};

} // namespace

// What the preview does for each page key: lay out the grid afresh and draw one page (from the
// middle of a 100,000-row grid) as a picture at the screen's resolution.
static void BM_GridPreviewPageOf100000Rows(benchmark::State &state)
{
    const ReportGrid grid = sample::numberedGrid(100000, 12);
    int pages = 0;
    for (auto _ : state) {
        const GridPageLayout layout(grid, {}, Texts, GridPageLayout::A4Twips, GridTarget::Preview);
        const QImage page = renderReportPage(layout, layout.pageCount() / 2, 96);
        benchmark::DoNotOptimize(page.constBits());
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GridPreviewPageOf100000Rows)->Unit(benchmark::kMillisecond);

// A 10,000-row grid printed to a PDF file, every page.
static void BM_Grid10000RowsToPdf(benchmark::State &state)
{
    const ReportGrid grid = sample::numberedGrid(10000, 12);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const GridPageLayout layout(grid, {}, Texts);
        writeReportPdf(layout, pdf);
        pages = layout.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Grid10000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The two exports of a 10,000-row grid.
static void BM_Grid10000RowsExport(benchmark::State &state)
{
    const ReportGrid grid = sample::numberedGrid(10000, 12);
    QTemporaryDir dir;
    const bool odt = state.range(0) == 1;
    const QString path = dir.filePath(odt ? QStringLiteral("grid.odt") : QStringLiteral("grid.xlsx"));
    for (auto _ : state) {
        OutputFile file(path);
        if (odt ? writeGridOdt(grid, file) : writeGridXlsx(grid, file))
            file.commit();
        else
            state.SkipWithError("the file was not written");
    }
    state.SetLabel(odt ? "odt" : "xlsx");
}
BENCHMARK(BM_Grid10000RowsExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
