/*
 * Gives each test a throwaway database and program state. By default this is a SQLite copy of a
 * template built once per process. When JXC_TEST_ENGINE asks for postgresql, it is a server
 * database cloned from a server template, and a registry keyed by each connection's path lets
 * later connections, settings files and extra roles find the same database. Around these sit
 * helpers for opens that refuse saving, threads that hold or fight over the writer lock, query
 * plans, bulk bill data, a PostgreSQL server driven through a shell script, worker processes, and
 * folder and link layouts. Destructors close their own connection before dropping the server
 * database.
 */
#include "testsupport.h"

#include "core/filelocks.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace jxc::test {

namespace {

// Made once per test program; every fixture copies it.
QString templateDatabase()
{
    // Both are function-local statics, so the template file lives until the process ends; path
    // stays empty until the first call, which is the only one that installs the schema.
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("template.db"));
        // A fixed open period keeps fixtures independent of the day the tests run.
        SchemaInstaller::createDatabase(path, QString(), QDate(2026, 12, 1));
    }
    return path;
}

// With JXC_TEST_ENGINE=postgresql every fixture is a database of its own on the server that
// PGHOST, PGPORT and PGUSER name (scripts/pg-test.sh starts one), copied from a template
// database made once per test program.
bool onServer()
{
    // The comparison ignores case, so "PostgreSQL" selects the server too; an unset or different
    // value means SQLite files.
    return qgetenv("JXC_TEST_ENGINE").compare("postgresql", Qt::CaseInsensitive) == 0;
}

ServerSettings serverDatabase(const QString &database)
{
    // Host and user come straight from the environment and may be empty;
    // qEnvironmentVariableIntValue gives 0 when PGPORT is unset or not a number, and then the port
    // keeps the ServerSettings default.
    ServerSettings s;
    s.host = QString::fromLocal8Bit(qgetenv("PGHOST"));
    const int port = qEnvironmentVariableIntValue("PGPORT");
    if (port > 0)
        s.port = port;
    s.user = QString::fromLocal8Bit(qgetenv("PGUSER"));
    s.database = database;
    return s;
}

// The fixtures' server databases by the path their Database reports, so that a second
// workstation can connect to the same one, and the settings file that names each.
struct ServerFixture {
    // Connection settings for the fixture's server database; ServerUser copies them to log in as
    // another role.
    ServerSettings settings;
    // Full name of the settings file written into the fixture's folder; databaseArgument hands it
    // to child programs.
    QString settingsFile;
};

QHash<QString, ServerFixture> &serverFixtures()
{
    // A function-local static, so the registry exists whenever the first fixture needs it.
    // newServerDatabase adds entries and dropServerDatabase removes them.
    static QHash<QString, ServerFixture> fixtures;
    return fixtures;
}

// Runs a statement on the server's maintenance database.
void onMaintenance(const QString &sql)
{
    // Each statement gets its own short connection to the "postgres" database, released when the
    // temporary goes at the end of the statement, so no session stays on a database being cloned
    // or dropped.
    Database::openServer(serverDatabase(QStringLiteral("postgres")))->exec(sql);
}

QString serverName(const QString &what)
{
    // Purpose, process id and a per-process counter are joined, e.g. the third name in process
    // 4242 for "test" is jxc_test_4242_3, so test programs sharing one server never pick the same
    // name. Only lowercase letters, digits and underscores appear, because the names go unquoted
    // into SQL.
    static int counter = 0;
    return QStringLiteral("jxc_%1_%2_%3").arg(what).arg(QCoreApplication::applicationPid()).arg(++counter);
}

// Kept until the server goes: it is a throwaway server (scripts/pg-test.sh), and dropping it
// while the program's statics are being torn down would outlive Qt's SQL drivers.
QString serverTemplate()
{
    // name is set only after the schema is installed, so a failed install leaves it empty and the
    // next call starts again under a new name.
    static QString name;
    if (name.isEmpty()) {
        const QString made = serverName(QStringLiteral("template"));
        onMaintenance(QStringLiteral("CREATE DATABASE %1").arg(made));
        // The same fixed open period as the file template, so both engines start fixtures in the
        // same period.
        SchemaInstaller::createServerSchema(serverDatabase(made), QString(), QDate(2026, 12, 1));
        name = made;
    }
    return name;
}

} // namespace

QString writeServerSettings(const QString &folder, const ServerSettings &server)
{
    // Truncate replaces any settings file already in the folder.
    QFile conf(ServerSettings::fileName(folder));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the server settings file");
    // One key = value line each; without a user the file names none.
    QString text =
        QStringLiteral("host = %1\nport = %2\ndatabase = %3\n").arg(server.host).arg(server.port).arg(server.database);
    if (!server.user.isEmpty())
        text += QStringLiteral("user = %1\n").arg(server.user);
    conf.write(text.toUtf8());
    // openDatabase recognises this file by its name, and databaseArgument passes it to child
    // programs.
    return conf.fileName();
}

