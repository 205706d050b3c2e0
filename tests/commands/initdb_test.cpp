// jxc-initdb as an operator runs it: its options, what it says, and what it refuses.
#include "commandrun.h"

#include "core/database.h"
#include "core/loginservice.h"
#include "core/passwordhash.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <stdio.h> // rename
#include <unistd.h>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;
using test::CommandRun;

namespace {

CommandRun initdb(const QStringList &arguments, const QString &workDir = QString(),
                  const QByteArray &input = QByteArray())
{
    return test::runCommand(u"jxc-initdb"_s, arguments, workDir, input);
}

QString thisMonth()
{
    const QDate today = QDate::currentDate();
    return u"%1年%2月"_s.arg(today.year()).arg(today.month());
}

} // namespace

TEST(InitDb, HelpPrintsTheUsageAndMakesNothing)
{
    for (const QString &option : {u"--help"_s, u"-h"_s, u"x.db --help"_s}) {
        SCOPED_TRACE(option.toStdString());
        QTemporaryDir dir;
        const CommandRun r = initdb(option.split(u' '), dir.path());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(u"用法：jxc-initdb 数据库文件"_s)) << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

TEST(InitDb, RefusesWhatIsNoOptionWithoutMakingAFile)
{
    struct Case {
        QStringList arguments;
        QString says;
    };
    const Case cases[] = {
        {.arguments = {u"--hlep"_s}, .says = u"jxc-initdb：不认识的选项：--hlep"_s},
        {.arguments = {u"-x"_s, u"a.db"_s}, .says = u"jxc-initdb：不认识的选项：-x"_s},
        {.arguments = {u"a.db"_s, u"--system-password=1"_s},
         .says = u"jxc-initdb：不认识的选项：--system-password=1"_s},
        // The password never comes from the command line.
        {.arguments = {u"a.db"_s, u"--system-password"_s, u"秘密"_s}, .says = u"jxc-initdb：参数个数不对"_s},
        {.arguments = {u"--system-password"_s, u"--system-password"_s, u"a.db"_s},
         .says = u"jxc-initdb：选项 --system-password 只能给一次"_s},
        {.arguments = {u""_s}, .says = u"jxc-initdb：数据库文件名不能为空"_s},
        {.arguments = {u"sub/"_s}, .says = u"jxc-initdb：数据库文件名不能为空"_s},
        {.arguments = {u"--server"_s, u"a.conf"_s, u"--server"_s, u"b.conf"_s},
         .says = u"jxc-initdb：选项 --server 只能给一次"_s},
        {.arguments = {}, .says = u"jxc-initdb：参数个数不对"_s},
        {.arguments = {u"a.db"_s, u"b.db"_s}, .says = u"jxc-initdb：参数个数不对"_s},
        {.arguments = {u"--server"_s, u"a.conf"_s, u"a.db"_s}, .says = u"jxc-initdb：参数个数不对"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QTemporaryDir dir;
        const CommandRun r = initdb(c.arguments, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith(c.says + u'\n')) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u"用法：jxc-initdb"_s));
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

TEST(InitDb, SaysInOneLineWhatItMadeAndNeverOverwrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"JxcDb.db"_s);
    CommandRun r = initdb({path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"已新建数据库文件 %1：管理员用户 System（密码为空），当前会计期 %2。\n"_s.arg(path, thisMonth()));
    EXPECT_TRUE(r.err.isEmpty());

    // The password as the first line of standard input, read as UTF-8.
    const QString other = dir.filePath(u"other.db"_s);
    r = initdb({u"--system-password"_s, other}, QString(), "秘密 1\r\nnot this\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              u"已新建数据库文件 %1：管理员用户 System（密码已设定），当前会计期 %2。\n"_s.arg(other, thisMonth()));
    EXPECT_TRUE(PasswordHash::verify(
        Database::open(other)->scalar(u"SELECT \"KEY\" FROM FZUSE WHERE USENAME = 'System'"_s), u"秘密 1"_s));

    // No password read: nothing made.
    const QString none = dir.filePath(u"none.db"_s);
    r = initdb({none, u"--system-password"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, u"jxc-initdb：没有读到密码，未作改动\n"_s);
    EXPECT_FALSE(QFileInfo::exists(none));

    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Refused before a password is asked for.
    for (const QStringList &again : {QStringList{path}, QStringList{path, u"--system-password"_s}}) {
        r = initdb(again, QString(), "x\n");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, u"jxc-initdb：文件已存在，未作改动：%1\n"_s.arg(path));
        EXPECT_TRUE(r.out.isEmpty());
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// SQLite keeps a log and a shared-memory file beside the database, named as it is with "-wal" and
// "-shm" after it. A name with no room left for those in the folder is refused before anything is
// made, saying why: the file could never be opened. A name just short enough is made, and opens.
TEST(InitDb, RefusesANameWithoutRoomForTheLogBesideIt)
{
    const long longest = ::pathconf(QFile::encodeName(QDir::tempPath()).constData(), _PC_NAME_MAX);
    ASSERT_GT(longest, 8);
    const int fits = int(longest) - 4; // bytes, with room for "-wal"
    struct Case {
        const char *name;
        QString file;
        bool made;
    };
    const Case cases[] = {
        {.name = "room for the log", .file = QString(fits, u'a'), .made = true},
        {.name = "a byte too long", .file = QString(fits + 1, u'a'), .made = false},
        {.name = "as long as the folder takes", .file = QString(int(longest), u'a'), .made = false},
        {.name = "few characters of many bytes", .file = QString((fits + 3) / 3, QChar(u'库')), .made = false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.file);
        const CommandRun r = initdb({path});
        if (!c.made) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err, u"jxc-initdb：数据库文件名太长，不能新建：%1\n"
                             u"数据库文件旁边要有它的日志文件（文件名后加 -wal、-shm），所以文件名最长 %2 个字节。\n"_s
                                 .arg(path)
                                 .arg(fits));
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Opened and written, with its log beside it, by the program and by its commands.
        const std::unique_ptr<Database> db = Database::open(path);
        Transaction tx(*db);
        db->exec(u"INSERT INTO Kc_hwmc (HWMC) VALUES (?)"_s, {u"柜台"_s});
        tx.commit();
        EXPECT_TRUE(QFileInfo::exists(path + u"-wal"_s));
        const CommandRun listed = test::runCommand(u"jxc-cashier"_s, {path, u"list"_s});
        EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    }
}

namespace {

// What a folder holds, entry by entry, hidden ones too: a file's bytes, where a link points (a link
// pointing nowhere as well), or a folder.
QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> out;
    for (const QFileInfo &entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        QFile f(entry.filePath());
        out.insert(entry.fileName(), entry.isSymLink() ? "link to " + QFile::encodeName(entry.symLinkTarget())
                                     : entry.isDir()   ? QByteArray("folder")
                                     : f.open(QIODevice::ReadOnly) ? "file " + f.readAll()
                                                                   : QByteArray("unreadable"));
    }
    return out;
}

// Writes `bytes` to the new file `path`.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(bytes) == bytes.size();
}

// What a program working on an earlier book left beside its file when it ended without closing
// (a crash, a power cut): its log, holding the last receipt number 777 of the till machine LS, and
// the log's shared memory, made in `folder` as NAME-wal and NAME-shm.
void leaveLogOfAnEarlierBook(const QString &folder, const QString &name)
{
    QTemporaryDir earlier;
    const QString book = earlier.filePath(u"JxcDb.db"_s);
    SchemaInstaller::createDatabase(book, QString(), QDate(2026, 11, 1));
    const std::unique_ptr<Database> db = Database::open(book);
    Transaction tx(*db);
    db->exec(u"UPDATE XSPOS_SZ SET LSDH = 777 WHERE LSQZ = 'LS'"_s);
    tx.commit();
    // Taken while the program still works on the book: the log is not folded in yet.
    for (const QString &suffix : {u"-wal"_s, u"-shm"_s})
        ASSERT_TRUE(QFile::copy(book + suffix, QDir(folder).filePath(name + suffix))) << suffix.toStdString();
}

// A database file, for a folder that holds one.
QByteArray aDatabase()
{
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"X.db"_s);
        SchemaInstaller::createDatabase(path, QString(), QDate(2026, 12, 1));
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return bytes;
}

// What jxc-initdb says when a file lies under a name SQLite keeps beside the database it would
// make (`file`), and when the name asked for (`path`) is one SQLite keeps beside the database
// `database`.
QString logNameTaken(const QStringList &files)
{
    return u"jxc-initdb：已有文件用着新数据库的日志文件名，未作改动：%1\n"
           u"数据库的日志文件就是文件名后加 -wal、-shm、-journal 的文件。新数据库第一次打开时会把它当作自己的日志："
           u"读入其中以前的数据，或者把它删除。不再需要的话，先把它移走或删除，再新建。\n"_s.arg(files.join(u'、'));
}

QString nameOfALog(const QString &path, const QString &database)
{
    return u"jxc-initdb：这个文件名是数据库 %2 的日志文件名，未作改动：%1\n"
           u"打开 %2 时会把这个文件当作它的日志：把它删除，或者别的程序因此打不开 %2。请换一个文件名。\n"_s.arg(
               path, database);
}

} // namespace

// SQLite takes the files beside a database named as it is with "-wal", "-shm" and "-journal"
// after it for the database's own log, the log's shared memory and its rollback journal. A
// database made beside such a file left by an earlier one would take that book's changes in at
// its first opening, or be spoiled by them; a file of another kind there would be deleted. A
// name that is such a file of a database beside it would be taken, locked out or deleted by
// whatever opens that database. Each is refused, saying which file lies there and why, before
// the password is asked for, and everything in the folder stays as it was: nothing made (not
// even the temporary file), nothing deleted, nothing changed.
TEST(InitDb, RefusesWhereAnotherDatabasesFilesLie)
{
    struct Case {
        const char *name;
        std::function<void(const QString &folder)> lay;     // what lies in the folder beforehand
        QString file;                                       // the name asked for
        std::function<QString(const QString &folder)> says; // the refusal; empty when it is made
    };
    const auto in = [](const QString &folder, const QString &name) { return QDir(folder).filePath(name); };
    const auto database = [&](const QString &name) {
        return [&in, name](const QString &folder) { ASSERT_TRUE(writeFile(in(folder, name), aDatabase())); };
    };
    const auto besideIt = [&in](const QStringList &names) {
        return [&in, names](const QString &folder) {
            QStringList files;
            for (const QString &name : names)
                files << in(folder, name);
            return logNameTaken(files);
        };
    };
    const auto logOf = [&in](const QString &name, const QString &of) {
        return [&in, name, of](const QString &folder) { return nameOfALog(in(folder, name), in(folder, of)); };
    };
    const Case cases[] = {
        {.name = "the log and its shared memory of an earlier book",
         .lay = [](const QString &folder) { leaveLogOfAnEarlierBook(folder, u"JxcDb.db"_s); },
         .file = u"JxcDb.db"_s,
         .says = besideIt({u"JxcDb.db-wal"_s, u"JxcDb.db-shm"_s})},
        {.name = "the log alone",
         .lay = [&in](const QString &folder) { ASSERT_TRUE(writeFile(in(folder, u"JxcDb.db-wal"_s), "log")); },
         .file = u"JxcDb.db"_s,
         .says = besideIt({u"JxcDb.db-wal"_s})},
        {.name = "an empty shared-memory file",
         .lay = [&in](const QString &folder) { ASSERT_TRUE(writeFile(in(folder, u"JxcDb.db-shm"_s), {})); },
         .file = u"JxcDb.db"_s,
         .says = besideIt({u"JxcDb.db-shm"_s})},
        {.name = "a document under the journal's name",
         .lay =
             [&in](const QString &folder) {
                 ASSERT_TRUE(writeFile(in(folder, u"账本.db-journal"_s), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"));
             },
         .file = u"账本.db"_s,
         .says = besideIt({u"账本.db-journal"_s})},
        {.name = "a link pointing nowhere under the log's name",
         .lay =
             [&in](const QString &folder) {
                 ASSERT_TRUE(QFile::link(in(folder, u"gone"_s), in(folder, u"JxcDb.db-wal"_s)));
             },
         .file = u"JxcDb.db"_s,
         .says = besideIt({u"JxcDb.db-wal"_s})},
        {.name = "the log's name of a database beside it",
         .lay = database(u"X.db"_s),
         .file = u"X.db-wal"_s,
         .says = logOf(u"X.db-wal"_s, u"X.db"_s)},
        {.name = "the shared memory's name of a database beside it",
         .lay = database(u"X.db"_s),
         .file = u"X.db-shm"_s,
         .says = logOf(u"X.db-shm"_s, u"X.db"_s)},
        {.name = "the journal's name of a database beside it",
         .lay = database(u"X.db"_s),
         .file = u"X.db-journal"_s,
         .says = logOf(u"X.db-journal"_s, u"X.db"_s)},
        {.name = "the journal's name of a link pointing nowhere",
         .lay =
             [&in](const QString &folder) { ASSERT_TRUE(QFile::link(in(folder, u"gone"_s), in(folder, u"X.db"_s))); },
         .file = u"X.db-journal"_s,
         .says = logOf(u"X.db-journal"_s, u"X.db"_s)},
        // Made: nothing beside the name, the files of a database of another name beside it, and
        // a name ending as a log's does with no database of the rest of the name beside it.
        {.name = "nothing beside it", .lay = [](const QString &) {}, .file = u"JxcDb.db"_s, .says = {}},
        {.name = "another database's log beside it",
         .lay = [](const QString &folder) { leaveLogOfAnEarlierBook(folder, u"Old.db"_s); },
         .file = u"JxcDb.db"_s,
         .says = {}},
        {.name = "a log's name with no database of that name",
         .lay = database(u"Y.db"_s),
         .file = u"X.db-wal"_s,
         .says = {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_NO_FATAL_FAILURE(c.lay(dir.path()));
        const QMap<QString, QByteArray> before = folderContents(dir.path());
        const QString path = dir.filePath(c.file);
        if (c.says) {
            // Refused before the password is asked for: none is given.
            const CommandRun r = initdb({path, u"--system-password"_s});
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err.toStdString(), c.says(dir.path()).toStdString());
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            EXPECT_EQ(folderContents(dir.path()), before);
            continue;
        }
        const CommandRun r = initdb({path});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(u"已新建数据库文件 %1："_s.arg(path))) << r.out.toStdString();
        QMap<QString, QByteArray> after = folderContents(dir.path());
        EXPECT_TRUE(after.remove(c.file)) << "made";
        EXPECT_EQ(after, before);
    }
}

// The password given is the one the log-in takes: blanks around it go as the log-in drops them,
// and a control character, which no log-in box can hold, is refused before anything is made.
TEST(InitDb, StoresThePasswordTheLogInAccepts)
{
    struct Case {
        QByteArray input;
        int exitCode;
        QString says;       // the one line said, on standard output when made, else on standard error
        QStringList logsIn; // passwords typed at the log-in that it accepts
        QStringList refused;
    };
    const Case cases[] = {
        {.input = " secret \n",
         .exitCode = 0,
         .says = u"密码已设定"_s,
         .logsIn = {u"secret"_s, u" secret"_s},
         .refused = {u"secre"_s, QString()}},
        {.input = "秘 密\n", .exitCode = 0, .says = u"密码已设定"_s, .logsIn = {u"秘 密"_s}, .refused = {u"秘密"_s}},
        // Blanks alone are no password, as the log-in reads them.
        {.input = "   \n", .exitCode = 0, .says = u"密码为空"_s, .logsIn = {QString(), u"  "_s}, .refused = {u"x"_s}},
        {.input = "se\tcret\n",
         .exitCode = 1,
         .says = u"jxc-initdb：密码不能含控制字符，未作改动\n"_s,
         .logsIn = {},
         .refused = {}},
        {.input = "\x1b[31mred\n",
         .exitCode = 1,
         .says = u"jxc-initdb：密码不能含控制字符，未作改动\n"_s,
         .logsIn = {},
         .refused = {}},
        {.input = QByteArray("a\0b\n", 4),
         .exitCode = 1,
         .says = u"jxc-initdb：密码不能含控制字符，未作改动\n"_s,
         .logsIn = {},
         .refused = {}},
        {.input = "del\x7f\n",
         .exitCode = 1,
         .says = u"jxc-initdb：密码不能含控制字符，未作改动\n"_s,
         .logsIn = {},
         .refused = {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(u"JxcDb.db"_s);
        const CommandRun r = initdb({path, u"--system-password"_s}, QString(), c.input);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_EQ(r.err, c.says);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
            continue;
        }
        EXPECT_TRUE(r.out.contains(u"（%1）"_s.arg(c.says))) << r.out.toStdString();
        const std::unique_ptr<Database> db = Database::open(path);
        const LoginService login(*db);
        for (const QString &typed : c.logsIn)
            EXPECT_EQ(login.login(u"System"_s, typed).outcome, LoginService::Outcome::Accepted) << typed.toStdString();
        for (const QString &typed : c.refused)
            EXPECT_EQ(login.login(u"System"_s, typed).outcome, LoginService::Outcome::WrongPassword)
                << typed.toStdString();
    }
}

namespace {

// The tables of a database and the rows each holds: "TABLE rows".
QStringList tableRows(Database &db)
{
    QStringList out;
    for (const QString &table : SchemaInstaller::tableNames())
        out << u"%1 %2"_s.arg(table).arg(db.hasTable(table) ? db.scalar(u"SELECT count(*) FROM %1"_s.arg(table)).toInt()
                                                            : -1);
    return out;
}

// What a database made on the file holds, table by table, made once in this process.
const QStringList &completeTableRows()
{
    static const QStringList rows = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"reference.db"_s);
        SchemaInstaller::createDatabase(path, QString(), QDate(2026, 12, 1));
        return tableRows(*Database::open(path));
    }();
    return rows;
}

// A database at `path` is whole: every table with its seed rows, the administrator's password
// set, and a sound file.
::testing::AssertionResult complete(const QString &path)
{
    try {
        auto db = Database::open(path);
        if (const QStringList rows = tableRows(*db); rows != completeTableRows())
            return ::testing::AssertionFailure() << "tables and rows: " << rows.join(u", ").toStdString();
        if (!PasswordHash::verify(db->scalar(u"SELECT \"KEY\" FROM FZUSE WHERE USENAME = 'System'"_s), QString()))
            return ::testing::AssertionFailure() << "no password for System";
        if (!db->quickCheck())
            return ::testing::AssertionFailure() << "damaged";
    } catch (const DbError &e) {
        return ::testing::AssertionFailure() << e.text().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The files in `folder` other than the database `name` and the temporary files a stopped run
// leaves beside it (".NAME.tmp-PID-XXXXXXXX", with SQLite's files named after it).
QStringList strangers(const QString &folder, const QString &name)
{
    const QRegularExpression leftover(
        u"^\\.%1\\.tmp-\\d+-[0-9a-f]{8}(-wal|-shm|-journal)?$"_s.arg(QRegularExpression::escape(name)));
    QStringList out;
    for (const QString &entry : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry != name && !leftover.match(entry).hasMatch())
            out << entry;
    return out;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// test_initdb_stepper (tests/tools/initdbstepper.cpp), started.
std::unique_ptr<QProcess> startStepper(const QString &path, int step, const QString &how)
{
    auto p = std::make_unique<QProcess>();
    p->start(QDir(test::binDir()).filePath(u"test_initdb_stepper"_s), {path, QString::number(step), how});
    return p;
}

// The number of steps a whole run takes.
int stepsOfARun()
{
    QTemporaryDir dir;
    auto p = startStepper(dir.filePath(u"x.db"_s), 0, u"kill"_s);
    if (!p->waitForFinished(120000))
        return 0;
    const QString out = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
    return out.startsWith(u"steps "_s) ? out.mid(6).toInt() : 0;
}

} // namespace

// A run ended at any step (each statement, each step on the file, as kill -9 or a power cut
// would) leaves at the path either nothing or the whole database; what else it leaves is its
// own temporary file, which a later run neither takes for a database nor deletes.
TEST(InitDb, ARunStoppedAtAnyStepLeavesTheWholeDatabaseOrNone)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a file only";
    QTemporaryDir dir;
    QProcess every;
    every.start(QDir(test::binDir()).filePath(u"test_initdb_stepper"_s), {dir.path(), u"every"_s});
    ASSERT_TRUE(every.waitForFinished(240000));
    ASSERT_EQ(every.exitCode(), 0) << every.readAllStandardError().toStdString();
    const QString said = QString::fromUtf8(every.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(said.startsWith(u"steps "_s)) << said.toStdString();
    const int steps = said.mid(6).toInt();
    ASSERT_GT(steps, 400) << "a step after each statement of the schema";
    int placed = 0;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        const QString folder = dir.filePath(QString::number(step));
        const QString path = QDir(folder).filePath(u"JxcDb.db"_s);
        EXPECT_EQ(strangers(folder, u"JxcDb.db"_s), QStringList());
        if (QFileInfo::exists(path)) {
            ++placed;
            EXPECT_TRUE(complete(path));
        } else if (step == steps / 2) {
            // Killed in the middle: a later run makes the database and leaves the other's
            // temporary files alone.
            const QStringList left = entries(folder);
            EXPECT_FALSE(left.isEmpty());
            const CommandRun r = initdb({path});
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(complete(path));
            EXPECT_EQ(entries(folder), QStringList(left) << u"JxcDb.db"_s);
        }
    }
    EXPECT_EQ(placed, 2) << "in place only after its last write";
}

// Two runs on one path at once: one makes the database, the other says the file is there, and
// the file is whole. Paused at each step on the file while the other run does all of its work,
// and then at once, as two operators would.
TEST(InitDb, TwoRunsOnOnePathMakeOneWholeDatabase)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a file only";
    const int steps = stepsOfARun();
    ASSERT_GT(steps, 10);
    QTemporaryDir dir;
    // Paused with its file made, closed, written to disk, after the last look at the names
    // (the last step before it is put in place), and in place.
    for (const int step : {1, steps - 4, steps - 3, steps - 2, steps - 1}) {
        SCOPED_TRACE(step);
        const QString folder = dir.filePath(u"paused-%1"_s.arg(step));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(u"JxcDb.db"_s);
        auto paused = startStepper(path, step, u"pause"_s);
        // The whole line, not just the first of it that came in.
        while (!paused->canReadLine() && paused->waitForReadyRead(120000)) {
        }
        ASSERT_EQ(paused->readLine().trimmed(), "paused");
        const CommandRun other = initdb({path});
        paused->write("\n");
        paused->closeWriteChannel();
        ASSERT_TRUE(paused->waitForFinished(120000));
        const int pausedExit = paused->exitStatus() == QProcess::NormalExit ? paused->exitCode() : -1;
        const QString pausedErr = QString::fromUtf8(paused->readAllStandardError());
        // Before the paused run put its file in place, the other made the database; after, it was refused.
        EXPECT_EQ(QSet<int>({pausedExit, other.exitCode}), QSet<int>({0, 1}));
        const QString refusal = pausedExit == 1 ? pausedErr : other.err;
        EXPECT_TRUE(refusal.contains(u"文件已存在，未作改动：%1"_s.arg(path))) << refusal.toStdString();
        EXPECT_EQ(pausedExit == 1, step <= steps - 2);
        EXPECT_TRUE(complete(path));
        EXPECT_EQ(entries(folder), QStringList{u"JxcDb.db"_s}) << "each run took away its own files";
    }
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const QString folder = dir.filePath(u"together-%1"_s.arg(round));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(u"JxcDb.db"_s);
        const QString program = QDir(test::binDir()).filePath(u"jxc-initdb"_s);
        QProcess first, second;
        first.start(program, {path});
        second.start(program, {path});
        ASSERT_TRUE(first.waitForFinished(120000));
        ASSERT_TRUE(second.waitForFinished(120000));
        ASSERT_EQ(first.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(QSet<int>({first.exitCode(), second.exitCode()}), QSet<int>({0, 1}));
        const QString refusal = QString::fromUtf8((first.exitCode() == 1 ? first : second).readAllStandardError());
        EXPECT_EQ(refusal, u"jxc-initdb：文件已存在，未作改动：%1\n"_s.arg(path));
        EXPECT_TRUE(complete(path));
        EXPECT_EQ(entries(folder), QStringList{u"JxcDb.db"_s});
    }
}

// The log of an earlier book that appears beside the name while a run makes its database (a copy
// put back, say). Before the run's last look beside the name, it refuses as it would have at
// the start and puts nothing in place. Between that look and putting the file in place, the
// database takes the log in when it is first opened; the run opens it as the program does
// once it is in place, finds it is not what was made, and says so rather than that it made it.
TEST(InitDb, ALogThatAppearsWhileTheDatabaseIsMadeIsNotTakenIn)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a file only";
    const int steps = stepsOfARun();
    ASSERT_GT(steps, 10);
    QTemporaryDir earlier;
    ASSERT_NO_FATAL_FAILURE(leaveLogOfAnEarlierBook(earlier.path(), u"JxcDb.db"_s));
    struct Case {
        const char *name;
        int step; // paused after it, then the log appears
        QString says;
    };
    const Case cases[] = {
        {.name = "before the last look beside the name",
         .step = steps - 3,
         .says = u"已有文件用着新数据库的日志文件名，未作改动：%1-wal、%1-shm\n"_s},
        {.name = "after it", .step = steps - 2, .says = u"新建的数据库文件打开时与新建的不同，不能使用：%1\n"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"JxcDb.db"_s);
        auto paused = startStepper(path, c.step, u"pause"_s);
        while (!paused->canReadLine() && paused->waitForReadyRead(120000)) {
        }
        ASSERT_EQ(paused->readLine().trimmed(), "paused");
        for (const QString &suffix : {u"-wal"_s, u"-shm"_s})
            ASSERT_TRUE(QFile::copy(earlier.filePath(u"JxcDb.db"_s + suffix), path + suffix));
        paused->write("\n");
        paused->closeWriteChannel();
        ASSERT_TRUE(paused->waitForFinished(120000));
        EXPECT_EQ(paused->exitStatus() == QProcess::NormalExit ? paused->exitCode() : -1, 1);
        EXPECT_TRUE(paused->readAllStandardOutput().isEmpty());
        const QString said = QString::fromUtf8(paused->readAllStandardError());
        EXPECT_TRUE(said.startsWith(c.says.arg(path))) << said.toStdString();
        if (c.step == steps - 3) {
            EXPECT_EQ(entries(dir.path()).join(u" "_s).toStdString(), "JxcDb.db-shm JxcDb.db-wal")
                << "nothing in place, the temporary files taken away";
        } else {
            // As any program would have found it: the earlier book's receipt number.
            EXPECT_EQ(Database::open(path)->scalar(u"SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'LS'"_s).toInt(), 777);
        }
    }
}

// A path through a link to a folder and "..": the database is made where the system reads the
// path, beside the folder the link leads to, and opened there; the line says where. A database
// lying where the letters would lead with ".." taken out as text (another book, in the rollback
// journal's mode) is never opened: it stays byte for byte as it was, and nothing appears beside it.
TEST(InitDb, MakesTheDatabaseWhereTheSystemReadsThePath)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a file only";
    for (const test::PathShape &shape : test::pathShapes()) {
        if (shape.linkToFile)
            continue; // a name a link holds is taken: refused as any file there
        SCOPED_TRACE(shape.name);
        const test::LinkedFolder folders;
        const QString path = shape.pathTo(folders, u"x.db"_s);
        const QString made = shape.landsAt(folders, u"x.db"_s);
        const QString byLetters = QDir(folders.work()).filePath(u"x.db"_s);
        const QByteArray other = made == byLetters ? QByteArray() : test::makeOtherBook(byLetters);
        const QStringList places{folders.work(), folders.far(), folders.inner()};
        QList<QMap<QString, QByteArray>> before;
        for (const QString &place : places)
            before << folderContents(place);

        const CommandRun r = initdb({path}, folders.work());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out,
                  u"已新建数据库文件 %1：管理员用户 System（密码为空），当前会计期 %2。\n"_s.arg(made, thisMonth()));
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_TRUE(complete(made));
        for (qsizetype i = 0; i < places.size(); ++i) {
            QMap<QString, QByteArray> after = folderContents(places[i]);
            if (QDir(places[i]).filePath(u"x.db"_s) == made) {
                EXPECT_TRUE(after.remove(u"x.db"_s)) << "made there";
            }
            EXPECT_EQ(after, before[i]) << places[i].toStdString();
        }
        if (!other.isEmpty()) {
            QFile f(byLetters);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == other) << "the other book is left as it was";
        }
    }
}

