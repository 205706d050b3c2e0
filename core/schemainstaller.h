#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace jxc {

class Database;
struct ServerSettings;

// Creates a fresh database from the SQL files of schema/ (compiled into the program), applied
// in file-name order inside one transaction.
class SchemaInstaller {
public:
    // The schema files in the order they are applied, as resource paths.
    static QStringList schemaFiles();
    // Their texts, in the same order.
    static QStringList schemaScripts();
    // The tables the schema makes.
    static QStringList tableNames();
    // Creates `path` (refusing an existing file), applies every schema file, sets the password
    // of the user "System" and opens the books on the month of `openPeriod` (any day of it).
    // Throws DbError on failure and removes the half-made file.
    static void createDatabase(const QString &path, const QString &systemPassword, const QDate &openPeriod);
    // Makes the schema and seed rows in an empty database on a PostgreSQL server, as
    // createDatabase does in a file. A database that already holds any of the schema's tables
    // is refused and left as it is.
    static void createServerSchema(const ServerSettings &server, const QString &systemPassword,
                                   const QDate &openPeriod);
    // Applies the schema to an open, empty database (a file, or a server database).
    static void apply(Database &db, const QString &systemPassword, const QDate &openPeriod);
};

} // namespace jxc
