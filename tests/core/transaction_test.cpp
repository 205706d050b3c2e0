// Transactions on whichever engine the run selects: what a failure inside one leaves behind.
#include "core/database.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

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
