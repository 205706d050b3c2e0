#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace jxc {

class Database;
struct ServerSettings;

// Creates a fresh database from the SQL files of schema/ (compiled into the program), applied
// in file-name order inside one transaction.
class SchemaInstaller {
public:
    // The schema files in the order they are applied, as resource paths.
    static QStringList schemaFiles();
    // Their texts, in the same order.
    static QStringList schemaScripts();
    // The tables the schema makes.
    static QStringList tableNames();
    // Called after each step of making a database (each statement, each step on the file), for
    // tests that stop a run there.
    using StepHook = std::function<void()>;

    // Throws the DbError createDatabase would refuse `path` with before making anything: a path
    // without a file name, a name that is taken ("文件已存在，未作改动：PATH"), anything lying
    // under the names SQLite would keep beside it (PATH-wal, PATH-shm, PATH-journal, a link
    // pointing nowhere too), which the new database would take for its own log or journal, a
    // name that is such a file of a database beside it (X-wal where X lies), a folder on a
    // network share, a name too long for the folder to take it with "-wal" after it (the log).
    static void checkNewFile(const QString &path);
    // Creates the database file `path`, applies every schema file, sets the password of the user
    // "System" and opens the books on the month of `openPeriod` (any day of it). The file is made
    // whole under a temporary name in the same folder (".NAME.tmp-PID-XXXXXX", which no program
    // opens, with none of SQLite's files beside it) and put in place only when complete, written
    // to disk with its log folded in; the names are looked at again just before, and a file that
    // appeared at `path` or beside it meanwhile is never replaced or taken in but refused as
    // checkNewFile does. The path is read as the system reads it ("lnk/../x.db" through a link
    // to a folder is x.db beside that folder). Once in place the file is opened as the program
    // opens it, only if it is the very file placed (by device and inode): a file that took the
    // name meanwhile is left unopened and unchanged ("新建的数据库文件已被移走或替换，未作改动：
    // PATH"). It must hold what was made: else (a log that appeared beside it at the last moment,
    // taken in) DbError says so. Throws DbError on failure, deleting only the files this run made.
    static void createDatabase(const QString &path, const QString &systemPassword, const QDate &openPeriod,
                               const StepHook &afterStep = {});
    // Makes the schema and seed rows in an empty database on a PostgreSQL server, as
    // createDatabase does in a file. A database that already holds any of the schema's tables
    // is refused and left as it is; so is one that another run made them in meanwhile: the
    // check and the making are one transaction under the writer lock, waited for without limit.
    static void createServerSchema(const ServerSettings &server, const QString &systemPassword,
                                   const QDate &openPeriod);
    // Applies the schema to an open, empty database (a file, or a server database).
    static void apply(Database &db, const QString &systemPassword, const QDate &openPeriod,
                      const StepHook &afterStep = {});
    // What upgrade() found.
    enum class Upgrade {
        Current,     // the database holds what this version reads and writes (added now, or before)
        Unchanged,   // none of the program's tables, or a database that can only be read
        LeftToOwner, // on a server, a user who does not own the tables: their owner must add it
        Busy,        // on a server, the sales bills in use elsewhere throughout (a long report):
                     // left as it was, for a later start
    };
    // Adds to a database an earlier version made what this one writes and reads of it: the
    // month a till sale was posted into (Xs_xsd.QJ, with its index). Checked again inside one
    // transaction under the writer lock, so two workstations starting at once add it once.
    // Nothing is done to a database that has it or that can only be read; a server user who
    // does not own the table may not change it and leaves it to the table's owner.
    // Nobody's reads of the sales bills wait for it more than a moment. On the file readers never
    // wait for a writer, and the column and its index are added in one transaction. On a server
    // adding the column locks the sales bills against every reader until the commit, and has to
    // wait for the readers before it (a long report) to end, holding those after it meanwhile: it
    // waits for them a moment only, and is tried again a few times within a couple of seconds,
    // holding nobody between tries, before it is given up (Busy). Its index is left to
    // upgradeIndexes, which builds it without holding anyone.
    static Upgrade upgrade(Database &db);
    // Brings the indexes of a database an earlier version made to those the schema makes: an
    // index it lacks, or holds on other columns, is made (again), and one the schema drops is
    // dropped where an earlier version made it. A name of the schema's indexes that the database
    // gives to something of its own (a table, an index of another table, an index over an
    // expression or over some rows) is found before anything is done: that is left as it is and
    // no index of the name is made; the rest goes on. Nobody else's reads or saves wait for it:
    // - on the file, in one transaction, and only while no other program has the file open, since
    //   the build holds the writer lock to its end: a program that opens the file meanwhile makes
    //   it give up within moments (StatementStop), the indexes as they were;
    // - on a server, a statement at a time, outside any transaction: each index built beside the
    //   one it replaces without blocking, the names swapped in a short transaction, the old one
    //   dropped without blocking; one workstation at a time (a lock tried without waiting: another
    //   at it already is left to it). A run cut at any point leaves work that the next takes up.
    // Nothing is done to a database that can only be read, on a server by a user who does not own
    // the tables, or when it fails (busy, out of room, the connection lost): the program reads
    // such a book as it is, only more slowly (LinesEntry weighs its indexes), and tries again at its
    // next start. `afterStep` is called after each step (for tests that stop a run there). Returns
    // whether it changed anything.
    static bool upgradeIndexes(Database &db, const StepHook &afterStep = {});
    // Whether upgradeIndexes would find something to do on `db` that this workstation may do:
    // read only, holding nobody.
    static bool indexesBehind(const Database &db);
    // The server user who owns the program's tables (the owner of Xs_xsd); empty on a file.
    static QString tablesOwner(const Database &db);
};

} // namespace jxc
