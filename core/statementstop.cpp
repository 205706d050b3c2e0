#include "core/statementstop.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <chrono>

namespace jxc {

namespace {

// How often a statement asks whether to go on, and after how many of the engine's steps it looks
// at the clock.
constexpr std::chrono::milliseconds AskEvery{10};
constexpr int LookEverySteps = 1000;

sqlite3 *sqliteHandle(const Database &db)
{
    if (db.engine() != DbEngine::SQLite)
        return nullptr;
    const QVariant handle = db.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

struct StatementStop::Asking {
    std::function<bool()> stop;
    std::chrono::steady_clock::time_point last;
    bool asked = false;

    // SQLite's progress handler: a result other than 0 interrupts the statement.
    static int progress(void *self)
    {
        auto *asking = static_cast<Asking *>(self);
        const auto now = std::chrono::steady_clock::now();
        if (asking->asked && now - asking->last < AskEvery)
            return 0;
        asking->asked = true;
        asking->last = now;
        return asking->stop() ? 1 : 0;
    }
};

StatementStop::StatementStop(Database &db, std::function<bool()> stop) : m_db(db), m_asking(std::make_unique<Asking>())
{
    m_asking->stop = std::move(stop);
    if (sqlite3 *handle = sqliteHandle(m_db))
        sqlite3_progress_handler(handle, LookEverySteps, &Asking::progress, m_asking.get());
}

StatementStop::~StatementStop()
{
    if (sqlite3 *handle = sqliteHandle(m_db))
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
}

} // namespace jxc
