#pragma once

#include <QString>

#include <functional>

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
};

// Start-up, in this order: the database path beside the program; open the database (shared
// with other workstations; it has no password, and a missing file is an error, never created);
// the settings cache, the till settings and the company row; the splash window; the login;
// the main window.
class Startup {
public:
    enum class Outcome {
        MainWindowShown, // run the event loop
        LoginCancelled,  // end quietly
        Failed,          // the error's text has been shown; end
    };

    // Steps up to the company row. Throws DbError; fills state.Db_Jxc, Str_DbPath, programDir
    // and the caches.
    static void openProgramState(AppState &state, const QString &programDir);
    static Outcome run(AppState &state, const QString &programDir, const StartupSteps &steps);
};

} // namespace jxc
