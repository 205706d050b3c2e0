#include "core/appstate.h"
#include "core/database.h"
#include "core/schemainstaller.h"
#include "core/startup.h"

#include "support/connectioncutter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// The tables whose indexes earlier versions made otherwise.
const QStringList Tables{u"Xs_xsd"_s, u"Xs_xsdmx"_s, u"Cg_jhd"_s, u"Cg_jhdmx"_s, u"FzCw_Pzk"_s};

// Every index of those tables, with its columns, one a line, sorted: what a database holds.
std::string indexesOf(const Database &db)
{
    QStringList out;
    for (const QString &table : Tables)
        for (const IndexInfo &index : db.indexes(table))
            out.append(table + u'.' + index.name.toLower() + u'(' + index.columns.join(u',').toLower() + u')');
    out.sort();
    return out.join(u'\n').toStdString();
}

// What bears `name` in the database: its kind and how it is made, as the catalogue keeps them;
// empty when nothing does.
std::string objectNamed(const Database &db, const QString &name)
{
    if (db.engine() == DbEngine::PostgreSQL)
        return db
            .scalar(u"SELECT c.relkind::text || ' ' || coalesce(pg_get_indexdef(c.oid), '') FROM pg_class c WHERE "
                    "c.relname = lower(?) AND c.relnamespace = current_schema()::regnamespace"_s,
                    {name})
            .toString()
            .toStdString();
    return db
        .scalar(u"SELECT type || ' ' || coalesce(sql, '') FROM sqlite_master WHERE name = ? COLLATE NOCASE"_s, {name})
        .toString()
        .toStdString();
}

// What the books hold: every row of the tables whose indexes change.
std::string rowsOf(Database &db)
{
    QStringList out;
    for (const QString &table : Tables)
        out += test::tableRows(db, table);
    return out.join(u'\n').toStdString();
}

// The indexes as earlier versions made them: the version before, whose goods indexes of the lines
// held the code alone and which had no index of the sales bills by number; and one before the
// reports' own indexes, with the date index of the documents and the purchase lines' index by
// document, and the voucher index as it was.
struct Earlier {
    const char *name;
    QStringList statements;
};
const Earlier EarlierVersions[] = {
    {"the version before",
     {u"DROP INDEX Xs_xsdmx_SPBH"_s, u"CREATE INDEX Xs_xsdmx_SPBH ON Xs_xsdmx (SPBH)"_s, u"DROP INDEX Xs_xsd_Number"_s,
      u"DROP INDEX Cg_jhdmx_SPBH"_s, u"CREATE INDEX Cg_jhdmx_SPBH ON Cg_jhdmx (SPBH)"_s}},
    {"a version before the reports' indexes",
     {u"DROP INDEX Xs_xsdmx_SPBH"_s, u"CREATE INDEX Xs_xsdmx_SPBH ON Xs_xsdmx (SPBH)"_s, u"DROP INDEX Xs_xsd_Number"_s,
      u"DROP INDEX Cg_jhdmx_SPBH"_s, u"CREATE INDEX Cg_jhdmx_SPBH ON Cg_jhdmx (SPBH)"_s, u"DROP INDEX Xs_xsd_Report"_s,
      u"CREATE INDEX Xs_xsd_KPRQ ON Xs_xsd (KPRQ)"_s, u"DROP INDEX Cg_jhd_Report"_s,
      u"CREATE INDEX Cg_jhd_KPRQ ON Cg_jhd (KPRQ)"_s, u"DROP INDEX Xs_xsdmx_Report"_s, u"DROP INDEX Cg_jhdmx_Report"_s,
      u"CREATE INDEX Cg_jhdmx_JHDH ON Cg_jhdmx (JHDH)"_s, u"DROP INDEX FzCw_Pzk_Statement"_s,
      u"CREATE INDEX FzCw_Pzk_Statement ON FzCw_Pzk (PZXZ, SH, KHBH, RQ, SYH)"_s}},
};

// A few documents of each family, so that the indexes are made over rows.
void addDocuments(Database &db)
{
    test::addTwoYearsOfSales(db, 2, 3, u"'G' || (i % 7)"_s);
    test::addTwoYearsOfSales(db, 2, 3, u"'G' || (i % 5)"_s, true);
}

