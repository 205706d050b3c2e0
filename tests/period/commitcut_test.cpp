// A period step whose commit the end of the connection cut. The workstation cannot tell whether
// the server had the commit, so the step reads the open period again once connected and says
// what happened: done, not saved, or, when it cannot read it, that nobody knows yet and what to
// look at. An operator who believes a step failed that was done runs it a second time.
#include "periodfixtures.h"
#include "support/connectioncutter.h"

#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/ui/frmfzglclearzb.h"
#include "period/ui/frmfzglfjz.h"
#include "period/ui/frmfzglyj.h"
#include "period/ui/periodwindowparts.h"
#include "period/ui/uc_datekjq.h"
#include "period/ui/unsureperiodstep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

const CommitCutCase PeriodCommitCuts[] = {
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

// A step run to its end: what it came back with, or what it threw.
struct StepRun {
    std::optional<PeriodOutcome> outcome;
    std::optional<DbError> error;
};

StepRun runStep(const PeriodStepCase &step, AppState &s)
{
    StepRun r;
    try {
        r.outcome = step.run(s);
    } catch (const DbError &e) {
        r.error = e;
    }
    return r;
}

// What the operator is told of a step whose commit was cut, and the period the workstation then
// works in: done and read again, not saved, or not known.
void expectTold(const StepRun &r, Told told, const PeriodStepCase &step, const AppState &s)
{
    switch (told) {
    case Told::Done:
        ASSERT_TRUE(r.outcome) << (r.error ? r.error->what() : "");
        EXPECT_TRUE(r.outcome->done);
        EXPECT_FALSE(r.outcome->refusal);
        EXPECT_FALSE(r.outcome->notRefreshed);
        EXPECT_EQ(s.Int_CurQj, step.to); // the settings read again as after any step
        break;
    case Told::Failed:
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->kind(), DbErrorKind::ConnectionLost) << r.error->what();
        EXPECT_EQ(r.error->message(), NotSaved);
        EXPECT_EQ(s.Int_CurQj, 9);
        break;
    case Told::Unknown:
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->kind(), DbErrorKind::OutcomeUnknown) << r.error->what();
        EXPECT_EQ(r.error->message(), notKnown(QString::fromUtf8(step.task)));
        EXPECT_EQ(s.Int_CurQj, 9);
        break;
    }
}

} // namespace

