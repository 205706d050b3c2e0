/*
 * Tests the purchase report's criteria dialog and its summary window over a fixture of September
 * 2004 purchases. The fixture constructor opens the period and writes two goods, two suppliers,
 * two receipts and one return. Each test then either drives a Frmcg_Repcgtjxz dialog directly or
 * goes through open(), which clicks 确定 and hands the dialog to openPurchaseReportWindow. Grid
 * cells are read by row and column index, so the positions of the header, detail, 小计 and 合计 rows
 * follow from the fixture data and from the default criteria, which leave returns out. The
 * SummaryReportWindow tests supply their own ReportKindRegistry to observe the fill step and its
 * failure path.
 */
#include "controls/ui/banners.h"
#include "controls/ui/uc_date.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_listsp.h"
#include "output/ui/reportgridview.h"
#include "output/ui/ucpageout.h"
#include "reports/reportquery.h"
#include "reports/ui/reportcriteriadialog.h"
#include "reports/ui/summaryreportwindow.h"

#include "reportfixture.h"
#include "reportpdf.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// Two receipts of September from two suppliers, and a return.
class PurchaseWindowTest : public ::testing::Test {
protected:
    PurchaseWindowTest()
    {
        // No test sets the dates, yet every expected range runs from 2004/09/01 to 2004/09/30, so
        // the dialog's defaults follow from this open period.
        test::openPeriod(app.state(), 2004, 9);
        test::ReportFixture f(app.db(), ReportFamily::purchase());
        f.goods(u"SP-01"_s, u"衬衫"_s, u"件"_s, u"12.00"_s, u"8.00"_s);
        f.goods(u"SP-02"_s, u"长裤"_s, u"条"_s, u"20.00"_s, u"15.00"_s);
        f.partner(u"001"_s, u"本地厂"_s);
        f.partner(u"C2"_s, u"甲'厂"_s);
        f.document({.number = u"J1"_s, .date = {2004, 9, 1}});
        // J1 is 10 shirts at 7.20 after a 90 discount, 72.00 in all; at the 8.00 cost that is
        // 80.00, the figures the cost-column test reads back.
        f.line({.number = u"J1"_s,
                .goods = u"SP-01"_s,
                .quantity = 10,
                .price = u"7.20"_s,
                .discount = 90,
                .amount = u"72.00"_s});
        f.document({.number = u"J2"_s, .date = {2004, 9, 2}, .partner = u"C2"_s});
        f.line({.number = u"J2"_s, .goods = u"SP-02"_s, .quantity = 1, .price = u"15.00"_s, .amount = u"15.00"_s});
        // R1 returns to C2 the same trousers J2 bought on the same day, so a report that includes
        // returns nets C2's line to zero.
        f.document({.number = u"R1"_s, .date = {2004, 9, 2}, .returned = true, .partner = u"C2"_s});
        f.line({.number = u"R1"_s, .goods = u"SP-02"_s, .quantity = 1, .price = u"15.00"_s, .amount = u"15.00"_s});
    }

    // Builds the criteria dialog and lets choose adjust it. Clicking 确定 makes the dialog fill
    // Str_WhereSql and set Bo_Cx, and the report window of the given kind is then opened from it;
    // the caller owns the returned window.
    std::unique_ptr<Frmcg_Repcgtj> open(const QString &kind, const std::function<void(Frmcg_Repcgtjxz &)> &choose = {})
    {
        Frmcg_Repcgtjxz dialog(app.state());
        if (choose)
            choose(dialog);
        dialog.CommandOK()->click();
        return std::unique_ptr<Frmcg_Repcgtj>(openPurchaseReportWindow(app.state(), dialog, kind));
    }

    test::TempApp app;
};

// Collects the text of every QLabel below w, nested ones included, since findChildren searches
// recursively by default.
QStringList labelsOf(const QWidget &w)
{
    QStringList out;
    for (const QLabel *l : w.findChildren<QLabel *>())
        out.append(l->text());
    return out;
}

} // namespace

