#include "core/schemainstaller.h"

#include "core/database.h"
#include "core/filelocks.h"
#include "core/passwordhash.h"
#include "core/serversettings.h"
#include "core/sqldialect.h"
#include "core/statementstop.h"
#include "core/wholefile.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

namespace jxc {

namespace {

DbError existingFile(const QString &path)
{
    return DbError(DbErrorKind::Other, QStringLiteral("文件已存在，未作改动：%1").arg(path));
}

DbError notMade(const QString &path, const QString &detail)
{
    return DbError(DbErrorKind::NotOpen, QStringLiteral("不能新建数据库文件：%1").arg(path), detail);
}

// The endings of the files SQLite keeps beside a database, named as it is with these after it:
// the log, the log's shared memory and the rollback journal. Whatever lies under those names it
// takes for the database's own: it reads a log in, plays a journal back or deletes it.
const char *const SqliteEndings[] = {"-wal", "-shm", "-journal"};

// Whether anything lies under the name `path`, a link pointing nowhere too: SQLite follows it.
bool liesThere(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// What lies beside `path` under the names SQLite keeps its files by.
QStringList sqliteFilesBeside(const QString &path)
{
    QStringList out;
    for (const char *ending : SqliteEndings)
        if (liesThere(path + QLatin1String(ending)))
            out.append(path + QLatin1String(ending));
    return out;
}

// Throws unless the name `path` is free, with nothing beside it that the database made there
// would take for its own, and is no such file of a database beside it.
void checkNamesFree(const QString &path)
{
    if (liesThere(path))
        throw existingFile(path);
    if (const QStringList there = sqliteFilesBeside(path); !there.isEmpty())
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("已有文件用着新数据库的日志文件名，未作改动：%1\n数据库的日志文件就是文件名后加 "
                                     "-wal、-shm、-journal 的文件。新数据库第一次打开时会把它当作自己的日志：读入其中"
                                     "以前的数据，或者把它删除。不再需要的话，先把它移走或删除，再新建。")
                          .arg(there.join(u'、')));
    const QString name = QFileInfo(path).fileName();
    for (const char *ending : SqliteEndings) {
        const qsizetype length = qsizetype(std::strlen(ending));
        if (name.size() <= length || !name.endsWith(QLatin1String(ending)))
            continue;
        if (const QString database = path.chopped(length); liesThere(database))
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("这个文件名是数据库 %2 的日志文件名，未作改动：%1\n打开 %2 "
                                         "时会把这个文件当作它的日志：把它删除，或者别的程序因此打不开 %2。"
                                         "请换一个文件名。")
                              .arg(path, database));
    }
}

// The temporary file the database is built in, beside `path` (makeTemporaryFileFor). A name
// with SQLite's files of an earlier one beside it (a run of the same process number, stopped)
// would take them in as `path` would: another name is taken then.
QString makeTemporaryFile(const QString &path)
{
    for (int tries = 0;; ++tries) {
        QString why;
        const QString temp = makeTemporaryFileFor(path, &why);
        if (temp.isEmpty())
            throw notMade(path, why);
        if (sqliteFilesBeside(temp).isEmpty())
            return temp;
        QFile::remove(temp);
        if (tries >= 100)
            throw notMade(path, QStringLiteral("no temporary name is free"));
    }
}

// What a database holds, as a digest: its catalogue and every row of every table, read as the
// program reads them (with whatever log it took in). Two databases that read alike have the same.
QByteArray contentDigest(const Database &db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto addRow = [&hash](const QSqlQuery &q) {
        const int columns = q.record().count();
        for (int i = 0; i < columns; ++i) {
            const QVariant value = q.value(i);
            const QByteArray bytes =
                value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
            hash.addData(QByteArray::number(value.isNull() ? -1 : bytes.size()) + ':' + bytes);
        }
        hash.addData("\n");
    };
    QStringList tables;
    db.forEachRow(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"), {},
                  [&](const QSqlQuery &q) {
                      addRow(q);
                      if (q.value(0).toString() == QLatin1String("table"))
                          tables.append(q.value(1).toString());
                  });
    for (const QString &table : tables)
        db.forEachRow(QStringLiteral("SELECT * FROM \"%1\"").arg(QString(table).replace(u'"', QStringLiteral("\"\""))),
                      {}, addRow);
    return hash.result();
}

// The temporary file and what SQLite kept beside it: all of it this run's own.
void removeTemporaryFiles(const QString &temp)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(temp + QLatin1String(suffix));
}

} // namespace

