// test_db_writer PATH PREFIX COUNT [wait]: inserts COUNT rows into table T, one transaction each, so
// that tests can run several writers on one file at once. With "wait" it prints "open" once it has
// the database open and writes only once a line (or the end) arrives on its standard input: another
// program holding the file open for as long as a test needs.
#include "core/database.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && !(args.size() == 5 && args[4] == QStringLiteral("wait")))
        return 2;
    try {
        auto db = jxc::test::openDatabase(args[1]);
        if (args.size() == 5) {
            QTextStream out(stdout);
            out << "open\n";
            out.flush();
            QTextStream(stdin).readLine();
        }
        const int count = args[3].toInt();
        for (int i = 0; i < count; ++i) {
            jxc::Transaction tx(*db);
            db->exec(QStringLiteral("INSERT INTO T (K, SL) VALUES (?, ?)"), {args[2] + QString::number(i), i});
            tx.commit();
        }
    } catch (const jxc::DbError &e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
    return 0;
}
