#include "output/capitalamount.h"
#include "output/gridpagelayout.h"
#include "output/reportdata.h"
#include "output/reportdocument.h"
#include "output/reporterror.h"
#include "output/reportgrid.h"
#include "output/reportoutput.h"
#include "output/reporttemplate.h"
#include "output/tools/sampledata.h"

#include "core/valuehelpers.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// A 100 × 100 mm form: 85 mm between the top margin and the page footer, of which the page
// header and the column header take 25, so six 10 mm lines fit on a page.
QString formJson(double summaryHeight = 10,
                 const QString &headerText = QStringLiteral("{Xs_xsd.XSDH} {JcxxKH.KHMC} {@page}/{@pages}"))
{
    return QStringLiteral(R"({
  "format": "jxc-report/1", "name": "测试单",
  "paper": {"width": 100, "height": 100}, "margins": {"left": 5, "top": 5, "right": 5, "bottom": 5},
  "data": {"table": "Xs_xsd", "key": "XSDH", "lookups": [{"table": "JcxxKH", "column": "KHBH", "from": "KHBH"}],
           "firstRow": ["FZGsXx"],
           "lines": {"table": "Xs_xsdmx", "link": "XSDH", "order": "FLH",
                     "lookups": [{"table": "BOMPM", "column": "PartNumber", "from": "SPBH"}]}},
  "bands": {
    "pageHeader": {"height": 20, "items": [{"text": "%1", "x": 0, "y": 0, "w": 90, "h": 5}]},
    "columnHeader": {"height": 5, "items": [{"text": "品名|数量", "x": 0, "y": 0, "w": 90, "h": 5, "border": true}]},
    "detail": {"height": 10, "items": [{"text": "{@row}|{BOMPM.PartName}|{Xs_xsdmx.SL}|{Xs_xsdmx.DJ:money4}|{Xs_xsdmx.JE}", "x": 0, "y": 0, "w": 90, "h": 5}]},
    "summary": {"height": %2, "items": [{"text": "{sum(Xs_xsdmx.SL)}|{sum(Xs_xsdmx.JE)}|{Xs_xsd.JSHJ}|{Xs_xsd.JSHJ:capital}|{Xs_xsd.KPRQ}|{FZGsXx.GSMC}", "x": 0, "y": 0, "w": 90, "h": 5}]},
    "pageFooter": {"height": 5, "items": [{"type": "line", "x1": 0, "y1": 0, "x2": 90, "y2": 0}, {"text": "第{@page}页", "x": 0, "y": 0, "w": 90, "h": 5}]}
  }
})")
        .arg(headerText)
        .arg(summaryHeight);
}

struct EngineFixture : ::testing::Test {
    test::TempDb db;
    void SetUp() override { sample::addMasterRecords(db.db()); }

    ReportDocument build(const QString &json, const QString &number)
    {
        ReportTemplate tpl = ReportTemplate::parse(json.toUtf8(), QStringLiteral("test.rpt"));
        ReportData data =
            ReportDataReader(db.db()).read(tpl, {QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), number});
        return ReportDocument(std::move(tpl), std::move(data), {QDate(2026, 12, 8), QStringLiteral("System")});
    }
    QString errorOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const ReportError &e) {
            return e.text();
        }
        return QStringLiteral("(no error)");
    }
};

} // namespace

TEST_F(EngineFixture, FillsFieldsFromRecordLookupsLinesAndCompanyInTheirFormats)
{
    // Quantities of the sample lines: 1, 8, 15 and 22.5.
    const auto sample = sample::addSalesDocument(db.db(), QStringLiteral("XS0000007"), 4);
    const ReportDocument doc = build(formJson(), sample.number);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.pageTexts(0);
    EXPECT_EQ(texts[0], QStringLiteral("XS0000007 华联超市连锁公司 1/1"));
    EXPECT_EQ(texts[2], QStringLiteral("1|不锈钢保温杯500ml|1|45.80|45.80"));
    EXPECT_EQ(texts[5], QStringLiteral("4|玻璃密封罐|22.5|23.65|532.13"));
    const QString total = FmtMoney(QVariant::fromValue(sample.total));
    EXPECT_EQ(texts[6], QStringLiteral("46.5|1,745.93|%1|%2|2026/12/05|衡川商贸有限公司")
                            .arg(total, chineseCapitalAmount(sample.total)));
    EXPECT_EQ(texts[7], QStringLiteral("第1页"));
}

