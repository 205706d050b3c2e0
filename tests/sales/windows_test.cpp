// The sales windows on screen (offscreen platform), driven as an operator drives them: the road
// of a sales bill from 销货单 through entry, saving, approval, reversal and printing, and the
// window's own behaviour (messages, the return's differences, layout, the 15-character cut).
#include "salesfixtures.h"
#include "support/dateboxchecks.h"
#include "tradedocs/documentwindows.h"

#include "controls/ui/banners.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/uc_date.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "documents/lines/tradelayout.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"
#include "documents/sales/ui/frmxs_thd.h"
#include "documents/sales/ui/frmxs_xsd.h"
#include "masterdata/ui/uc_kh.h"
#include "masterdata/ui/uc_zy.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace jxc;
using namespace jxc::test;

namespace {

class SalesWindows : public DocumentWindowsTest<SalesDocumentWindow> {
protected:
    void SetUp() override
    {
        Ini_SysXx(app.state());
        makeCustomer(db(), q("K01"), q("华联商厦"));
        addPricedGoods(db(), q("A01"), q("螺丝"), money("100"));
        addPricedGoods(db(), q("B02"), q("螺母"), money("2.5"));
        setPlainDefaults(db(), q("XS"));
        setPlainDefaults(db(), q("XT"));
        registry.addWindow(q("销货单"), [](AppState &s) { return new frmXs_xsd(s); });
        registry.addWindow(q("销退单"), [](AppState &s) { return new FrmXs_Thd(s); });
    }

    // Code, Enter, quantity, and Enter past price and discount to the next line.
    void typeLine(SalesDocumentWindow *w, const char *code, const char *quantity)
    {
        QLineEdit *editor = w->UC_FlexGrid_Xsd1->Text1();
        QTest::keyClicks(editor, q(code));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, q(quantity));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(editor, Qt::Key_Return);
    }

    void clickFirstCode(SalesDocumentWindow *w)
    {
        QTableView *view = w->UC_FlexGrid_Xsd1->Msflexgrid();
        const QPoint at = view->visualRect(w->UC_FlexGrid_Xsd1->model()->index(0, GridCol::SPBH)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    double outgoing(const char *goods) { return ledgerRow(db(), q(goods))->value(q("LCSL")).toDouble(); }
};

TEST_F(SalesWindows, SalesBillRoadFromEntryThroughApprovalAndReversal)
{
    makeLedgerRow(db(), stock(q("A01"), 10));
    makeLedgerRow(db(), stock(q("B02"), 10));
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), q("销售单"));
    EXPECT_EQ(w->UCGraphview1->Str_Label1(), q("销售发货（销货单）"));
    EXPECT_EQ(w->UCGraphview1->DH(), q("XS0000001"));
    EXPECT_EQ(w->listButton->text(), q("未核"));

