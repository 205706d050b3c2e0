/*
 * Drives UCPageOut through its toolbar keys and checks printing, preview, the page and font
 * dialogs, PDF files and the Excel and Word exports. TestBar overrides the bar's outward calls: it
 * records the printer's pages, answers dialogs and the preview with test code, and keeps messages
 * and the paths it was asked to open. The OutputBar fixture gives each test a TempHome whose
 * documents folder is the one the system reports, a company name, a 100 × 12 sample grid and a
 * title. The last tests run the unchanged bar on this machine and check ReportWindow, which hands
 * its grid and strip texts to the bar.
 */
#include "output/gridpagelayout.h"
#include "output/recordingsurface.h"
#include "output/reportgrid.h"
#include "output/tools/sampledata.h"
#include "output/ui/frmfzprint.h"
#include "output/ui/frmfzprintv.h"
#include "output/ui/frmfzprtsx.h"
#include "output/ui/pagepicture.h"
#include "output/ui/reportgridview.h"
#include "output/ui/reportprinting.h"
#include "output/ui/reportwindow.h"
#include "output/ui/ucpageout.h"

#include "controls/ui/banners.h"
#include "core/appstate.h"
#include "core/currency.h"
#include "core/database.h"

#include "support/uitestsupport.h"

#include "exportreader.h"
#include "filesizelimit.h"
#include "pdfreader.h"
#include "temphome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace jxc;

namespace {

// A report of 100 rows × 12 columns of 1000 twips (six A4 pages), cells "r.c".
void fillSample(ReportGrid &g, int dataRows = 100, int columns = 12)
{
    // Replaces the whole grid, captions and widths included, with the numbered sample.
    g = sample::numberedGrid(dataRows, columns);
}

// The bar with the outside world replaced: dialogs are answered by `answer`, the preview by
// `inPreview`, the printer records each job (and fails with `printerProblem`), messages and
// opened files are recorded. The paper is A4 and today is 2004/09/23.
class TestBar : public UCPageOut {
public:
    // What one print job received: its page count, the layout's margins in twips, and each page as
    // drawn.
    struct Job {
        int pages = 0;
        int T = 0, B = 0, L = 0, R = 0;
        bool table = true;
        QList<RecordingSurface> drawn;
    };

    explicit TestBar(AppState &app, QWidget *parent = nullptr) : UCPageOut(app, parent)
    {
        // A fixed print date, so footers can be compared as whole strings.
        clock = [] { return QDate(2004, 9, 23); };
    }

    // Run inside each dialog the bar opens; when it is empty, nothing is done inside the dialog.
    std::function<void(QDialog &)> answer;
    std::function<void(FrmfzPrintV &)> inPreview;
    QString printerProblem;
    QList<Job> jobs;
    QStringList messages;
    QStringList opened;
    bool opens = true;       // whether a program takes an exported file
    QString pdfPath;         // the save dialog's answer; empty: cancelled
    QStringList pdfNames;    // the names the save dialog was opened with
    bool pdfInstead = false; // the answer to a printer's message: 输出为 PDF 文件 rather than 确定
    QList<MessageIcon> icons;
    // How many dialogs the bar opened, answered or not.
    int dialogs = 0;

    // Answers the page dialog: its fields are checked by the caller, then `edit` runs, then 确定.
    void okWith(std::function<void(FrmFzPrtSx &)> edit)
    {
        // Command1 is the page dialog's 确定 key; the edits are made before it is clicked.
        answer = [edit](QDialog &d) {
            auto &page = dynamic_cast<FrmFzPrtSx &>(d);
            edit(page);
            page.Command1->click();
        };
    }

protected:
    void runDialog(QDialog &dialog) override
    {
        ++dialogs;
        // Without an answer the dialog is only counted.
        if (answer)
            answer(dialog);
    }
    void runPreview(FrmfzPrintV &view) override
    {
        if (inPreview)
            inPreview(view);
    }
    QString printPages(const PageSource &pages) override
    {
        // A non-empty return is the printer's problem, which the bar passes to offerPdf, as the
        // missing-printer test shows.
        if (!printerProblem.isEmpty())
            return printerProblem;
        // The reference cast throws std::bad_cast if the bar hands over anything other than a
        // GridPageLayout.
        const auto &layout = dynamic_cast<const GridPageLayout &>(pages);
        Job job;
        job.pages = pages.pageCount();
        job.T = layout.top();
        job.B = layout.bottom();
        job.L = layout.left();
        job.R = layout.right();
        for (int i = 0; i < pages.pageCount(); ++i) {
            RecordingSurface s;
            pages.paintPage(s, i);
            job.drawn.append(s);
        }
        // Brief style draws exactly three rules, so more than three lines on the first page marks
        // table style; a job with no pages counts as brief.
        job.table = !job.drawn.isEmpty() && job.drawn.first().lines().size() > 3;
        jobs.append(job);
        return QString();
    }
    QSize paperTwips() override { return GridPageLayout::A4Twips; }
    bool offerPdf(const QString &problem) override
    {
        messages.append(problem);
        icons.append(MessageIcon::Exclamation);
        // The problem is recorded like any other message, with the exclamation icon.
        return pdfInstead;
    }
    QString askPdfFile(const QString &name) override
    {
        pdfNames.append(name);
        // An empty pdfPath is a cancelled save dialog.
        return pdfPath;
    }
    bool openExport(const QString &path) override
    {
        opened.append(path);
        return opens;
    }
    void showMessage(const QString &text, MessageIcon icon) override
    {
        messages.append(text);
        icons.append(icon);
    }
};

struct OutputBar : ::testing::Test {
    test::TempHome home;
    AppState app;
    ReportGrid grid;
    TestBar bar{app};