TEST(CommitCut, APeriodStepReadsThePeriodAgainAndSaysWhatHappened)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    for (const PeriodStepCase &step : Steps) {
        for (const CommitCutCase &c : PeriodCommitCuts) {
            SCOPED_TRACE(std::string(step.task) + ", " + c.name);
            CutApp a;
            const QString before = closingSnapshot(*a.other);
            a.cutter.cutAt("COMMIT", c.cut);
            a.cutter.refuseConnections(!c.reachable);
            const StepRun run = runStep(step, a.state());
            EXPECT_TRUE(a.cutter.hasCut());
            expectTold(run, c.told, step, a.state());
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

namespace {

// What the server does with a COMMIT it is still carrying out when the connection ends.
enum class SlowCommit {
    Done,    // goes on as soon as another session waits for a lock, and is done
    Refused, // goes on as soon as another session waits for a lock, and is refused
    Held,    // goes on only once every session waiting for a lock has given up, and is done
};

// Makes the commit of every change to the settings rows slow, as a slow disk or a standby the
// server waits for would: a deferred trigger that holds it until another session of the
// database waits for a lock (or has given up waiting, for Held), for half a minute at most
// each way, so that a step read again without waiting reads the period as it was.
void slowCommits(Database &db, SlowCommit slow)
{
    db.exec(q("CREATE FUNCTION lock_waited() RETURNS boolean LANGUAGE sql AS $w$ SELECT EXISTS (SELECT 1 FROM "
              "pg_locks WHERE NOT granted AND database = (SELECT oid FROM pg_database WHERE datname = "
              "current_database())) $w$"));
    db.exec(q("CREATE FUNCTION slow_commit() RETURNS trigger LANGUAGE plpgsql AS $s$ BEGIN "
              "IF current_setting('slow_commit.held', true) = 'yes' THEN RETURN NULL; END IF; "
              "PERFORM set_config('slow_commit.held', 'yes', true); "
              "FOR i IN 1..600 LOOP EXIT WHEN lock_waited(); PERFORM pg_sleep(0.05); END LOOP; "
              "IF TG_ARGV[0] = 'refused' THEN RAISE EXCEPTION 'refused at the commit'; END IF; "
              "IF TG_ARGV[0] = 'held' THEN "
              "FOR i IN 1..600 LOOP EXIT WHEN NOT lock_waited(); PERFORM pg_sleep(0.05); END LOOP; END IF; "
              "RETURN NULL; END $s$"));
    const char *mode = slow == SlowCommit::Refused ? "refused" : slow == SlowCommit::Held ? "held" : "done";
    db.exec(q("CREATE CONSTRAINT TRIGGER slow_commit AFTER UPDATE ON SYSFZXX DEFERRABLE INITIALLY DEFERRED "
              "FOR EACH ROW EXECUTE FUNCTION slow_commit('%1')")
                .arg(QString::fromLatin1(mode)));
}

struct SlowCommitCase {
    const char *name;
    SlowCommit slow;
    Told told;
    bool moved;
};

const SlowCommitCase SlowCommitCuts[] = {
    {.name = "done once the connection had gone", .slow = SlowCommit::Done, .told = Told::Done, .moved = true},
    {.name = "refused once the connection had gone", .slow = SlowCommit::Refused, .told = Told::Failed, .moved = false},
    {.name = "still under way when the wait ran out", .slow = SlowCommit::Held, .told = Told::Unknown, .moved = true},
};

} // namespace

// The connection ends as soon as the server has the COMMIT, while the server is still carrying
// it out. Until it has ended, another session sees the period as it was: a step read again at
// once would say it was not saved, and the period moves moments later. The step is read again
// only once the server has ended the transaction; while it has not within the wait, nobody can
// tell.
TEST(CommitCut, APeriodStepIsReadAgainOnlyOnceTheServerHasEndedIt)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    // One step and case; an assertion that fails ends that case only.
    const auto check = [](const PeriodStepCase &step, const SlowCommitCase &c) {
        CutApp a;
        const QString before = closingSnapshot(*a.other);
        slowCommits(*a.other, c.slow);
        a.cutter.cutAt("COMMIT", Cut::BeforeAnswer);
        const StepRun run = runStep(step, a.state());
        EXPECT_TRUE(a.cutter.hasCut());
        // What the server holds once the cut session has gone: this fixture's connection and the
        // program's new one are left.
        ASSERT_TRUE(waitForServerSessions(*a.other, 2));
        EXPECT_EQ(openPeriod(*a.other), c.moved ? step.to : 9);
        if (!c.moved) {
            EXPECT_EQ(closingSnapshot(*a.other), before);
        }
        expectTold(run, c.told, step, a.state());
    };
    for (const PeriodStepCase &step : Steps) {
        for (const SlowCommitCase &c : SlowCommitCuts) {
            SCOPED_TRACE(std::string(step.task) + ", " + c.name);
            check(step, c);
        }
    }
}

// The reversal window: a step found done closes it as any done step does; one not saved is the
// step's failure; one nobody can tell yet is no failure, and says what to look at.
TEST(CommitCut, TheReversalWindowSaysWhatIsKnown)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    for (const CommitCutCase &c : PeriodCommitCuts) {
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

namespace {

// Shows the period window `w` and presses `ok`, whose step has its commit cut as `cut` says, with
// the server out of reach until the caller lets it answer again: what the step said.
QStringList pressWithCommitCut(CutApp &a, QWidget &w, QPushButton *ok, Cut cut)
{
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    a.cutter.cutAt("COMMIT", cut);
    a.cutter.refuseConnections(true);
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    withModal([ok] { ok->click(); }, record(texts, icons));
    EXPECT_TRUE(a.cutter.hasCut());
    return texts;
}

// For as long as it lives, answers every message box with its first button and the tidy dialog
// with 否, and records what they said: a message box by its text and icon, the dialog by its
// title.
class Answering {
public:
    Answering()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto *tidy = qobject_cast<FrmfzglClearZb *>(modal)) {
                texts << tidy->windowTitle();
                tidy->Command2()->click();
                return;
            }
            record(texts, icons)(modal);
        });
        m_timer.start();
    }
    QStringList texts;
    QList<QMessageBox::Icon> icons;

