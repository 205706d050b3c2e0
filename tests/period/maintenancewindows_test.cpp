// The windows 反结帐, 修正数据 and 系统重建 driven as an operator would.
#include "periodfixtures.h"
#include "support/injectedfault.h"

#include "period/periodsettings.h"
#include "period/systemrebuild.h"
#include "period/ui/frmfz_sjql.h"
#include "period/ui/frmfz_sjxz.h"
#include "period/ui/frmfzglfjz.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Answers every message box with `button`, or its only button when it has no such one, and
// records its text.
std::function<void(QWidget *)> answer(QStringList &texts, QMessageBox::StandardButton button)
{
    // The lambda keeps a reference to `texts`, so the list must outlive every modal that
    // `withModal` answers with it.
    return [&texts, button](QWidget *w) {
        // Widgets other than message boxes are passed over, so only message boxes are recorded and
        // answered.
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            texts << box->text();
            QAbstractButton *b = box->button(button);
            (b ? b : box->buttons().first())->click();
        }
    };
}

} // namespace

TEST(MaintenanceWindows, ReversalShowsNothingUntilConfirmedAndRefusesTheStartPeriod)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    FrmFzglfjz w(s);
    // Closing the window, as Command2 does below, would otherwise delete this stack-allocated
    // widget a second time when it goes out of scope.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w.windowTitle(), q("反结帐"));
    EXPECT_EQ(w.Label1()->text(), q(""));
    EXPECT_EQ(w.Command1()->text(), q("确定(&O)"));
    EXPECT_EQ(w.Command2()->text(), q("取消(&C)"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // The snapshot taken before the click is compared after each action to prove the window wrote
    // nothing.
    const QString before = maintenanceSnapshot(app.db());
    QStringList texts;
    // With only 2004/9 given to setPeriods, confirming raises exactly one box, the start-period
    // text, and the window stays open and usable.
    withModal([&] { w.Command1()->click(); }, answer(texts, QMessageBox::Ok));
    EXPECT_EQ(texts, QStringList{PeriodSettings::StartPeriod});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Command1()->isEnabled());
    EXPECT_EQ(maintenanceSnapshot(app.db()), before);

    // Cancel hides the window and still leaves the database as it was.
    w.Command2()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(maintenanceSnapshot(app.db()), before);
}

TEST(MaintenanceWindows, ReversalRunsAndClosesOrShowsAFailureAndStaysOpen)
{
    // Each pass builds a fresh app, so the fault injected in the failing pass cannot reach the
    // running pass.
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "running");
        TempApp app;
        AppState &s = app.state();
        setPeriods(s, 2004, 9, 0, 2004, 1);
        makePeriodLedgerRow(app.db(), 200408, q("A01"), 1, 0, 0);
        // The fault is held in an optional so that it is installed, and kept alive for the whole
        // pass, only when `failing` is true.
        std::optional<InjectedFault> injected;
        if (failing)
            injected.emplace(app.db(), WriteFault{Write::Update, q("Kc_kczz")});
        const QString before = maintenanceSnapshot(app.db());
        FrmFzglfjz w(s);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        QStringList texts;
        withModal([&] { w.Command1()->click(); }, answer(texts, QMessageBox::Ok));
        // Success closes the window without any message; failure keeps it open and shows exactly
        // one box.
        EXPECT_EQ(w.isVisible(), failing);
        EXPECT_EQ(texts.size(), failing ? 1 : 0);
        if (failing) {
            EXPECT_TRUE(texts.first().startsWith(q("反结帐失败：")));
            EXPECT_EQ(maintenanceSnapshot(app.db()), before);
            // After a failure the label is back to empty, unlike the running text a success leaves
            // behind.
            EXPECT_EQ(w.Label1()->text(), q(""));
        } else {
            EXPECT_EQ(w.Label1()->text(), q("开始反结帐 ......"));
            // Int_CurQj ends at 8, one below the 9 passed to setPeriods.
            EXPECT_EQ(s.Int_CurQj, 8);
        }
    }
}

TEST(MaintenanceWindows, RepairShowsItsAdviceAndStepsThroughItsProgress)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    // The period-0 ledger row is the data that the repair run below is expected to change.
    makePeriodLedgerRow(app.db(), 0, q("A01"), 1, 2, 3);
    {
        Frmfz_SJXZ w(s);
        EXPECT_EQ(w.windowTitle(), q("修正数据"));
        EXPECT_EQ(w.Label1()->text(), q("修正数据前，请先将数据备份"));
        EXPECT_EQ(w.ProgressBar1()->value(), 0);
        EXPECT_EQ(w.Command1()->text(), q("开始修正"));
        EXPECT_EQ(w.Command2()->text(), q("退出"));
        const QString before = maintenanceSnapshot(app.db());
        // Exit rejects the dialog and writes nothing.
        w.Command2()->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(maintenanceSnapshot(app.db()), before);
    }
    Frmfz_SJXZ w(s);
    w.show();
    // The repair raises no message box, so a plain click is enough; `progressShown` records each
    // progress value the dialog displayed, in order.
    w.Command1()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Label1()->text(), q("开始修正 ......"));
    EXPECT_EQ(w.progressShown, (QList<int>{10, 20, 60, 100}));
    // After the repair, the LRSL + LCSL sum of the period-0 row is 0.
    EXPECT_EQ(app.db().scalar(q("SELECT LRSL + LCSL FROM Kc_kczz WHERE QJ = 0")).toDouble(), 0);
}

