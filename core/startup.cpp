#include "core/startup.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"

#include <QDir>

namespace jxc {

QString programVersion()
{
    return QStringLiteral("5.0.2");
}

QString databasePath(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("JxcDb.db"));
}

void Startup::openProgramState(AppState &state, const QString &programDir)
{
    state.programDir = programDir;
    state.Str_DbPath = databasePath(programDir);
    // Opened shared: other workstations may work on the same file. The file carries no
    // password; access is governed by the operators' own passwords and rights.
    state.Db_Jxc = Database::open(state.Str_DbPath);
    Ini_SysXx(state);
    Ini_PosSys(state);
    Ini_GsXx(state);
}

Startup::Outcome Startup::run(AppState &state, const QString &programDir, const StartupSteps &steps)
{
    try {
        openProgramState(state, programDir);
        if (steps.showSplash)
            steps.showSplash();
        if (!steps.login || !steps.login())
            return Outcome::LoginCancelled;
        if (steps.showMainWindow)
            steps.showMainWindow();
        return Outcome::MainWindowShown;
    } catch (const DbError &e) {
        // The program never runs without its database and settings.
        if (steps.showError)
            steps.showError(e.text());
        return Outcome::Failed;
    }
}

} // namespace jxc
