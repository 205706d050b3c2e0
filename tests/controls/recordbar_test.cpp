/*
 * Tests the record bar ASDConFrmB through RecordBarHost, which stands in for a master-file window
 * over the staff table JcxxZy in a temporary database from TempApp. Each test seeds staff rows,
 * opens the bar with C_IniConFrm and presses buttons with click. It then checks the events the bar
 * emitted (drained with take), the counters UCPageCur and UCPageSum, the enabled buttons, the
 * mode, the messages the host received and what the database holds. Host hooks such as onLines,
 * onSaveFields, veto and lookup put the host's own work, failures or choices into the middle of a
 * save, delete or query. Some tests open a second connection or a second TempApp on the same file
 * to play another workstation that holds a lock or changes a record.
 */
#include "recordbarhost.h"

#include "core/database.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;
using jxc::test::RecordBarHost;
using B = jxc::ASDConFrmB;

namespace {

// Each test gets a fresh TempApp and one host bound to its state; a test that needs a bar with
// other settings builds its own RecordBarHost on the same state.
class RecordBar : public ::testing::Test {
protected:
    // Names each row by putting a fixed word before its code, so a test can check that an edit
    // left Z02's stored name at its seeded value.
    void addStaff(std::initializer_list<const char16_t *> codes)
    {
        for (const char16_t *c : codes)
            app.db().exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, ZYXM) VALUES (?, ?)"),
                          {QString::fromUtf16(c), QStringLiteral("职员") + QString::fromUtf16(c)});
    }
    // Counts rows in the database itself, apart from the bar's record set, so a test sees what was
    // really written or rolled back.
    int staffCount() { return app.db().scalar(QStringLiteral("SELECT count(*) FROM JcxxZy")).toInt(); }
    // Opens the bar and walks to record k (from 1).
    void openAt(int k)
    {
        // An editable set opens on its last record, so First is needed before stepping; for k = 3
        // this is First and then two Next.
        host.bar.C_IniConFrm();
        host.bar.click(B::First);
        for (int i = 1; i < k; ++i)
            host.bar.click(B::Next);
        // Drops the events of opening and moving, so the test's next take() sees only what its own
        // press caused.
        host.take();
    }

    // Must stay declared before host: members are built in declaration order, and host's
    // initializer calls app.state().
    jxc::test::TempApp app;
    RecordBarHost host{app.state()};
};

TEST_F(RecordBar, EditableSetOpensOnItsLastRecord)
{
    addStaff({u"Z01", u"Z02", u"Z03"});
    host.bar.C_IniConFrm();
    // Opening emits FsCx and then ShowFields for the record it lands on, here the third and last.
    EXPECT_EQ(host.take(), (QStringList{u"FsCx"_s, u"ShowFields"_s}));
    EXPECT_EQ(host.shown, u"Z03"_s);
    EXPECT_EQ(host.bar.UCPageCur(), 3);
    EXPECT_EQ(host.bar.UCPageSum(), 3);
    // On the last record only Next and Last are off.
    EXPECT_EQ(host.enabledButtons(),
              (QList<int>{B::First, B::Previous, B::AddSave, B::EditCancel, B::Delete, B::Query, B::Print, B::Exit}));
    EXPECT_EQ(host.bar.buttonCaption(B::AddSave), u"(&A)添加"_s);
}

TEST_F(RecordBar, ReadOnlySetOpensOnItsFirstRecordWithTheCountersShowingIt)
{
    addStaff({u"Z01", u"Z02", u"Z03"});
    // Read-only by the switch, and by a host that grants none of add, edit and delete.
    for (bool bySwitch : {true, false}) {
        // A fresh host for each pass, so the first pass's switch does not carry into the second;
        // both settings are made before C_IniConFrm.
        RecordBarHost h(app.state());
        if (bySwitch) {
            h.bar.C_NOEDIT(true);
        } else {
            h.bar.SecAdd = h.bar.SecEdit = h.bar.SecDel = false;
        }
        h.bar.C_IniConFrm();
        EXPECT_EQ(h.take(), (QStringList{u"FsCx"_s, u"ShowFields"_s}));
        EXPECT_EQ(h.shown, u"Z01"_s);
        EXPECT_EQ(h.bar.UCPageCur(), 1);
        EXPECT_EQ(h.bar.UCPageSum(), 3);
        EXPECT_TRUE(h.bar.isReadOnly());
        // Unlike the editable case, the set opens on record 1 with Next and Last on, and AddSave,
        // EditCancel and Delete off.
        EXPECT_EQ(h.enabledButtons(),
                  (QList<int>{B::First, B::Previous, B::Next, B::Last, B::Query, B::Print, B::Exit}));
        // A click on the disabled AddSave emits nothing.
        h.bar.click(B::AddSave);
        EXPECT_TRUE(h.take().isEmpty());
    }
}

