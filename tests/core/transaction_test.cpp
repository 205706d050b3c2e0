// Transactions on whichever engine the run selects: what a failure inside one leaves behind.
#include "core/appstate.h"
#include "core/database.h"
#include "core/numberingsettings.h"
#include "core/settingscache.h"
#include "core/shownrows.h"

#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <thread>

using namespace jxc;

namespace {

int staff(Database &db, const QString &code)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM JcxxZy WHERE GZBH = ?"), {code}).toInt();
}

void addStaff(Database &db, const QString &code)
{
    db.exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, ZYXM) VALUES (?, ?)"), {code, code});
}

void failingRead(Database &db)
{
    EXPECT_THROW(db.select(QStringLiteral("SELECT NoSuchColumn FROM JcxxZy")), DbError);
}

} // namespace

// A transaction that waits only a moment for the writer lock: while another workstation holds
// it, it is refused as busy once that moment is over, long before a save would give up, having
// begun nothing and leaving the connection's own wait as it was; once the lock is free it takes it
// and goes through, and so does the next one that waits as a save does.
TEST(Transactions, OneThatWaitsAMomentIsRefusedSoonWhileAnotherHoldsTheLock)
{
    jxc::test::TempDb t;
    Database &db = t.db();
    // How long the connection waits for a lock outside such a transaction (a server's own setting).
    const auto sessionWait = [&db] {
        return db.engine() == DbEngine::PostgreSQL ? db.scalar(QStringLiteral("SHOW lock_timeout")).toString()
                                                   : QString();
    };
    const QString wait = sessionWait();
    {
        jxc::test::WriterLockHolder holder(t.path());
        QElapsedTimer waited;
        waited.start();
        try {
            Transaction tx(db, Transaction::LockWait::Moment);
            ADD_FAILURE() << "began while another workstation held the lock";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), DbErrorKind::Locked) << e.what();
            EXPECT_EQ(e.message(), QStringLiteral("数据库正忙，请稍后再试"));
        }
        EXPECT_LT(waited.elapsed(), jxc::test::AMomentAtMostMs);
        EXPECT_FALSE(holder.letGoUnasked()) << "it waited as a save does";
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(sessionWait(), wait);
    }
    for (const Transaction::LockWait lockWait : {Transaction::LockWait::Moment, Transaction::LockWait::UpToTimeout}) {
        Transaction tx(db, lockWait);
        addStaff(db, QStringLiteral("Z%1").arg(int(lockWait)));
        tx.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM JcxxZy WHERE GZBH IN ('Z0', 'Z1')")).toInt(), 2);
    EXPECT_EQ(sessionWait(), wait);
}

// A transaction that waits its turn for the writer lock waits for as long as another workstation
// holds it, past the connection's own wait for a save (on a server, shortened here to nothing).
// Interrupted from another thread meanwhile, it ends at once, before the other workstation lets
// go, having begun nothing, and its connection refuses every statement after.
TEST(Transactions, OneThatWaitsInTurnWaitsUntilTheLockIsFreeOrItIsInterrupted)
{
    for (const bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "interrupted" : "the lock let go");
        jxc::test::TempDb t;
        const bool queues = t.db().engine() == DbEngine::PostgreSQL;
        jxc::test::WriterLockHolder holder(t.path());
        std::promise<Database *> opened;
        std::optional<DbError> failure;
        bool committed = false;
        bool refusedAfter = false;
        // A connection is used only on the thread that opened it.
        std::thread waiter([&] {
            const std::unique_ptr<Database> db = t.openAnother();
            if (queues)
                jxc::test::shortenLockWait(*db, 1);
            opened.set_value(db.get());
            try {
                Transaction tx(*db, Transaction::LockWait::InTurn);
                addStaff(*db, QStringLiteral("Z1"));
                tx.commit();
                committed = true;
            } catch (const DbError &e) {
                failure = e;
            }
            try {
                db->scalar(QStringLiteral("SELECT count(*) FROM JcxxZy"));
            } catch (const DbError &) {
                refusedAfter = true;
            }
        });
        Database *db = opened.get_future().get();
        EXPECT_TRUE(QTest::qWaitFor([&] { return jxc::test::writerLockWaiters(t.db()) == (queues ? 1 : 0); }, 60000));
        if (interrupted) {
            db->interrupt();
            waiter.join();
        }
        holder.release();
        if (!interrupted)
            waiter.join();
        EXPECT_FALSE(holder.letGoUnasked());
        EXPECT_EQ(committed, !interrupted);
        EXPECT_EQ(failure.has_value(), interrupted) << (failure ? failure->what() : "");
        EXPECT_EQ(refusedAfter, interrupted);
        EXPECT_EQ(staff(t.db(), QStringLiteral("Z1")), interrupted ? 0 : 1);
    }
}