namespace {

// A fresh server database for one fixture; the connection to it. The fixture's folder gets the
// settings file naming it, so that start-up in that folder opens the same database.
std::unique_ptr<Database> newServerDatabase(const QTemporaryDir &dir)
{
    // Cloning the template with CREATE DATABASE … TEMPLATE avoids running the schema installer for
    // every fixture; serverTemplate() builds the template on its first call.
    const QString name = serverName(QStringLiteral("test"));
    onMaintenance(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, serverTemplate()));
    const ServerSettings settings = serverDatabase(name);
    // The settings file is written before the connection opens, so start-up in the fixture's
    // folder reaches this database.
    const QString conf = writeServerSettings(dir.path(), settings);
    auto db = Database::openServer(settings);
    // The key is db->path(), the same value TempDb and TempApp keep as their path, so
    // openDatabase, databaseArgument, ServerUser and dropServerDatabase all find this entry.
    serverFixtures().insert(db->path(), ServerFixture{settings, conf});
    return db;
}

void dropServerDatabase(const QString &path)
{
    // A path not in the registry, such as a SQLite file or a server database dropped already,
    // returns without doing anything.
    const auto it = serverFixtures().constFind(path);
    if (it == serverFixtures().constEnd())
        return;
    const QString name = it->settings.database;
    // The entry goes before the drop, so a drop that fails still leaves it unregistered.
    serverFixtures().erase(it);
    try {
        // FORCE ends any sessions still connected. Errors are swallowed because destructors call
        // this, and an exception leaving a destructor would end the program.
        onMaintenance(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    } catch (const DbError &) {
    }
}

QString copyTemplate(const QTemporaryDir &dir)
{
    // Every fixture has its own QTemporaryDir, so the fixed name never collides.
    const QString path = dir.filePath(QStringLiteral("JxcDb.db"));
    if (!QFile::copy(templateDatabase(), path))
        throw std::runtime_error("cannot copy the template database");
    // The copy gets owner read and write only, whatever the template's bits were; openAsViewer
    // later widens the read bits.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

TempDb::TempDb()
{
    // On the server, m_path is the connection's path and the registry key, not a file name.
    if (onServer()) {
        m_db = newServerDatabase(m_dir);
        m_path = m_db->path();
        return;
    }
    m_path = copyTemplate(m_dir);
    m_db = Database::open(m_path);
}

TempDb::~TempDb()
{
    // The connection closes before the drop. For a SQLite file, dropServerDatabase finds no entry,
    // and m_dir removes the file once the destructor body ends.
    m_db.reset();
    dropServerDatabase(m_path);
}

std::unique_ptr<Database> TempDb::openAnother() const
{
    // openDatabase maps the path back to the same server database or file, giving a second
    // independent connection.
    return openDatabase(m_path);
}

TempApp::TempApp()
{
    // programDir is the fixture's temporary folder, where newServerDatabase writes the settings
    // file.
    m_state.programDir = m_dir.path();
    if (onServer()) {
        m_state.Db_Jxc = newServerDatabase(m_dir);
        m_state.Str_DbPath = m_state.Db_Jxc->path();
        // Only this branch sets m_ownsServerDatabase, so only a TempApp that made a server
        // database drops it.
        m_ownsServerDatabase = true;
    } else {
        m_state.Str_DbPath = copyTemplate(m_dir);
        m_state.Db_Jxc = Database::open(m_state.Str_DbPath);
    }
    m_state.Str_UserName = QStringLiteral("System");
    m_state.Str_UserGroup = QStringLiteral("系统管理员组");
}

TempApp::TempApp(const QString &sameFile, std::unique_ptr<Database> connection)
{
    // The second constructor joins a database another TempApp made, as a second workstation would.
    m_state.Str_DbPath = sameFile;
    m_state.programDir = QFileInfo(sameFile).absolutePath();
    // A connection passed in is used as it is; otherwise openDatabase opens one for the same
    // database.
    m_state.Db_Jxc = connection ? std::move(connection) : openDatabase(sameFile);
    m_state.Str_UserName = QStringLiteral("System");
    m_state.Str_UserGroup = QStringLiteral("系统管理员组");
}

void openPeriod(AppState &app, int year, int month)
{
    // The period row gets the first day of the month, the month number, and the year as text; the
    // program state then mirrors it.
    app.db().exec(QStringLiteral("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID = '当前会计期'"),
                  {QDate(year, month, 1), month, QString::number(year)});
    app.Str_CurNd = QString::number(year);
    app.Int_CurQj = month;
    app.Str_CurQj = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    app.Date_CurQc = QDate(year, month, 1);
    // E.g. openPeriod(app, 2026, 2) gives Str_CurQj "02", Date_CurQc 2026-02-01 and Date_CurQm
    // 2026-02-28, the first of the next month less a day.
    app.Date_CurQm = app.Date_CurQc.addMonths(1).addDays(-1);
}

TempApp::~TempApp()
{
    // A TempApp made on another one's database returns here, leaving the database to its owner.
    if (!m_ownsServerDatabase)
        return;
    // The connection closes first, so this fixture has no session on the database it drops.
    m_state.Db_Jxc.reset();
    dropServerDatabase(m_state.Str_DbPath);
}

// An unregistered path gives a default ServerFixture from value(). The role is created through the
// maintenance database, since roles belong to the whole server.
ServerUser::ServerUser(const QString &path, const QStringList &grants)
    : m_database(serverFixtures().value(path).settings), m_name(serverName(QStringLiteral("user")))
{
    onMaintenance(QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_name));
    const auto db = Database::openServer(m_database);
    // Each grant is SQL with %1 where the role's name goes, run on the fixture's own database.
    for (const QString &grant : grants)
        db->exec(grant.arg(m_name));
}

ServerUser::~ServerUser()
{
    // Its grants keep the role; on a database dropped already there are none.
    try {
        // The two steps fail separately, so the role drop is still tried when the fixture's
        // database is gone.
        Database::openServer(m_database)->exec(QStringLiteral("DROP OWNED BY %1").arg(m_name));
    } catch (const DbError &) {
    }
    try {
        onMaintenance(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_name));
    } catch (const DbError &) {
    }
}

