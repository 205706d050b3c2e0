/*
 * Drives the sales report criteria dialog and the report window it opens, against a small seeded
 * database. The fixture seeds one open period and two sales documents; open() fills in and
 * confirms a dialog, then builds a window from it through openSalesReportWindow, the path the
 * application takes. Tests check the window's titles, grid captions, row counts and column widths,
 * with cost columns following the user's right. They also check how the date boxes accept or
 * refuse typed dates, PDF output read back with pdftotext, and failures shown as recorded message
 * boxes instead of escaping as exceptions.
 */
#include "controls/lookuplist.h"
#include "controls/ui/banners.h"
#include "controls/ui/uc_date.h"
#include "core/currency.h"
#include "masterdata/ui/uc_listsp.h"
#include "output/gridpagelayout.h"
#include "output/reportoutput.h"
#include "output/ui/reportgridview.h"
#include "output/ui/ucpageout.h"
#include "reports/ui/reportcriteriadialog.h"
#include "reports/ui/summaryreportwindow.h"

#include "reportpdf.h"
#include "salesfixture.h"
#include "support/dateboxchecks.h"
#include "support/reportwindowchecks.h"
#include "support/testsupport.h"
#include "support/uitestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// gtest builds a fresh fixture for every test, so each test starts from the same seeded period and
// documents.
class ReportWindowTest : public ::testing::Test {
protected:
    ReportWindowTest()
    {
        // Opening September 2004 gives the dialog its default range, 2004/09/01 to 2004/09/30,
        // which many expectations below repeat.
        test::openPeriod(app.state(), 2004, 9);
        test::SalesFixture f(app.db());
        f.goods(u"SP-01"_s, u"衬衫"_s, u"件"_s, u"12.00"_s, u"8.00"_s);
        f.goods(u"SP-02"_s, u"长裤"_s, u"条"_s, u"20.00"_s, u"15.00"_s);
        f.customer(u"K2"_s, u"甲公司"_s);
        // X1 names no partner, while X2 below goes to K2; the customer statistics therefore shows
        // two customers with one goods each.
        f.document({.number = u"X1"_s, .date = {2004, 9, 1}});
        // 10 at 10.80 comes to 108.00; together with X2's 20.00 the reports total 128.00, the
        // figure the PDF tests look for.
        f.line({.number = u"X1"_s,
                .goods = u"SP-01"_s,
                .quantity = 10,
                .price = u"10.80"_s,
                .discount = 90,
                .amount = u"108.00"_s});
        f.document({.number = u"X2"_s, .date = {2004, 9, 2}, .partner = u"K2"_s});
        f.line({.number = u"X2"_s, .goods = u"SP-02"_s, .quantity = 1, .price = u"20.00"_s, .amount = u"20.00"_s});
    }

    // The window as the opener makes it: a confirmed dialog, then the window loaded with `kind`.
    std::unique_ptr<FrmXs_RepXshz> open(const QString &kind, const std::function<void(FrmXs_RepXsHzxz &)> &choose = {})
    {
        // The dialog lives only for this call, while the returned window outlives it.
        FrmXs_RepXsHzxz dialog(app.state());
        // choose runs before the click, so it can change criteria or break a table so that the
        // confirm or the window's load fails.
        if (choose)
            choose(dialog);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from functions
        // returning void.
        dialog.CommandOK()->click();
        EXPECT_TRUE(dialog.Bo_Cx);
        // Taking ownership here; the pointer may be null when the window refuses to open, as the
        // rights failure test expects.
        return std::unique_ptr<FrmXs_RepXshz>(openSalesReportWindow(app.state(), dialog, kind));
    }

    // Clearing SecCB on this row removes the right to see costs, which the cost columns read when
    // a window loads.
    void denyCosts() { app.db().exec(u"UPDATE FzUserQx SET SecCB = 0 WHERE XTMC = '销货报表'"_s); }

    test::TempApp app;
};

// Header captions from row 0, starting at column 1 because column 0 has zero width and carries no
// caption.
QStringList captions(const ReportGrid &g)
{
    QStringList out;
    for (int c = 1; c < g.cols(); ++c)
        out.append(g.text(0, c));
    return out;
}

} // namespace