TEST_F(RecordBar, EmptySetShowsABlankRecord)
{
    host.bar.C_IniConFrm();
    // With no rows the bar emits SHOWBANK in place of ShowFields, and the counters read 0 of 0.
    EXPECT_EQ(host.take(), (QStringList{u"FsCx"_s, u"SHOWBANK"_s}));
    EXPECT_EQ(host.bar.UCPageCur(), 0);
    EXPECT_EQ(host.bar.UCPageSum(), 0);
    // Only the add, edit, delete and exit buttons stay on; moving, query and print are off.
    EXPECT_EQ(host.enabledButtons(), (QList<int>{B::AddSave, B::EditCancel, B::Delete, B::Exit}));
}

TEST_F(RecordBar, MovesKeepTheCountersOnThePositionAndDisableTheButtonsAtTheEnds)
{
    addStaff({u"Z01", u"Z02", u"Z03"});
    // Starts on record 2, so one Previous reaches record 1.
    openAt(2);
    host.bar.click(B::Previous);
    EXPECT_EQ(host.shown, u"Z01"_s);
    EXPECT_EQ(host.bar.UCPageCur(), 1);
    // 上页 onto the first record leaves 首页 and 上页 enabled; one more stays there and disables them.
    EXPECT_TRUE(host.bar.buttonEnabled(B::Previous));
    // The extra Previous at record 1 emits ShowFields for Z01 again and keeps the counter at 1.
    host.bar.click(B::Previous);
    EXPECT_EQ(host.shown, u"Z01"_s);
    EXPECT_EQ(host.bar.UCPageCur(), 1);
    EXPECT_FALSE(host.bar.buttonEnabled(B::First));
    EXPECT_FALSE(host.bar.buttonEnabled(B::Previous));
    host.bar.click(B::Last);
    EXPECT_EQ(host.shown, u"Z03"_s);
    EXPECT_EQ(host.bar.UCPageCur(), 3);
    EXPECT_FALSE(host.bar.buttonEnabled(B::Next));
    // Three ShowFields: one for each Previous press and one for Last.
    EXPECT_EQ(host.take(), (QStringList{u"ShowFields"_s, u"ShowFields"_s, u"ShowFields"_s}));
}

TEST_F(RecordBar, DeleteShowsThePreviousRecordAndCountsDown)
{
    struct Case {
        int k;
        const char16_t *shown;
        int cur;
    };
    // Five records; deleting record k shows record k - 1, or the new first record for k = 1.
    for (const Case c : {Case{3, u"Z02", 2}, Case{1, u"Z02", 1}, Case{5, u"Z04", 4}}) {
        // Traced: k = 3 deletes Z03 and shows Z02 at 2 of 4; k = 1 deletes Z01 and shows Z02, now
        // first, at 1 of 4; k = 5 deletes Z05 and shows Z04 at 4 of 4. The table is emptied each
        // pass because the pass before deleted a row.
        app.db().exec(QStringLiteral("DELETE FROM JcxxZy"));
        addStaff({u"Z01", u"Z02", u"Z03", u"Z04", u"Z05"});
        openAt(c.k);
        QString deleting;
        bool inTransaction = false;
        // Runs during DeleGridRc: the current row must still be the one being deleted, and the
        // host's deletion of its lines must run inside the bar's transaction.
        host.onLines = [&] {
            deleting = host.bar.C_RS().text(QStringLiteral("GZBH"));
            inTransaction = app.db().inTransaction();
        };
        host.bar.click(B::Delete);
        EXPECT_EQ(host.take(), (QStringList{u"DeleGridRc"_s, u"ShowFields"_s})) << c.k;
        EXPECT_EQ(deleting, QStringLiteral("Z0%1").arg(c.k));
        EXPECT_TRUE(inTransaction);
        EXPECT_EQ(host.shown, QString::fromUtf16(c.shown)) << c.k;
        EXPECT_EQ(host.bar.UCPageCur(), c.cur) << c.k;
        EXPECT_EQ(host.bar.UCPageSum(), 4);
        EXPECT_EQ(staffCount(), 4);
        EXPECT_TRUE(host.messages.isEmpty()); // no question, no message
    }
}

TEST_F(RecordBar, DeletingTheOnlyRecordLeavesAnEmptySet)
{
    addStaff({u"Z01"});
    openAt(1);
    host.bar.click(B::Delete);
    EXPECT_EQ(host.take(), (QStringList{u"DeleGridRc"_s, u"SHOWBANK"_s}));
    // Emptying the set is said once, with no icon, and the bar then stands as it does after
    // opening an empty set.
    EXPECT_EQ(host.messages, QStringList{u"记录已空"_s});
    EXPECT_EQ(host.icons, QList<MessageIcon>{MessageIcon::None});
    EXPECT_EQ(host.bar.UCPageCur(), 0);
    EXPECT_EQ(host.bar.UCPageSum(), 0);
    EXPECT_EQ(host.enabledButtons(), (QList<int>{B::AddSave, B::EditCancel, B::Delete, B::Exit}));
    EXPECT_EQ(staffCount(), 0);
}