QString ServerUser::useIn(const QString &folder) const
{
    // A copy of the fixture's settings with the user swapped, so connections through the written
    // file log in as this role.
    ServerSettings as = m_database;
    as.user = m_name;
    return writeServerSettings(folder, as);
}

ViewingWays::ViewingWays(const QString &path)
{
    // The same refusal text serves the "kept for viewing" way on both engines.
    const QString notUpgraded = QStringLiteral("数据库尚未由其数据表的所有者升级，不能保存");
    // The lambda captures path and text by value, so it still works after the constructor has
    // returned.
    const auto keptForViewing = [path, notUpgraded] {
        auto db = openDatabase(path);
        db->keepForViewing(notUpgraded);
        return db;
    };
    if (!onServer()) {
        // SQLite offers two ways. refusedBeforeSending is false for the read-only file, and the
        // other entry keeps its default.
        m_ways = {{.name = "a file that cannot be written",
                   .refusal = QStringLiteral("数据库文件只读，不能保存"),
                   .refusedBeforeSending = false,
                   .open = [path] { return Database::openReadOnly(path); }},
                  {.name = "kept for viewing", .refusal = notUpgraded, .open = keptForViewing}};
        return;
    }
    // The role is held in a member, so it lives as long as the ways that log in as it; its
    // destructor drops the role and its grants.
    m_reader = std::make_unique<ServerUser>(
        path, QStringList{QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1")});
    // The settings file lands in m_desk's folder, and each open reads it again.
    const QString reader = m_reader->useIn(m_desk.path());
    const QString readOnly = QStringLiteral("数据库只读，不能保存");
    m_ways = {
        {.name = "a user who may only read",
         .refusal = readOnly,
         .open = [reader] { return Database::openServer(ServerSettings::readFile(reader)); }},
        // The database's setting reaches the sessions that begin while it holds: the one opened
        // here keeps it once it is taken back, and the fixture's later connections are as before.
        {.name = "read-only transactions",
         .refusal = readOnly,
         .open =
             [path] {
                 // The owner's connection learns the database name and switches the setting, so
                 // the setting has to be on before the viewer's session starts.
                 const auto owner = openDatabase(path);
                 const QString database = owner->scalar(QStringLiteral("SELECT current_database()")).toString();
                 const auto setReadOnly = [&](bool on) {
                     owner->exec((on ? QStringLiteral("ALTER DATABASE \"%1\" SET default_transaction_read_only = on")
                                     : QStringLiteral("ALTER DATABASE \"%1\" RESET default_transaction_read_only"))
                                     .arg(database));
                 };
                 // Order matters: on, open, then off. The off step also runs when the open throws,
                 // so the fixture does not stay read-only.
                 setReadOnly(true);
                 std::unique_ptr<Database> db;
                 try {
                     db = openDatabase(path);
                 } catch (...) {
                     setReadOnly(false);
                     throw;
                 }
                 setReadOnly(false);
                 return db;
             }},
        {.name = "kept for viewing", .refusal = notUpgraded, .open = keptForViewing},
    };
}

ViewingWays::~ViewingWays() = default;

// Resolution order: a registered server path uses its settings; a path whose file name matches the
// settings file's name is read as a settings file, e.g. one from ServerUser::useIn; anything else
// opens as a SQLite file.
std::unique_ptr<Database> openDatabase(const QString &path)
{
    const auto it = serverFixtures().constFind(path);
    if (it != serverFixtures().constEnd())
        return Database::openServer(it->settings);
    // fileName(QString()) is used only for its last part, the settings file's bare name.
    if (QFileInfo(path).fileName() == QFileInfo(ServerSettings::fileName(QString())).fileName())
        return Database::openServer(ServerSettings::readFile(path));
    return Database::open(path);
}

void withoutAdministratorRights(const std::function<void()> &f)
{
    // Without root, nobody stays null, no id changes, and f simply runs.
    const bool root = geteuid() == 0;
    const passwd *nobody = root ? getpwnam("nobody") : nullptr;
    if (root && (!nobody || setresuid(nobody->pw_uid, nobody->pw_uid, 0) != 0))
        throw std::runtime_error("cannot act as the user nobody");
    // Any exception from f is held until the ids are back, then thrown again.
    std::exception_ptr failure;
    try {
        f();
    } catch (...) {
        failure = std::current_exception();
    }
    // Back to the test's own account (the saved user id is still the administrator's).
    if (root && setresuid(0, 0, 0) != 0)
        std::abort();
    if (failure)
        std::rethrow_exception(failure);
}

std::unique_ptr<Database> openAsViewer(const QString &path)
{
    // folderWas is kept so the folder's permissions can be restored; the file keeps the read bits
    // added here.
    const QString folder = QFileInfo(path).absolutePath();
    const QFile::Permissions folderWas = QFile::permissions(folder);
    const QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions enter = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    // Adding read for everyone lets nobody open a file that copyTemplate left readable by its
    // owner only.
    QFile::setPermissions(path, QFile::permissions(path) | read);
    // As root the folder stays writable by its owner alone; as anyone else, by nobody.
    QFile::setPermissions(folder, read | enter | (geteuid() == 0 ? QFile::WriteOwner : QFile::Permissions()));
    std::unique_ptr<Database> db;
    std::exception_ptr failure;
    try {
        // As root, the open runs as nobody; otherwise it runs as the current user, with the folder
        // left unwritable.
        withoutAdministratorRights([&] { db = Database::open(path); });
    } catch (...) {
        failure = std::current_exception();
    }
    // Restored whether or not the open succeeded.
    QFile::setPermissions(folder, folderWas);
    if (failure)
        std::rethrow_exception(failure);
    return db;
}

QString databaseArgument(const QString &path)
{
    // Child programs get the settings file for server fixtures and the plain path for files.
    const auto it = serverFixtures().constFind(path);
    return it != serverFixtures().constEnd() ? it->settingsFile : path;
}

bool onServerEngine()
{
    return onServer();
}

bool holdsText(const QVariant &value)
{
    // True only for a non-null QString; numbers and byte arrays give false even when they convert
    // to text.
    return !value.isNull() && value.metaType() == QMetaType::fromType<QString>();
}

QStringList rowTexts(Database &db, const QString &sql, const QVariantList &params)
{
    QStringList out;
    // Each row becomes its fields joined by '|', with NULL for null values; e.g. (1, null, 'a')
    // gives "1|NULL|a".
    for (const Row &r : db.select(sql, params)) {
        QStringList fields;
        for (int i = 0; i < r.count(); ++i)
            fields.append(r.value(i).isNull() ? QStringLiteral("NULL") : r.value(i).toString());
        out.append(fields.join(u'|'));
    }
    return out;
}

namespace {

// `sql` with each value of `params` written in place of its "?", as the server's driver sends
// the values of a prepared statement it runs: text literals the server reads as the column's type.
QString withValuesWritten(const QString &sql, const QVariantList &params)
{
    // inText flips at every quote, so a ? inside a literal is copied as it is; a doubled quote
    // flips twice and stays inside. E.g. "a = ? AND b = 'x?'" with {5} gives "a = '5' AND b =
    // 'x?'".
    QString out;
    qsizetype next = 0;
    bool inText = false;
    for (const QChar c : sql) {
        if (c == u'\'')
            inText = !inText;
        if (c != u'?' || inText) {
            out.append(c);
            continue;
        }
        // Too few values and too many both throw, so each ? gets exactly one value.
        if (next >= params.size())
            throw std::runtime_error("a statement's value is missing");
        const QVariant &v = params[next++];
        // Nulls go in bare; dates go as quoted ISO text; anything else goes as quoted text with
        // quotes doubled, so O'Brien becomes 'O''Brien'.
        if (v.isNull())
            out.append(QStringLiteral("NULL"));
        else if (v.typeId() == QMetaType::QDate)
            out.append(u'\'' + v.toDate().toString(Qt::ISODate) + u'\'');
        else
            out.append(u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'');
    }
    if (next != params.size())
        throw std::runtime_error("a statement has more values than places for them");
    return out;
}

} // namespace

QStringList queryPlan(const Database &db, const QString &sql, const QVariantList &params)
{
    QStringList out;
    if (db.engine() == DbEngine::PostgreSQL) {
        // A server explains no statement whose values are bound.
        static const QRegularExpression indent(QStringLiteral("^\\s*(->\\s*)?"));
        // COSTS OFF leaves out the estimates, so the lines do not change with table statistics.
        for (const Row &r : db.select(QStringLiteral("EXPLAIN (COSTS OFF) ") + withValuesWritten(sql, params)))
            out.append(r.value(0).toString().remove(indent));
        return out;
    }
    // Only SQLite's detail column is kept, one entry per plan step.
    for (const Row &r : db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params))
        out.append(r.value(QStringLiteral("detail")).toString());
    return out;
}

void addTwoYearsOfSales(Database &db, int billsAMonth, int linesABill, const QString &goods, bool purchases)
{
    // Bills are numbered from 0 up to Months * billsAMonth - 1, and lines from 0 up to that times
    // linesABill - 1.
    constexpr int Months = 24;
    const QString prefix = purchases ? QStringLiteral("JB") : QStringLiteral("XB");
    const QString header = purchases ? QStringLiteral("Cg_jhd") : QStringLiteral("Xs_xsd");
    const QString key = purchases ? QStringLiteral("JHDH") : QStringLiteral("XSDH");
    // The number is made in SQL: 100000 + i as text without its leading character, e.g. i = 42
    // gives "00042" and XB00042. Numbers stay distinct while i is below 100000.
    const auto number = [&prefix](const QString &i) {
        return QStringLiteral("'%1' || substr(CAST(100000 + %2 AS TEXT), 2)").arg(prefix, i);
    };
    // The recursive CTE yields one row per bill, and every bill shares the same fixed codes and
    // staff name.
    db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, GZBH, %6) WITH RECURSIVE n(i) AS (SELECT 0 "
                           "UNION ALL SELECT i + 1 FROM n WHERE i < %7) SELECT %8, 0, 1, 'K01', 'Z01', '张三' FROM n")
                .arg(header, key, purchases ? QStringLiteral("JHLB") : QStringLiteral("XSLB"),
                     purchases ? QStringLiteral("JHZT") : QStringLiteral("XSZT"),
                     purchases ? QStringLiteral("CSBH") : QStringLiteral("KHBH"),
                     purchases ? QStringLiteral("JHRY") : QStringLiteral("XSRY"))
                .arg(Months * billsAMonth - 1)
                .arg(number(QStringLiteral("i"))));
    // The same five-digit form as the SQL number, so the text comparison in BETWEEN covers each
    // month's block.
    const auto bill = [&prefix](int i) { return prefix + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); };
    // Month m's block gets the tenth of the month m months after January 2003. With billsAMonth 3,
    // month 1 covers XB00003 to XB00005, dated 2003-02-10.
    for (int m = 0; m < Months; ++m)
        db.exec(QStringLiteral("UPDATE %1 SET KPRQ = ? WHERE %2 BETWEEN ? AND ?").arg(header, key),
                {QDate(2003, 1, 10).addMonths(m), bill(m * billsAMonth), bill((m + 1) * billsAMonth - 1)});
    db.exec(
        QStringLiteral("INSERT INTO %1 (%2, FLH, SPBH, HWMC, SL, DJ, JE, CBDJ, CBJE) WITH RECURSIVE n(i) "
                       "AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %3) SELECT %4, i % %5 + 1, %6, '仓库', "
                       "1, 100000, 100000, 60000, 60000 FROM n")
            .arg(purchases ? QStringLiteral("Cg_jhdmx") : QStringLiteral("Xs_xsdmx"), key)
            .arg(Months * billsAMonth * linesABill - 1)
            .arg(number(QStringLiteral("i / %1").arg(linesABill)))
            .arg(linesABill)
            .arg(goods));
    // A file is left without statistics, as the program's own are.
    if (db.engine() == DbEngine::PostgreSQL)
        db.exec(QStringLiteral("ANALYZE"));
}