// A book of the documents with this version's indexes, then made as `earlier` made it.
struct EarlierBook {
    test::TempDb t;
    std::string current, rows, earlier;

    explicit EarlierBook(const Earlier &version = EarlierVersions[1])
    {
        addDocuments(t.db());
        current = indexesOf(t.db());
        rows = rowsOf(t.db());
        for (const QString &statement : version.statements)
            t.db().exec(statement);
        earlier = indexesOf(t.db());
    }
    Database &db() { return t.db(); }
};

// The steps a whole upgrade of `version`'s book takes.
int stepsOfAWholeUpgrade(const Earlier &version)
{
    EarlierBook book(version);
    int steps = 0;
    EXPECT_TRUE(SchemaInstaller::upgradeIndexes(book.db(), [&] { ++steps; }));
    return steps;
}

// Starts the program as an operator does, logging in at once; on a server the indexes are brought
// up to date aside, and this waits until they are.
void startAndWait(AppState &state, const QString &folder)
{
    StartupSteps steps;
    steps.login = [] { return true; };
    ASSERT_EQ(Startup::run(state, folder, steps), Startup::Outcome::MainWindowShown);
    const std::unique_ptr<ServerIndexUpgrade> aside = Startup::upgradeIndexesAside(state);
    if (aside) {
        QSignalSpy finished(aside.get(), &ServerIndexUpgrade::finished);
        ASSERT_TRUE(finished.wait(120000));
    }
}

// Another workstation reading the sales lines, giving up on any lock it would wait for after a
// moment (it fails unless nothing holds it), and saving a sales line, waiting for the writer lock in
// its turn as every save does.
class Elsewhere {
public:
    explicit Elsewhere(const QString &path) : m_reader(test::openDatabase(path)), m_saver(test::openDatabase(path))
    {
        test::shortenLockWait(*m_reader, 200);
    }
    void readAndSave()
    {
        m_reader->scalar(u"SELECT count(*) FROM Xs_xsdmx WHERE SPBH >= 'G' AND SPBH < 'H'"_s);
        m_reader->scalar(u"SELECT count(*) FROM Xs_xsdmx x JOIN Xs_xsd d ON d.XSDH = x.XSDH WHERE d.KPRQ >= ?"_s,
                         {QDate(2003, 1, 1)});
        Transaction tx(*m_saver);
        m_saver->exec(u"INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, HWMC, SL) VALUES (?, 1, 'G1', '仓库', 1)"_s,
                      {u"XE%1"_s.arg(++m_saved)});
        tx.commit();
    }
    int saved() const { return m_saved; }
    Database &db() { return *m_reader; }

private:
    std::unique_ptr<Database> m_reader, m_saver;
    int m_saved = 0;
};

// How many sessions of the server wait for a lock that the session `pid` holds.
int heldBy(Database &db, qint64 pid)
{
    return db
        .scalar(u"SELECT count(*) FROM pg_stat_activity WHERE CAST(? AS integer) = ANY(pg_blocking_pids(pid))"_s, {pid})
        .toInt();
}

// A long report on another workstation: a transaction that has read `table` (the lines) and keeps
// its view of the books until it ends.
class LongRead {
public:
    explicit LongRead(const QString &path, const QString &table = u"Xs_xsdmx"_s) : m_db(test::openDatabase(path))
    {
        m_db->exec(m_db->engine() == DbEngine::PostgreSQL ? u"BEGIN ISOLATION LEVEL REPEATABLE READ"_s : u"BEGIN"_s);
        m_db->scalar(u"SELECT count(*) FROM %1"_s.arg(table));
    }
    void end() { m_db->exec(u"ROLLBACK"_s); }
    // Its server process (on a server).
    qint64 pid() const { return m_db->scalar(u"SELECT pg_backend_pid()"_s).toLongLong(); }

private:
    std::unique_ptr<Database> m_db;
};

// The workstations' sessions of the server that wait for a lock, each with what it runs: who is
// held, and by what. The server's own workers (autovacuum, analysing the tables just filled) come
// and go by themselves, and a build may wait a moment for one.
QStringList waiting(Database &db)
{
    return test::rowTexts(db, u"SELECT pid, left(query, 40) FROM pg_stat_activity WHERE datname = "
                              "current_database() AND wait_event_type = 'Lock' AND backend_type = 'client backend' "
                              "ORDER BY pid"_s);
}

