// The dispatcher without windows: the task table, opening through the registry, the history.
#include "core/taskdispatcher.h"

#include "core/currency.h"
#include "core/database.h"

#include "support/testsupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using jxc::ShowMode;
using jxc::TaskDispatcher;
using jxc::TaskSpec;

namespace {

// Records what the dispatcher asked of the main window.
struct FakeHost : jxc::TaskHost {
    // The dispatcher passes this widget as the owner to report openers, and the report test checks
    // that it gets this one.
    QWidget owner;
    QStringList shown;        // task names whose window was shown
    QList<QWidget *> windows; // the windows handed over
    // These are the task names the dispatcher reported as having no registered opener.
    QStringList unavailable;
    // The history as it stood while each window was shown.
    QList<QStringList> historyAtShow;
    // The Fixture sets this pointer; while it is null, showTaskWindow takes no history snapshots.
    const TaskDispatcher *dispatcher = nullptr;

    QWidget *dialogOwner() override { return &owner; }
    void showTaskWindow(QWidget *window, const TaskSpec &spec) override
    {
        // It throws before recording anything, so a window that failed to show never enters
        // windows and is freed only by openFailed.
        if (failShowing)
            throw std::runtime_error("show failed");
        shown.append(spec.name);
        windows.append(window);
        if (dispatcher)
            historyAtShow.append(dispatcher->history().entries());
    }
    void notAvailable(const TaskSpec &spec) override { unavailable.append(spec.name); }
    void openFailed(const TaskSpec &spec, QWidget *window, const QString &text) override
    {
        failed.append(spec.name);
        failures.append(text);
        failedWindows.append(window);
        // The window is null when the opener itself threw, and deleting null does nothing.
        delete window;
    }
    bool failShowing = false; // showTaskWindow throws
    QStringList failed;
    QStringList failures;
    QList<QWidget *> failedWindows;
    // The host owns every window it was shown and frees them here.
    ~FakeHost() override { qDeleteAll(windows); }
};

struct Fixture {
    jxc::test::TempApp app;
    jxc::TaskRegistry registry;
    FakeHost host;
    // The dispatcher is declared last because it holds references to app, registry and host, which
    // must be built before it and destroyed after it.
    TaskDispatcher dispatcher{app.state(), registry, host};
    Fixture() { host.dispatcher = &dispatcher; }
};

} // namespace

