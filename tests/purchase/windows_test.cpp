// The purchase windows on screen (offscreen platform), driven as an operator drives them: the
// road of a receipt and a return from their tasks through entry, saving, approval and reversal;
// the windows' own behaviour; printing by both roads.
#include "purchasefixtures.h"
#include "tradedocs/documentwindows.h"

#include "controls/ui/banners.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/twips.h"
#include "controls/ui/uc_date.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "documents/lines/gridcolumns.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"
#include "documents/purchase/ui/frmcg_jhd.h"
#include "documents/purchase/ui/frmcg_thd.h"
#include "masterdata/ui/uc_ks.h"
#include "output/reportservice.h"
#include "output/ui/frmfzprtxz.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace jxc;
using namespace jxc::test;

namespace {

// Opens the purchase windows under the main window. SetUp gives each test supplier S01, goods A01
// at 100 and B02 at 2.5, plain defaults for both codes, and registers the two windows under the
// task names that open() uses.
class PurchaseWindows : public DocumentWindowsTest<PurchaseDocumentWindow> {
protected:
    void SetUp() override
    {
        Ini_SysXx(app.state());
        makeSupplier(db(), q("S01"), q("申江五金批发部"));
        addPricedGoods(db(), q("A01"), q("螺丝"), money("100"));
        addPricedGoods(db(), q("B02"), q("螺母"), money("2.5"));
        setPlainDefaults(db(), q("JH"));
        setPlainDefaults(db(), q("JT"));
        registry.addWindow(q("进货单"), [](AppState &s) { return new Frmcg_jhd(s); });
        registry.addWindow(q("进退单"), [](AppState &s) { return new FrmCg_Thd(s); });
    }

    // The supplier typed into its box and the box left; the date; lines typed from the first.
    void enter(PurchaseDocumentWindow *w, const QList<std::pair<const char *, const char *>> &lines)
    {
        QLineEdit *supplier = w->UC_KS1->Text1();
        supplier->setFocus();
        QTest::keyClicks(supplier, q("S01"));
        QTest::keyClick(supplier, Qt::Key_Tab); // leaving the box looks the supplier up
        // The date is set through the box's mask instead of being typed.
        w->UC_date1->setC_MASK_DATE(q("2026/12/05"));
        QTableView *view = w->UC_FlexGrid_Xsd1->Msflexgrid();
        // Clicking row 0's code cell puts the grid editor on the first line; each line is then
        // typed as code, Return, quantity, and three more Returns.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(w->UC_FlexGrid_Xsd1->model()->index(0, GridCol::SPBH)).center());
        QLineEdit *editor = w->UC_FlexGrid_Xsd1->Text1();
        for (const auto &[code, quantity] : lines) {
            QTest::keyClicks(editor, q(code));
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, q(quantity));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(editor, Qt::Key_Return);
        }
    }

    // Reads one column of the goods' ledger row as a double. The row must exist, so this is only
    // called after an approval has posted.
    double ledger(const char *goods, const char *column)
    {
        return ledgerRow(db(), q(goods))->value(q(column)).toDouble();
    }
};

} // namespace