TEST_F(ReportWindowTest, CustomerStatisticsTitleCaptionAndColumns)
{
    const auto w = open(u"客户统计表"_s);
    EXPECT_EQ(w->windowTitle(), u"销货报表"_s);
    EXPECT_EQ(w->UCGraphStone1()->Str_Label1(), u"销货报表_____客户统计表"_s);
    EXPECT_EQ(w->UCGraphStone1()->Str_Label3(), u"查询日期:  2004/09/01 起  截止 2004/09/30"_s);
    EXPECT_EQ(w->UCPageOut1()->Str_BT, u"销货报表_____客户统计表"_s);
    EXPECT_EQ(w->UCPageOut1()->Str_Fbt, u"查询日期:  2004/09/01 起  截止 2004/09/30"_s);
    // The output bar prints the window's own grid, not a copy, so printing through the bar shows
    // what the window shows.
    EXPECT_EQ(w->UCPageOut1()->GridPage, &w->grid());
    const ReportGrid &g = w->grid();
    EXPECT_EQ(captions(g), (QStringList{u"客户编号"_s, u"客户名称"_s, u"货品编号"_s, u"货品名称"_s, u"单位"_s,
                                        u"数量"_s, u"单价"_s, u"货款金额"_s, u"税额"_s, u"价税金额"_s, u"折让金额"_s}));
    EXPECT_EQ(g.colWidth(0), 0);
    // Grid sizes are in twips, the same unit as gridSizeFor below.
    EXPECT_EQ(g.rowHeight(0), 400);
    EXPECT_EQ(g.rows(), 6); // two customers of one goods each: each row and its 小计, then 合计
    EXPECT_TRUE(w->MSFlexGrid1()->isVisibleTo(w.get()));
}

TEST_F(ReportWindowTest, SalesmanStatisticsNamesItsFirstColumns)
{
    const auto w = open(u"业绩统计表"_s);
    EXPECT_EQ(captions(w->grid()).mid(0, 3), (QStringList{u"工作编号"_s, u"销售人员"_s, u"货品编号"_s}));
    EXPECT_EQ(w->grid().colWidth(2), 1200);
    EXPECT_EQ(w->grid().colWidth(11), 1000);
}

// Only exact kind names build a report: the trailing space in the second name is enough to leave
// the 2×2 design grid empty. The label still appends the name as given.
TEST_F(ReportWindowTest, NamesThatAreNoKindKeepTheDesignGrid)
{
    for (const QString &kind : {u""_s, u"销售日报表 "_s, u"销售明细"_s, u"进货日报表"_s}) {
        SCOPED_TRACE(kind.toStdString());
        const auto w = open(kind);
        const ReportGrid &g = w->grid();
        EXPECT_EQ(g.rows(), 2);
        EXPECT_EQ(g.cols(), 2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                EXPECT_TRUE(g.text(r, c).isEmpty());
        EXPECT_EQ(w->UCGraphStone1()->Str_Label1(), u"销货报表_____"_s + kind);
        EXPECT_EQ(w->UCPageOut1()->Str_Fbt, u"查询日期:  2004/09/01 起  截止 2004/09/30"_s);
    }
}

// Without the right, cost columns 8, 12 and 15 keep their captions but get width 0; column 9 is
// checked as a neighbour that never changes.
TEST_F(ReportWindowTest, TheStatisticsCostColumnsFollowTheRight)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        // The loop runs the allowed pass first, so this update affects only the second window.
        if (!right)
            denyCosts();
        const auto w = open(u"销售统计表"_s);
        const ReportGrid &g = w->grid();
        ASSERT_EQ(g.cols(), 16);
        EXPECT_EQ(g.text(0, 8), u"进价"_s);
        EXPECT_EQ(g.text(0, 12), u"进价金额"_s);
        EXPECT_EQ(g.text(0, 15), u"进销差额"_s);
        EXPECT_EQ(g.colWidth(8), right ? 1200 : 0);
        EXPECT_EQ(g.colWidth(12), right ? 1000 : 0);
        EXPECT_EQ(g.colWidth(15), right ? 1000 : 0);
        EXPECT_EQ(g.colWidth(9), 1200);
    }
}

