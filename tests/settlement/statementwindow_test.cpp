// The statement criteria dialogs and windows on screen (offscreen platform).
#include "statementfixture.h"

#include "controls/ui/banners.h"
#include "controls/ui/twips.h"
#include "controls/ui/uc_date.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_ks.h"
#include "masterdata/ui/uc_zy.h"
#include "output/ui/reportgridview.h"
#include "output/ui/ucpageout.h"
#include "settlement/ui/statementcriteriadialog.h"
#include "settlement/ui/statementwindow.h"
#include "support/reportwindowchecks.h"
#include "support/uitestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace jxc;
using namespace jxc::test;

namespace {

// Fixture for the statement windows and their criteria dialogs; the helpers it calls unqualified
// (db, add, day, q, app) come from StatementData or the test support headers.
class StatementWindows : public ::testing::Test, protected StatementData {
protected:
    // Adds one sale of 100 on the 5th for each of three customer codes and one purchase of 100 for
    // each of three supplier codes, so each side's summary has three partners.
    void threeCustomersAndSuppliers()
    {
        // C03 is inserted here because the purchase loop below posts a voucher against it.
        db().exec(q("INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('C03', '三厂')"));
        for (const char *c : {"K01", "K02", "10"})
            add({.SYH = q("S") + q(c), .PZLX = q("销售单"), .RQ = day(5), .KHBH = q(c), .amount = q("100")});
        for (const char *c : {"C01", "C02", "C03"})
            add({.SYH = q("P") + q(c), .PZLX = q("进货单"), .RQ = day(5), .KHBH = q(c), .amount = q("100")});
    }

