// Pictures of the purchase documents for review: the receipt and the return windows with lines
// (PNG) and both documents printed through their default templates (PDF).
//
//   purchase_shots OUTPUT_DIR
#include "posting/fixtures.h"

#include "controls/ui/recordbarwidget.h"
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "documents/lines/gridcolumns.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"
#include "documents/purchase/ui/frmcg_jhd.h"
#include "documents/purchase/ui/frmcg_thd.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_zy.h"
#include "output/reportoutput.h"
#include "output/reportservice.h"
#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// Fills the temporary database with the rows the pictures show: company details, two suppliers, a
// clerk and four goods with prices in JG1 and PartRate 100.
void seed(Database &db)
{
    db.exec(u"UPDATE FZGsXx SET GSMC = '衡川商贸有限公司', GSDZ = '杭州市西湖区文三路 88 号', TEL = '0571-88886666'"_s);
    db.exec(u"INSERT INTO JcxxCS (CSBH, CSMC, CSDZ, TEL, LXR) VALUES "
            u"('S001', '申江五金批发部', '上海市宝山区长江西路 56 号', '021-56781234', '王经理'), "
            u"('S002', '宁波紧固件厂', '宁波市北仑区新碶街道 9 号', '0574-86123456', '刘先生')"_s);
    db.exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, BMMC) VALUES ('Z03', '王五', '采购部')"_s);
    struct Goods {
        const char16_t *code, *name, *unit, *price;
    };
    const Goods goods[] = {{u"A01", u"不锈钢螺丝 M6×30", u"盒", u"28"},
                           {u"A02", u"六角螺母 M6", u"盒", u"12.5"},
                           {u"B01", u"平垫圈 Φ6", u"包", u"4.2"},
                           {u"D01", u"电动扳手 EW-18", u"台", u"355"}};
    for (const Goods &g : goods)
        db.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, PartRate) VALUES (?, ?, ?, ?, 100)"_s,
                {QString::fromUtf16(g.code), QString::fromUtf16(g.name), QString::fromUtf16(g.unit),
                 QVariant::fromValue(*Currency::parse(QString::fromUtf16(g.price)))});
    // Gives JH and JT the same 单价 settings, so both windows price lines alike.
    db.exec(u"UPDATE SysFzCs SET CsInt = 1, CsSing = 13, CsBo = 0 WHERE QZ IN ('JH', 'JT') AND CSMC = '单价'"_s);
}

// qWait processes events while it waits, so queued signals and repaints run before the next step.
void settle(int ms = 150)
{
    QTest::qWait(ms);
}

// Opens the task by name through the dispatcher, as a menu would. It returns null if no subwindow
// is active or the active one is not a purchase window; main then exits with 1.
PurchaseDocumentWindow *openTask(Mfrmqkjxc &main, const QString &task)
{
    main.dispatcher().OpenTask(task);
    settle();
    QMdiSubWindow *sub = main.mdiArea()->activeSubWindow();
    return sub ? qobject_cast<PurchaseDocumentWindow *>(sub->widget()) : nullptr;
}

// Starts a new document with AddSave and types it in as an operator would: supplier, invoice,
// clerk, memo, then lines from the first grid row.
void fill(PurchaseDocumentWindow *w, const QString &supplier, const QString &invoice,
          const QList<std::pair<QString, QString>> &lines)
{
    w->bar().click(ASDConFrmB::AddSave);
    settle();
    w->UC_KS1->Text1()->setFocus();
    QTest::keyClicks(w->UC_KS1->Text1(), supplier);
    w->Text7->setFocus(); // leaving the code box looks the supplier up
    QTest::keyClicks(w->Text7, invoice);
    // The clerk's code and name are set directly and Show is emitted, instead of typing into a
    // picker.
    w->UC_ZY1->setUCBH(u"Z03"_s);
    w->UC_ZY1->setUCMC(u"王五"_s);
    emit w->UC_ZY1->Show();
    w->Text21->setFocus();
    w->Text21->insertPlainText(u"月初补货"_s);
    UC_FlexGrid_Xsd *grid = w->UC_FlexGrid_Xsd1;
    QTableView *view = grid->Msflexgrid();
    // Clicking row 0's code cell puts the grid's editor on the first line.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(grid->model()->index(0, GridCol::SPBH)).center());
    for (const auto &[code, quantity] : lines) {
        QTest::keyClicks(grid->Text1(), code);
        QTest::keyClick(grid->Text1(), Qt::Key_Return);
        QTest::keyClicks(grid->Text1(), quantity);
        // Three more Returns leave the quantity cell and the cells after it, so the next code
        // lands on a new line.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(grid->Text1(), Qt::Key_Return);
    }
    settle();
}