// An index left behind invalid by a build cut short, on the tables: its name.
QStringList invalidIndexes(Database &db)
{
    if (db.engine() != DbEngine::PostgreSQL)
        return {};
    return test::rowTexts(db, u"SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid WHERE "
                              "NOT x.indisvalid AND i.relnamespace = current_schema()::regnamespace"_s);
}

// Another program with the database file open (test_db_writer, waiting to save a row into T).
class OtherProgram {
public:
    explicit OtherProgram(const QString &path)
    {
        m_process.start(QDir(test::binDir()).filePath(u"test_db_writer"_s), {path, u"O"_s, u"1"_s, u"wait"_s});
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(60000))
                throw std::runtime_error("test_db_writer did not open the file");
        if (m_process.readLine().trimmed() != "open")
            throw std::runtime_error("test_db_writer did not open the file");
    }
    // Lets it save its row and end; whether the save went through.
    bool saveAndEnd()
    {
        m_process.write("\n");
        m_process.closeWriteChannel();
        return m_process.waitForFinished(60000) && m_process.exitCode() == 0;
    }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

// A book an earlier version made before the till kept the month it posted a sale into: the sales
// bills without it and its index.
void withoutTillMonth(Database &db)
{
    db.exec(u"DROP INDEX Xs_xsd_QJ"_s);
    db.exec(u"ALTER TABLE Xs_xsd DROP COLUMN QJ"_s);
}

// Read on a connection of its own: a connection keeps the columns it has read once.
bool holdsTillMonth(Database &db)
{
    return test::openDatabase(db.path())->column(u"Xs_xsd"_s, u"QJ"_s).kind == ColumnKind::Integer;
}