    press(w, ASDConFrmB::AddSave);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Add);
    QLineEdit *customer = w->UC_KH1->Text1();
    customer->setFocus();
    QTest::keyClicks(customer, q("K01"));
    QTest::keyClick(customer, Qt::Key_Tab); // leaving the box looks the customer up
    EXPECT_EQ(w->Text9->text(), q("华联商厦"));
    EXPECT_EQ(w->UC_FlexGrid_Xsd1->Str_Khbh(), q("K01"));
    w->UC_date1->setC_MASK_DATE(q("2026/12/05"));
    clickFirstCode(w);
    typeLine(w, "A01", "3");
    typeLine(w, "B02", "4");
    EXPECT_EQ(w->Text16->text(), q("350.30"));
    EXPECT_EQ(w->Text30->text(), q("7"));
    press(w, ASDConFrmB::AddSave);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);

    const QString number = q("XS0000001");
    EXPECT_EQ(w->UCGraphview1->DH(), number);
    const auto header = db().selectOne(q("SELECT KHBH, KPRQ, JSHJ, XSZT FROM Xs_xsd WHERE XSDH = ?"), {number});
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->value(0).toString(), q("K01"));
    EXPECT_EQ(header->value(1).toString(), q("2026-12-05"));
    EXPECT_EQ(Currency::fromDb(header->value(2)), money("350.30"));
    EXPECT_EQ(header->value(3).toInt(), 0);
    EXPECT_EQ(db().scalar(q("SELECT count(*) FROM Xs_xsdmx WHERE XSDH = ? AND HWMC = '仓库'"), {number}).toInt(), 2);
    EXPECT_EQ(outgoing("A01"), 0); // nothing posts on save
    EXPECT_EQ(countRows(db(), q("FzCw_Pzk")), 0);

    // 审核: stock out, receivable voucher in, and the window back on an empty unapproved list.
    w->buttonSH->trigger();
    EXPECT_EQ(outgoing("A01"), 3);
    EXPECT_EQ(outgoing("B02"), 4);
    const auto voucher = db().selectOne(q("SELECT PZLX, PZXZ, DFHJ, KHBH FROM FzCw_Pzk WHERE SYH = ?"), {number});
    ASSERT_TRUE(voucher.has_value());
    EXPECT_EQ(voucher->value(0).toString(), q("销售单"));
    EXPECT_EQ(voucher->value(1).toString(), q("应收凭证"));
    EXPECT_EQ(Currency::fromDb(voucher->value(2)), money("350.30"));
    EXPECT_EQ(voucher->value(3).toString(), q("K01"));
    EXPECT_EQ(w->bar().C_RS().RecordCount(), 0);
    EXPECT_EQ(w->UCGraphview1->DH(), q("XS0000002"));

    // The approved list shows it; 退单 takes the posting back.
    w->menuYHDJ->trigger();
    EXPECT_EQ(w->listButton->text(), q("已核"));
    const QString books = booksSnapshot(db());
    // Disabled in the approved list: the key does nothing, not even a refusal.
    EXPECT_FALSE(messageOf([w] { w->toolKey(q("SH")); }).shown);
    EXPECT_EQ(booksSnapshot(db()), books);
    EXPECT_FALSE(w->buttonSH->isEnabled());
    EXPECT_TRUE(w->buttonTD->isEnabled());
    EXPECT_EQ(w->UCGraphview1->DH(), number);
    EXPECT_EQ(w->Shryname->text(), q("System"));
    EXPECT_EQ(w->Text16->text(), q("350.30"));
    w->buttonTD->trigger();
    EXPECT_EQ(outgoing("A01"), 0);
    EXPECT_EQ(outgoing("B02"), 0);
    EXPECT_EQ(countRows(db(), q("FzCw_Pzk")), 0);
    EXPECT_EQ(db().scalar(q("SELECT XSZT FROM Xs_xsd WHERE XSDH = ?"), {number}).toInt(), 0);

    // Found back on the unapproved list, where the window now stands.
    EXPECT_EQ(w->listButton->text(), q("未核"));
    EXPECT_TRUE(w->buttonSH->isEnabled());
    EXPECT_FALSE(w->buttonTD->isEnabled());
    EXPECT_EQ(w->bar().C_RS().RecordCount(), 1);
    EXPECT_EQ(w->UCGraphview1->DH(), number);
    EXPECT_EQ(w->UC_KH1->UCKH(), q("K01"));
    EXPECT_EQ(w->UC_FlexGrid_Xsd1->model()->cell(1, GridCol::SPBH), q("A01"));
    EXPECT_EQ(w->UC_FlexGrid_Xsd1->model()->cell(2, GridCol::SPBH), q("B02"));
}