TEST(MaintenanceWindows, ARepairThatFailsIsShownAndTheWindowStaysAsItOpened)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    makePeriodLedgerRow(app.db(), 0, q("A01"), 1, 2, 3);
    // Every insert into Kc_kczz fails, so the repair cannot complete.
    InjectedFault injected(app.db(), {Write::Insert, q("Kc_kczz")});
    const QString before = maintenanceSnapshot(app.db());
    Frmfz_SJXZ w(s);
    w.show();
    QStringList texts;
    withModal([&] { w.Command1()->click(); }, answer(texts, QMessageBox::Ok));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().startsWith(q("修正数据失败：")));
    EXPECT_TRUE(w.isVisible());
    // On failure the advice label, a zero progress bar and an enabled Command1 are all restored,
    // and the snapshot matches.
    EXPECT_EQ(w.Label1()->text(), Frmfz_SJXZ::Advice);
    EXPECT_EQ(w.ProgressBar1()->value(), 0);
    EXPECT_TRUE(w.Command1()->isEnabled());
    EXPECT_EQ(maintenanceSnapshot(app.db()), before);
}

TEST(MaintenanceWindows, RebuildAsksTheChosenOptionsQuestionAndNoKeepsEverything)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    // Two ledger rows, one at 200408 and one at period 0, let the Option2 rebuild below be checked
    // by how many rows remain.
    makePeriodLedgerRow(app.db(), 200408, q("A01"), 1, 0, 0);
    makePeriodLedgerRow(app.db(), 0, q("A01"), 1, 0, 0);
    FrmFz_SjQl w(s);
    EXPECT_EQ(w.windowTitle(), q("系统重建"));
    EXPECT_EQ(w.Label1()->text(), q("重建系统会将数据清理，请根据需要选择下项："));
    EXPECT_EQ(w.Label1()->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_EQ(w.Option1()->text(), q("仅留客户、商品、厂商等基础数据"));
    EXPECT_EQ(w.Option2()->text(), q("仅留当月库存期初数和客户、商品、厂商等基础数据"));
    EXPECT_EQ(w.Option3()->text(), q("清理所有数据"));
    EXPECT_TRUE(w.Option1()->isChecked());
    EXPECT_EQ(w.Command5()->text(), q(" 重建系统"));
    EXPECT_EQ(w.Command2()->text(), q("&C 取消"));
    EXPECT_EQ(w.ProgressBar1()->value(), 0);
    w.show();

    const QString before = maintenanceSnapshot(app.db());
    QStringList texts;
    // Each option is paired with the exact question it must raise.
    const std::pair<QRadioButton *, QString> options[] = {
        {w.Option1(), q("将清理库存，单据，继续吗? ")},
        {w.Option2(), q("将清理单据和历史库存，还继续吗? ")},
        {w.Option3(), q("将清理所有数据，还继续吗? ")},
    };
    for (const auto &[option, question] : options) {
        option->setChecked(true);
        texts.clear();
        // Answering No leaves the window open, the chosen option still checked and the database
        // untouched.
        withModal([&] { w.Command5()->click(); }, answer(texts, QMessageBox::No));
        EXPECT_EQ(texts, QStringList{question});
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(option->isChecked());
        EXPECT_EQ(maintenanceSnapshot(app.db()), before);
    }

    w.Option2()->setChecked(true);
    // With Option2 and Yes, the rebuild is accepted, progress ends at 100 and one of the two
    // Kc_kczz rows remains.
    withModal([&] { w.Command5()->click(); }, answer(texts, QMessageBox::Yes));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.progressShown.last(), 100);
    EXPECT_EQ(countRows(app.db(), q("Kc_kczz")), 1);
    EXPECT_EQ(sysRow(app.db(), q("帐本名称")), q("NULL|1|衡川进销存"));
}

TEST(MaintenanceWindows, ARebuildThatFailsIsShownAndTheWindowStaysOpen)
{
    TempApp app;
    AppState &s = app.state();
    // No setPeriods call is made here, so the rebuild runs against the fresh app's own period
    // settings.
    makePeriodLedgerRow(app.db(), 0, q("A01"), 1, 0, 0);
    // Updates to SYSFZXX fail, which makes the rebuild fail after its question has been answered
    // Yes.
    InjectedFault injected(app.db(), {Write::Update, q("SYSFZXX")});
    const QString before = maintenanceSnapshot(app.db());
    FrmFz_SjQl w(s);
    w.show();
    QStringList texts;
    withModal([&] { w.Command5()->click(); }, answer(texts, QMessageBox::Yes));
    // Two boxes appear: the question first, then the failure text.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.last().startsWith(q("重建系统失败：")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.ProgressBar1()->value(), 0);
    EXPECT_EQ(maintenanceSnapshot(app.db()), before);

    // After a failure, Cancel still works and rejects the dialog.
    w.Command2()->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}
