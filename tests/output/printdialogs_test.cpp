/*
 * Tests the report-printing path: the template chooser FrmfzPrtxz, the template settings window
 * FrmFzPrtSz, and DocumentPrinter, which picks a template, prepares a ReportDocument and sends it
 * to the printer, the preview or a PDF file. The Dialogs fixture gives each test a temporary
 * application with its own database, where setTemplates rewrites the SysFzDjPrint rows of one
 * type. Subclasses such as SettingsWindow and RecordingPrinter override the virtual hooks for file
 * prompts, message boxes and printing so results are recorded instead of shown. Other tests drive
 * the real modal dialogs from timers or ModalAnswers, and PDF output is checked by reading it back
 * through pdftotext.
 */
#include "output/reportdocument.h"
#include "output/reportservice.h"
#include "output/tools/sampledata.h"
#include "output/ui/frmfzprintv.h"
#include "output/ui/frmfzprtsz.h"
#include "output/ui/frmfzprtxz.h"
#include "output/ui/pagepicture.h"
#include "output/ui/reportprinting.h"

#include "core/appstate.h"
#include "core/ui/filelistguard.h"

#include "support/filedialogchecks.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include "pdfreader.h"
#include "temphome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// gtest constructs a fresh fixture for each test, so every test gets its own TempApp with its
// AppState, database and folders.
struct Dialogs : ::testing::Test {
    test::TempApp app;
    // Full path of a template file inside the application's report folder, the form in which the
    // chooser reports Str_PrtName and from which Label1 is built.
    QString report(const QString &name) { return QDir(app.state().reportDir()).filePath(name); }
    // Replaces all templates of type qz with rows whose XH counts from 1 in the order given; the
    // tests below treat the first row as the type's default. An empty list leaves the type with no
    // templates.
    void setTemplates(const QString &qz, const QList<std::pair<QString, QString>> &rows)
    {
        // Deleting first means repeated calls for one type never leave two rows with the same XH.
        app.db().exec(QStringLiteral("DELETE FROM SysFzDjPrint WHERE QZ = ?"), {qz});
        int xh = 1;
        for (const auto &[sm, name] : rows)
            app.db().exec(QStringLiteral("INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES (?, ?, ?, ?)"),
                          {qz, xh++, sm, name});
    }
};

