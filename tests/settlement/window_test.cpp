// The receipt window on screen (offscreen platform), opened through the dispatcher and driven as
// an operator drives it.
#include "support/dateboxchecks.h"
#include "voucherfixture.h"

#include "controls/ui/banners.h"
#include "controls/ui/documenttoolbar.h"
#include "controls/ui/recordbarwidget.h"
#include "controls/ui/uc_date.h"
#include "core/settingscache.h"
#include "core/taskdispatcher.h"
#include "core/ui/mfrmqkjxc.h"
#include "masterdata/ui/uc_kh.h"
#include "settlement/ui/frmcg_fkd.h"
#include "settlement/ui/frmxs_skd.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace jxc::test;

namespace {

class ReceiptWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ini_SysXx(parts.app.state());
        registry.addWindow(q("收款单"), [](AppState &s) { return new FrmXs_Skd(s); });
        registry.addWindow(q("付款单"), [](AppState &s) { return new FrmCg_Fkd(s); });
        main = std::make_unique<Mfrmqkjxc>(parts.app.state(), registry);
        main->show();
    }

    // Opens the task and runs `drive` on its window while it is shown modally, then closes it.
    void openAndDrive(const char *task, const std::function<void(VoucherWindow *)> &drive)
    {
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<VoucherWindow *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            driven = true;
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            drive(w);
            w->close();
        });
        main->dispatcher().OpenTask(q(task));
        EXPECT_TRUE(driven);
    }

    static void press(VoucherWindow *w, ASDConFrmB::Button b)
    {
        QTest::mouseClick(w->ASDConFrmB1->button(b), Qt::LeftButton);
    }

    VoucherParts parts;
    TaskRegistry registry;
    std::unique_ptr<Mfrmqkjxc> main;
};

} // namespace

TEST_F(ReceiptWindow, EnteredApprovedAndFoundUnderTheApprovedList)
{
    openAndDrive("收款单", [](VoucherWindow *w) {
        // Its own top-level window, modal, centred on the screen.
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isModal());
        const QPoint centre = w->screen()->availableGeometry().center();
        EXPECT_LE((w->frameGeometry().center() - centre).manhattanLength(), 40);
        EXPECT_EQ(w->windowTitle(), q("销售收款单"));

        // An empty list: the next number and 1 of 1.
        EXPECT_EQ(w->lblDH->text(), q("SK0000001"));
        EXPECT_EQ(w->UCShowPage1->UPageCur(), 1);
        EXPECT_EQ(w->UCShowPage1->UPageSum(), 1);
        EXPECT_EQ(w->Toolbar1->listButton->text(), q("未核"));

        press(w, ASDConFrmB::AddSave);
        QLineEdit *code = w->UC_KH1->Text1();
        code->setFocus();
        QTest::keyClicks(code, q("K01"));
        QTest::keyClick(code, Qt::Key_Tab); // leaving the box looks the customer up
        EXPECT_EQ(w->Lkhmc->text(), q("华联商厦"));
        QTest::keyClicks(w->Tjsje, q("1,500.00"));
        press(w, ASDConFrmB::AddSave);
        EXPECT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
        EXPECT_EQ(w->Tjsje->text(), q("1500"));
        EXPECT_EQ(w->lblDH->text(), q("SK0000001"));
        EXPECT_EQ(w->Kpryname->text(), q("System"));

        w->Toolbar1->buttonSH->trigger();
        EXPECT_EQ(w->UCShowPage1->UPageSum(), 1); // the unapproved list is empty again
        EXPECT_EQ(w->Tjsje->text(), QString());

        w->Toolbar1->menuYHDJ->trigger();
        EXPECT_EQ(w->Toolbar1->listButton->text(), q("已核"));
        EXPECT_FALSE(w->Toolbar1->buttonSH->isEnabled());
        EXPECT_TRUE(w->Toolbar1->buttonTD->isEnabled());
        EXPECT_FALSE(w->ASDConFrmB1->button(ASDConFrmB::AddSave)->isEnabled());
        EXPECT_EQ(w->lblDH->text(), q("SK0000001"));
        EXPECT_EQ(w->Lkhmc->text(), q("华联商厦"));
        EXPECT_EQ(w->Tjsje->text(), q("1500"));
    });
    EXPECT_EQ(parts.voucher(q("SK0000001"))->value(q("SH")).toInt(), 1);
    EXPECT_EQ(main->dispatcher().history().entries(), QStringList{q("收款单")});
}