TEST_F(SalesWindows, RefusalsShowTheirMessageWithoutATitle)
{
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    Box box = messageOf([w] { w->toolKey(q("sh")); }); // keys without regard to case
    EXPECT_EQ(box.text, q("未核记录已空"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.title, QString());

    DocSpec d = bill(q("XS0000001"), q("K01"), QDate(2026, 11, 30));
    d.lines.append(line(q("A01"), 1, money("100")));
    makeSalesBill(db(), d);
    w->listMenu(q("WHDJ"));
    box = messageOf([w] { w->buttonSH->trigger(); });
    EXPECT_EQ(box.text, q("开票日期不在当前的会计期间内 \n\n当前会计期间（12）的范围：\n2026/12/01 至 2026/12/31"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.title, QString());

    // Adding: the customer code is required before anything is taken.
    press(w, ASDConFrmB::AddSave);
    box = messageOf([&] { press(w, ASDConFrmB::AddSave); });
    EXPECT_EQ(box.text, q("客户编号不能为空"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(w->bar().mode(), ASDConFrmB::Mode::Add);
    EXPECT_EQ(counter(db(), q("XS")), 0);
}

// 开票日期 in 修改: Alt+Down opens the calendar and moves the date in no section; the date typed
// as it is shown, after a click into the year, is the date saved.
TEST_F(SalesWindows, TheInvoiceDateSavedIsTheOneTyped)
{
    DocSpec d = bill(q("XS0000001"), q("K01"), QDate(2026, 12, 20));
    d.lines.append(line(q("A01"), 1, money("100")));
    makeSalesBill(db(), d);
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->UCGraphview1->DH(), q("XS0000001"));
    press(w, ASDConFrmB::EditCancel);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
    QDateEdit *box = w->UC_date1->DTPicker1();
    for (const QDateTimeEdit::Section section : {QDateTimeEdit::YearSection, QDateTimeEdit::DaySection}) {
        box->setFocus(Qt::MouseFocusReason);
        box->setSelectedSection(section);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(calendarShown(box));
        QTest::keyClick(box->calendarWidget(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([box] { return !calendarShown(box); }));
        EXPECT_EQ(w->UC_date1->C_MASK_DATE(), q("2026/12/20"));
    }
    typeDate(box, DateEntry::ClickYear, q("2026/12/05"));
    EXPECT_EQ(box->text(), q("2026/12/05"));
    press(w, ASDConFrmB::AddSave);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(db().scalar(q("SELECT KPRQ FROM Xs_xsd WHERE XSDH = 'XS0000001'")).toString(), q("2026-12-05"));
}

// 开票日期 typed in 修改 as a date that does not exist: the box says so and keeps the date it
// held, and the bill is saved with that date, never with another.
TEST_F(SalesWindows, AnInvoiceDateThatDoesNotExistIsNeverSaved)
{
    DocSpec d = bill(q("XS0000001"), q("K01"), QDate(2026, 12, 20));
    d.lines.append(line(q("A01"), 1, money("100")));
    makeSalesBill(db(), d);
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    press(w, ASDConFrmB::EditCancel);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
    QDateEdit *box = w->UC_date1->DTPicker1();
    const Box said = messageOf([box] { typeDate(box, DateEntry::ClickYear, q("2026/02/31")); });
    EXPECT_EQ(said.text, q("日期不存在：2026/02/31"));
    EXPECT_EQ(said.icon, QMessageBox::Warning);
    EXPECT_EQ(box->text(), q("2026/12/20"));
    press(w, ASDConFrmB::AddSave);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(db().scalar(q("SELECT KPRQ FROM Xs_xsd WHERE XSDH = 'XS0000001'")).toString(), q("2026-12-20"));
}

// 开票日期 typed in part in 修改 (a day alone, which the month lacks) is judged before the bill is
// saved, by Alt+S as by a click on 保存: the box says so, the bill stays in 修改 and keeps its date;
// pasted, a date that does not exist is refused alike. The refusal stays with its bill: the next
// bill shown says nothing and keeps its own date, which 修改 and 保存 store again.
TEST_F(SalesWindows, ADateTypedInPartIsJudgedBeforeTheBillIsSaved)
{
    const std::pair<QString, QDate> bills[]{{q("XS0000001"), QDate(2026, 11, 4)},
                                            {q("XS0000002"), QDate(2026, 11, 20)}};
    for (const auto &[number, date] : bills) {
        DocSpec d = bill(number, q("K01"), date);
        d.lines.append(line(q("A01"), 1, money("100")));
        makeSalesBill(db(), d);
    }
    const auto stored = [this](const QString &number) {
        return db().scalar(q("SELECT KPRQ FROM Xs_xsd WHERE XSDH = ?"), {number}).toString();
    };
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    const bool firstShown = w->UCGraphview1->DH() == bills[0].first;
    const auto &[number, date] = bills[firstShown ? 0 : 1];
    const auto &[other, otherDate] = bills[firstShown ? 1 : 0];
    ASSERT_EQ(w->UCGraphview1->DH(), number);
    press(w, ASDConFrmB::EditCancel);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
    QDateEdit *box = w->UC_date1->DTPicker1();
    QPushButton *save = w->ASDConFrmB1->button(ASDConFrmB::AddSave);
    for (const Command command : {Command::AltLetter, Command::Click}) {
        SCOPED_TRACE(command == Command::AltLetter ? "Alt+S" : "a click on 保存");
        EXPECT_EQ(typeAndCommand(box, DateEntry::ClickDay, q("31"), command, Qt::Key_S, save),
                  QStringList{q("日期不存在：2026/11/31")});
        EXPECT_FALSE(save->isDown()) << "no save on its way";
        EXPECT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
        EXPECT_EQ(box->text(), UC_date::date_mstr(date));
    }
    EXPECT_EQ(messagesOf([box] {
                  box->setFocus(Qt::MouseFocusReason);
                  enterText(box, Entered::CtrlV, q("2026/02/31"));
              }),
              QStringList{q("日期不存在：2026/02/31")});
    EXPECT_EQ(box->text(), UC_date::date_mstr(date));
    // The desktop gives the keyboard back once a message box has gone; the offscreen platform
    // leaves that to the program.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->bar().mode() == ASDConFrmB::Mode::Browse; }));
    EXPECT_EQ(stored(number), date.toString(Qt::ISODate));

    // The other bill, shown by 上页 or 下页 from the keyboard, and a click elsewhere.
    const bool previous = w->ASDConFrmB1->button(ASDConFrmB::Previous)->isEnabled();
    EXPECT_EQ(messagesOf([&, other = other] {
                  QTest::keyClick(box, previous ? Qt::Key_U : Qt::Key_N, Qt::AltModifier);
                  EXPECT_TRUE(QTest::qWaitFor([&] { return w->UCGraphview1->DH() == other; }));
                  clickThroughWindow(w->Text7);
              }),
              QStringList());
    EXPECT_EQ(box->text(), UC_date::date_mstr(otherDate));
    press(w, ASDConFrmB::EditCancel);
    press(w, ASDConFrmB::AddSave);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(stored(other), otherDate.toString(Qt::ISODate));
    EXPECT_EQ(stored(number), date.toString(Qt::ISODate));
}

// 开票日期 written with 年 月 日, a doubled separator or a stray key, typed key by key or pasted, is
// the date written or is refused whole: the bill saves the date written, or the one it had.
TEST_F(SalesWindows, AnInvoiceDateWrittenWithYearMonthDayIsThatDateOrNone)
{
    DocSpec d = bill(q("XS0000001"), q("K01"), QDate(2026, 11, 20));
    d.lines.append(line(q("A01"), 1, money("100")));
    makeSalesBill(db(), d);
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    QDateEdit *box = w->UC_date1->DTPicker1();
    const auto stored = [this] { return db().scalar(q("SELECT KPRQ FROM Xs_xsd WHERE XSDH = 'XS0000001'")); };
    const std::pair<QString, QString> writings[]{
        {q("2027年1月5日"), q("2027-01-05")}, {q("2027..01.08"), q("2027-01-08")}, {q("2027,01,05"), q("2027-01-08")}};
    for (const auto &[text, saved] : writings) {
        for (const Writing writing : {Writing::Keys, Writing::KeysAndInputMethod, Writing::CtrlV}) {
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
            press(w, ASDConFrmB::EditCancel);
            ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
            expectWritten(box, writtenDate(text), writing);
            press(w, ASDConFrmB::AddSave);
            ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
            EXPECT_EQ(stored().toString(), saved) << text.toStdString() << " " << writingName(writing);
        }
    }
}

// While a bill is browsed 开票日期 takes no typing, no step and no calendar, as the other boxes
// take no typing; a later 修改 and 保存 store the date stored.
TEST_F(SalesWindows, TheInvoiceDateStaysAsStoredWhileBrowsing)
{
    DocSpec d = bill(q("XS0000001"), q("K01"), QDate(2026, 12, 20));
    d.lines.append(line(q("A01"), 1, money("100")));
    makeSalesBill(db(), d);
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    QDateEdit *box = w->UC_date1->DTPicker1();
    typeDate(box, DateEntry::ClickYear, q("2026/12/05"));
    EXPECT_EQ(box->text(), q("2026/12/20"));
    box->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), q("2026/12/20"));
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(calendarShown(box));
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    EXPECT_FALSE(calendarShown(box));
    EXPECT_EQ(w->UC_date1->C_MASK_DATE(), q("2026/12/20"));

    press(w, ASDConFrmB::EditCancel);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
    press(w, ASDConFrmB::AddSave);
    ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    EXPECT_EQ(db().scalar(q("SELECT KPRQ FROM Xs_xsd WHERE XSDH = 'XS0000001'")).toString(), q("2026-12-20"));
}

TEST_F(SalesWindows, PrintWithoutATemplateSaysSo)
{
    makeSalesBill(db(), bill(q("XS0000001"), q("K01")));
    app.state().Bo_PrtXz = false;
    db().exec(q("DELETE FROM SysFzDjPrint WHERE QZ = 'XS'"));
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->ASDConFrmB1->button(ASDConFrmB::Print)->isEnabled());
    const Box box = messageOf([&] { press(w, ASDConFrmB::Print); });
    EXPECT_TRUE(box.shown);
    EXPECT_TRUE(box.text.contains(q("XS"))) << box.text.toStdString();
    EXPECT_TRUE(w->ASDConFrmB1->button(ASDConFrmB::Print)->isEnabled());
}

TEST_F(SalesWindows, ReturnWindowDiffers)
{
    FrmXs_Thd *w = qobject_cast<FrmXs_Thd *>(open("销退单"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), q("销退单"));
    EXPECT_EQ(w->UCGraphview1->Str_Label1(), q("销退单"));
    EXPECT_EQ(w->lblLabels.at(7)->text(), q("发票号码"));
    EXPECT_EQ(w->UCGraphview1->DH(), q("XT0000001"));
    for (QLineEdit *e : {w->Text14, w->Text15, w->Text16, w->Text30})
        EXPECT_TRUE(e->isEnabled());
    w->listMenu(q("YHDJ"));
    EXPECT_EQ(w->UCGraphview1->Str_Label1(), q("销退发货单"));

    // The bill's total boxes are display only.
    SalesDocumentWindow *b = open("销货单");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->lblLabels.at(7)->text(), q("自编单号"));
    for (QLineEdit *e : {b->Text14, b->Text15, b->Text16, b->Text30})
        EXPECT_FALSE(e->isEnabled());
}