TEST_F(RecordBar, AddingSavesTheRowAndTheHostsLinesInOneTransaction)
{
    addStaff({u"Z01", u"Z03"});
    openAt(2);
    // The first AddSave enters Add mode: it emits FsEdit and SHOWBANK and takes the save caption.
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.take(), (QStringList{u"FsEdit"_s, u"SHOWBANK"_s}));
    EXPECT_EQ(host.bar.mode(), B::Mode::Add);
    EXPECT_EQ(host.enabledButtons(), (QList<int>{B::AddSave, B::EditCancel, B::Exit}));
    EXPECT_EQ(host.bar.buttonCaption(B::AddSave), u"保存(&S)"_s);

    host.code = QStringLiteral("Z02");
    host.name = QStringLiteral("王五");
    // Records the row's edit mode when SaveFields fires, so the test sees that the row is already
    // AddNew.
    RecordSet::EditMode modeInSaveFields{};
    host.onSaveFields = [&] { modeInSaveFields = host.bar.C_RS().editMode(); };
    QString currentInSaveMX;
    // Runs during SaveMX, when the new row's values are already current; the extra insert into
    // fzbmmc must commit or roll back together with the staff row.
    host.onLines = [&] {
        currentInSaveMX = host.bar.C_RS().text(QStringLiteral("ZYXM"));
        ASSERT_TRUE(app.db().inTransaction());
        // The host's lines, written on the same connection inside the bar's transaction.
        app.db().exec(QStringLiteral("INSERT INTO fzbmmc (BMMC) VALUES (?)"), {u"明细"_s});
    };
    // In order: SaveFields fills the row, SaveMX writes the lines, then FsCx and ShowFields go
    // back to browsing.
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.take(), (QStringList{u"SaveFields"_s, u"SaveMX"_s, u"FsCx"_s, u"ShowFields"_s}));
    EXPECT_EQ(modeInSaveFields, RecordSet::EditMode::AddNew);
    EXPECT_EQ(currentInSaveMX, u"王五"_s);
    // The new record stands last until the set is opened again.
    EXPECT_EQ(host.shown, u"Z02"_s);
    EXPECT_EQ(host.bar.UCPageCur(), 3);
    EXPECT_EQ(host.bar.UCPageSum(), 3);
    EXPECT_EQ(host.bar.mode(), B::Mode::Browse);
    EXPECT_EQ(host.bar.buttonCaption(B::AddSave), u"添加(&A)"_s);
    // The bar's transaction has ended and both inserts stand: 3 staff rows and 1 fzbmmc row.
    EXPECT_FALSE(app.db().inTransaction());
    EXPECT_EQ(staffCount(), 3);
    EXPECT_EQ(app.db().scalar(QStringLiteral("SELECT count(*) FROM fzbmmc")).toInt(), 1);
}

TEST_F(RecordBar, DuplicateCodeSaysSoAndStaysInAddMode)
{
    addStaff({u"Z01", u"Z02"});
    openAt(2);
    host.bar.click(B::AddSave);
    host.code = QStringLiteral("Z01");
    host.name = QStringLiteral("重复");
    // Clears the add-mode events so the check below sees only the refused save.
    host.take();
    host.bar.click(B::AddSave);
    // The duplicate stops the save after SaveFields: no SaveMX and no return to browsing.
    EXPECT_EQ(host.take(), QStringList{u"SaveFields"_s});
    EXPECT_EQ(host.messages, QStringList{u"编号重复"_s});
    EXPECT_EQ(host.icons, QList<MessageIcon>{MessageIcon::Information});
    EXPECT_EQ(host.bar.mode(), B::Mode::Add);
    // The refused row is not left in the set (still 2 records, no pending edit), yet the bar stays
    // in Add so the input can be corrected.
    EXPECT_EQ(host.bar.C_RS().RecordCount(), 2);
    EXPECT_EQ(host.bar.C_RS().editMode(), RecordSet::EditMode::None);
    EXPECT_EQ(staffCount(), 2);

    // Corrected, the same add saves.
    host.code = QStringLiteral("Z09");
    // The retry fires SaveFields again, which writes the corrected code Z09.
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.bar.mode(), B::Mode::Browse);
    EXPECT_EQ(host.shown, u"Z09"_s);
    EXPECT_EQ(staffCount(), 3);
}