bool hasTillMonthIndex(Database &db)
{
    for (const IndexInfo &index : db.indexes(u"Xs_xsd"_s))
        if (index.name.compare(u"Xs_xsd_QJ"_s, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Another workstation reading the sales bills over and over, on a thread and a connection of its
// own, giving up on any lock it would wait for after half a second: a read held up for longer
// than that fails, and the reading stops there.
class BillsReader {
public:
    explicit BillsReader(const QString &path)
    {
        std::promise<void> reading;
        std::future<void> started = reading.get_future();
        m_thread = std::thread([this, path, reading = std::move(reading)]() mutable {
            bool once = false;
            try {
                const std::unique_ptr<Database> db = test::openDatabase(path);
                test::shortenLockWait(*db, 500);
                while (!m_stop) {
                    db->scalar(u"SELECT count(*) FROM Xs_xsd"_s);
                    ++m_reads;
                    if (!std::exchange(once, true))
                        reading.set_value();
                }
            } catch (const DbError &e) {
                m_failure = e.text();
            }
            if (!once)
                reading.set_value();
        });
        started.wait();
    }
    ~BillsReader() { stop(); }
    BillsReader(const BillsReader &) = delete;
    BillsReader &operator=(const BillsReader &) = delete;
    // Stops reading: what held a read up, empty when nothing did.
    QString stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_failure;
    }
    int reads() const { return m_reads; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_reads = 0;
    QString m_failure;
};

// Starts the program as an operator does, logging in at once: what it said before the login.
QStringList startSaying(AppState &state, const QString &folder)
{
    QStringList said;
    StartupSteps steps;
    steps.login = [] { return true; };
    steps.showWarning = [&](const QString &text) { said << text; };
    steps.showError = [&](const QString &text) { said << u"error:"_s + text; };
    EXPECT_EQ(Startup::run(state, folder, steps), Startup::Outcome::MainWindowShown) << said.join(u'|').toStdString();
    return said;
}

} // namespace

// A database whose indexes an earlier version made gets this version's at its first start, all of
// them, with every row as it was; the next start finds nothing to do.
TEST(IndexUpgrade, AnEarlierVersionsIndexesAreBroughtUpToDateAtTheFirstStart)
{
    for (const Earlier &earlier : EarlierVersions) {
        SCOPED_TRACE(earlier.name);
        test::TempDb t;
        addDocuments(t.db());
        const std::string current = indexesOf(t.db()), rows = rowsOf(t.db());
        for (const QString &statement : earlier.statements)
            t.db().exec(statement);
        ASSERT_NE(indexesOf(t.db()), current);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            AppState state;
            startAndWait(state, t.dir());
            EXPECT_EQ(indexesOf(state.db()), current);
            EXPECT_EQ(rowsOf(state.db()), rows);
        }
        EXPECT_FALSE(SchemaInstaller::upgradeIndexes(t.db()));
    }
}

// Cut after any of its steps (the program ended, the connection lost, the disk full), the upgrade
// leaves the rows as they were. On the file it is one transaction: the indexes are as they were.
// On a server each step stands on its own: what is left (an index built beside the one it
// replaces, not yet swapped in; one swapped out, not yet dropped) the next start takes up, and
// leaves nothing of it behind.
TEST(IndexUpgrade, AnUpgradeCutAfterAnyStepIsFinishedByTheNextStart)
{
    const int steps = stepsOfAWholeUpgrade(EarlierVersions[1]);
    EXPECT_GT(steps, 10);
    for (int cut = 1; cut <= steps; ++cut) {
        SCOPED_TRACE(cut);
        EarlierBook book;
        int step = 0;
        EXPECT_THROW(SchemaInstaller::upgradeIndexes(book.db(),
                                                     [&] {
                                                         if (++step == cut)
                                                             throw std::runtime_error("cut");
                                                     }),
                     std::runtime_error);
        EXPECT_FALSE(book.db().inTransaction());
        if (!test::onServerEngine()) {
            EXPECT_EQ(indexesOf(book.db()), book.earlier);
        }
        EXPECT_EQ(rowsOf(book.db()), book.rows);
        // On a server a cut after the last step leaves nothing to do.
        EXPECT_EQ(SchemaInstaller::upgradeIndexes(book.db()), !test::onServerEngine() || cut < steps);
        EXPECT_EQ(indexesOf(book.db()), book.current);
        EXPECT_EQ(rowsOf(book.db()), book.rows);
        EXPECT_FALSE(SchemaInstaller::upgradeIndexes(book.db()));
    }
}

// A name of the schema's indexes that the database gives to something of its own (an index of
// another table, an index over an expression, a table; names of tables and indexes share one
// space) is found before anything is done: that is left as it is and no index of the name is made,
// while every other index is brought up to date. An index by a name the schema no longer makes
// is dropped only where an earlier version made it. The next start finds nothing to do.
TEST(IndexUpgrade, WhatTheDatabaseHoldsUnderAnIndexNameOfItsOwnIsLeftAlone)
{
    struct Case {
        const char *name;
        QString index; // the schema's name it takes
        QStringList statements;
    };
    const Case cases[] = {
        {"an index of that name on another table",
         u"Xs_xsdmx_SPBH"_s,
         {u"DROP INDEX Xs_xsdmx_SPBH"_s, u"CREATE INDEX Xs_xsdmx_SPBH ON BOMPM (PartName)"_s}},
        {"an index of that name over an expression",
         u"Cg_jhdmx_SPBH"_s,
         {u"DROP INDEX Cg_jhdmx_SPBH"_s, u"CREATE INDEX Cg_jhdmx_SPBH ON Cg_jhdmx (lower(SPBH))"_s}},
        {"a table of that name", u"Xs_xsd_Number"_s, {u"CREATE TABLE Xs_xsd_Number (K INTEGER)"_s}},
        {"an index of a name the schema no longer makes, on another table",
         u"Cg_jhdmx_JHDH"_s,
         {u"DROP INDEX Cg_jhdmx_JHDH"_s, u"CREATE INDEX Cg_jhdmx_JHDH ON BOMPM (PartUnit)"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EarlierBook book;
        for (const QString &statement : c.statements)
            book.db().exec(statement);
        const std::string own = objectNamed(book.db(), c.index);
        ASSERT_FALSE(own.empty());
        int steps = 0;
        EXPECT_TRUE(SchemaInstaller::upgradeIndexes(book.db(), [&] { ++steps; }));
        EXPECT_GT(steps, 0);
        EXPECT_EQ(objectNamed(book.db(), c.index), own);
        // Every index but those of the name.
        const auto others = [&c](const std::string &indexes) {
            QStringList out = QString::fromStdString(indexes).split(u'\n');
            out.removeIf([&c](const QString &index) { return index.contains(u'.' + c.index.toLower() + u'('); });
            return out.join(u'\n').toStdString();
        };
        EXPECT_EQ(others(indexesOf(book.db())), others(book.current));
        EXPECT_EQ(rowsOf(book.db()), book.rows);
        steps = 0;
        EXPECT_FALSE(SchemaInstaller::upgradeIndexes(book.db(), [&] { ++steps; }));
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(objectNamed(book.db(), c.index), own);
    }
}

// A workstation that may only view the database (a file it cannot write, a server user who may
// only read, a database kept for viewing) leaves the indexes as they are, and so does a server user
// who may change the rows but does not own the tables; their reports read the book as it is.
TEST(IndexUpgrade, AWorkstationThatMayNotChangeTheTablesLeavesTheIndexes)
{
    test::TempApp app;
    Database &db = app.db();
    addDocuments(db);
    for (const QString &statement : EarlierVersions[0].statements)
        db.exec(statement);
    const std::string earlier = indexesOf(db);
    {
        const test::ViewingWays ways(app.path());
        for (const test::ViewingWay &way : ways.list()) {
            SCOPED_TRACE(way.name);
            const std::unique_ptr<Database> viewer = way.open();
            EXPECT_FALSE(SchemaInstaller::upgradeIndexes(*viewer));
            EXPECT_EQ(indexesOf(db), earlier);
        }
    }
    if (test::onServerEngine()) {
        const test::ServerUser clerk(app.path(),
                                     {u"GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1"_s,
                                      u"GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %1"_s});
        QTemporaryDir desk;
        clerk.useIn(desk.path());
        AppState state;
        startAndWait(state, desk.path());
        EXPECT_FALSE(state.db().readOnly());
        EXPECT_EQ(indexesOf(db), earlier);
    }
    EXPECT_TRUE(SchemaInstaller::upgradeIndexes(db));
    EXPECT_NE(indexesOf(db), earlier);
}

// On a server the other workstations read the lines and save while the indexes are brought up to
// date, as if nobody were at it: at every step nobody waits for a lock the upgrade holds, and a
// reader that gives up on any lock after a moment and a saver go through, while three more
// workstations save without a pause.
TEST(IndexUpgrade, OnAServerNobodysReadsOrSavesWaitForTheUpgrade)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "the file's readers never wait for a writer; its writers, see the next tests";
    EarlierBook book;
    Elsewhere other(book.t.path());
    const test::BusyWriters busy(book.t.path());
    const qint64 upgrader = book.db().scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
    int steps = 0;
    EXPECT_TRUE(SchemaInstaller::upgradeIndexes(book.db(), [&] {
        ++steps;
        EXPECT_EQ(heldBy(other.db(), upgrader), 0) << "at step " << steps;
        EXPECT_NO_THROW(other.readAndSave()) << "at step " << steps;
    }));
    EXPECT_EQ(other.saved(), steps);
    EXPECT_EQ(busy.errors(), QString()) << busy.errors().toStdString();
    EXPECT_EQ(indexesOf(book.db()), book.current);
}

// On a server a long report on another workstation neither holds the start nor makes it queue
// anyone: the start goes on at once, and the indexes are built aside, waiting for the report
// without holding it or anybody's reads and saves. Whether the report ends, the program ends
// meanwhile or its connection is cut, the book is whole, reads as before, and a start after the
// report has ended finds everything up to date.
TEST(IndexUpgrade, OnAServerALongReportElsewhereHoldsNeitherTheStartNorAnyone)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "the file's readers never hold a writer";
    enum class Then { ReportEnds, ProgramEnds, ConnectionCut };
    struct Case {
        const char *name;
        Then then;
    };
    for (const Case &c : {Case{"the report ends", Then::ReportEnds}, Case{"the program ends", Then::ProgramEnds},
                          Case{"its connection is cut", Then::ConnectionCut}}) {
        SCOPED_TRACE(c.name);
        EarlierBook book;
        LongRead report(book.t.path());
        Elsewhere other(book.t.path());
        // The server analysing a table just filled, as it does by itself: the build waits a
        // moment for it first. Cg_jhd's index is the first the build makes; on another table
        // it would not wait for this session, which holds no view of the book.
        const std::unique_ptr<Database> analysing = test::openDatabase(book.t.path());
        analysing->exec(u"BEGIN"_s);
        analysing->exec(u"LOCK TABLE Cg_jhd IN SHARE UPDATE EXCLUSIVE MODE"_s);
        const qint64 analysingPid = analysing->scalar(u"SELECT pg_backend_pid()"_s).toLongLong();
        AppState state;
        StartupSteps steps;
        steps.login = [] { return true; };
        const test::LongestPause pause;
        ASSERT_EQ(Startup::run(state, book.t.dir(), steps), Startup::Outcome::MainWindowShown);
        std::unique_ptr<ServerIndexUpgrade> aside = Startup::upgradeIndexesAside(state);
        ASSERT_TRUE(aside);
        QSignalSpy finished(aside.get(), &ServerIndexUpgrade::finished);
        ASSERT_TRUE(QTest::qWaitFor([&] { return heldBy(other.db(), analysingPid) > 0; }, 60000));
        analysing->exec(u"ROLLBACK"_s);
        const qint64 reportPid = report.pid();
        ASSERT_TRUE(QTest::qWaitFor([&] { return heldBy(other.db(), reportPid) > 0; }, 60000));
        EXPECT_LT(pause.ms(), test::AMomentAtMostMs);
        const QStringList held = waiting(other.db());
        ASSERT_EQ(held.size(), 1) << held.join(u'\n').toStdString();
        EXPECT_TRUE(held.first().contains(u"CREATE INDEX CONCURRENTLY"_s, Qt::CaseInsensitive))
            << held.first().toStdString();
        EXPECT_EQ(heldBy(other.db(), held.first().section(u'|', 0, 0).toLongLong()), 0);
        EXPECT_NO_THROW(other.readAndSave());
        EXPECT_EQ(waiting(other.db()).join(u'\n').toStdString(), held.join(u'\n').toStdString());
        switch (c.then) {
        case Then::ReportEnds:
            report.end();
            ASSERT_TRUE(finished.wait(120000));
            EXPECT_EQ(finished.first().first().toBool(), true);
            break;
        case Then::ProgramEnds:
            aside.reset();
            // The end waits for the cancel a moment only: the build is cancelled once it reaches
            // the server.
            ASSERT_TRUE(QTest::qWaitFor([] { return ServerIndexUpgrade::stillRunning() == 0; }, 60000));
            report.end();
            break;
        case Then::ConnectionCut:
            other.db().scalar(u"SELECT pg_terminate_backend(?)"_s, {held.first().section(u'|', 0, 0).toLongLong()});
            ASSERT_TRUE(finished.wait(120000));
            EXPECT_EQ(finished.first().first().toBool(), false);
            report.end();
            break;
        }
        aside.reset();
        if (c.then != Then::ReportEnds) {
            EXPECT_NE(invalidIndexes(book.db()).join(u' ').toStdString(), "") << "a build cut short";
        }
        EXPECT_NO_THROW(other.readAndSave());
        AppState next;
        startAndWait(next, book.t.dir());
        EXPECT_EQ(indexesOf(book.db()), book.current);
        EXPECT_EQ(invalidIndexes(book.db()).join(u' ').toStdString(), "");
    }
}

// Two workstations of a server starting at once: the one that finds the other at work leaves the
// book to it at once, without waiting for it or holding anyone; the other finishes the work.
TEST(IndexUpgrade, OnAServerAStartThatFindsAnotherAtWorkLeavesTheBookToIt)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "on the file another program's having it open is enough; see the next test";
    EarlierBook book;
    std::promise<void> atWork, goOn;
    std::future<bool> first = std::async(std::launch::async, [&, path = book.t.path()] {
        const std::unique_ptr<Database> own = test::openDatabase(path);
        bool once = false;
        return SchemaInstaller::upgradeIndexes(*own, [&] {
            if (std::exchange(once, true))
                return;
            atWork.set_value();
            goOn.get_future().wait();
        });
    });
    atWork.get_future().wait();
    int steps = 0;
    {
        const test::LongestPause pause;
        EXPECT_FALSE(SchemaInstaller::upgradeIndexes(book.db(), [&] { ++steps; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pause.ms() > 0; }));
        EXPECT_LT(pause.ms(), test::AMomentAtMostMs);
    }
    EXPECT_EQ(steps, 0);
    goOn.set_value();
    EXPECT_TRUE(first.get());
    EXPECT_EQ(indexesOf(book.db()), book.current);
}

