#include "core/startup.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"
#include "core/settingscache.h"

#include <QDir>
#include <QThread>

#include <optional>

namespace jxc {

QString programVersion()
{
    return QStringLiteral("5.0.2");
}

QString databasePath(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("JxcDb.db"));
}

namespace {

// A server database an earlier version made, lacking what this one writes, whose tables this
// user may not change: what is said before the login, naming the server user `owner` who owns
// them, and what every save is refused with meanwhile.
QString notUpgradedWarning(const QString &owner)
{
    return QStringLiteral("数据库尚未由其数据表的所有者升级，只能查看\n请以服务器用户 %1 "
                          "启动一次本程序升级数据库，然后重新打开本程序。")
        .arg(owner);
}

QString notUpgradedRefusal()
{
    return QStringLiteral("数据库尚未由其数据表的所有者升级，不能保存");
}

} // namespace

QString Startup::openProgramState(AppState &state, const QString &programDir)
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
    QString warning;
    // Without the till's month every till sale, approval and period step would fail half-way:
    // the books are only viewed until the owner's workstation has added it and this one starts
    // again.
    if (SchemaInstaller::upgrade(state.db()) == SchemaInstaller::Upgrade::LeftToOwner) {
        state.db().keepForViewing(notUpgradedRefusal());
        warning = notUpgradedWarning(SchemaInstaller::tablesOwner(state.db()));
    } else if (state.db().readOnly()) {
        warning = readOnlyWarning(state.db().engine());
    }
    Ini_SysXx(state);
    Ini_PosSys(state);
    Ini_GsXx(state);
    return warning;
}

Startup::Outcome Startup::run(AppState &state, const QString &programDir, const StartupSteps &steps)
{
    try {
        const QString warning = openProgramState(state, programDir);
        if (steps.showSplash)
            steps.showSplash();
        // The indexes of a book an earlier version made: on the file brought up to date while the
        // splash is shown, when no other program has the file open (over a large book a few
        // seconds, once); on a server aside, once the main window shows (upgradeIndexesAside).
        if (state.db().engine() == DbEngine::SQLite)
            SchemaInstaller::upgradeIndexes(state.db());
        if (!warning.isEmpty() && steps.showWarning)
            steps.showWarning(warning);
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

std::unique_ptr<ServerIndexUpgrade> Startup::upgradeIndexesAside(AppState &state)
{
    if (!state.Db_Jxc || state.Db_Jxc->engine() != DbEngine::PostgreSQL ||
        !SchemaInstaller::indexesBehind(*state.Db_Jxc))
        return nullptr;
    std::optional<ServerSettings> server;
    try {
        server = ServerSettings::read(state.programDir);
    } catch (const DbError &) {
        // Read a moment ago at the start: changed since, it is left for the next start.
    }
    if (!server)
        return nullptr;
    auto upgrade = std::make_unique<ServerIndexUpgrade>(*server, *state.Db_Jxc);
    upgrade->start();
    return upgrade;
}

namespace {

// The program ends while the indexes are being brought up to date.
struct Stopped {};

} // namespace

ServerIndexUpgrade::ServerIndexUpgrade(const ServerSettings &server, Database &db, QObject *parent)
    : QObject(parent), m_server(server), m_db(db)
{
}

ServerIndexUpgrade::~ServerIndexUpgrade()
{
    if (!m_thread)
        return;
    m_stop = true;
    // The statement under way is cancelled; one that begins just after a cancel, the next time
    // round. Between statements the work sees that it is to stop.
    while (!m_thread->isFinished()) {
        if (const qint64 backend = m_backend) {
            try {
                m_db.scalar(QStringLiteral("SELECT pg_cancel_backend(?)"), {backend});
            } catch (const DbError &) {
                // The program's connection lost too: the work ends by itself once its own is.
            }
        }
        m_thread->wait(50);
    }
}

void ServerIndexUpgrade::start()
{
    if (m_thread)
        return;
    m_thread.reset(QThread::create([this] {
        bool changed = false;
        try {
            const std::unique_ptr<Database> db = Database::openServer(m_server);
            m_backend = db->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            if (!m_stop) {
                // Nobody waits for it, so it waits as long as the others' transactions take.
                db->exec(QStringLiteral("SET lock_timeout = 0"));
                changed = SchemaInstaller::upgradeIndexes(*db, [this] {
                    if (m_stop)
                        throw Stopped();
                });
            }
        } catch (const DbError &) {
            // The server out of reach: the next start tries again.
        } catch (const Stopped &) {
        }
        // Delivered on this object's thread, and dropped when the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, changed] { emit finished(changed); }, Qt::QueuedConnection);
    }));
    m_thread->start();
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