QStringList SchemaInstaller::schemaFiles()
{
    QDir dir(QStringLiteral(":/schema"));
    QStringList out;
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out.append(dir.filePath(name));
    return out;
}

QStringList SchemaInstaller::schemaScripts()
{
    QStringList out;
    for (const QString &file : schemaFiles()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(DbErrorKind::Other, QStringLiteral("不能读取 %1").arg(file));
        out.append(QString::fromUtf8(f.readAll()));
    }
    return out;
}

QStringList SchemaInstaller::tableNames()
{
    static const QRegularExpression create(QStringLiteral("\\bCREATE\\s+TABLE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString &script : schemaScripts()) {
        auto it = create.globalMatch(script);
        while (it.hasNext())
            out.append(it.next().captured(1));
    }
    return out;
}

namespace {

bool holdsTillMonth(const Database &db)
{
    return db
        .selectOne(
            db.engine() == DbEngine::PostgreSQL
                ? QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                                 "AND table_name = 'xs_xsd' AND column_name = 'qj'")
                : QStringLiteral("SELECT 1 FROM pragma_table_info('Xs_xsd') WHERE lower(name) = 'qj'"))
        .has_value();
}

// Whether the server user may change the table: its owner, or a member of the owning role.
bool ownsSalesTable(const Database &db)
{
    return db
        .scalar(QStringLiteral("SELECT pg_has_role(relowner, 'USAGE') FROM pg_class WHERE oid = to_regclass('xs_xsd')"))
        .toBool();
}

} // namespace

namespace {

// On a server, how long adding the till's month waits for the sales bills' lock: while it waits,
// every later reader of the bills queues behind it. A reader holds it for a moment, a long report
// for as long as it runs.
constexpr int TillMonthLockWaitMs = 50;
// How long a server's start goes on trying to add it, and how long it holds nobody between two
// tries, for a report to end.
constexpr std::chrono::milliseconds TillMonthTriesFor{2000};
constexpr std::chrono::milliseconds BetweenTillMonthTries{100};

// One try at adding the till's month; throws DbError (Locked when a lock was not had in time).
void addTillMonth(Database &db)
{
    const bool server = db.engine() == DbEngine::PostgreSQL;
    // On a server the writer lock is waited for a moment, as every lock of the transaction.
    Transaction tx(db, server ? Transaction::LockWait::Moment : Transaction::LockWait::UpToTimeout);
    if (!holdsTillMonth(db)) {
        // As schema/05_sales.sql makes it.
        if (server) {
            // Adds the column to the catalogue alone, at once once it has the lock.
            db.exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(TillMonthLockWaitMs));
            db.exec(QStringLiteral("ALTER TABLE Xs_xsd ADD COLUMN QJ INTEGER"));
        } else {
            db.exec(
                QStringLiteral("ALTER TABLE Xs_xsd ADD COLUMN QJ INTEGER CHECK (typeof(QJ) IN ('integer', 'null'))"));
            db.exec(QStringLiteral("CREATE INDEX Xs_xsd_QJ ON Xs_xsd (QJ)"));
        }
    }
    tx.commit();
}

} // namespace

SchemaInstaller::Upgrade SchemaInstaller::upgrade(Database &db)
{
    if (!db.hasTable(QStringLiteral("Xs_xsd")))
        return Upgrade::Unchanged; // none of the program's tables: start-up says so
    if (holdsTillMonth(db))
        return Upgrade::Current;
    if (db.readOnly())
        return Upgrade::Unchanged;
    const bool server = db.engine() == DbEngine::PostgreSQL;
    if (server && !ownsSalesTable(db))
        return Upgrade::LeftToOwner;
    const QDeadlineTimer tries(TillMonthTriesFor);
    for (;;) {
        try {
            addTillMonth(db);
            return Upgrade::Current;
        } catch (const DbError &e) {
            // A database whose transactions turned read-only since it was opened.
            if (e.kind() == DbErrorKind::ReadOnly)
                return Upgrade::Unchanged;
            if (!server || e.kind() != DbErrorKind::Locked)
                throw;
            if (tries.hasExpired())
                return Upgrade::Busy;
        }
        std::this_thread::sleep_for(BetweenTillMonthTries);
    }
}

