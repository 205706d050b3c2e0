#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace jxc {

// What went wrong, in the terms callers act on.
enum class DbErrorKind {
    DuplicateKey,   // a unique key would be duplicated
    Locked,         // busy: another workstation holds the write lock and the wait ran out
    ReadOnly,       // the file cannot be written
    Damaged,        // the file is not a sound database
    Changed,        // another program changed a file read as it stands (see Database::open)
    DiskFull,       // the disk holding the file (or its journal) is full
    WrongType,      // a value of the wrong type for its column ("12a" in a number)
    NotOpen,        // the file is missing, on a network share, or cannot be opened; the server is unreachable;
                    // the database holds none of the program's tables
    ConnectionLost, // the server ended the connection (a server database only)
    OutcomeUnknown, // the connection ended while a commit, or a change sent by itself, was under
                    // way: the server may have done it or not (a server database only)
    OutOfRange,     // a number too large to hold, such as a sum of many large amounts
    Other,
};

// The embedded SQLite file, or a PostgreSQL server that several workstations share.
enum class DbEngine { SQLite, PostgreSQL };

// What an operator reads for an engine error of `kind`, such as "数据库正忙，请稍后再试". The
// file's words name the file ("数据库文件只读，不能保存"); a server's speak of the database.
QString dbErrorMessage(DbErrorKind kind, DbEngine engine = DbEngine::SQLite);

// A database failure. The operator reads text(): a Chinese message, with the engine's own words
// after it only as detail. Windows show text() and never word engine errors themselves.
class DbError : public std::runtime_error {
public:
    // A failure the program words itself: `message` is what the operator reads.
    DbError(DbErrorKind kind, const QString &message, const QString &detail = QString());
    // A failure the engine reported: classified by its code, worded by kind (dbErrorMessage), the
    // engine's message kept as detail, with `statement` after it when one is given.
    static DbError fromDriver(const QSqlError &error, const QString &statement = QString());

    DbErrorKind kind() const { return m_kind; }
    // The message, then the detail on a line of its own in brackets when there is one.
    QString text() const;
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    DbErrorKind m_kind;
    QString m_message;
    QString m_detail;
};

enum class ColumnKind { Text, Memo, Money, Quantity, Integer, Flag, Date, DateTime, Unknown };

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Unknown;
    int width = 0;        // declared width of a text column; 0 when none
    QString defaultValue; // the declared default as the schema writes it ("0", "''"); empty when none
};

// An index of a table: its name as the engine keeps it, and its columns in key order.
struct IndexInfo {
    QString name;
    QStringList columns;
    bool unique = false;
};

struct BusyWait;
struct FileStamp;
struct Interruption;
struct ServerSettings;

using Row = QSqlRecord;
using Rows = QList<QSqlRecord>;