TEST_F(RecordBar, EditingToAnExistingCodeSaysSoAndStaysInEditMode)
{
    addStaff({u"Z01", u"Z02"});
    openAt(2);
    host.bar.click(B::EditCancel);
    EXPECT_EQ(host.take(), QStringList{u"FsEdit"_s});
    EXPECT_EQ(host.bar.mode(), B::Mode::Edit);
    // Changing Z02's code to the existing Z01 is refused with the edit's own duplicate message,
    // and Z02's stored name stays at its seeded value.
    host.code = QStringLiteral("Z01");
    host.name = QStringLiteral("改名");
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.messages, QStringList{u"修改编号重复"_s});
    EXPECT_EQ(host.bar.mode(), B::Mode::Edit);
    EXPECT_EQ(app.db().scalar(QStringLiteral("SELECT ZYXM FROM JcxxZy WHERE GZBH = 'Z02'")).toString(), u"职员Z02"_s);
}

TEST_F(RecordBar, EditSavesTheCurrentRecordInPlace)
{
    addStaff({u"Z01", u"Z02", u"Z03"});
    openAt(2);
    // code is still null here, so the host's UpdateEdit keeps GZBH and changes only ZYXM.
    host.bar.click(B::EditCancel);
    host.name = QStringLiteral("李四");
    QString inUpdateMx;
    host.onLines = [&] { inUpdateMx = host.bar.C_RS().text(QStringLiteral("ZYXM")); };
    host.take();
    host.bar.click(B::AddSave);
    // An edit emits UpdateEdit and UpdateMx where an add emits SaveFields and SaveMX, then goes
    // back to browsing on the same record, 2 of 3.
    EXPECT_EQ(host.take(), (QStringList{u"UpdateEdit"_s, u"UpdateMx"_s, u"FsCx"_s, u"ShowFields"_s}));
    EXPECT_EQ(inUpdateMx, u"李四"_s);
    EXPECT_EQ(host.shown, u"Z02"_s);
    EXPECT_EQ(host.bar.UCPageCur(), 2);
    EXPECT_EQ(host.bar.UCPageSum(), 3);
    EXPECT_EQ(app.db().scalar(QStringLiteral("SELECT ZYXM FROM JcxxZy WHERE GZBH = 'Z02'")).toString(), u"李四"_s);

    // 取消 of an edit shows the stored record again.
    host.bar.click(B::EditCancel);
    host.name = QStringLiteral("不存");
    host.take();
    // The second EditCancel press is the cancel: it shows the record again, so the unsaved name is
    // dropped.
    host.bar.click(B::EditCancel);
    EXPECT_EQ(host.take(), (QStringList{u"FsCx"_s, u"ShowFields"_s}));
    EXPECT_EQ(host.bar.C_RS().text(QStringLiteral("ZYXM")), u"李四"_s);
}

TEST_F(RecordBar, VetoedSaveChangesNothingAndCanBeRepeated)
{
    addStaff({u"Z01"});
    openAt(1);
    // The first pass vetoes an add and the second an edit; each ends with EditCancel to go back to
    // browsing before the next.
    for (const int button : {int(B::AddSave), int(B::EditCancel)}) {
        host.bar.click(button);
        // With veto set, the host calls C_EnvCancle(false) from SaveFields or UpdateEdit, and the
        // bar then stops the save without a message.
        host.veto = true;
        host.code = QStringLiteral("Z05");
        host.name = QStringLiteral("否决");
        host.take();
        // Two save presses: the bar still takes a save after a veto, so each press fires its event
        // once.
        host.bar.click(B::AddSave);
        host.bar.click(B::AddSave);
        const QString event = button == B::AddSave ? u"SaveFields"_s : u"UpdateEdit"_s;
        EXPECT_EQ(host.take(), (QStringList{event, event}));
        EXPECT_EQ(host.bar.mode(), button == B::AddSave ? B::Mode::Add : B::Mode::Edit);
        EXPECT_TRUE(host.messages.isEmpty());
        EXPECT_EQ(staffCount(), 1);
        EXPECT_EQ(app.db().scalar(QStringLiteral("SELECT ZYXM FROM JcxxZy")).toString(), u"职员Z01"_s);
        // Cleared before leaving, so the second pass has no veto until it sets one itself.
        host.veto = false;
        host.bar.click(B::EditCancel);
    }
}

TEST_F(RecordBar, FailureInTheHostsLinesUndoesTheWholeSave)
{
    addStaff({u"Z01"});
    openAt(1);
    host.bar.click(B::AddSave);
    host.code = QStringLiteral("Z02");
    host.name = QStringLiteral("半途");
    // The first insert succeeds and the second names a table that does not exist, so the test sees
    // whether the bar rolls back work the host had already done.
    host.onLines = [&] {
        app.db().exec(QStringLiteral("INSERT INTO fzbmmc (BMMC) VALUES (?)"), {u"第一行"_s});
        app.db().exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
    };
    host.bar.click(B::AddSave);
    // The failure is said once, with a critical icon, as the save-incomplete prefix followed by
    // the error.
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith(u"保存未完成："_s)) << host.messages[0].toStdString();
    EXPECT_EQ(host.icons, QList<MessageIcon>{MessageIcon::Critical});
    EXPECT_EQ(host.bar.mode(), B::Mode::Add);
    // Neither the staff row nor the fzbmmc line survived, and the set holds no leftover new
    // record.
    EXPECT_EQ(staffCount(), 1);
    EXPECT_EQ(app.db().scalar(QStringLiteral("SELECT count(*) FROM fzbmmc")).toInt(), 0);
    EXPECT_EQ(host.bar.C_RS().RecordCount(), 1);
    EXPECT_FALSE(app.db().inTransaction());

    // With the failing hook removed, the same add, still in Add mode with its input, saves as Z02.
    host.onLines = nullptr;
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.bar.mode(), B::Mode::Browse);
    EXPECT_EQ(host.shown, u"Z02"_s);
    EXPECT_EQ(host.bar.UCPageSum(), 2);
}

