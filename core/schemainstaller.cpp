#include "core/schemainstaller.h"

#include "core/database.h"
#include "core/passwordhash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace jxc {

QStringList SchemaInstaller::schemaFiles()
{
    QDir dir(QStringLiteral(":/schema"));
    QStringList out;
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out.append(dir.filePath(name));
    return out;
}

void SchemaInstaller::apply(Database &db, const QString &systemPassword)
{
    Transaction tx(db);
    for (const QString &file : schemaFiles()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(DbErrorKind::Other, QStringLiteral("不能读取 %1").arg(file));
        db.execScript(QString::fromUtf8(f.readAll()));
    }
    if (db.hasTable(QStringLiteral("FZUSE")))
        db.exec(QStringLiteral("UPDATE FZUSE SET \"KEY\" = ? WHERE USENAME = ?"),
                {PasswordHash::hash(systemPassword), QStringLiteral("System")});
    tx.commit();
}

void SchemaInstaller::createDatabase(const QString &path, const QString &systemPassword)
{
    {
        auto db = Database::create(path);
        try {
            apply(*db, systemPassword);
            return;
        } catch (...) {
            db.reset();
            QFile::remove(path);
            throw;
        }
    }
}

} // namespace jxc