QStringList tableRows(Database &db, const QString &table)
{
    // Sorting makes the result independent of the order the engine returns rows in.
    QStringList out = rowTexts(db, QStringLiteral("SELECT * FROM ") + table);
    out.sort();
    return out;
}

Row withoutRowNumber(Row row)
{
    // Only rows read on the server lose their rowid column; SQLite rows come back unchanged.
    const int i = row.indexOf(QStringLiteral("rowid"));
    if (onServer() && i >= 0)
        row.remove(i);
    return row;
}

void shortenLockWait(Database &db, int ms)
{
    // Both settings are in milliseconds and last only for this connection's session.
    if (db.engine() == DbEngine::PostgreSQL)
        db.exec(QStringLiteral("SET lock_timeout = %1").arg(ms));
    else
        db.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

struct WriterLockHolder::Holding {
    // held tells the constructor the transaction is open; release tells the thread to finish.
    std::promise<void> held, release;
    std::thread thread;
};

WriterLockHolder::WriterLockHolder(const QString &path) : m_holding(std::make_unique<Holding>())
{
    std::future<void> held = m_holding->held.get_future();
    // The thread reaches the Holding through a raw pointer, which stays valid because release()
    // joins the thread before m_holding can go.
    m_holding->thread = std::thread([this, path, h = m_holding.get(), released = m_holding->release.get_future()] {
        try {
            const std::unique_ptr<Database> workstation = openDatabase(path);
            Transaction tx(*workstation);
            // The transaction on its own connection holds the lock from here until the thread
            // leaves its scope.
            h->held.set_value();
            // Short of the program's eight seconds: a step that waits gets the lock before it
            // gives up, and shows that it waited.
            if (released.wait_for(std::chrono::seconds(6)) == std::future_status::timeout)
                m_unasked = true;
        } catch (...) {
            // A failure to open or begin reaches the constructor through held.
            h->held.set_exception(std::current_exception());
        }
    });
    try {
        // The constructor returns only once the lock is held. On failure it joins the thread
        // before rethrowing, since a joinable std::thread being destroyed would end the program.
        held.get();
    } catch (...) {
        m_holding->thread.join();
        throw;
    }
}

WriterLockHolder::~WriterLockHolder()
{
    release();
}

void WriterLockHolder::release()
{
    // A thread already joined returns at once, so calling release() again is harmless, and the
    // promise is only set once.
    if (!m_holding->thread.joinable())
        return;
    m_holding->release.set_value();
    m_holding->thread.join();
}

struct BusyWriters::Writing {
    // stop asks the writers to finish after their current save; committed counts commits across
    // all writers.
    std::atomic<bool> stop = false;
    std::atomic<int> committed = 0;
    // mutex guards errors, which writer threads append to and errors() reads.
    mutable std::mutex mutex;
    QString errors;
    std::vector<std::thread> threads;
};

BusyWriters::BusyWriters(const QString &path, int count, LockHold hold) : m_writing(std::make_unique<Writing>())
{
    // Each crowd of writers writes staff codes of its own, so that one test may start several.
    static std::atomic<int> crowds = 0;
    // Codes look like W2-0-17: crowd 2, writer 0, attempt 17. n also rises on retried attempts, so
    // no code is written twice.
    const int crowd = ++crowds;
    std::vector<std::future<void>> connected;
    for (int i = 0; i < count; ++i) {
        // Each writer has its own promise, which reports whether its connection opened.
        auto started = std::make_shared<std::promise<void>>();
        connected.push_back(started->get_future());
        m_writing->threads.emplace_back(
            [w = m_writing.get(), path, started, hold, code = QStringLiteral("W%1-%2-").arg(crowd).arg(i)] {
                std::minstd_rand random{std::random_device{}()};
                std::unique_ptr<Database> workstation;
                try {
                    workstation = openDatabase(path);
                    started->set_value();
                } catch (...) {
                    started->set_exception(std::current_exception());
                    return;
                }
                for (int n = 0; !w->stop; ++n) {
                    try {
                        Transaction tx(*workstation);
                        workstation->exec(QStringLiteral("INSERT INTO JcxxZy (GZBH, ZYXM) VALUES (?, ?)"),
                                          {code + QString::number(n), QStringLiteral("忙")});
                        // The rest of the save's statements, each a round trip away.
                        if (hold.mostMs > 0)
                            std::this_thread::sleep_for(std::chrono::milliseconds(
                                hold.leastMs + int(random() % unsigned(hold.mostMs - hold.leastMs + 1))));
                        tx.commit();
                        ++w->committed;
                        // A file keeps no queue of writers: one that began its next save the moment
                        // it committed would take the lock again before any other's retry came, and
                        // keep it for good. Between two saves a workstation takes a moment, a few of
                        // the others' retries long, and the lock goes round.
                        if (hold.mostMs > 0 && workstation->engine() == DbEngine::SQLite)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    } catch (const DbError &e) {
                        // Only a lock timeout is retried; any other database error is recorded and
                        // ends this writer.
                        if (e.kind() == DbErrorKind::Locked)
                            continue; // another writer's turn came first for a whole timeout
                        const std::lock_guard lock(w->mutex);
                        w->errors += e.text() + u'\n';
                        return;
                    }
                }
            });
    }
    try {
        // All connections must open first. If any fails, every writer is stopped and joined before
        // the error goes on.
        for (std::future<void> &c : connected)
            c.get();
    } catch (...) {
        m_writing->stop = true;
        for (std::thread &t : m_writing->threads)
            t.join();
        throw;
    }
    // Under way: as many saves done as there are writers (or a failure to report).
    QElapsedTimer waited;
    waited.start();
    // The wait polls every millisecond and gives up after 60 s without throwing, so callers check
    // committed() and errors() themselves.
    while (committed() < count && errors().isEmpty() && waited.elapsed() < 60000)
        QThread::msleep(1);
}

BusyWriters::~BusyWriters()
{
    // Each thread sees stop at the start of its next save, so it finishes the one under way before
    // it is joined.
    m_writing->stop = true;
    for (std::thread &t : m_writing->threads)
        t.join();
}

int BusyWriters::committed() const
{
    return m_writing->committed;
}

QString BusyWriters::errors() const
{
    const std::lock_guard lock(m_writing->mutex);
    return m_writing->errors;
}

LongestPause::LongestPause()
{
    m_since.start();
    // The timer fires only while the event loop runs, so a tick gap much longer than 5 ms shows
    // how long the loop was blocked.
    m_tick.setInterval(5);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_since.restart()); });
    m_tick.start();
}