TEST_F(SalesWindows, TwoWindowsOfOneTaskAreIndependentAndClosingDropsAnAdd)
{
    SalesDocumentWindow *first = open("销货单");
    SalesDocumentWindow *second = open("销货单");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    press(second, ASDConFrmB::AddSave);
    EXPECT_EQ(second->bar().mode(), ASDConFrmB::Mode::Add);
    EXPECT_EQ(first->bar().mode(), ASDConFrmB::Mode::Browse);
    second->UC_KH1->setUCKH(q("K01"));
    QPointer<QWidget> closing(second);
    second->buttonExit->trigger();
    QTest::qWait(20);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(countRows(db(), q("Xs_xsd")), 0);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2); // the navigation page and the first
}

TEST_F(SalesWindows, OwnNumberIsCutToFifteenOnLeaving)
{
    SalesDocumentWindow *w = open("销货单");
    press(w, ASDConFrmB::AddSave);
    w->Text7->setFocus();
    QTest::keyClicks(w->Text7, q("12345678901234567890"));
    QTest::keyClick(w->Text7, Qt::Key_Tab);
    EXPECT_EQ(w->Text7->text(), q("123456789012345"));
    EXPECT_EQ(w->document().form.FPHM, q("123456789012345"));
}

TEST_F(SalesWindows, ResizingFollowsTheLayoutRules)
{
    SalesDocumentWindow *w = open("销货单");
    ASSERT_NE(w, nullptr);
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    sub->showNormal();
    sub->resize(sub->size() - w->size() + QSize(900, 600));
    QTest::qWait(20);
    ASSERT_EQ(w->size(), QSize(900, 600));
    const TradeLayout l = TradeLayout::compute(900 * 15 + 100, 600 * 15 + 350, 1815);
    EXPECT_EQ(w->UC_FlexGrid_Xsd1->height(), (*l.gridHeight + 7) / 15);
    EXPECT_EQ(w->UC_FlexGrid_Xsd1->width(), 900);
    EXPECT_EQ(w->Text7->x(), (l.headerRow1[1].left + 7) / 15);
    EXPECT_EQ(w->UC_ZY1->geometry().right() + 1, (l.headerRow1[7].left + 7) / 15 + (l.headerRow1[7].width + 7) / 15);
    EXPECT_EQ(w->Text30->x(), (l.totals[7].left + 7) / 15);
    // The grid ends above the bottom panel.
    EXPECT_LE(w->UC_FlexGrid_Xsd1->geometry().bottom(), w->Picture1->y());
}

