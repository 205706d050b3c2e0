// Pictures of the sales documents for people to look at (not a test): the main window with a
// sales bill of five lines just saved, the same bill approved, a sales return, and the printed
// sales bill as PDF through its default template.
//
//   sales_shots OUTPUT_DIR [HOLD_SECONDS]
//
// With HOLD_SECONDS the main window stays on screen that long at the end, so that a script
// running it under Xvfb can take a picture of the whole screen.
#include "posting/fixtures.h"

#include "controls/ui/recordbarwidget.h"
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "documents/lines/gridcolumns.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"
#include "documents/sales/ui/frmxs_thd.h"
#include "documents/sales/ui/frmxs_xsd.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_zy.h"
#include "output/reportoutput.h"
#include "output/reportservice.h"
#include "support/shotsupport.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

void seed(Database &db)
{
    db.exec(u"UPDATE FZGsXx SET GSMC = '衡川商贸有限公司', GSDZ = '杭州市西湖区文三路 88 号', TEL = '0571-88886666'"_s);
    db.exec(u"INSERT INTO JcxxKH (KHBH, KHMC, KHDZ, TEL, LXR) VALUES "
            u"('K001', '华联商厦', '杭州市延安路 201 号', '0571-87001234', '陈经理'), "
            u"('K002', '银泰百货', '杭州市武林广场 1 号', '0571-85102288', '周女士')"_s);
    db.exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, BMMC) VALUES ('Z01', '张三', '销售部'), ('Z02', '李四', '销售部')"_s);
    struct Goods {
        const char16_t *code, *name, *unit, *price;
        double stock;
    };
    const Goods goods[] = {{u"A01", u"不锈钢螺丝 M6×30", u"盒", u"36.5", 120},
                           {u"A02", u"六角螺母 M6", u"盒", u"18", 200},
                           {u"B01", u"平垫圈 Φ6", u"包", u"6.8", 500},
                           {u"C01", u"膨胀螺栓 M10", u"个", u"2.35", 1000},
                           {u"D01", u"电动扳手 EW-18", u"台", u"468", 12}};
    for (const Goods &g : goods) {
        db.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, PartRate) VALUES (?, ?, ?, ?, 100)"_s,
                {QString::fromUtf16(g.code), QString::fromUtf16(g.name), QString::fromUtf16(g.unit),
                 QVariant::fromValue(*Currency::parse(QString::fromUtf16(g.price)))});
        test::LedgerSeed s;
        s.goods = QString::fromUtf16(g.code);
        s.qcsl = g.stock;
        test::makeLedgerRow(db, s);
    }
    // 13 % tax on top of the price.
    db.exec(u"UPDATE SysFzCs SET CsInt = 1, CsSing = 13, CsBo = 0 WHERE QZ IN ('XS', 'XT') AND CSMC = '单价'"_s);
}

void settle(int ms = 150)
{
    QTest::qWait(ms);
}

SalesDocumentWindow *openTask(Mfrmqkjxc &main, const QString &task)
{
    main.dispatcher().OpenTask(task);
    settle();
    QMdiSubWindow *sub = main.mdiArea()->activeSubWindow();
    return sub ? qobject_cast<SalesDocumentWindow *>(sub->widget()) : nullptr;
}

// Types a line as the operator does: code, Enter, quantity, then Enter past price and discount
// to the next line.
void typeLine(SalesDocumentWindow *w, const QString &code, const QString &quantity)
{
    UC_FlexGrid_Xsd *grid = w->UC_FlexGrid_Xsd1;
    QTest::keyClicks(grid->Text1(), code);
    QTest::keyClick(grid->Text1(), Qt::Key_Return);
    QTest::keyClicks(grid->Text1(), quantity);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(grid->Text1(), Qt::Key_Return);
}