private:
    QTimer m_timer;
};

} // namespace

// A reversal that could not tell whether it was done, while the server was out of reach. Until
// the window has read which period is open, 确定 does nothing, so that a second press cannot take
// back a month the operator never saw; once the server answers the window says what it found,
// here that the reversal was not done, shows the period and takes back that one alone. One moved
// elsewhere meanwhile is refused and shown anew.
TEST(CommitCut, TheReversalWindowShowsTheOpenPeriodBeforeItGoesOn)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    CutApp a;
    FrmFzglfjz w(a.state());
    QStringList texts = pressWithCommitCut(a, w, w.Command1(), Cut::BeforeServer);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().startsWith(notKnown(q("反结帐")))) << texts.first().toStdString();
    EXPECT_EQ(openPeriod(*a.other), 9);

    // Before the window has read anything, the press goes nowhere.
    EXPECT_FALSE(w.Command1()->isEnabled());
    QList<QMessageBox::Icon> icons;
    withModal([&] { w.Command1()->click(); }, record(texts, icons));
    EXPECT_EQ(openPeriod(*a.other), 9);
    EXPECT_EQ(texts.size(), 1);

    Answering answers;
    a.cutter.refuseConnections(false);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.Command1()->isEnabled(); }, AnswerMs));
    EXPECT_EQ(answers.texts, QStringList{q("连接已恢复：反结帐没有完成，可以重新反结帐")});
    EXPECT_EQ(w.Label1()->text(), q("当前会计期间：2004年9月"));
    EXPECT_TRUE(w.isVisible());

    // Another workstation moves the period: the window takes back only the one it shows.
    setSysRow(*a.other, q("当前会计期"), QDate(2004, 8, 1), 8, q("2004"));
    const QString before = closingSnapshot(*a.other);
    w.Command1()->click();
    EXPECT_EQ(answers.texts.mid(1), QStringList{q("会计期间已改变，请核对当前会计期间后再反结帐")});
    EXPECT_EQ(closingSnapshot(*a.other), before);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.Label1()->text() == q("当前会计期间：2004年8月"); }, AnswerMs))
        << w.Label1()->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.Command1()->isEnabled(); }, AnswerMs));
    // Read again after a refusal, the period is only shown: no step was in doubt.
    EXPECT_EQ(answers.texts.size(), 2);
}

// The closing window likewise: 确认 waits until the window knows, here that the closing was done;
// it then says so and ends as after any closing: the tidy dialog, and the window closes, the
// workstation working in October.
TEST(CommitCut, TheClosingWindowShowsTheOpenPeriodBeforeItGoesOn)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    CutApp a;
    Frmfzglyj w(a.state());
    EXPECT_EQ(w.UC_DateKJQ1()->Text6()->text(), q("9"));
    QStringList texts = pressWithCommitCut(a, w, w.Command1(), Cut::AfterAnswer);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().startsWith(notKnown(q("月结")))) << texts.first().toStdString();
    EXPECT_EQ(openPeriod(*a.other), 10);

    EXPECT_FALSE(w.Command1()->isEnabled());
    QList<QMessageBox::Icon> icons;
    withModal([&] { w.Command1()->click(); }, record(texts, icons));
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(openPeriod(*a.other), 10);

    Answering answers;
    a.cutter.refuseConnections(false);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.isVisible(); }, AnswerMs));
    EXPECT_EQ(answers.texts, (QStringList{q("连接已恢复：月结已完成"), q("整理帐本")}));
    EXPECT_EQ(a.state().Int_CurQj, 10);
    EXPECT_EQ(openPeriod(*a.other), 10);
}