TEST_F(PurchaseWindows, ReceiptAndPartReturnFromEntryThroughApprovalAndReversal)
{
    PurchaseDocumentWindow *w = open("进货单");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), q("Frmcg_jhd"));
    EXPECT_EQ(w->windowTitle(), q("进货单"));
    EXPECT_EQ(w->UCGraphview1->Str_Label1(), q("进货单"));
    // The next number is previewed before Add is pressed.
    EXPECT_EQ(w->UCGraphview1->DH(), q("JH0000001"));
    // The window opens on the unapproved list.
    EXPECT_EQ(w->listButton->text(), q("未核"));
    EXPECT_EQ(w->lblLabels[20]->text(), q("供应商号"));
    EXPECT_EQ(w->lblLabels[12]->text(), q("供应商名"));
    EXPECT_EQ(w->lblLabels[9]->text(), q("进货人员"));
    EXPECT_EQ(w->lblLabels[7]->text(), q("发票号码"));

    press(w, ASDConFrmB::AddSave);
    enter(w, {{"A01", "3"}, {"B02", "4"}});
    EXPECT_EQ(w->Text9->text(), q("申江五金批发部"));
    EXPECT_EQ(w->UC_FlexGrid_Xsd1->Str_Khbh(), q("S01"));
    // 3 × 100 + 4 × 2.5 = 310, plus 13 % tax (40.30), gives 350.30; the quantity is 3 + 4 = 7.
    EXPECT_EQ(w->Text16->text(), q("350.30"));
    EXPECT_EQ(w->Text3->text(), q("7"));
    press(w, ASDConFrmB::AddSave);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    const QString receipt = q("JH0000001");
    EXPECT_EQ(w->UCGraphview1->DH(), receipt);
    EXPECT_EQ(ledgerRow(db(), q("A01")), std::nullopt); // nothing posts on save

    // Approving posts the stock: the incoming quantity and the amount before tax, 3 × 100 = 300.
    w->buttonSH->trigger();
    EXPECT_EQ(ledger("A01", "LRSL"), 3);
    EXPECT_EQ(Currency::fromDb(ledgerRow(db(), q("A01"))->value(q("LRJE"))), money("300"));
    EXPECT_EQ(ledger("B02", "LRSL"), 4);
    auto voucher =
        db().selectOne(q("SELECT PZLX, PZXZ, JFHJ, DFHJ, PZZY, KHBH FROM FzCw_Pzk WHERE SYH = ?"), {receipt});
    ASSERT_TRUE(voucher.has_value());
    EXPECT_EQ(voucher->value(0).toString(), q("进货单"));
    EXPECT_EQ(voucher->value(1).toString(), q("应付凭证"));
    EXPECT_EQ(Currency::fromDb(voucher->value(2)), money("350.30"));
    // The voucher's debit equals the stored JSHJ.
    EXPECT_EQ(Currency::fromDb(voucher->value(2)),
              Currency::fromDb(db().scalar(q("SELECT JSHJ FROM Cg_jhd WHERE JHDH = ?"), {receipt})));
    EXPECT_EQ(Currency::fromDb(voucher->value(3)), Currency());
    EXPECT_EQ(voucher->value(4).toString(), q("从[申江五金批发]进货"));
    EXPECT_EQ(voucher->value(5).toString(), q("S01"));
    // Once approved, the receipt leaves the unapproved list, which is now empty, and the window
    // previews the next number.
    EXPECT_EQ(w->bar().C_RS().RecordCount(), 0);
    EXPECT_EQ(w->UCGraphview1->DH(), q("JH0000002"));

    // A return of part of it.
    PurchaseDocumentWindow *r = open("进退单");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->objectName(), q("FrmCg_Thd"));
    EXPECT_EQ(r->windowTitle(), q("进退单"));
    press(r, ASDConFrmB::AddSave);
    enter(r, {{"A01", "1"}});
    press(r, ASDConFrmB::AddSave);
    const QString ret = q("JT0000001");
    ASSERT_EQ(r->UCGraphview1->DH(), ret);
    r->buttonSH->trigger();
    // The return posts as outgoing quantity; the incoming 3 stays as it was.
    EXPECT_EQ(ledger("A01", "LRSL"), 3);
    EXPECT_EQ(ledger("A01", "LCSL"), 1);
    EXPECT_EQ(Currency::fromDb(ledgerRow(db(), q("A01"))->value(q("LCJE"))), Currency());
    voucher = db().selectOne(q("SELECT PZLX, PZZY, JFHJ FROM FzCw_Pzk WHERE SYH = ?"), {ret});
    ASSERT_TRUE(voucher.has_value());
    EXPECT_EQ(voucher->value(0).toString(), q("进退单"));
    EXPECT_EQ(voucher->value(1).toString(), q("退货给[申江五金批发]"));
    // 1 × 100 plus 13 % tax = 113.
    EXPECT_EQ(Currency::fromDb(voucher->value(2)), money("113"));

    // Reversed from the approved list, back on the unapproved list and editable.
    r->menuYHDJ->trigger();
    EXPECT_EQ(r->listButton->text(), q("已核"));
    EXPECT_EQ(r->UCGraphview1->DH(), ret);
    // The approved list shows the approver.
    EXPECT_EQ(r->Shryname->text(), q("System"));
    // Reversal takes the outgoing quantity back to 0 and deletes the voucher.
    r->buttonTD->trigger();
    EXPECT_EQ(ledger("A01", "LCSL"), 0);
    EXPECT_FALSE(db().selectOne(q("SELECT 1 FROM FzCw_Pzk WHERE SYH = ?"), {ret}).has_value());
    EXPECT_EQ(r->listButton->text(), q("未核"));
    // The reversed return is back on the unapproved list as its only document, and it can be
    // edited again.
    EXPECT_EQ(r->bar().C_RS().RecordCount(), 1);
    EXPECT_EQ(r->UCGraphview1->DH(), ret);
    EXPECT_EQ(r->UC_KS1->UCKS(), q("S01"));
    EXPECT_TRUE(r->ASDConFrmB1->button(ASDConFrmB::EditCancel)->isEnabled());
}