int writerLockWaiters(Database &db)
{
    // SQLite has no pg_locks, so the count there is always 0.
    if (db.engine() != DbEngine::PostgreSQL)
        return 0;
    // The writer lock is the only advisory lock the program takes.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND "
                               "database = (SELECT oid FROM pg_database WHERE datname = current_database())"))
        .toInt();
}

int serverSessions(Database &db)
{
    if (db.engine() != DbEngine::PostgreSQL)
        return 0;
    // Workstations only: the server's own workers (autovacuum) come and go on the database too.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                               "backend_type = 'client backend'"))
        .toInt();
}

bool waitForServerSessions(Database &db, int sessions)
{
    QElapsedTimer waited;
    waited.start();
    // Polls every 2 ms until the count is at or below sessions; returns false after 60 s.
    while (serverSessions(db) > sessions) {
        if (waited.elapsed() > 60000)
            return false;
        QThread::msleep(2);
    }
    return true;
}

QString binDir()
{
    // JXC_BIN_DIR, when set, overrides the test program's own folder.
    const QByteArray env = qgetenv("JXC_BIN_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath();
}

QString serverScript(const QString &commands, const QProcessEnvironment &environment, const QString &folder)
{
    QProcess p;
    p.setProcessEnvironment(environment);
    // bash gets the script's path as $0 and folder as $1. PG_SERVER_DIR is exported for a
    // non-empty folder and unset otherwise, so an inherited value cannot leak in; the script is
    // sourced before commands run.
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"),
             QStringLiteral("if [ -n \"$1\" ]; then export PG_SERVER_DIR=\"$1\"; else unset PG_SERVER_DIR; fi; "
                            "source \"$0\" && ") +
                 commands,
             QStringLiteral(JXC_SOURCE_DIR "/scripts/pg-server.sh"), folder});
    // A script still running when given up on is ended and counts as failed: read then, its exit
    // status would still be the one of a clean end.
    const bool ended = p.waitForFinished(300000);
    // The error text is taken before the kill.
    const QString unended = ended ? QString() : u'\n' + p.errorString();
    if (!ended) {
        p.kill();
        p.waitForFinished(-1);
    }
    // Any timeout, crash or non-zero exit throws, with the commands and the script's error output
    // in the message.
    if (!ended || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + unended;
        throw std::runtime_error((QStringLiteral("scripts/pg-server.sh: ") + commands + u'\n' + why).toStdString());
    }
    // The trimmed output is the result; OwnServer takes the server's folder from it.
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