namespace {

// An index the schema makes: its name, its table and its columns.
struct SchemaIndex {
    QString name;
    QString table;
    QStringList columns;
};

// The indexes the schema leaves in a database it makes, by name in lower case, and those it drops
// on the way (an earlier version's, which a later file replaced), each as the schema made it.
struct SchemaIndexes {
    std::map<QString, SchemaIndex> kept;
    std::map<QString, SchemaIndex> dropped;
};

SchemaIndexes readSchemaIndexes()
{
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\s*\\(([^)]*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral("^\\s*DROP\\s+INDEX\\s+(?:IF\\s+EXISTS\\s+)?(\\w+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    SchemaIndexes out;
    for (const QString &script : SchemaInstaller::schemaScripts())
        for (QString statement : Database::splitStatements(script)) {
            statement = statement.remove(comment).trimmed();
            if (statement.endsWith(u';'))
                statement.chop(1);
            if (const auto m = create.match(statement); m.hasMatch()) {
                QStringList columns;
                for (const QString &c : m.captured(3).split(u','))
                    columns.append(c.trimmed());
                const QString key = m.captured(1).toLower();
                out.kept[key] = {.name = m.captured(1), .table = m.captured(2), .columns = columns};
                out.dropped.erase(key);
            } else if (const auto d = drop.match(statement); d.hasMatch()) {
                if (const auto made = out.kept.find(d.captured(1).toLower()); made != out.kept.end()) {
                    out.dropped[made->first] = made->second;
                    out.kept.erase(made);
                }
            }
        }
    return out;
}

const SchemaIndexes &schemaIndexes()
{
    static const SchemaIndexes schema = readSchemaIndexes();
    return schema;
}

// What bears the names of the schema's indexes in a database, read once. Tables, views and
// indexes share one space of names, in the file and in a server's schema alike, so a name the
// schema gives an index may be taken by something no version of the program made: a table, an
// index of another table, an index over an expression or over some rows only. That is the
// database's own, and left as it is.
class Names {
public:
    explicit Names(const Database &db)
    {
        // Each name with its kind, and for an index its table, whether it has neither expressions
        // nor a condition, whether it may be read, and its columns in key order.
        const QString sql =
            db.engine() == DbEngine::PostgreSQL
                ? QStringLiteral(
                      "SELECT c.relname, CASE WHEN c.relkind IN ('i', 'I') THEN 'i' WHEN c.relkind IN ('r', 'p') "
                      "THEN 't' ELSE 'o' END, t.relname, x.indexprs IS NULL AND x.indpred IS NULL, x.indisvalid, "
                      "(SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(x.indkey::smallint[]) WITH "
                      "ORDINALITY AS k(attnum, n) JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = "
                      "k.attnum) FROM pg_class c LEFT JOIN pg_index x ON x.indexrelid = c.oid LEFT JOIN pg_class t "
                      "ON t.oid = x.indrelid WHERE c.relnamespace = current_schema()::regnamespace")
                : QStringLiteral(
                      "SELECT m.name, CASE m.type WHEN 'index' THEN 'i' WHEN 'table' THEN 't' ELSE 'o' END, "
                      "m.tbl_name, m.type = 'index' AND NOT EXISTS (SELECT 1 FROM pragma_index_list(m.tbl_name) l "
                      "WHERE l.name = m.name AND l.partial) AND NOT EXISTS (SELECT 1 FROM "
                      "pragma_index_info(m.name) i WHERE i.name IS NULL), 1, (SELECT group_concat(name, ',') FROM "
                      "(SELECT i.name FROM pragma_index_info(m.name) i ORDER BY i.seqno)) FROM sqlite_master m");
        db.forEachRow(sql, {}, [this](const QSqlQuery &q) {
            m_names[q.value(0).toString().toLower()] = {.kind = q.value(1).toString(),
                                                        .table = q.value(2).toString(),
                                                        .plain = q.value(3).toBool(),
                                                        .valid = q.value(4).toBool(),
                                                        .columns = q.value(5).toString().split(u',')};
        });
    }

    struct Holder {
        enum Kind { Free, Index, Other };
        Kind kind = Free; // Index: an index of the table asked about, on its columns alone
        QStringList columns;
        bool valid = true;
        // Whether it is the index the schema makes as `index`: on the same columns, and read.
        bool makes(const SchemaIndex &index) const
        {
            return kind == Index && valid &&
                   columns.join(u',').compare(index.columns.join(u','), Qt::CaseInsensitive) == 0;
        }
    };

    // What bears `name`, asked as the name of an index of `table`.
    Holder of(const QString &name, const QString &table) const
    {
        const auto named = m_names.find(name.toLower());
        if (named == m_names.end())
            return {};
        const Named &n = named->second;
        if (n.kind != u"i" || n.table.compare(table, Qt::CaseInsensitive) != 0 || !n.plain)
            return {.kind = Holder::Other, .columns = {}, .valid = true};
        return {.kind = Holder::Index, .columns = n.columns, .valid = n.valid};
    }

    bool hasTable(const QString &table) const
    {
        const auto named = m_names.find(table.toLower());
        return named != m_names.end() && named->second.kind == u"t";
    }

private:
    struct Named {
        QString kind;  // "i" an index, "t" a table, "o" anything else
        QString table; // an index's
        bool plain = false;
        bool valid = true;
        QStringList columns;
    };
    std::map<QString, Named> m_names; // by name in lower case
};

// The names a server gives the index built to replace another while it is being built, and the
// one it replaces once swapped out, until it is dropped. Nothing of the program reads them: a
// report finds the goods index by the schema's name (LinesEntry).
QString builtBeside(const SchemaIndex &index)
{
    return QStringLiteral("jxc_new_") + index.name.toLower();
}

QString swappedOut(const SchemaIndex &index)
{
    return QStringLiteral("jxc_old_") + index.name.toLower();
}

// How long a server's swap of two names waits for a lock: a moment. Renaming an index waits only
// for a change of the index's own definition (another start's, an administrator's), never for a
// read or a save; were it to wait longer, it would rather give up and leave the swap to a later
// start than have anyone wait behind it.
constexpr int SwapLockWaitMs = 200;

// The key of the server database's lock on bringing the indexes up to date (a session's advisory
// lock, which the server lets go of with the session), apart from the writer lock.
constexpr qint64 IndexWorkKey = 0x6a78634958; // "jxcIX"

// The statements that bring the database's indexes to the schema's, in order; none when they are.
// An index the schema makes whose name something of the database's own bears (Names) is left as
// it is, and so is that.
//
// On the file they run in one transaction: an index the schema makes on other columns is dropped
// and made again, an index it lacks is made, and one it no longer makes is dropped.
//
// On a server each runs on its own, none holding another workstation's reads or saves. An index is
// built beside the one it replaces under another name without blocking (CREATE INDEX
// CONCURRENTLY, which waits for the transactions begun before it without holding them or anyone
// else); the two names are then swapped in one short transaction that waits for no lock more than
// a moment, and the old index is dropped without blocking. An index bears the schema's name
// throughout. What a run cut short left, the next takes up on the way: an index built beside and
// left invalid (its build cut) is dropped and built again, one built whole is swapped in, one
// swapped out is dropped.
QStringList indexWork(const Database &db)
{
    const SchemaIndexes &schema = schemaIndexes();
    const Names names(db);
    const bool server = db.engine() == DbEngine::PostgreSQL;
    const auto dropNow = [](const QString &name) {
        return QStringLiteral("DROP INDEX CONCURRENTLY IF EXISTS ") + name;
    };
    QStringList work;
    for (const auto &[key, index] : schema.kept) {
        if (!names.hasTable(index.table))
            continue;
        const Names::Holder now = names.of(index.name, index.table);
        if (now.kind == Names::Holder::Other)
            continue;
        if (!server) {
            if (now.makes(index))
                continue;
            if (now.kind == Names::Holder::Index)
                work.append(QStringLiteral("DROP INDEX ") + index.name);
            work.append(
                QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, index.table, index.columns.join(u", ")));
            continue;
        }
        const Names::Holder built = names.of(builtBeside(index), index.table);
        const Names::Holder out = names.of(swappedOut(index), index.table);
        if (built.kind == Names::Holder::Other || out.kind == Names::Holder::Other)
            continue;
        if (out.kind == Names::Holder::Index)
            work.append(dropNow(swappedOut(index)));
        if (now.makes(index)) {
            if (built.kind == Names::Holder::Index)
                work.append(dropNow(builtBeside(index)));
            continue;
        }
        if (!built.makes(index)) {
            if (built.kind == Names::Holder::Index)
                work.append(dropNow(builtBeside(index)));
            work.append(QStringLiteral("CREATE INDEX CONCURRENTLY %1 ON %2 (%3)")
                            .arg(builtBeside(index), index.table, index.columns.join(u", ")));
        }
        if (now.kind == Names::Holder::Free) {
            work.append(QStringLiteral("ALTER INDEX %1 RENAME TO %2").arg(builtBeside(index), index.name));
            continue;
        }
        work.append(QStringLiteral("BEGIN; SET LOCAL lock_timeout = %1; ALTER INDEX %2 RENAME TO %3; ALTER INDEX %4 "
                                   "RENAME TO %2; COMMIT")
                        .arg(SwapLockWaitMs)
                        .arg(index.name, swappedOut(index), builtBeside(index)));
        work.append(dropNow(swappedOut(index)));
    }
    // An index the schema no longer makes, where an earlier version made it.
    for (const auto &[key, index] : schema.dropped)
        if (names.of(index.name, index.table).kind == Names::Holder::Index)
            work.append(server ? dropNow(index.name) : QStringLiteral("DROP INDEX ") + index.name);
    return work;
}

// On the file every index is built inside one write transaction, which holds the writer lock to
// its end, seconds over a large book: done only while no other program has the file open, and
// given up as soon as one opens it, so that nobody else's save waits for it longer than a moment.
bool upgradeFileIndexes(Database &db, const SchemaInstaller::StepHook &afterStep)
{
    const auto openElsewhere = [&db] { return openInAnotherProgram(db); };
    if (openElsewhere())
        return false;
    Transaction tx(db, Transaction::LockWait::Moment);
    QStringList work;
    {
        const StatementStop stop(db, openElsewhere);
        // Read again under the writer lock.
        work = indexWork(db);
        for (const QString &statement : work) {
            if (openElsewhere())
                return false;
            db.exec(statement);
            if (afterStep)
                afterStep();
        }
    }
    if (openElsewhere())
        return false;
    tx.commit();
    return !work.isEmpty();
}

// On a server one workstation at a time does it: another that is at it already is left to it,
// without waiting.
bool upgradeServerIndexes(Database &db, const SchemaInstaller::StepHook &afterStep)
{
    if (!db.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?)"), {IndexWorkKey}).toBool())
        return false;
    bool sessionGone = false;
    const auto letGo = qScopeGuard([&] {
        if (sessionGone)
            return; // the lock went with it
        try {
            db.scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {IndexWorkKey});
        } catch (const DbError &) {
        }
    });
    try {
        // Read again holding the lock: another workstation may have done it just before.
        const QStringList work = indexWork(db);
        for (const QString &statement : work) {
            try {
                db.exec(statement);
            } catch (const DbError &e) {
                // A swap refused half-way leaves its transaction open and refusing the rest.
                if (statement.startsWith(QLatin1String("BEGIN")) && e.kind() != DbErrorKind::ConnectionLost &&
                    e.kind() != DbErrorKind::OutcomeUnknown) {
                    try {
                        db.exec(QStringLiteral("ROLLBACK"));
                    } catch (const DbError &) {
                    }
                }
                throw;
            }
            if (afterStep)
                afterStep();
        }
        return !work.isEmpty();
    } catch (const DbError &e) {
        sessionGone = e.kind() == DbErrorKind::ConnectionLost || e.kind() == DbErrorKind::OutcomeUnknown;
        throw;
    }
}

} // namespace

