#include "core/database.h"

#include "core/currency.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"
#include "core/sqldialect.h"
#include "core/wholefile.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUrl>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/socket.h>
#endif
#ifdef Q_OS_WIN
#include <winsock2.h>
#endif

namespace jxc {

namespace {

constexpr int BusyTimeoutMs = 8000;
// How long a step that must not hold the interface waits for the writer lock in its turn
// (Transaction::LockWait::Moment): a few of a busy workstation's short saves.
constexpr int LockMomentMs = 200;
// The pages a file connection keeps between statements, in KiB (SQLite's own default is about
// 2 MiB): enough for a long period's reading of a few goods, whose lines and bills lie scattered
// over the whole file, to be found again by the next run rather than read afresh.
constexpr int PageCacheKiB = 8192;
// Kept statements per connection; past this many (texts built from changing parts) the cache
// starts afresh rather than grow without end.
constexpr std::size_t MaxStatements = 512;

// The key of the server database's one writer lock (a transaction-scoped advisory lock).
constexpr qint64 WriterLockKey = 0x6a78635752; // "jxcWR"

QAtomicInteger<int> g_connectionCounter;

// The database files this process has open, once per connection (isOpenDatabaseFile).
struct OpenFiles {
    QMutex mutex;
    QList<std::pair<QString, QString>> files; // the connection's name, the file where SQLite keeps it
};

OpenFiles &openFiles()
{
    static OpenFiles files;
    return files;
}

// A server's error by its SQLSTATE (five characters; SQLite's codes are plain numbers of at
// most four digits, so the two never meet).
std::optional<DbErrorKind> classifyState(const QString &state)
{
    if (state.size() != 5)
        return std::nullopt;
    if (state == u"23505")
        return DbErrorKind::DuplicateKey;
    if (state == u"55P03" || state == u"40001" || state == u"40P01" || state == u"57014")
        return DbErrorKind::Locked; // lock wait ran out, serialization failure, deadlock, timeout
    if (state == u"25006" || state == u"42501")
        return DbErrorKind::ReadOnly; // read-only transaction, or a user who may not write
    if (state == u"53100")
        return DbErrorKind::DiskFull;
    if (state == u"XX001" || state == u"XX002")
        return DbErrorKind::Damaged;
    if (state.startsWith(u"08") || state == u"57P01" || state == u"57P02" || state == u"57P03")
        return DbErrorKind::ConnectionLost;
    if (state.startsWith(u"22") || state == u"23514" || state == u"42804")
        return DbErrorKind::WrongType; // bad value for its type, check failed, type mismatch
    return DbErrorKind::Other;
}

// The client library's own sentence ("database \"jxc\" does not exist"), or Qt's words when it has none.
QString serverText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.driverText().trimmed() : text;
}

DbErrorKind classify(const QSqlError &error)
{
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    if (const auto kind = classifyState(error.nativeErrorCode()))
        return *kind;
    // The client library's words when the server went away without a state.
    if (text.contains(QLatin1String("server closed the connection")) ||
        text.contains(QLatin1String("no connection to the server")) ||
        text.contains(QLatin1String("connection to server")))
        return DbErrorKind::ConnectionLost;
    // SQLite's result code; an extended code carries the primary one in its low byte.
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (text.contains(QLatin1String("UNIQUE constraint failed")) || text.contains(QLatin1String("is not unique")))
        return DbErrorKind::DuplicateKey;
    if (text.contains(QLatin1String("CHECK constraint failed")) || text.contains(QLatin1String("datatype mismatch")))
        return DbErrorKind::WrongType;
    if (numeric) {
        switch (code) {
        case 5: // SQLITE_BUSY
        case 6: // SQLITE_LOCKED
            return DbErrorKind::Locked;
        case 8: // SQLITE_READONLY
            return DbErrorKind::ReadOnly;
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return DbErrorKind::Damaged;
        case 13: // SQLITE_FULL
            return DbErrorKind::DiskFull;
        case 20: // SQLITE_MISMATCH
            return DbErrorKind::WrongType;
        default:
            break;
        }
    }
    if (text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database table is locked")))
        return DbErrorKind::Locked;
    if (text.contains(QLatin1String("readonly database")))
        return DbErrorKind::ReadOnly;
    if (text.contains(QLatin1String("malformed")) || text.contains(QLatin1String("not a database")))
        return DbErrorKind::Damaged;
    if (text.contains(QLatin1String("disk is full")))
        return DbErrorKind::DiskFull;
    // SQLite's SUM() of integers past 64 bits.
    if (text.contains(QLatin1String("integer overflow")))
        return DbErrorKind::OutOfRange;
    return DbErrorKind::Other;
}

// Whether a statement writes nothing, whatever its first word: a query (SELECT, VALUES, SHOW, or
// WITH and its parts) that names no change outside its quoted texts and names. A part of a WITH
// that changes rows names its change (INSERT, UPDATE, DELETE, MERGE), and a query that makes a
// table says INTO: such a word counts the statement as a change, which a lost connection never
// sends twice, even where it only locks rows (FOR UPDATE).
bool onlyReads(const QString &sql)
{
    static const QRegularExpression query(QStringLiteral("^\\s*(SELECT|VALUES|SHOW|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quoted(QStringLiteral("'(?:[^']|'')*'|\"(?:[^\"]|\"\")*\""));
    static const QRegularExpression change(QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE|INTO)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return query.match(sql).hasMatch() && !QString(sql).remove(quoted).contains(change);
}

// The write bits of a file are taken as its owner's wish even where this account could write it
// anyway (the administrator), so a file made read-only stays untouched. (WriteUser says what
// this account may do, the other three what the file's mode allows.)
bool writable(const QFileInfo &file)
{
    const QFileInfo folder(systemFolder(file.filePath()));
    constexpr QFile::Permissions modeWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return file.isWritable() && (file.permissions() & modeWrite) && folder.isWritable();
}

ColumnInfo infoFromDeclared(const QString &name, const QString &declared)
{
    ColumnInfo info;
    info.name = name;
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("CHAR"))) {
        info.kind = ColumnKind::Text;
        const auto m = width.match(t);
        if (m.hasMatch())
            info.width = m.captured(1).toInt();
    } else if (t == QLatin1String("MEMO_TEXT") || t == QLatin1String("TEXT")) {
        info.kind = ColumnKind::Memo;
    } else if (t == QLatin1String("MONEY_INT")) {
        info.kind = ColumnKind::Money;
    } else if (t == QLatin1String("REAL") || t == QLatin1String("DOUBLE") || t == QLatin1String("FLOAT")) {
        info.kind = ColumnKind::Quantity;
    } else if (t == QLatin1String("FLAG_INT")) {
        info.kind = ColumnKind::Flag;
    } else if (t == QLatin1String("DATE_TEXT")) {
        info.kind = ColumnKind::Date;
    } else if (t == QLatin1String("DATETIME_TEXT")) {
        info.kind = ColumnKind::DateTime;
    } else if (t.contains(QLatin1String("INT"))) {
        info.kind = ColumnKind::Integer;
    }
    return info;
}