namespace {

// Runs `commands` as serverScript() does, in this program's environment.
QString onServerScript(const QString &commands, const QString &folder = QString())
{
    return serverScript(commands, QProcessEnvironment::systemEnvironment(), folder);
}

} // namespace

// pg_server_start's output, the server's folder, becomes m_dir; restart, crash and stop pass it
// back as PG_SERVER_DIR.
OwnServer::OwnServer() : m_dir(onServerScript(QStringLiteral("pg_server_start && printf '%s' \"$PG_SERVER_DIR\""))) {}

OwnServer::~OwnServer()
{
    try {
        onServerScript(QStringLiteral("pg_server_stop"), m_dir);
    } catch (const std::exception &) {
        // pg_server_stop never fails; a shell that would not run leaves a folder in /tmp.
    }
}

ServerSettings OwnServer::settings(const QString &database) const
{
    ServerSettings s;
    // A folder as host makes the PostgreSQL client connect through the socket in that folder.
    s.host = m_dir;
    s.user = QStringLiteral("jxc");
    s.database = database;
    return s;
}

void OwnServer::restart()
{
    onServerScript(QStringLiteral("pg_server_restart"), m_dir);
}

void OwnServer::crash()
{
    // The same restart as restart(), with the immediate argument.
    onServerScript(QStringLiteral("pg_server_restart immediate"), m_dir);
}