// Six rows here are: header, X1's line, 小计, X2's line, 小计, 合计, with one subtotal per day.
TEST_F(ReportWindowTest, TheDailyReportReadsTheBoxAndTheRightAtLoad)
{
    denyCosts();
    const auto w = open(u"销售日报表"_s);
    const ReportGrid &g = w->grid();
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.text(2, 1), u"小计"_s);
    EXPECT_EQ(g.text(5, 1), u"合计"_s);
    // Without the right, the cost column is not only hidden but left unfilled.
    EXPECT_EQ(g.colWidth(14), 0);
    EXPECT_TRUE(g.text(1, 14).isEmpty());
    // Unticking "小计" afterwards changes nothing.
    EXPECT_TRUE(w->Check1()->isChecked());
    // The grid is built once at load, so this box is read only then.
    w->Check1()->setChecked(false);
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.text(2, 1), u"小计"_s);
}

TEST_F(ReportWindowTest, TheGridFollowsTheWindowAboveTheThresholds)
{
    // The grid follows the window only above 200 wide and 2000 high; above both, it gets the
    // window size less 50 and less 1350, so 201 × 2001 gives 151 × 651.
    EXPECT_FALSE(ReportWindow::gridSizeFor({200, 3000}, 1350));
    EXPECT_FALSE(ReportWindow::gridSizeFor({3000, 2000}, 1350));
    EXPECT_EQ(ReportWindow::gridSizeFor({201, 2001}, 1350), QSize(151, 651));
    const auto w = open(u"销售日报表"_s);
    w->show();
    w->resize(600, 400); // 9000 × 6000 twips
    QCoreApplication::processEvents();
    // 9000 − 50 = 8950 twips is about 597 pixels and 6000 − 1350 = 4650 is 310, at 15 twips per
    // pixel.
    EXPECT_EQ(w->MSFlexGrid1()->geometry(), QRect(0, 65, 597, 310));
}

TEST_F(ReportWindowTest, TwoWindowsStandApart)
{
    const auto daily = open(u"销售日报表"_s);
    // K2 from 2004/09/02 keeps only X2: header, its SP-02 line, 小计 and 合计 make four rows.
    const auto customer = open(u"销售日报表"_s, [](FrmXs_RepXsHzxz &d) {
        d.UC_KH1()->Text1()->setText(u"K2"_s);
        d.UC_date1()->setDate(QDate(2004, 9, 2));
    });
    EXPECT_EQ(daily->grid().rows(), 6);
    EXPECT_EQ(customer->grid().rows(), 4);
    EXPECT_EQ(customer->grid().text(1, 2), u"SP-02"_s);
    EXPECT_EQ(customer->UCGraphStone1()->Str_Label3(), u"查询日期:  2004/09/02 起  截止 2004/09/30"_s);
    EXPECT_EQ(daily->UCGraphStone1()->Str_Label3(), u"查询日期:  2004/09/01 起  截止 2004/09/30"_s);
    // Each window owns its grid, so the two output bars print different grids.
    EXPECT_NE(daily->UCPageOut1()->GridPage, customer->UCPageOut1()->GridPage);
}