TEST(TaskTable, EveryTaskOpensItsWindowTheWayTheTableSays)
{
    struct Row {
        const char16_t *name;
        const char16_t *window;
        const char16_t *criteria;
        ShowMode mode;
        bool fixed;
    };
    // The dispatcher's task list must match these rows entry by entry and in this order.
    const Row expected[] = {
        {u"销货单", u"frmXs_xsd", u"", ShowMode::MaximisedChild, false},
        {u"销退单", u"FrmXs_Thd", u"", ShowMode::MaximisedChild, false},
        {u"收款单", u"FrmXs_Skd", u"", ShowMode::Modal, false},
        {u"销货报表", u"FrmXs_RepXshz", u"FrmXs_RepXsHzxz", ShowMode::MaximisedChild, false},
        {u"销售排行表", u"Frmfxxsph", u"Frmfxxsphxz", ShowMode::MaximisedChild, false},
        {u"应收帐款表", u"FrmXs_Khdzb", u"FrmXs_Khdzbxz", ShowMode::MaximisedChild, false},
        {u"进货单", u"Frmcg_jhd", u"", ShowMode::MaximisedChild, false},
        {u"进退单", u"FrmCg_Thd", u"", ShowMode::MaximisedChild, false},
        {u"付款单", u"FrmCg_Fkd", u"", ShowMode::Modal, true},
        {u"进货报表", u"Frmcg_Repcgtj", u"Frmcg_Repcgtjxz", ShowMode::MaximisedChild, false},
        {u"应付帐款表", u"FrmCg_CsJyb", u"FrmCg_CsJybXz", ShowMode::MaximisedChild, false},
        {u"供应商", u"frmJcxxCS", u"", ShowMode::FixedChild, true},
        {u"客户", u"frmJcxxKS", u"", ShowMode::FixedChild, true},
        {u"产成品", u"FrmJcxxSp", u"", ShowMode::FixedChild, true},
        {u"职员", u"frmjcxxzy", u"", ShowMode::FixedChild, true},
        {u"重建系统", u"FrmFz_SjQl", u"", ShowMode::Modal, true},
        {u"启用系统", u"Frmfzglqyxt", u"", ShowMode::Modal, true},
        {u"每月结转", u"Frmfzglyj", u"", ShowMode::Modeless, true},
        {u"系统设置", u"Frmfzxtcssz", u"", ShowMode::Modeless, true},
        {u"权限设置", u"FrmFzUserGL", u"", ShowMode::Modal, true},
        {u"公司设置", u"Frmfzgsxx", u"", ShowMode::Modal, true},
        {u"零售窗口", u"FrmXs_Pos", u"", ShowMode::MaximisedTopLevel, false},
        {u"库存总帐", u"Frmkcslzz", u"Frmkcslzzxz", ShowMode::MaximisedChild, false},
    };
    const QList<TaskSpec> &tasks = TaskDispatcher::tasks();
    ASSERT_EQ(tasks.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const Row &r = expected[i];
        const TaskSpec &s = tasks.at(i);
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_EQ(s.name, QString::fromUtf16(r.name));
        EXPECT_EQ(s.window, QString::fromUtf16(r.window));
        EXPECT_EQ(s.criteria, QString::fromUtf16(r.criteria));
        EXPECT_EQ(s.mode, r.mode);
        EXPECT_EQ(s.fixedSize, r.fixed);
        EXPECT_TRUE(s.recorded);
        // 零售窗口 is the only task with presets.
        EXPECT_EQ(s.presets.isEmpty(), s.name != u"零售窗口"_s);
    }
    const TaskSpec *pos = TaskDispatcher::findTask(u"零售窗口"_s);
    ASSERT_EQ(pos->presets.size(), 1);
    EXPECT_EQ(pos->presets.first().first, QByteArray("JQBH"));
    EXPECT_EQ(pos->presets.first().second.toString(), u"LS"_s);

    struct Direct {
        const char16_t *name;
        const char16_t *window;
        ShowMode mode;
    };
    // These menu items open a window directly; they are not recorded and are not found as tasks.
    const Direct direct[] = {
        {u"数据修复", u"Frmfz_SJXZ", ShowMode::Modal},
        {u"反结账", u"FrmFzglfjz", ShowMode::Modeless},
        {u"打单设置", u"FrmFzPrtSz", ShowMode::Modal},
        {u"单号设置", u"FrmFz_DJBH", ShowMode::Modeless},
    };
    ASSERT_EQ(TaskDispatcher::directWindows().size(), qsizetype(std::size(direct)));
    for (const Direct &d : direct) {
        const TaskSpec *s = TaskDispatcher::findDirect(QString::fromUtf16(d.name));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->window, QString::fromUtf16(d.window));
        EXPECT_EQ(s->mode, d.mode);
        EXPECT_FALSE(s->recorded);
        EXPECT_EQ(TaskDispatcher::findTask(s->name), nullptr) << "a direct item is no task";
    }
}

TEST(TaskDispatcher, UnbuiltTasksSayNotAvailableAndAreStillRecorded)
{
    Fixture f;
    // No opener is registered here, so each task should be reported unavailable, in order, and
    // never shown.
    for (const TaskSpec &s : TaskDispatcher::tasks())
        f.dispatcher.OpenTask(s.name, QString());
    QStringList names;
    for (const TaskSpec &s : TaskDispatcher::tasks())
        names.append(s.name);
    EXPECT_EQ(f.host.unavailable, names);
    EXPECT_TRUE(f.host.shown.isEmpty());
    // The last nine, newest first.
    QStringList lastNine = names.mid(names.size() - 9);
    std::reverse(lastNine.begin(), lastNine.end());
    EXPECT_EQ(f.dispatcher.history().entries(), lastNine);
}

TEST(TaskDispatcher, BuiltWindowsAreMadeNewOnEveryCallAndRecordedAfterTheOpenerReturns)
{
    Fixture f;
    int made = 0;
    // The factory counts its calls to prove a new window is made for every OpenTask instead of
    // reusing one.
    f.registry.addWindow(u"销货单"_s, [&made](jxc::AppState &) {
        ++made;
        return new QWidget;
    });
    for (int i = 0; i < 3; ++i)
        f.dispatcher.OpenTask(u"销货单"_s);
    EXPECT_EQ(made, 3);
    ASSERT_EQ(f.host.windows.size(), 3);
    EXPECT_NE(f.host.windows.at(0), f.host.windows.at(1));
    EXPECT_EQ(f.dispatcher.history().entries(), QStringList(3, u"销货单"_s));
    // Each entry is added only once the window has been shown (a modal one: closed).
    EXPECT_EQ(f.host.historyAtShow.at(0), QStringList());
    EXPECT_EQ(f.host.historyAtShow.at(2), QStringList(2, u"销货单"_s));
}

