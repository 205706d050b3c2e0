// A period step whose commit the end of the connection cut. The workstation cannot tell whether
// the server had the commit, so the step reads the open period again once connected and says
// what happened: done, not saved, or, when it cannot read it, that nobody knows yet and what to
// look at. An operator who believes a step failed that was done runs it a second time.
#include "periodfixtures.h"
#include "support/connectioncutter.h"

#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/ui/frmfzglfjz.h"
#include "period/ui/periodwindowparts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

const QString NotSaved = q("与数据库服务器的连接已断开，数据未能保存");

QString notKnown(const QString &task)
{
    return q("与数据库服务器的连接已断开，不能确定%1是否已完成，请在连接恢复后查看当前会计期间再继续").arg(task);
}

int openPeriod(Database &db)
{
    return db.scalar(q("SELECT SYSVAL FROM SYSFZXX WHERE SYSID = '当前会计期'")).toInt();
}

// Books open in September 2004 with August closed, so that a closing and a reversal may both
// run. The program's connection goes through a cutter; `other`, the fixture's own, reads what
// the server holds.
struct CutApp {
    CutApp()
    {
        setPeriods(state(), 2004, 9, 0, 2004, 1);
        makePeriodLedgerRow(app.db(), 200408, q("A01"), 1, 0, 0);
        other = std::move(state().Db_Jxc);
        state().Db_Jxc =
            Database::openServer(cutter.settings(other->scalar(q("SELECT current_database()")).toString()));
    }
    // The cut connection goes while the cutter is there; the fixture drops its database.
    ~CutApp() { state().Db_Jxc = std::move(other); }
    AppState &state() { return app.state(); }

    TempApp app;
    ConnectionCutter cutter;
    std::unique_ptr<Database> other;
};

struct PeriodStepCase {
    const char *task;
    std::function<PeriodOutcome(AppState &)> run;
    int to; // the open period's month once done; it is 9 before
};

const PeriodStepCase Steps[] = {
    {.task = "月结",
     .run = [](AppState &s) { return MonthEndClosing(s).close(PeriodSettings(s.db()).Brush()); },
     .to = 10},
    {.task = "反结帐", .run = [](AppState &s) { return ClosingReversal(s).run(); }, .to = 8},
};

enum class Told { Done, Failed, Unknown };

struct CommitCutCase {
    const char *name;
    Cut cut;
    bool reachable; // whether the server can be reached again right after the cut
    Told told;
    bool moved; // what the server holds: the step was done
};

const CommitCutCase CommitCuts[] = {
    {.name = "cut after the server did it",
     .cut = Cut::AfterAnswer,
     .reachable = true,
     .told = Told::Done,
     .moved = true},
    {.name = "cut before the server had it",
     .cut = Cut::BeforeServer,
     .reachable = true,
     .told = Told::Failed,
     .moved = false},
    {.name = "done, the server out of reach",
     .cut = Cut::AfterAnswer,
     .reachable = false,
     .told = Told::Unknown,
     .moved = true},
    {.name = "not done, the server out of reach",
     .cut = Cut::BeforeServer,
     .reachable = false,
     .told = Told::Unknown,
     .moved = false},
};

// Answers every message box with its first button and records its text and icon.
std::function<void(QWidget *)> record(QStringList &texts, QList<QMessageBox::Icon> &icons)
{
    return [&texts, &icons](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            texts << box->text();
            icons << box->icon();
            box->buttons().first()->click();
        }
    };
}

} // namespace

TEST(CommitCut, APeriodStepReadsThePeriodAgainAndSaysWhatHappened)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    for (const PeriodStepCase &step : Steps) {
        for (const CommitCutCase &c : CommitCuts) {
            SCOPED_TRACE(std::string(step.task) + ", " + c.name);
            CutApp a;
            const QString before = closingSnapshot(*a.other);
            a.cutter.cutAt("COMMIT", c.cut);
            a.cutter.refuseConnections(!c.reachable);
            std::optional<PeriodOutcome> outcome;
            std::optional<DbError> error;
            try {
                outcome = step.run(a.state());
            } catch (const DbError &e) {
                error = e;
            }
            EXPECT_TRUE(a.cutter.hasCut());
            switch (c.told) {
            case Told::Done:
                ASSERT_TRUE(outcome) << (error ? error->what() : "");
                EXPECT_TRUE(outcome->done);
                EXPECT_FALSE(outcome->refusal);
                EXPECT_FALSE(outcome->notRefreshed);
                EXPECT_EQ(a.state().Int_CurQj, step.to); // the settings read again as after any step
                break;
            case Told::Failed:
                ASSERT_TRUE(error);
                EXPECT_EQ(error->kind(), DbErrorKind::ConnectionLost) << error->what();
                EXPECT_EQ(error->message(), NotSaved);
                EXPECT_EQ(a.state().Int_CurQj, 9);
                break;
            case Told::Unknown:
                ASSERT_TRUE(error);
                EXPECT_EQ(error->kind(), DbErrorKind::OutcomeUnknown) << error->what();
                EXPECT_EQ(error->message(), notKnown(QString::fromUtf8(step.task)));
                EXPECT_EQ(a.state().Int_CurQj, 9);
                break;
            }
            // Moved once, or not at all with nothing else written.
            EXPECT_EQ(openPeriod(*a.other), c.moved ? step.to : 9);
            if (!c.moved) {
                EXPECT_EQ(closingSnapshot(*a.other), before);
            }
            // Once the server is in reach, the next step connects again.
            a.cutter.refuseConnections(false);
            EXPECT_EQ(openPeriod(a.state().db()), c.moved ? step.to : 9);
        }
    }
}

// The reversal window: a step found done closes it as any done step does; one not saved is the
// step's failure; one nobody can tell yet is no failure, and says what to look at.
TEST(CommitCut, TheReversalWindowSaysWhatIsKnown)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    for (const CommitCutCase &c : CommitCuts) {
        SCOPED_TRACE(c.name);
        CutApp a;
        FrmFzglfjz w(a.state());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        a.cutter.cutAt("COMMIT", c.cut);
        a.cutter.refuseConnections(!c.reachable);
        QStringList texts;
        QList<QMessageBox::Icon> icons;
        withModal([&] { w.Command1()->click(); }, record(texts, icons));
        EXPECT_EQ(w.isVisible(), c.told != Told::Done);
        switch (c.told) {
        case Told::Done:
            EXPECT_EQ(texts, QStringList{});
            break;
        case Told::Failed:
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts.first().startsWith(q("反结帐失败：") + NotSaved)) << texts.first().toStdString();
            EXPECT_EQ(icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
            break;
        case Told::Unknown:
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts.first().startsWith(notKnown(q("反结帐")))) << texts.first().toStdString();
            EXPECT_FALSE(texts.first().contains(q("失败"))) << texts.first().toStdString();
            EXPECT_EQ(icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
            break;
        }
    }
}

// However a step comes to say that nobody knows whether it was done, the period windows show it
// as it is, never as the step's failure.
TEST(CommitCut, ThePeriodWindowsShowAnOutcomeNotKnownAsNoFailure)
{
    const DbError unknown(DbErrorKind::OutcomeUnknown, notKnown(q("月结")), q("server closed the connection"));
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    withModal([&] { EXPECT_FALSE(runShown(nullptr, q("月结"), [&unknown]() -> PeriodOutcome { throw unknown; })); },
              record(texts, icons));
    EXPECT_EQ(texts, QStringList{unknown.text()});
    EXPECT_EQ(icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
}