// A save whose commit the end of the connection cut may have been stored: the bar says that it
// cannot tell, as a warning, not that the save failed.
TEST_F(RecordBar, ASaveThatMayHaveBeenStoredIsNotSaidToHaveFailed)
{
    addStaff({u"Z01"});
    openAt(1);
    host.bar.click(B::AddSave);
    host.code = QStringLiteral("Z02");
    host.name = QStringLiteral("不明");
    // The thrown DbError carries the text dbErrorMessage gives for OutcomeUnknown; the bar shows
    // that text alone, without the save-incomplete prefix, and with an exclamation icon.
    const jxc::DbError cut(jxc::DbErrorKind::OutcomeUnknown, jxc::dbErrorMessage(jxc::DbErrorKind::OutcomeUnknown));
    host.onLines = [&] { throw cut; };
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.messages, QStringList{u"与数据库服务器的连接已断开，不能确定数据是否已保存，请检查后再继续"_s});
    EXPECT_EQ(host.icons, QList<MessageIcon>{MessageIcon::Exclamation});
}

TEST_F(RecordBar, SaveMeetingALockElsewhereSaysSoAndKeepsTheInput)
{
    addStaff({u"Z01"});
    openAt(1);
    host.bar.click(B::AddSave);
    host.code = QStringLiteral("Z02");
    host.name = QStringLiteral("等待");
    // Lowers this connection's lock wait to 100 so the blocked save gives up quickly.
    jxc::test::shortenLockWait(app.db(), 100);
    // Another workstation's write transaction holds the database's write lock.
    auto other = jxc::test::openDatabase(app.state().Str_DbPath);
    // Kept in an optional so the lock can be let go with reset partway through the test.
    std::optional<jxc::Transaction> held;
    held.emplace(*other);
    host.take();
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.take(), QStringList{u"SaveFields"_s}); // no SaveMX, no return to browsing
    EXPECT_EQ(host.messages, QStringList{u"其他工作站正在使用数据库，保存未完成，请稍后再试。"_s});
    EXPECT_EQ(host.bar.mode(), B::Mode::Add);
    // Lets go of the lock before counting; the blocked save wrote nothing.
    held.reset();
    EXPECT_EQ(staffCount(), 1);

    // The same input, still in place, saves once the lock is gone.
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.bar.mode(), B::Mode::Browse);
    EXPECT_EQ(app.db().scalar(QStringLiteral("SELECT ZYXM FROM JcxxZy WHERE GZBH = 'Z02'")).toString(), u"等待"_s);
}

