#include "core/currency.h"
#include "core/database.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

class DatabaseLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("t.db"));
        db = Database::create(path);
        db->execScript(QStringLiteral(R"(
            CREATE TABLE T (
              K VARCHAR(10) COLLATE NOCASE PRIMARY KEY,
              NAME VARCHAR(30) COLLATE NOCASE,
              JE MONEY_INT NOT NULL DEFAULT 0 CHECK (typeof(JE) = 'integer'),
              SL REAL DEFAULT 0 CHECK (typeof(SL) IN ('real', 'integer', 'null')),
              RQ DATE_TEXT CHECK (RQ IS NULL OR (typeof(RQ) = 'text' AND RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')),
              SH FLAG_INT DEFAULT 0 CHECK (typeof(SH) = 'integer')
            );
            -- a comment; with a semicolon
            INSERT INTO T (K, NAME) VALUES ('a;b', 'it''s');
        )"));
    }
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

} // namespace

TEST_F(DatabaseLayer, StoresAwkwardValuesUnchanged)
{
    const QStringList values{QStringLiteral("O'Brien"), QStringLiteral("50%"), QStringLiteral("a*b?"),
                             QStringLiteral("x_y"), QStringLiteral("销售给[张三']")};
    int i = 0;
    for (const QString &v : values) {
        db->exec(
            QStringLiteral("INSERT INTO T (K, NAME, JE, RQ, SH) VALUES (?, ?, ?, ?, ?)"),
            {QString::number(i++), v, QVariant::fromValue(*Currency::parse(u"12.3456")), QDate(2004, 9, 23), true});
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT NAME FROM T WHERE NAME = ?"), {v}).toString(), v);
    }
    const auto row = db->selectOne(QStringLiteral("SELECT JE, RQ, SH FROM T WHERE K = '0'"));
    ASSERT_TRUE(row);
    EXPECT_EQ(Currency::fromDb(row->value(0)), *Currency::parse(u"12.3456"));
    EXPECT_EQ(row->value(1).toString(), QStringLiteral("2004-09-23"));
    EXPECT_EQ(row->value(2).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT NAME FROM T WHERE K = 'A;B'")).toString(), QStringLiteral("it's"));
}

TEST_F(DatabaseLayer, ErrorKinds)
{
    try {
        db->exec(QStringLiteral("INSERT INTO T (K, JE) VALUES (?, ?)"), {QStringLiteral("z"), QStringLiteral("12a")});
        FAIL() << "a number column took text";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::WrongType);
    }
    try {
        db->exec(QStringLiteral("INSERT INTO T (K) VALUES (?)"), {QStringLiteral("A;B")});
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::DuplicateKey);
    }
    EXPECT_THROW(db->exec(QStringLiteral("UPDATE NOPE SET X = 1")), DbError);
    // Numbers written as text convert when they are numbers.
    db->exec(QStringLiteral("INSERT INTO T (K, JE, SL) VALUES (?, ?, ?)"),
             {QStringLiteral("n"), QStringLiteral("12"), 1.5});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT JE FROM T WHERE K = 'n'")).toLongLong(), 12);
}

TEST_F(DatabaseLayer, AffectedRowsAndUpdateOrInsert)
{
    const QString upd = QStringLiteral("UPDATE T SET SL = SL + ? WHERE K = ?");
    const QString ins = QStringLiteral("INSERT INTO T (K, SL) VALUES (?, ?)");
    EXPECT_TRUE(db->updateOrInsert(upd, {2.5, QStringLiteral("q")}, ins, {QStringLiteral("q"), 2.5}));
    EXPECT_FALSE(db->updateOrInsert(upd, {2.5, QStringLiteral("q")}, ins, {QStringLiteral("q"), 2.5}));
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT SL FROM T WHERE K = 'q'")).toDouble(), 5.0);
    EXPECT_EQ(db->exec(QStringLiteral("UPDATE T SET SH = 1")), 2);
}

TEST_F(DatabaseLayer, ColumnCatalogue)
{
    EXPECT_EQ(db->column(QStringLiteral("t"), QStringLiteral("name")).kind, ColumnKind::Text);
    EXPECT_EQ(db->column(QStringLiteral("T"), QStringLiteral("NAME")).width, 30);
    EXPECT_EQ(db->column(QStringLiteral("T"), QStringLiteral("JE")).kind, ColumnKind::Money);
    EXPECT_EQ(db->column(QStringLiteral("T"), QStringLiteral("SL")).kind, ColumnKind::Quantity);
    EXPECT_EQ(db->column(QStringLiteral("T"), QStringLiteral("RQ")).kind, ColumnKind::Date);
    EXPECT_EQ(db->column(QStringLiteral("T"), QStringLiteral("SH")).kind, ColumnKind::Flag);
    EXPECT_EQ(db->column(QStringLiteral("T"), QStringLiteral("NOPE")).kind, ColumnKind::Unknown);
}

TEST_F(DatabaseLayer, FailedTransactionLeavesNothing)
{
    try {
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO T (K) VALUES ('one')"));
        {
            Transaction inner(*db);
            db->exec(QStringLiteral("INSERT INTO T (K) VALUES ('two')"));
            inner.commit();
        }
        db->exec(QStringLiteral("INSERT INTO T (K) VALUES ('one')")); // duplicate: throws
        tx.commit();
    } catch (const DbError &) {
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);

    // An inner failure rolls back only its own part.
    {
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO T (K) VALUES ('three')"));
        try {
            Transaction inner(*db);
            db->exec(QStringLiteral("INSERT INTO T (K) VALUES ('four')"));
            throw std::runtime_error("stop");
        } catch (const std::runtime_error &) {
        }
        tx.commit();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
}

TEST_F(DatabaseLayer, MissingFileIsNotCreated)
{
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    try {
        Database::open(missing);
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::NotOpen);
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_THROW(Database::create(path), DbError); // never overwrites
}

TEST_F(DatabaseLayer, SecondConnectionWaitsForTheLock)
{
    auto other = Database::open(path);
    {
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO T (K) VALUES ('held')"));
        // An unfinished write elsewhere is not visible, and reads still work.
        EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
        tx.commit();
    }
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
}

TEST_F(DatabaseLayer, TwoProcessesWriteAtOnce)
{
    db.reset();
    const QString writer = QDir(test::binDir()).filePath(QStringLiteral("test_db_writer"));
    ASSERT_TRUE(QFileInfo::exists(writer)) << writer.toStdString();
    QProcess a, b;
    a.start(writer, {path, QStringLiteral("A"), QStringLiteral("300")});
    b.start(writer, {path, QStringLiteral("B"), QStringLiteral("300")});
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    auto check = Database::open(path);
    EXPECT_EQ(check->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 601);
}