// A single click precedes the double click so the row is current before the double-click event
// arrives, as with a real mouse.
void doubleClick(QListWidget *list, int row)
{
    // The item rectangle is in viewport coordinates, which is why both events go to the viewport
    // rather than to the list itself.
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

TEST_F(Dialogs, PrintDialogReturnsTheChosenTemplateAndHowToRunIt)
{
    setTemplates(QStringLiteral("XS"), {{QStringLiteral("销货单"), QStringLiteral("xsd.rpt")},
                                        {QStringLiteral("销货单（无价格）"), QStringLiteral("xsd2.rpt")}});
    {
        FrmfzPrtxz dlg(app.state());
        dlg.Str_QZ = QStringLiteral("XS");
        // load reads the templates for Str_QZ, so Str_QZ must be set before it; afterwards the
        // first row is current and Str_PrtName already holds its full path.
        dlg.load();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("打印对话框"));
        ASSERT_EQ(dlg.List1->count(), 2);
        EXPECT_EQ(dlg.List1->currentRow(), 0);
        EXPECT_EQ(dlg.Str_PrtName, report(QStringLiteral("xsd.rpt")));
        EXPECT_TRUE(dlg.Option1[0]->isChecked());
        EXPECT_EQ(dlg.Option1[2]->text(), QStringLiteral("输出为 PDF 文件"));
        // Changing the current row updates Str_PrtName at once, before any confirmation.
        dlg.List1->setCurrentRow(1);
        EXPECT_EQ(dlg.Str_PrtName, report(QStringLiteral("xsd2.rpt")));
        dlg.Option1[1]->setChecked(true);
        dlg.Command1->click();
        // Int_PrtFs numbers the options from 1: the second option confirmed gives 2, the PDF
        // option 3, and cancelling 0.
        EXPECT_EQ(dlg.Int_PrtFs, 2);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    {
        // A double click confirms with the option currently chosen.
        FrmfzPrtxz dlg(app.state());
        dlg.Str_QZ = QStringLiteral("XS");
        dlg.load();
        dlg.show();
        // Real mouse events need the shown window; Option1[0] is still checked, so the double
        // click confirms with 1.
        doubleClick(dlg.List1, 1);
        EXPECT_EQ(dlg.Int_PrtFs, 1);
        EXPECT_EQ(dlg.Str_PrtName, report(QStringLiteral("xsd2.rpt")));
        EXPECT_FALSE(dlg.isVisible());
    }
    {
        FrmfzPrtxz dlg(app.state());
        dlg.Str_QZ = QStringLiteral("XS");
        dlg.load();
        dlg.Option1[2]->setChecked(true);
        dlg.Command1->click();
        EXPECT_EQ(dlg.Int_PrtFs, 3);
        EXPECT_EQ(dlg.Str_PrtName, report(QStringLiteral("xsd.rpt")));
    }
    // Both the cancel button and the window's close box must leave Int_PrtFs at 0 and hide the
    // dialog.
    for (const bool closeBox : {false, true}) {
        FrmfzPrtxz dlg(app.state());
        dlg.Str_QZ = QStringLiteral("XS");
        dlg.load();
        dlg.show();
        if (closeBox)
            dlg.close();
        else
            dlg.Command2->click();
        EXPECT_EQ(dlg.Int_PrtFs, 0);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(Dialogs, PrintDialogOfATypeWithoutTemplatesReturnsNothingToDo)
{
    // JT is left with no templates: confirming with an option chosen still yields 0 and an empty
    // path, so a caller sees nothing to print.
    setTemplates(QStringLiteral("JT"), {});
    FrmfzPrtxz dlg(app.state());
    dlg.Str_QZ = QStringLiteral("JT");
    dlg.load();
    EXPECT_EQ(dlg.List1->count(), 0);
    dlg.Option1[1]->setChecked(true);
    dlg.Command1->click();
    EXPECT_EQ(dlg.Int_PrtFs, 0);
    EXPECT_TRUE(dlg.Str_PrtName.isEmpty());
}

namespace {

// The settings window with its two system dialogs replaced.
class SettingsWindow : public FrmFzPrtSz {
public:
    using FrmFzPrtSz::FrmFzPrtSz;
    // File name the replaced file prompt returns; empty plays a cancelled file dialog.
    QString nextFile;
    // Counts prompts so a test can prove the file dialog was never reached.
    int fileDialogs = 0;
    QStringList messages;

protected:
    QString askTemplateFile() override
    {
        ++fileDialogs;
        return nextFile;
    }
    // Messages are collected instead of shown in a box, so no modal window blocks the test.
    void showMessage(const QString &text) override { messages.append(text); }
};

// Texts of all rows in display order, so a whole list can be compared in one expectation.
QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// A click on the row, in a window that is shown.
void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

TEST_F(Dialogs, TemplateSettingsListTypesAndTheirTemplates)
{
    SettingsWindow w(app.state());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("打印报表设置"));
    EXPECT_EQ(entries(w.List1),
              (QStringList{QStringLiteral("商品档案"), QStringLiteral("客户档案"), QStringLiteral("进货单"),
                           QStringLiteral("进退单"), QStringLiteral("销货单"), QStringLiteral("销退单")}));
    // The first type is selected on construction, so List2 already holds its templates and Text1
    // and Label1 describe the first of them.
    EXPECT_EQ(w.currentType(), QStringLiteral("SP"));
    EXPECT_EQ(entries(w.List2), QStringList{QStringLiteral("产品档案")});
    // The description as stored, without a blank added.
    EXPECT_EQ(w.Text1->text(), QStringLiteral("产品档案"));
    // The stored file name is joined to the report folder and shown with native separators.
    EXPECT_EQ(w.Label1->text(), QDir::toNativeSeparators(report(QStringLiteral("sp.rpt"))));
}

TEST_F(Dialogs, TemplateSettingsAddMakeDefaultAndDelete)
{
    SettingsWindow w(app.state());
    w.show();
    // Row 4 of the type list is XS, going by the order of types checked in the previous test.
    clickRow(w.List1, 4);
    ASSERT_EQ(w.currentType(), QStringLiteral("XS"));

    // Adding needs a name first; the file dialog is not even opened.
    w.Text1->clear();
    // With an empty name, CmdAdd shows one message and returns before the file prompt.
    w.CmdAdd->click();
    EXPECT_EQ(w.messages, QStringList{QStringLiteral("请先输入报表名称")});
    EXPECT_EQ(w.fileDialogs, 0);

    w.Text1->setText(QStringLiteral("销货单（无价格）"));
    w.nextFile = QStringLiteral("/elsewhere/xsd_np.rpt");
    w.CmdAdd->click();
    EXPECT_EQ(entries(w.List2), (QStringList{QStringLiteral("销货单"), QStringLiteral("销货单（无价格）")}));
    // Cancelled file dialog and a file already listed change nothing, silently.
    w.nextFile.clear();
    w.CmdAdd->click();
    // A different folder but the same file name counts as already listed, so the comparison goes
    // by file name alone.
    w.nextFile = QStringLiteral("/other/xsd_np.rpt");
    w.Text1->setText(QStringLiteral("又一个"));
    w.CmdAdd->click();
    EXPECT_EQ(entries(w.List2), (QStringList{QStringLiteral("销货单"), QStringLiteral("销货单（无价格）")}));
    // Only the missing-name message was ever shown; neither refusal above added one.
    EXPECT_EQ(w.messages.size(), 1);

    // Make the second the default with the name box as the selection filled it.
    clickRow(w.List2, 1);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("销货单（无价格）"));
    // CmdDefault moves the selected template to the top of List2; clicking again when it is
    // already first leaves the order as it is.
    w.CmdDefault->click();
    EXPECT_EQ(entries(w.List2), (QStringList{QStringLiteral("销货单（无价格）"), QStringLiteral("销货单")}));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("销货单（无价格）"));
    w.CmdDefault->click();
    EXPECT_EQ(entries(w.List2).constFirst(), QStringLiteral("销货单（无价格）"));

    // Deleting asks nothing; the next one becomes the default.
    w.CmdDelete->click();
    EXPECT_EQ(entries(w.List2), QStringList{QStringLiteral("销货单")});
    EXPECT_EQ(w.Label1->text(), QDir::toNativeSeparators(report(QStringLiteral("xsd.rpt"))));
    w.CmdDelete->click();
    EXPECT_TRUE(entries(w.List2).isEmpty());
    // With the list empty, a further delete only shows the request to choose a template.
    w.CmdDelete->click();
    EXPECT_EQ(w.messages.constLast(), QStringLiteral("请选择报表"));
}

// Another workstation renamed the default template while this window showed the list: making it
// the default again is refused with nothing written, and the window shows the list as stored.
TEST_F(Dialogs, TemplateSettingsShowAListStoredElsewhereInsteadOfWritingOverIt)
{
    // The two XS templates are stored before the window reads them, so its list goes stale once
    // the other connection renames the first.
    setTemplates(QStringLiteral("XS"), {{QStringLiteral("销货单"), QStringLiteral("xsd.rpt")},
                                        {QStringLiteral("二联"), QStringLiteral("xsd2.rpt")}});
    SettingsWindow w(app.state());
    w.show();
    clickRow(w.List1, 4);
    ASSERT_EQ(w.currentType(), QStringLiteral("XS"));
    // A second application on the same database path plays the other workstation; the open window
    // does not see its update until it reloads.
    test::TempApp other(app.path());
    other.db().exec(QStringLiteral("UPDATE SysFzDjPrint SET PrintSM = '销货单（新）' WHERE PrintName = 'xsd.rpt'"));

    // This refusal does not go through the overridden showMessage (messages stays empty below) but
    // through a real box, which recordNextMessage catches; qWaitFor spins the event loop until it
    // has been seen.
    test::SeenMessage said;
    test::recordNextMessage(said, &w);
    w.CmdDefault->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return said.seen; }));
    EXPECT_EQ(said.text, QStringLiteral("记录已被其他工作站修改，未能保存，现显示已保存的内容"));
    // The other workstation's description survives, so nothing from this window was written.
    EXPECT_EQ(app.db().scalar(QStringLiteral("SELECT PrintSM FROM SysFzDjPrint WHERE PrintName = 'xsd.rpt'")),
              QStringLiteral("销货单（新）"));
    // After the refusal, the list and Text1 are refreshed from the database.
    EXPECT_EQ(entries(w.List2), (QStringList{QStringLiteral("销货单（新）"), QStringLiteral("二联")}));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("销货单（新）"));

    // From the list as stored, the second becomes the default.
    clickRow(w.List2, 1);
    w.CmdDefault->click();
    EXPECT_EQ(entries(w.List2), (QStringList{QStringLiteral("二联"), QStringLiteral("销货单（新）")}));
    EXPECT_TRUE(w.messages.isEmpty());
}