TEST_F(PurchaseWindows, BoxesOfTheTwoWindowsAndTheInvoiceCut)
{
    PurchaseDocumentWindow *w = open("进货单");
    ASSERT_NE(w, nullptr);
    // The receipt's total boxes never take focus; the return's do, while editing.
    EXPECT_FALSE(w->Text14->isEnabled());
    EXPECT_FALSE(w->Text3->isEnabled());
    press(w, ASDConFrmB::AddSave);
    w->Text7->setFocus();
    // 20 characters are inserted and 15 remain once focus leaves the box, counted in characters:
    // ten Chinese and five Latin.
    w->Text7->insert(q("一二三四五六七八九十ABCDEFGHIJ"));
    w->Text21->setFocus();
    EXPECT_EQ(w->Text7->text(), q("一二三四五六七八九十ABCDE"));
    // A blank window over a list that holds a document: no lines to approve.
    enter(w, {{"A01", "1"}});
    // The first AddSave saves; the second opens a blank document.
    press(w, ASDConFrmB::AddSave);
    press(w, ASDConFrmB::AddSave);
    // Approval on the blank document is refused with a warning.
    const Box box = messageOf([w] { w->buttonSH->trigger(); });
    EXPECT_EQ(box.text, q("没有明细记录"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);

    PurchaseDocumentWindow *r = open("进退单");
    ASSERT_NE(r, nullptr);
    // The return's Text14 is enabled; Text3 is read-only while browsing and editable in Add mode.
    EXPECT_TRUE(r->Text14->isEnabled());
    EXPECT_TRUE(r->Text3->isReadOnly());
    press(r, ASDConFrmB::AddSave);
    EXPECT_FALSE(r->Text3->isReadOnly());
    EXPECT_FALSE(r->Text16->isReadOnly());
}

TEST_F(PurchaseWindows, BottomPanelAsEachWindowIsDesigned)
{
    struct Case {
        const char *task;
        int lefts[4]; // 开票人员：, the clerk, 审核人员：, the approver
    };
    // The lefts are design positions in twips, converted by twips() before comparing with the
    // labels' x.
    const Case cases[] = {{"进货单", {210, 1200, 2565, 3585}}, {"进退单", {135, 1125, 2265, 3210}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.task);
        PurchaseDocumentWindow *w = open(c.task);
        ASSERT_NE(w, nullptr);
        // The window is made larger; the four operator labels must keep their designed lefts.
        w->resize(w->width() + 200, w->height() + 100); // the operators' places do not move
        const QLabel *labels[] = {w->Label2, w->Kpryname, w->Label3, w->Shryname};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(labels[i]->x(), twips(c.lefts[i])) << i;
        EXPECT_EQ(w->Picture1->frameShape(), QFrame::NoFrame);
        // The total boxes: plain 宋体 10.5 on white, locked or not.
        for (const QLineEdit *box : {w->Text14, w->Text15, w->Text16, w->Text3}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_FALSE(box->font().bold());
            // Reads the Base colour of the palette group that matches the box's state, so a
            // disabled box must be white too.
            EXPECT_EQ(box->palette().color(box->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base),
                      QColor(Qt::white));
        }
    }
}

TEST_F(PurchaseWindows, MissingSupplierIsSaidWithoutIcon)
{
    PurchaseDocumentWindow *w = open("进货单");
    ASSERT_NE(w, nullptr);
    press(w, ASDConFrmB::AddSave);
    const Box box = messageOf([this, w] { press(w, ASDConFrmB::AddSave); });
    EXPECT_EQ(box.text, q("厂商编号不能为空"));
    // The missing-supplier refusal has no icon, and the window stays in Add mode.
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(w->bar().mode(), ASDConFrmB::Mode::Add);
}

TEST_F(PurchaseWindows, PrintingWithoutTheDialogUsesTheCodesLowestTemplate)
{
    copyReports(app.state());
    // With Bo_PrtXz off, Print goes straight to a template and shows no dialog.
    app.state().Bo_PrtXz = false;
    // A second receipt template, first in order, whose file is missing: the print names it.
    db().exec(q("INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('JH', 0, '进货单（旧）', 'gone.rpt')"));
    PurchaseDocumentWindow *w = open("进货单");
    ASSERT_NE(w, nullptr);
    press(w, ASDConFrmB::AddSave);
    enter(w, {{"A01", "1"}});
    press(w, ASDConFrmB::AddSave);
    ASSERT_TRUE(w->ASDConFrmB1->button(ASDConFrmB::Print)->isEnabled());
    // The box is checked only for its start and its ending file name, since the path between
    // depends on where the reports were copied.
    Box box = messageOf([this, w] { press(w, ASDConFrmB::Print); });
    EXPECT_TRUE(box.shown);
    EXPECT_TRUE(box.text.startsWith(q("找不到报表模板文件："))) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(q("gone.rpt"))) << box.text.toStdString();

    // A code without templates says so.
    db().exec(q("DELETE FROM SysFzDjPrint WHERE QZ = 'JH'"));
    box = messageOf([this, w] { press(w, ASDConFrmB::Print); });
    EXPECT_EQ(box.text, q("单据类型“JH”没有设置打印报表，请先在“打单设置”中添加报表。"));
    EXPECT_TRUE(w->ASDConFrmB1->button(ASDConFrmB::Print)->isEnabled());
}