void clickFirstCode(SalesDocumentWindow *w)
{
    UC_FlexGrid_Xsd *grid = w->UC_FlexGrid_Xsd1;
    QTableView *view = grid->Msflexgrid();
    const QPoint at = view->visualRect(grid->model()->index(0, GridCol::SPBH)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

void fillBill(SalesDocumentWindow *w, const QString &customer, const QList<std::pair<QString, QString>> &lines)
{
    w->bar().click(ASDConFrmB::AddSave);
    settle();
    w->UC_KH1->Text1()->setFocus();
    QTest::keyClicks(w->UC_KH1->Text1(), customer);
    w->Text7->setFocus(); // leaving the code box looks the customer up
    QTest::keyClicks(w->Text7, u"HC-2026-1205"_s);
    w->UC_ZY1->setUCBH(u"Z01"_s);
    w->UC_ZY1->setUCMC(u"张三"_s);
    emit w->UC_ZY1->Show();
    w->Text21->setFocus();
    w->Text21->insertPlainText(u"月底前送货上门"_s);
    clickFirstCode(w);
    for (const auto &[code, quantity] : lines)
        typeLine(w, code, quantity);
    settle();
}

void grab(QWidget *w, const QString &dir, const QString &name)
{
    settle(250);
    w->grab().save(QDir(dir).filePath(name));
    std::printf("%s\n", qPrintable(QDir(dir).filePath(name)));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    installFontSubstitutions();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const int hold = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    QDir().mkpath(dir);

    test::TempApp tmp;
    AppState &state = tmp.state();
    test::copyDir(QStringLiteral(JXC_SOURCE_DIR "/report"), QDir(state.programDir).filePath(u"report"_s));
    Ini_GsXx(state); // the company row the seed fills
    seed(tmp.db());
    Ini_SysXx(state);
    Ini_GsXx(state);

    TaskRegistry registry;
    registry.addWindow(u"销货单"_s, [](AppState &s) { return new frmXs_xsd(s); });
    registry.addWindow(u"销退单"_s, [](AppState &s) { return new FrmXs_Thd(s); });
    Mfrmqkjxc main(state, registry);
    main.setGeometry(0, 0, 1280, 900);
    main.show();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main))
        std::fprintf(stderr, "the main window did not become active\n");
    settle(300);

    SalesDocumentWindow *bill = openTask(main, u"销货单"_s);
    if (!bill)
        return 1;
    fillBill(bill, u"K001"_s,
             {{u"A01"_s, u"20"_s}, {u"A02"_s, u"20"_s}, {u"B01"_s, u"35"_s}, {u"C01"_s, u"300"_s}, {u"D01"_s, u"2"_s}});
    grab(&main, dir, u"sales-bill-entering.png"_s);
    bill->bar().click(ASDConFrmB::AddSave);
    grab(&main, dir, u"sales-bill-saved.png"_s);
    const QString number = bill->document().form.DH;

    // The printed bill, through the default template of "XS".
    try {
        const ReportService reports(state);
        const ReportDocument doc =
            reports.prepare(reports.defaultTemplate(u"XS"_s), RecordSelection{u"Xs_xsd"_s, u"XSDH"_s, number});
        writeReportPdf(doc, QDir(dir).filePath(u"sales-bill.pdf"_s));
        std::printf("%s\n", qPrintable(QDir(dir).filePath(u"sales-bill.pdf"_s)));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "print: %s\n", e.what());
    }

    bill->toolKey(u"SH"_s);
    bill->listMenu(u"YHDJ"_s);
    grab(&main, dir, u"sales-bill-approved-list.png"_s);

    SalesDocumentWindow *ret = openTask(main, u"销退单"_s);
    if (ret) {
        fillBill(ret, u"K002"_s, {{u"A01"_s, u"2"_s}, {u"C01"_s, u"10"_s}});
        ret->bar().click(ASDConFrmB::AddSave);
        grab(&main, dir, u"sales-return.png"_s);
    }
    // Back to the bill on the unapproved list, with a new bill of lines in it.
    main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().at(1));
    bill->listMenu(u"WHDJ"_s);
    fillBill(bill, u"K002"_s, {{u"D01"_s, u"1"_s}, {u"A01"_s, u"5"_s}, {u"B01"_s, u"12"_s}});
    bill->bar().click(ASDConFrmB::AddSave);
    grab(&main, dir, u"sales-bill-window.png"_s);
    if (hold > 0) {
        std::printf("holding\n");
        std::fflush(stdout);
        QTest::qWait(hold * 1000);
    }
    return 0;
}
