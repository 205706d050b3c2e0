// jxc-initdb PATH [--system-password TEXT]
// jxc-initdb --server SETTINGS [--system-password TEXT]
// Creates a fresh database at PATH from the program's schema and seed rows. An existing file
// is never overwritten. With --server, makes the schema and seed rows in the empty PostgreSQL
// database that the settings file names (the format of jxc-server.conf), refusing one that
// already holds the program's tables. The user "System" gets the given password (empty by
// default), stored only as a salted hash. The books open on the current month.
#include "core/database.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Takes "--name VALUE" out of args; false when the name is there without a value.
bool takeOption(QStringList &args, const QString &name, QString &value, bool &given)
{
    const int at = int(args.indexOf(name));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args.at(at + 1);
    given = true;
    args.remove(at, 2);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    const auto usage = [&err] {
        err << "usage: jxc-initdb PATH [--system-password TEXT]\n"
               "       jxc-initdb --server SETTINGS [--system-password TEXT]\n";
        return 2;
    };
    QString password, settingsFile;
    bool hasPassword = false, hasServer = false;
    if (!takeOption(args, QStringLiteral("--system-password"), password, hasPassword) ||
        !takeOption(args, QStringLiteral("--server"), settingsFile, hasServer))
        return usage();
    if (args.size() != (hasServer ? 0 : 1))
        return usage();
    try {
        if (hasServer) {
            jxc::SchemaInstaller::createServerSchema(jxc::ServerSettings::readFile(settingsFile), password,
                                                     QDate::currentDate());
            return 0;
        }
        const QString path = args.first();
        if (QFileInfo::exists(path)) {
            err << "jxc-initdb: " << path << " already exists; it is left as it is\n";
            return 1;
        }
        jxc::SchemaInstaller::createDatabase(path, password, QDate::currentDate());
    } catch (const jxc::DbError &e) {
        err << "jxc-initdb: " << e.text() << "\n";
        return 1;
    }
    return 0;
}