TEST_F(PurchaseWindowTest, TheDialogIsThePurchaseOne)
{
    Frmcg_Repcgtjxz d(app.state());
    EXPECT_EQ(d.windowTitle(), u"进货报表"_s);
    // Compared by address: the dialog must refer to the shared purchase family object itself.
    EXPECT_EQ(&d.family(), &ReportFamily::purchase());
    EXPECT_NE(qobject_cast<UC_KS *>(d.UC_KH1()), nullptr);
    const QStringList labels = labelsOf(d);
    for (const QString &text : {u"进货人员 为"_s, u"厂商编号 为"_s, u"厂商名称 为"_s, u"是否包含进退单据:"_s})
        EXPECT_TRUE(labels.contains(text)) << text.toStdString();
    EXPECT_FALSE(labels.contains(u"客户编号 为"_s));
    // The category row stands above the goods code, the goods name above the colour.
    EXPECT_LT(d.Combo3()->y(), d.UC_ListSP1()->y());
    EXPECT_LT(d.UC_ListSP1()->y(), d.Text3()->y());
    EXPECT_LT(d.Text3()->y(), d.Combo5()->y());
    // Everything stands inside the narrower dialog.
    for (const QWidget *w : d.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        EXPECT_LE(w->geometry().right(), d.width()) << w->metaObject()->className();
    }
    EXPECT_LE(d.CommandCL()->geometry().bottom(), d.height());
    // Bo_Cx stays false until 确定 is clicked, which then builds the default condition: the period's
    // dates, approved documents only and receipts only.
    EXPECT_FALSE(d.Bo_Cx);
    d.CommandOK()->click();
    EXPECT_TRUE(d.Bo_Cx);
    EXPECT_EQ(d.Str_WhereSql.text(), u"  (((Cg_jhd.KPRQ) Between  #2004/09/01# And #2004/09/30# ))"_s +
                                         u" AND (Cg_jhd.JHZT) = 1 "_s + u" AND (Cg_jhd.JHLB) = 0 "_s);
}

TEST_F(PurchaseWindowTest, ASupplierTypedAndFoundBringsItsName)
{
    Frmcg_Repcgtjxz d(app.state());
    d.show();
    d.UC_KH1()->Text1()->setText(u"C2"_s);
    // Looking up the typed code copies the supplier's name into the dialog's name box, quote
    // included.
    d.UC_KH1()->lookUpTypedCode();
    EXPECT_EQ(d.Text1()->text(), u"甲'厂"_s);
    // OpTh(1) takes in returns as well; the supplier pair, with the name's quote written as it
    // stands, must close the condition text.
    d.OpTh(1)->setChecked(true);
    d.CommandOK()->click();
    EXPECT_TRUE(d.Str_WhereSql.text().endsWith(u"AND ((Cg_jhd.Csbh) Like 'C2' And (JcxxCs.Csmc) Like '甲'厂') "_s));
}

TEST_F(PurchaseWindowTest, TitleSubtitleBoxAndGrid)
{
    const auto w = open(u"进货日报表"_s);
    EXPECT_EQ(w->windowTitle(), u"进货报表"_s);
    // Str_Label1 joins the family title and the kind with five underscores; UCPageOut1 carries the
    // same title and date subtitle and points at the window's grid.
    EXPECT_EQ(w->UCGraphStone1()->Str_Label1(), u"进货报表_____进货日报表"_s);
    EXPECT_EQ(w->UCGraphStone1()->Str_Label3(), u"查询日期:  2004/09/01 起  截止 2004/09/30"_s);
    EXPECT_EQ(w->UCPageOut1()->Str_BT, u"进货报表_____进货日报表"_s);
    EXPECT_EQ(w->UCPageOut1()->Str_Fbt, u"查询日期:  2004/09/01 起  截止 2004/09/30"_s);
    EXPECT_EQ(w->UCPageOut1()->GridPage, &w->grid());
    EXPECT_FALSE(w->Check1()->isChecked());
    // The box is unticked, yet every day of the daily report closes with its 小计.
    const ReportGrid &g = w->grid();
    // Row 0 is the header, then J1 and the 9/1 小计, J2 and the 9/2 小计, then 合计; R1 stays out
    // because the default criteria exclude returns.
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.text(2, 1), u"小计"_s);
    EXPECT_EQ(g.text(4, 1), u"小计"_s);
    EXPECT_EQ(g.text(5, 1), u"合计"_s);
}

