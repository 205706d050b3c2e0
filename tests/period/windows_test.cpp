// The period windows driven as an operator would: the set-up control, 系统启用设置, 月结 and
// 整理帐本.
#include "periodfixtures.h"

#include "controls/ui/uc_dateqj.h"
#include "period/monthendclosing.h"
#include "period/ui/frmfzglclearzb.h"
#include "period/ui/frmfzglqyxt.h"
#include "period/ui/frmfzglyj.h"
#include "period/ui/uc_datekjq.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Answers every message box with `button` and records its text.
std::function<void(QWidget *)> answer(QStringList &texts, QMessageBox::StandardButton button,
                                      QMessageBox::StandardButton *defaultSeen = nullptr)
{
    // The handler holds `texts` by reference, so the list must outlive every modal it answers; the
    // default button is recorded only when a pointer was given and the box has a default button.
    return [&texts, button, defaultSeen](QWidget *w) {
        // Any other modal passes through untouched, so the same handler can sit beside windows
        // that raise their own dialogs.
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            texts << box->text();
            if (defaultSeen && box->defaultButton())
                *defaultSeen = box->standardButton(box->defaultButton());
            // Clicking the chosen button closes the box, which lets the call that raised it return
            // to the test.
            box->button(button)->click();
        }
    };
}

} // namespace

TEST(PeriodWindows, ControlShowsTheDefaultsAndFollowsTheBoxes)
{
    UC_DateKJQ c;
    // Before IniBank both period fields of the control start at zero.
    EXPECT_EQ(c.LCurQj, 0);
    EXPECT_EQ(c.LNextQj, 0);
    // A mid-month date still starts the period on the 1st: with offset 0 and one month per period,
    // the 15th of September gives the whole of September.
    c.IniBank(QDate(2004, 9, 15));
    EXPECT_EQ(c.Text1()->text(), q("2004"));
    EXPECT_EQ(c.Text2()->text(), q("9"));
    EXPECT_EQ(c.Text3()->text(), q("0"));
    EXPECT_EQ(c.Text5()->text(), q("1"));
    EXPECT_EQ(c.Str_LabelRq()->text(), q("2004年9月1日 — 2004年9月30日"));
    EXPECT_EQ(c.Str_LabelRq()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(c.Text4()->isReadOnly());
    EXPECT_TRUE(c.Text6()->isReadOnly());

    c.Text3()->setText(q("5"));
    // An offset of 5 days shifts both ends: 9月1日 + 5 = 9月6日, and the period ends one day before
    // the next start, 10月5日.
    EXPECT_EQ(c.Str_LabelRq()->text(), q("2004年9月6日 — 2004年10月5日"));
    c.Text3()->setText(q("0"));
    c.Text2()->setText(q("12"));
    c.UpDown2()->stepBy(1);
    EXPECT_EQ(c.Text2()->text(), q("12")) << "the month stops at 12";
    // Stepping down by 40 from 0 stops at -15, so the offset has a lower bound there.
    c.UpDown4()->stepBy(-40);
    EXPECT_EQ(c.Text3()->text(), q("-15"));
    c.Text3()->setText(q("0"));
    c.Text2()->setText(q("2"));
    c.Text5()->setText(q("3"));
    // With Text5 at 3 and Text2 at 2 the range covers months (2−1)×3+1 = 4 through 6, so April 1
    // to June 30.
    EXPECT_EQ(c.Str_LabelRq()->text(), q("2004年4月1日 — 2004年6月30日"));

    // A number too long to read cannot be typed, so stepping it never fails.
    c.Text1()->setText(q("99999999999999999999"));
    c.UpDown1()->stepBy(1);
    // The year ends at 9999 after stepping up, so the bound holds instead of the overlong text
    // being read.
    EXPECT_EQ(c.Text1()->text(), q("9999"));
    EXPECT_EQ(c.Str_LabelRq()->text(), q("9999年4月1日 — 9999年6月30日"));
}

TEST(PeriodWindows, EnablingStoresTheNameAndPeriodsAndCancelWritesNothing)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2026, 12);
    const QString before = snapshot(app.db(), q("SYSFZXX"));
    {
        Frmfzglqyxt w(s);
        EXPECT_EQ(w.windowTitle(), q("系统启用设置"));
        EXPECT_EQ(w.Text4()->text(), q("衡川进销存"));
        EXPECT_EQ(w.UC_DateKJQ1()->Text1()->text(), QString::number(QDate::currentDate().year()));
        EXPECT_EQ(w.Text1()->toPlainText(), q("注意事项:\n"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(QApplication::focusWidget(), w.Command1());
        w.Text4()->setText(q("别的帐"));
        w.UC_DateKJQ1()->Text1()->setText(q("2004"));
        // Command2 is the cancel button; the name and year typed above must not reach SYSFZXX.
        w.Command2()->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    EXPECT_EQ(snapshot(app.db(), q("SYSFZXX")), before);

    Frmfzglqyxt w(s);
    w.Text4()->setText(q("二〇〇四年帐"));
    w.UC_DateKJQ1()->IniBank(QDate(2004, 9, 1));
    w.Command1()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The name row now carries the name typed into Text4, and the state's current period follows
    // the chosen September.
    EXPECT_EQ(sysRow(app.db(), q("帐本名称")), q("NULL|2|二〇〇四年帐"));
    EXPECT_EQ(s.Date_CurQc, QDate(2004, 9, 1));
    EXPECT_EQ(s.Date_CurQm, QDate(2004, 9, 30));
}

// Another workstation renamed the book while the window showed the name: 确认 is refused with
// nothing written, the window stays and shows the stored name; the periods keep what was typed.
TEST(PeriodWindows, EnablingOverANameStoredElsewhereShowsTheStoredName)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2026, 12);
    Frmfzglqyxt w(s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.UC_DateKJQ1()->IniBank(QDate(2004, 9, 1));
    // A second app on the same database path plays the other workstation, whose write lands after
    // the window read the name.
    TempApp other(app.path());
    other.db().exec(q("UPDATE SYSFZXX SET SYSTEXT = '二〇二六年帐' WHERE SYSID = '帐本名称'"));
    // The snapshot is taken after the foreign write, so the check proves the refused click adds
    // nothing of its own.
    const QString before = snapshot(app.db(), q("SYSFZXX"));

    QStringList texts;
    withModal([&] { w.Command1()->click(); }, answer(texts, QMessageBox::Ok));
    EXPECT_EQ(texts, QStringList{q("记录已被其他工作站修改，未能保存，现显示已保存的内容")});
    EXPECT_EQ(snapshot(app.db(), q("SYSFZXX")), before);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Text4()->text(), q("二〇二六年帐"));
    EXPECT_EQ(w.UC_DateKJQ1()->Text1()->text(), q("2004"));

    // The second 确认 succeeds because the window now holds the stored name, and the typed year 2004
    // is still used.
    w.Command1()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(sysRow(app.db(), q("帐本名称")), q("NULL|2|二〇二六年帐"));
    EXPECT_EQ(s.Date_CurQc, QDate(2004, 9, 1));
}