bool SchemaInstaller::upgradeIndexes(Database &db, const StepHook &afterStep)
{
    try {
        if (!indexesBehind(db))
            return false;
        return db.engine() == DbEngine::PostgreSQL ? upgradeServerIndexes(db, afterStep)
                                                   : upgradeFileIndexes(db, afterStep);
    } catch (const DbError &) {
        // Busy, read-only after all, out of room, the connection lost, another program on the
        // file: what was done stands (on the file, nothing), and the book is read as it is.
        return false;
    }
}

bool SchemaInstaller::indexesBehind(const Database &db)
{
    try {
        if (db.readOnly() || indexWork(db).isEmpty())
            return false;
        // On a server only the tables' owner may change their indexes.
        return db.engine() != DbEngine::PostgreSQL || ownsSalesTable(db);
    } catch (const DbError &) {
        return false;
    }
}

QString SchemaInstaller::tablesOwner(const Database &db)
{
    if (db.engine() != DbEngine::PostgreSQL)
        return QString();
    return db.scalar(QStringLiteral("SELECT pg_get_userbyid(relowner) FROM pg_class WHERE oid = to_regclass('xs_xsd')"))
        .toString();
}

void SchemaInstaller::apply(Database &db, const QString &systemPassword, const QDate &openPeriod,
                            const StepHook &afterStep)
{
    const auto step = [&afterStep] {
        if (afterStep)
            afterStep();
    };
    Transaction tx(db);
    const QStringList scripts = schemaScripts();
    if (db.engine() == DbEngine::PostgreSQL) {
        for (const QString &statement : SqlDialect::serverPreamble(scripts))
            db.exec(statement);
        for (const QString &script : scripts) {
            QStringList translated;
            for (const QString &statement : Database::splitStatements(script)) {
                translated.append(SqlDialect::toServer(statement) + QLatin1Char(';'));
                for (const QString &spelling : SqlDialect::serverSpellings(statement))
                    translated.append(spelling + QLatin1Char(';'));
            }
            db.execScript(translated.join(QLatin1Char('\n')));
        }
    } else {
        // A statement at a time, so that a step can be taken after each.
        for (const QString &script : scripts)
            for (const QString &statement : Database::splitStatements(script)) {
                db.execScript(statement);
                step();
            }
    }
    if (db.hasTable(QStringLiteral("FZUSE")))
        db.exec(QStringLiteral("UPDATE FZUSE SET \"KEY\" = ? WHERE USENAME = ?"),
                {PasswordHash::hash(systemPassword), QStringLiteral("System")});
    if (openPeriod.isValid() && db.hasTable(QStringLiteral("SYSFZXX"))) {
        // A fresh book opens on the first day of the month it is made in.
        const QDate first(openPeriod.year(), openPeriod.month(), 1);
        db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID IN (?, ?)"),
                {first, first.month(), QString::number(first.year()), QStringLiteral("当前会计期"),
                 QStringLiteral("启用会计期")});
        db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSTEXT = ? WHERE SYSID IN (?, ?, ?, ?)"),
                {first.toString(QStringLiteral("yyyyMM")), QStringLiteral("库存记帐顺序"),
                 QStringLiteral("现金银行记帐顺序"), QStringLiteral("应收记帐顺序"), QStringLiteral("应付记帐顺序")});
    }
    step();
    tx.commit();
    step();
}

