// Renders every shipped print template filled with sample records into PDF files, so that the
// forms can be looked at (scripts/render-templates.sh turns them into pictures).
//
//   jxc-render-templates REPORT_DIR OUT_DIR
#include "output/reportdata.h"
#include "output/reportdocument.h"
#include "output/reporterror.h"
#include "output/reportoutput.h"
#include "output/reporttemplate.h"
#include "output/tools/sampledata.h"

#include "core/database.h"
#include "core/fonts.h"
#include "core/schemainstaller.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace jxc;

int main(int argc, char **argv)
{
    // A GUI application object is needed to paint text into a PDF. Font substitutions are
    // installed before anything is drawn.
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: jxc-render-templates REPORT_DIR OUT_DIR\n";
        // The exit code is 2 for wrong usage, 1 when any job failed, and 0 otherwise.
        return 2;
    }
    const QDir reportDir(QString::fromLocal8Bit(argv[1]));
    const QDir outDir(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(outDir.path());

    // The database lives in a temporary directory that is removed when tmp goes out of scope, so
    // every run starts from the same freshly created sample records.
    QTemporaryDir tmp;
    const QString dbPath = tmp.filePath(QStringLiteral("JxcDb.db"));
    SchemaInstaller::createDatabase(dbPath, QString(), QDate(2026, 12, 1));
    auto db = Database::open(dbPath);
    sample::addMasterRecords(*db);
    // Each document number here is the key value of a job below. XS0000013 is printed by the
    // "xsd-60" job through the same xsd.rpt as XS0000012.
    sample::addSalesDocument(*db, QStringLiteral("XS0000012"), 14);
    sample::addSalesDocument(*db, QStringLiteral("XT0000003"), 3, true);
    sample::addPurchaseDocument(*db, QStringLiteral("JH0000021"), 9);
    sample::addPurchaseDocument(*db, QStringLiteral("JT0000002"), 2, true);
    sample::addSalesDocument(*db, QStringLiteral("XS0000013"), 60);

    struct Job {
        const char *file;
        RecordSelection selection;
        const char *out;
    };
    // Each job gives a template file in REPORT_DIR, the record to print (table, key column, key
    // value) and the base name of the PDF written to OUT_DIR.
    const Job jobs[] = {
        {"kh.rpt", {QStringLiteral("JcxxKH"), QStringLiteral("KHBH"), QStringLiteral("KH0000001")}, "kh"},
        {"sp.rpt", {QStringLiteral("BOMPM"), QStringLiteral("PartNumber"), QStringLiteral("SP0000003")}, "sp"},
        {"rptlist_cs.rpt",
         {QStringLiteral("JcxxCS"), QStringLiteral("CSBH"), QStringLiteral("CS0000001")},
         "rptlist_cs"},
        {"rptlist_zy.rpt",
         {QStringLiteral("JcxxZy"), QStringLiteral("GZBH"), QStringLiteral("ZY0000001")},
         "rptlist_zy"},
        {"xsd.rpt", {QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XS0000012")}, "xsd"},
        {"xsd.rpt", {QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XS0000013")}, "xsd-60"},
        {"xtd.rpt", {QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XT0000003")}, "xtd"},
        {"jhd.rpt", {QStringLiteral("Cg_jhd"), QStringLiteral("JHDH"), QStringLiteral("JH0000021")}, "jhd"},
        {"jtd.rpt", {QStringLiteral("Cg_jhd"), QStringLiteral("JHDH"), QStringLiteral("JT0000002")}, "jtd"},
    };
    int failures = 0;
    for (const Job &job : jobs) {
        // A failing job is reported on stderr and counted, and the remaining jobs still run.
        try {
            ReportTemplate tpl = ReportTemplate::load(reportDir.filePath(QString::fromUtf8(job.file)));
            ReportData data = ReportDataReader(*db).read(tpl, job.selection);
            // A fixed date and user keep the @today and @user fields the same from run to run, so
            // the output files can be compared.
            const ReportDocument doc(std::move(tpl), std::move(data),
                                     ReportContext{QDate(2026, 12, 8), QStringLiteral("System")});
            const QString out = outDir.filePath(QString::fromUtf8(job.out) + QStringLiteral(".pdf"));
            writeReportPdf(doc, out);
            // Prints each written file with its page count on stdout.
            QTextStream(stdout) << out << " (" << doc.pageCount() << " pages)\n";
        } catch (const ReportError &e) {
            err << e.text() << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