TEST_F(Dialogs, TemplateSettingsFollowTheArrowKeysInBothLists)
{
    setTemplates(QStringLiteral("XS"), {{QStringLiteral("销货单"), QStringLiteral("xsd.rpt")},
                                        {QStringLiteral("销货单（无价格）"), QStringLiteral("xsd_np.rpt")}});
    SettingsWindow w(app.state());
    w.show();
    // Key presses go to the focused list; four Down presses from the first type reach row 4, XS,
    // and each move reloads List2 as a click does.
    w.List1->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.List1, Qt::Key_Down);
    EXPECT_EQ(w.currentType(), QStringLiteral("XS"));
    EXPECT_EQ(entries(w.List2), (QStringList{QStringLiteral("销货单"), QStringLiteral("销货单（无价格）")}));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("销货单"));

    // Down in List2 moves from the first template to the second, updating Text1 and Label1 as a
    // click does.
    QTest::keyClick(w.List2, Qt::Key_Down);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("销货单（无价格）"));
    EXPECT_EQ(w.Label1->text(), QDir::toNativeSeparators(report(QStringLiteral("xsd_np.rpt"))));
    // The default made is the template chosen, with its own description.
    w.CmdDefault->click();
    EXPECT_EQ(entries(w.List2), (QStringList{QStringLiteral("销货单（无价格）"), QStringLiteral("销货单")}));
    // The new default stays current at the top, so one Down reaches the former first template.
    QTest::keyClick(w.List2, Qt::Key_Down);
    EXPECT_EQ(w.Label1->text(), QDir::toNativeSeparators(report(QStringLiteral("xsd.rpt"))));

    // Up from XS reaches row 3, the JT type, whose single template is listed.
    QTest::keyClick(w.List1, Qt::Key_Up);
    EXPECT_EQ(w.currentType(), QStringLiteral("JT"));
    EXPECT_EQ(entries(w.List2), QStringList{QStringLiteral("进退单")});
    EXPECT_EQ(w.Text1->text(), QStringLiteral("进退单"));
    // A click on the type already chosen lists its templates again, dropping what was typed.
    w.Text1->setText(QStringLiteral("新报表"));
    // Clicking row 3 again, though it is already current, reloads its templates and overwrites the
    // typed name.
    clickRow(w.List1, 3);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("进退单"));
}