namespace {

// A period window as a step whose commit was cut meets it.
struct PeriodWindowCase {
    const char *task;
    std::function<std::unique_ptr<QWidget>(AppState &)> open;
    std::function<QPushButton *(QWidget &)> ok;
    // The open period the window shows, as "2004年9月".
    std::function<QString(QWidget &)> shown;
    int to; // the open period's month once done; it is 9 before
};

const PeriodWindowCase PeriodWindows[] = {
    {.task = "反结帐",
     .open = [](AppState &s) -> std::unique_ptr<QWidget> { return std::make_unique<FrmFzglfjz>(s); },
     .ok = [](QWidget &w) { return static_cast<FrmFzglfjz &>(w).Command1(); },
     .shown = [](QWidget &w) { return static_cast<FrmFzglfjz &>(w).Label1()->text().remove(q("当前会计期间：")); },
     .to = 8},
    {.task = "月结",
     .open = [](AppState &s) -> std::unique_ptr<QWidget> { return std::make_unique<Frmfzglyj>(s); },
     .ok = [](QWidget &w) { return static_cast<Frmfzglyj &>(w).Command1(); },
     .shown =
         [](QWidget &w) {
             const UC_DateKJQ *boxes = static_cast<Frmfzglyj &>(w).UC_DateKJQ1();
             return boxes->Text4()->text() + q("年") + boxes->Text6()->text() + q("月");
         },
     .to = 10},
};

struct FoundOutCase {
    const char *name;
    Cut cut;
    bool movedElsewhere; // another workstation sets the period to July before the server answers
    const char *said;    // %1: the step
    QMessageBox::Icon icon;
    bool ends; // as after the step done
};

const FoundOutCase FoundOut[] = {
    {.name = "done",
     .cut = Cut::AfterAnswer,
     .movedElsewhere = false,
     .said = "连接已恢复：%1已完成",
     .icon = QMessageBox::Information,
     .ends = true},
    {.name = "not done",
     .cut = Cut::BeforeServer,
     .movedElsewhere = false,
     .said = "连接已恢复：%1没有完成，可以重新%1",
     .icon = QMessageBox::Information,
     .ends = false},
    {.name = "moved elsewhere meanwhile",
     .cut = Cut::AfterAnswer,
     .movedElsewhere = true,
     .said = "连接已恢复：会计期间已被其他工作站改变，不能确定%1是否已完成，请核对当前会计期间后再继续",
     .icon = QMessageBox::Warning,
     .ends = false},
};

} // namespace

// Once the server answers, a period window whose step could not tell whether it was done says
// what it found, as the till does. Done, it ends as after the step (反结帐 closes; 月结 offers
// the tidy dialog and closes) and the workstation works in the period the step opened; not done,
// it stays, ready to be pressed again; moved elsewhere meanwhile, it cannot tell and says what to
// look at. It shows the open period as the server keeps it. While other workstations save
// without a pause, the lock passed from one to the next, the window waits its turn among them
// and finds out soon all the same, never standing still more than a moment.
TEST(CommitCut, APeriodWindowSaysWhatBecameOfItsStepOnceTheServerAnswers)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    for (const WatchLoad &load : WatchLoads) {
        for (const PeriodWindowCase &window : PeriodWindows) {
            for (const FoundOutCase &c : FoundOut) {
                SCOPED_TRACE(std::string(load.name) + ", " + window.task + ", " + c.name);
                const QString task = q(window.task);
                CutApp a;
                const std::unique_ptr<QWidget> w = window.open(a.state());
                const QStringList texts = pressWithCommitCut(a, *w, window.ok(*w), c.cut);
                ASSERT_EQ(texts.size(), 1);
                EXPECT_TRUE(texts.first().startsWith(notKnown(task))) << texts.first().toStdString();
                if (c.movedElsewhere)
                    setSysRow(*a.other, q("当前会计期"), QDate(2004, 7, 1), 7, q("2004"));

                Answering answers;
                {
                    std::optional<BusyWriters> others;
                    if (load.busyWriters > 0)
                        others.emplace(a.other->path(), load.busyWriters, load.hold);
                    const LongestPause pause;
                    a.cutter.refuseConnections(false);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible() || window.ok(*w)->isEnabled(); },
                                                load.foundWithinMs))
                        << "not found out while other workstations saved " << (others ? others->committed() : 0)
                        << " times";
                    EXPECT_LT(pause.ms(), StillAtMostMs);
                    if (others) {
                        EXPECT_GT(others->committed(), 0);
                        EXPECT_EQ(others->errors(), QString()) << others->errors().toStdString();
                    }
                }
                QStringList said{q(c.said).arg(task)};
                if (c.ends && task == q("月结"))
                    said << q("整理帐本");
                EXPECT_EQ(answers.texts, said);
                EXPECT_EQ(answers.icons, QList<QMessageBox::Icon>{c.icon});
                EXPECT_EQ(w->isVisible(), !c.ends);
                const int month = c.movedElsewhere ? 7 : c.cut == Cut::AfterAnswer ? window.to : 9;
                EXPECT_EQ(openPeriod(*a.other), month);
                if (c.ends) {
                    EXPECT_EQ(a.state().Int_CurQj, month);
                } else {
                    EXPECT_EQ(window.shown(*w), q("2004年%1月").arg(month));
                }
            }
        }
    }
}