TEST(TaskDispatcher, ReportPairsPassTheKindAndCancelledCriteriaOpenNothing)
{
    Fixture f;
    QStringList kinds;
    bool confirm = false;
    f.registry.addReport(u"销货报表"_s, [&](jxc::AppState &, QWidget *owner, const QString &kind) -> QWidget * {
        EXPECT_EQ(owner, &f.host.owner);
        kinds.append(kind);
        // A null return stands for cancelled criteria; the window is not shown, but the task is
        // still recorded.
        return confirm ? new QWidget : nullptr;
    });
    f.dispatcher.OpenTask(u"销货报表"_s, u"销售日报表"_s); // criteria cancelled
    confirm = true;
    f.dispatcher.OpenTask(u"销货报表"_s, u"客户统计表"_s);
    // OpenTask without a second argument passes an empty kind to the report opener.
    f.dispatcher.OpenTask(u"销货报表"_s); // again from the history: no kind
    EXPECT_EQ(kinds, (QStringList{u"销售日报表"_s, u"客户统计表"_s, QString()}));
    EXPECT_EQ(f.host.shown, QStringList(2, u"销货报表"_s));
    EXPECT_EQ(f.dispatcher.history().entries(), QStringList(3, u"销货报表"_s));
}

TEST(TaskDispatcher, EmptyUnknownAndDirectNames)
{
    Fixture f;
    int made = 0;
    f.registry.addWindow(u"单号设置"_s, [&made](jxc::AppState &) {
        ++made;
        return new QWidget;
    });
    // An empty name is the only case here that adds nothing to the history.
    f.dispatcher.OpenTask(QString());
    EXPECT_EQ(f.dispatcher.history().entries(), QStringList());

    // A name that matches no task opens nothing but is still recorded; names compare exactly.
    f.dispatcher.OpenTask(u"销货单 "_s);
    EXPECT_TRUE(f.host.shown.isEmpty());
    EXPECT_TRUE(f.host.unavailable.isEmpty());
    EXPECT_EQ(f.dispatcher.history().entries(), QStringList{u"销货单 "_s});

    // The menu items opened directly add nothing, built or not.
    for (const TaskSpec &s : TaskDispatcher::directWindows())
        f.dispatcher.openDirect(s.name);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(f.host.shown, QStringList{u"单号设置"_s});
    EXPECT_EQ(f.host.unavailable, (QStringList{u"数据修复"_s, u"反结账"_s, u"打单设置"_s}));
    EXPECT_EQ(f.dispatcher.history().entries(), QStringList{u"销货单 "_s});
    // A direct item is not a task name.
    f.dispatcher.OpenTask(u"单号设置"_s);
    // The factory registered under a direct name is not reached through OpenTask.
    EXPECT_EQ(made, 1);
}

TEST(TaskDispatcher, AFailureWhileOpeningIsSaidByItsKindAndNothingIsShown)
{
    const jxc::DbError lost(jxc::DbErrorKind::ConnectionLost, jxc::dbErrorMessage(jxc::DbErrorKind::ConnectionLost),
                            u"server closed the connection"_s);
    struct Row {
        const char *what;
        std::function<void()> raise;
        QString text;
    };
    // Each row pairs a thrown value with the text the host must receive. A DbError passes its own
    // text, CurrencyOverflow gets a fixed message, any other std::exception appends its what()
    // after a detail line, and a non-std value gets the bare message.
    const Row rows[] = {
        {"database", [&] { throw lost; }, lost.text()},
        {"amount", [] { throw jxc::CurrencyOverflow(); }, u"金额超出范围"_s},
        {"other", [] { throw std::out_of_range("index 7 of 3"); }, u"程序内部错误\n详细信息：index 7 of 3"_s},
        {"not a std::exception", [] { throw 42; }, u"程序内部错误"_s},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Each row uses a fresh Fixture, so the failure lists and the history start empty.
        Fixture f;
        f.registry.addWindow(u"销货单"_s, [&r](jxc::AppState &) -> QWidget * {
            r.raise();
            return new QWidget;
        });
        f.registry.addReport(u"销货报表"_s, [&r](jxc::AppState &, QWidget *, const QString &) -> QWidget * {
            r.raise();
            return new QWidget;
        });
        ASSERT_NO_THROW(f.dispatcher.OpenTask(u"销货单"_s));
        ASSERT_NO_THROW(f.dispatcher.OpenTask(u"销货报表"_s, u"客户统计表"_s));
        EXPECT_EQ(f.host.failed, (QStringList{u"销货单"_s, u"销货报表"_s}));
        EXPECT_EQ(f.host.failures, QStringList(2, r.text));
        // The opener threw before returning a window, so openFailed receives null both times.
        EXPECT_EQ(f.host.failedWindows, (QList<QWidget *>{nullptr, nullptr}));
        EXPECT_TRUE(f.host.shown.isEmpty());
        // The task was asked for: the history keeps it as it keeps one not built yet.
        EXPECT_EQ(f.dispatcher.history().entries(), (QStringList{u"销货报表"_s, u"销货单"_s}));
    }
}

