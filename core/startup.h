#pragma once

#include "core/database.h"
#include "core/serversettings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

namespace jxc {

struct AppState;

// The program's version, shown by the splash window.
QString programVersion();
// The database file beside the program.
QString databasePath(const QString &programDir);

// What start-up asks of the windows, so that its order can be run without them.
struct StartupSteps {
    std::function<void()> showSplash;     // shown without waiting
    std::function<bool()> login;          // modal; true once an operator logged in
    std::function<void()> showMainWindow; // creates, loads and shows the main window
    std::function<void(const QString &)> showError;
    // Before the login, when the database can only be read or viewed: "数据库文件只读，只能查看".
    std::function<void(const QString &)> showWarning;
};

// SQLite's quick_check of a database file on a connection of its own. On a book of a million
// document lines it takes about half a second, so start-up runs it in a worker thread after the
// main window shows; finished() comes back on the thread that called start().
class FileCheck : public QObject {
    Q_OBJECT
public:
    explicit FileCheck(const QString &path, QObject *parent = nullptr);
    // Waits for a running check: the worker must not outlive the object it reports to.
    ~FileCheck() override;
    void start();
    // The check, here and now: false only when the file is found damaged. A file that cannot be
    // opened or read for another reason (busy, gone) is not called damaged.
    static bool fileIsSound(const QString &path);

signals:
    void finished(bool sound);

private:
    QString m_path;
    std::unique_ptr<QThread> m_thread;
};

// The indexes of a server database an earlier version made, brought up to date on a connection
// and a thread of their own while the program goes on (SchemaInstaller::upgradeIndexes). Building
// an index without blocking waits for the other workstations' transactions that began before it (a
// long report) without holding them or anyone else, so nobody waits for it, the operator of this
// workstation neither. finished() comes back on the thread that called start(), saying whether it
// changed anything. The object going before the work is done stops it where it is: the statement
// under way is cancelled from a connection of its own, and the object waits for the work to end a
// couple of seconds at most, so that it never keeps the program from ending, whatever the server
// does (the network gone). Work still waiting for the server then goes on by itself, holding nothing of the
// object's, and ends once the cancel reaches the server or the process ends; what is left, the
// next start takes up.
class ServerIndexUpgrade : public QObject {
    Q_OBJECT
public:
    explicit ServerIndexUpgrade(const ServerSettings &server, QObject *parent = nullptr);
    ~ServerIndexUpgrade() override;
    void start();
    // The threads of this class still running: the work, and a cancel being sent after the object
    // went.
    static int stillRunning();

signals:
    void finished(bool changed);

private:
    struct Work;
    std::shared_ptr<Work> m_work;
    bool m_started = false;
};

// Start-up, in this order: the database path beside the program, or the server that the settings
// file beside it names (ServerSettings); open the database (shared with other workstations; it
// has no password, and a missing file or an unreachable server is an error, never created);
// what an earlier version's database lacks added (SchemaInstaller::upgrade; a server database
// whose tables this user does not own, lacking it, is kept for viewing until the program starts
// again, and so is one whose sales bills another workstation kept throughout this start's tries); the settings cache,
// the till settings and the company row; the splash window; on the file, the indexes of a book an earlier version made
// brought up to date (SchemaInstaller::upgradeIndexes, where this workstation may change the tables and no other
// program has the file open); the read-only warning when the database cannot be written or is
// kept for viewing; the login; the main window; then, without blocking the operator, the check of
// the file (checkFile), or on a server the indexes brought up to date aside (upgradeIndexesAside).
class Startup {
public:
    enum class Outcome {
        MainWindowShown, // run the event loop
        LoginCancelled,  // end quietly
        Failed,          // the error's text has been shown; end
    };

    // Steps up to the company row. Throws DbError; fills state.Db_Jxc, Str_DbPath, programDir
    // and the caches. Returns the warning to show before the login; empty when the database
    // can be written.
    static QString openProgramState(AppState &state, const QString &programDir);
    static Outcome run(AppState &state, const QString &programDir, const StartupSteps &steps);
    // After run() showed the main window: checks the file in the background; when the check
    // finds it damaged, steps.showError gets the damaged-file message and `end` the exit code 1.
    // The caller keeps the check until the program ends. Nothing to check (null) on a server.
    static std::unique_ptr<FileCheck> checkFile(const AppState &state, const StartupSteps &steps,
                                                const std::function<void(int)> &end);
    // After run() showed the main window, on a server: the indexes of a book an earlier version
    // made brought up to date aside, started (ServerIndexUpgrade). Null where there is nothing to do
    // or this workstation may not do it, and on the file, where run() did it behind the splash. The
    // caller keeps it until the program ends.
    static std::unique_ptr<ServerIndexUpgrade> upgradeIndexesAside(AppState &state);
    // "数据库文件只读，只能查看"; on a server "数据库只读，只能查看".
    static QString readOnlyWarning(DbEngine engine = DbEngine::SQLite);
};

} // namespace jxc