    // Builds a statement window without its criteria dialog by filling the same public fields the
    // dialog hands over, then loading. By default the range is day 1 to day 31.
    std::unique_ptr<StatementWindow> window(StatementSide side, const QString &kind, QDate from = day(1),
                                            QDate to = day(31))
    {
        std::unique_ptr<StatementWindow> w;
        if (side == StatementSide::Customer)
            w = std::make_unique<FrmXs_Khdzb>(app.state());
        else
            w = std::make_unique<FrmCg_CsJyb>(app.state());
        // Only the end date goes into the criteria. The confirm test below shows the clause holds
        // just the `RQ <=` bound; the from-date reaches the window separately as Date_Qc.
        StatementCriteria c{.Date_Qm = to};
        const StatementWhere where = c.GetWhere(w->spec());
        w->Date_Qc = from;
        w->Date_Qm = to;
        w->Str_Where = where.Str_Where;
        w->Str_Cxmc = kind;
        w->whereFilter = where.filter;
        // load reads every field set above, so it must come after them.
        w->load();
        return w;
    }
};

TEST_F(StatementWindows, TitleCaptionAndTheKindCompared)
{
    threeCustomersAndSuppliers();
    // The caption for the default range. Only the customer summary with rows shows a record count
    // in its place.
    const QString dates = q("查询日期:  2026/12/01 起  截止 2026/12/31");
    struct Case {
        StatementSide side;
        const char *kind;
        const char *title;
        QString caption;
        int rows; // grid rows
    };
    // The summary has 5 grid rows for 3 partners. The detail is written as 1 + 3 × 3: one extra
    // row plus three rows for each of the three partners.
    const Case cases[] = {
        {StatementSide::Customer, "客户交易汇总", "客户往来_____客户交易汇总", q("共有记录：3"), 5},
        {StatementSide::Customer, "客户交易明细", "客户往来_____客户交易明细", dates, 1 + 3 * 3},
        {StatementSide::Supplier, "厂商交易汇总", "厂商往来_____厂商交易汇总", dates, 5},
        {StatementSide::Supplier, "厂商交易明细", "厂商往来_____厂商交易明细", dates, 1 + 3 * 3},
        // Compared exactly: another side's kind, a trailing blank or anything else fills nothing.
        {StatementSide::Customer, "厂商交易汇总", "客户往来_____厂商交易汇总", dates, 0},
        {StatementSide::Supplier, "厂商交易明细 ", "厂商往来_____厂商交易明细 ", dates, 0},
        {StatementSide::Customer, "", "客户往来_____", dates, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const auto w = window(c.side, q(c.kind));
        // The title strip's first label is the side prefix, five underscores and the kind exactly
        // as passed, so a wrong kind still shows up in the title.
        EXPECT_EQ(w->UCGraphStone1()->Str_Label1(), q(c.title));
        EXPECT_EQ(w->UCGraphStone1()->Str_Label3(), c.caption);
        EXPECT_EQ(w->grid().rows(), c.rows);
        // The page-output bar prints this window's own grid, with the title as its heading and an
        // empty subtitle.
        EXPECT_EQ(w->UCPageOut1()->GridPage, &w->grid());
        EXPECT_EQ(w->UCPageOut1()->Str_BT, q(c.title));
        EXPECT_EQ(w->UCPageOut1()->Str_Fbt, QString());
        EXPECT_EQ(w->windowTitle(), w->spec().windowCaption);
    }
}

// With no vouchers the summary shows the date range rather than a count of 0, and the grid keeps a
// single row.
TEST_F(StatementWindows, CustomerSummaryWithoutRowsKeepsTheDateCaption)
{
    const auto w = window(StatementSide::Customer, q("客户交易汇总"), day(3), day(9));
    EXPECT_EQ(w->UCGraphStone1()->Str_Label3(), q("查询日期:  2026/12/03 起  截止 2026/12/09"));
    EXPECT_EQ(w->grid().rows(), 1);
}

// 800 × 600 pixels is 12000 × 9000 twips, so 15 twips per pixel. The grid is the window less 50
// twips wide and less 1350 twips high, and it is resized only above the thresholds that
// gridSizeFor checks.
TEST_F(StatementWindows, GridPlacedAndResizedByTheThresholds)
{
    for (const StatementSide side : {StatementSide::Customer, StatementSide::Supplier}) {
        const auto w = window(side, StatementSpec::of(side).summaryKind);
        QWidget *grid = w->MSFlexGrid1();
        // The two sides place the grid one pixel apart. The checks after each resize show the
        // position never moves.
        const QPoint origin = side == StatementSide::Customer ? QPoint(2, 65) : QPoint(1, 64);
        EXPECT_EQ(grid->pos(), origin);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->resize(800, 600); // 12000 × 9000 twips
        EXPECT_EQ(grid->size(), QSize(twips(12000 - 50), twips(9000 - 1350)));
        // The output bar 360 twips high, the title strip 585 below it, both as wide as the window.
        EXPECT_EQ(w->UCPageOut1()->geometry(), QRect(0, 0, 800, twips(360)));
        EXPECT_EQ(w->UCGraphStone1()->geometry(), QRect(0, twips(360), 800, twips(585)));
        // 133 px × 15 = 1995 twips, not above 2000, so the grid keeps the size from the previous
        // resize even though the width also changed.
        w->resize(700, 133); // 1995 twips high: at or below the threshold nothing changes
        EXPECT_EQ(grid->size(), QSize(twips(12000 - 50), twips(9000 - 1350)));
        w->resize(700, 134); // 2010 twips
        // Both sides pass here: 700 px is 10500 twips wide, and 2010 − 1350 = 660 twips high.
        EXPECT_EQ(grid->size(), QSize(twips(10500 - 50), twips(2010 - 1350)));
        EXPECT_EQ(grid->pos(), origin);
    }
    // The exact thresholds, in twips.
    EXPECT_FALSE(ReportWindow::gridSizeFor(QSize(5000, 2000), 1350));
    EXPECT_FALSE(ReportWindow::gridSizeFor(QSize(200, 5000), 1350));
    EXPECT_EQ(ReportWindow::gridSizeFor(QSize(201, 2001), 1350), QSize(151, 651));
}

// Two windows of the same side are loaded with different kinds and ranges. Each keeps its own
// caption, grid and page-output binding, which shows the load does not share state through the
// side.
TEST_F(StatementWindows, TwoWindowsStandApartAndDoubleClickChangesNothing)
{
    threeCustomersAndSuppliers();
    const auto summary = window(StatementSide::Customer, q("客户交易汇总"));
    const auto detail = window(StatementSide::Customer, q("客户交易明细"), day(6), day(20));
    EXPECT_EQ(summary->UCGraphStone1()->Str_Label3(), q("共有记录：3"));
    EXPECT_EQ(detail->UCGraphStone1()->Str_Label3(), q("查询日期:  2026/12/06 起  截止 2026/12/20"));
    EXPECT_EQ(summary->grid().rows(), 5);
    EXPECT_EQ(detail->grid().text(1, 10), q("100.00")); // brought forward to the 6th
    EXPECT_EQ(summary->UCPageOut1()->GridPage, &summary->grid());
    EXPECT_EQ(detail->UCPageOut1()->GridPage, &detail->grid());

    // visualRect only gives a usable cell rectangle once the window is shown and exposed, so the
    // click waits for that.
    summary->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(summary.get()));
    const QStringList before = rowsOf(summary->grid());
    ReportGridView *view = summary->MSFlexGrid1();
    const QRect cell = view->visualRect(view->model()->index(1, 1));
    // Double-clicks a data cell. The rows are compared before and after, and no modal dialog may
    // be left open.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(rowsOf(summary->grid()), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(StatementWindows, ABalanceTooLargeToHoldIsSaidInTheWindow)
{
    // Each receipt fits; their running balance does not.
    for (const char *number : {"R1", "R2"})
        add({.SYH = q(number), .PZLX = q("收款单"), .RQ = day(5), .KHBH = q("K01"), .amount = q("500000000000000")});
    for (const char *kind : {"客户交易汇总", "客户交易明细"}) {
        SCOPED_TRACE(kind);
        SeenMessage said;
        // said receives the text and icon of the next message instead of a box waiting for a
        // click.
        recordNextMessage(said);
        std::unique_ptr<StatementWindow> w;
        // The overflow has to arrive as a message, not as an exception out of building or loading
        // the window.
        ASSERT_NO_THROW(w = window(StatementSide::Customer, q(kind)));
        // Added up in the query or in the running balance, depending on the engine and the kind.
        EXPECT_TRUE(said.text.startsWith(q("金额超出范围"))) << said.text.toStdString();
        EXPECT_EQ(said.icon, QMessageBox::Critical);
        // The rows read before the balance ran past the range are not shown, printed or exported.
        expectNoReport(*w);
    }
}

// ---- The criteria dialogs -----------------------------------------------------------------------

TEST_F(StatementWindows, CriteriaDialogDefaultsAndLayoutOfBothSides)
{
    // The caption and the code and name labels that differ between the two sides; all other labels
    // are shared.
    struct Case {
        StatementSide side;
        const char *caption;
        const char *code;
        const char *name;
    };
    for (const Case &c : {Case{StatementSide::Customer, "客户交易表条件", "客户编号 为", "客户名称 为"},
                          Case{StatementSide::Supplier, "厂商交易表", "厂商编号 为", "厂商名称 为"}}) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<StatementCriteriaDialog> d;
        if (c.side == StatementSide::Customer)
            d = std::make_unique<FrmXs_Khdzbxz>(app.state());
        else
            d = std::make_unique<FrmCg_CsJybXz>(app.state());
        EXPECT_EQ(d->windowTitle(), q(c.caption));
        // Bo_Cx stays false until OK is clicked. The first option (summary) is the default, and
        // the second option's text is the detail kind that confirm hands over as Str_Cxmc.
        EXPECT_FALSE(d->Bo_Cx);
        EXPECT_TRUE(d->OpCx[0]->isChecked());
        EXPECT_EQ(d->OpCx[1]->text(), d->spec().detailKind);
        // The default range is the whole open month, here 2026/12/01 to 12/31.
        EXPECT_EQ(d->UC_date1->date(), QDate(2026, 12, 1));
        EXPECT_EQ(d->UC_date2->date(), QDate(2026, 12, 31));
        EXPECT_TRUE(d->Text1->text().isEmpty());
        EXPECT_FALSE(d->Check1->isChecked());
        EXPECT_TRUE(d->UC_ZY1->UCBH().isEmpty());
        // UC_ZY1 reports its look flag through a method, while the partner picker exposes UClook
        // as a field.
        EXPECT_FALSE(d->UC_ZY1->UClook());
        EXPECT_FALSE(d->partnerPicker()->UClook);
        EXPECT_EQ(d->CommandOK->text(), q("&O 确定"));
        EXPECT_EQ(d->CommandCL->text(), q("&C 取消"));
        QStringList labels;
        for (const QLabel *l : d->findChildren<QLabel *>())
            labels << l->text();
        for (const char *text :
             {"报表类型:", "查询条件:", "开票日期 从", "截止", c.code, c.name, "销售人员 为", "摘    要 为"})
            EXPECT_TRUE(labels.contains(q(text))) << text;
        // "或" beside the name box on the customer side, beside the code picker on the supplier's.
        const int orRow = d->Check1->geometry().center().y();
        const QWidget *beside = c.side == StatementSide::Customer ? static_cast<QWidget *>(d->Text1)
                                                                  : static_cast<QWidget *>(d->partnerPicker());
        EXPECT_EQ(orRow, beside->geometry().center().y());
    }
}

// A criteria dialog opened after another workstation has moved the open month (a reversal of
// the closing) offers the month open as stored, not the one this workstation loaded.
TEST_F(StatementWindows, CriteriaDialogOffersTheMonthOpenAsStoredWhenItOpens)
{
    // The month before the one this app loaded. `other` opens the same database path, stands for
    // the second workstation, and stores that month as open.
    const QDate back = app.state().Date_CurQc.addMonths(-1);
    test::TempApp other(app.path());
    test::openPeriod(other.state(), back.year(), back.month());
    for (const StatementSide side : {StatementSide::Customer, StatementSide::Supplier}) {
        std::unique_ptr<StatementCriteriaDialog> d;
        if (side == StatementSide::Customer)
            d = std::make_unique<FrmXs_Khdzbxz>(app.state());
        else
            d = std::make_unique<FrmCg_CsJybXz>(app.state());
        // From the first day of the stored month to its last day, e.g. back = 1 Nov gives 1 Nov to
        // 30 Nov. Both dialogs are built after the other workstation's change.
        EXPECT_EQ(d->UC_date1->date().toString(Qt::ISODate), back.toString(Qt::ISODate));
        EXPECT_EQ(d->UC_date2->date().toString(Qt::ISODate), back.addMonths(1).addDays(-1).toString(Qt::ISODate));
    }
}

TEST_F(StatementWindows, PickingAPartnerFillsTheNameBox)
{
    FrmXs_Khdzbxz customer(app.state());
    // lookUpTypedCode resolves the typed code and copies the partner's name into Text1, replacing
    // what was there before.
    customer.UC_KH1->setUCKH(q("K01"));
    customer.UC_KH1->lookUpTypedCode();
    EXPECT_EQ(customer.Text1->text(), q("华联商厦"));
    customer.UC_KH1->setUCKH(q("K03")); // a customer without a name empties the box
    customer.UC_KH1->lookUpTypedCode();
    EXPECT_EQ(customer.Text1->text(), QString());

    FrmCg_CsJybXz supplier(app.state());
    supplier.UC_KS1->setUCKS(q("C01"));
    supplier.UC_KS1->lookUpTypedCode();
    EXPECT_EQ(supplier.Text1->text(), q("精工五金厂"));
}

// Confirm hands over five results: Bo_Cx, Str_Cxmc, Date_Qc, Date_Qm and Str_Where, with
// whereFilter alongside.
TEST_F(StatementWindows, ConfirmHandsOverTheFiveResultsCancelNothing)
{
    FrmXs_Khdzbxz d(app.state());
    d.OpCx[1]->setChecked(true);
    // Reversed dates are not refused. They pass through to Date_Qc and Date_Qm unchanged.
    d.UC_date1->setDate(day(20)); // after the to-date: accepted as it is
    d.UC_date2->setDate(day(10));
    d.UC_KH1->setUCKH(q("K01"));
    d.UC_KH1->lookUpTypedCode();
    d.Check1->setChecked(true);
    // A memo of blanks adds no condition, as the expected clause shows.
    d.Text2->setText(q("  "));
    QTest::mouseClick(d.CommandOK, Qt::LeftButton);
    EXPECT_TRUE(d.Bo_Cx);
    EXPECT_EQ(d.Str_Cxmc, q("客户交易明细"));
    EXPECT_EQ(d.Date_Qc, day(20));
    EXPECT_EQ(d.Date_Qm, day(10));
    // Only the to-date is in the clause. Because Check1 is checked, the code and the looked-up
    // name are joined with Or inside one group.
    EXPECT_EQ(d.Str_Where, q(" AND (((FzCw_Pzk.RQ) <= #2026/12/10# ))AND ((FzCw_Pzk.KHBH) Like 'K01' Or "
                             "(JcxxKH.KHMC) Like '华联商厦' )"));
    EXPECT_EQ(d.whereFilter.params.size(), 3);

    FrmCg_CsJybXz cancelled(app.state());
    cancelled.show();
    // Cancel and the title bar's close box both leave Bo_Cx false, so the caller opens no window.
    QTest::mouseClick(cancelled.CommandCL, Qt::LeftButton);
    EXPECT_FALSE(cancelled.Bo_Cx);
    FrmCg_CsJybXz closed(app.state());
    closed.show();
    closed.close(); // the title bar's close box
    EXPECT_FALSE(closed.Bo_Cx);
}

// ---- Through the task dispatcher ----------------------------------------------------------------

class StatementTasks : public StatementWindows {
protected:
    // Registers one report factory per side under the spec's task name, then shows the main window
    // so the dispatcher has an MDI area to open windows in.
    void SetUp() override
    {
        for (const StatementSide side : {StatementSide::Customer, StatementSide::Supplier})
            registry.addReport(StatementSpec::of(side).taskName,
                               [side](AppState &s, QWidget *owner, const QString &) -> QWidget * {
                                   return StatementWindow::open(s, owner, side);
                               });
        main = std::make_unique<Mfrmqkjxc>(app.state(), registry);
        main->show();
    }