// Once the database is in place, another file that takes its name (another book, moved there in
// the rollback journal's mode) is not the file made: it is neither opened for writing, which
// would change it, nor taken for the new database, and the run says so.
TEST(InitDb, AFileThatTakesTheNameOnceTheDatabaseIsInPlaceIsLeftAsItIs)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a file only";
    const int steps = stepsOfARun();
    ASSERT_GT(steps, 10);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"JxcDb.db"_s);
    const QString moved = dir.filePath(u"other.db"_s);
    const QByteArray other = test::makeOtherBook(moved);
    // Paused once the file is in place and its name on disk: the last step.
    auto paused = startStepper(path, steps, u"pause"_s);
    while (!paused->canReadLine() && paused->waitForReadyRead(120000)) {
    }
    ASSERT_EQ(paused->readLine().trimmed(), "paused");
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(path).constData()), 0);
    paused->write("\n");
    paused->closeWriteChannel();
    ASSERT_TRUE(paused->waitForFinished(120000));
    EXPECT_EQ(paused->exitStatus() == QProcess::NormalExit ? paused->exitCode() : -1, 1);
    EXPECT_EQ(QString::fromUtf8(paused->readAllStandardError()),
              u"新建的数据库文件已被移走或替换，未作改动：%1\n"_s.arg(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == other);
    EXPECT_EQ(entries(dir.path()), QStringList{u"JxcDb.db"_s}) << "nothing beside it";
}