// A read that fails inside a transaction and is passed over by its caller: the commit either
// keeps everything or says it failed. (A server gives up the whole transaction at the failure;
// its COMMIT would then quietly roll back and the operator would be told it was saved.)
TEST(Transactions, ACommitAfterAFailedReadKeepsEverythingOrFails)
{
    jxc::test::TempDb t;
    Database &db = t.db();
    bool committed = false;
    try {
        Transaction tx(db);
        addStaff(db, QStringLiteral("Z1"));
        addStaff(db, QStringLiteral("Z2"));
        failingRead(db);
        tx.commit();
        committed = true;
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(staff(db, QStringLiteral("Z1")), committed ? 1 : 0);
    EXPECT_EQ(staff(db, QStringLiteral("Z2")), committed ? 1 : 0);

    // Undoing the inner part that held the failure leaves the rest whole, and it commits.
    {
        Transaction tx(db);
        addStaff(db, QStringLiteral("Z3"));
        {
            Transaction inner(db);
            addStaff(db, QStringLiteral("Z4"));
            failingRead(db);
        }
        addStaff(db, QStringLiteral("Z5"));
        EXPECT_NO_THROW(tx.commit());
    }
    EXPECT_EQ(staff(db, QStringLiteral("Z3")), 1);
    EXPECT_EQ(staff(db, QStringLiteral("Z4")), 0);
    EXPECT_EQ(staff(db, QStringLiteral("Z5")), 1);
}

// A change the engine refuses outright (a column that is not there) is undone alone, as a
// duplicate key is: the transaction goes on and commits the rest.
TEST(Transactions, ARefusedChangeIsUndoneAloneAndTheRestCommits)
{
    jxc::test::TempDb t;
    Database &db = t.db();
    {
        Transaction tx(db);
        addStaff(db, QStringLiteral("Z1"));
        EXPECT_THROW(
            db.exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, NoSuchColumn) VALUES (?, 1)"), {QStringLiteral("Z2")}),
            DbError);
        addStaff(db, QStringLiteral("Z3"));
        EXPECT_NO_THROW(tx.commit());
    }
    EXPECT_EQ(staff(db, QStringLiteral("Z1")), 1);
    EXPECT_EQ(staff(db, QStringLiteral("Z2")), 0);
    EXPECT_EQ(staff(db, QStringLiteral("Z3")), 1);
}

// Changes made without a savepoint each: a failure among them that a caller passes over lets the
// commit keep everything or fail, never half; a transaction opened among them still undoes its
// own failure alone; and a guarded change that fails afterwards undoes itself alone, not the
// unguarded changes before it.
TEST(Transactions, UnguardedChangesFailWholeOrUndoTheirInnerTransaction)
{
    jxc::test::TempDb t;
    Database &db = t.db();
    bool committed = false;
    try {
        Transaction tx(db);
        UnguardedChanges whole(db);
        addStaff(db, QStringLiteral("Z1"));
        EXPECT_THROW(
            db.exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, NoSuchColumn) VALUES (?, 1)"), {QStringLiteral("Z2")}),
            DbError);
        addStaff(db, QStringLiteral("Z3"));
        tx.commit();
        committed = true;
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(staff(db, QStringLiteral("Z1")), committed ? 1 : 0);
    EXPECT_EQ(staff(db, QStringLiteral("Z2")), 0);
    EXPECT_EQ(staff(db, QStringLiteral("Z3")), committed ? 1 : 0);

    {
        Transaction tx(db);
        addStaff(db, QStringLiteral("Z4"));
        {
            UnguardedChanges whole(db);
            addStaff(db, QStringLiteral("Z5"));
            {
                Transaction inner(db);
                addStaff(db, QStringLiteral("Z6"));
                EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, NoSuchColumn) VALUES (?, 1)"),
                                     {QStringLiteral("Z7")}),
                             DbError);
            }
            addStaff(db, QStringLiteral("Z8"));
        }
        EXPECT_THROW(
            db.exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, NoSuchColumn) VALUES (?, 1)"), {QStringLiteral("Z9")}),
            DbError);
        addStaff(db, QStringLiteral("Z10"));
        EXPECT_NO_THROW(tx.commit());
    }
    for (const char *kept : {"Z4", "Z5", "Z8", "Z10"})
        EXPECT_EQ(staff(db, QString::fromLatin1(kept)), 1) << kept;
    for (const char *undone : {"Z6", "Z7", "Z9"})
        EXPECT_EQ(staff(db, QString::fromLatin1(undone)), 0) << undone;
}

