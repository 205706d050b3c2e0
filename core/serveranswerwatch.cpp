#include "core/serveranswerwatch.h"

#include "core/database.h"

#include <exception>

namespace jxc {

ServerAnswerWatch::ServerAnswerWatch(Connection connection, Read read)
    : m_connection(std::move(connection)), m_read(std::move(read))
{
    m_retry.setSingleShot(true);
    QObject::connect(&m_retry, &QTimer::timeout, &m_retry, [this] { tryRead(); });
}

void ServerAnswerWatch::start()
{
    // From the event loop, so that the step's message and the window are painted first.
    m_retry.start(0);
}

void ServerAnswerWatch::stop()
{
    m_retry.stop();
}

void ServerAnswerWatch::tryRead()
{
    Found found;
    try {
        Database &db = m_connection();
        Transaction settled(db, Transaction::LockWait::Moment);
        found = m_read(db);
        settled.commit();
    } catch (const DbError &e) {
        // Still out of reach, or still carrying the step out: the next try says. The writer lock
        // still taken after a moment's wait is asked for again soon, for its turn to come.
        m_retry.start(e.kind() == DbErrorKind::Locked ? BusyRetryMs : RetryMs);
        return;
    } catch (const std::exception &) {
        m_retry.start(RetryMs);
        return;
    }
    if (found)
        found();
}

} // namespace jxc