TEST_F(PurchaseWindowTest, EmptyAndUnknownKindsKeepTheDesignGrid)
{
    // The kind must match exactly: a trailing blank, a sales kind or an extra character each leave
    // the 2 × 2 design grid untouched, while the title still carries the kind verbatim.
    for (const QString &kind : {u""_s, u"进货日报表 "_s, u"销售日报表"_s, u"进货单据列表x"_s}) {
        SCOPED_TRACE(kind.toStdString());
        const auto w = open(kind);
        EXPECT_EQ(w->grid().rows(), 2);
        EXPECT_EQ(w->grid().cols(), 2);
        EXPECT_EQ(w->UCGraphStone1()->Str_Label1(), u"进货报表_____"_s + kind);
    }
}

TEST_F(PurchaseWindowTest, TheGridTakes1750TwipsOffTheHeight)
{
    // gridSizeFor yields nothing for a size that is too narrow or too short; otherwise, as with
    // 11550 × 5925, it takes 50 twips off the width and 1750 off the height, giving 11500 × 4175.
    EXPECT_FALSE(ReportWindow::gridSizeFor({200, 3000}, 1750));
    EXPECT_FALSE(ReportWindow::gridSizeFor({3000, 2000}, 1750));
    EXPECT_EQ(ReportWindow::gridSizeFor({11550, 5925}, 1750), QSize(11500, 4175));
    const auto w = open(u"进货日报表"_s);
    w->show();
    // At 15 twips a pixel the grid gets (9000 − 50) / 15 ≈ 597 by (6000 − 1750) / 15 ≈ 283 pixels.
    w->resize(600, 400); // 9000 × 6000 twips
    // The resize is delivered here, so the grid has been laid out before its geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->MSFlexGrid1()->geometry(), QRect(1, 65, 597, 283));
    w->resize(10, 100); // below the thresholds: the grid keeps its size
    QCoreApplication::processEvents();
    // The second resize gives gridSizeFor no size, so the grid keeps the 597 × 283 of the first.
    EXPECT_EQ(w->MSFlexGrid1()->size(), QSize(597, 283));
}

TEST_F(PurchaseWindowTest, TheGridStaysVisibleWhileAKindRuns)
{
    // window is assigned after construction and before load(), which is where the test expects
    // fill to run and dereference it.
    SummaryReportWindow *window = nullptr;
    bool visibleDuringFill = false;
    ReportKindRegistry kinds;
    // The single kind records whether the grid is shown at the moment it is being filled, not
    // afterwards.
    kinds.add({.name = u"测试"_s, .columns = {{u"甲"_s, 1000}}, .fill = [&](const ReportContext &, ReportGrid &) {
                   visibleDuringFill = !window->MSFlexGrid1()->isHidden();
               }});
    SummaryReportWindow w(app.state(), ReportFamily::purchase(), kinds);
    window = &w;
    w.Str_Cxmc = u"测试"_s;
    w.load();
    EXPECT_TRUE(visibleDuringFill);
}

TEST_F(PurchaseWindowTest, AFailingKindShowsTheErrorAndLeavesNoReport)
{
    ReportKindRegistry kinds;
    // The kind writes a row and then runs a statement against a table that does not exist, so the
    // fill fails after it has already touched the grid.
    kinds.add({.name = u"坏"_s, .columns = {{u"甲"_s, 1000}}, .fill = [](const ReportContext &c, ReportGrid &g) {
                   g.addRow();
                   forEachReportRow(c.db, u"SELECT nothing FROM nowhere"_s, {}, [](const QSqlQuery &) {});
               }});
    SummaryReportWindow w(app.state(), ReportFamily::purchase(), kinds);
    w.Str_Cxmc = u"坏"_s;
    QString shown;
    // The zero timer fires inside the modal loop of the error box that load() opens, reads its
    // text and accepts it, so load() can return.
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    w.load();
    EXPECT_FALSE(shown.isEmpty());
    // The row written before the statement failed is not shown, printed or exported.
    EXPECT_EQ(w.grid().rows(), 0);
    EXPECT_EQ(w.UCPageOut1()->GridPage, nullptr);
    // The title still names the kind that failed.
    EXPECT_EQ(w.UCGraphStone1()->Str_Label1(), u"进货报表_____坏"_s);
}