// A period window finding out what became of its step waits its turn for the writer lock another
// workstation holds, for as long as that takes, on a connection of its own: the window's own
// sends nothing meanwhile, and the window paints and takes keys, saying nothing yet. Once the
// lock is free it says what it found.
TEST(CommitCut, APeriodWindowFindingOutWaitsItsTurnForTheWriterLockAwayFromTheInterface)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    for (const PeriodWindowCase &window : PeriodWindows) {
        SCOPED_TRACE(window.task);
        const QString task = q(window.task);
        CutApp a;
        const std::unique_ptr<QWidget> w = window.open(a.state());
        const QStringList texts = pressWithCommitCut(a, *w, window.ok(*w), Cut::BeforeServer);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.first().startsWith(notKnown(task))) << texts.first().toStdString();

        Answering answers;
        {
            WriterLockHolder holder(a.other->path());
            const quint64 before = a.state().db().requestCount();
            const LongestPause pause;
            a.cutter.refuseConnections(false);
            // Connected again, and queued for its turn.
            ASSERT_TRUE(QTest::qWaitFor([&] { return writerLockWaiters(*a.other) == 1; }, AnswerMs));
            EXPECT_LT(pause.ms(), StillAtMostMs);
            EXPECT_EQ(a.state().db().requestCount(), before);
            EXPECT_FALSE(holder.letGoUnasked()) << "the window waited for the lock";
            EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u'\n').toStdString();
            EXPECT_FALSE(window.ok(*w)->isEnabled());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.ok(*w)->isEnabled(); }, AnswerMs));
        EXPECT_EQ(answers.texts, QStringList{UnsurePeriodStep::notDoneText(task)});
        EXPECT_EQ(window.shown(*w), q("2004年9月"));
    }
}

// A period window closed while it finds out what became of its step, its read waiting for the
// writer lock another workstation holds: it closes and goes at once, without waiting for the lock,
// and nothing of it runs afterwards. Its read is given up: once the lock is free its session
// ends without a word.
TEST(CommitCut, APeriodWindowClosedWhileFindingOutGoesAtOnce)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    for (const PeriodWindowCase &window : PeriodWindows) {
        SCOPED_TRACE(window.task);
        CutApp a;
        std::unique_ptr<QWidget> w = window.open(a.state());
        const QStringList texts = pressWithCommitCut(a, *w, window.ok(*w), Cut::BeforeServer);
        ASSERT_EQ(texts.size(), 1);

        Answering answers;
        WriterLockHolder holder(a.other->path());
        const int sessions = serverSessions(*a.other);
        a.cutter.refuseConnections(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return writerLockWaiters(*a.other) == 1; }, AnswerMs));
        {
            const LongestPause pause;
            w->close();
            w.reset();
            QCoreApplication::processEvents();
            EXPECT_LT(pause.ms(), StillAtMostMs);
        }
        EXPECT_FALSE(holder.letGoUnasked()) << "the window waited for the lock";
        holder.release();
        EXPECT_TRUE(waitForServerSessions(*a.other, sessions));
        EXPECT_EQ(writerLockWaiters(*a.other), 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(u'\n').toStdString();
        EXPECT_EQ(openPeriod(*a.other), 9);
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