void SchemaInstaller::createServerSchema(const ServerSettings &server, const QString &systemPassword,
                                         const QDate &openPeriod)
{
    auto db = Database::openServer(server);
    // Said before anything is tried. Making the tables needs the right to create in the schema,
    // and, while the database lacks citext, the right to create in the database (citext is an
    // extension any such user may add).
    if (db->readOnly())
        throw DbError(DbErrorKind::ReadOnly, QStringLiteral("%1只读，未作改动").arg(server.description()));
    const std::optional<Row> rights =
        db->selectOne(QStringLiteral("SELECT coalesce(has_schema_privilege(current_schema(), 'CREATE'), FALSE) AND "
                                     "(has_database_privilege(current_database(), 'CREATE') OR "
                                     "EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'citext')), current_user"));
    if (!rights || !rights->value(0).toBool())
        throw DbError(DbErrorKind::ReadOnly,
                      QStringLiteral("服务器用户 %1 没有在%2中建立数据表的权限，未作改动")
                          .arg(rights ? rights->value(1).toString() : server.user, server.description()));
    const auto refuseTablesThere = [&] {
        QStringList present;
        for (const QString &table : tableNames())
            if (db->hasTable(table))
                present.append(table);
        if (!present.isEmpty())
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("%1已有本程序的数据表（%2），未作改动")
                              .arg(server.description(), present.size() > 3
                                                             ? present.mid(0, 3).join(u", ") + QStringLiteral(" 等")
                                                             : present.join(u", ")));
    };
    // A database in use is refused at once, without waiting for any workstation's save.
    refuseTablesThere();
    // Another run may be making the tables meanwhile: under the writer lock, which every run
    // takes, the check is made again and the tables made in one transaction, so the later run
    // finds the earlier one's tables and refuses as above. It waits for the lock as long as the
    // other run takes (making the tables may take longer than a save's wait), which ends when
    // that run commits or its connection goes.
    db->exec(QStringLiteral("SET lock_timeout = 0"));
    Transaction tx(*db);
    refuseTablesThere();
    apply(*db, systemPassword, openPeriod);
    tx.commit();
}

