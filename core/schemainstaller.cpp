#include "core/schemainstaller.h"

#include "core/database.h"
#include "core/passwordhash.h"
#include "core/serversettings.h"
#include "core/sqldialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace jxc {

QStringList SchemaInstaller::schemaFiles()
{
    QDir dir(QStringLiteral(":/schema"));
    QStringList out;
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out.append(dir.filePath(name));
    return out;
}

QStringList SchemaInstaller::schemaScripts()
{
    QStringList out;
    for (const QString &file : schemaFiles()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(DbErrorKind::Other, QStringLiteral("不能读取 %1").arg(file));
        out.append(QString::fromUtf8(f.readAll()));
    }
    return out;
}

QStringList SchemaInstaller::tableNames()
{
    static const QRegularExpression create(QStringLiteral("\\bCREATE\\s+TABLE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString &script : schemaScripts()) {
        auto it = create.globalMatch(script);
        while (it.hasNext())
            out.append(it.next().captured(1));
    }
    return out;
}

void SchemaInstaller::apply(Database &db, const QString &systemPassword, const QDate &openPeriod)
{
    Transaction tx(db);
    const QStringList scripts = schemaScripts();
    if (db.engine() == DbEngine::PostgreSQL) {
        for (const QString &statement : SqlDialect::serverPreamble(scripts))
            db.exec(statement);
        for (const QString &script : scripts) {
            QStringList translated;
            for (const QString &statement : Database::splitStatements(script)) {
                translated.append(SqlDialect::toServer(statement) + QLatin1Char(';'));
                for (const QString &spelling : SqlDialect::serverSpellings(statement))
                    translated.append(spelling + QLatin1Char(';'));
            }
            db.execScript(translated.join(QLatin1Char('\n')));
        }
    } else {
        for (const QString &script : scripts)
            db.execScript(script);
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

void SchemaInstaller::createServerSchema(const ServerSettings &server, const QString &systemPassword,
                                         const QDate &openPeriod)
{
    auto db = Database::openServer(server);
    // Said before anything is tried. Making the tables needs the right to create in the schema,
    // and, while the database lacks citext, the right to create in the database (citext is an
    // extension any such user may add).
    if (db->readOnly())
        throw DbError(DbErrorKind::ReadOnly, QStringLiteral("%1只读，未作改动").arg(server.description()));
    const std::optional<Row> rights =
        db->selectOne(QStringLiteral("SELECT coalesce(has_schema_privilege(current_schema(), 'CREATE'), FALSE) AND "
                                     "(has_database_privilege(current_database(), 'CREATE') OR "
                                     "EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'citext')), current_user"));
    if (!rights || !rights->value(0).toBool())
        throw DbError(DbErrorKind::ReadOnly,
                      QStringLiteral("服务器用户 %1 没有在%2中建立数据表的权限，未作改动")
                          .arg(rights ? rights->value(1).toString() : server.user, server.description()));
    QStringList present;
    for (const QString &table : tableNames())
        if (db->hasTable(table))
            present.append(table);
    if (!present.isEmpty())
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("%1已有本程序的数据表（%2），未作改动")
                          .arg(server.description(), present.size() > 3
                                                         ? present.mid(0, 3).join(u", ") + QStringLiteral(" 等")
                                                         : present.join(u", ")));
    apply(*db, systemPassword, openPeriod);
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