TEST_F(ReportWindowTest, TheDialogStartsFromTheDefaults)
{
    // The colour is added before the dialog is built, so the lists must be read at construction.
    app.db().exec(u"INSERT INTO fzspys (SPYS) VALUES ('红')"_s);
    FrmXs_RepXsHzxz d(app.state());
    EXPECT_EQ(d.windowTitle(), u"销货报表"_s);
    EXPECT_FALSE(d.Bo_Cx);
    EXPECT_EQ(d.UC_date1()->C_MASK_DATE(), u"2004/09/01"_s);
    EXPECT_EQ(d.UC_date2()->C_MASK_DATE(), u"2004/09/30"_s);
    EXPECT_EQ(d.Combo2()->itemText(0), u"(全部)"_s);
    EXPECT_EQ(d.Combo2()->count(), 3); // 仓库, 门店
    EXPECT_EQ(d.Combo2()->currentText(), u"(全部)"_s);
    EXPECT_FALSE(d.Combo2()->isEditable());
    EXPECT_TRUE(d.Combo3()->isEditable());
    EXPECT_EQ(d.Combo3()->currentText(), u"(全部)"_s);
    // Counting from the table keeps the check independent of how many colours the database ships
    // with.
    const int colours = app.db().scalar(u"SELECT count(*) FROM fzspys"_s).toInt();
    EXPECT_EQ(d.Combo5()->count(), colours + 1);
    EXPECT_EQ(d.Combo5()->itemText(0), u"(全部)"_s);
    EXPECT_TRUE(d.Combo5()->findText(u"红"_s) > 0);
    EXPECT_TRUE(d.OpSh(0)->isChecked());
    EXPECT_TRUE(d.OpTh(0)->isChecked());
    EXPECT_FALSE(d.Check1()->isChecked());
    EXPECT_FALSE(d.Check2()->isChecked());
    d.CommandOK()->click();
    EXPECT_TRUE(d.Bo_Cx);
    // With both radio groups at their first buttons, the clause holds the date range plus XSZT = 1
    // and XSLB = 0.
    EXPECT_EQ(d.Str_WhereSql.text(), u"  (((Xs_xsd.KPRQ) Between  #2004/09/01# And #2004/09/30# ))"_s +
                                         u" AND (Xs_xsd.XSZT) = 1 "_s + u" AND (Xs_xsd.XSLB) = 0 "_s);
    EXPECT_EQ(d.Date_Qc, QDate(2004, 9, 1));
    EXPECT_EQ(d.Date_Qm, QDate(2004, 9, 30));
    EXPECT_FALSE(d.BO_FL);
}

// The dialog opens on the year of its from-date. The dates typed as they are shown are the dates
// the report runs on; Alt+Down opens a date's calendar and moves neither date.
TEST_F(ReportWindowTest, TheDatesTypedAreTheDatesTheReportRunsOn)
{
    FrmXs_RepXsHzxz d(app.state());
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QDateEdit *from = d.UC_date1()->DTPicker1();
    QDateEdit *to = d.UC_date2()->DTPicker1();
    ASSERT_EQ(QApplication::focusWidget(), from);
    // Focus lands in the from box on its year section.
    EXPECT_EQ(from->currentSection(), QDateTimeEdit::YearSection);
    for (QDateEdit *box : {from, to}) {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(test::calendarShown(box));
        QTest::keyClick(box->calendarWidget(), Qt::Key_Escape);
        // Waiting because the calendar may hide only after events are processed.
        EXPECT_TRUE(QTest::qWaitFor([box] { return !test::calendarShown(box); }));
    }
    EXPECT_EQ(d.UC_date1()->C_MASK_DATE(), u"2004/09/01"_s);
    EXPECT_EQ(d.UC_date2()->C_MASK_DATE(), u"2004/09/30"_s);

    // Focused types over the shown date with separators; SelectAll replaces the whole text, and
    // digits alone, 20040912, are read as 2004/09/12.
    test::typeDate(from, test::DateEntry::Focused, u"2004/09/02"_s);
    test::typeDate(to, test::DateEntry::SelectAll, u"20040912"_s);
    d.CommandOK()->click();
    EXPECT_TRUE(d.Bo_Cx);
    EXPECT_EQ(d.Date_Qc, QDate(2004, 9, 2));
    EXPECT_EQ(d.Date_Qm, QDate(2004, 9, 12));
}