TEST(SalesLayoutRules, TwelfthsOfTheWidthAndTheGridDownToThePanel)
{
    const TradeLayout l = TradeLayout::compute(12300, 8000, 1815);
    ASSERT_TRUE(l.gridHeight.has_value());
    EXPECT_EQ(*l.gridHeight, 8000 - 1815 - 1400 - 350);
    EXPECT_TRUE(l.widths);
    EXPECT_EQ(l.gridWidth, 12200);
    EXPECT_EQ(l.barWidth, 12100);
    // u = (12300 - 300) / 12 = 1000; v = (12300 - 200) / 12 = 1008.33
    const int totals[][2] = {{0, 1000},    {1000, 2000}, {3000, 1000}, {4000, 2000},
                             {6000, 1000}, {7000, 2000}, {9000, 1000}, {10000, 2000}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(l.totals[i].left, totals[i][0]) << i;
        EXPECT_EQ(l.totals[i].width, totals[i][1]) << i;
    }
    EXPECT_EQ(l.headerRow1[2].left, 3025);
    EXPECT_EQ(l.headerRow1[7].left, 10083);
    EXPECT_EQ(l.headerRow2[1].width, 5041);
    EXPECT_EQ(l.headerRow2[3].left, 7058);

    // Low or narrow windows keep what they have.
    EXPECT_FALSE(TradeLayout::compute(12300, 5000, 1815).gridHeight.has_value());
    EXPECT_TRUE(TradeLayout::compute(12300, 5001, 1815).gridHeight.has_value());
    EXPECT_FALSE(TradeLayout::compute(3000, 8000, 1815).widths);
    EXPECT_TRUE(TradeLayout::compute(3001, 8000, 1815).widths);
}

} // namespace