// One open SQLite file, shared with other processes on the same machine. Every statement binds
// its values; every read is run to the end and finished at once so that no lock outlives the
// call. Statements are prepared once per SQL text and kept for the connection's life, so that
// posting and look-ups repeating a statement do not compile it again.
//
// The file is kept in write-ahead-log mode with synchronous=FULL: readers never block a writer,
// a writer waits only for another writer, and every committed transaction is on disk. The log
// needs memory shared between the processes, so a file on a network share is refused at open.
// A file that cannot be written opens read-only (readOnly()); every write then fails with the
// kind ReadOnly. A read-only file in a folder this account cannot write, with no log beside it,
// is read as it stands, without the log's locks: nobody is writing it then. Should another
// account change it all the same, each statement notices, before it runs and once it has been
// read to the end, and fails with the kind Changed rather than give what it read of a file
// changing under it.
//
// A path is read as the system reads it (systemPath): "lnk/../x.db", with lnk a link to a folder
// elsewhere, is x.db beside that folder, never x.db in the current folder.
//
// A database that holds none of the program's tables (one jxc-initdb never made) says so, with
// the command that makes them (on a server, naming the settings file it was opened from), when a
// statement finds a table missing (kind NotOpen).
//
// Binding: QDate is bound as "YYYY-MM-DD", QDateTime as "YYYY-MM-DD HH:MM:SS", Currency as its
// INTEGER ten-thousandths, bool as 0/1, a null QString as '' and an invalid QVariant as NULL.
class Database {
public:
    // Opens an existing database file; a missing file is an error and is never created.
    static std::unique_ptr<Database> open(const QString &path);
    // Opens an existing file for reading only, whether or not it could be written.
    static std::unique_ptr<Database> openReadOnly(const QString &path);
    // Creates a new empty database file (for the installer and test fixtures).
    static std::unique_ptr<Database> create(const QString &path);
    // Connects to a database on a PostgreSQL server. The password comes from the user's
    // PostgreSQL password file or PGPASSWORD; an unreachable server or database throws DbError
    // (NotOpen) naming both. A database this workstation may only read (a standby, read-only
    // transactions, a user who may not change the number counters) is kept for viewing, every
    // save refused with "数据库只读，不能保存". Every session reads in READ COMMITTED. A
    // connection the server ended while no transaction was open (a restart) is opened again,
    // with the same settings, by the next read or Transaction, which then goes through; inside a
    // transaction the step fails (ConnectionLost), and a change sent by itself is not sent
    // twice. A commit, or a change sent by itself, that was on its way when the connection ended
    // may have been done or not: it fails with OutcomeUnknown. Once a statement has found the
    // connection ended, whatever it was, the next one outside a transaction opens it again.
    static std::unique_ptr<Database> openServer(const ServerSettings &server);
    // What opens another connection of its own to this database, as this one was opened (the
    // same file, for reading only when this one was asked to be; the same server settings; kept
    // for viewing alike): for work on another thread, since a connection may be used only on the
    // thread that opened it. It holds copies of what it needs, so any thread may call it, any
    // number of times, after this connection is gone too. While a server is being reached it
    // looks at `givenUp` now and then, and once it is set gives up at once (DbErrorKind::Other):
    // a server out of reach may take seconds to be found so.
    using Opener = std::function<std::unique_ptr<Database>(const std::atomic<bool> &givenUp)>;
    Opener opener() const;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The file's path, absolute, its folder as the system resolves it (systemPath); for a server,
    // its description ("数据库 jxc（服务器 db1:5432）").
    QString path() const { return m_path; }
    DbEngine engine() const { return m_engine; }
    QSqlDatabase connection() const;
    // True when the file was opened for reading only because it cannot be written, or the
    // database is kept for viewing (keepForViewing, as a server database the workstation may
    // only read is from the start).
    bool readOnly() const { return m_readOnly; }
    // Keeps a server database for viewing only, until it is opened again: readOnly() from now
    // on, every Transaction is refused before it begins and every change sent by itself before
    // it is sent, each with `refusal` as the message and nothing else (the server, should a
    // change reach it all the same, refuses it too). A later call gives its own refusal instead.
    // For opening, and for start-up before anything is written.
    void keepForViewing(const QString &refusal);

    // SQLite's quick_check over the whole file: true when it finds the file sound. Throws
    // DbError when the check cannot run (busy, for example). A server keeps its own files sound:
    // always true there.
    bool quickCheck() const;

    // True for a path on a network share (a UNC path, or a network file system by its type
    // name as QStorageInfo gives it, such as "nfs4" or "cifs").
    static bool isNetworkPath(const QString &path);
    static bool isNetworkFileSystem(const QByteArray &type);
    // True when `path` names a database file this process has open, or its log, shared-memory
    // file or rollback journal (-wal, -shm, -journal) where SQLite keeps them, beside the file a
    // link to it leads to, under whatever spelling or through a link. Such a file is opened by
    // SQLite alone: the locks SQLite holds on it belong to the process, and closing any other
    // descriptor of the file drops them all; other programs then take the file for unused and
    // delete its log while this one still writes into it. A file written under the journal's name
    // SQLite takes for an unfinished transaction's: it locks other programs out, then deletes it.
    static bool isOpenDatabaseFile(const QString &path);