// The company fields come from the first company row entered, also after it was changed, on
// either engine.
TEST_F(EngineFixture, CompanyFieldsComeFromTheFirstCompanyRow)
{
    const auto sample = sample::addSalesDocument(db.db(), QStringLiteral("XS0000007"), 1);
    db.db().exec(QStringLiteral("INSERT INTO FZGsXx (GSMC) VALUES ('另一家公司')"));
    db.db().exec(QStringLiteral("UPDATE FZGsXx SET GSMC = '衡川商贸' WHERE GSMC = '衡川商贸有限公司'"));
    const QStringList texts = build(formJson(), sample.number).pageTexts(0);
    ASSERT_GE(texts.size(), 4);
    EXPECT_TRUE(texts[3].endsWith(QStringLiteral("|衡川商贸"))) << texts[3].toStdString();
}

TEST_F(EngineFixture, CutsLinesIntoPagesAndPutsTheSummaryUnderTheLastLineWhenItFits)
{
    const struct {
        int lines;
        double summary;
        int pages;
    } cases[] = {
        {0, 10, 1},  // an empty form still prints its head, column header and summary
        {5, 10, 1},  // the summary ends exactly at the page footer
        {6, 0, 1},   // a full page and nothing after it
        {6, 10, 2},  // a full page: the summary goes on a page of its own
        {7, 10, 2},  // six lines, then one with the summary
        {12, 10, 3}, // two full pages, then the summary
        {13, 60, 4}, // 6 + 6 + 1 lines, and a summary too tall to go under the last one
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString number = QStringLiteral("XS%1").arg(++n, 7, 10, QLatin1Char('0'));
        sample::addSalesDocument(db.db(), number, c.lines);
        const ReportDocument doc = build(formJson(c.summary), number);
        EXPECT_EQ(doc.pageCount(), c.pages) << c.lines << " lines, summary " << c.summary;
        // Every page repeats the page header with its own number and the document's total.
        for (int p = 0; p < doc.pageCount(); ++p)
            EXPECT_EQ(doc.pageTexts(p).constFirst(),
                      QStringLiteral("%1 华联超市连锁公司 %2/%3").arg(number).arg(p + 1).arg(c.pages));
        // Each line prints once, in order, and the summary once, on the last page.
        QStringList rows, expected;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const QString &t : doc.pageTexts(p))
                if (t.count(u'|') == 4)
                    rows.append(t.section(u'|', 0, 0));
        for (int i = 1; i <= c.lines; ++i)
            expected.append(QString::number(i));
        EXPECT_EQ(rows, expected);
        for (int p = 0; p < doc.pageCount(); ++p)
            EXPECT_EQ(doc.pageTexts(p).filter(QStringLiteral("衡川商贸有限公司")).size(),
                      p == doc.pageCount() - 1 ? 1 : 0);
    }
}