TEST(PeriodWindows, EnablingAgainAfterAClosingAsksFirstAndNoWritesNothing)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 10);
    // A ledger row for 200409 while the current period is 10 means a closing has already run,
    // which triggers the re-enable question.
    makePeriodLedgerRow(app.db(), 200409, q("A01"), 1, 0, 0);
    const QString before = snapshot(app.db(), q("SYSFZXX"));

    Frmfzglqyxt w(s);
    w.UC_DateKJQ1()->IniBank(QDate(2004, 9, 1));
    QStringList texts;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    withModal([&] { w.Command1()->click(); }, answer(texts, QMessageBox::No, &defaultButton));
    EXPECT_EQ(texts, QStringList{BooksEnabling::ReenableQuestion});
    // No is the default button, so pressing Enter declines the re-enable.
    EXPECT_EQ(defaultButton, QMessageBox::No);
    EXPECT_EQ(snapshot(app.db(), q("SYSFZXX")), before);
    EXPECT_NE(w.result(), QDialog::Accepted);

    texts.clear();
    // Answering Yes goes on to save with no further box, so exactly one text is seen.
    withModal([&] { w.Command1()->click(); }, answer(texts, QMessageBox::Yes));
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(sysRow(app.db(), q("当前会计期")), q("2004-09-01|9|2004"));
}

TEST(PeriodWindows, EnablingRefusesAnInvalidSetupWithItsMessage)
{
    TempApp app;
    setPeriods(app.state(), 2026, 12);
    const QString before = snapshot(app.db(), q("SYSFZXX"));
    Frmfzglqyxt w(app.state());
    // A three-digit year makes the setup invalid, and the message box refuses it before anything
    // is written.
    w.UC_DateKJQ1()->Text1()->setText(q("999"));
    QStringList texts;
    withModal([&] { w.Command1()->click(); }, answer(texts, QMessageBox::Ok));
    EXPECT_EQ(texts, QStringList{PeriodSettings::InvalidSetup});
    EXPECT_EQ(snapshot(app.db(), q("SYSFZXX")), before);
}