// A date typed that does not exist is refused in its box, which keeps the date it held: the range
// never runs backwards because a date became another, and Enter on the refusal runs no report.
TEST_F(ReportWindowTest, ADateThatDoesNotExistLeavesTheRangeAsItWas)
{
    FrmXs_RepXsHzxz d(app.state());
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QDateEdit *from = d.UC_date1()->DTPicker1();
    QDateEdit *to = d.UC_date2()->DTPicker1();
    // messagesOf returns the texts of message boxes shown while the lambda runs; each refusal
    // names the date as the box would show it.
    EXPECT_EQ(test::messagesOf([to] { test::typeDate(to, test::DateEntry::SelectAll, u"2004/13/01"_s); }),
              QStringList{u"日期不存在：2004/13/01"_s});
    EXPECT_EQ(test::messagesOf([from] { test::typeDate(from, test::DateEntry::SelectAll, u"20040931"_s); }),
              QStringList{u"日期不存在：2004/09/31"_s});
    // A partial 2004/0 is judged as 2004/00/01, and the Return that follows must not confirm the
    // dialog.
    EXPECT_EQ(test::messagesOf([from] {
                  test::typeDate(from, test::DateEntry::SelectAll, u"2004/0"_s);
                  QTest::keyClick(from, Qt::Key_Return);
              }),
              QStringList{u"日期不存在：2004/00/01"_s});
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Bo_Cx);
    EXPECT_EQ(d.UC_date1()->C_MASK_DATE(), u"2004/09/01"_s);
    EXPECT_EQ(d.UC_date2()->C_MASK_DATE(), u"2004/09/30"_s);
    d.CommandOK()->click();
    EXPECT_TRUE(d.Bo_Cx);
    EXPECT_EQ(d.Date_Qc, QDate(2004, 9, 1));
    EXPECT_EQ(d.Date_Qm, QDate(2004, 9, 30));
}

// A date written with 年 月 日, blanks or a doubled separator, typed or pasted in either box, is the
// date the report runs on, or is refused whole and the box keeps its date.
TEST_F(ReportWindowTest, ADateWrittenWithYearMonthDayIsTheDateTheReportRunsOn)
{
    FrmXs_RepXsHzxz d(app.state());
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QDateEdit *from = d.UC_date1()->DTPicker1();
    QDateEdit *to = d.UC_date2()->DTPicker1();
    // Both dates are reset on each pass, so every way of writing starts from the same range.
    for (const test::Writing writing : test::Writings) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.UC_date1()->setDate(QDate(2004, 9, 1));
        d.UC_date2()->setDate(QDate(2004, 9, 30));
        // The doubled separator reads as 2027/01/05 and the blanks as 2027/01/08. The entry with
        // no day is refused, so the to box keeps 2027/01/08, as the final check expects.
        test::expectWritten(from, test::writtenDate(u"2027//01/05"_s), writing);
        test::expectWritten(to, test::writtenDate(u"2027 1 8"_s), writing);
        // A refusal's message box may take activation, so the dialog is activated again before the
        // next entry.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        test::expectWritten(to, test::writtenDate(u"2027年1月日"_s), writing);
    }
    d.CommandOK()->click();
    EXPECT_TRUE(d.Bo_Cx);
    EXPECT_EQ(d.Date_Qc, QDate(2027, 1, 5));
    EXPECT_EQ(d.Date_Qm, QDate(2027, 1, 8));
}

// A date typed in part (a day alone, which the month lacks) is judged before the criteria are
// confirmed, by Alt+O as by a click on 确定: the box says so and no report runs; a day that exists
// is the date the report runs from.
TEST_F(ReportWindowTest, ADateTypedInPartIsJudgedBeforeTheReportRuns)
{
    FrmXs_RepXsHzxz d(app.state());
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QDateEdit *from = d.UC_date1()->DTPicker1();
    for (const test::Command command : {test::Command::AltLetter, test::Command::Click}) {
        SCOPED_TRACE(command == test::Command::AltLetter ? "Alt+O" : "a click on 确定");
        // ClickDay puts 31 in the day section, giving 2004/09/31, which September lacks.
        EXPECT_EQ(test::typeAndCommand(from, test::DateEntry::ClickDay, u"31"_s, command, Qt::Key_O, d.CommandOK()),
                  QStringList{u"日期不存在：2004/09/31"_s});
        EXPECT_FALSE(d.CommandOK()->isDown()) << "no report on its way";
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Bo_Cx);
        // The refused box shows its earlier date again.
        EXPECT_EQ(from->text(), u"2004/09/01"_s);
    }
    // The desktop gives the keyboard back once a message box has gone.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    test::typeDate(from, test::DateEntry::ClickDay, u"09"_s);
    QTest::keyClick(from, Qt::Key_O, Qt::AltModifier);
    // Alt+O confirms through the event loop, so the test waits for the dialog to hide.
    ASSERT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }));
    EXPECT_TRUE(d.Bo_Cx);
    EXPECT_EQ(d.Date_Qc, QDate(2004, 9, 9));
    EXPECT_EQ(d.Date_Qm, QDate(2004, 9, 30));
}

