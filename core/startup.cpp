#include "core/startup.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"
#include "core/settingscache.h"

#include <QDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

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

// The same, when another workstation's long report kept the sales bills throughout the tries.
QString busyWarning()
{
    return QStringLiteral("数据库正忙，尚未升级，只能查看\n其他工作站正在读取销售单，本程序这次未能升级数据库。"
                          "请稍后重新打开本程序。");
}

QString notYetUpgradedRefusal()
{
    return QStringLiteral("数据库尚未升级，不能保存");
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
    // again, or, when a long report elsewhere kept the owner's start from adding it, until a
    // later start of the owner's has.
    switch (SchemaInstaller::upgrade(state.db())) {
    case SchemaInstaller::Upgrade::LeftToOwner:
        state.db().keepForViewing(notUpgradedRefusal());
        warning = notUpgradedWarning(SchemaInstaller::tablesOwner(state.db()));
        break;
    case SchemaInstaller::Upgrade::Busy:
        // Tried again at the next start.
        state.db().keepForViewing(notYetUpgradedRefusal());
        warning = busyWarning();
        break;
    case SchemaInstaller::Upgrade::Current:
    case SchemaInstaller::Upgrade::Unchanged:
        if (state.db().readOnly())
            warning = readOnlyWarning(state.db().engine());
        break;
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
    auto upgrade = std::make_unique<ServerIndexUpgrade>(*server);
    upgrade->start();
    return upgrade;
}

namespace {

// The program ends while the indexes are being brought up to date.
struct Stopped {};

// How long the end of the program waits for the work to stop: a cancel on a connection of its own
// reaches a server within moments; one out of reach is not waited for.
constexpr std::chrono::seconds EndWaitsForTheWork{2};
// How often a cancel is sent again while the work goes on: one that came between two statements
// cancels nothing.
constexpr std::chrono::milliseconds CancelAgainAfter{100};

// The threads of ServerIndexUpgrade still running.
std::atomic<int> upgradeThreads = 0;

} // namespace

// What a ServerIndexUpgrade shares with the threads that do its work, which may outlive it.
struct ServerIndexUpgrade::Work {
    ServerSettings server;
    std::atomic<bool> stop = false;
    std::atomic<qint64> backend = 0; // the server process of its connection, once it has one
    std::mutex mutex;                // guards the two below
    std::condition_variable ended;
    bool done = false;
    ServerIndexUpgrade *owner = nullptr; // null once the object is gone
};

ServerIndexUpgrade::ServerIndexUpgrade(const ServerSettings &server, QObject *parent)
    : QObject(parent), m_work(std::make_shared<Work>())
{
    m_work->server = server;
    m_work->owner = this;
}

ServerIndexUpgrade::~ServerIndexUpgrade()
{
    std::unique_lock lock(m_work->mutex);
    m_work->owner = nullptr;
    if (!m_started || m_work->done)
        return;
    m_work->stop = true;
    lock.unlock();
    // The statement under way is cancelled from a connection of the cancel's own, on a thread of
    // its own: the program's connection, or a new one, may wait long for a server out of reach.
    // One that begins just after a cancel is cancelled the next time round; between statements
    // the work sees that it is to stop.
    ++upgradeThreads;
    std::thread([work = m_work] {
        std::unique_ptr<Database> db;
        std::unique_lock turn(work->mutex);
        while (!work->done) {
            turn.unlock();
            if (const qint64 backend = work->backend) {
                try {
                    if (!db)
                        db = Database::openServer(work->server);
                    db->scalar(QStringLiteral("SELECT pg_cancel_backend(?)"), {backend});
                } catch (const DbError &) {
                    // Out of reach: tried again, while the process lasts.
                    db.reset();
                }
            }
            turn.lock();
            work->ended.wait_for(turn, CancelAgainAfter, [&work] { return work->done; });
        }
        turn.unlock();
        db.reset();
        --upgradeThreads;
    }).detach();
    lock.lock();
    m_work->ended.wait_for(lock, EndWaitsForTheWork, [this] { return m_work->done; });
}

int ServerIndexUpgrade::stillRunning()
{
    return upgradeThreads;
}

void ServerIndexUpgrade::start()
{
    if (m_started)
        return;
    m_started = true;
    ++upgradeThreads;
    std::thread([work = m_work] {
        bool changed = false;
        try {
            const std::unique_ptr<Database> db = Database::openServer(work->server);
            work->backend = db->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            if (!work->stop) {
                // Nobody waits for it, so it waits as long as the others' transactions take.
                db->exec(QStringLiteral("SET lock_timeout = 0"));
                changed = SchemaInstaller::upgradeIndexes(*db, [&work] {
                    if (work->stop)
                        throw Stopped();
                });
            }
        } catch (const DbError &) {
            // The server out of reach: the next start tries again.
        } catch (const Stopped &) {
        }
        {
            const std::lock_guard lock(work->mutex);
            work->done = true;
            // Delivered on the object's thread, and dropped should the object go first.
            if (ServerIndexUpgrade *owner = work->owner)
                QMetaObject::invokeMethod(
                    owner, [owner, changed] { emit owner->finished(changed); }, Qt::QueuedConnection);
        }
        work->ended.notify_all();
        --upgradeThreads;
    }).detach();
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