// The socket of a server connection, for interrupting its wait; -1 when there is none.
int serverSocket(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // Named after the client library's struct, or after its typedef.
    if (handle.isValid() && (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0))
        if (auto *connection = *static_cast<PGconn *const *>(handle.constData()))
            return PQsocket(connection);
    return -1;
}

constexpr int ServerConnectTimeoutS = 10;

DbError serverRefusal(const ServerSettings &server, const QString &detail)
{
    return DbError(DbErrorKind::NotOpen, QStringLiteral("不能连接数据库服务器：%1").arg(server.description()), detail);
}

DbError interruption()
{
    return DbError(DbErrorKind::Other, QStringLiteral("数据库操作已中断"));
}

// Returns once `server` answers a connection as it answers a workstation's, asking `givenUp` every
// few milliseconds meanwhile: the wait of the client library under Qt's driver for a server out of
// reach lasts up to its timeout and cannot be ended from another thread. Throws the refusal, as
// Database::openServer would, or the interruption once given up.
void reachServer(const ServerSettings &server, const std::atomic<bool> &givenUp)
{
    QList<std::pair<const char *, QByteArray>> given{
        {"port", QByteArray::number(server.port)},
        {"dbname", server.database.toUtf8()},
        {"application_name", QByteArrayLiteral("jxc")},
    };
    if (!server.host.isEmpty())
        given.append({"host", server.host.toUtf8()});
    if (!server.user.isEmpty())
        given.append({"user", server.user.toUtf8()});
    std::vector<const char *> keys;
    std::vector<const char *> values;
    for (const auto &[key, value] : std::as_const(given)) {
        keys.push_back(key);
        values.push_back(value.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *connection = PQconnectStartParams(keys.data(), values.data(), 0);
    const auto close = qScopeGuard([connection] { PQfinish(connection); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(ServerConnectTimeoutS);
    PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
    while (polling != PGRES_POLLING_OK) {
        if (!connection || PQstatus(connection) == CONNECTION_BAD || polling == PGRES_POLLING_FAILED)
            throw serverRefusal(server, QString::fromLocal8Bit(PQerrorMessage(connection)).trimmed());
        if (givenUp)
            throw interruption();
        if (std::chrono::steady_clock::now() > deadline)
            throw serverRefusal(server, QStringLiteral("timeout expired"));
        pollfd socket{.fd = PQsocket(connection),
                      .events = short(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                      .revents = 0};
#ifdef Q_OS_WIN
        const int ready = WSAPoll(&socket, 1, 20);
#else
        const int ready = ::poll(&socket, 1, 20);
#endif
        if (ready > 0)
            polling = PQconnectPoll(connection);
    }
}

} // namespace

// What another thread reaches to end a connection's wait (Database::interrupt): the flag every
// statement and the busy wait look at, and what the connection waits on, while it is open.
struct Interruption {
    std::mutex mutex;
    std::atomic<bool> interrupted = false;
    int socket = -1;           // a server connection's
    sqlite3 *handle = nullptr; // a file connection's

    void interrupt()
    {
        const std::lock_guard lock(mutex);
        interrupted = true;
        endWait();
    }
    // A server connection's socket once it is open, or -1 before it is closed. One opened while
    // the connection was being interrupted is ended at once.
    void setSocket(int open)
    {
        const std::lock_guard lock(mutex);
        socket = open;
        if (interrupted)
            endWait();
    }
    void setHandle(sqlite3 *open)
    {
        const std::lock_guard lock(mutex);
        handle = open;
    }

private:
    // The server's answer never comes now: the client hears the connection end. The server ends
    // the session once it looks at it again (when the lock it waits for comes its way).
    void endWait()
    {
        if (socket >= 0) {
#ifdef Q_OS_WIN
            ::shutdown(SOCKET(socket), SD_BOTH);
#else
            ::shutdown(socket, SHUT_RDWR);
#endif
        }
        if (handle)
            sqlite3_interrupt(handle);
    }
};

// How long closing a server connection waits for the server to answer (freeing the statements
// prepared on it), before the connection is ended under it.
constexpr std::chrono::seconds CloseWaitsForTheServer{2};

// While it lasts, a server connection that has not answered within CloseWaitsForTheServer is
// ended (`interruption`); gone, it ends nothing any more.
class CloseLimit {
public:
    CloseLimit(Interruption &interruption, bool server)
    {
        if (!server)
            return;
        m_thread = std::thread([this, &interruption] {
            std::unique_lock lock(m_mutex);
            if (!m_ended.wait_for(lock, CloseWaitsForTheServer, [this] { return m_done; }))
                interruption.interrupt();
        });
    }
    ~CloseLimit()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    CloseLimit(const CloseLimit &) = delete;
    CloseLimit &operator=(const CloseLimit &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

// How a connection waits for another workstation's write lock. SQLite's own wait sleeps longer
// and longer (up to 100 ms a time), so a waiter that has waited a while keeps missing the short
// gaps between a busy workstation's transactions and can starve past the timeout. Retrying
// every millisecond or two, with a little jitter so the waiters do not move in step, gives each
// of them its turn within a fraction of a second.
struct BusyWait {
    std::chrono::steady_clock::time_point since;
    std::minstd_rand jitter{std::random_device{}()};
    // The busy timeout, or a moment for a step that must not hold the interface
    // (Transaction::LockWait::Moment): it retries as the others do, only not for as long. None
    // for a step that waits in its turn for as long as it takes (LockWait::InTurn).
    std::optional<std::chrono::milliseconds> limit{BusyTimeoutMs};
    const std::atomic<bool> *interrupted = nullptr;

    static int retry(void *self, int attempt)
    {
        auto *wait = static_cast<BusyWait *>(self);
        const auto now = std::chrono::steady_clock::now();
        if (*wait->interrupted)
            return 0;
        if (attempt == 0)
            wait->since = now;
        else if (wait->limit && now - wait->since > *wait->limit)
            return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(500 + wait->jitter() % 1500));
        return 1;
    }
};

// How a file read as it stands looked. Another program writing it changes its size or its times,
// or puts the log beside it while it works.
struct FileStamp {
    QString file; // where SQLite keeps it, its log beside it
    qint64 size = -1;
    QDateTime modified;
    QDateTime changed;
    bool log = false;

    static FileStamp of(const QString &path)
    {
        const QFileInfo file(path);
        return {.file = path,
                .size = file.size(),
                .modified = file.lastModified(),
                .changed = file.metadataChangeTime(),
                .log = QFileInfo::exists(path + QStringLiteral("-wal")) ||
                       QFileInfo::exists(path + QStringLiteral("-shm"))};
    }
    bool operator==(const FileStamp &) const = default;
};

QString dbErrorMessage(DbErrorKind kind, DbEngine engine)
{
    const bool file = engine == DbEngine::SQLite;
    switch (kind) {
    case DbErrorKind::DuplicateKey:
        return QStringLiteral("记录重复，不能保存");
    case DbErrorKind::Locked:
        return QStringLiteral("数据库正忙，请稍后再试");
    case DbErrorKind::ReadOnly:
        return file ? QStringLiteral("数据库文件只读，不能保存") : QStringLiteral("数据库只读，不能保存");
    case DbErrorKind::Damaged:
        return file ? QStringLiteral("数据库文件已损坏") : QStringLiteral("数据库已损坏");
    case DbErrorKind::Changed:
        return QStringLiteral("数据库文件已被其他程序修改，请重新打开程序");
    case DbErrorKind::DiskFull:
        return QStringLiteral("磁盘已满，数据未能保存");
    case DbErrorKind::WrongType:
        return QStringLiteral("数据类型不符，不能保存");
    case DbErrorKind::NotOpen:
        return file ? QStringLiteral("不能打开数据库文件") : QStringLiteral("不能打开数据库");
    case DbErrorKind::ConnectionLost:
        return QStringLiteral("与数据库服务器的连接已断开，数据未能保存");
    case DbErrorKind::OutcomeUnknown:
        return QStringLiteral("与数据库服务器的连接已断开，不能确定数据是否已保存，请检查后再继续");
    case DbErrorKind::OutOfRange:
        return QStringLiteral("金额超出范围");
    case DbErrorKind::Other:
        break;
    }
    return QStringLiteral("数据库操作失败");
}

namespace {

QString joined(const QString &message, const QString &detail)
{
    return detail.isEmpty() ? message : message + QStringLiteral("\n详细信息：") + detail;
}

} // namespace

DbError::DbError(DbErrorKind kind, const QString &message, const QString &detail)
    : std::runtime_error(joined(message, detail).toStdString()), m_kind(kind), m_message(message), m_detail(detail)
{
}

DbError DbError::fromDriver(const QSqlError &error, const QString &statement)
{
    // The engine's own sentence ("database is locked"); Qt's words about which call failed
    // ("Unable to fetch row") tell an operator nothing.
    QString detail = serverText(error);
    if (!statement.isEmpty())
        detail += QStringLiteral(" [") + statement + QLatin1Char(']');
    const DbErrorKind kind = classify(error);
    // A server's errors carry a five-character state; the file's a number.
    const QString state = error.nativeErrorCode();
    if (state == u"42501") // the user may not change what the statement changes
        return DbError(kind, QStringLiteral("没有修改数据库的权限，不能保存"), detail);
    const bool fromServer = state.size() == 5 || kind == DbErrorKind::ConnectionLost;
    return DbError(kind, dbErrorMessage(kind, fromServer ? DbEngine::PostgreSQL : DbEngine::SQLite), detail);
}

QString DbError::text() const
{
    return joined(m_message, m_detail);
}

Database::Database(const QString &path, const QString &connectionName)
    : m_path(path), m_connectionName(connectionName), m_interruption(std::make_unique<Interruption>())
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        {
            // A server connection's prepared statements are freed on the server, and an open
            // transaction rolled back, a round trip each: over a network gone, or to a server
            // that stopped answering, the close would wait for the system's own give-up (a
            // quarter of an hour). It waits a moment; then the connection is ended under them,
            // and the server frees what the session held once it hears of the end.
            const CloseLimit limit(*m_interruption, m_engine == DbEngine::PostgreSQL && db.isOpen());
            m_statements.clear(); // the statements must go before their connection
            m_direct.reset();
            m_control.reset();
            if (db.isOpen() && m_depth > 0) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("ROLLBACK"));
            }
        }
        // Nothing is interrupted any more once the connection is being closed.
        m_interruption->setSocket(-1);
        m_interruption->setHandle(nullptr);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    if (m_listedOpen) {
        const QMutexLocker lock(&openFiles().mutex);
        openFiles().files.removeIf([this](const auto &open) { return open.first == m_connectionName; });
    }
}

std::unique_ptr<Database> Database::open(const QString &path)
{
    return openWith(path, Mode::Existing);
}

std::unique_ptr<Database> Database::openReadOnly(const QString &path)
{
    return openWith(path, Mode::ExistingReadOnly);
}

std::unique_ptr<Database> Database::create(const QString &path)
{
    if (QFileInfo::exists(path))
        throw DbError(DbErrorKind::Other, QStringLiteral("文件已存在：%1").arg(path));
    return openWith(path, Mode::New);
}

bool Database::isNetworkFileSystem(const QByteArray &type)
{
    static const QList<QByteArray> network{
        "nfs",  "nfs4",      "cifs",       "smb",   "smbfs",       "smb2",           "smb3",   "ncpfs", "afs",  "9p",
        "ceph", "glusterfs", "fuse.sshfs", "davfs", "fuse.davfs2", "fuse.glusterfs", "lustre", "gfs2",  "ocfs2"};
    const QByteArray t = type.toLower();
    return network.contains(t);
}

bool Database::isOpenDatabaseFile(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    // Where a link finally leads, for a log that is not there at the moment: writing through the
    // link would make it.
    const QString named = linkedFile(path);
    const QString name = QFileInfo(named).fileName();
    const QString file = fileIdentity(path);
    const QString folder = fileIdentity(systemFolder(named));
    const QMutexLocker lock(&openFiles().mutex);
    for (const auto &entry : std::as_const(openFiles().files)) {
        const QString &open = entry.second;
        const QString database = QFileInfo(open).fileName();
        const bool sameFolder = !folder.isEmpty() && folder == fileIdentity(systemFolder(open));
        // The journal too, though the log leaves it unused: SQLite takes a file under its name
        // for an unfinished transaction's, locks other programs out and deletes it.
        for (const QLatin1String suffix :
             {QLatin1String(""), QLatin1String("-wal"), QLatin1String("-shm"), QLatin1String("-journal")}) {
            if (sameFolder && name == database + suffix)
                return true;
            if (!file.isEmpty() && file == fileIdentity(open + suffix))
                return true;
        }
    }
    return false;
}

bool Database::isNetworkPath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//")))
        return true;
    const QStorageInfo storage(systemFolder(path));
    return storage.isValid() && isNetworkFileSystem(storage.fileSystemType());
}

std::unique_ptr<Database> Database::openWith(const QString &path, Mode mode)
{
    const QFileInfo file(path);
    // Opened, checked and named as the system reads the path: ".." taken out as text would lead
    // past a link to a folder into another file.
    const QString absolute = systemPath(path);
    // The folder that matters, for writing and for the log, is the one the file is kept in:
    // SQLite follows links to the file itself and keeps its log and shared memory beside it.
    const QString kept = linkedFile(absolute);
    if (isNetworkPath(path))
        throw DbError(
            DbErrorKind::NotOpen,
            QStringLiteral("数据库文件在网络共享上，不能打开：%1\n数据库文件必须放在使用它的电脑的本地磁盘上。")
                .arg(path));
    if (mode != Mode::New && !file.isFile())
        throw DbError(DbErrorKind::NotOpen, QStringLiteral("找不到数据库文件：%1").arg(path));
    const bool readOnly = mode == Mode::ExistingReadOnly || (mode == Mode::Existing && !writable(QFileInfo(kept)));

    const QString name = QStringLiteral("jxc-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Database> self(new Database(absolute, name));
    self->m_readOnly = readOnly;
    self->m_askedReadOnly = mode == Mode::ExistingReadOnly;
    {
        const QMutexLocker lock(&openFiles().mutex);
        openFiles().files.append({name, kept});
        self->m_listedOpen = true;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    QUrl url = QUrl::fromLocalFile(absolute);
    QString query = readOnly            ? QStringLiteral("mode=ro")
                    : mode == Mode::New ? QStringLiteral("mode=rwc")
                                        : QStringLiteral("mode=rw");
    // SQLite reads a file in write-ahead-log mode through the log's shared-memory file (-shm),
    // which a read-only open must find beside the file or make there. In a folder this account
    // cannot write, with no log beside the file, nobody has it open (a writer keeps -wal and
    // -shm beside it while it works): it is read as it stands, without the log's locks. SQLite
    // then trusts the pages it keeps from one read to the next, so a change another account
    // makes all the same would be read half old, half new: how the file looked is noted before
    // it is opened, and every statement compares (checkUnchanged).
    if (readOnly && !QFileInfo(systemFolder(kept)).isWritable() && !QFileInfo::exists(kept + QStringLiteral("-wal")) &&
        !QFileInfo::exists(kept + QStringLiteral("-shm"))) {
        query += QStringLiteral("&immutable=1");
        self->m_stamp = std::make_unique<FileStamp>(FileStamp::of(kept));
    }
    url.setQuery(query);
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    const auto openFailure = [&](const QSqlError &error) {
        const DbError e = DbError::fromDriver(error);
        // A busy or damaged file says so; anything else is a file that would not open.
        if (e.kind() == DbErrorKind::Locked || e.kind() == DbErrorKind::Damaged)
            return DbError(e.kind(), e.message() + QStringLiteral("：") + path, e.detail());
        return DbError(DbErrorKind::NotOpen, QStringLiteral("不能打开数据库文件：%1").arg(path), e.detail());
    };
    if (!db.open())
        throw openFailure(db.lastError());
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (auto *connection = *static_cast<sqlite3 *const *>(handle.constData())) {
            self->m_busyWait = std::make_unique<BusyWait>();
            self->m_busyWait->interrupted = &self->m_interruption->interrupted;
            sqlite3_busy_handler(connection, &BusyWait::retry, self->m_busyWait.get());
            self->m_interruption->setHandle(connection);
        }
    }
    QSqlQuery q(db);
    // Reading the catalogue proves the file really is a database.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        throw openFailure(q.lastError());
    q.finish();
    if (!q.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(PageCacheKiB)))
        throw openFailure(q.lastError());
    q.finish();
    if (!readOnly) {
        // The log mode is kept in the file, so setting it again costs nothing; synchronous
        // belongs to the connection.
        for (const QString &pragma :
             {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL")}) {
            if (!q.exec(pragma))
                throw openFailure(q.lastError());
            q.finish();
        }
    }
    return self;
}

std::unique_ptr<Database> Database::openServer(const ServerSettings &server)
{
    const QString name = QStringLiteral("jxc-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Database> self(new Database(server.description(), name));
    self->m_engine = DbEngine::PostgreSQL;
    self->m_settingsFile = server.file.isEmpty() ? QStringLiteral("jxc-server.conf") : server.file;
    self->m_server = std::make_unique<ServerSettings>(server);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    const auto refuse = [&server](const QString &detail) { return serverRefusal(server, detail); };
    if (!db.isValid())
        throw refuse(QStringLiteral("本机没有安装 Qt 的 PostgreSQL 数据库驱动"));
    if (!server.host.isEmpty())
        db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    if (!server.user.isEmpty())
        db.setUserName(server.user);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;application_name=jxc").arg(ServerConnectTimeoutS));
    // The server's (or the client library's) reason as it comes; Qt's own words ("Unable to
    // connect", in the language of whatever Qt translation is loaded) add nothing to it.
    if (!db.open())
        throw refuse(db.lastError().databaseText().trimmed());
    self->m_interruption->setSocket(serverSocket(db));
    self->startServerSession();
    // A standby server, a database whose transactions are read-only, or a user who may not
    // change the number counters every saved document takes from: kept for viewing, as a
    // read-only file is, so that a save is refused here in the program's words rather than sent
    // for the server to refuse in its own. (A database without the program's tables yet is being
    // made.)
    if (self->scalar(QStringLiteral("SELECT current_setting('transaction_read_only') = 'on' OR NOT "
                                    "coalesce(has_table_privilege(to_regclass('sysfzbh'), 'UPDATE'), TRUE)"))
            .toBool())
        self->keepForViewing(dbErrorMessage(DbErrorKind::ReadOnly, DbEngine::PostgreSQL));
    return self;
}

Database::Opener Database::opener() const
{
    const QString refusal = m_viewingRefusal;
    const auto likeThis = [refusal](std::unique_ptr<Database> db) {
        if (!refusal.isEmpty())
            db->keepForViewing(refusal);
        return db;
    };
    if (m_engine == DbEngine::PostgreSQL) {
        return [likeThis, server = *m_server](const std::atomic<bool> &givenUp) {
            // Reached first in a wait that can be given up; the connection then opens at once.
            reachServer(server, givenUp);
            return likeThis(openServer(server));
        };
    }
    return [likeThis, path = m_path, mode = m_askedReadOnly ? Mode::ExistingReadOnly : Mode::Existing](
               const std::atomic<bool> &) { return likeThis(openWith(path, mode)); };
}

void Database::interrupt()
{
    m_interruption->interrupt();
}

void Database::refuseIfInterrupted() const
{
    if (m_interruption->interrupted)
        throw interruption();
}

void Database::keepForViewing(const QString &refusal)
{
    m_readOnly = true;
    m_viewingRefusal = refusal;
    if (m_engine == DbEngine::PostgreSQL)
        startServerSession();
}

void Database::startServerSession() const
{
    // A writer waits for another's lock as long as on the file, then hears "数据库正忙". The
    // server's notices ("already exists, skipping") are for its administrator: the client
    // library would print them on the operator's terminal. A save reads the open period and the
    // statuses after it took the writer lock, so each of its statements must see what was
    // committed before it: READ COMMITTED, whatever the database's default (under REPEATABLE
    // READ the snapshot would be taken before the wait for the lock).
    controlStatement(QStringLiteral("SET lock_timeout = %1; SET client_min_messages = warning; "
                                    "SET default_transaction_isolation = 'read committed'")
                         .arg(BusyTimeoutMs));
    // A database kept for viewing: whatever change would still be sent, the server refuses,
    // also on a connection opened again.
    if (!m_viewingRefusal.isEmpty())
        controlStatement(QStringLiteral("SET default_transaction_read_only = on"));
}

void Database::reopenIfLost() const
{
    if (m_engine != DbEngine::PostgreSQL)
        return;
    // The client keeps calling a connection the server ended open: a statement that found it
    // ended says so instead.
    if (connection().isOpen() && !m_lost)
        return;
    // Without this the client only says "database not open", which an operator would read as
    // some other failure.
    if (m_depth > 0)
        throw DbError(DbErrorKind::ConnectionLost, dbErrorMessage(DbErrorKind::ConnectionLost));
    reopen();
}

void Database::reopen() const
{
    refuseIfInterrupted();
    QSqlDatabase db = connection();
    m_interruption->setSocket(-1);
    db.close();
    if (!db.open())
        throw DbError(DbErrorKind::ConnectionLost, dbErrorMessage(DbErrorKind::ConnectionLost),
                      serverText(db.lastError()));
    m_interruption->setSocket(serverSocket(db));
    m_lost = false;
    // The statements prepared on the old session are gone with it.
    for (auto &kept : m_statements)
        m_retired.push_back(std::move(kept.second));
    m_statements.clear();
    m_retired.push_back(std::move(m_direct));
    m_retired.push_back(std::move(m_control));
    m_savepointOpen = false;
    startServerSession();
}

bool Database::quickCheck() const
{
    if (m_engine == DbEngine::PostgreSQL)
        return true;
    try {
        const Rows rows = select(QStringLiteral("PRAGMA quick_check"));
        return rows.size() == 1 && rows.first().value(0).toString() == QLatin1String("ok");
    } catch (const DbError &e) {
        // Too broken to be walked at all.
        if (e.kind() == DbErrorKind::Damaged)
            return false;
        throw;
    }
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QVariant Database::bindable(const QVariant &value)
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>()); // NULL
    if (value.metaType() == QMetaType::fromType<Currency>())
        return QVariant::fromValue<qlonglong>(value.value<Currency>().raw());
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate))
                                        : QVariant(QMetaType::fromType<QString>());
    case QMetaType::QDateTime:
        return value.toDateTime().isValid()
                   ? QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                   : QVariant(QMetaType::fromType<QString>());
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QString:
        if (value.toString().isNull())
            return QVariant(QStringLiteral(""));
        return value;
    default:
        return value;
    }
}

