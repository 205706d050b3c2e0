#pragma once

#include "core/database.h"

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

// Start-up, in this order: the database path beside the program, or the server that the settings
// file beside it names (ServerSettings); open the database (shared with other workstations; it
// has no password, and a missing file or an unreachable server is an error, never created);
// what an earlier version's database lacks added (SchemaInstaller::upgrade; a server database
// whose tables this user does not own, lacking it, is kept for viewing until the program starts
// again); the settings cache, the till settings and the company row; the splash window; the
// indexes of a book an earlier version made brought up to date (SchemaInstaller::upgradeIndexes,
// where this workstation may change the tables); the read-only warning when the database cannot
// be written or is kept for viewing; the login; the main window; then the check of the file,
// without blocking the operator.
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
    // "数据库文件只读，只能查看"; on a server "数据库只读，只能查看".
    static QString readOnlyWarning(DbEngine engine = DbEngine::SQLite);
};

} // namespace jxc
