// jxc-initdb PATH [--system-password TEXT]
// Creates a fresh database at PATH from the program's schema and seed rows. An existing file
// is never overwritten. The user "System" gets the given password (empty by default), stored
// only as a salted hash. The books open on the current month.
#include "core/database.h"
#include "core/schemainstaller.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    QString password;
    const int pw = int(args.indexOf(QStringLiteral("--system-password")));
    if (pw >= 0) {
        if (pw + 1 >= args.size()) {
            err << "usage: jxc-initdb PATH [--system-password TEXT]\n";
            return 2;
        }
        password = args.at(pw + 1);
        args.remove(pw, 2);
    }
    if (args.size() != 1) {
        err << "usage: jxc-initdb PATH [--system-password TEXT]\n";
        return 2;
    }
    const QString path = args.first();
    if (QFileInfo::exists(path)) {
        err << "jxc-initdb: " << path << " already exists; it is left as it is\n";
        return 1;
    }
    try {
        jxc::SchemaInstaller::createDatabase(path, password, QDate::currentDate());
    } catch (const jxc::DbError &e) {
        err << "jxc-initdb: " << e.text() << "\n";
        return 1;
    }
    return 0;
}