    Rows select(const QString &sql, const QVariantList &params = {}) const;
    std::optional<Row> selectOne(const QString &sql, const QVariantList &params = {}) const;
    // Hands each row to `onRow` as it is read, without copying it into a record; the read is run
    // to the end and finished before this returns. For long lists; `onRow` must not run the
    // same statement again.
    void forEachRow(const QString &sql, const QVariantList &params,
                    const std::function<void(const QSqlQuery &)> &onRow) const;
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    // Runs one statement and returns the number of rows it changed.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs the update; when it touched no row, runs the insert. Returns true when it inserted.
    bool updateOrInsert(const QString &updateSql, const QVariantList &updateParams, const QString &insertSql,
                        const QVariantList &insertParams);
    // Runs a script of statements, each ending with ';'. Quotes and "--" comments are honoured.
    void execScript(const QString &script);
    static QStringList splitStatements(const QString &script);

    // From any thread, while the thread that uses this connection may be waiting in it: ends its
    // wait for the writer lock, or for the server's answer, at once, and the statement fails.
    // Every later statement fails too (DbErrorKind::Other): the connection is of no further use
    // and is closed by its own thread. The caller sees to it that the connection is not being
    // closed meanwhile.
    void interrupt();

    bool inTransaction() const { return m_depth > 0; }
    // The number of requests sent to the engine so far (statements, and a server's savepoint
    // statements): on a server each is a round trip.
    quint64 requestCount() const { return m_requests; }
    bool hasTable(const QString &table) const;
    // A column's kind and width, read from its declared type; Unknown for a missing column.
    ColumnInfo column(const QString &table, const QString &column) const;
    QList<ColumnInfo> columns(const QString &table) const;
    // The table's indexes, those of its keys included, by name; and how many references to
    // other tables it declares (the schema declares none).
    QList<IndexInfo> indexes(const QString &table) const;
    int foreignKeys(const QString &table) const;

    static QVariant bindable(const QVariant &value);

private:
    friend class Transaction;
    friend class UnguardedChanges;
    enum class Mode { Existing, ExistingReadOnly, New };
    Database(const QString &path, const QString &connectionName);
    static std::unique_ptr<Database> openWith(const QString &path, Mode mode);
    // The kept statement of a SQL text, prepared on first use.
    QSqlQuery &statement(const QString &sql) const;
    // Binds and executes the kept statement; a statement that failed is dropped. A connection
    // lost under a read outside any save is said without "数据未能保存": nothing was being saved.
    QSqlQuery &run(const QString &sql, const QVariantList &params) const;
    QSqlQuery &runStatement(const QString &sql, const QVariantList &params) const;
    [[noreturn]] void fail(const QString &sql, const QSqlError &error) const;
    // The error a failed statement throws, worded for what lies behind it: a database without
    // the program's tables, or the engine's error by its kind. A file changed under its reader
    // throws Changed from here instead.
    DbError failure(const QSqlError &error, const QString &statement = QString()) const;
    // Whether the database holds any of the program's tables; true when that cannot be asked.
    bool holdsProgramTables() const;
    // For a file read as it stands: throws Changed once the file is not as it was when opened.
    void checkUnchanged() const;
    // Runs statements sent as one text (several separated by ";" on a server) and reads every
    // answer; false when any of them failed, with its error in the query's lastError().
    static bool execAll(QSqlQuery &query, const QString &sql);
    // Runs a savepoint statement on a server, apart from the kept statements.
    void controlStatement(const QString &sql) const;
    // What every server session starts with.
    void startServerSession() const;
    // A server connection found closed, or ended by an earlier statement's failure (the server
    // restarted, the network went away), is opened again when no transaction is under way;
    // inside one the step is lost, and says so.
    void reopenIfLost() const;
    // Closes the server connection and opens it again, as openServer left it.
    void reopen() const;
    // Throws once interrupt() was called.
    void refuseIfInterrupted() const;

