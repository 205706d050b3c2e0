/*
 * Prints the templates copied beside the program against sample records. PrintTemplateRepository
 * lists the document types and their templates, and ReportService resolves a template name to a
 * path, picks a type's default template and prepares a ReportDocument for a RecordSelection.
 * writeReportPdf writes a document to a file, which one test inspects with the pdfinfo and
 * pdftotext tools. Before each test the fixture points programDir at the test binaries' directory,
 * so templatePath finds the copies there, and it adds the master records.
 */
#include "output/capitalamount.h"
#include "output/printtemplaterepository.h"
#include "output/reporterror.h"
#include "output/reportoutput.h"
#include "output/reportservice.h"
#include "output/tools/sampledata.h"

#include "core/valuehelpers.h"

#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

struct ShippedTemplates : ::testing::Test {
    test::TempApp app;
    void SetUp() override
    {
        // The templates as the build copies them beside the program.
        app.state().programDir = test::binDir();
        sample::addMasterRecords(app.db());
    }
};

// Waits up to 60 s and returns the standard output as UTF-8. On a timeout or a nonzero exit it
// returns a marked text carrying stderr instead, so the caller's contains checks fail and show the
// tool's complaint.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(ShippedTemplates, EveryListedAndFixedTemplatePrintsItsRecord)
{
    sample::addSalesDocument(app.db(), QStringLiteral("XS0000001"), 3);
    sample::addSalesDocument(app.db(), QStringLiteral("XT0000001"), 2, true);
    sample::addPurchaseDocument(app.db(), QStringLiteral("JH0000001"), 3);
    sample::addPurchaseDocument(app.db(), QStringLiteral("JT0000001"), 1, true);
    // For each document-type prefix, gives the record to print and a name that must appear on its
    // page.
    const QHash<QString, std::pair<RecordSelection, QString>> byType{
        {QStringLiteral("KH"),
         {{QStringLiteral("JcxxKH"), QStringLiteral("KHBH"), QStringLiteral("KH0000001")},
          QStringLiteral("华联超市连锁公司")}},
        {QStringLiteral("SP"),
         {{QStringLiteral("BOMPM"), QStringLiteral("PartNumber"), QStringLiteral("SP0000007")},
          QStringLiteral("铸铁煎锅")}},
        {QStringLiteral("XS"),
         {{QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XS0000001")},
          QStringLiteral("华联超市连锁公司")}},
        {QStringLiteral("XT"),
         {{QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XT0000001")},
          QStringLiteral("华联超市连锁公司")}},
        {QStringLiteral("JH"),
         {{QStringLiteral("Cg_jhd"), QStringLiteral("JHDH"), QStringLiteral("JH0000001")},
          QStringLiteral("永康五金制品厂")}},
        {QStringLiteral("JT"),
         {{QStringLiteral("Cg_jhd"), QStringLiteral("JHDH"), QStringLiteral("JT0000001")},
          QStringLiteral("永康五金制品厂")}},
    };
    const ReportService service(app.state());
    QList<std::tuple<QString, RecordSelection, QString>> jobs;
    PrintTemplateRepository repo(app.db());
    // Every listed type must have templates and an entry in byType; each of its templates becomes
    // one job.
    for (const DocumentTypeRow &type : repo.documentTypes()) {
        const auto rows = repo.templates(type.QZ);
        ASSERT_FALSE(rows.isEmpty()) << type.QZ.toStdString();
        ASSERT_TRUE(byType.contains(type.QZ)) << type.QZ.toStdString();
        for (const PrintTemplateRow &row : rows)
            jobs.append({service.templatePath(row.PrintName), byType[type.QZ].first, byType[type.QZ].second});
    }
    jobs.append({service.templatePath(QStringLiteral("rptlist_cs.rpt")),
                 {QStringLiteral("JcxxCS"), QStringLiteral("CSBH"), QStringLiteral("CS0000001")},
                 QStringLiteral("永康五金制品厂")});
    jobs.append({service.templatePath(QStringLiteral("rptlist_zy.rpt")),
                 {QStringLiteral("JcxxZy"), QStringLiteral("GZBH"), QStringLiteral("ZY0000001")},
                 QStringLiteral("王晓明")});
    // The two list templates account for two jobs, so the types' templates must make up exactly
    // six.
    ASSERT_EQ(jobs.size(), 8);
    for (const auto &[path, selection, expected] : jobs) {
        // ReportError is caught per job, so a failing template is reported and the remaining
        // templates still run.
        try {
            const ReportDocument doc = service.prepare(path, selection);
            ASSERT_EQ(doc.pageCount(), 1) << path.toStdString();
            const QStringList texts = doc.pageTexts(0);
            EXPECT_TRUE(texts.join(u'\n').contains(expected)) << path.toStdString();
            EXPECT_TRUE(texts.join(u'\n').contains(selection.value.toString())) << path.toStdString();
            // The company name must be a whole text item of the page, not just part of one.
            EXPECT_TRUE(texts.contains(QStringLiteral("衡川商贸有限公司"))) << path.toStdString();
        } catch (const ReportError &e) {
            ADD_FAILURE() << e.text().toStdString();
        }
    }
}

TEST_F(ShippedTemplates, SalesBillOfSixtyLinesGivesASearchablePdfOfTwoPages)
{
    const auto bill = sample::addSalesDocument(app.db(), QStringLiteral("XS0000012"), 60);
    const ReportService service(app.state());
    // Uses the XS type's default template, the same one a sales bill gets when printed.
    const ReportDocument doc = service.prepare(service.defaultTemplate(QStringLiteral("XS")),
                                               {QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), bill.number});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("xsd.pdf"));
    writeReportPdf(doc, pdf);

    // 35 lines a page: lines 1 to 35, then 36 to 60 with the totals under them.
    EXPECT_EQ(doc.pageCount(), 2);
    // pdfinfo's Pages line checks the page count in the written file itself, not only in the
    // document.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext separates pages with form feeds; the empty part after the last one is dropped.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    for (const QString &page : pages.mid(0, 2)) {
        EXPECT_TRUE(page.contains(QStringLiteral("XS0000012"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("华联超市连锁公司")));
        // The title may be extracted with two spaces or one between its characters; either is
        // accepted.
        EXPECT_TRUE(page.contains(QStringLiteral("销  货  单")) || page.contains(QStringLiteral("销 货 单")));
    }
    const QString total = FmtMoney(QVariant::fromValue(bill.total));
    // The total must appear only on the second page, under the last line.
    EXPECT_FALSE(pages[0].contains(total));
    EXPECT_TRUE(pages[1].contains(total)) << total.toStdString();
    EXPECT_TRUE(pages[1].contains(chineseCapitalAmount(bill.total)));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("第 2 页 / 共 2 页")));
}