TEST(TaskDispatcher, AWindowThatFailsWhileShownIsHandedBackToBeClosed)
{
    Fixture f;
    QWidget *made = nullptr;
    f.registry.addWindow(u"客户"_s, [&made](jxc::AppState &) {
        made = new QWidget;
        return made;
    });
    f.host.failShowing = true;
    ASSERT_NO_THROW(f.dispatcher.OpenTask(u"客户"_s));
    ASSERT_NE(made, nullptr);
    // The window that was made but failed to show goes back to openFailed, which deletes it, and
    // the message carries the exception's what().
    EXPECT_EQ(f.host.failedWindows, QList<QWidget *>{made});
    EXPECT_EQ(f.host.failures, QStringList{u"程序内部错误\n详细信息：show failed"_s});
}

TEST(TaskRegistry, RefusesNamesItCannotOpen)
{
    jxc::TaskRegistry r;
    auto window = [](jxc::AppState &) -> QWidget * { return nullptr; };
    auto report = [](jxc::AppState &, QWidget *, const QString &) -> QWidget * { return nullptr; };
    // 销货单据 is neither a task nor a direct item, so it is refused.
    EXPECT_THROW(r.addWindow(u"销货单据"_s, window), std::logic_error);
    // 库存总帐 has a criteria window in the table, so it cannot be registered as a plain window.
    EXPECT_THROW(r.addWindow(u"库存总帐"_s, window), std::logic_error);
    // 销货单 has no criteria window, so it cannot be registered as a report.
    EXPECT_THROW(r.addReport(u"销货单"_s, report), std::logic_error);
    EXPECT_NO_THROW(r.addWindow(u"打单设置"_s, window));
    EXPECT_NO_THROW(r.addReport(u"库存总帐"_s, report));
    EXPECT_TRUE(r.contains(u"打单设置"_s));
    EXPECT_TRUE(r.contains(u"库存总帐"_s));
    // contains reflects only what was registered, and the refused names were not added.
    EXPECT_FALSE(r.contains(u"销货单"_s));
}

TEST(TaskHistory, NineEntriesNewestFirstWithoutDeduplication)
{
    struct Case {
        const char *what;
        QStringList added;
        bool clearAfter; // 清理任务 after the names above
        QStringList thenAdded;
        QStringList entries;
    };
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten.append(u"任务%1"_s.arg(i));
    // Ten adds drop the first, which leaves 任务10 down to 任务2.
    QStringList lastNine = ten.mid(1);
    std::reverse(lastNine.begin(), lastNine.end());
    QStringList twelveRepeats = QStringList(12, u"销货单"_s);
    const Case cases[] = {
        {"one", {u"销货单"_s}, false, {}, {u"销货单"_s}},
        {"repeats kept", {u"销货单"_s, u"进货单"_s, u"销货单"_s}, false, {}, {u"销货单"_s, u"进货单"_s, u"销货单"_s}},
        {"ten keep the last nine", ten, false, {}, lastNine},
        {"twelve of one name", twelveRepeats, false, {}, QStringList(9, u"销货单"_s)},
        {"clear", ten, true, {}, {}},
        {"clear then one", ten, true, {u"收款单"_s}, {u"收款单"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        jxc::TaskHistory h;
        for (const QString &n : c.added)
            h.add(n);
        if (c.clearAfter)
            h.clear();
        for (const QString &n : c.thenAdded)
            h.add(n);
        EXPECT_EQ(h.entries(), c.entries);
    }
}

TEST(TaskHistory, EntriesFillTheMenuFromTheBottomAndTheSeparatorFollowsClear)
{
    jxc::TaskHistory h;
    // Slot 0 is the separator and slots 1 to 9 hold entries.
    EXPECT_TRUE(h.isVisible(0)) << "the separator shows from the start";
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(h.isVisible(i));

    h.add(u"销货单"_s);
    // Entries fill from the bottom: with one entry it sits in slot 9, and with two the newest sits
    // in slot 8 while slot 7 stays hidden.
    EXPECT_TRUE(h.isVisible(9));
    EXPECT_EQ(h.caption(9), u"销货单"_s);
    h.add(u"进货单"_s);
    EXPECT_EQ(h.caption(8), u"进货单"_s);
    EXPECT_FALSE(h.isVisible(7));

    h.clear();
    for (int i = 0; i <= 9; ++i)
        EXPECT_FALSE(h.isVisible(i)) << i;
    EXPECT_EQ(h.caption(9), QString());

    h.add(u"收款单"_s);
    // The first add after a clear shows the separator again.
    EXPECT_TRUE(h.isVisible(0));
    EXPECT_TRUE(h.isVisible(9));
    EXPECT_EQ(h.caption(9), u"收款单"_s);
    EXPECT_FALSE(h.isVisible(8));
}