// Two workstations show the same records and both press 修改. A save over a record that the
// other stored since this window showed it would silently undo the other's change: it is
// refused, nothing is written, and the bar leaves 修改 to show the record as stored. A change of
// another record, or the same values stored again, leave the save as it was; a record deleted
// meanwhile is said as before.
TEST_F(RecordBar, ASaveOverARecordStoredElsewhereSinceItWasShownIsRefused)
{
    struct Case {
        const char *what;
        int otherRecord;      // the record the other workstation edits, from 1
        const char16_t *name; // what it stores there; nothing: it deletes the record
        QStringList messages; // what this workstation then hears
        const char16_t *stored;
        B::Mode mode;
    };
    const QString changed = u"记录已被其他工作站修改，未能保存，现显示已保存的内容"_s;
    const Case cases[] = {
        {"this record changed", 1, u"别处", {changed}, u"别处", B::Mode::Browse},
        {"another record changed", 2, u"别处", {}, u"此处", B::Mode::Browse},
        {"this record stored unchanged", 1, u"职员Z01", {}, u"此处", B::Mode::Browse},
        {"this record deleted",
         1,
         nullptr,
         {u"保存未完成：记录已不存在，可能已被其他工作站删除"_s},
         nullptr,
         B::Mode::Edit},
    };
    // Each case rebuilds both rows and clears the messages, since the case before changed or
    // deleted Z01.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        app.db().exec(u"DELETE FROM JcxxZy"_s);
        addStaff({u"Z01", u"Z02"});
        host.messages.clear();
        // This workstation shows Z01; its save below is compared with what it showed here.
        openAt(1);
        // A second TempApp on the same database file plays the other workstation with a bar of its
        // own.
        jxc::test::TempApp elsewhere(app.path());
        RecordBarHost other(elsewhere.state());
        other.bar.C_IniConFrm();
        other.bar.click(B::First);
        for (int i = 1; i < c.otherRecord; ++i)
            other.bar.click(B::Next);

        // This workstation enters 修改 before the other one stores anything.
        host.bar.click(B::EditCancel);
        // The other workstation either changes the name of its chosen record or deletes that
        // record.
        if (c.name) {
            other.bar.click(B::EditCancel);
            other.name = QString::fromUtf16(c.name);
            other.bar.click(B::AddSave);
        } else {
            other.bar.click(B::Delete);
        }
        // Guards the setup: if the other workstation's own change failed, the case would test
        // nothing.
        ASSERT_TRUE(other.messages.isEmpty()) << other.messages.join(u'|').toStdString();

        host.name = u"此处"_s;
        host.take();
        // Traced for the first case: Z01 showed 职员Z01, the other stored 别处, so this save of 此处 is
        // refused and 别处 stays; in the third case the other stored 职员Z01 again, the values match,
        // and 此处 is saved.
        host.bar.click(B::AddSave);
        EXPECT_EQ(host.messages, c.messages);
        EXPECT_EQ(host.bar.mode(), c.mode);
        const auto stored = app.db().scalar(u"SELECT ZYXM FROM JcxxZy WHERE GZBH = 'Z01'"_s);
        // The row is gone, so isValid is false, only in the deleted case.
        EXPECT_EQ(stored.isValid(), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(stored.toString(), QString::fromUtf16(c.stored));
            // The window shows the record as stored, out of 修改.
            EXPECT_EQ(host.take(), (QStringList{u"UpdateEdit"_s, u"UpdateMx"_s, u"FsCx"_s, u"ShowFields"_s}));
            EXPECT_EQ(host.bar.C_RS().text(u"ZYXM"_s), QString::fromUtf16(c.stored));
            EXPECT_EQ(host.shown, u"Z01"_s);
        }
        // The deleted case stays in Edit, so it is cancelled before the next case opens the bar
        // again.
        if (host.bar.mode() != B::Mode::Browse)
            host.bar.click(B::EditCancel);
    }
}

// What the window showed outlives a save that failed: another workstation's change made while
// this one waited refuses the save tried again.
TEST_F(RecordBar, ASaveTriedAgainComparesWithWhatTheWindowShowed)
{
    addStaff({u"Z01"});
    openAt(1);
    host.bar.click(B::EditCancel);
    host.name = u"此处"_s;
    // Lowers the lock wait so the save blocked by held fails quickly.
    jxc::test::shortenLockWait(app.db(), 100);
    auto other = jxc::test::openDatabase(app.state().Str_DbPath);
    {
        // A write transaction on the other connection makes the first save fail for the lock;
        // while it is still held, the other connection changes Z01 and commits.
        jxc::Transaction held(*other);
        host.bar.click(B::AddSave);
        ASSERT_EQ(host.messages, QStringList{u"其他工作站正在使用数据库，保存未完成，请稍后再试。"_s});
        other->exec(u"UPDATE JcxxZy SET ZYXM = '别处' WHERE GZBH = 'Z01'"_s);
        held.commit();
    }
    host.messages.clear();
    // Traced: the window showed 职员Z01 and the database now holds 别处, so the retry is refused and
    // the bar shows 别处.
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.messages, QStringList{u"记录已被其他工作站修改，未能保存，现显示已保存的内容"_s});
    EXPECT_EQ(host.bar.mode(), B::Mode::Browse);
    EXPECT_EQ(app.db().scalar(u"SELECT ZYXM FROM JcxxZy WHERE GZBH = 'Z01'"_s).toString(), u"别处"_s);

    // Edited again over what it now shows, the save goes through.
    host.bar.click(B::EditCancel);
    // The EditCancel above entered 修改 on the record as now shown, and the host's name is still 此处,
    // so this save matches and goes through.
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.bar.mode(), B::Mode::Browse);
    EXPECT_EQ(app.db().scalar(u"SELECT ZYXM FROM JcxxZy WHERE GZBH = 'Z01'"_s).toString(), u"此处"_s);
}

