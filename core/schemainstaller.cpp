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

void SchemaInstaller::apply(Database &db, const QString &systemPassword, const QDate &openPeriod)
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
    if (openPeriod.isValid() && db.hasTable(QStringLiteral("SYSFZXX"))) {
        // A fresh book opens on the first day of the month it is made in.
        const QDate first(openPeriod.year(), openPeriod.month(), 1);
        db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID IN (?, ?)"),
                {first, first.month(), QString::number(first.year()), QStringLiteral("当前会计期"),
                 QStringLiteral("启用会计期")});
        db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSTEXT = ? WHERE SYSID IN (?, ?, ?, ?)"),
                {first.toString(QStringLiteral("yyyyMM")), QStringLiteral("库存记帐顺序"),
                 QStringLiteral("现金银行记帐顺序"), QStringLiteral("应收记帐顺序"), QStringLiteral("应付记帐顺序")});
    }
    tx.commit();
}

void SchemaInstaller::createDatabase(const QString &path, const QString &systemPassword, const QDate &openPeriod)
{
    {
        auto db = Database::create(path);
        try {
            apply(*db, systemPassword, openPeriod);
            return;
        } catch (...) {
            db.reset();
            QFile::remove(path);
            throw;
        }
    }
}

} // namespace jxc