TEST_F(ReportWindowTest, CancelAndCloseLeaveNoReport)
{
    // Both cancel and a window close must leave Bo_Cx false, the flag callers read to decide
    // whether to open a report.
    FrmXs_RepXsHzxz cancelled(app.state());
    cancelled.show();
    cancelled.CommandCL()->click();
    EXPECT_FALSE(cancelled.Bo_Cx);
    EXPECT_FALSE(cancelled.isVisible());
    FrmXs_RepXsHzxz closed(app.state());
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.Bo_Cx);
}

TEST_F(ReportWindowTest, PickersBringTheirNamesAlong)
{
    FrmXs_RepXsHzxz d(app.state());
    d.show();
    // A customer code typed and found fills the name box: the And form of the pair.
    d.UC_KH1()->Text1()->setText(u"001"_s);
    // Code 001 is found in the seeded data and its name fills Text1 and the criteria.
    d.UC_KH1()->lookUpTypedCode();
    EXPECT_EQ(d.Text1()->text(), u"零售客户"_s);
    EXPECT_TRUE(d.criteria().partnerName == u"零售客户"_s);
    d.OpSh(1)->setChecked(true);
    d.OpTh(1)->setChecked(true);
    d.CommandOK()->click();
    EXPECT_TRUE(
        d.Str_WhereSql.text().contains(u"))AND ((Xs_xsd.KHBH) Like '001' And (JcxxKH.KHMC) Like '零售客户') "_s));

    // A typed goods code is not looked up; a pick from the list brings the name.
    FrmXs_RepXsHzxz g(app.state());
    g.show();
    // Focus leaving the code box must not look the code up.
    g.UC_ListSP1()->Text1()->setText(u"SP-01"_s);
    g.Text3()->setFocus();
    EXPECT_TRUE(g.Text3()->text().isEmpty());
    // The list shown on the button is replaced by one that loads and picks entry 2, which is SP-02
    // here.
    g.UC_ListSP1()->showList = [](LookupList &list) {
        list.load();
        list.click(2);
    };
    QTest::mouseClick(reinterpret_cast<QWidget *>(g.UC_ListSP1()->Uc_button1()), Qt::LeftButton);
    EXPECT_EQ(g.UC_ListSP1()->UCSP(), u"SP-02"_s);
    EXPECT_EQ(g.Text3()->text(), u"长裤"_s);
}

TEST_F(ReportWindowTest, ADailyReportPrintsToPdf)
{
    const auto w = open(u"销售日报表"_s);
    const QStringList pages = test::reportPdfPages(*w);
    // Two pages because the grid is split by columns; the title and subtitle repeat on each.
    ASSERT_EQ(pages.size(), 2); // the columns do not fit one page across
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains(u"销货报表_____销售日报表"_s)) << page.toStdString();
        EXPECT_TRUE(page.contains(u"2004/09/01 起"_s)) << page.toStdString();
    }
    EXPECT_TRUE(pages[0].contains(u"小计"_s) && pages[0].contains(u"合计"_s));
    EXPECT_TRUE(pages[0].contains(u"2004/09/01 SP-01"_s));
    EXPECT_TRUE(pages[0].contains(u"衬衫"_s));
    EXPECT_TRUE(pages[1].contains(u"进销差额"_s)) << pages[1].toStdString();
    // 128.00, which is 108.00 + 20.00, appears on the second page, among the columns that did not
    // fit the first.
    EXPECT_TRUE(pages[1].contains(u"128.00"_s));
}

