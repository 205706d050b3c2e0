// Makes database files as jxc-initdb does, stopped at a given step, so that tests can stop a
// run at every step. Steps are counted from 1 (SchemaInstaller::StepHook).
//
//   test_initdb_stepper PATH STEP kill|pause
//     Makes the database PATH and stops after step STEP (0: never). "kill" ends the run there
//     with SIGKILL; "pause" prints "paused" and goes on once a line arrives on standard input.
//     A run that ends prints "steps N", the number of steps it took (exit code 0); a refusal
//     prints its message (exit code 1).
//   test_initdb_stepper FOLDER every
//     For each step k from 1, a run of its own (a child process) makes FOLDER/k/JxcDb.db and is
//     killed after step k, until a run ends before its step comes: prints "steps N", the number
//     of steps of a whole run (runs 1 … N were killed).
#include "core/database.h"
#include "core/schemainstaller.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QTextStream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace {

// Makes the database at `path`, killed or paused after step `stop`; the steps taken.
int makeDatabase(const QString &path, int stop, bool pause)
{
    int steps = 0;
    jxc::SchemaInstaller::createDatabase(path, QString(), QDate(2026, 12, 1), [&] {
        if (++steps != stop)
            return;
        if (!pause)
            raise(SIGKILL);
        QTextStream(stdout) << "paused" << Qt::endl;
        std::string line;
        std::getline(std::cin, line);
    });
    return steps;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() == 3 && args[2] == u"every") {
        // A child per run, forked rather than started, so that a run killed at each of some
        // five hundred steps costs no program start. The driver is loaded once, before.
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("loaded"));
        QSqlDatabase::removeDatabase(QStringLiteral("loaded"));
        for (int step = 1;; ++step) {
            const QString folder = QDir(args[1]).filePath(QString::number(step));
            if (!QDir().mkpath(folder))
                return 1;
            const pid_t child = fork();
            if (child == 0) {
                try {
                    makeDatabase(QDir(folder).filePath(QStringLiteral("JxcDb.db")), step, false);
                } catch (const jxc::DbError &e) {
                    QTextStream(stderr) << e.text() << "\n";
                    _exit(1);
                }
                _exit(0);
            }
            int status = 0;
            if (child < 0 || waitpid(child, &status, 0) != child)
                return 1;
            if (WIFEXITED(status)) {
                out << "steps " << step - 1 << "\n";
                return WEXITSTATUS(status);
            }
        }
    }
    if (args.size() != 4 || (args[3] != u"kill" && args[3] != u"pause"))
        return 2;
    try {
        const int steps = makeDatabase(args[1], args[2].toInt(), args[3] == u"pause");
        out << "steps " << steps << "\n";
    } catch (const jxc::DbError &e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
    return 0;
}
