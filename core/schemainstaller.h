#pragma once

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
    // Creates `path` (refusing an existing file), applies every schema file and sets the
    // password of the user "System". Throws DbError on failure and removes the half-made file.
    static void createDatabase(const QString &path, const QString &systemPassword = QString());
    // Applies the schema to an open, empty database.
    static void apply(Database &db, const QString &systemPassword = QString());
};

} // namespace jxc
