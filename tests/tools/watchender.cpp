// test_watch_ender DATABASE gone|kept: a program that ends while the watch of a step in doubt
// waits for the writer lock another workstation holds (on a server, once its read is queued for
// it). "gone": the watch goes first, as with its window; "kept": it is still watching when the
// application goes. Exits 0 once ended cleanly, 1 on a database failure, 2 on wrong arguments, 3
// when the read was never seen queued.
#include "core/database.h"
#include "core/serveranswerwatch.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <memory>

int main(int argc, char **argv)
{
    // Declared first, so that a kept watch outlives the application (its connection does not).
    std::unique_ptr<jxc::ServerAnswerWatch> watch;
    QCoreApplication app(argc, argv);
    std::unique_ptr<jxc::Database> db;
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[2] != u"gone" && args[2] != u"kept"))
        return 2;
    try {
        db = jxc::test::openDatabase(args[1]);
        watch = std::make_unique<jxc::ServerAnswerWatch>([&db]() -> jxc::Database & { return *db; },
                                                         [](jxc::Database &) {
                                                             QTextStream(stderr)
                                                                 << "read while another workstation held the lock\n";
                                                             return jxc::ServerAnswerWatch::Found();
                                                         });
        watch->start();
        QElapsedTimer waited;
        waited.start();
        while (db->engine() == jxc::DbEngine::PostgreSQL && jxc::test::writerLockWaiters(*db) == 0) {
            if (waited.elapsed() > 60000)
                return 3;
            QThread::msleep(2);
        }
    } catch (const jxc::DbError &e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
    if (args[2] == u"gone")
        watch.reset();
    return 0;
}