QSqlQuery &Database::statement(const QString &sql) const
{
    const auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return *it->second;
    auto query = std::make_unique<QSqlQuery>(connection());
    query->setForwardOnly(true);
    if (!query->prepare(m_engine == DbEngine::PostgreSQL ? SqlDialect::serverStatement(sql) : sql))
        throw failure(query->lastError(), sql);
    if (m_statements.size() >= MaxStatements)
        m_statements.clear();
    return *m_statements.emplace(sql, std::move(query)).first->second;
}

void Database::fail(const QString &sql, const QSqlError &error) const
{
    // A statement that failed is prepared afresh next time rather than trusted again.
    m_statements.erase(sql);
    throw failure(error);
}

DbError Database::failure(const QSqlError &error, const QString &statement) const
{
    // Pages of a file changing under its reader look damaged, or fail some other way: said as
    // what happened.
    checkUnchanged();
    const bool missingTable =
        error.nativeErrorCode() == u"42P01" || error.databaseText().contains(QLatin1String("no such table"));
    if (missingTable && m_depth == 0 && !holdsProgramTables()) {
        if (m_engine == DbEngine::PostgreSQL)
            return DbError(
                DbErrorKind::NotOpen,
                QStringLiteral("%1中没有本程序的数据表\n请先用 jxc-initdb --server %2 在其中建立本程序的数据表。")
                    .arg(m_path, m_settingsFile));
        return DbError(
            DbErrorKind::NotOpen,
            QStringLiteral("数据库文件中没有本程序的数据表：%1\n本程序的数据库文件须用 jxc-initdb 新建。").arg(m_path));
    }
    DbError e = DbError::fromDriver(error, statement);
    if (e.kind() == DbErrorKind::ConnectionLost)
        m_lost = true;
    if (e.kind() == DbErrorKind::ReadOnly && !m_viewingRefusal.isEmpty())
        return DbError(e.kind(), m_viewingRefusal, e.detail());
    return e;
}