    // Opens the task and runs `drive` on its criteria dialog while it is shown modally.
    void openWith(const QString &task, const std::function<void(StatementCriteriaDialog *)> &drive)
    {
        // The dialog opened by OpenTask runs its own modal loop; the zero timer fires inside that
        // loop and finds the dialog as the active modal widget. If there is none, the ASSERT
        // leaves only the lambda, drive never runs, and driven stays false.
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<StatementCriteriaDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            driven = true;
            drive(d);
        });
        main->dispatcher().OpenTask(task);
        EXPECT_TRUE(driven);
    }

    // Subwindows holding anything other than a StatementWindow are skipped.
    QList<StatementWindow *> windows() const
    {
        QList<StatementWindow *> out;
        for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
            if (auto *w = qobject_cast<StatementWindow *>(sub->widget()))
                out << w;
        return out;
    }

    TaskRegistry registry;
    std::unique_ptr<Mfrmqkjxc> main;
};

// Opening the payable task shows the supplier dialog. Confirming with the detail kind opens one
// maximised window that shows the 800 purchase.
TEST_F(StatementTasks, ConfirmedOpensAWindowCancelledOnlyRecordsTheTask)
{
    add({.SYH = q("P1"), .PZLX = q("进货单"), .RQ = day(5), .KHBH = q("C01"), .amount = q("800")});
    openWith(q("应付帐款表"), [](StatementCriteriaDialog *d) {
        EXPECT_EQ(d->windowTitle(), q("厂商交易表"));
        d->OpCx[1]->setChecked(true);
        d->CommandOK->click();
    });
    ASSERT_EQ(windows().size(), 1);
    StatementWindow *w = windows().first();
    EXPECT_EQ(w->objectName(), q("FrmCg_CsJyb"));
    EXPECT_EQ(w->UCGraphStone1()->Str_Label1(), q("厂商往来_____厂商交易明细"));
    EXPECT_EQ(w->grid().text(2, 8), q("800.00"));
    EXPECT_TRUE(w->parentWidget()->isMaximized());

    // A cancelled dialog opens no window, but the dispatcher still records the task, and the
    // history lists the newest task first.
    openWith(q("应收帐款表"), [](StatementCriteriaDialog *d) { d->CommandCL->click(); });
    EXPECT_EQ(windows().size(), 1);
    EXPECT_EQ(main->dispatcher().history().entries(), (QStringList{q("应收帐款表"), q("应付帐款表")}));
}

} // namespace