// Building the indexes holds the file's writer lock throughout, seconds over a large book: while
// another program has the file open (another workstation, the till, jxc-cashier, a viewer), the
// start leaves the indexes as they are, and an upgrade at work when one opens it gives it up
// before its next step, its saves going through. Once no other program has the file open, the
// next start brings them up to date.
TEST(IndexUpgrade, OnTheFileNothingIsBuiltWhileAnotherProgramHasItOpen)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a server builds beside the readers and writers; see the tests above";
    const int steps = stepsOfAWholeUpgrade(EarlierVersions[1]);
    struct Case {
        const char *name;
        int openedAfterStep; // 0: before the start
    };
    for (const Case &c : {Case{"open before the start", 0}, Case{"opened after the first step", 1},
                          Case{"opened after the last step", steps}}) {
        SCOPED_TRACE(c.name);
        EarlierBook book;
        book.db().exec(u"CREATE TABLE T (K TEXT, SL INTEGER)"_s);
        std::optional<OtherProgram> other;
        if (c.openedAfterStep == 0)
            other.emplace(book.t.path());
        int step = 0;
        EXPECT_FALSE(SchemaInstaller::upgradeIndexes(book.db(), [&] {
            if (++step == c.openedAfterStep)
                other.emplace(book.t.path());
        }));
        EXPECT_FALSE(book.db().inTransaction());
        EXPECT_EQ(indexesOf(book.db()), book.earlier);
        EXPECT_TRUE(other->saveAndEnd()) << other->errors().toStdString();
        EXPECT_EQ(book.db().scalar(u"SELECT count(*) FROM T"_s).toInt(), 1);
        EXPECT_TRUE(SchemaInstaller::upgradeIndexes(book.db()));
        EXPECT_EQ(indexesOf(book.db()), book.current);
        EXPECT_EQ(rowsOf(book.db()), book.rows);
    }
}