TEST_F(EngineFixture, ReportsTemplateFaultsNamingTheFile)
{
    sample::addSalesDocument(db.db(), QStringLiteral("XS0000001"), 1);
    const struct {
        QString json;
        const char *message;
    } cases[] = {
        {QStringLiteral("{ not json"), "不能读取"},
        {QStringLiteral(R"({"format": "crystal"})"), "不是本程序的报表模板"},
        {formJson(10, QStringLiteral("{Xs_xsd.}")), "不是“表.字段”"},
        {formJson(10, QStringLiteral("{Xs_xsd.XSDH:roman}")), "不认识格式“roman”"},
        {formJson(10, QStringLiteral("{Xs_xsd.XSDH")), "没有配对的“}”"},
        {formJson(10, QStringLiteral("{Xs_xsd.NOPE}")), "表“Xs_xsd”中没有字段“NOPE”"},
        {formJson(10, QStringLiteral("{Nope.X}")), "数据库中没有表“Nope”"},
        {formJson(10, QStringLiteral("{JcxxCS.CSMC}")), "不在这张报表的数据中"},
        // A line's column means nothing in the page header.
        {formJson(10, QStringLiteral("{Xs_xsdmx.SL}")), "不在这张报表的数据中"},
        {formJson(10, QStringLiteral("{@row}")), "只能用在明细行"},
        {formJson(10, QStringLiteral("{Xs_xsd.XSDH:money}")), "格式与字段类型不符"},
        {formJson(10, QStringLiteral("{sum(Xs_xsd.JSHJ)}")), "只能合计明细表"},
        {formJson(10).replace(QStringLiteral(R"("table": "Xs_xsd")"),
                              QStringLiteral(R"("table": "Xs_xsd\" WHERE 1=1; DROP TABLE BOMPM; --")")),
         "数据库中没有表"},
        {formJson(90), "放不进一页"},
    };
    for (const auto &c : cases) {
        const QString error = errorOf([&] { build(c.json, QStringLiteral("XS0000001")); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("test.rpt"))) << error.toStdString();
    }
    EXPECT_TRUE(db.db().hasTable(QStringLiteral("BOMPM")));
}

TEST_F(EngineFixture, MissingTemplateFileIsNamed)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nowhere.rpt"));
    EXPECT_EQ(errorOf([&] { ReportTemplate::load(missing); }),
              QStringLiteral("找不到报表模板文件：%1").arg(QDir::toNativeSeparators(missing)));
}

// The database file, its log, its shared-memory file or its rollback journal named as a template
// to read or as the PDF file to write is refused without being opened: the program keeps its
// locks on them, and the database what it holds. A PDF written as the journal would be taken
// for one by the next program to open the database, and rolled back.
TEST_F(EngineFixture, TheDatabaseFilesAreNeitherReadAsATemplateNorWrittenAsAPdf)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    const QFileInfo before(db.path());
    const ReportGrid grid = sample::numberedGrid(3, 2);
    const GridPageLayout pages(grid, {}, {});
    for (const QString &name : test::databaseFileNames(db.path())) {
        const QString shown = QDir::toNativeSeparators(name);
        // The journal is not there while the log is in use.
        EXPECT_EQ(errorOf([&] { ReportTemplate::load(name); }),
                  QFileInfo(name).isFile() ? QStringLiteral("报表模板文件 %1 不是本程序的报表模板").arg(shown)
                                           : QStringLiteral("找不到报表模板文件：%1").arg(shown));
        EXPECT_EQ(errorOf([&] { writeReportPdf(pages, name); }), QStringLiteral("不能写入数据库文件：%1").arg(shown));
        EXPECT_EQ(QFileInfo::exists(name), !name.endsWith(QStringLiteral("-journal"))) << name.toStdString();
    }
    EXPECT_TRUE(test::holdsDatabaseLocks(db.path()));
    const QFileInfo after(db.path());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
    EXPECT_GT(db.db().scalar(QStringLiteral("SELECT count(*) FROM BOMPM")).toInt(), 0);
}

TEST_F(EngineFixture, SelectionIsBoundAndMustFitTheTemplate)
{
    sample::addSalesDocument(db.db(), QStringLiteral("XS0000001"), 1);
    const ReportTemplate tpl = ReportTemplate::parse(formJson().toUtf8(), QStringLiteral("test.rpt"));
    const ReportDataReader reader(db.db());
    // A quote in the value is just a character of the value.
    EXPECT_EQ(errorOf([&] {
                  reader.read(tpl, {QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("X' OR '1'='1")});
              }),
              QStringLiteral("没有找到要打印的记录（XSDH 为“X' OR '1'='1”）"));
    EXPECT_TRUE(errorOf([&] {
                    reader.read(tpl, {QStringLiteral("JcxxKH"), QStringLiteral("KHBH"), QStringLiteral("KH0000001")});
                }).contains(QStringLiteral("不能打印表“JcxxKH”的记录")));
    EXPECT_TRUE(errorOf([&] {
                    reader.read(tpl, {QStringLiteral("Xs_xsd"), QStringLiteral("XSDH = XSDH OR 1"), 1});
                }).contains(QStringLiteral("没有字段")));
    // Names are matched without regard to case, as the database does.
    EXPECT_EQ(reader.read(tpl, {QStringLiteral("XS_XSD"), QStringLiteral("xsdh"), QStringLiteral("xs0000001")})
                  .entries.size(),
              1);
}
