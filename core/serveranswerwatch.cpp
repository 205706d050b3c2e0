#include "core/serveranswerwatch.h"

#include "core/database.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace jxc {

// One read, shared by the watch that asked for it and the thread that makes it.
struct ServerAnswerWatch::Reading {
    // The reads whose threads have not been joined yet.
    struct Threads {
        std::mutex mutex;
        bool ending = false; // the program is ending: no read starts, or reports back, any more
        std::vector<std::shared_ptr<Reading>> running;
    };
    static Threads &threads();
    // At the program's end, from the application's destructor: every read is given up and its
    // thread joined while everything it uses is still there.
    static void endAll();
    // In the interface thread: joins the threads of the reads that reported back before, save
    // `except`. Reporting back was their last step, so they have ended by now, and the interface
    // waits for none of them, as it would for a thread just reporting.
    static void joinReported(const Reading *except = nullptr);

    // On the read's own thread: reads until it goes through or is given up, then reports back.
    static void make(const std::shared_ptr<Reading> &self, Database::Opener open, Read read);
    // In the interface thread, once the read's thread has reported back: joins it and, when it
    // found out and its watch still waits for it, runs what it found.
    static void ended(const std::shared_ptr<Reading> &self, const Found &found, bool done);

    void giveUp();

    std::mutex mutex;
    std::condition_variable woken;
    std::atomic<bool> givenUp = false; // what it finds is no longer wanted; set under `mutex`
    Database *connection = nullptr;    // its connection while it is open, to interrupt
    // The watch still waiting for it, and whether it reported back; only the interface thread
    // reads or changes them.
    ServerAnswerWatch *watch = nullptr;
    bool reported = false;
    std::thread thread;
};

ServerAnswerWatch::Reading::Threads &ServerAnswerWatch::Reading::threads()
{
    // Never destroyed: at the program's end endAll has joined every thread already, and one that
    // a program without an application left running is not to be joined from a static's end.
    static Threads *all = [] {
        qAddPostRoutine(&Reading::endAll);
        return new Threads;
    }();
    return *all;
}

void ServerAnswerWatch::Reading::endAll()
{
    std::vector<std::shared_ptr<Reading>> left;
    {
        Threads &all = threads();
        const std::lock_guard lock(all.mutex);
        all.ending = true;
        left.swap(all.running);
    }
    for (const std::shared_ptr<Reading> &reading : left)
        reading->giveUp();
    for (const std::shared_ptr<Reading> &reading : left)
        if (reading->thread.joinable())
            reading->thread.join();
}

void ServerAnswerWatch::Reading::joinReported(const Reading *except)
{
    std::vector<std::shared_ptr<Reading>> ended;
    {
        Threads &all = threads();
        const std::lock_guard lock(all.mutex);
        std::erase_if(all.running, [&ended, except](const std::shared_ptr<Reading> &reading) {
            if (!reading->reported || reading.get() == except)
                return false;
            ended.push_back(reading);
            return true;
        });
    }
    for (const std::shared_ptr<Reading> &reading : ended)
        reading->thread.join();
}

void ServerAnswerWatch::Reading::giveUp()
{
    const std::lock_guard lock(mutex);
    givenUp = true;
    if (connection)
        connection->interrupt();
    woken.notify_all();
}

void ServerAnswerWatch::Reading::make(const std::shared_ptr<Reading> &self, Database::Opener open, Read read)
{
    Found found;
    bool done = false;
    {
        std::unique_ptr<Database> db;
        for (;;) {
            try {
                if (!db) {
                    db = open(self->givenUp);
                    const std::lock_guard lock(self->mutex);
                    if (self->givenUp)
                        break;
                    self->connection = db.get();
                }
                Transaction settled(*db, Transaction::LockWait::InTurn);
                found = read(*db);
                settled.commit();
                done = true;
                break;
            } catch (...) {
                // Still out of reach, or given up (its wait ended): the next try says, a second
                // later. A connection the server ended is opened again by the next transaction.
            }
            std::unique_lock lock(self->mutex);
            if (self->woken.wait_for(lock, std::chrono::milliseconds(RetryMs),
                                     [&self] { return self->givenUp.load(); }))
                break;
        }
        const std::lock_guard lock(self->mutex);
        self->connection = nullptr;
    }
    // The connection is closed by now, on the thread that opened it; what the read was given goes
    // here too, not in the interface thread.
    open = nullptr;
    read = nullptr;
    Threads &all = threads();
    const std::lock_guard lock(all.mutex);
    if (all.ending || !QCoreApplication::instance())
        return; // joined by endAll
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [self, found = std::move(found), done] { ended(self, found, done); },
        Qt::QueuedConnection);
}

void ServerAnswerWatch::Reading::ended(const std::shared_ptr<Reading> &self, const Found &found, bool done)
{
    // Its thread is just returning: it is joined later.
    self->reported = true;
    joinReported(self.get());
    ServerAnswerWatch *watch = std::exchange(self->watch, nullptr);
    if (!watch)
        return; // given up: stopped, started again, or gone with its host
    watch->m_reading.reset();
    // Last: what it runs may stop the watch, start it again, or end its host.
    if (done && found)
        found();
}

ServerAnswerWatch::ServerAnswerWatch(Connection connection, Read read)
    : m_connection(std::move(connection)), m_read(std::move(read))
{
}

ServerAnswerWatch::~ServerAnswerWatch()
{
    stop();
}

void ServerAnswerWatch::start()
{
    stop();
    Reading::joinReported();
    auto reading = std::make_shared<Reading>();
    reading->watch = this;
    // Copies for the read's thread, taken here, in the interface thread.
    Database::Opener open = m_connection().opener();
    Read read = m_read;
    Reading::Threads &all = Reading::threads();
    const std::lock_guard lock(all.mutex);
    if (all.ending)
        return;
    reading->thread = std::thread(&Reading::make, reading, std::move(open), std::move(read));
    all.running.push_back(reading);
    m_reading = std::move(reading);
}

void ServerAnswerWatch::stop()
{
    const std::shared_ptr<Reading> reading = std::exchange(m_reading, nullptr);
    if (!reading)
        return;
    reading->watch = nullptr;
    reading->giveUp();
}

} // namespace jxc
