#pragma once

#include "core/appstate.h"
#include "core/database.h"
#include "core/serversettings.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace jxc::test {

// A fresh database made from the schema, in a temporary folder that goes away with it.
// The schema is applied once per test program and copied for each fixture, so fixtures are
// cheap. The user "System" has the empty password; the open period is December 2026.
// With JXC_TEST_ENGINE=postgresql it is a fresh database on the PostgreSQL server that PGHOST,
// PGPORT and PGUSER name instead, dropped with the fixture; path() is then its description.
class TempDb {
public:
    TempDb();
    ~TempDb();
    Database &db() { return *m_db; }
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    // A second, independent connection to the same file (another workstation).
    std::unique_ptr<Database> openAnother() const;
    // Closes the connection (for tests that start other processes on the file).
    void close() { m_db.reset(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Database> m_db;
};

// Program state over a fresh database, logged in as "System" of "系统管理员组".
class TempApp {
public:
    TempApp();
    ~TempApp();
    // Another workstation on the database file of an existing TempApp: its own connection and
    // program state, logged in as "System". The connection is `connection` when one is given
    // (one opened as the workstation may use the database: for viewing only, say).
    explicit TempApp(const QString &sameFile, std::unique_ptr<Database> connection = nullptr);
    AppState &state() { return m_state; }
    QString path() const { return m_state.Str_DbPath; }
    Database &db() { return *m_state.Db_Jxc; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    AppState m_state;
    bool m_ownsServerDatabase = false;
};

// Makes `year`/`month` the open period, stored in its settings row and in the settings cache of
// `app` alike (its first and last day, number and year); nothing else of the cache changes.
void openPeriod(AppState &app, int year, int month);

// Whether a value read back holds a text (an empty one included): neither NULL nor a number.
// It asks what SQLite's typeof(X) = 'text' asks, from the value the driver hands back, so that
// a test proves it on either engine.
bool holdsText(const QVariant &value);
// A row read with SELECT *, without the row number a server's table carries as a last column
// ("rowid", which the file keeps hidden), so that it shows the fields the file shows.
Row withoutRowNumber(Row row);

// The rows `sql` reads, each its values joined by "|" (NULL as "NULL"), in the order read: to
// show that a step wrote nothing.
QStringList rowTexts(Database &db, const QString &sql, const QVariantList &params = {});
// Every row of `table` as rowTexts gives it, sorted.
QStringList tableRows(Database &db, const QString &table);
// The steps of the planner's plan for `sql`, in the order given: which index a statement reads.
// On the file as EXPLAIN QUERY PLAN words them ("SEARCH Xs_xsd USING COVERING INDEX …"); on a
// server the lines of EXPLAIN without costs, each without its indent and arrow ("Index Scan using
// xs_xsdmx_report on xs_xsdmx", "Index Cond: …"), for the values written into the statement as the
// server's driver sends them. A server plans by the statistics of its data: ANALYZE first.
QStringList queryPlan(const Database &db, const QString &sql, const QVariantList &params = {});
// Two years of approved sales (or with `purchases` purchases) to ask a planner about, at 仓库
// from January 2003 on: each month `billsAMonth` documents XB00000 … (JB00000 … for purchases),
// numbered on from the month before, of partner K01 and staff 张三 Z01, dated the 10th, each of
// `linesABill` lines (1 at 10.00, cost 6.00) of the goods code `goods` gives (an SQL expression of
// i, the line's number from 0); then, on a server, fresh statistics, as it gathers them after a
// load (a file is left without, as the program's own are).
void addTwoYearsOfSales(Database &db, int billsAMonth, int linesABill, const QString &goods, bool purchases = false);

// A connection of its own to a fixture's database (another workstation), given the path its
// Database reports, or to the database a worker process was given (databaseArgument).
std::unique_ptr<Database> openDatabase(const QString &path);
// Runs `f` with no rights beyond those a file's or a folder's permissions give: as the test's
// own account, or as the administrator (who writes any file and folder) as the user "nobody",
// whose rights are those given to every account. Throws std::runtime_error when it cannot switch;
// an exception of `f` passes through once the account is back.
void withoutAdministratorRights(const std::function<void()> &f);
// Opens the database file as an account that may read it but not write its folder opens it
// (a copy handed over to look at): with no log beside it, it is read as it stands. The test's
// own account keeps writing the file and the folder afterwards, as another account may. As the
// administrator, who writes any folder, the file is opened as the user "nobody" and the test
// goes on as before. Close every connection to the file first, so that its log is gone.
std::unique_ptr<Database> openAsViewer(const QString &path);
// What to hand a worker process so that openDatabase there reaches the fixture's database:
// the file's path, or on the server the settings file naming the fixture's database.
QString databaseArgument(const QString &path);
// Whether this run puts the fixtures on the PostgreSQL server (JXC_TEST_ENGINE=postgresql).
bool onServerEngine();
// Writes the settings file in `folder` that names `server`, so that start-up there opens it;
// its path. Throws std::runtime_error when it cannot be written.
QString writeServerSettings(const QString &folder, const ServerSettings &server);
// A login role of the test's own on the fixtures' server, granted what `grants` give it on the
// database of the fixture whose path is `path` (statements with %1 for the role's name), with
// nothing of its own there: a workstation whose user is not the one the database belongs to.
// Its grants and the role go with the object, so it must go before the fixture's database goes
// or after. Only with the fixtures on a server.
class ServerUser {
public:
    ServerUser(const QString &path, const QStringList &grants);
    ~ServerUser();
    ServerUser(const ServerUser &) = delete;
    ServerUser &operator=(const ServerUser &) = delete;
    QString name() const { return m_name; }
    // Writes in `folder` the settings file naming the fixture's database and this user, so that
    // start-up there logs in as it; its path.
    QString useIn(const QString &folder) const;

private:
    ServerSettings m_database; // as the fixture reaches it
    QString m_name;
};

// One way a workstation may only view a fixture's database, and what every save is refused with
// there. open() gives a connection of its own to the database, opened that way.
struct ViewingWay {
    const char *name;
    QString refusal;
    // Refused by the program before anything reaches the engine, with nothing after the refusal;
    // a file that cannot be written is refused by SQLite, which writes nothing, its words after.
    bool refusedBeforeSending = true;
    std::function<std::unique_ptr<Database>()> open;
};

// The ways a workstation may only view a fixture's database, on the fixtures' engine: on a
// server, a user granted nothing but reading, a database whose transactions are read-only, and
// an older database kept for viewing (by a user who does not own its tables); on the file, a
// file that cannot be written, and the file kept for viewing. The server user the first needs
// goes with the object, which must therefore go before the fixture's database.
class ViewingWays {
public:
    explicit ViewingWays(const QString &path);
    ~ViewingWays();
    ViewingWays(const ViewingWays &) = delete;
    ViewingWays &operator=(const ViewingWays &) = delete;
    const QList<ViewingWay> &list() const { return m_ways; }

private:
    QTemporaryDir m_desk; // the reader's workstation folder
    std::unique_ptr<ServerUser> m_reader;
    QList<ViewingWay> m_ways;
};
// Another workstation holding the database's writer lock, on a thread and a connection of its
// own, from its construction (which returns once the lock is held) until release(). A step that
// waits for the lock meanwhile is let through before its wait runs out: the holder lets go by
// itself once it has held the lock for six seconds, which a step that never waits never sees, and
// says so (letGoUnasked). `path` is the path a fixture's Database reports.
class WriterLockHolder {
public:
    explicit WriterLockHolder(const QString &path);
    ~WriterLockHolder();
    WriterLockHolder(const WriterLockHolder &) = delete;
    WriterLockHolder &operator=(const WriterLockHolder &) = delete;
    // Lets go of the lock; returns once it is free.
    void release();
    // Whether it let go by itself, before release().
    bool letGoUnasked() const { return m_unasked; }

private:
    struct Holding;
    std::unique_ptr<Holding> m_holding;
    std::atomic<bool> m_unasked = false;
};

// How long each save of BusyWriters holds the writer lock once it has it: no time (it commits at
// once), or between `leastMs` and `mostMs` milliseconds, as a save of some twenty statements does
// over a network.
struct LockHold {
    int leastMs = 0;
    int mostMs = 0;
};

// Other workstations saving without a pause: `count` threads, each on a connection of its own,
// running transactions (a staff row each) back to back, each waiting for the writer lock as a
// save does and holding it as `hold` says, from construction (which returns once they have saved
// as many times as there are writers) until the object goes.
// The lock is then nearly always held, the next writer already waiting for it. `path` is the path
// a fixture's Database reports.
class BusyWriters {
public:
    explicit BusyWriters(const QString &path, int count = 3, LockHold hold = {});
    ~BusyWriters();
    BusyWriters(const BusyWriters &) = delete;
    BusyWriters &operator=(const BusyWriters &) = delete;
    // The transactions committed so far, all writers together.
    int committed() const;
    // What failed other than a wait for the lock that ran out; empty when nothing did.
    QString errors() const;

private:
    struct Writing;
    std::unique_ptr<Writing> m_writing;
};

// What the other workstations do while a watch finds out what became of a step whose commit was
// cut: nothing, or three of them saving without a pause (BusyWriters), each save committed at once
// or holding the writer lock 0.1-0.2 s as over a network, and how soon it must find out once the
// server answers.
struct WatchLoad {
    const char *name;
    int busyWriters; // workstations saving without a pause: the writer lock nearly always held
    LockHold hold;   // how long each of their saves holds it
    int foundWithinMs;
};
inline constexpr WatchLoad WatchLoads[] = {
    // Long enough for the server to answer on a busy machine.
    {.name = "quiet", .busyWriters = 0, .hold = {}, .foundWithinMs = 60000},
    // A few seconds' work, with room for a busy machine.
    {.name = "three workstations saving without a pause", .busyWriters = 3, .hold = {}, .foundWithinMs = 15000},
    {.name = "three workstations saving without a pause over a network",
     .busyWriters = 3,
     .hold = {.leastMs = 100, .mostMs = 200},
     .foundWithinMs = 15000},
};

// The longest this thread's event loop stood still while the gauge lives, as a timer that asks
// every few milliseconds sees it: how long the interface would have taken no key and painted
// nothing.
class LongestPause {
public:
    LongestPause();
    qint64 ms() const { return m_longest; }

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};
// The longest an interface that waits for the writer lock only a moment may stand still, with
// room for a busy machine: well short of the seconds a save waits for it.
inline constexpr qint64 AMomentAtMostMs = 2000;
// The longest an interface may stand still while a watch finds out what became of a step, with
// room for a busy machine: for what the window does with what was found (a message, a dialog)
// and for the machine's own pauses, never for the watch's read, which waits elsewhere.
inline constexpr qint64 StillAtMostMs = 1000;

// The sessions waiting for the database's writer lock, as the server lists them for `db`'s
// database: a step queued for its turn. None on a file, which keeps no queue.
int writerLockWaiters(Database &db);

// Makes `db` give up waiting for another workstation's write lock after `ms` milliseconds
// instead of the program's several seconds, on either engine.
void shortenLockWait(Database &db, int ms);
// The workstations' sessions the server holds on `db`'s database, `db`'s own included (none on
// a file).
int serverSessions(Database &db);
// Waits until the server holds no more than `sessions` such sessions on `db`'s database. A
// COMMIT a program sent just before it was killed is carried out by the server after the program
// ended, so a test reads the books a killed workstation left only once its session has gone.
// At once on a file. False when a minute passes first.
bool waitForServerSessions(Database &db, int sessions);

// Runs `commands` in bash after sourcing scripts/pg-server.sh, in `environment`, with
// PG_SERVER_DIR set to `folder` when one is given: what they print. Throws std::runtime_error,
// with their complaint, when they fail or run for five minutes.
QString serverScript(const QString &commands, const QProcessEnvironment &environment,
                     const QString &folder = QString());

// A PostgreSQL server of the test's own, started in a temporary folder by scripts/pg-server.sh
// and stopped with the object: a test that restarts its server leaves the server of the tests
// running beside it alone. Throws std::runtime_error, with the script's words, when it cannot
// start (PostgreSQL not installed, for one).
class OwnServer {
public:
    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;
    // Its database `database`, as a jxc-server.conf naming it gives it.
    ServerSettings settings(const QString &database) const;
    // Stops the server, ending every session as an administrator's restart does, and starts it
    // again. Throws std::runtime_error when it does not come back.
    void restart();
    // Stops the server at once, as a crash does (pg_ctl's immediate mode: every session ends
    // where it is), and starts it again, recovering as it starts.
    void crash();

private:
    QString m_dir;
};

// The folder of the built programs (build/bin).
QString binDir();

// The names by which an operator may pick the database file `path`, its log, its shared-memory
// file or the rollback journal SQLite would keep beside it (not there while the log is in use):
// each directly, through another spelling of its folder, and through a link made beside it.
QStringList databaseFileNames(const QString &path);

// Whether this process holds the locks SQLite keeps while it has the database file `path` open:
// one on the file and one on its -shm, as /proc/locks lists them. They tell other programs the
// log is in use; a process that dropped them may see its log deleted under it.
bool holdsDatabaseLocks(const QString &path);

// A link to a folder and ".." in one path, laid out in a temporary folder. In `work`, the current
// folder a relative path is read from, the link "lnk" leads to the folder "inner" in `far`, a
// folder elsewhere: the system reads "lnk/../NAME" as NAME in `far`, where ".." taken out as text
// would give NAME in `work`. `work` holds a plain folder "sub" too. Every folder is named by its
// canonical path.
class LinkedFolder {
public:
    // The link leads into `far` (made there), or into a folder of its own beside `work`.
    explicit LinkedFolder(const QString &far = QString());
    QString work() const { return m_work; }
    QString far() const { return m_far; }
    QString inner() const { return m_far + QStringLiteral("/inner"); }

private:
    QTemporaryDir m_root;
    QString m_work, m_far;
};

// One way to spell a path to a file NAME through a LinkedFolder, and the folder the system reads
// it in.
struct PathShape {
    enum class Folder { Work, Far, Inner };
    const char *name;
    QString path;            // from `work`, NAME standing for the file's name; "WORK" for its path
    Folder lands;            // where the system reads it
    bool linkToFile = false; // `path` is a link in `work`, to "lnk/../NAME", made by pathTo

    // The path for the file `file` in `folders`, made a link first where it is one.
    QString pathTo(const LinkedFolder &folders, const QString &file) const;
    // Where the system reads it: the file in the folder it lands in.
    QString landsAt(const LinkedFolder &folders, const QString &file) const;
};
// "lnk/../NAME", the same from the root, "lnk/./NAME", "sub/../NAME" without a link, and a link to
// the file: a table of cases for every program given such a path.
const QList<PathShape> &pathShapes();

// Makes `current` the current folder for the object's life; the one before comes back after.
class InFolder {
public:
    explicit InFolder(const QString &current);
    ~InFolder();
    InFolder(const InFolder &) = delete;
    InFolder &operator=(const InFolder &) = delete;

private:
    QString m_before;
};

// Makes at `path` a database file of another book (the program's tables, and the till's cashier
// 99 "别的账本"), kept in the rollback journal's mode: anything that opens it for writing as the
// program does turns it to the log's mode and changes its bytes. Its bytes.
QByteArray makeOtherBook(const QString &path);

// What one test_approval_worker process (one busy workstation) reported.
struct WorkerReport {
    int exitCode = -1;
    QStringList numbers; // the numbers it took, in order
    QString errors;      // what it wrote on stderr
    qint64 longestWaitMs = -1;
    int approvals = 0, reversals = 0, refusals = 0;
};

// Runs `count` workers at once on the database file for `seconds`, each approving or reversing
// the file's sales bills at random and taking numbers back to back, and waits for them all.
QList<WorkerReport> runApprovalWorkers(const QString &path, int count, int seconds);

} // namespace jxc::test
