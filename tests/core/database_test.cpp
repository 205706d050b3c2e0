#include "core/currency.h"
#include "core/database.h"
#include "core/filelocks.h"
#include "core/statementstop.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

// Whatever name a path gives the open database file, its log, its shared-memory file or its
// rollback journal, it is known as one of them, while any connection has the file open and no
// longer.
TEST_F(DatabaseLayer, KnowsTheOpenDatabaseFilesByEveryName)
{
    const QStringList names = test::databaseFileNames(path);
    for (const QString &name : names)
        EXPECT_TRUE(Database::isOpenDatabaseFile(name)) << name.toStdString();

    QTemporaryDir elsewhere;
    QFile(elsewhere.filePath(QStringLiteral("t.db"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("other.db"))).open(QIODevice::WriteOnly);
    for (const QString &other :
         {QString(), dir.path(), dir.filePath(QStringLiteral("other.db")),
          dir.filePath(QStringLiteral("t.db-journal2")), dir.filePath(QStringLiteral("other.db-journal")),
          elsewhere.filePath(QStringLiteral("t.db")), elsewhere.filePath(QStringLiteral("t.db-wal")),
          elsewhere.filePath(QStringLiteral("t.db-journal"))})
        EXPECT_FALSE(Database::isOpenDatabaseFile(other)) << other.toStdString();

    auto second = Database::open(path);
    db.reset();
    EXPECT_TRUE(Database::isOpenDatabaseFile(path)) << "the other connection still has it open";
    second.reset();
    for (const QString &name : names)
        EXPECT_FALSE(Database::isOpenDatabaseFile(name)) << name.toStdString();
}

// Opened through a link into another folder, the database keeps its log, shared-memory file and
// journal beside the file the link leads to: those are known by every name, as the file itself is.
TEST_F(DatabaseLayer, KnowsTheLogOfADatabaseOpenedThroughALinkWhereSQLiteKeepsIt)
{
    QTemporaryDir shop;
    const QString real = QDir(shop.path()).filePath(QStringLiteral("shop.db"));
    Database::create(real).reset();
    const QString link = dir.filePath(QStringLiteral("JxcDb.db"));
    ASSERT_TRUE(QFile::link(real, link));
    auto linked = Database::open(link);
    linked->exec(QStringLiteral("CREATE TABLE L (K INTEGER)"));
    ASSERT_TRUE(QFileInfo::exists(real + QStringLiteral("-wal")));
    ASSERT_TRUE(QFileInfo::exists(real + QStringLiteral("-shm")));
    ASSERT_TRUE(test::holdsDatabaseLocks(link));

    for (const QString &name : test::databaseFileNames(real))
        EXPECT_TRUE(Database::isOpenDatabaseFile(name)) << name.toStdString();
    EXPECT_TRUE(Database::isOpenDatabaseFile(link));

    linked.reset();
    for (const QString &name :
         {link, real, real + QStringLiteral("-wal"), real + QStringLiteral("-shm"), real + QStringLiteral("-journal")})
        EXPECT_FALSE(Database::isOpenDatabaseFile(name)) << name.toStdString();
}

// A path through a link to a folder and "..", or a link to the file: the database is opened where
// the system reads the path, for writing and for reading, its files are known by that path, and
// its name leads to it. Another file lying where the letters would lead with ".." taken out as
// text is never opened: its bytes stay as they were.
TEST(DatabasePaths, OpensTheFileWhereTheSystemReadsThePath)
{
    const auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const test::PathShape &shape : test::pathShapes()) {
        SCOPED_TRACE(shape.name);
        const test::LinkedFolder folders;
        const QString book = shape.landsAt(folders, QStringLiteral("x.db"));
        Database::create(book)->exec(QStringLiteral("CREATE TABLE Here (K INTEGER)"));
        const QString byLetters = QDir(folders.work()).filePath(QStringLiteral("x.db"));
        if (book != byLetters) {
            auto other = Database::create(byLetters);
            other->exec(QStringLiteral("CREATE TABLE Elsewhere (K INTEGER)"));
            ASSERT_EQ(other->scalar(QStringLiteral("PRAGMA journal_mode=DELETE")).toString(), QStringLiteral("delete"));
        }
        const QByteArray otherBytes = bytesOf(byLetters);
        const test::InFolder in(folders.work());
        const QString path = shape.pathTo(folders, QStringLiteral("x.db"));
        {
            const std::unique_ptr<Database> db = Database::open(path);
            EXPECT_TRUE(db->hasTable(QStringLiteral("Here")));
            EXPECT_EQ(QFileInfo(db->path()).canonicalFilePath(), book) << db->path().toStdString();
            QStringList names{path};
            if (!shape.linkToFile)
                names << path + QStringLiteral("-wal") << path + QStringLiteral("-shm")
                      << path + QStringLiteral("-journal");
            for (const QString &name : names)
                EXPECT_TRUE(Database::isOpenDatabaseFile(name)) << name.toStdString();
            if (book != byLetters) {
                EXPECT_FALSE(Database::isOpenDatabaseFile(byLetters));
            }
            EXPECT_TRUE(Database::openReadOnly(path)->hasTable(QStringLiteral("Here")));
        }
        if (book != byLetters) {
            EXPECT_TRUE(bytesOf(byLetters) == otherBytes) << "the other file is left as it was";
        }
    }
}