namespace {

// The print command with the dialog, the printer and the message boxes replaced.
class RecordingPrinter : public DocumentPrinter {
public:
    // No parent widget; the hooks below keep every prompt and message off screen.
    RecordingPrinter(AppState &app) : DocumentPrinter(app, nullptr) {}
    // Return value of the replaced template prompt: 0 cancels, 2 previews and 3 writes a PDF file,
    // as the tests below use it.
    int dialogChoice = 0;
    QString dialogPath;
    QString pdfPath;      // the save dialog's answer
    QString printProblem; // what the printer says; empty: it printed
    // Answer to offerPdf: whether a PDF file is taken after a print failure.
    bool pdfInstead = false;
    // Each list records one call of the matching hook: type codes asked, first-page texts joined
    // with | for printed and previewed documents, every message and offer text, and the names
    // proposed to the save prompt.
    QStringList asked, printed, previewed, messages, pdfNames;

protected:
    // Sets the template path through the out parameter and returns the chosen way of output, as
    // the real chooser would.
    int askTemplate(const QString &code, QString &path) override
    {
        asked.append(code);
        path = dialogPath;
        return dialogChoice;
    }
    void preview(const ReportDocument &doc) override { previewed.append(doc.pageTexts(0).join(u'|')); }
    // A non-empty return is the printer's failure text; the document is recorded only when
    // printing succeeds.
    QString print(const ReportDocument &doc) override
    {
        if (!printProblem.isEmpty())
            return printProblem;
        printed.append(doc.pageTexts(0).join(u'|'));
        return QString();
    }
    // The failure text is recorded alongside plain messages, so a test can see that the offer was
    // made.
    bool offerPdf(const QString &problem) override
    {
        messages.append(problem);
        return pdfInstead;
    }
    QString askPdfFile(const QString &name) override
    {
        pdfNames.append(name);
        return pdfPath;
    }
    void showMessage(const QString &text) override { messages.append(text); }
};

} // namespace

