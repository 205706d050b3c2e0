// test_bh_taker PATH KEY COUNT: takes COUNT codes of KEY from the database at PATH, one take
// at a time, and prints each code on its own line, so that tests can run several at once.
#include "core/database.h"
#include "core/numbering.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    QTextStream out(stdout);
    try {
        auto db = jxc::test::openDatabase(args[1]);
        const int count = args[3].toInt();
        for (int i = 0; i < count; ++i)
            out << jxc::GetNewBH(*db, args[2]).code << '\n';
    } catch (const jxc::DbError &e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
    return 0;
}