QList<WorkerReport> runApprovalWorkers(const QString &path, int count, int seconds)
{
    // The worker program has to be in binDir().
    const QString program = QDir(binDir()).filePath(QStringLiteral("test_approval_worker"));
    // Each worker writes to files, not pipes: a pipe nobody reads while the first worker is
    // waited for fills up on a long run and holds the others up in the middle of their work.
    QTemporaryDir outputs;
    const auto output = [&outputs](int i, const char *kind) {
        return outputs.filePath(QStringLiteral("%1.%2").arg(i).arg(QLatin1String(kind)));
    };
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < count; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->setStandardOutputFile(output(i, "out"));
        workers.back()->setStandardErrorFile(output(i, "err"));
        // Every worker starts before any is waited for, so they run at the same time; each gets
        // the database argument, the run length, and a number 1000 + i of its own.
        workers.back()->start(program, {databaseArgument(path), QString::number(seconds), QString::number(1000 + i)});
    }
    const auto readAll = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QList<WorkerReport> out;
    for (int i = 0; i < count; ++i) {
        QProcess *p = workers[std::size_t(i)].get();
        WorkerReport r;
        // Each worker gets seconds + 60 s. exitCode is taken only after a normal exit; otherwise
        // the report keeps its default.
        if (p->waitForFinished((seconds + 60) * 1000) && p->exitStatus() == QProcess::NormalExit) {
            r.exitCode = p->exitCode();
        } else {
            // Ended before its files are read, so that nothing more comes into them.
            p->kill();
            p->waitForFinished(-1);
        }
        r.errors = readAll(output(i, "err"));
        // Lines without a leading '#' are numbers. A '#' line holds key-value pairs after its
        // first word, e.g. "# approvals 12 longest-wait-ms 340" gives 12 approvals and 340 ms;
        // unknown keys are ignored.
        for (const QString &line : readAll(output(i, "out")).split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(u'#')) {
                r.numbers << line;
                continue;
            }
            const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
            for (int k = 1; k + 1 < f.size(); k += 2) {
                const qint64 v = f[k + 1].toLongLong();
                if (f[k] == u"longest-wait-ms")
                    r.longestWaitMs = v;
                else if (f[k] == u"approvals")
                    r.approvals = int(v);
                else if (f[k] == u"reversals")
                    r.reversals = int(v);
                else if (f[k] == u"refusals")
                    r.refusals = int(v);
            }
        }
        out << r;
    }
    return out;
}