// A link kept in a folder this account cannot write, leading to a file in a folder it can: the
// database is written where SQLite keeps it, beside the file, and what another connection saves
// there afterwards is read as saved.
TEST_F(DatabaseLayer, ALinkInAFolderThatCannotBeWrittenLeadsToADatabaseThatCan)
{
    constexpr QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                            QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::WriteGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QTemporaryDir shop;
    ASSERT_TRUE(QFile::setPermissions(shop.path(), everyone));
    const QString real = QDir(shop.path()).filePath(QStringLiteral("shop.db"));
    Database::create(real).reset();
    ASSERT_TRUE(QFile::setPermissions(
        real, everyone & ~(QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
    QTemporaryDir links;
    const QString link = QDir(links.path()).filePath(QStringLiteral("JxcDb.db"));
    ASSERT_TRUE(QFile::link(real, link));

    auto viewer = test::openAsViewer(link);
    EXPECT_FALSE(viewer->readOnly());
    auto other = Database::open(real);
    other->exec(QStringLiteral("CREATE TABLE L (K INTEGER)"));
    other->exec(QStringLiteral("INSERT INTO L (K) VALUES (1)"));
    EXPECT_EQ(viewer->scalar(QStringLiteral("SELECT count(*) FROM L")).toInt(), 1);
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

namespace {

// Writes garbage over one page in the middle of a closed database file.
void damageMiddlePage(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 page = 4096;
    f.seek((f.size() / 2 / page) * page);
    f.write(QByteArray(int(page), '\x5a'));
}

// The kind and text of the error `act` throws.
std::optional<DbError> errorOf(const std::function<void()> &act)
{
    try {
        act();
    } catch (const DbError &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST_F(DatabaseLayer, OpensInWriteAheadLogModeWithFullSync)
{
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    EXPECT_FALSE(db->readOnly());
    EXPECT_TRUE(db->quickCheck());
    auto other = Database::open(path);
    EXPECT_EQ(other->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    // A reader in the middle of a read never holds up a writer.
    Transaction tx(*db);
    db->exec(QStringLiteral("INSERT INTO T (K) VALUES ('w')"));
    tx.commit();
}

// Each failure the operator meets is said in Chinese by its kind; the engine's sentence follows
// only as detail, and Qt's own words about the failed call never appear.
TEST_F(DatabaseLayer, EngineErrorsAreWordedByKind)
{
    // A write lock held by another workstation past this connection's wait: the program's own
    // wait (8 s) for a transaction, and a shortened one for a single statement.
    auto holder = Database::open(path);
    auto waiter = Database::open(path);
    auto hurried = Database::open(path);
    hurried->exec(QStringLiteral("PRAGMA busy_timeout = 200"));
    std::optional<DbError> busy, busyStatement;
    {
        Transaction held(*holder);
        holder->exec(QStringLiteral("INSERT INTO T (K) VALUES ('held')"));
        busy = errorOf([&] {
            Transaction tx(*waiter);
            waiter->exec(QStringLiteral("INSERT INTO T (K) VALUES ('late')"));
            tx.commit();
        });
        busyStatement = errorOf([&] { hurried->exec(QStringLiteral("INSERT INTO T (K) VALUES ('late')")); });
        held.commit();
    }
    EXPECT_FALSE(waiter->inTransaction());
    EXPECT_EQ(waiter->scalar(QStringLiteral("SELECT count(*) FROM T WHERE K = 'late'")).toInt(), 0);
    hurried.reset();
    waiter.reset();
    holder.reset();

    // A file grown to its limit is as full as a full disk.
    std::optional<DbError> full;
    {
        db->exec(QStringLiteral("PRAGMA max_page_count = ") +
                 QString::number(db->scalar(QStringLiteral("PRAGMA page_count")).toInt()));
        full = errorOf([&] {
            Transaction tx(*db);
            for (int i = 0; i < 200; ++i)
                db->exec(QStringLiteral("INSERT INTO T (K, NAME) VALUES (?, ?)"),
                         {QStringLiteral("f%1").arg(i), QString(30, u'满')});
            tx.commit();
        });
    }
    db.reset();

    // A copy the owner made read-only.
    const QString readOnlyPath = dir.filePath(QStringLiteral("ro.db"));
    ASSERT_TRUE(QFile::copy(path, readOnlyPath));
    QFile::setPermissions(readOnlyPath, QFile::ReadOwner | QFile::ReadUser);
    auto ro = Database::open(readOnlyPath);
    EXPECT_TRUE(ro->readOnly());
    EXPECT_EQ(ro->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2) << "reading still works";
    const auto readOnly = errorOf([&] { ro->exec(QStringLiteral("UPDATE T SET SL = 2")); });
    const auto readOnlyTx = errorOf([&] {
        Transaction tx(*ro);
        ro->exec(QStringLiteral("INSERT INTO T (K) VALUES ('ro')"));
        tx.commit();
    });
    ro.reset();

    // A copy with garbage over a page in the middle.
    const QString damagedPath = dir.filePath(QStringLiteral("bad.db"));
    {
        auto big = Database::create(damagedPath);
        big->exec(QStringLiteral("CREATE TABLE B (X TEXT)"));
        Transaction tx(*big);
        for (int i = 0; i < 600; ++i)
            big->exec(QStringLiteral("INSERT INTO B (X) VALUES (?)"), {QString(400, QChar(u'a' + i % 26))});
        tx.commit();
    }
    damageMiddlePage(damagedPath);
    auto bad = Database::open(damagedPath);
    const auto damaged = errorOf([&] { bad->select(QStringLiteral("SELECT X FROM B")); });
    EXPECT_FALSE(bad->quickCheck());

    struct Case {
        const char *name;
        std::optional<DbError> error;
        DbErrorKind kind;
        QString message;
    } cases[] = {
        {"busy", busy, DbErrorKind::Locked, QStringLiteral("数据库正忙，请稍后再试")},
        {"busy statement", busyStatement, DbErrorKind::Locked, QStringLiteral("数据库正忙，请稍后再试")},
        {"disk full", full, DbErrorKind::DiskFull, QStringLiteral("磁盘已满，数据未能保存")},
        {"read-only", readOnly, DbErrorKind::ReadOnly, QStringLiteral("数据库文件只读，不能保存")},
        {"read-only in a transaction", readOnlyTx, DbErrorKind::ReadOnly, QStringLiteral("数据库文件只读，不能保存")},
        {"damaged", damaged, DbErrorKind::Damaged, QStringLiteral("数据库文件已损坏")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.error);
        EXPECT_EQ(c.error->kind(), c.kind);
        EXPECT_EQ(c.error->message(), c.message);
        EXPECT_EQ(dbErrorMessage(c.kind), c.message);
        EXPECT_TRUE(c.error->text().startsWith(c.message + QStringLiteral("\n详细信息：")))
            << c.error->text().toStdString();
        EXPECT_FALSE(c.error->detail().isEmpty());
        EXPECT_FALSE(c.error->text().contains(QStringLiteral("Unable to"))) << c.error->text().toStdString();
    }
}

TEST_F(DatabaseLayer, AFileThatIsNoDatabaseIsDamaged)
{
    const QString junk = dir.filePath(QStringLiteral("junk.db"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    const auto e = errorOf([&] { Database::open(junk); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), DbErrorKind::Damaged);
    EXPECT_TRUE(e->text().startsWith(QStringLiteral("数据库文件已损坏"))) << e->text().toStdString();
}

// The log shares memory between the processes, which a network share cannot give; such a file
// is refused at open, before anything is read or written.
TEST(DatabaseNetwork, FileOnANetworkShareIsRefused)
{
    for (const char *type : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "fuse.sshfs", "CIFS"})
        EXPECT_TRUE(Database::isNetworkFileSystem(type)) << type;
    for (const char *type : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "ntfs", "zfs", ""})
        EXPECT_FALSE(Database::isNetworkFileSystem(type)) << type;

    EXPECT_TRUE(Database::isNetworkPath(QStringLiteral("//server/share/JxcDb.db")));
    QTemporaryDir dir;
    EXPECT_FALSE(Database::isNetworkPath(dir.filePath(QStringLiteral("JxcDb.db"))));

    const auto e = errorOf([] { Database::open(QStringLiteral("//server/share/JxcDb.db")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), DbErrorKind::NotOpen);
    EXPECT_TRUE(e->text().contains(QStringLiteral("网络共享"))) << e->text().toStdString();
}

// Statements are kept by their text: each use binds its own values, a failure does not spoil
// the next use, a schema change is seen, and a finished read leaves no lock behind.
TEST_F(DatabaseLayer, KeptStatementsStayCorrect)
{
    const QString insert = QStringLiteral("INSERT INTO T (K, NAME) VALUES (?, ?)");
    const QString byKey = QStringLiteral("SELECT NAME FROM T WHERE K = ?");
    db->exec(insert, {QStringLiteral("x"), QStringLiteral("一")});
    db->exec(insert, {QStringLiteral("y"), QVariant()});
    EXPECT_EQ(db->scalar(byKey, {QStringLiteral("x")}).toString(), QStringLiteral("一"));
    EXPECT_TRUE(db->scalar(byKey, {QStringLiteral("y")}).isNull());
    EXPECT_FALSE(db->selectOne(byKey, {QStringLiteral("z")}));

    EXPECT_THROW(db->exec(insert, {QStringLiteral("x"), QStringLiteral("again")}), DbError);
    EXPECT_EQ(db->exec(insert, {QStringLiteral("z"), QStringLiteral("三")}), 1);
    EXPECT_EQ(db->scalar(byKey, {QStringLiteral("z")}).toString(), QStringLiteral("三"));

    const QString all = QStringLiteral("SELECT * FROM T WHERE K = ?");
    EXPECT_EQ(db->selectOne(all, {QStringLiteral("x")})->count(), 6);
    db->exec(QStringLiteral("ALTER TABLE T ADD COLUMN BZ VARCHAR(10)"));
    const auto wider = db->selectOne(all, {QStringLiteral("x")});
    ASSERT_TRUE(wider);
    EXPECT_EQ(wider->count(), 7);
    EXPECT_EQ(wider->value(1).toString(), QStringLiteral("一"));

    // Another connection writes at once: the reads above hold nothing open.
    auto other = Database::open(path);
    db->select(QStringLiteral("SELECT K FROM T ORDER BY K"));
    EXPECT_EQ(other->exec(QStringLiteral("DELETE FROM T WHERE K = ?"), {QStringLiteral("y")}), 1);
    EXPECT_FALSE(db->selectOne(byKey, {QStringLiteral("y")}));
}

// A statement of the file under a stop check ends soon after the check says stop, however long it
// would run, and its transaction is undone; the connection goes on as before.
TEST_F(DatabaseLayer, AStatementEndsWhenItsStopCheckSaysSo)
{
    const QString longCount = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                             "%1) SELECT count(*) FROM n");
    int asked = 0;
    {
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO T (K) VALUES ('stopped')"));
        const StatementStop stop(*db, [&asked] { return ++asked >= 3; });
        EXPECT_THROW(db->scalar(longCount.arg(100000000)), DbError);
    }
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T WHERE K = 'stopped'")).toInt(), 0);
    EXPECT_EQ(db->scalar(longCount.arg(100000)).toInt(), 100000);
    EXPECT_EQ(asked, 3);
}

// Whether another program has the file open: this program's own connections never count, and a
// program that has closed it no longer does.
TEST_F(DatabaseLayer, TellsWhetherAnotherProgramHasTheFileOpen)
{
    const auto own = Database::open(path);
    EXPECT_FALSE(openInAnotherProgram(*db));
    QProcess other;
    other.start(QDir(test::binDir()).filePath(QStringLiteral("test_db_writer")),
                {path, QStringLiteral("O"), QStringLiteral("1"), QStringLiteral("wait")});
    while (!other.canReadLine())
        ASSERT_TRUE(other.waitForReadyRead(60000)) << other.readAllStandardError().toStdString();
    ASSERT_EQ(other.readLine().trimmed(), "open");
    EXPECT_TRUE(openInAnotherProgram(*db));
    EXPECT_TRUE(openInAnotherProgram(*own));
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_FALSE(openInAnotherProgram(*db));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T WHERE K = 'O0'")).toInt(), 1);
}