TEST_F(PurchaseWindowTest, WithoutTheCostRightTheCostColumnsAreHiddenButFilled)
{
    // Clearing SecCB for 进货报表 withdraws the cost right before the window opens.
    app.db().exec(u"UPDATE FzUserQx SET SecCB = 0 WHERE XTMC = '进货报表'"_s);
    const auto w = open(u"进货日报表"_s);
    const ReportGrid &g = w->grid();
    // Columns 8, 10 and 14 get zero width yet keep their text; the total row is checked at column
    // 10 in place of 8.
    for (int c : {8, 10, 14}) {
        EXPECT_EQ(g.colWidth(c), 0);
        EXPECT_FALSE(g.text(1, c).isEmpty());
        EXPECT_FALSE(g.text(g.rows() - 1, c == 8 ? 10 : c).isEmpty());
    }
    // These come from J1: a cost of 8.00, 10 × 8.00 = 80.00, and 72.00 − 80.00 = −8.00.
    EXPECT_EQ(g.text(1, 8), u"8.00"_s);
    EXPECT_EQ(g.text(1, 10), u"80.00"_s);
    EXPECT_EQ(g.text(1, 14), u"-8.00"_s);
}

// The opener through the real dialog: a supplier typed and found, returns included, 确定; and
// 取消, which opens nothing.
TEST_F(PurchaseWindowTest, OpenJhbbEndToEnd)
{
    // Each pass queues a zero timer that finds the modal dialog Open_Jhbb shows, picks C2 with
    // returns included, and presses 确定 or 取消.
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        QTimer::singleShot(0, [confirm] {
            auto *d = qobject_cast<Frmcg_Repcgtjxz *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->UC_KH1()->Text1()->setText(u"C2"_s);
            d->UC_KH1()->lookUpTypedCode();
            d->OpTh(1)->setChecked(true);
            (confirm ? d->CommandOK() : d->CommandCL())->click();
        });
        // Open_Jhbb hands back a window only when 确定 was pressed, and nullptr on 取消; the
        // unique_ptr owns whatever comes back.
        std::unique_ptr<QWidget> opened(Open_Jhbb(app.state(), nullptr, u"进货日报简表"_s));
        auto *w = qobject_cast<Frmcg_Repcgtj *>(opened.get());
        ASSERT_EQ(w != nullptr, confirm);
        if (!w)
            continue;
        EXPECT_EQ(w->Str_Cxmc, u"进货日报简表"_s);
        EXPECT_EQ(w->Date_Qc, QDate(2004, 9, 1));
        EXPECT_FALSE(w->BO_FL);
        const ReportGrid &g = w->grid();
        // C2's receipt and return of 2004/09/02 net to nothing; no 小计 with the box unticked.
        ASSERT_EQ(g.rows(), 3);
        EXPECT_EQ(g.text(1, 2), u"SP-02"_s);
        EXPECT_EQ(g.text(1, 5), u"0"_s);
        EXPECT_EQ(g.text(1, 8), u"0.00"_s);
        EXPECT_EQ(g.text(2, 1), u"合计"_s);
        // The window comes back unshown; showing it is left to the caller.
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(PurchaseWindowTest, ADailyReportPrintsToPdf)
{
    const auto w = open(u"进货日报表"_s);
    // Page texts are joined with a form feed so that one search covers the whole document.
    const QString text = test::reportPdfPages(*w).join(u'\f');
    EXPECT_TRUE(text.contains(u"进货报表_____进货日报表"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"2004/09/01 起"_s));
    EXPECT_TRUE(text.contains(u"2004/09/01 SP-01"_s));
    EXPECT_TRUE(text.contains(u"小计"_s) && text.contains(u"合计"_s));
}
