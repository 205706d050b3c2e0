#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace jxc {

class Database;

// Creates a fresh database from the SQL files of schema/ (compiled into the program), applied
// in file-name order inside one transaction.
class SchemaInstaller {
public:
    // The schema files in the order they are applied, as resource paths.
    static QStringList schemaFiles();
    // Creates `path` (refusing an existing file), applies every schema file, sets the password
    // of the user "System" and opens the books on the month of `openPeriod` (any day of it).
    // Throws DbError on failure and removes the half-made file.
    static void createDatabase(const QString &path, const QString &systemPassword, const QDate &openPeriod);
    // Applies the schema to an open, empty database.
    static void apply(Database &db, const QString &systemPassword, const QDate &openPeriod);
};

} // namespace jxc