// Start-up's own change to a book made before the till kept its month (the month added to the
// sales bills) holds nobody's reads of them more than a moment, and waits for no report. On a
// server, while another workstation's long report holds the sales bills, the start tries a few
// times, holding nobody between tries, and then opens the book for viewing, saying why; the next
// start after the report has ended adds it. Other workstations saving meanwhile, or a long report
// on the file (whose readers never hold a writer), let it add the month at once. Its index is made
// aside on a server, as the reports' indexes are.
TEST(IndexUpgrade, AddingTheTillsMonthHoldsNobodysReadsOfTheSalesBills)
{
    const QString busy = u"数据库正忙，尚未升级，只能查看\n其他工作站正在读取销售单，本程序这次未能升级数据库。"
                         "请稍后重新打开本程序。"_s;
    const QString refusal = u"数据库尚未升级，不能保存"_s;
    struct Case {
        const char *name;
        bool longReport;
        int busyWriters;
    };
    for (const Case &c : {Case{"a long report reads the sales bills", true, 0},
                          Case{"three workstations save without a pause", false, 3}}) {
        SCOPED_TRACE(c.name);
        test::TempDb t;
        t.db().exec(u"INSERT INTO Xs_xsd (XSDH, XSZT, KPRQ) VALUES ('XS0000001', 1, '2026-03-02')"_s);
        withoutTillMonth(t.db());
        std::optional<LongRead> report;
        if (c.longReport)
            report.emplace(t.path(), u"Xs_xsd"_s);
        std::optional<test::BusyWriters> writers;
        if (c.busyWriters > 0)
            writers.emplace(t.path(), c.busyWriters);
        BillsReader reader(t.path());
        AppState state;
        const QStringList said = startSaying(state, t.dir());
        EXPECT_EQ(reader.stop().toStdString(), "") << "a read of the sales bills was held up";
        EXPECT_GT(reader.reads(), 0);
        const bool heldOff = c.longReport && test::onServerEngine();
        if (heldOff) {
            EXPECT_EQ(said.join(u'|').toStdString(), busy.toStdString());
            EXPECT_TRUE(state.db().readOnly());
            EXPECT_FALSE(holdsTillMonth(t.db()));
            try {
                Transaction tx(state.db());
                ADD_FAILURE() << "a book without the till's month took a save";
            } catch (const DbError &e) {
                EXPECT_EQ(e.kind(), DbErrorKind::ReadOnly);
                EXPECT_EQ(e.message(), refusal) << e.text().toStdString();
            }
            EXPECT_FALSE(Startup::upgradeIndexesAside(state));
            report->end();
        } else {
            EXPECT_EQ(said.join(u'|').toStdString(), "");
            EXPECT_FALSE(state.db().readOnly());
            EXPECT_TRUE(holdsTillMonth(t.db()));
        }
        if (writers) {
            EXPECT_EQ(writers->errors(), QString()) << writers->errors().toStdString();
        }
        AppState next;
        startAndWait(next, t.dir());
        EXPECT_FALSE(next.db().readOnly());
        EXPECT_TRUE(holdsTillMonth(t.db()));
        EXPECT_TRUE(hasTillMonthIndex(t.db()));
        EXPECT_TRUE(t.db().scalar(u"SELECT QJ FROM Xs_xsd WHERE XSDH = 'XS0000001'"_s).isNull());
    }
}