    OutputBar()
    {
        // The company name fills the footer's 制表单位 field.
        app.Rs_GsXx.GSMC = QStringLiteral("衡川商贸");
        fillSample(grid);
        bar.GridPage = &grid;
        // The title is the name offered to the save dialog and used for export files.
        bar.Str_BT = QStringLiteral("销货报表_____销售统计表");
    }
};

} // namespace

TEST_F(OutputBar, ANewBarPrintsAtOnceInTableStyleWithItsDefaultMargins)
{
    // A new bar holds the default settings: table style, 10 mm top, left and right, 20 mm bottom.
    EXPECT_EQ(bar.settings(), GridPageSettings{});
    bar.toolbarKey(QStringLiteral("Prt"));
    // With Bo_PrtXz off, Prt prints at once without opening any dialog.
    EXPECT_EQ(bar.dialogs, 0);
    ASSERT_EQ(bar.jobs.size(), 1);
    const TestBar::Job &job = bar.jobs[0];
    EXPECT_EQ(job.pages, 6);
    // The default 10, 20, 10 and 10 mm come to 567, 1134, 567 and 567 twips.
    EXPECT_EQ(QList<int>({job.T, job.B, job.L, job.R}), QList<int>({567, 1134, 567, 567}));
    EXPECT_TRUE(job.table);
    EXPECT_NE(
        job.drawn[1].findText(QStringLiteral("制表单位：衡川商贸   打印日期：2004/09/23  共计：6 页   当前页数：2")),
        nullptr);
    EXPECT_NE(job.drawn[0].findText(QStringLiteral("销货报表_____销售统计表")), nullptr);
    EXPECT_TRUE(bar.messages.isEmpty());
}

TEST_F(OutputBar, ThePageDialogComesFirstWhilePrintStateIsOnAndItsChangesStay)
{
    // Bo_PrtXz on puts the page dialog in front of every print and preview.
    app.Bo_PrtXz = true;
    bar.Str_Fbt = QStringLiteral("查询日期:  2004/09/01 起  截止 2004/09/30");
    QStringList shown;
    bar.okWith([&](FrmFzPrtSx &d) {
        // Records what the dialog shows before it is changed.
        shown = {d.Option1->isChecked() ? QStringLiteral("表格") : QStringLiteral("简报"),
                 d.PageTop->text(),
                 d.PageBottom->text(),
                 d.PageLeft->text(),
                 d.PageRight->text(),
                 d.Text1->text(),
                 d.Text2->text()};
        d.Option2->setChecked(true);
        d.PageTop->setText(QStringLiteral("15"));
        d.PageBottom->setText(QStringLiteral("25"));
        // The half millimetres round to even: 12.5 becomes 12 and 13.5 becomes 14.
        d.PageLeft->setText(QStringLiteral("12.5"));
        d.PageRight->setText(QStringLiteral("13.5"));
        d.Text1->setText(QStringLiteral("新标题"));
    });
    bar.toolbarKey(QStringLiteral("Prt"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("表格"), QStringLiteral("10"), QStringLiteral("20"),
                                  QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("销货报表_____销售统计表"),
                                  QStringLiteral("查询日期:  2004/09/01 起  截止 2004/09/30")}));
    ASSERT_EQ(bar.jobs.size(), 1);
    // Top 15 mm gives 850 and bottom 25 mm gives 1418.
    EXPECT_EQ(QList<int>({bar.jobs[0].T, bar.jobs[0].B, bar.jobs[0].L, bar.jobs[0].R}),
              QList<int>({850, 1418, GridPageLayout::marginTwips(12), GridPageLayout::marginTwips(14)}));
    EXPECT_FALSE(bar.jobs[0].table);
    EXPECT_NE(bar.jobs[0].drawn[0].findText(QStringLiteral("新标题")), nullptr);
    EXPECT_EQ(bar.settings(),
              (GridPageSettings{
                  .Bo_Bg = false, .Int_PageTop = 15, .Int_PageBottom = 25, .Int_PageLeft = 12, .Int_PageRight = 14}));

    // The next command shows the changed values; 取消 prints nothing and keeps everything.
    bar.answer = [&](QDialog &d) {
        // FrmFzPrtSx is the page dialog; Command2 is its 取消 key.
        auto &page = dynamic_cast<FrmFzPrtSx &>(d);
        shown = {page.Option2->isChecked() ? QStringLiteral("简报") : QStringLiteral("表格"), page.PageTop->text(),
                 page.Text1->text()};
        page.PageTop->setText(QStringLiteral("30"));
        page.Command2->click();
    };
    bar.toolbarKey(QStringLiteral("Prt"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("简报"), QStringLiteral("15"), QStringLiteral("新标题")}));
    EXPECT_EQ(bar.jobs.size(), 1);
    EXPECT_EQ(bar.settings().Int_PageTop, 15);

    // Closed with the close box: the same as 取消, for the preview too.
    bar.answer = [](QDialog &d) { d.close(); };
    bar.toolbarKey(QStringLiteral("Prt"));
    bool previewed = false;
    bar.inPreview = [&](FrmfzPrintV &) { previewed = true; };
    // The same close-box answer also stops Pview before the preview opens.
    bar.toolbarKey(QStringLiteral("Pview"));
    EXPECT_EQ(bar.jobs.size(), 1);
    EXPECT_FALSE(previewed);
}