TEST_F(Dialogs, PrintCommandTakesTheDefaultTemplateOrTheDialogsChoice)
{
    app.state().programDir = test::binDir();
    sample::addMasterRecords(app.db());
    sample::addSalesDocument(app.db(), QStringLiteral("XT0000004"), 2, true);
    // The selection names the stored return document by the three strings the print command uses
    // to find its record.
    const RecordSelection doc{QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XT0000004")};

    {
        // Dialog off: the type's first template straight to the printer.
        app.state().Bo_PrtXz = false;
        RecordingPrinter p(app.state());
        // With Bo_PrtXz off no prompt is made: the first XT template is laid out and printed, its
        // first page carrying the title and the document number.
        p.printByType(QStringLiteral("XT"), doc);
        EXPECT_TRUE(p.asked.isEmpty());
        ASSERT_EQ(p.printed.size(), 1);
        EXPECT_TRUE(p.printed[0].contains(QStringLiteral("销 售 退 货 单")));
        EXPECT_TRUE(p.printed[0].contains(QStringLiteral("XT0000004")));
    }
    {
        // With Bo_PrtXz on each call asks first; the first call gets 0 back and prints nothing.
        app.state().Bo_PrtXz = true;
        RecordingPrinter p(app.state());
        p.printByType(QStringLiteral("XT"), doc); // cancelled
        p.dialogChoice = 2;
        p.dialogPath = QDir(app.state().reportDir()).filePath(QStringLiteral("xsd.rpt"));
        // Choice 2 with a sales template previews; the XT document is laid out with the returned
        // path rather than its type's own template, hence the sales title.
        p.printByType(QStringLiteral("XT"), doc);
        EXPECT_EQ(p.asked, (QStringList{QStringLiteral("XT"), QStringLiteral("XT")}));
        EXPECT_TRUE(p.printed.isEmpty());
        ASSERT_EQ(p.previewed.size(), 1);
        EXPECT_TRUE(p.previewed[0].contains(QStringLiteral("销  货  单")));
        EXPECT_TRUE(p.messages.isEmpty());
    }
    {
        // The staff and supplier lists use their fixed template and open the preview.
        RecordingPrinter p(app.state());
        // printFixed skips the type lookup and the prompt and previews the named template.
        p.printFixed(QStringLiteral("rptlist_zy.rpt"),
                     {QStringLiteral("JcxxZy"), QStringLiteral("GZBH"), QStringLiteral("ZY0000001")});
        ASSERT_EQ(p.previewed.size(), 1);
        EXPECT_TRUE(p.previewed[0].contains(QStringLiteral("王晓明")));
    }
}

TEST_F(Dialogs, PrintCommandNamesWhatIsMissing)
{
    app.state().programDir = test::binDir();
    sample::addMasterRecords(app.db());
    sample::addPurchaseDocument(app.db(), QStringLiteral("JT0000001"), 1, true);
    const RecordSelection doc{QStringLiteral("Cg_jhd"), QStringLiteral("JHDH"), QStringLiteral("JT0000001")};
    app.state().Bo_PrtXz = false;

    RecordingPrinter p(app.state());
    // With no JT template the message names the type code in quotes; with a row whose file is
    // absent it names the full missing path.
    setTemplates(QStringLiteral("JT"), {});
    p.printByType(QStringLiteral("JT"), doc);
    setTemplates(QStringLiteral("JT"), {{QStringLiteral("进退单"), QStringLiteral("gone.rpt")}});
    p.printByType(QStringLiteral("JT"), doc);
    // Neither case reaches the printer.
    EXPECT_TRUE(p.printed.isEmpty());
    ASSERT_EQ(p.messages.size(), 2);
    EXPECT_TRUE(p.messages[0].contains(QStringLiteral("“JT”"))) << p.messages[0].toStdString();
    EXPECT_EQ(p.messages[1],
              QStringLiteral("找不到报表模板文件：%1")
                  .arg(QDir::toNativeSeparators(QDir(app.state().reportDir()).filePath(QStringLiteral("gone.rpt")))));
}

TEST_F(Dialogs, WithoutAPrinterPrintingSaysSoWhilePreviewStillWorks)
{
    // The printer-free case only runs where no printer is installed, so this test never sends
    // anything to a real printer.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer; nothing is sent to it from a test";
    app.state().programDir = test::binDir();
    sample::addMasterRecords(app.db());
    sample::addSalesDocument(app.db(), QStringLiteral("XS0000040"), 40);
    const RecordSelection doc{QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XS0000040")};

    // A local subclass keeps the real preview and printing but records messages; offerPdf
    // declines, so a failed print ends there.
    class Messages : public DocumentPrinter {
    public:
        using DocumentPrinter::DocumentPrinter;
        QStringList messages;

    protected:
        void showMessage(const QString &text) override { messages.append(text); }
        bool offerPdf(const QString &text) override
        {
            messages.append(text);
            return false;
        }
    } printer(app.state(), nullptr);
    // run returns false when printing fails, and the only message is the no-printer text passed
    // through offerPdf.
    EXPECT_FALSE(
        printer.run(QDir(app.state().reportDir()).filePath(QStringLiteral("xsd.rpt")), doc, PrintDestination::Printer));
    EXPECT_EQ(printer.messages, QStringList{QStringLiteral("本机没有安装打印机，不能打印。")});

    // The preview opens, shows its pages and closes by its own key.
    QString status;
    QSize page;
    int current = 0;
    // The preview runs modally inside run, so this zero-delay timer acts from within its loop: it
    // reads the page count, jumps to the last page and closes the preview with Exit.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *view = qobject_cast<FrmfzPrintV *>(w); view && view->isVisible()) {
                status = view->statusPanel(2);
                view->toolbarKey(QStringLiteral("P4"));
                current = view->currentPage();
                page = view->PictureView()->size();
                view->toolbarKey(QStringLiteral("Exit"));
            }
    });
    EXPECT_TRUE(
        printer.run(QDir(app.state().reportDir()).filePath(QStringLiteral("xsd.rpt")), doc, PrintDestination::Preview));
    // Two pages down by one across give 2 × 1 = 2 pages, so P4 lands on page 2.
    EXPECT_EQ(status, QStringLiteral("共计 ：2* 1=2页"));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(page, QSize(794, 1123)); // A4 at the screen's 96 dots an inch
}

