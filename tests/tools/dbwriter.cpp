// test_db_writer PATH PREFIX COUNT: inserts COUNT rows into table T, one transaction each, so
// that tests can run several writers on one file at once.
#include "core/database.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    try {
        auto db = jxc::test::openDatabase(args[1]);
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