TEST_F(OutputBar, AMarginThatIsNoWholeSixteenBitNumberStopsWithAMessage)
{
    app.Bo_PrtXz = true;
    // Each of these fails: no digits, an empty field, more than 32767, less than −32768, and a
    // blank inside the number.
    for (const char *bad : {"abc", "", "40000", "-32769", "1 0"}) {
        SCOPED_TRACE(bad);
        bar.messages.clear();
        bar.okWith([&](FrmFzPrtSx &d) {
            d.Option2->setChecked(true);
            d.PageTop->setText(QStringLiteral("15"));
            d.PageLeft->setText(QString::fromUtf8(bad));
            d.Text1->setText(QStringLiteral("不该采用"));
        });
        bar.toolbarKey(QStringLiteral("Prt"));
        EXPECT_EQ(bar.messages, QStringList{QStringLiteral("页边距输入不正确")});
        EXPECT_TRUE(bar.jobs.isEmpty());
        // Nothing from the dialog is taken, not the valid top, not the style and not the new
        // title.
        EXPECT_EQ(bar.settings(), GridPageSettings{});
        EXPECT_EQ(bar.Str_BT, QStringLiteral("销货报表_____销售统计表"));
    }
}

TEST_F(OutputBar, PreviewShowsThePageCountsAndItsPrintKeyPrintsEveryPage)
{
    QString counts, afterLast;
    QSize picture;
    bar.inPreview = [&](FrmfzPrintV &view) {
        // Status panel 2 shows row bands × column bands: 3 × 2 = 6 pages.
        counts = view.statusPanel(2);
        picture = view.PictureView()->size();
        // After P4, panel 3 shows page 6, the last page.
        view.toolbarKey(QStringLiteral("P4"));
        afterLast = view.statusPanel(3);
        // Prt inside the preview prints every page, not just the one shown.
        view.toolbarKey(QStringLiteral("Prt"));
    };
    bar.toolbarKey(QStringLiteral("Pview"));
    EXPECT_EQ(counts, QStringLiteral("共计 ：3* 2=6页"));
    EXPECT_EQ(afterLast, QStringLiteral("当前页数：6"));
    // The page is shown at full size: A4 at 15 twips to the pixel.
    EXPECT_NEAR(picture.width(), 11906 / 15, 2);
    ASSERT_EQ(bar.jobs.size(), 1);
    EXPECT_EQ(bar.jobs[0].pages, 6);
}

TEST_F(OutputBar, MarginsTooLargeForAPageGiveAMessageAndNoPreview)
{
    app.Bo_PrtXz = true;
    // A 250 mm top leaves no room for two table rows, as in the layout tests.
    bar.okWith([](FrmFzPrtSx &d) { d.PageTop->setText(QStringLiteral("250")); });
    bool previewed = false;
    bar.inPreview = [&](FrmfzPrintV &) { previewed = true; };
    bar.toolbarKey(QStringLiteral("Pview"));
    bar.toolbarKey(QStringLiteral("Prt"));
    EXPECT_FALSE(previewed);
    EXPECT_TRUE(bar.jobs.isEmpty());
    // One message for each command; neither the preview nor the printer is reached.
    EXPECT_EQ(bar.messages, QStringList(2, QStringLiteral("页边距太大，页面放不下报表")));
}

TEST_F(OutputBar, AMissingPrinterIsSaidAndThePreviewStillWorks)
{
    bar.printerProblem = QStringLiteral("本机没有安装打印机，不能打印。");
    bar.toolbarKey(QStringLiteral("Prt"));
    // The problem is shown once, through offerPdf, and the answer there is no.
    EXPECT_EQ(bar.messages, QStringList{bar.printerProblem});
    QString counts;
    bar.inPreview = [&](FrmfzPrintV &view) { counts = view.statusPanel(2); };
    bar.toolbarKey(QStringLiteral("Pview"));
    // The preview builds its pages without the printer.
    EXPECT_EQ(counts, QStringLiteral("共计 ：3* 2=6页"));
    EXPECT_TRUE(bar.jobs.isEmpty());

    // The message offers the PDF file instead, and with it the pages go there.
    QTemporaryDir dir;
    bar.pdfPath = dir.filePath(QStringLiteral("instead.pdf"));
    EXPECT_TRUE(bar.pdfNames.isEmpty());
    // Answering the message with PDF opens the save dialog with the title, and all six pages go
    // into the file.
    bar.pdfInstead = true;
    bar.toolbarKey(QStringLiteral("Prt"));
    EXPECT_EQ(bar.messages, QStringList(2, bar.printerProblem));
    EXPECT_EQ(bar.pdfNames, QStringList{bar.Str_BT});
    EXPECT_EQ(test::readPdfPages(bar.pdfPath).size(), 6);
}

TEST_F(OutputBar, TheBarReadsTheGridAtEachCommand)
{
    bar.toolbarKey(QStringLiteral("Prt"));
    grid.setText(1, 1, QStringLiteral("changed"));
    // Two rows leave the caption row and one data row: 1 row band × 2 column bands = 2 pages.
    grid.setRows(2);
    bar.toolbarKey(QStringLiteral("Prt"));
    ASSERT_EQ(bar.jobs.size(), 2);
    EXPECT_EQ(bar.jobs[1].pages, 2);
    EXPECT_NE(bar.jobs[1].drawn[0].findText(QStringLiteral("changed")), nullptr);
}