TEST_F(Dialogs, PrintDialogsPdfChoiceWritesTheDocumentsPagesAlsoWithoutAPrinter)
{
    app.state().programDir = test::binDir();
    sample::addMasterRecords(app.db());
    sample::addSalesDocument(app.db(), QStringLiteral("XS0000040"), 40);
    const RecordSelection doc{QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XS0000040")};
    const QString xsd = QDir(app.state().reportDir()).filePath(QStringLiteral("xsd.rpt"));
    app.state().Bo_PrtXz = true;
    // Temporary folder for the written PDF files, removed when the test ends.
    QTemporaryDir dir;

    RecordingPrinter p(app.state());
    // Choice 3 with the sales template sends the document to a PDF file, never to the printer or
    // the preview.
    p.dialogChoice = 3;
    p.dialogPath = xsd;
    p.printByType(QStringLiteral("XS"), doc); // save dialog cancelled: nothing, no message
    p.pdfPath = dir.filePath(QStringLiteral("bill.pdf"));
    p.printByType(QStringLiteral("XS"), doc);
    // Both calls proposed the same name: 销货单 followed by the document number.
    EXPECT_EQ(p.pdfNames, QStringList(2, QStringLiteral("销货单 XS0000040")));
    EXPECT_TRUE(p.printed.isEmpty());
    EXPECT_TRUE(p.previewed.isEmpty());
    EXPECT_TRUE(p.messages.isEmpty());

    // The pages the printer would get, each with every text of the page.
    const ReportDocument printed = ReportService(app.state()).prepare(xsd, doc);
    const QStringList pages = test::readPdfPages(p.pdfPath);
    ASSERT_EQ(pages.size(), printed.pageCount());
    EXPECT_EQ(pages.size(), 2);
    // Every text placed on a page must appear on the matching PDF page, compared with whitespace
    // removed.
    for (int i = 0; i < pages.size(); ++i)
        for (const QString &text : printed.pageTexts(i))
            EXPECT_TRUE(test::withoutBlanks(pages[i]).contains(test::withoutBlanks(text)))
                << "page " << i + 1 << ": " << text.toStdString();

    // A file that cannot be written is named in the message.
    p.pdfPath = dir.filePath(QStringLiteral("no such folder/bill.pdf"));
    p.printByType(QStringLiteral("XS"), doc);
    // Neither the cancelled nor the successful save left a message, so this one is the only one.
    EXPECT_EQ(p.messages, QStringList{QStringLiteral("不能写入文件：%1").arg(QDir::toNativeSeparators(p.pdfPath))});
}

TEST_F(Dialogs, APrinterThatCannotPrintOffersThePdfFileInstead)
{
    app.state().programDir = test::binDir();
    sample::addMasterRecords(app.db());
    sample::addSalesDocument(app.db(), QStringLiteral("XS0000042"), 3);
    const RecordSelection doc{QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XS0000042")};
    app.state().Bo_PrtXz = false; // straight to the printer, no dialog
    QTemporaryDir dir;
    // Runs once declining and once accepting the PDF offer after a simulated printer failure; only
    // the accepting run asks for a name and writes the file.
    for (const bool instead : {false, true}) {
        SCOPED_TRACE(instead);
        RecordingPrinter p(app.state());
        // A non-empty problem makes the replaced print hook fail with this text, which is then
        // passed to offerPdf.
        p.printProblem = QStringLiteral("本机没有安装打印机，不能打印。");
        p.pdfInstead = instead;
        p.pdfPath = dir.filePath(QStringLiteral("instead.pdf"));
        p.printByType(QStringLiteral("XS"), doc);
        EXPECT_EQ(p.messages, QStringList{p.printProblem});
        EXPECT_EQ(p.pdfNames, instead ? QStringList{QStringLiteral("销货单 XS0000042")} : QStringList());
        EXPECT_EQ(QFileInfo::exists(p.pdfPath), instead);
    }
    // Only the accepting run wrote this file; the loop already checked that the declining run,
    // which came first, did not.
    const QStringList pages = test::readPdfPages(dir.filePath(QStringLiteral("instead.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("XS0000042")));
}

TEST(PrinterMessage, ShowsTheProblemWithTheTwoWaysOut)
{
    for (const bool pdf : {false, true}) {
        QString text;
        QStringList keys;
        // The box is modal inside offerPdfInstead, so the timer finds it as the active modal
        // widget, records its text and button captions, and clicks the PDF button on the second
        // round and the other one on the first.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            for (QAbstractButton *b : box->buttons())
                keys.append(b->text());
            for (QAbstractButton *b : box->buttons())
                if (b->text().contains(QStringLiteral("PDF")) == pdf)
                    b->click();
        });
        // The return tells whether the PDF button was clicked.
        EXPECT_EQ(offerPdfInstead(nullptr, QStringLiteral("本机没有安装打印机，不能打印。")), pdf);
        EXPECT_EQ(text, QStringLiteral("本机没有安装打印机，不能打印。"));
        // Sorted, so the order in which the box lays out its buttons does not matter.
        keys.sort();
        EXPECT_EQ(keys, (QStringList{QStringLiteral("确定"), QStringLiteral("输出为 PDF 文件")}));
    }
}

using jxc::test::ModalAnswers;

TEST_F(Dialogs, ThePdfChoiceThroughTheRealDialogsAndThePreview)
{
    // TempHome provides the home folder whose documents folder the save dialog proposes, as
    // checked at the end.
    test::TempHome home;
    app.state().programDir = test::binDir();
    sample::addMasterRecords(app.db());
    sample::addSalesDocument(app.db(), QStringLiteral("XS0000041"), 40);
    const RecordSelection doc{QStringLiteral("Xs_xsd"), QStringLiteral("XSDH"), QStringLiteral("XS0000041")};
    app.state().Bo_PrtXz = true;
    // The save dialog, taken with the name it offers.
    QStringList offered;
    // Answers a real QFileDialog: checks its title and save mode, records the file name it
    // proposes and accepts it as proposed; returns false for any other window.
    auto save = [&](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        if (!fd)
            return false;
        EXPECT_EQ(fd->windowTitle(), QStringLiteral("输出为 PDF 文件"));
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        offered.append(fd->selectedFiles().value(0));
        static_cast<QDialog *>(fd)->accept(); // QFileDialog's own, which checks the name
        return true;
    };

    // 打印对话框 with 输出为 PDF 文件 chosen.
    {
        // Answers the template chooser with the PDF option; the save answer then takes the
        // proposed name.
        ModalAnswers answers({[](QWidget *w) {
                                  auto *dlg = qobject_cast<FrmfzPrtxz *>(w);
                                  if (!dlg)
                                      return false;
                                  dlg->Option1[2]->setChecked(true);
                                  dlg->Command1->click();
                                  return true;
                              },
                              save});
        // A real DocumentPrinter with no overrides, so every window here is the program's own.
        DocumentPrinter(app.state(), nullptr).printByType(QStringLiteral("XS"), doc);
    }
    // The preview's key, after which the preview closes; the name already taken is not offered.
    bool previewShown = false;
    {
        ModalAnswers answers({[&](QWidget *w) {
                                  auto *view = qobject_cast<FrmfzPrintV *>(w);
                                  if (!view)
                                      return false;
                                  previewShown = true;
                                  // The save dialog runs in a loop of its own: out of this step.
                                  QTimer::singleShot(0, view, [view] { view->toolbarKey(QStringLiteral("Pdf")); });
                                  return true;
                              },
                              save});
        // run returns once the preview closes, which it does by itself after the file is written.
        DocumentPrinter(app.state(), nullptr)
            .run(QDir(app.state().reportDir()).filePath(QStringLiteral("xsd.rpt")), doc, PrintDestination::Preview);
    }
    EXPECT_TRUE(previewShown);
    const QDir documents(home.documents());
    // The second proposal carries (2) because the first file already exists in the documents
    // folder.
    ASSERT_EQ(offered, (QStringList{documents.filePath(QStringLiteral("销货单 XS0000041.pdf")),
                                    documents.filePath(QStringLiteral("销货单 XS0000041 (2).pdf"))}));
    for (const QString &pdf : offered) {
        const QStringList pages = test::readPdfPages(pdf);
        ASSERT_EQ(pages.size(), 2) << pdf.toStdString();
        // Both files must carry the document number on their second page.
        EXPECT_TRUE(pages[1].contains(QStringLiteral("XS0000041")));
    }
    // No preview window may remain visible afterwards.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<FrmfzPrintV *>(w) && w->isVisible());
}

// 添加报表's file dialog offers its one kind of file in Chinese, as the rest of the dialog speaks.
TEST_F(Dialogs, TheTemplateFileDialogNamesItsFilesInChinese)
{
    // Makes the protected askTemplateFile callable from the test while keeping its real file
    // dialog.
    struct TemplateChooser : FrmFzPrtSz {
        using FrmFzPrtSz::askTemplateFile;
        using FrmFzPrtSz::FrmFzPrtSz;
    } settings(app.state());
    QStringList filters;
    // Reads the name filters of the dialog when it opens, then closes it, so the prompt returns an
    // empty string.
    test::onNextModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            filters = dialog->nameFilters();
        modal->close();
    });
    EXPECT_EQ(settings.askTemplateFile(), QString());
    EXPECT_EQ(filters, QStringList{QStringLiteral("所有文件 (*.rpt)")});
}

// 添加报表's file dialog and the PDF file's, shown over the database's folder (one up from the
// report folder), list it without opening its files: the program keeps its locks on them.
TEST_F(Dialogs, TheFileDialogsListTheDatabaseFolderWithoutOpeningItsFiles)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    test::TempHome home;
    ASSERT_TRUE(QDir().mkpath(app.state().reportDir()));
    struct TemplateChooser : FrmFzPrtSz {
        using FrmFzPrtSz::askTemplateFile;
        using FrmFzPrtSz::FrmFzPrtSz;
    } settings(app.state());
    // Each entry opens one of the two real file dialogs; listFolderInNextDialog shows the database
    // folder in the next dialog and sets listed once it has.
    const std::pair<const char *, std::function<QString()>> dialogs[] = {
        {"添加报表", [&] { return settings.askTemplateFile(); }},
        {"输出为 PDF 文件", [] { return choosePdfFile(nullptr, QStringLiteral("销货单")); }},
    };
    for (const auto &[name, open] : dialogs) {
        SCOPED_TRACE(name);
        bool listed = false;
        test::listFolderInNextDialog(app.dir(), listed);
        EXPECT_EQ(open(), QString());
        EXPECT_TRUE(listed);
        // The database locks must still be held after the folder was listed.
        EXPECT_TRUE(test::holdsDatabaseLocks(app.path()));
    }
}