namespace {

// An empty database of its own on the test server, and the settings file naming it; dropped at
// the end. `user` is the user the settings file names (the server's own by default).
class EmptyServerDatabase {
public:
    explicit EmptyServerDatabase(const QString &user = QString())
    {
        m_settings = *ServerSettings::read(m_fixture.dir());
        ServerSettings maintenance = m_settings;
        maintenance.database = u"postgres"_s;
        m_server = Database::openServer(maintenance);
        m_settings.database += u"_empty"_s;
        m_server->exec(u"CREATE DATABASE %1"_s.arg(m_settings.database));
        m_owner = m_settings;
        if (!user.isEmpty())
            m_settings.user = user;
        m_conf = m_dir.filePath(u"jxc-server.conf"_s);
        QFile conf(m_conf);
        if (conf.open(QIODevice::WriteOnly))
            conf.write(u"host = %1\nport = %2\ndatabase = %3\nuser = %4\n"_s.arg(m_settings.host)
                           .arg(m_settings.port)
                           .arg(m_settings.database, m_settings.user)
                           .toUtf8());
    }
    ~EmptyServerDatabase() { m_server->exec(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(m_settings.database)); }
    const ServerSettings &settings() const { return m_settings; }
    // The database as the server's own user reaches it.
    std::unique_ptr<Database> asOwner() const { return Database::openServer(m_owner); }
    QString conf() const { return m_conf; }
    Database &server() { return *m_server; }

private:
    test::TempDb m_fixture; // on the server: its settings name the server and its user
    QTemporaryDir m_dir;
    ServerSettings m_settings, m_owner;
    QString m_conf;
    std::unique_ptr<Database> m_server;
};

} // namespace