void SchemaInstaller::checkNewFile(const QString &path)
{
    const QFileInfo file(path);
    if (file.fileName().isEmpty())
        throw DbError(DbErrorKind::NotOpen, QStringLiteral("数据库文件名不能为空"));
    checkNamesFree(path);
    if (Database::isNetworkPath(path))
        throw DbError(
            DbErrorKind::NotOpen,
            QStringLiteral("数据库文件在网络共享上，不能新建：%1\n数据库文件必须放在使用它的电脑的本地磁盘上。")
                .arg(path));
    // SQLite keeps the log and its shared memory beside the file, under its name ending in "-wal"
    // and "-shm": without room for those in the folder, the file made could never be opened.
    const qsizetype longest = longestFileName(systemFolder(path)) - qsizetype(std::strlen("-wal"));
    if (QFile::encodeName(file.fileName()).size() > longest)
        throw DbError(DbErrorKind::NotOpen,
                      QStringLiteral("数据库文件名太长，不能新建：%1\n数据库文件旁边要有它的日志文件（文件名后加 "
                                     "-wal、-shm），所以文件名最长 %2 个字节。")
                          .arg(path)
                          .arg(longest));
}

void SchemaInstaller::createDatabase(const QString &path, const QString &systemPassword, const QDate &openPeriod,
                                     const StepHook &afterStep)
{
    const auto step = [&afterStep] {
        if (afterStep)
            afterStep();
    };
    checkNewFile(path);
    const QString temp = makeTemporaryFile(path);
    QByteArray made; // what the database holds (contentDigest)
    QString placed;  // the file put in place, by device and inode (fileIdentity)
    try {
        step();
        {
            auto db = Database::open(temp);
            step();
            apply(*db, systemPassword, openPeriod, afterStep);
            // The log folded into the file, so that the file is whole without it: a log is
            // found by the file's name, and the name changes.
            const std::optional<Row> folded = db->selectOne(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            if (!folded || folded->value(0).toInt() != 0)
                throw notMade(path, QStringLiteral("the log could not be checkpointed"));
            made = contentDigest(*db);
        }
        step();
        if (QFileInfo::exists(temp + QStringLiteral("-wal")))
            throw notMade(path, QStringLiteral("the log is still there after closing"));
        if (const int error = syncToDisk(temp))
            throw notMade(path, systemError(error));
        step();
        // Looked at again as late as can be: what appeared beside the name meanwhile would be
        // taken in at the first opening.
        checkNamesFree(path);
        step();
        placed = fileIdentity(temp);
        if (placed.isEmpty())
            throw notMade(path, QStringLiteral("the temporary file is gone"));
        if (const int error = placeWithoutReplacing(temp, path))
            throw error == EEXIST ? existingFile(path) : notMade(path, systemError(error));
    } catch (...) {
        removeTemporaryFiles(temp);
        throw;
    }
    step();
    // The new name on disk too. The file is in place and whole whatever this says.
    syncToDisk(systemFolder(path), O_DIRECTORY);
    step();
    // Opened as the program opens it, and only the file placed: a file moved to the name
    // meanwhile is neither opened for writing, which would change it, nor taken for the new one.
    // Something put beside the name between the last look and putting the file in place has
    // been taken in now, and the file is another book: it is said so, and the file left as it
    // is, as someone may have opened it already.
    const DbError replaced(DbErrorKind::Other,
                           QStringLiteral("新建的数据库文件已被移走或替换，未作改动：%1").arg(path));
    if (fileIdentity(path) != placed)
        throw replaced;
    bool same = true; // the file opened is the one placed
    QString why;
    try {
        const std::unique_ptr<Database> db = Database::open(path);
        // The file the connection holds, as SQLite names it.
        const std::optional<Row> main =
            db->selectOne(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'main'"));
        same = main && fileIdentity(main->value(0).toString()) == placed;
        if (same && contentDigest(*db) == made)
            return;
    } catch (const DbError &e) {
        why = e.text();
    }
    if (!same)
        throw replaced;
    throw DbError(DbErrorKind::Damaged,
                  QStringLiteral("新建的数据库文件打开时与新建的不同，不能使用：%1\n多半是它旁边刚出现了以前的数据库"
                                 "留下的日志文件（文件名后加 -wal、-shm、-journal），打开时读入了其中的数据。"
                                 "请删除这个数据库文件和它旁边的这些文件，再新建。")
                      .arg(path),
                  why);
}

} // namespace jxc