TEST(PeriodWindows, ClosingWindowShowsTheWarningAndTheStoredSetUpReadOnly)
{
    TempApp app;
    setPeriods(app.state(), 2004, 9, 0, 2004, 1);
    Frmfzglyj w(app.state());
    // The window is on the stack, so deleting it on close would free memory it does not own.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w.windowTitle(), q("月结"));
    EXPECT_EQ(w.Text1()->toPlainText(),
              q(" 注意：               结转之前一定要核对库存无误，方可结转，因为结转以后的资料不可更改； "
                "如果您不想手工核对库存，您可通过《数据修正》系统将会自动根据单据核对库存，并自动修正数据。"));
    EXPECT_TRUE(w.Text1()->isReadOnly());
    EXPECT_FALSE(w.Frame1()->isEnabled());
    // The control shows the stored start, January 2004, while the read-only fields show year 2004
    // and the current period 9.
    EXPECT_EQ(w.UC_DateKJQ1()->Str_LabelRq()->text(), q("2004年1月1日 — 2004年1月31日"));
    EXPECT_EQ(w.UC_DateKJQ1()->Text4()->text(), q("2004"));
    EXPECT_EQ(w.UC_DateKJQ1()->Text6()->text(), q("9"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Focus starts on Command2, the button that closes without closing the period.
    EXPECT_EQ(QApplication::focusWidget(), w.Command2());

    const QString before = closingSnapshot(app.db());
    w.Command2()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(closingSnapshot(app.db()), before);
}

TEST(PeriodWindows, ClosingThenTidyingNoOrYes)
{
    for (const bool tidy : {false, true}) {
        SCOPED_TRACE(tidy ? "是" : "否");
        TempApp app;
        AppState &s = app.state();
        setPeriods(s, 2004, 9);
        makePeriodLedgerRow(app.db(), 0, q("A01"), 10, 5, 3);
        makePeriodLedgerRow(app.db(), 0, q("A02"), 0, 0, 0, 0, 0, 5);
        // The closing window deletes itself when it closes, so a QPointer is needed to see that
        // without a dangling pointer.
        QPointer<Frmfzglyj> w = new Frmfzglyj(s);
        w->show();
        QStringList seen;
        QList<int> progress;
        withModal([&] { w->Command1()->click(); },
                  [&](QWidget *modal) {
                      auto *dialog = qobject_cast<FrmfzglClearZb *>(modal);
                      if (!dialog)
                          return;
                      seen << dialog->windowTitle() << dialog->Label1()->text();
                      EXPECT_EQ(dialog->focusWidget(), dialog->Command1());
                      (tidy ? dialog->Command1() : dialog->Command2())->click();
                      if (tidy) {
                          seen << dialog->Label1()->text();
                          // The progress is copied inside the handler because the dialog is gone
                          // once the modal call returns.
                          progress = dialog->progressShown;
                      }
                  });
        // The window's deletion is deferred, so posted delete events must be delivered before the
        // pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "the closing window closes after the tidy";
        QStringList expected{q("整理帐本"), FrmfzglClearZb::Question};
        if (tidy)
            expected << q("帐本正在清理中........");
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(progress, tidy ? QList<int>({50, 75, 100}) : QList<int>());
        // The closing advances period 9 to 10 whether or not the tidy runs.
        EXPECT_EQ(s.Int_CurQj, 10);
        // A02 has no quantity in either period: the tidy takes its open and its archived row.
        EXPECT_EQ(app.db().scalar(q("SELECT count(*) FROM Kc_kczz WHERE SPBH = 'A01'")).toInt(), 2);
        EXPECT_EQ(app.db().scalar(q("SELECT count(*) FROM Kc_kczz WHERE SPBH = 'A02'")).toInt(), tidy ? 0 : 2);
    }
}

TEST(PeriodWindows, TheSecondOfTwoClosingWindowsIsRefused)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    Frmfzglyj first(s);
    // Both windows are built while the period is still 9, so the second holds a stale period once
    // the first has closed.
    Frmfzglyj second(s);
    first.setAttribute(Qt::WA_DeleteOnClose, false);
    second.setAttribute(Qt::WA_DeleteOnClose, false);
    QStringList texts;
    withModal([&] { first.Command1()->click(); },
              [](QWidget *modal) {
                  // Declining the tidy keeps the first closing's writes limited to the closing
                  // itself.
                  if (auto *dialog = qobject_cast<FrmfzglClearZb *>(modal))
                      dialog->Command2()->click();
              });
    const QString after = closingSnapshot(app.db());
    withModal([&] { second.Command1()->click(); }, answer(texts, QMessageBox::Ok));
    // The stale window is refused with the changed-period message, and the snapshot shows it wrote
    // nothing.
    EXPECT_EQ(texts, QStringList{PeriodSettings::PeriodChanged});
    EXPECT_EQ(closingSnapshot(app.db()), after);
}