TEST_F(OutputBar, SettingsTakeTheFontStyleAndMarginsInOrder)
{
    QFont chosen(QStringLiteral("黑体"));
    chosen.setPointSize(12);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    int fontSignals = 0;
    // Counts how often the bar tells the window that the grid's font changed.
    QObject::connect(&bar, &UCPageOut::gridFontChanged, [&] { ++fontSignals; });

    bar.answer = [&](QDialog &d) {
        // FrmfzPrint is the settings dialog; it opens with the grid's 宋体 font and the default 20
        // mm bottom.
        auto &s = dynamic_cast<FrmfzPrint &>(d);
        EXPECT_EQ(s.TextFont->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(s.PageBottom->text(), QStringLiteral("20"));
        s.takeFont(chosen);
        s.Option2->setChecked(true);
        s.PageTop->setText(QStringLiteral("30"));
        // "2O" is not a number, so the reading stops there: the bottom keeps 20 and the left 40 is
        // never taken.
        s.PageBottom->setText(QStringLiteral("2O")); // a letter O: taken no further
        s.PageLeft->setText(QStringLiteral("40"));
        s.Command1->click();
    };
    bar.toolbarKey(QStringLiteral("CS"));
    // One signal for the 确定 that changed the font.
    EXPECT_EQ(fontSignals, 1);
    const QFont f = grid.font();
    EXPECT_EQ(f.family(), QStringLiteral("黑体"));
    EXPECT_EQ(f.pointSize(), 12);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_FALSE(f.underline()); // the sample never takes an underline
    EXPECT_TRUE(f.strikeOut());
    // The remaining fields compare equal to the defaults: bottom 20, left and right 10.
    EXPECT_EQ(bar.settings(), (GridPageSettings{.Bo_Bg = false, .Int_PageTop = 30}));

    // The next printout uses the font.
    bar.toolbarKey(QStringLiteral("Prt"));
    ASSERT_EQ(bar.jobs.size(), 1);
    // Cells print in the grid's font.
    EXPECT_EQ(bar.jobs[0].drawn[0].findText(QStringLiteral("1.1"))->font.family(), QStringLiteral("黑体"));

    // 确定 without choosing a font gives the grid 宋体 9 pt regular; 取消 changes nothing.
    bar.answer = [](QDialog &d) { dynamic_cast<FrmfzPrint &>(d).Command1->click(); };
    bar.toolbarKey(QStringLiteral("CS"));
    EXPECT_EQ(grid.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(grid.font().pointSize(), 9);
    EXPECT_FALSE(grid.font().bold() || grid.font().italic() || grid.font().strikeOut());
    // The bottom field's 20 is now taken as well, which still equals the default.
    EXPECT_EQ(bar.settings(), (GridPageSettings{.Bo_Bg = false, .Int_PageTop = 30, .Int_PageBottom = 20}));
    bar.answer = [&](QDialog &d) {
        auto &s = dynamic_cast<FrmfzPrint &>(d);
        s.takeFont(chosen);
        s.PageTop->setText(QStringLiteral("5"));
        s.Command2->click();
    };
    // With 取消, neither the chosen font nor the new top is taken.
    bar.toolbarKey(QStringLiteral("CS"));
    EXPECT_EQ(grid.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(bar.settings().Int_PageTop, 30);
}

TEST_F(OutputBar, KeysAreComparedExactlyAndCloseClosesTheHost)
{
    QWidget host;
    TestBar hosted(app, &host);
    hosted.GridPage = &grid;
    host.show();
    // Keys must match exactly: other case, a trailing blank, an empty key or an unknown key do
    // nothing.
    for (const char *key : {"CX", "prt", "Prt ", "PVIEW", ""})
        hosted.toolbarKey(QString::fromLatin1(key));
    EXPECT_TRUE(hosted.jobs.isEmpty());
    EXPECT_EQ(hosted.dialogs, 0);
    EXPECT_TRUE(hosted.opened.isEmpty());
    EXPECT_TRUE(host.isVisible());
    // The Exit action closes the widget that holds the bar.
    hosted.toolAction(QStringLiteral("Exit"))->trigger();
    EXPECT_FALSE(host.isVisible());
}

TEST_F(OutputBar, ExportsCopyEveryRowAndColumnExcelExactlyWordTrimmed)
{
    // Column 0 holds a text and column 2 has width 0; both still go into the exports.
    ReportGrid g;
    g.reset(1, 3);
    g.setCaption(1, QStringLiteral("数量"), 1000);
    g.setCaption(2, QStringLiteral("进价"), 0);
    g.setText(g.addRow(), 1, QStringLiteral(" 12 "));
    g.setText(1, 0, QStringLiteral("hidden key"));
    g.setText(1, 2, QStringLiteral("3.50"));
    const int total = g.addRow();
    g.setText(total, 1, QStringLiteral("合计"));
    g.tintRow(total, ReportGrid::TotalColor);
    bar.GridPage = &g;

    bar.toolbarKey(QStringLiteral("PExcel"));
    bar.toolbarKey(QStringLiteral("PWord"));
    ASSERT_EQ(bar.opened.size(), 2);
    EXPECT_TRUE(bar.opened[0].endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(bar.opened[1].endsWith(QStringLiteral(".odt")));
    EXPECT_NE(bar.opened[0], bar.opened[1]);

    // Row 0 is the caption row, with an empty caption over column 0; the total row has only its
    // label.
    const QList<QStringList> want{{QString(), QStringLiteral("数量"), QStringLiteral("进价")},
                                  {QStringLiteral("hidden key"), QStringLiteral(" 12 "), QStringLiteral("3.50")},
                                  {QString(), QStringLiteral("合计"), QString()}};
    EXPECT_EQ(test::readXlsxCells(bar.opened[0]), want);
    QList<QStringList> trimmed = want;
    // Only the Word table trims blanks from a cell.
    trimmed[1][1] = QStringLiteral("12");
    EXPECT_EQ(test::readOdtTable(bar.opened[1]), trimmed);
}

TEST_F(OutputBar, ExportsGoToTheDocumentsFolderAndNeverOverwriteAnEarlierOne)
{
    // Confirms that the exports land inside the temporary home.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), home.documents());
    bar.toolbarKey(QStringLiteral("PExcel"));
    grid.setText(1, 1, QStringLiteral("changed"));
    // The second Excel export takes the name with " (2)" and holds the changed cell, while the
    // first file keeps "1.1".
    bar.toolbarKey(QStringLiteral("PExcel"));
    bar.toolbarKey(QStringLiteral("PWord"));
    const QString base = QDir(home.documents()).filePath(QStringLiteral("销货报表_____销售统计表"));
    EXPECT_EQ(bar.opened, (QStringList{base + QStringLiteral(".xlsx"), base + QStringLiteral(" (2).xlsx"),
                                       base + QStringLiteral(".odt")}));
    EXPECT_EQ(test::readXlsxCells(bar.opened[0]).value(1).value(1), QStringLiteral("1.1"));
    EXPECT_EQ(test::readXlsxCells(bar.opened[1]).value(1).value(1), QStringLiteral("changed"));

    // A title that cannot name a file is made into one that can.
    bar.Str_BT = QStringLiteral("应收/应付:  *2004*  ");
    bar.toolbarKey(QStringLiteral("PWord"));
    // An empty title names the file 报表.
    bar.Str_BT.clear();
    bar.toolbarKey(QStringLiteral("PWord"));
    EXPECT_EQ(bar.opened.mid(3), (QStringList{QDir(home.documents()).filePath(QStringLiteral("应收_应付_  _2004_.odt")),
                                              QDir(home.documents()).filePath(QStringLiteral("报表.odt"))}));
    EXPECT_TRUE(bar.messages.isEmpty());

    // Where the documents folder cannot be made, the home folder takes the file.
    ASSERT_TRUE(QDir(home.documents()).removeRecursively());
    // A plain file where the documents folder should be means the folder cannot be made, so the
    // export goes to its parent, the home folder.
    QFile blocker(home.documents());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    bar.toolbarKey(QStringLiteral("PWord"));
    EXPECT_EQ(bar.opened.value(5), QFileInfo(home.documents()).dir().filePath(QStringLiteral("报表.odt")));
}

// A name held by anything, a link that leads nowhere included, is taken: the exports take the
// next numbered name, the PDF file's dialog offers it, and the links are left as they are.
TEST_F(OutputBar, ANameHeldByALinkToNothingIsNumberedPast)
{
    const QDir documents(home.documents());
    ASSERT_TRUE(documents.mkpath(QStringLiteral(".")));
    const QString base = documents.filePath(QStringLiteral("销货报表_____销售统计表"));
    const QString nowhere = documents.filePath(QStringLiteral("gone"));
    const QStringList suffixes{QStringLiteral(".xlsx"), QStringLiteral(".odt"), QStringLiteral(".pdf")};
    // Each link points to a path that does not exist, so the link itself is the only thing holding
    // the name.
    for (const QString &suffix : suffixes)
        ASSERT_TRUE(QFile::link(nowhere, base + suffix));

    bar.toolbarKey(QStringLiteral("PExcel"));
    bar.toolbarKey(QStringLiteral("PWord"));
    EXPECT_EQ(bar.opened, (QStringList{base + QStringLiteral(" (2).xlsx"), base + QStringLiteral(" (2).odt")}));
    EXPECT_EQ(test::readXlsxCells(bar.opened.value(0)).value(1).value(1), QStringLiteral("1.1"));
    QString offered;
    // Closes the save dialog as soon as it opens, recording the file it offered.
    test::onNextModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            offered = dialog->selectedFiles().value(0);
        modal->close();
    });
    // A save dialog that is closed returns no path.
    EXPECT_EQ(choosePdfFile(nullptr, bar.Str_BT), QString());
    EXPECT_EQ(offered, base + QStringLiteral(" (2).pdf"));

    // Numbering past the links never creates their targets.
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    for (const QString &suffix : suffixes)
        EXPECT_EQ(QFileInfo(base + suffix).symLinkTarget(), nowhere);
}

TEST_F(OutputBar, AnExportNoProgramOpensSaysWhereItWasWritten)
{
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        bar.opens = opens;
        bar.messages.clear();
        bar.icons.clear();
        bar.toolbarKey(QStringLiteral("PExcel"));
        bar.toolbarKey(QStringLiteral("PWord"));
        // opened keeps growing over the two passes: 2 paths after the first pass, 4 after the
        // second.
        ASSERT_EQ(bar.opened.size(), opens ? 2 : 4);
        if (opens) {
            EXPECT_TRUE(bar.messages.isEmpty());
            continue;
        }
        QStringList said;
        // Only the second pass's two paths have messages, each given with native separators.
        for (const QString &path : bar.opened.mid(2))
            said.append(
                QStringLiteral("本机没有能打开该文件的程序，报表已保存在：%1").arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(bar.messages, said);
        EXPECT_EQ(bar.icons, QList<MessageIcon>(2, MessageIcon::Information));
    }
}

// An export the disk has no room for leaves nothing in the documents folder and, as every
// export that fails, ends without a word: it is never said to be saved.
TEST_F(OutputBar, AnExportThatCannotBeWrittenLeavesNothingAndIsNotCalledSaved)
{
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a program opens the file" : "no program opens the file");
        bar.opens = opens;
        {
            // 2048 bytes are too little for either file; the limit is lifted when the block ends.
            const test::FileSizeLimit full(2048);
            bar.toolbarKey(QStringLiteral("PExcel"));
            bar.toolbarKey(QStringLiteral("PWord"));
        }
        // The opener is never called for a file that failed, and no message is shown.
        EXPECT_EQ(bar.opened, QStringList());
        EXPECT_EQ(bar.messages, QStringList());
        EXPECT_EQ(
            QDir(home.documents()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }
}

TEST_F(OutputBar, ThePdfChoiceWritesThePagesThePrinterWouldGetAlsoWithoutAPrinter)
{
    // This printed job is the reference the PDF pages are compared with.
    bar.toolbarKey(QStringLiteral("Prt"));
    ASSERT_EQ(bar.jobs.size(), 1);
    const TestBar::Job printed = bar.jobs.takeFirst();

    bar.printerProblem = QStringLiteral("本机没有安装打印机，不能打印。");
    QTemporaryDir dir;
    const struct {
        const char *way;
        bool pageDialog; // 打印状态板 on: the page dialog's PDF key, else the preview's
        const char *key;
    } ways[] = {
        {"page dialog of 打印", true, "Prt"},
        {"page dialog of 预览", true, "Pview"},
        {"preview", false, "Pview"},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        app.Bo_PrtXz = w.pageDialog;
        // CmdPdf is the page dialog's PDF key.
        bar.answer = [](QDialog &d) { dynamic_cast<FrmFzPrtSx &>(d).CmdPdf->click(); };
        bool previewed = false, closedAfter = false;
        // In the preview, Pdf writes the file and then closes the view.
        bar.inPreview = [&](FrmfzPrintV &view) {
            previewed = true;
            view.show();
            view.toolbarKey(QStringLiteral("Pdf"));
            closedAfter = !view.isVisible();
        };
        // Each way writes a file of its own.
        bar.pdfPath = dir.filePath(QString::fromUtf8(w.way) + QStringLiteral(".pdf"));
        bar.toolbarKey(QString::fromLatin1(w.key));
        // When the page dialog answers with PDF, the file is written without opening the preview.
        EXPECT_EQ(previewed, !w.pageDialog);
        EXPECT_EQ(closedAfter, !w.pageDialog);
        // Page by page, every text the printer got.
        const QStringList pages = test::readPdfPages(bar.pdfPath);
        ASSERT_EQ(pages.size(), printed.pages);
        for (int i = 0; i < pages.size(); ++i) {
            // Blanks are removed from both sides before the texts are compared.
            const QString page = test::withoutBlanks(pages[i]);
            for (const RecordingSurface::Item &item : printed.drawn[i].texts())
                EXPECT_TRUE(page.contains(test::withoutBlanks(item.text)))
                    << "page " << i + 1 << ": " << item.text.toStdString();
        }
    }
    // The printer problem is never reached: no job is printed and no message is shown, and the
    // save dialog opens once per way with the title.
    EXPECT_TRUE(bar.jobs.isEmpty());
    EXPECT_TRUE(bar.messages.isEmpty());
    EXPECT_EQ(bar.pdfNames, QStringList(3, QStringLiteral("销货报表_____销售统计表")));
}

TEST_F(OutputBar, ThePageDialogsPdfKeyTakesItsSettingsAsItsOkKeyDoes)
{
    app.Bo_PrtXz = true;
    bar.answer = [](QDialog &d) {
        auto &page = dynamic_cast<FrmFzPrtSx &>(d);
        page.Option2->setChecked(true);
        page.PageTop->setText(QStringLiteral("15"));
        page.Text1->setText(QStringLiteral("新标题"));
        page.CmdPdf->click();
        // The PDF key marks the dialog as accepted and sends its output to a file.
        EXPECT_TRUE(page.Bo_OK);
        EXPECT_TRUE(page.toPdf);
    };
    QTemporaryDir dir;
    bar.pdfPath = dir.filePath(QStringLiteral("out.pdf"));
    bar.toolbarKey(QStringLiteral("Prt"));
    EXPECT_EQ(bar.settings(), (GridPageSettings{.Bo_Bg = false, .Int_PageTop = 15}));
    // The save dialog offers the new title, not the bar's old one.
    EXPECT_EQ(bar.pdfNames, QStringList{QStringLiteral("新标题")});
    const QStringList pages = test::readPdfPages(bar.pdfPath);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("新标题")));

    // A margin that is no number stops the PDF as it stops the printer.
    bar.answer = [](QDialog &d) {
        auto &page = dynamic_cast<FrmFzPrtSx &>(d);
        page.PageLeft->setText(QStringLiteral("x"));
        page.CmdPdf->click();
    };
    bar.toolbarKey(QStringLiteral("Prt"));
    EXPECT_EQ(bar.messages, QStringList{QStringLiteral("页边距输入不正确")});
    EXPECT_EQ(bar.pdfNames.size(), 1);
    EXPECT_TRUE(bar.jobs.isEmpty());
}

TEST_F(OutputBar, ACancelledOrFailedPdfLeavesThePreviewOpen)
{
    QTemporaryDir dir;
    // This folder does not exist, so the write fails.
    const QString unwritable = dir.filePath(QStringLiteral("no such folder/out.pdf"));
    const QString full = dir.filePath(QStringLiteral("on a full disk.pdf"));
    for (const QString &answer : {QString(), unwritable, full}) {
        SCOPED_TRACE(answer.toStdString());
        bar.pdfPath = answer;
        bar.messages.clear();
        bool open = false;
        bar.inPreview = [&](FrmfzPrintV &view) {
            view.show();
            // The size limit is set only for the full-disk case and lifted before anything else is
            // checked.
            std::optional<test::FileSizeLimit> limit;
            if (answer == full)
                limit.emplace(12288);
            view.toolbarKey(QStringLiteral("Pdf"));
            limit.reset();
            // Read before the view is closed: a failed or cancelled PDF leaves the preview open.
            open = view.isVisible();
            view.close();
        };
        bar.toolbarKey(QStringLiteral("Pview"));
        EXPECT_TRUE(open);
        EXPECT_FALSE(QFileInfo::exists(unwritable));
        EXPECT_FALSE(QFileInfo::exists(full));
        // A cancelled save dialog is silent; a failed write names the path with native separators.
        if (answer.isEmpty())
            EXPECT_TRUE(bar.messages.isEmpty());
        else
            EXPECT_EQ(bar.messages,
                      QStringList{QStringLiteral("不能写入文件：%1").arg(QDir::toNativeSeparators(answer))});
    }
    // No partly written file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}

TEST(OutputBarOnThisMachine, TheDesktopIsAskedForAProgramOfTheFilesKind)
{
    // A stand-in for the desktop's association tool, first on the path: it notes what it is
    // asked and knows no program for any kind.
    QTemporaryDir tools;
    const QString asked = tools.filePath(QStringLiteral("asked"));
    {
        // An executable script named xdg-mime that appends its arguments to the asked file and
        // prints nothing, so no program is found.
        QFile f(tools.filePath(QStringLiteral("xdg-mime")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(asked).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // Put first on PATH so the bar finds this script; PATH is restored after the two exports.
    qputenv("PATH", tools.path().toUtf8() + ':' + path);

    // Only the message box is replaced; the bar's own opener runs.
    class Bar : public UCPageOut {
    public:
        using UCPageOut::UCPageOut;
        QStringList messages;

    protected:
        void showMessage(const QString &text, MessageIcon) override { messages.append(text); }
    };
    test::TempHome home;
    AppState app;
    ReportGrid grid = sample::numberedGrid(1, 1);
    Bar bar(app);
    bar.GridPage = &grid;
    bar.toolbarKey(QStringLiteral("PExcel"));
    bar.toolbarKey(QStringLiteral("PWord"));
    qputenv("PATH", path);

    QFile note(asked);
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    // One query for the default program per export, each by the file's MIME type.
    EXPECT_EQ(QString::fromUtf8(note.readAll()),
              QStringLiteral("query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\n"
                             "query default application/vnd.oasis.opendocument.text\n"));
    const QDir documents(home.documents());
    // With no title, both files are named 报表, and both messages give where they were saved.
    EXPECT_EQ(bar.messages,
              (QStringList{QStringLiteral("本机没有能打开该文件的程序，报表已保存在：%1")
                               .arg(QDir::toNativeSeparators(documents.filePath(QStringLiteral("报表.xlsx")))),
                           QStringLiteral("本机没有能打开该文件的程序，报表已保存在：%1")
                               .arg(QDir::toNativeSeparators(documents.filePath(QStringLiteral("报表.odt"))))}));
}

TEST(OutputBarOnThisMachine, WithoutAnyProgramForTheFileTheMessageBoxSaysWhereItIs)
{
    // A machine with any of these launchers could start a real program, so the test is skipped
    // there.
    for (const char *launcher : {"xdg-open", "xdg-mime", "kfmclient", "gnome-open"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(launcher)).isEmpty())
            GTEST_SKIP() << "this machine opens files with " << launcher << "; no program is started from a test";
    test::TempHome home;
    AppState app;
    ReportGrid grid = sample::numberedGrid(2, 2);
    UCPageOut bar(app);
    bar.GridPage = &grid;
    bar.Str_BT = QStringLiteral("库存总帐");
    QString said;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The zero timer fires once the message box's modal loop runs; it reads the box's text and
    // icon and accepts it.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            said = box->text();
            icon = box->icon();
            box->accept();
        }
    });
    bar.toolbarKey(QStringLiteral("PExcel"));
    const QString path = QDir(home.documents()).filePath(QStringLiteral("库存总帐.xlsx"));
    EXPECT_EQ(said, QStringLiteral("本机没有能打开该文件的程序，报表已保存在：%1").arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(icon, QMessageBox::Information);
    // Row 0 holds the captions, so row 2, column 2 is the "2.2" cell.
    EXPECT_EQ(test::readXlsxCells(path).value(2).value(2), QStringLiteral("2.2"));
}

TEST(ReportWindowFrame, GridSizeFollowsTheWindowOnlyPastTheThresholds)
{
    // The grid is the window less 50 twips in width and less the offset in height: 9000 × 6000
    // with 1350 gives 8950 × 4650. A width of 201 or a height of 2001 is just enough; 200 or 2000
    // gives no size.
    struct Case {
        QSize window;
        int offset;
        std::optional<QSize> want;
    } cases[] = {
        {{9000, 6000}, 1350, QSize(8950, 4650)}, {{9000, 6000}, 1750, QSize(8950, 4250)},
        {{201, 2001}, 1350, QSize(151, 651)},    {{200, 6000}, 1350, std::nullopt},
        {{9000, 2000}, 1350, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportWindow::gridSizeFor(c.window, c.offset), c.want);
}

TEST(ReportWindowFrame, HandsTheGridAndTheStripTextsToTheBar)
{
    AppState app;
    ReportWindow w(app, {.gridLeft = 0, .heightOffset = 1750});
    fillSample(w.grid(), 3, 4);
    w.grid().setColWidth(2, 0);
    w.grid().tintRow(3, ReportGrid::TotalColor);
    w.setTitle(QStringLiteral("进货报表_____进货统计表"));
    w.setCaption(QStringLiteral("查询日期:  2004/09/01 起  截止 2004/09/30"));
    // attach(true) also passes the caption to the bar as Str_Fbt.
    w.attach(true);
    EXPECT_EQ(w.UCPageOut1()->GridPage, &w.grid());
    EXPECT_EQ(w.UCPageOut1()->Str_BT, QStringLiteral("进货报表_____进货统计表"));
    EXPECT_EQ(w.UCPageOut1()->Str_Fbt, QStringLiteral("查询日期:  2004/09/01 起  截止 2004/09/30"));
    ReportGridView *view = w.MSFlexGrid1();
    EXPECT_EQ(view->model()->rowCount(), 3);
    // Column 0 is always hidden, and column 2 is hidden by its zero width.
    EXPECT_TRUE(view->isColumnHidden(0));
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_FALSE(view->isColumnHidden(1));
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal), QStringLiteral("列1"));
    // Model row 2 is the grid's third data row, the one tinted as a total.
    EXPECT_EQ(view->model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
    // Narrow columns clip their texts; a figure is never shown as "1,061.9…".
    EXPECT_EQ(view->textElideMode(), Qt::ElideNone);

    // A font set through 设置 shows on screen at once.
    QFont bigger(QStringLiteral("黑体"));
    bigger.setPointSize(14);
    w.grid().setFont(bigger);
    // Emitted here by hand; the view takes the grid's new font when the signal arrives.
    emit w.UCPageOut1()->gridFontChanged();
    EXPECT_EQ(view->font().pointSize(), 14);

    // The statements keep the caption on the strip only.
    w.attach(false);
    EXPECT_EQ(w.UCPageOut1()->Str_Fbt, QString());

    w.show();
    w.resize(600, 400);
    // The view sits 65 pixels from the top and is 3 narrower and 117 shorter than the window.
    EXPECT_EQ(view->geometry(), QRect(0, 65, 600 - 3, 400 - 117));
}

TEST(ReportWindowFrame, AFillThatFailsPartWayLeavesNothingToShowPrintOrExport)
{
    test::TempHome home;
    AppState app;
    const QStringList outputKeys{QStringLiteral("Prt"), QStringLiteral("Pview"), QStringLiteral("PExcel"),
                                 QStringLiteral("PWord")};
    // Reads whether each output key is enabled, in the order of outputKeys.
    const auto keysOn = [&](const ReportWindow &w) {
        QList<bool> on;
        for (const QString &key : outputKeys)
            on.append(w.UCPageOut1()->toolAction(key)->isEnabled());
        return on;
    };
    struct Case {
        const char *name;
        bool shownBefore; // a report was attached and shown before this fill (the ranking runs again)
        std::function<void()> fail;
        QString prefix = {};
        QString said = {};
    };
    // A currency overflow is reported without any prefix; a database error is reported after the
    // prefix given to fillGrid.
    const Case cases[] = {
        {.name = "an amount past the range, before the frame is attached",
         .shownBefore = false,
         .fail = [] { throw CurrencyOverflow(); },
         .said = QStringLiteral("金额超出范围")},
        {.name = "a read that fails, over a report already shown",
         .shownBefore = true,
         .fail = [] { throw DbError(DbErrorKind::Other, QStringLiteral("读不到了")); },
         .prefix = QStringLiteral("读取销售排行失败："),
         .said = QStringLiteral("读取销售排行失败：读不到了")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportWindow w(app);
        QStringList said;
        w.showError = [&said](const QString &text) { said.append(text); };
        w.setTitle(QStringLiteral("报表"));
        if (c.shownBefore) {
            ASSERT_TRUE(w.fillGrid([](ReportGrid &g) { fillSample(g, 3, 3); }));
            w.attach(false);
            ASSERT_EQ(w.MSFlexGrid1()->model()->rowCount(), 3);
        }
        // The fill adds five rows before it fails, so none of them may survive.
        const bool filled = w.fillGrid(
            [&c](ReportGrid &g) {
                g.reset(1, 3);
                for (int i = 0; i < 5; ++i)
                    g.setText(g.addRow(), 1, QStringLiteral("行"));
                c.fail();
            },
            c.prefix);
        // In the first case the frame is attached only after the failed fill, and it must still
        // show nothing.
        if (!c.shownBefore)
            w.attach(false);
        EXPECT_FALSE(filled);
        EXPECT_EQ(said, QStringList{c.said});
        // A failed fill empties the grid to 0 × 0 instead of keeping its partial rows.
        EXPECT_EQ(w.grid().rows(), 0);
        EXPECT_EQ(w.grid().cols(), 0);
        EXPECT_EQ(w.MSFlexGrid1()->model()->rowCount(), 0);
        EXPECT_EQ(w.MSFlexGrid1()->model()->columnCount(), 0);
        // The bar is left with no grid, and the four output keys are disabled.
        EXPECT_EQ(w.UCPageOut1()->GridPage, nullptr);
        EXPECT_EQ(keysOn(w), (QList<bool>{false, false, false, false}));
        // Asked all the same, the bar writes nothing.
        w.UCPageOut1()->toolbarKey(QStringLiteral("PExcel"));
        w.UCPageOut1()->toolbarKey(QStringLiteral("PWord"));
        EXPECT_TRUE(QDir(home.documents()).entryList(QDir::Files).isEmpty());

        // A later fill that succeeds is shown, printed and exported again.
        said.clear();
        // A successful fill hands the grid to the bar again and turns the keys back on.
        EXPECT_TRUE(w.fillGrid([](ReportGrid &g) { fillSample(g, 2, 2); }));
        EXPECT_TRUE(said.isEmpty());
        EXPECT_EQ(w.UCPageOut1()->GridPage, &w.grid());
        EXPECT_EQ(keysOn(w), (QList<bool>{true, true, true, true}));
        EXPECT_EQ(w.MSFlexGrid1()->model()->rowCount(), 2);
    }
}