// While a receipt is browsed its date takes no typing and no calendar, as the other boxes take no
// typing; a later 修改 and 保存 store the date stored.
TEST_F(ReceiptWindow, TheDateStaysAsStoredWhileBrowsing)
{
    parts.storeVoucher(q("SK0000001"));
    openAndDrive("收款单", [](VoucherWindow *w) {
        ASSERT_EQ(w->lblDH->text(), q("SK0000001"));
        ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
        QDateEdit *box = w->UC_date1->DTPicker1();
        typeDate(box, DateEntry::ClickYear, q("2026/12/05"));
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        EXPECT_FALSE(calendarShown(box));
        EXPECT_EQ(w->UC_date1->C_MASK_DATE(), q("2026/12/01"));
        press(w, ASDConFrmB::EditCancel);
        ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
        press(w, ASDConFrmB::AddSave);
        EXPECT_EQ(w->bar().mode(), ASDConFrmB::Mode::Browse);
    });
    EXPECT_EQ(parts.voucher(q("SK0000001"))->value(q("RQ")).toDate(), QDate(2026, 12, 1));
}

// A receipt's date typed in part in 修改 (a day alone, which the month lacks) is judged before the
// receipt is saved, by Alt+S as by a click on 保存: the box says so and nothing is stored; the
// date typed whole before it is the one saved.
TEST_F(ReceiptWindow, ADateTypedInPartIsJudgedBeforeTheReceiptIsSaved)
{
    parts.storeVoucher(q("SK0000001"));
    openAndDrive("收款单", [](VoucherWindow *w) {
        press(w, ASDConFrmB::EditCancel);
        ASSERT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
        QDateEdit *box = w->UC_date1->DTPicker1();
        QPushButton *save = w->ASDConFrmB1->button(ASDConFrmB::AddSave);
        typeDate(box, DateEntry::SelectAll, q("2026/11/04"));
        for (const Command command : {Command::AltLetter, Command::Click}) {
            SCOPED_TRACE(command == Command::AltLetter ? "Alt+S" : "a click on 保存");
            EXPECT_EQ(typeAndCommand(box, DateEntry::ClickDay, q("31"), command, Qt::Key_S, save),
                      QStringList{q("日期不存在：2026/11/31")});
            EXPECT_FALSE(save->isDown()) << "no save on its way";
            EXPECT_EQ(w->bar().mode(), ASDConFrmB::Mode::Edit);
            EXPECT_EQ(box->text(), q("2026/11/04"));
        }
        // The desktop gives the keyboard back once a message box has gone.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->bar().mode() == ASDConFrmB::Mode::Browse; }));
    });
    EXPECT_EQ(parts.voucher(q("SK0000001"))->value(q("RQ")).toDate(), QDate(2026, 11, 4));
}

TEST_F(ReceiptWindow, PaymentWindowIsFixedAndClosesOnItsToolBarKey)
{
    openAndDrive("付款单", [](VoucherWindow *w) {
        EXPECT_EQ(w->windowTitle(), q("付款单"));
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_NE(w->UC_KS1, nullptr);
        EXPECT_EQ(w->lblDH->text(), q("FK0000001"));
        // 设置 and 税率 do nothing; the keys are compared without regard to case.
        w->toolKey(q("lm"));
        w->toolKey(q("CS"));
        EXPECT_TRUE(w->isVisible());
        w->toolKey(q("exit"));
        EXPECT_FALSE(w->isVisible());
    });
}