// 添加报表's file dialog and the PDF file's only choose a file: nothing in them deletes, renames,
// moves or makes a file or a folder among what they list (a template, a PDF file, the report
// folder), and afterwards another program on the database beside them sees what is saved.
TEST_F(Dialogs, TheFileDialogsChangeNoListedFile)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    test::TempHome home;
    const QString reports = app.state().reportDir();
    // A subfolder and empty files give the dialogs something to list: a template, a PDF file and
    // folders.
    const QString old = QDir(reports).filePath(QStringLiteral("old"));
    ASSERT_TRUE(QDir().mkpath(old));
    QFile rpt(report(QStringLiteral("xsd.rpt"))), pdf(QDir(app.dir()).filePath(QStringLiteral("销货单.pdf")));
    ASSERT_TRUE(rpt.open(QIODevice::WriteOnly) && pdf.open(QIODevice::WriteOnly));
    rpt.close();
    pdf.close();
    struct TemplateChooser : FrmFzPrtSz {
        using FrmFzPrtSz::askTemplateFile;
        using FrmFzPrtSz::FrmFzPrtSz;
    } settings(app.state());
    const struct {
        const char *name;
        std::function<QString()> open;
        QStringList tried; // what the dialog lists, in one folder
        QString into;      // a folder among them
    } dialogs[] = {
        {"添加报表", [&] { return settings.askTemplateFile(); }, {rpt.fileName(), old}, old},
        {"输出为 PDF 文件",
         [] { return choosePdfFile(nullptr, QStringLiteral("销货单")); },
         {pdf.fileName(), reports},
         reports},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.name);
        QStringList found{QStringLiteral("no file dialog")};
        // Inside the open dialog, waysToChangeListedFiles looks for any way of changing the tried
        // entries or the folder into; an empty result means there is none.
        test::onNextModal([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                found = test::waysToChangeListedFiles(*dialog, d.tried, d.into);
            modal->close();
        });
        EXPECT_EQ(d.open(), QString());
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        EXPECT_TRUE(test::holdsDatabaseLocks(app.path()));
    }
    // A second program opening the database must see the saved data once the dialogs are gone.
    EXPECT_TRUE(test::anotherProgramSeesWhatIsSaved(app.db(), app.path()));
}