bool Database::holdsProgramTables() const
{
    ++m_requests;
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    if (!q.exec(m_engine == DbEngine::PostgreSQL
                    ? QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()")
                    : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return true;
    const QStringList program = SchemaInstaller::tableNames();
    while (q.next())
        if (program.contains(q.value(0).toString(), Qt::CaseInsensitive))
            return true;
    return false;
}

void Database::checkUnchanged() const
{
    if (!m_stamp)
        return;
    if (!m_changed && FileStamp::of(m_stamp->file) == *m_stamp)
        return;
    // Once changed, every later read would mix old and new as well.
    m_changed = true;
    throw DbError(DbErrorKind::Changed, dbErrorMessage(DbErrorKind::Changed), m_path);
}

QSqlQuery &Database::run(const QString &sql, const QVariantList &params) const
{
    static const QRegularExpression beginning(QStringLiteral("^\\s*BEGIN\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression undoing(QStringLiteral("^\\s*ROLLBACK\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A change of rows or tables, for a database kept for viewing.
    static const QRegularExpression changing(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE|CREATE|ALTER|DROP)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Kept for viewing, a change sent by itself is refused here, as a transaction is before it
    // begins: the program's own refusal, with nothing sent that the server would refuse in its
    // own words.
    if (!m_viewingRefusal.isEmpty() && changing.match(sql).hasMatch())
        throw DbError(DbErrorKind::ReadOnly, m_viewingRefusal);
    checkUnchanged();
    try {
        return runStatement(sql, params);
    } catch (const DbError &e) {
        if (e.kind() != DbErrorKind::ConnectionLost || m_depth > 0)
            throw;
        const bool read = onlyReads(sql);
        // A connection the server ended while this workstation had no transaction open (the
        // server restarted, say) shows only when the next statement is sent. A read, or the
        // start of a save, did nothing on the server yet: it is sent once more on a new
        // connection. A change sent by itself is not: the server may have done it before the
        // connection went, and nobody can tell; one whose statement was still being prepared
        // was never sent. Inside a transaction the step is lost as a whole, and says so.
        if (!read && !beginning.match(sql).hasMatch()) {
            if (m_sent && !undoing.match(sql).hasMatch())
                throw DbError(DbErrorKind::OutcomeUnknown, dbErrorMessage(DbErrorKind::OutcomeUnknown), e.detail());
            throw;
        }
        try {
            reopen();
            return runStatement(sql, params);
        } catch (const DbError &again) {
            if (again.kind() != DbErrorKind::ConnectionLost || !read)
                throw;
            throw DbError(again.kind(), QStringLiteral("与数据库服务器的连接已断开"), again.detail());
        }
    }
}

QSqlQuery &Database::runStatement(const QString &sql, const QVariantList &params) const
{
    // A server prepares only queries and changes of rows; BEGIN, SET, CREATE and the like are
    // sent as they are (they bind nothing).
    static const QRegularExpression preparable(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    // A server refuses the rest of a transaction after any failed statement, where the file
    // carries on. Callers catch some failures and go on (a duplicate key, for one), so inside a
    // transaction a server runs each change under a savepoint of its own and, when it fails,
    // goes back to it: the transaction stays as it was before the statement, as on the file.
    static const QRegularExpression unguarded(
        QStringLiteral("^\\s*(SELECT|WITH|VALUES|BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE|SET)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    m_sent = false;
    refuseIfInterrupted();
    reopenIfLost();
    // A change's savepoint is released only when the savepoints are next needed: by the next
    // change, which sets its own in the same round trip (or keeps it, when the change before
    // touched no row: going back to it still undoes exactly the new change), or with the next
    // savepoint set. Being the newest savepoint, it goes by itself when an older one is released
    // or gone back to, and at the end of the transaction.
    static const QRegularExpression savepointSet(QStringLiteral("^\\s*SAVEPOINT\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression savepointGone(QStringLiteral("^\\s*(BEGIN|COMMIT|END|ROLLBACK|RELEASE)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const bool guarded =
        m_engine == DbEngine::PostgreSQL && m_depth > 0 && m_unguarded == 0 && !unguarded.match(sql).hasMatch();
    QString release;
    if (guarded) {
        if (!m_savepointOpen)
            controlStatement(QStringLiteral("SAVEPOINT jxc_statement"));
        else if (m_savepointChanged)
            controlStatement(QStringLiteral("RELEASE SAVEPOINT jxc_statement; SAVEPOINT jxc_statement"));
        m_savepointOpen = false;
    } else if (m_savepointOpen && savepointSet.match(sql).hasMatch()) {
        m_savepointOpen = false;
        release = QStringLiteral("RELEASE SAVEPOINT jxc_statement; "); // sent with the statement
    } else if (savepointGone.match(sql).hasMatch()) {
        m_savepointOpen = false;
    }
    const auto undoGuard = [&] {
        if (!guarded) {
            m_aborted = m_aborted || (m_engine == DbEngine::PostgreSQL && m_depth > 0);
            return;
        }
        try {
            controlStatement(QStringLiteral("ROLLBACK TO SAVEPOINT jxc_statement; RELEASE SAVEPOINT jxc_statement"));
        } catch (const DbError &) {
            // The statement's own failure is the one to report (a lost connection, say).
            m_aborted = true;
        }
    };
    ++m_requests;
    if (m_engine == DbEngine::PostgreSQL && params.isEmpty() && !preparable.match(sql).hasMatch()) {
        m_direct = std::make_unique<QSqlQuery>(connection());
        m_sent = true;
        if (!execAll(*m_direct, release + SqlDialect::serverStatement(sql))) {
            const QSqlError e = m_direct->lastError();
            m_direct->finish();
            undoGuard();
            throw failure(e);
        }
        m_savepointOpen = guarded;
        m_savepointChanged = true;
        return *m_direct;
    }
    if (!release.isEmpty())
        controlStatement(release);
    // A server prepares the statement itself, so a statement it refuses fails here already.
    QSqlQuery *prepared = nullptr;
    try {
        prepared = &statement(sql);
    } catch (const DbError &) {
        undoGuard();
        throw;
    }
    QSqlQuery &query = *prepared;
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, bindable(params.at(i)));
    m_sent = true;
    if (!query.exec()) {
        const QSqlError e = query.lastError();
        query.finish();
        undoGuard();
        // A statement of its own that a server gave up for a conflict (serialization failure,
        // deadlock) is run once more: nothing of it was kept. Inside a transaction the whole
        // transaction is lost, so there the caller hears of it.
        const QString state = e.nativeErrorCode();
        if (m_engine == DbEngine::PostgreSQL && m_depth == 0 && (state == u"40001" || state == u"40P01")) {
            if (query.exec())
                return query;
            const QSqlError again = query.lastError();
            query.finish();
            fail(sql, again);
        }
        fail(sql, e);
    }
    m_savepointOpen = guarded;
    m_savepointChanged = query.numRowsAffected() != 0;
    return query;
}

bool Database::execAll(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        return false;
    // Statements sent together answer one by one: a failure of a later one (a lock whose wait
    // ran out after its BEGIN) shows only when its answer is reached. A single statement keeps
    // its rows for the caller.
    if (!sql.contains(u';'))
        return true;
    while (query.nextResult()) {
    }
    return !query.lastError().isValid();
}

void Database::controlStatement(const QString &sql) const
{
    refuseIfInterrupted();
    ++m_requests;
    if (!m_control)
        m_control = std::make_unique<QSqlQuery>(connection());
    const bool ok = execAll(*m_control, sql);
    const QSqlError e = m_control->lastError();
    m_control->finish();
    if (!ok)
        throw failure(e);
}

Rows Database::select(const QString &sql, const QVariantList &params) const
{
    QSqlQuery &q = run(sql, params);
    Rows rows;
    if (q.next()) {
        // The columns are worked out once: a server's driver works them out afresh (names,
        // types, tables) each time it is asked for a record.
        const QSqlRecord shape = q.record();
        rows.append(shape);
        while (q.next()) {
            QSqlRecord row = shape;
            for (int i = 0; i < row.count(); ++i)
                row.setValue(i, q.value(i));
            rows.append(row);
        }
    }
    const QSqlError e = q.lastError();
    q.finish();
    if (e.isValid())
        fail(sql, e);
    // Rows read while another program changed the file may mix both: none of them are given.
    checkUnchanged();
    return rows;
}

void Database::forEachRow(const QString &sql, const QVariantList &params,
                          const std::function<void(const QSqlQuery &)> &onRow) const
{
    QSqlQuery &q = run(sql, params);
    try {
        while (q.next())
            onRow(q);
    } catch (...) {
        q.finish();
        checkUnchanged(); // what went wrong may be rows mixed from a changing file
        throw;
    }
    const QSqlError e = q.lastError();
    q.finish();
    if (e.isValid())
        fail(sql, e);
    // The rows handed out are the caller's to throw away when the file changed meanwhile.
    checkUnchanged();
}

std::optional<Row> Database::selectOne(const QString &sql, const QVariantList &params) const
{
    QSqlQuery &q = run(sql, params);
    std::optional<Row> row;
    if (q.next())
        row = q.record();
    // A step that failed (busy, damaged page) is an error, not an empty result.
    const QSqlError e = q.lastError();
    q.finish();
    if (e.isValid())
        fail(sql, e);
    checkUnchanged();
    return row;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    const auto row = selectOne(sql, params);
    return row && row->count() > 0 ? row->value(0) : QVariant();
}

int Database::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery &q = run(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    checkUnchanged();
    // A kept statement knows the columns of its tables as they were when it was prepared: after
    // a schema change every statement is prepared afresh.
    static const QRegularExpression schemaChange(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (schemaChange.match(sql).hasMatch())
        m_statements.clear();
    return n;
}

bool Database::updateOrInsert(const QString &updateSql, const QVariantList &updateParams, const QString &insertSql,
                              const QVariantList &insertParams)
{
    if (exec(updateSql, updateParams) > 0)
        return false;
    exec(insertSql, insertParams);
    return true;
}

QStringList Database::splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (inQuote) {
            current.append(c);
            if (c == u'\'')
                inQuote = false; // a doubled quote re-enters at the next character
            continue;
        }
        if (c == u'\'') {
            inQuote = true;
            current.append(c);
        } else if (c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            while (i < script.size() && script[i] != u'\n')
                ++i;
            current.append(u'\n');
        } else if (c == u';') {
            if (!current.trimmed().isEmpty())
                out.append(current.trimmed());
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

void Database::execScript(const QString &script)
{
    for (const QString &statement : splitStatements(script)) {
        try {
            exec(statement);
        } catch (const DbError &e) {
            throw DbError(e.kind(), e.message(),
                          e.detail() + QStringLiteral(" [") + statement.left(200) + QLatin1Char(']'));
        }
    }
}

bool Database::hasTable(const QString &table) const
{
    if (m_engine == DbEngine::PostgreSQL)
        return scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = "
                                     "current_schema() AND lower(table_name) = lower(?)"),
                      {table})
                   .toInt() > 0;
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table})
               .toInt() > 0;
}

QList<ColumnInfo> Database::columns(const QString &table) const
{
    const QString key = table.toLower();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return *it;
    QList<ColumnInfo> list;
    if (m_engine == DbEngine::PostgreSQL) {
        // The schema's kinds are domains on a server; its rowid column is the file's hidden
        // row number (see SqlDialect).
        for (const Row &r : select(QStringLiteral("SELECT COALESCE(col_description(format('%I.%I', table_schema, "
                                                  "table_name)::regclass, ordinal_position), column_name), "
                                                  "COALESCE(domain_name, data_type), column_default FROM "
                                                  "information_schema.columns WHERE table_schema = current_schema() "
                                                  "AND table_name = lower(?) AND column_name <> 'rowid' "
                                                  "ORDER BY ordinal_position"),
                                   {table})) {
            list.append(infoFromDeclared(r.value(0).toString(), SqlDialect::declaredFromServer(r.value(1).toString())));
            list.last().defaultValue = SqlDialect::defaultFromServer(r.value(2).toString());
        }
    } else {
        for (const Row &r :
             select(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?)"), {table})) {
            list.append(infoFromDeclared(r.value(0).toString(), r.value(1).toString()));
            list.last().defaultValue = r.value(2).toString();
        }
    }
    if (!list.isEmpty())
        m_columns.insert(key, list);
    return list;
}

QList<IndexInfo> Database::indexes(const QString &table) const
{
    // One row per indexed column, in key order within each index.
    const QString sql =
        m_engine == DbEngine::PostgreSQL
            ? QStringLiteral("SELECT i.relname, a.attname, x.indisunique FROM pg_index x "
                             "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_class i ON i.oid = x.indexrelid "
                             "CROSS JOIN LATERAL unnest(x.indkey::smallint[]) WITH ORDINALITY AS k(attnum, n) "
                             "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
                             "WHERE t.relnamespace = current_schema()::regnamespace AND t.relname = lower(?) "
                             "ORDER BY i.relname, k.n")
            : QStringLiteral("SELECT il.name, ii.name, il.\"unique\" FROM pragma_index_list(?) il "
                             "JOIN pragma_index_info(il.name) ii ORDER BY il.name, ii.seqno");
    const QList<ColumnInfo> spelled = columns(table);
    QList<IndexInfo> out;
    for (const Row &r : select(sql, {table})) {
        if (out.isEmpty() || out.last().name != r.value(0).toString())
            out.append({.name = r.value(0).toString(), .columns = {}, .unique = r.value(2).toBool()});
        // The server folds names to lower case: give each column its spelling from the catalogue.
        QString name = r.value(1).toString();
        for (const ColumnInfo &c : spelled)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                name = c.name;
        out.last().columns.append(name);
    }
    return out;
}

int Database::foreignKeys(const QString &table) const
{
    if (m_engine == DbEngine::PostgreSQL)
        return scalar(QStringLiteral("SELECT count(*) FROM information_schema.table_constraints WHERE table_schema = "
                                     "current_schema() AND table_name = lower(?) AND constraint_type = 'FOREIGN KEY'"),
                      {table})
            .toInt();
    return scalar(QStringLiteral("SELECT count(DISTINCT id) FROM pragma_foreign_key_list(?)"), {table}).toInt();
}

ColumnInfo Database::column(const QString &table, const QString &column) const
{
    for (const ColumnInfo &c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return ColumnInfo{.name = column, .kind = ColumnKind::Unknown, .width = 0, .defaultValue = {}};
}

Transaction::Transaction(Database &db, LockWait wait) : m_db(db), m_level(db.m_depth)
{
    // Refused before the save reads anything: what it would read may be what the database lacks.
    if (m_level == 0 && !m_db.m_viewingRefusal.isEmpty())
        throw DbError(DbErrorKind::ReadOnly, m_db.m_viewingRefusal);
    if (m_level == 0 && m_db.m_engine == DbEngine::PostgreSQL) {
        try {
            // All in one round trip: a failed lock (its wait ran out) leaves the transaction open
            // but refused, and it is rolled back here. A wait of a moment, or of as long as it
            // takes (0: no limit), is the transaction's own (SET LOCAL): the session's comes back
            // with its end, whichever way it ends, and the lock is queued for in turn as the
            // other writers queue for it.
            const QString limit = wait == LockWait::Moment
                                      ? QStringLiteral("SET LOCAL lock_timeout = %1; ").arg(LockMomentMs)
                                  : wait == LockWait::InTurn ? QStringLiteral("SET LOCAL lock_timeout = 0; ")
                                                             : QString();
            m_db.exec(QStringLiteral("BEGIN; %1SELECT pg_advisory_xact_lock(%2)").arg(limit).arg(WriterLockKey));
            m_db.m_aborted = false;
        } catch (const DbError &e) {
            // The server ends a lost connection's transaction itself; a new connection has none.
            if (e.kind() != DbErrorKind::ConnectionLost)
                m_db.exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } else if (m_level == 0) {
        BusyWait *busy = wait != LockWait::UpToTimeout ? m_db.m_busyWait.get() : nullptr;
        if (busy && wait == LockWait::Moment)
            busy->limit = std::chrono::milliseconds(LockMomentMs);
        else if (busy)
            busy->limit.reset();
        const auto waitAgain = qScopeGuard([busy] {
            if (busy)
                busy->limit = std::chrono::milliseconds(BusyTimeoutMs);
        });
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else
        m_db.exec(QStringLiteral("SAVEPOINT sp%1").arg(m_level));
    ++m_db.m_depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        if (m_level == 0) {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } else {
            m_db.exec(QStringLiteral("ROLLBACK TO sp%1").arg(m_level));
            m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
        }
        // The savepoint was made before the failure, so going back to it undoes that too.
        m_db.m_aborted = false;
    } catch (const DbError &) {
        // Nothing more can be done: SQLite has already undone a failed transaction.
    }
    --m_db.m_depth;
}

void Transaction::commit()
{
    if (m_done)
        return;
    // A connection lost on the way is said as such, not as the failed statement it caused.
    if (m_level == 0 && m_db.m_aborted)
        m_db.reopenIfLost();
    if (m_level == 0 && m_db.m_aborted)
        throw DbError(DbErrorKind::Other, dbErrorMessage(DbErrorKind::Other),
                      QStringLiteral("服务器已放弃本次事务：其中较早的一步未能完成"));
    if (m_level == 0) {
        try {
            m_db.exec(QStringLiteral("COMMIT"));
        } catch (const DbError &e) {
            if (e.kind() != DbErrorKind::ConnectionLost || !m_db.m_sent)
                throw;
            // The server may have committed before the connection went: nobody can tell. The
            // transaction is over either way; nothing is left here to roll back.
            m_done = true;
            --m_db.m_depth;
            throw DbError(DbErrorKind::OutcomeUnknown, dbErrorMessage(DbErrorKind::OutcomeUnknown), e.detail());
        }
    } else {
        m_db.exec(QStringLiteral("RELEASE sp%1").arg(m_level));
    }
    m_done = true;
    --m_db.m_depth;
}

} // namespace jxc
