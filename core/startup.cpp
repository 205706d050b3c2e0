#include "core/startup.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"
#include "core/settingscache.h"

#include <QDir>
#include <QThread>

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
    // A settings file beside the program names a server that several workstations share;
    // without one, the file beside the program.
    if (const auto server = ServerSettings::read(programDir)) {
        state.Db_Jxc = Database::openServer(*server);
        state.Str_DbPath = state.Db_Jxc->path();
    } else {
        state.Str_DbPath = databasePath(programDir);
        // Opened shared: other workstations may work on the same file. The file carries no
        // password; access is governed by the operators' own passwords and rights.
        state.Db_Jxc = Database::open(state.Str_DbPath);
    }
    SchemaInstaller::upgrade(state.db());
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
        if (state.db().readOnly() && steps.showWarning)
            steps.showWarning(readOnlyWarning(state.db().engine()));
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

QString Startup::readOnlyWarning(DbEngine engine)
{
    return engine == DbEngine::SQLite ? QStringLiteral("数据库文件只读，只能查看")
                                      : QStringLiteral("数据库只读，只能查看");
}

std::unique_ptr<FileCheck> Startup::checkFile(const AppState &state, const StartupSteps &steps,
                                              const std::function<void(int)> &end)
{
    // A server keeps its own files sound.
    if (state.Db_Jxc && state.Db_Jxc->engine() == DbEngine::PostgreSQL)
        return nullptr;
    auto check = std::make_unique<FileCheck>(state.Str_DbPath);
    const QString path = state.Str_DbPath;
    const auto showError = steps.showError;
    QObject::connect(check.get(), &FileCheck::finished, check.get(), [path, showError, end](bool sound) {
        if (sound)
            return;
        if (showError)
            showError(dbErrorMessage(DbErrorKind::Damaged) + QStringLiteral("：") + path);
        if (end)
            end(1);
    });
    check->start();
    return check;
}

FileCheck::FileCheck(const QString &path, QObject *parent) : QObject(parent), m_path(path) {}

FileCheck::~FileCheck()
{
    if (m_thread)
        m_thread->wait();
}

void FileCheck::start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this, path = m_path] {
        const bool sound = fileIsSound(path);
        // Delivered on this object's thread, and dropped when the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, sound] { emit finished(sound); }, Qt::QueuedConnection);
    }));
    m_thread->start();
}

bool FileCheck::fileIsSound(const QString &path)
{
    try {
        return Database::openReadOnly(path)->quickCheck();
    } catch (const DbError &e) {
        return e.kind() != DbErrorKind::Damaged;
    }
}

} // namespace jxc