// On a server the indexes being built aside let the program end at once whatever the server does:
// with the network gone (nothing passes on the connections either way, and no new one can be
// made), neither their end nor the close of the program's own connection waits for the server,
// and no thread it would destroy is left running; the cancel reaches the server once it is back.
// What the build left the next start takes up.
TEST(IndexUpgrade, OnAServerTheIndexUpgradeEndsAtOnceWhileTheServerIsOutOfReach)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "the file is built behind the start-up picture, on no connection that can be cut";
    EarlierBook book;
    LongRead report(book.t.path());
    Elsewhere other(book.t.path());
    const int sessions = test::serverSessions(book.db());
    test::ConnectionCutter cutter;
    const QString desk =
        QFileInfo(cutter.settingsFile(book.db().scalar(u"SELECT current_database()"_s).toString())).absolutePath();
    // Should the end wait for the server, the server comes back after a minute, so that the test
    // ends and says so.
    std::promise<void> ended;
    std::atomic<bool> waitedForTheServer = false;
    std::thread watch;
    {
        AppState state;
        StartupSteps steps;
        steps.login = [] { return true; };
        ASSERT_EQ(Startup::run(state, desk, steps), Startup::Outcome::MainWindowShown);
        std::unique_ptr<ServerIndexUpgrade> aside = Startup::upgradeIndexesAside(state);
        ASSERT_TRUE(aside);
        // Building, behind the report. Before it waits for the report, the build may wait a
        // moment for others (the server's analysing the tables just filled).
        const qint64 reportPid = report.pid();
        ASSERT_TRUE(QTest::qWaitFor([&] { return heldBy(other.db(), reportPid) > 0; }, 60000));
        cutter.refuseConnections(true);
        cutter.holdConnections(true);
        watch = std::thread([&, done = ended.get_future()] {
            if (done.wait_for(std::chrono::minutes(1)) == std::future_status::ready)
                return;
            waitedForTheServer = true;
            cutter.holdConnections(false);
            cutter.refuseConnections(false);
        });
        aside.reset();
        // Ended while its build still waits for an answer that does not come.
        EXPECT_GT(ServerIndexUpgrade::stillRunning(), 0);
        // Then the program's own connection is closed, whose prepared statements the server
        // would be asked to free.
    }
    ended.set_value();
    watch.join();
    EXPECT_FALSE(waitedForTheServer) << "the end of the program waited for the server";
    cutter.holdConnections(false);
    cutter.refuseConnections(false);
    // The build is cancelled, and its session ends.
    ASSERT_TRUE(QTest::qWaitFor([] { return ServerIndexUpgrade::stillRunning() == 0; }, 60000));
    report.end();
    ASSERT_TRUE(test::waitForServerSessions(book.db(), sessions));
    EXPECT_NO_THROW(other.readAndSave());
    AppState next;
    startAndWait(next, book.t.dir());
    EXPECT_EQ(indexesOf(book.db()), book.current);
    EXPECT_EQ(invalidIndexes(book.db()).join(u' ').toStdString(), "");
}