TEST(InitDbOnServer, SaysWhatItMadeAndRefusesADatabaseWithTheTables)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "needs a server (scripts/pg-test.sh)";
    EmptyServerDatabase target;
    CommandRun r = initdb({u"--server"_s, target.conf()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"已在%1中建立本程序的数据表：管理员用户 System（密码为空），当前会计期 %2。\n"_s.arg(
                         target.settings().description(), thisMonth()));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    r = initdb({u"--server"_s, target.conf()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(u"jxc-initdb：%1已有本程序的数据表"_s.arg(target.settings().description())))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// A database the user may not change is refused before anything is tried, in the user's terms
// (no right, or a read-only database), and the server's notices never reach the terminal.
TEST(InitDbOnServer, SaysWhyItMayNotMakeTheTablesAndPrintsNoServerNotice)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "needs a server (scripts/pg-test.sh)";
    const QString role = u"jxc_initdb_%1"_s.arg(QCoreApplication::applicationPid());
    {
        EmptyServerDatabase target(role);
        target.server().exec(u"CREATE ROLE %1 LOGIN"_s.arg(role));
        {
            // citext is there already: making it again would be a notice.
            auto owner = target.asOwner();
            owner->exec(u"CREATE EXTENSION citext"_s);
            owner->exec(u"REVOKE CREATE ON SCHEMA public FROM PUBLIC"_s);
        }
        const CommandRun r = initdb({u"--server"_s, target.conf()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, u"jxc-initdb：服务器用户 %1 没有在%2中建立数据表的权限，未作改动\n"_s.arg(
                             role, target.settings().description()));
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(target.asOwner()->hasTable(u"FZUSE"_s));
    }
    {
        EmptyServerDatabase target;
        target.server().exec(
            u"ALTER DATABASE %1 SET default_transaction_read_only = on"_s.arg(target.settings().database));
        const CommandRun r = initdb({u"--server"_s, target.conf()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, u"jxc-initdb：%1只读，未作改动\n"_s.arg(target.settings().description()));
    }
    {
        // The server's own user where citext is there already: made without a word on stderr.
        EmptyServerDatabase target;
        target.asOwner()->exec(u"CREATE EXTENSION citext"_s);
        const CommandRun r = initdb({u"--server"_s, target.conf()});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    ServerSettings maintenance = *ServerSettings::read(test::TempDb().dir());
    maintenance.database = u"postgres"_s;
    Database::openServer(maintenance)->exec(u"DROP ROLE IF EXISTS %1"_s.arg(role));
}

namespace {

// What a run refused on a database that holds the program's tables says: the first three of
// them, in the order the schema makes them.
QString tablesThereRefusal(const ServerSettings &settings)
{
    return u"jxc-initdb：%1已有本程序的数据表（%2 等），未作改动\n"_s.arg(
        settings.description(), SchemaInstaller::tableNames().mid(0, 3).join(u", "_s));
}

} // namespace

// Two runs at once on one empty database: one makes the tables, the other refuses as for a
// database that has them, and the tables are whole.
TEST(InitDbOnServer, TwoRunsAtOnceMakeTheTablesOnce)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "needs a server (scripts/pg-test.sh)";
    const QString program = QDir(test::binDir()).filePath(u"jxc-initdb"_s);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        EmptyServerDatabase target;
        QProcess first, second;
        first.start(program, {u"--server"_s, target.conf()});
        second.start(program, {u"--server"_s, target.conf()});
        ASSERT_TRUE(first.waitForFinished(120000));
        ASSERT_TRUE(second.waitForFinished(120000));
        ASSERT_EQ(first.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(second.exitStatus(), QProcess::NormalExit);
        const QString firstErr = QString::fromUtf8(first.readAllStandardError());
        const QString secondErr = QString::fromUtf8(second.readAllStandardError());
        EXPECT_EQ(QSet<int>({first.exitCode(), second.exitCode()}), QSet<int>({0, 1}))
            << firstErr.toStdString() << secondErr.toStdString();
        EXPECT_EQ(first.exitCode() == 1 ? firstErr : secondErr, tablesThereRefusal(target.settings()));
        EXPECT_TRUE((first.exitCode() == 0 ? firstErr : secondErr).isEmpty());
        EXPECT_EQ(target.asOwner()->scalar(u"SELECT count(*) FROM FZUSE WHERE USENAME = 'System'"_s).toInt(), 1);
    }
}

// A run that finds another making the tables waits until that one is done, however long it takes
// (longer than a save waits for the writer lock), and then refuses as above.
TEST(InitDbOnServer, ARunWaitsForAnotherMakingTheTablesAndRefuses)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "needs a server (scripts/pg-test.sh)";
    EmptyServerDatabase target;
    auto maker = target.asOwner();
    Transaction making(*maker);
    SchemaInstaller::apply(*maker, QString(), QDate::currentDate());

    QProcess run;
    run.start(QDir(test::binDir()).filePath(u"jxc-initdb"_s), {u"--server"_s, target.conf()});
    // Until it waits for the lock the other run holds.
    const auto waiting = [&] {
        return target.server()
                   .scalar(u"SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                           "WHERE d.datname = ? AND l.locktype = 'advisory' AND NOT l.granted"_s,
                           {target.settings().database})
                   .toInt() > 0;
    };
    const QDeadlineTimer limit(120000);
    while (!waiting() && !run.waitForFinished(100) && !limit.hasExpired()) {
    }
    ASSERT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();
    // Past the writer lock's wait of a save (8 s) it still waits.
    EXPECT_FALSE(run.waitForFinished(9000)) << run.readAllStandardError().toStdString();
    making.commit();
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardError()), tablesThereRefusal(target.settings()));
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty());
}