TEST_F(ShippedTemplates, TypeWithoutTemplateIsNamedInTheMessage)
{
    // With JT's print rows deleted, JT has no template, and defaultTemplate must throw a
    // ReportError naming the type in quotes.
    app.db().exec(QStringLiteral("DELETE FROM SysFzDjPrint WHERE QZ = 'JT'"));
    try {
        ReportService(app.state()).defaultTemplate(QStringLiteral("JT"));
        FAIL() << "no error";
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("“JT”"))) << e.text().toStdString();
    }
}

TEST_F(ShippedTemplates, TheOwnNumberPrintsUnderTheCaptionItsBoxCarries)
{
    sample::addSalesDocument(app.db(), QStringLiteral("XS0000001"), 1);
    sample::addSalesDocument(app.db(), QStringLiteral("XT0000001"), 1, true);
    sample::addPurchaseDocument(app.db(), QStringLiteral("JH0000001"), 1);
    sample::addPurchaseDocument(app.db(), QStringLiteral("JT0000001"), 1, true);
    // Gives every sales and purchase record the same FPHM, so each template's own caption is the
    // only thing that differs in the expected text.
    app.db().exec(QStringLiteral("UPDATE Xs_xsd SET FPHM = 'F-7'"));
    app.db().exec(QStringLiteral("UPDATE Cg_jhd SET FPHM = 'F-7'"));
    struct Case {
        const char *type, *table, *key, *number;
        const char *printed; // the sales bill's box is 自编单号, the others' 发票号码
    } cases[] = {
        {"XS", "Xs_xsd", "XSDH", "XS0000001", "自编单号：F-7"},
        {"XT", "Xs_xsd", "XSDH", "XT0000001", "发票号码：F-7"},
        {"JH", "Cg_jhd", "JHDH", "JH0000001", "发票号码：F-7"},
        {"JT", "Cg_jhd", "JHDH", "JT0000001", "发票号码：F-7"},
    };
    const ReportService service(app.state());
    for (const Case &c : cases) {
        const ReportDocument doc =
            service.prepare(service.defaultTemplate(QString::fromLatin1(c.type)),
                            {QString::fromLatin1(c.table), QString::fromLatin1(c.key), QString::fromLatin1(c.number)});
        const QStringList texts = doc.pageTexts(0);
        // The caption and the number must form one text item.
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.printed))) << c.type << ": " << texts.join(u'|').toStdString();
    }
}