    QString m_path;
    QString m_connectionName;
    QString m_settingsFile; // a server's: the settings file it was named in, for the operator
    DbEngine m_engine = DbEngine::SQLite;
    int m_depth = 0;
    bool m_readOnly = false;
    QString m_viewingRefusal; // kept for viewing: what a save is refused with
    // How it was opened, for opener(): a server's settings; a file opened by openReadOnly.
    std::unique_ptr<ServerSettings> m_server;
    bool m_askedReadOnly = false;
    std::unique_ptr<BusyWait> m_busyWait;
    // What interrupt() ends: reached from other threads.
    std::unique_ptr<Interruption> m_interruption;
    // A file read as it stands: how it was when opened; null for every other connection.
    std::unique_ptr<FileStamp> m_stamp;
    mutable bool m_changed = false; // it has been found changed since
    mutable QHash<QString, QList<ColumnInfo>> m_columns;
    mutable std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements;
    mutable std::unique_ptr<QSqlQuery> m_direct;  // the last statement a server ran unprepared
    mutable std::unique_ptr<QSqlQuery> m_control; // a server's savepoints around single changes
    // A server gave up the open transaction: a statement without a savepoint of its own (a read)
    // failed in it. Its COMMIT would roll back without a word, so commit() refuses instead.
    mutable bool m_aborted = false;
    // Statements of a connection that was reopened: a caller may still hold one while reading.
    mutable std::vector<std::unique_ptr<QSqlQuery>> m_retired;
    // A statement found the connection ended: the next one outside a transaction opens it again,
    // one inside fails as the transaction is lost.
    mutable bool m_lost = false;
    // The last statement went to the engine (it was not refused on the way, nor its preparation
    // lost): a connection lost after that may have left it done.
    mutable bool m_sent = false;
    mutable bool m_savepointOpen = false;    // the last change's savepoint, not yet released
    mutable bool m_savepointChanged = false; // whether the change under it touched any row
    mutable quint64 m_requests = 0;
    int m_unguarded = 0;       // live UnguardedChanges scopes
    bool m_listedOpen = false; // among the open files isOpenDatabaseFile knows
};

// A write transaction. The outermost guard begins with BEGIN IMMEDIATE, so the write lock is
// taken at the start (waiting up to the busy timeout, or as LockWait says) and never upgraded
// half-way; a guard inside another becomes a savepoint. Without commit() the destructor rolls
// back. On a database kept for viewing the outermost guard throws the refusal (ReadOnly) before
// it begins. On a server the outermost guard takes the database's one writer lock (a
// transaction-scoped advisory lock) right after BEGIN, waiting at most as long: writers follow
// one another as on the file, readers are never held up, and no step can fail half-way for a
// conflict.
class Transaction {
public:
    // How long the outermost guard waits for the writer lock another workstation holds.
    enum class LockWait {
        UpToTimeout, // up to the busy timeout, then it throws Locked
        Moment,      // in its turn as the others do, but a moment at most (a fraction of a second),
                     // then it throws Locked: for a read the interface tries again at once rather
                     // than stop painting and taking keys while it waits. On a server every lock
                     // the transaction waits for is waited for a moment at most.
        InTurn,      // in its turn as the others do, for as long as they keep it: for a step away
                     // from the interface, on a thread of its own, which Database::interrupt() ends
                     // should it no longer be wanted. On a server every lock the transaction waits
                     // for is waited for so.
    };
    explicit Transaction(Database &db, LockWait wait = LockWait::UpToTimeout);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    // At the outermost level a COMMIT whose connection ended on its way throws OutcomeUnknown:
    // the server may have done it. The transaction is over either way, and the connection is
    // opened again by the next statement.
    void commit();

private:
    Database &m_db;
    int m_level;
    bool m_done = false;
};

// Inside a transaction, the changes made while this lives go to a server without a savepoint of
// their own, a round trip less each. For steps whose every failure ends the whole transaction:
// no caller inside catches it and goes on (the server would refuse the rest), so commit()
// refuses and the transaction is rolled back. A Transaction opened inside still undoes its own
// failure with its savepoint. Changes nothing on the file.
class UnguardedChanges {
public:
    explicit UnguardedChanges(Database &db) : m_db(db) { ++m_db.m_unguarded; }
    ~UnguardedChanges() { --m_db.m_unguarded; }
    UnguardedChanges(const UnguardedChanges &) = delete;
    UnguardedChanges &operator=(const UnguardedChanges &) = delete;

private:
    Database &m_db;
};

} // namespace jxc
