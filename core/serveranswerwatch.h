#pragma once

#include <QTimer>

#include <functional>

namespace jxc {

class Database;

// After a step that could not tell whether it was done (its commit cut with the connection to
// the server), finds out what became of it as soon as the server answers. Its read is tried at
// once, from the event loop, and again until it goes through; what it returned is then run, once.
// Nothing waits in between: the window stays in the operator's hands.
//
// The read only reads, so it may be tried any number of times; it throws (a DbError) while the
// server is out of reach or still carrying the step out. It reads through the connection it is
// given, and only through it, inside a transaction the watch holds under the writer lock, so that
// a commit the server was still carrying out has ended first: it touches nothing of its host, and
// leaves what it found to what it returns. The watch runs in the interface thread, so it waits
// for the writer lock in its turn as the other writers do, but only a moment
// (Transaction::LockWait::Moment), and tries again when the lock is still taken then. A read
// the lock refused is tried again shortly (BusyRetryMs), what waited meanwhile (painting, keys)
// going first: with other workstations saving without a pause the lock is seldom free, and a
// read tried only now and then would never have its turn. A read that failed otherwise (the
// server out of reach) is tried again a second later (RetryMs). It returns what is to be done
// with what it read (show the open period, clear the till), which runs once, in the interface
// thread, and is never tried again.
//
// Host protocol: start() once the step has said that nobody knows; start() again reads again at
// once. stop() when the host found out otherwise (an operator's key read it first) or the step's
// work is gone. The watch goes with its host.
class ServerAnswerWatch {
public:
    static constexpr int RetryMs = 1000;
    static constexpr int BusyRetryMs = 20;
    // What to do with what a read found out.
    using Found = std::function<void()>;
    using Read = std::function<Found(Database &db)>;
    // The host's connection as it is at each read: a host may be given another one meanwhile.
    using Connection = std::function<Database &()>;

    ServerAnswerWatch(Connection connection, Read read);
    ServerAnswerWatch(const ServerAnswerWatch &) = delete;
    ServerAnswerWatch &operator=(const ServerAnswerWatch &) = delete;

    void start();
    void stop();
    bool watching() const { return m_retry.isActive(); }

private:
    void tryRead();

    Connection m_connection;
    Read m_read;
    QTimer m_retry;
};

} // namespace jxc