TEST_F(ReportWindowTest, ACustomerStatisticsPrintsToPdfThroughItsOutputBar)
{
    const auto w = open(u"客户统计表"_s);
    const UCPageOut *bar = w->UCPageOut1();
    ASSERT_EQ(bar->GridPage, &w->grid());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"customers.pdf"_s);
    writeReportPdf(
        GridPageLayout(
            *bar->GridPage, {},
            {.title = bar->Str_BT, .subtitle = bar->Str_Fbt, .company = u"衡川商贸"_s, .today = QDate(2004, 10, 8)}),
        pdf);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // ASSERT here, so a pdftotext that never finishes fails the test before the text is searched.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(u"销货报表_____客户统计表"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"客户编号"_s));
    EXPECT_TRUE(text.contains(u"K2"_s) && text.contains(u"甲公司"_s));
    EXPECT_TRUE(text.contains(u"小计"_s) && text.contains(u"合计"_s));
    EXPECT_TRUE(text.contains(u"108.00"_s) && text.contains(u"128.00"_s)) << text.toStdString();
}

TEST_F(ReportWindowTest, OpenXhbbHandsTheDialogsResultsToANewWindow)
{
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        // Open_Xhbb runs the dialog modally, so the criteria are filled from a timer that fires
        // inside its event loop.
        QTimer::singleShot(0, [confirm] {
            auto *d = qobject_cast<FrmXs_RepXsHzxz *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->UC_date1()->setDate(QDate(2004, 9, 2));
            (confirm ? d->CommandOK() : d->CommandCL())->click();
        });
        // On cancel Open_Xhbb returns null; on confirm it returns a window that is loaded but not
        // yet shown.
        std::unique_ptr<QWidget> opened(Open_Xhbb(app.state(), nullptr, u"销售日报表"_s));
        auto *w = qobject_cast<FrmXs_RepXshz *>(opened.get());
        ASSERT_EQ(w != nullptr, confirm);
        if (!w)
            continue;
        EXPECT_EQ(w->Str_Cxmc, u"销售日报表"_s);
        EXPECT_EQ(w->Date_Qc, QDate(2004, 9, 2));
        EXPECT_EQ(w->Date_Qm, QDate(2004, 9, 30));
        EXPECT_FALSE(w->BO_FL);
        EXPECT_TRUE(w->Str_WhereSql.text().contains(u"#2004/09/02# And #2004/09/30#"_s));
        EXPECT_EQ(w->grid().text(1, 2), u"SP-02"_s); // loaded before it is shown
        // Showing the window is left to the caller.
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(ReportWindowTest, TheGridIsHiddenWhileAKindRuns)
{
    // Set after construction but read only inside fill, which runs during load().
    SummaryReportWindow *window = nullptr;
    bool hiddenDuringFill = false;
    ReportKindRegistry kinds;
    // One kind with a single column of width 1000; fill only records whether the grid is hidden
    // while it runs.
    kinds.add({.name = u"测试"_s, .columns = {{u"甲"_s, 1000}}, .fill = [&](const ReportContext &, ReportGrid &) {
                   hiddenDuringFill = window->MSFlexGrid1()->isHidden();
               }});
    SummaryReportWindow w(app.state(), ReportFamily::sales(), kinds);
    window = &w;
    w.Str_Cxmc = u"测试"_s;
    w.load();
    EXPECT_TRUE(hiddenDuringFill);
    EXPECT_FALSE(w.MSFlexGrid1()->isHidden());
    // The kind's caption lands in column 1, after the zero-width column 0.
    EXPECT_EQ(w.grid().text(0, 1), u"甲"_s);
}

// ---- Failures said where the operator is ---------------------------------------------------

TEST_F(ReportWindowTest, TheCriteriaDialogSaysItsListsCouldNotBeReadAndStaysUsable)
{
    // Renaming the table makes the dialog's list query fail at construction.
    app.db().exec(u"ALTER TABLE FZSPLB RENAME TO FZSPLB_gone"_s);
    test::SeenMessage said;
    test::recordNextMessage(said);
    std::unique_ptr<FrmXs_RepXsHzxz> dialog;
    // The failure is shown as a critical message, not thrown, and the dialog can still be
    // confirmed.
    ASSERT_NO_THROW(dialog = std::make_unique<FrmXs_RepXsHzxz>(app.state()));
    EXPECT_TRUE(said.text.startsWith(u"读取货位、类别和颜色失败："_s)) << said.text.toStdString();
    EXPECT_TRUE(said.text.contains(u"数据库操作失败"_s)) << said.text.toStdString();
    EXPECT_EQ(said.icon, QMessageBox::Critical);
    dialog->CommandOK()->click();
    EXPECT_TRUE(dialog->Bo_Cx);
    // Restored so the table is back under its name before the test ends.
    app.db().exec(u"ALTER TABLE FZSPLB_gone RENAME TO FZSPLB"_s);
}

TEST_F(ReportWindowTest, AFailedRightsReadIsSaidAndNoWindowOpens)
{
    // Whether costs may be shown is unknown: no report is shown at all.
    test::SeenMessage said;
    std::unique_ptr<FrmXs_RepXshz> w;
    ASSERT_NO_THROW(w = open(u"客户统计表"_s, [&](FrmXs_RepXsHzxz &) {
                        // Renamed just before the click, so the dialog reads its lists normally
                        // and only the window's rights read fails.
                        app.db().exec(u"ALTER TABLE FzUserQx RENAME TO FzUserQx_gone"_s);
                        test::recordNextMessage(said);
                    }));
    // Restored before the checks, whatever they find.
    app.db().exec(u"ALTER TABLE FzUserQx_gone RENAME TO FzUserQx"_s);
    EXPECT_FALSE(w);
    EXPECT_TRUE(said.text.startsWith(u"读取权限失败："_s)) << said.text.toStdString();
    EXPECT_EQ(said.icon, QMessageBox::Critical);
}

TEST_F(ReportWindowTest, AKindThatFailsAfterSomeRowsLeavesNoHalfReport)
{
    ReportKindRegistry kinds;
    // Three rows go in before the throw, so the window must discard a partial grid.
    kinds.add({.name = u"测试"_s, .columns = {{u"甲"_s, 1000}}, .fill = [](const ReportContext &, ReportGrid &g) {
                   for (int i = 0; i < 3; ++i)
                       g.setText(g.addRow(), 1, u"行"_s);
                   throw CurrencyOverflow();
               }});
    SummaryReportWindow w(app.state(), ReportFamily::sales(), kinds);
    w.Str_Cxmc = u"测试"_s;
    test::SeenMessage said;
    test::recordNextMessage(said);
    // load() catches the overflow, reports it, shows the grid again and leaves no report; the
    // title is set all the same.
    ASSERT_NO_THROW(w.load());
    EXPECT_EQ(said.text, u"金额超出范围"_s);
    EXPECT_EQ(said.icon, QMessageBox::Critical);
    test::expectNoReport(w);
    EXPECT_FALSE(w.MSFlexGrid1()->isHidden());
    EXPECT_EQ(w.UCPageOut1()->Str_BT, u"销货报表_____测试"_s);
}

TEST_F(ReportWindowTest, ASumTooLargeToHoldIsSaidInTheReport)
{
    test::SalesFixture f(app.db());
    for (const QString &number : {u"X8"_s, u"X9"_s}) {
        // Two documents of 500000000000000.00 each sum to 1000000000000000.00, beyond what the
        // currency type holds.
        f.document({.number = number, .date = {2004, 9, 3}, .partner = u"K2"_s});
        f.line({.number = number,
                .goods = u"SP-02"_s,
                .quantity = 1,
                .price = u"500000000000000.00"_s,
                .amount = u"500000000000000.00"_s});
    }
    for (const QString &kind : {u"客户统计表"_s, u"销售统计表"_s, u"销售日报表"_s}) {
        SCOPED_TRACE(kind.toStdString());
        test::SeenMessage said;
        std::unique_ptr<FrmXs_RepXshz> w;
        // Recording is armed inside choose, so the message caught is the one from the window's
        // load.
        ASSERT_NO_THROW(w = open(kind, [&](FrmXs_RepXsHzxz &) { test::recordNextMessage(said); }));
        ASSERT_TRUE(w);
        // The file adds up in the query and names its overflow in the detail; a server's sum
        // overflows only on reading.
        EXPECT_TRUE(said.text.startsWith(u"金额超出范围"_s)) << said.text.toStdString();
        EXPECT_EQ(said.icon, QMessageBox::Critical);
        test::expectNoReport(*w);
    }
}