TEST_F(PurchaseWindows, WithThePrintDialogTheCodesTemplatesAreListedAndPreviewShowsTheDocument)
{
    copyReports(app.state());
    // With Bo_PrtXz on, Print opens the template dialog.
    app.state().Bo_PrtXz = true;
    db().exec(
        q("INSERT INTO SysFzDjPrint (QZ, XH, PrintSM, PrintName) VALUES ('JT', 2, '进退单（小票）', 'jtd-small.rpt')"));
    PurchaseDocumentWindow *w = open("进退单");
    ASSERT_NE(w, nullptr);
    press(w, ASDConFrmB::AddSave);
    enter(w, {{"A01", "2"}});
    press(w, ASDConFrmB::AddSave);
    QStringList listed;
    QStringList titles;
    bool maximised = false;
    // Handles each modal window in turn: in the print dialog it selects the second option and
    // presses Command1, and it notes whether the next window is maximised before closing it.
    withModal([this, w] { press(w, ASDConFrmB::Print); },
              [&](QWidget *dialog) {
                  titles << dialog->windowTitle();
                  if (auto *d = qobject_cast<FrmfzPrtxz *>(dialog)) {
                      for (int i = 0; i < d->List1->count(); ++i)
                          listed << d->List1->item(i)->text();
                      d->Option1[1]->setChecked(true); // 预览
                      d->Command1->click();
                  } else {
                      maximised = dialog->windowState() & Qt::WindowMaximized;
                      dialog->close();
                  }
              });
    // The code's templates are listed in XH order: the shipped one, then the one added at XH 2.
    EXPECT_EQ(listed, (QStringList{q("进退单"), q("进退单（小票）")}));
    EXPECT_EQ(titles, (QStringList{q("打印对话框"), q("打印预览")}));
    EXPECT_TRUE(maximised);
}

TEST(PurchasePrinting, StoredDocumentsPrintThroughTheirCodesTemplate)
{
    // Both kinds store their headers in Cg_jhd, so the selection is the same table and column with
    // each kind's own number.
    for (PurchaseKind kind : {PurchaseKind::Receipt, PurchaseKind::Return}) {
        PurchaseFixture f(kind);
        copyReports(f.state());
        f.doc.load();
        const QString number = f.addDocument({{q("A01"), q("3")}, {q("B02"), q("4")}});
        const RecordSelection selection = f.doc.printSelection();
        EXPECT_EQ(selection.table, q("Cg_jhd"));
        EXPECT_EQ(selection.column, q("JHDH"));
        EXPECT_EQ(selection.value.toString(), number);
        const ReportService reports(f.state());
        // Prints through the default template of the fixture's code.
        const ReportDocument doc = reports.prepare(reports.defaultTemplate(f.doc.kind().code), selection);
        ASSERT_EQ(doc.pageCount(), 1);
        const QString page = doc.pageTexts(0).join(u'|');
        // The page texts are joined with '|'. Their contents must include the supplier, both goods
        // names, the total (3 × 100 + 4 × 2.5 = 310 plus 13 % = 350.30) and the date.
        for (const char *expected : {"申江五金批发部", "螺丝", "螺母", "350.30", "2026/12/05"})
            EXPECT_TRUE(page.contains(q(expected))) << expected << " in " << page.toStdString();
        EXPECT_TRUE(page.contains(number)) << page.toStdString();
    }
}