// Wherever the database may only be viewed, every save is refused before any of it reaches the
// engine: a change in a transaction, and a change sent by itself, such as the numbering window's
// 保存 and 重新初始化. The refusal is the program's own, without the engine's words; reads go on.
// (A file that cannot be written is refused by SQLite, which writes nothing.)
TEST(Transactions, ADatabaseThatMayOnlyBeViewedRefusesEverySaveBeforeSendingIt)
{
    jxc::test::TempApp app;
    Database &owner = app.db();
    const auto books = [&owner] {
        QStringList out;
        for (const Row &r : owner.select(QStringLiteral("SELECT QZ, QZMC, QCZ, BHZ FROM SysFzBh ORDER BY QZ")))
            out.append(
                QStringLiteral("%1/%2/%3/%4")
                    .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()));
        return out.join(u';') + QStringLiteral("|staff ") +
               jxc::test::tableRows(owner, QStringLiteral("JcxxZy")).join(u';') + QStringLiteral("|") +
               owner.scalar(QStringLiteral("SELECT GSMC FROM FZGsXx")).toString();
    };
    addStaff(owner, QStringLiteral("Z1"));
    const QString before = books();
    const jxc::test::ViewingWays ways(app.path());
    for (const jxc::test::ViewingWay &way : ways.list()) {
        SCOPED_TRACE(way.name);
        AppState state;
        state.Db_Jxc = way.open();
        state.Str_DbPath = app.path();
        Ini_SysXx(state);
        Database &db = state.db();
        EXPECT_TRUE(db.readOnly());
        // The row as the settings window shows it.
        ShownRows shown;
        NumberingSettingsService(state).row(QStringLiteral("XS"), &shown);
        const struct {
            const char *name;
            std::function<void()> save;
        } saves[] = {
            {"a change in a transaction",
             [&db] {
                 Transaction tx(db);
                 addStaff(db, QStringLiteral("Z3"));
                 tx.commit();
             }},
            {"an update sent by itself", [&db] { db.exec(QStringLiteral("UPDATE FZGsXx SET GSMC = 'X'")); }},
            {"an insert sent by itself", [&db] { addStaff(db, QStringLiteral("Z2")); }},
            {"a deletion sent by itself",
             [&db] { db.exec(QStringLiteral("DELETE FROM JcxxZy WHERE GZBH = ?"), {QStringLiteral("Z1")}); }},
            {"单号设置 保存",
             [&state, &shown] {
                 NumberingSettingsService(state).saveRow(QStringLiteral("XS"), QStringLiteral("X"), QStringLiteral("1"),
                                                         QStringLiteral("5"), shown);
             }},
            {"重新初始化", [&state] { NumberingSettingsService(state).reinitialise(); }},
            {"a change on another connection opened as this one was",
             [&db] {
                 const std::atomic<bool> givenUp = false;
                 const std::unique_ptr<Database> again = db.opener()(givenUp);
                 Transaction tx(*again);
                 addStaff(*again, QStringLiteral("Z4"));
                 tx.commit();
             }},
        };
        for (const auto &save : saves) {
            SCOPED_TRACE(save.name);
            const quint64 sent = db.requestCount();
            try {
                save.save();
                ADD_FAILURE() << "saved";
            } catch (const DbError &e) {
                EXPECT_EQ(e.kind(), DbErrorKind::ReadOnly);
                EXPECT_EQ((way.refusedBeforeSending ? e.text() : e.message()).toStdString(), way.refusal.toStdString());
            }
            if (way.refusedBeforeSending) {
                EXPECT_EQ(db.requestCount(), sent);
            }
            EXPECT_FALSE(db.inTransaction());
        }
        EXPECT_EQ(books().toStdString(), before.toStdString());
    }
}