TEST_F(RecordBar, ANumberTakenForAFailedSaveStaysSpent)
{
    addStaff({u"ZY0000001"});
    openAt(1);
    // C_CurBH previews the next number without taking it; here it is ZY0000001, the same code as
    // the seeded row.
    EXPECT_EQ(host.bar.C_CurBH(), u"ZY0000001"_s);
    host.bar.click(B::AddSave);
    host.name = QStringLiteral("编号");
    // C_BH takes a number during SaveFields: ZY0000001, which collides with the seeded row.
    host.onSaveFields = [&] { host.code = host.bar.C_BH(); };
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.messages, QStringList{u"编号重复"_s});
    // The taken number is not given back: the preview moves on to ZY0000002, which the retry takes
    // and saves, leaving ZY0000003 next.
    EXPECT_EQ(host.bar.C_CurBH(), u"ZY0000002"_s);
    host.bar.click(B::AddSave);
    EXPECT_EQ(host.shown, u"ZY0000002"_s);
    EXPECT_EQ(host.bar.C_CurBH(), u"ZY0000003"_s);
}

TEST_F(RecordBar, APreviewPastSevenDigitsSaysTheNumberOverflowed)
{
    // C_CurBH works here without C_IniConFrm. With the counter at 9999998 the preview is 9999999,
    // the last seven-digit number, and there is no message; at 9999999 the next would need eight
    // digits, so the preview becomes the overflow text and the bar says so.
    app.db().exec(QStringLiteral("UPDATE SysFzBh SET BHZ = 9999998 WHERE QZ = 'ZY'"));
    EXPECT_EQ(host.bar.C_CurBH(), u"ZY9999999"_s);
    EXPECT_TRUE(host.messages.isEmpty());
    app.db().exec(QStringLiteral("UPDATE SysFzBh SET BHZ = 9999999 WHERE QZ = 'ZY'"));
    EXPECT_EQ(host.bar.C_CurBH(), u"ZY溢出编号"_s);
    EXPECT_EQ(host.messages, QStringList{u"编号溢出"_s});
}

TEST_F(RecordBar, CancelAndEditOnAnEmptySetBeginAnAddition)
{
    host.bar.C_IniConFrm();
    host.take();
    host.bar.click(B::EditCancel); // 修改 on an empty set
    // 修改 on an empty set emits FsEdit, says the set is empty, then starts an addition with another
    // FsEdit and SHOWBANK.
    EXPECT_EQ(host.take(), (QStringList{u"FsEdit"_s, u"FsEdit"_s, u"SHOWBANK"_s}));
    EXPECT_EQ(host.messages, QStringList{u"记录已空"_s});
    EXPECT_EQ(host.bar.mode(), B::Mode::Add);
    host.bar.click(B::EditCancel); // 取消 on an empty set adds again
    // The cancel emits FsCx, and the empty set at once begins a new addition.
    EXPECT_EQ(host.take(), (QStringList{u"FsCx"_s, u"FsEdit"_s, u"SHOWBANK"_s}));
    EXPECT_EQ(host.bar.mode(), B::Mode::Add);

    // Without the add right, 修改 on an empty set stays browsing and locks the fields again.
    RecordBarHost h(app.state());
    // Without SecAdd the same press cannot become an addition, so it locks the fields again with
    // FsCx and stays browsing.
    h.bar.SecAdd = false;
    h.bar.C_IniConFrm();
    h.take();
    h.bar.click(B::EditCancel);
    EXPECT_EQ(h.take(), (QStringList{u"FsEdit"_s, u"FsCx"_s}));
    EXPECT_EQ(h.bar.mode(), B::Mode::Browse);
}

TEST_F(RecordBar, CancelOfAnAdditionReturnsToTheLastRecord)
{
    addStaff({u"Z01", u"Z02", u"Z03"});
    openAt(1);
    host.bar.click(B::AddSave);
    host.take();
    // EditCancel during Add is the cancel: it shows the last record, not record 1 where the add
    // began.
    host.bar.click(B::EditCancel);
    EXPECT_EQ(host.take(), (QStringList{u"FsCx"_s, u"ShowFields"_s}));
    EXPECT_EQ(host.shown, u"Z03"_s);
    EXPECT_EQ(host.bar.UCPageCur(), 3);
    EXPECT_EQ(host.bar.buttonCaption(B::EditCancel), u"修改(&E)"_s);
}

TEST_F(RecordBar, PrintButtonIsOffWhileTheHostPrintsAndWithoutTheRight)
{
    addStaff({u"Z01"});
    openAt(1);
    host.bar.click(B::Print);
    EXPECT_EQ(host.take(), QStringList{u"Printfrm"_s});
    // The host's Printfrm handler read Print's state: the bar keeps Print off while the handler
    // runs and turns it on again afterwards.
    EXPECT_FALSE(host.printEnabledWhilePrinting);
    EXPECT_TRUE(host.bar.buttonEnabled(B::Print));

    RecordBarHost h(app.state());
    // SecPrint set false before opening keeps Print off, and a click then emits nothing.
    h.bar.SecPrint = false;
    h.bar.C_IniConFrm();
    EXPECT_FALSE(h.bar.buttonEnabled(B::Print));
    h.take();
    h.bar.click(B::Print);
    EXPECT_TRUE(h.take().isEmpty());
}

