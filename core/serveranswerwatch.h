#pragma once

#include <functional>
#include <memory>

namespace jxc {

class Database;

// After a step that could not tell whether it was done (its commit cut with the connection to
// the server), finds out what became of it as soon as the server answers, the window staying in
// the operator's hands. Its read is made at once, on a thread of its own and on a connection of
// its own to the same database, and again until it goes through; what it returned is then run,
// once, in the interface thread.
//
// The read only reads, so it may be made any number of times; it throws (a DbError) while the
// server is out of reach. It runs inside a transaction the watch holds under the writer lock, so
// that a commit the server was still carrying out has ended first. The lock is waited for in
// turn, as every save waits for it, for as long as the others keep it: with other workstations
// saving without a pause the turn comes all the same, and the interface never waits for it. A
// read that failed is made again a second later (RetryMs), on the connection opened again.
//
// The read runs on the watch's thread and may still be running after its host is gone: it reads
// through the connection it is given, and only through it, and touches nothing of its host,
// only copies of what it needs, taken (captured by value) in the interface thread. What it
// returns (show the open period, clear the till) may touch the host: it runs in the interface
// thread, only while the watch still waits for that read, and is never tried again.
//
// Host protocol: start() once the step has said that nobody knows; start() again gives up a read
// under way and reads again at once. stop() when the host found out otherwise (an operator's key
// read it first) or the step's work is gone: a read under way is given up, its wait for the lock
// or the server ended, and what it found is never run. The watch goes with its host, as stop()
// does. Neither waits for the read's thread, which ends by itself soon after; the program's end
// waits for it as briefly. (Only a connection being opened just as the server stops answering
// ends no sooner than its own wait, 10 s.)
class ServerAnswerWatch {
public:
    static constexpr int RetryMs = 1000;
    // What to do with what a read found out.
    using Found = std::function<void()>;
    using Read = std::function<Found(Database &db)>;
    // The host's connection as it is at each start(): a host may be given another one meanwhile.
    using Connection = std::function<Database &()>;

    // Reads the database of the host's connection, on a connection of its own opened as that one
    // was: `connection` is asked for it at each start(), in the interface thread.
    ServerAnswerWatch(Connection connection, Read read);
    ~ServerAnswerWatch();
    ServerAnswerWatch(const ServerAnswerWatch &) = delete;
    ServerAnswerWatch &operator=(const ServerAnswerWatch &) = delete;

    void start();
    void stop();
    bool watching() const { return m_reading != nullptr; }

private:
    struct Reading;

    Connection m_connection;
    Read m_read;
    // The read under way; none when not watching.
    std::shared_ptr<Reading> m_reading;
};

} // namespace jxc