QStringList databaseFileNames(const QString &path)
{
    // For the file and its -wal, -shm and -journal companions, it lists three spellings: the plain
    // path, the path through ../folder/, and a link-NAME symlink beside it. For /t/a/JxcDb.db
    // these are /t/a/JxcDb.db, /t/a/../a/JxcDb.db and /t/a/link-JxcDb.db, twelve names in all.
    const QFileInfo database(path);
    const QDir folder = database.absoluteDir();
    QStringList names;
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        const QString name = database.fileName() + suffix;
        const QString link = folder.filePath(QStringLiteral("link-") + name);
        // isSymLink holds even for a link whose file does not exist yet, so links made by an
        // earlier call are reused rather than made again.
        if (!QFileInfo(link).isSymLink() && !QFile::link(folder.filePath(name), link))
            throw std::runtime_error("cannot make a link beside the database file");
        names << folder.filePath(name) << folder.filePath(QStringLiteral("../%1/%2").arg(folder.dirName(), name))
              << link;
    }
    return names;
}

bool holdsDatabaseLocks(const QString &path)
{
    // SQLite keeps the shared memory beside the file a link leads to.
    const QString file = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, which counts as no locks.
    if (file.isEmpty())
        return false;
    const qint64 own = QCoreApplication::applicationPid();
    const auto holds = [own](const QString &name) {
        const std::optional<QList<FileLock>> locks = fileLocks(name);
        // An empty optional from fileLocks counts as no locks held.
        return locks && std::any_of(locks->cbegin(), locks->cend(), [own](const FileLock &l) { return l.pid == own; });
    };
    // Both the file and its -shm companion must show a lock held by this process.
    return holds(file) && holds(file + QStringLiteral("-shm"));
}

LinkedFolder::LinkedFolder(const QString &far)
{
    // The root is canonical, so symlinks in the temporary folder's own path cannot change later
    // comparisons of paths.
    const QString root = QFileInfo(m_root.path()).canonicalFilePath();
    m_work = root + QStringLiteral("/work");
    // A far folder that does not exist gives an empty canonical path.
    m_far = far.isEmpty() ? root + QStringLiteral("/far") : QFileInfo(far).canonicalFilePath();
    // work/lnk is a symlink to inner(); work/sub is a plain folder.
    if (!QDir().mkpath(m_work + QStringLiteral("/sub")) || !QDir().mkpath(inner()) ||
        !QFile::link(inner(), m_work + QStringLiteral("/lnk")))
        throw std::runtime_error("cannot lay out the linked folders");
}

QString PathShape::pathTo(const LinkedFolder &folders, const QString &file) const
{
    QString out = path;
    // E.g. "WORK/lnk/../NAME" with JxcDb.db becomes "<work>/lnk/../JxcDb.db".
    out.replace(QStringLiteral("NAME"), file).replace(QStringLiteral("WORK"), folders.work());
    // The link's target, lnk/../file, is relative, so it resolves from work through lnk and then
    // up; once made, the link is kept for later calls.
    if (linkToFile && !QFileInfo(QDir(folders.work()).filePath(out)).isSymLink() &&
        !QFile::link(QStringLiteral("lnk/../") + file, QDir(folders.work()).filePath(out)))
        throw std::runtime_error("cannot make the link to the file");
    return out;
}

QString PathShape::landsAt(const LinkedFolder &folders, const QString &file) const
{
    // Which folder a shape's path is expected to reach once the file system resolves it.
    const QString folder = lands == Folder::Work  ? folders.work()
                           : lands == Folder::Far ? folders.far()
                                                  : folders.inner();
    return folder + u'/' + file;
}

const QList<PathShape> &pathShapes()
{
    using F = PathShape::Folder;
    // Built once on the first call; only the plain folder case ends in work, since sub is a real
    // folder.
    static const QList<PathShape> shapes{
        {.name = "a link to a folder, then ..", .path = QStringLiteral("lnk/../NAME"), .lands = F::Far},
        {.name = "the same from the root", .path = QStringLiteral("WORK/lnk/../NAME"), .lands = F::Far},
        {.name = "a link to a folder, then .", .path = QStringLiteral("lnk/./NAME"), .lands = F::Inner},
        {.name = "a plain folder, then ..", .path = QStringLiteral("sub/../NAME"), .lands = F::Work},
        {.name = "a link to the file", .path = QStringLiteral("link-NAME"), .lands = F::Far, .linkToFile = true},
    };
    return shapes;
}

InFolder::InFolder(const QString &current) : m_before(QDir::currentPath())
{
    // A constructor that throws never runs the destructor, so there is no folder to restore.
    if (!QDir::setCurrent(current))
        throw std::runtime_error("cannot enter the folder");
}

InFolder::~InFolder()
{
    QDir::setCurrent(m_before);
}

QByteArray makeOtherBook(const QString &path)
{
    // A fresh copy of the template, with owner-only permissions like a fixture's.
    if (!QFile::copy(templateDatabase(), path))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        const std::unique_ptr<Database> db = Database::open(path);
        // The extra user row makes this book's content differ from a fixture's database.
        db->exec(QStringLiteral("INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES ('99', '别的账本', '')"));
        // DELETE journal mode puts the whole database in the one file. SQLite returns the mode in
        // force, so anything other than "delete" throws.
        const std::optional<Row> mode = db->selectOne(QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (!mode || mode->value(0).toString() != QStringLiteral("delete"))
            throw std::runtime_error("cannot leave the log's mode");
    }
    // The inner block has already closed the connection, so the bytes read are the finished file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the other book");
    return f.readAll();
}

} // namespace jxc::test
