// A failure after a period step has committed: the step stands, and says it was done.
#include "periodfixtures.h"

#include "core/shownrows.h"
#include "period/booksenabling.h"
#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/systemrebuild.h"
#include "period/ui/periodwindowparts.h"

#include <QMessageBox>

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Every case here shares this one error, so the outcomes and the window's text are checked against
// its text().
const DbError Lost(DbErrorKind::ConnectionLost, dbErrorMessage(DbErrorKind::ConnectionLost), q("server closed"));

// This is installed as each step's settings reload, so the step's writes are committed and only
// the reload afterwards throws.
void failingReload(AppState &)
{
    throw Lost;
}

// This reads the stored open month straight from the database. s.Int_CurQj, by contrast, holds the
// cached value that the failing reload never updated.
int openPeriod(Database &db)
{
    return db.scalar(q("SELECT SYSVAL FROM SYSFZXX WHERE SYSID = '当前会计期'")).toInt();
}

} // namespace

TEST(AfterTheCommit, AReloadThatFailsLeavesEveryPeriodStepDoneAndSaysWhy)
{
    // Inside this lambda, ASSERT_TRUE returns only from the lambda. It guards the dereference of
    // notRefreshed on the next line.
    const auto expectDone = [](const PeriodOutcome &o) {
        EXPECT_TRUE(o.done);
        EXPECT_FALSE(o.refusal);
        ASSERT_TRUE(o.notRefreshed);
        EXPECT_EQ(*o.notRefreshed, Lost.text());
    };
    {
        SCOPED_TRACE("closing and its reversal");
        TempApp app;
        AppState &s = app.state();
        setPeriods(s, 2004, 9);
        MonthEndClosing closing(s);
        closing.setSettingsReload(failingReload);
        expectDone(closing.close(PeriodSettings(s.db()).Brush()));
        // September's closing was stored as October even though the reload afterwards threw.
        EXPECT_EQ(openPeriod(s.db()), 10);
        EXPECT_EQ(s.Int_CurQj, 9); // what the program shows is what could not be refreshed

        ClosingReversal reversal(s);
        reversal.setSettingsReload(failingReload);
        expectDone(reversal.run());
        // The reversal was also committed: the stored month is back to 9.
        EXPECT_EQ(openPeriod(s.db()), 9);
    }
    {
        SCOPED_TRACE("rebuild");
        TempApp app;
        AppState &s = app.state();
        setPeriods(s, 2004, 9);
        // This is a ledger row archived under August; after the rebuild, no row outside the open
        // period (QJ 0) may remain.
        makePeriodLedgerRow(s.db(), 200408, q("A01"), 1, 0, 0);
        SystemRebuild rebuild(s);
        rebuild.setSettingsReload(failingReload);
        expectDone(rebuild.run(SystemRebuild::Mode::ClearDjKeepQc));
        EXPECT_EQ(s.db().scalar(q("SELECT count(*) FROM Kc_kczz WHERE QJ <> 0")).toInt(), 0);
    }
    {
        SCOPED_TRACE("enabling");
        TempApp app;
        AppState &s = app.state();
        BooksEnabling enabling(s);
        enabling.setSettingsReload(failingReload);
        expectDone(enabling.enable(PeriodSettings::IniBank(QDate(2004, 9, 15)), q("新帐"), ShownRows()));
        EXPECT_EQ(enabling.bookName(), q("新帐"));
    }
}

TEST(AfterTheCommit, TheWindowSaysTheStepWasDoneAndHowToSeeIt)
{
    for (bool refreshed : {true, false}) {
        SCOPED_TRACE(refreshed);
        QStringList texts;
        QList<QMessageBox::Icon> icons;
        std::optional<PeriodOutcome> shown;
        // The second callable receives each modal widget. It records the message boxes and closes
        // every widget, so that runShown can return.
        withModal(
            [&] {
                shown = runShown(nullptr, q("月结"), [refreshed] {
                    PeriodOutcome o;
                    o.done = true;
                    if (!refreshed)
                        o.notRefreshed = Lost.text();
                    return o;
                });
            },
            [&](QWidget *w) {
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    texts << box->text();
                    icons << box->icon();
                }
                w->close();
            });
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->done);
        // A refreshed step shows no message box at all.
        if (refreshed) {
            EXPECT_TRUE(texts.isEmpty());
            continue;
        }
        // The warning joins the fixed notice and the error text with a newline.
        EXPECT_EQ(texts, QStringList{q("月结已完成，但系统设置未能重新读取，请重新登录。\n") + Lost.text()});
        EXPECT_EQ(icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
    }
    // A failure before the commit is still the step's failure.
    QStringList texts;
    // When the step throws before its commit, runShown gives back an empty optional, and the box
    // reads the step's name, the failure prefix and the error text.
    withModal([&] { EXPECT_FALSE(runShown(nullptr, q("反结帐"), []() -> PeriodOutcome { throw Lost; })); },
              [&](QWidget *w) {
                  if (auto *box = qobject_cast<QMessageBox *>(w))
                      texts << box->text();
                  w->close();
              });
    EXPECT_EQ(texts, QStringList{q("反结帐失败：") + Lost.text()});
}