// The printer set-up of 打印设置 leaves the database's files to SQLite whatever the operator does
// in it: the database file typed as the file to print into, or the "..." dialog opened on it.
// No entry of the dialog prints into a file (the program keeps only a printer's name from it,
// and writes PDF files itself), so the process keeps its locks on the file.
TEST(PrinterDialog, NeverOpensTheDatabaseFile)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is locked by the program";
    // As in the program: Qt's own file dialogs list folders by file names alone.
    FileListGuard guard;
    // Installed on the whole application, so it also acts on the file dialogs the print dialog
    // opens.
    qApp->installEventFilter(&guard);
    const struct {
        const char *way;
        bool browse; // "..." opened on the database file, else the dialog accepted with it typed in
    } ways[] = {{"the \"...\" dialog", true}, {"typed into the output box", false}};
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        // A fresh temporary database for each way, whose locks are checked before and after.
        test::TempDb t;
        ASSERT_TRUE(test::holdsDatabaseLocks(t.path()));
        QStringList toFile; // the entries that print into a file
        bool shown = false;
        // Drives the print dialog from inside its modal loop; any other modal window is simply
        // closed.
        test::onNextModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            shown = true;
            // The print dialog's widgets are found by object name; the assertion ends this handler
            // if any is missing.
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *output = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *browse = dialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QAbstractButton *print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            ASSERT_TRUE(printers && output && browse && print);
            // Tries each printer entry; only an entry that prints into a file enables the output
            // box, so disabled ones are skipped and enabled ones recorded.
            for (int i = 0; i < printers->count(); ++i) {
                printers->setCurrentIndex(i);
                if (!output->isEnabled())
                    continue;
                toFile.append(printers->itemText(i));
                output->setText(t.path());
                if (w.browse) {
                    // Opens the browse dialog, which a handler nested under the print dialog
                    // closes at once.
                    test::onNextModal([](QWidget *files) { files->close(); }, dialog);
                    browse->click();
                } else {
                    // "… already exists. Do you want to overwrite it?": yes.
                    test::onNextModal(
                        [](QWidget *question) {
                            auto *box = qobject_cast<QMessageBox *>(question);
                            if (box && box->button(QMessageBox::Yes))
                                box->button(QMessageBox::Yes)->click();
                            else
                                question->close();
                        },
                        dialog);
                    // Accepting with the database file typed ends this handler, and the overwrite
                    // question is answered yes.
                    print->click();
                    return;
                }
            }
            // If no entry prints into a file, the browse way ends by rejecting the dialog and the
            // typed way by accepting it.
            if (w.browse)
                dialog->reject();
            else
                print->click();
        });
        QPrinter printer;
        // runPrinterDialog shows the dialog modally, so the handler above runs while this call
        // waits.
        runPrinterDialog(printer, nullptr);
        EXPECT_TRUE(shown);
        EXPECT_EQ(toFile, QStringList());
        EXPECT_TRUE(test::holdsDatabaseLocks(t.path()));
    }
}
