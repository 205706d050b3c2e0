/*
 * Benchmarks printing a 1,000-line sales bill to PDF. Setup builds a fresh database in a temporary
 * directory, adds master records and one sales document. Each iteration then loads the xsd.rpt
 * template, reads that document's records through it, builds a ReportDocument dated and signed by
 * a fixed user, and writes the PDF. main selects the offscreen platform so the benchmark runs
 * without a display.
 */
#include "output/reportdata.h"
#include "output/reportdocument.h"
#include "output/reportoutput.h"
#include "output/reporttemplate.h"
#include "output/tools/sampledata.h"

#include "core/database.h"
#include "core/fonts.h"
#include "core/schemainstaller.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace jxc;

namespace {

QString reportDir()
{
    // Templates are looked up in a "report" folder beside the executable, so xsd.rpt must be
    // deployed there.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("report"));
}

} // namespace

// A sales bill of 1,000 lines through the shipped template: reading the records, laying out
// the pages and writing the PDF file.
static void BM_SalesBill1000LinesToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("JxcDb.db"));
    SchemaInstaller::createDatabase(dbPath, QString(), QDate(2026, 12, 1));
    auto db = Database::open(dbPath);
    sample::addMasterRecords(*db);
    sample::addSalesDocument(*db, QStringLiteral("XS0000001"), 1000);
    const QString pdf = dir.filePath(QStringLiteral("xsd.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // The template is loaded inside the loop, so its parsing is part of the measured time.
        ReportTemplate tpl = ReportTemplate::load(QDir(reportDir()).filePath(QStringLiteral("xsd.rpt")));
        ReportData data = ReportDataReader(*db).read(
            tpl, {QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XS0000001")});
        const ReportDocument doc(std::move(tpl), std::move(data), {QDate(2026, 12, 8), QStringLiteral("System")});
        writeReportPdf(doc, pdf);
        // Only the last iteration's page count survives to the counter.
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SalesBill1000LinesToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built, since the platform plugin is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