// Waits for painting to finish, saves the PNG, and prints its path on stdout so a caller can
// collect the files.
void grab(QWidget *w, const QString &dir, const QString &name)
{
    settle(250);
    w->grab().save(QDir(dir).filePath(name));
    std::printf("%s\n", qPrintable(QDir(dir).filePath(name)));
}

// Prepares the code's default template for the header row Cg_jhd.JHDH = number and writes a PDF. A
// failure goes to stderr and does not stop the remaining shots.
void printPdf(const AppState &state, const QString &code, const QString &number, const QString &file)
{
    try {
        const ReportService reports(state);
        const ReportDocument doc =
            reports.prepare(reports.defaultTemplate(code), RecordSelection{u"Cg_jhd"_s, u"JHDH"_s, number});
        writeReportPdf(doc, file);
        std::printf("%s\n", qPrintable(file));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "print %s: %s\n", qPrintable(code), e.what());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    installFontSubstitutions();
    // The first argument names the output directory; without it the current directory is used, and
    // mkpath creates it if needed.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(dir);

    test::TempApp tmp;
    AppState &state = tmp.state();
    // Puts the shipped report templates under the program directory, where the default templates
    // are looked for.
    test::copyDir(QStringLiteral(JXC_SOURCE_DIR "/report"), QDir(state.programDir).filePath(u"report"_s));
    seed(tmp.db());
    // Runs after seed, so any settings read here come from the seeded rows.
    Ini_SysXx(state);
    Ini_GsXx(state);

    // The task names map to the window constructors; openTask opens windows by these names.
    TaskRegistry registry;
    registry.addWindow(u"进货单"_s, [](AppState &s) { return new Frmcg_jhd(s); });
    registry.addWindow(u"进退单"_s, [](AppState &s) { return new FrmCg_Thd(s); });
    Mfrmqkjxc main(state, registry);
    main.setGeometry(0, 0, 1280, 900);
    main.show();
    main.activateWindow();
    // A window that never becomes active is only reported; the shots still run.
    if (!QTest::qWaitForWindowActive(&main))
        std::fprintf(stderr, "the main window did not become active\n");
    settle(300);

    PurchaseDocumentWindow *receipt = openTask(main, u"进货单"_s);
    if (!receipt)
        return 1;
    fill(receipt, u"S001"_s, u"31000123456789012"_s,
         {{u"A01"_s, u"50"_s}, {u"A02"_s, u"80"_s}, {u"B01"_s, u"200"_s}, {u"D01"_s, u"3"_s}});
    grab(&main, dir, u"purchase-receipt-entering.png"_s);
    // The second AddSave saves the typed receipt, so the next picture shows it stored.
    receipt->bar().click(ASDConFrmB::AddSave);
    grab(&main, dir, u"purchase-receipt-saved.png"_s);
    // The number is read after the save, when it has been taken.
    const QString receiptNumber = receipt->document().form.DH;
    printPdf(state, u"JH"_s, receiptNumber, QDir(dir).filePath(u"purchase-receipt.pdf"_s));
    // Approves the saved receipt and shows the approved list for the next picture.
    receipt->toolKey(u"SH"_s);
    receipt->listMenu(u"YHDJ"_s);
    grab(&main, dir, u"purchase-receipt-approved-list.png"_s);

    PurchaseDocumentWindow *ret = openTask(main, u"进退单"_s);
    if (!ret)
        return 1;
    // 20.5 shows a fractional quantity on the return.
    fill(ret, u"S001"_s, u"R-2026-12"_s, {{u"A01"_s, u"5"_s}, {u"B01"_s, u"20.5"_s}});
    ret->bar().click(ASDConFrmB::AddSave);
    grab(&main, dir, u"purchase-return.png"_s);
    printPdf(state, u"JT"_s, ret->document().form.DH, QDir(dir).filePath(u"purchase-return.pdf"_s));
    // Print failures are only logged, so the program reaches 0 once both windows have opened.
    return 0;
}