TEST_F(RecordBar, RightsDisableTheirButtons)
{
    addStaff({u"Z01"});
    host.bar.SecAdd = false;
    host.bar.SecDel = false;
    host.bar.C_IniConFrm();
    EXPECT_FALSE(host.bar.buttonEnabled(B::AddSave));
    EXPECT_TRUE(host.bar.buttonEnabled(B::EditCancel));
    EXPECT_FALSE(host.bar.buttonEnabled(B::Delete));
    // Taking away add and delete alone does not make the bar read-only; in the read-only test all
    // three of add, edit and delete were off.
    EXPECT_FALSE(host.bar.isReadOnly());
}

TEST_F(RecordBar, APickLandsOnTheRecordShownInThatRowEvenAfterAnAddition)
{
    addStaff({u"Z02", u"Z03", u"Z04", u"Z05"});
    // Opens on Z05, the last record; the Z01 added below goes after it.
    host.bar.C_IniConFrm();
    // Z01 sorts first but stands last in the bar's set until it is opened again.
    host.bar.click(B::AddSave);
    host.code = QStringLiteral("Z01");
    host.name = QStringLiteral("新增");
    host.bar.click(B::AddSave);
    ASSERT_EQ(host.bar.C_RS().RecordCount(), 5);
    // The list's row k shows Z0k, so for k = 1 the bar must land on Z01 at position 5, not on the
    // first record of its set.
    for (int k = 1; k <= 5; ++k) {
        QString rowShown;
        // Reads the text in row k, column 1, and clicks that row.
        host.lookup = [&](LookupList &list) {
            rowShown = list.cellText(k, 1);
            list.click(k);
        };
        host.take();
        host.bar.click(B::Query);
        EXPECT_EQ(host.take(), QStringList{u"ShowFields"_s});
        EXPECT_EQ(host.shown, rowShown) << k;
        EXPECT_EQ(host.shown, QStringLiteral("Z0%1").arg(k));
        // AbsolutePosition counts from 0: for Z01 it is 4 and the counter reads 5.
        EXPECT_EQ(host.bar.UCPageCur(), host.bar.C_RS().AbsolutePosition() + 1);
        EXPECT_EQ(host.bar.UCPageSum(), 5);
    }
    // After a pick the move buttons match the position: Z05 stands fourth, Z01 last.
    EXPECT_TRUE(host.bar.buttonEnabled(B::Next));
    host.lookup = [](LookupList &list) { list.click(1); };
    host.bar.click(B::Query);
    EXPECT_EQ(host.bar.UCPageCur(), 5);
    EXPECT_FALSE(host.bar.buttonEnabled(B::Next));
    EXPECT_TRUE(host.bar.buttonEnabled(B::Previous));
}

TEST_F(RecordBar, CriteriaSearchNarrowsTheSetAndCancelLeavesIt)
{
    addStaff({u"Z01", u"Z02", u"Z03"});
    app.db().exec(QStringLiteral("UPDATE JcxxZy SET ZYXM = '张三' WHERE GZBH IN ('Z01', 'Z03')"));
    host.bar.C_IniConFrm();

    // A cancelled lookup changes nothing: one ShowFields, no filter and all three rows.
    host.lookup = [](LookupList &list) { list.cancel(); };
    host.take();
    host.bar.click(B::Query);
    EXPECT_EQ(host.take(), QStringList{u"ShowFields"_s});
    EXPECT_TRUE(host.bar.Str_CurWhere.isEmpty());
    EXPECT_EQ(host.bar.C_RS().RecordCount(), 3);

    // Builds one criterion on the name field with the like operator and the pattern 张*, then
    // confirms the list.
    host.lookup = [](LookupList &list) {
        CriteriaBuilder b;
        b.IniBank(list.RS_Cx());
        b.chooseField(0, u"职员档案.职员姓名"_s);
        b.setOperator(0, u"类似"_s);
        b.setValue(0, u"张*"_s);
        list.applyCriteria(b.build());
        list.ok();
    };
    host.bar.click(B::Query);
    EXPECT_EQ(host.take(), (QStringList{u"FsCx"_s, u"ShowFields"_s, u"ShowFields"_s}));
    EXPECT_EQ(host.bar.C_RS().RecordCount(), 2);
    // The narrowed set of Z01 and Z03 opens on its last record, Z03.
    EXPECT_EQ(host.shown, u"Z03"_s);
    // The * wildcard reaches the query as a bound % parameter.
    EXPECT_EQ(host.bar.Str_CurWhere.params, QVariantList{u"张%"_s});
    // The base filter is what a criteria search without criteria returns to.
    EXPECT_TRUE(host.bar.baseWhere().isEmpty());
}

TEST_F(RecordBar, ExitClosesTheHost)
{
    host.bar.C_IniConFrm();
    host.bar.click(B::Exit);
    EXPECT_TRUE(host.closed);
}

} // namespace
