#include "controls/keyreader.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace jxc {

namespace {

DbError errorOf(const QSqlError &e, const QString &sql)
{
    const QString code = e.nativeErrorCode();
    const bool locked = code == QLatin1String("5") || code == QLatin1String("6") ||
                        e.text().contains(QLatin1String("database is locked"));
    return DbError(locked ? DbErrorKind::Locked : DbErrorKind::Other, e.text() + QStringLiteral(" [") + sql + u']');
}

} // namespace

QVariantList readFirstColumn(const Database &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw errorOf(q.lastError(), sql);
    for (const QVariant &v : params)
        q.addBindValue(Database::bindable(v));
    if (!q.exec())
        throw errorOf(q.lastError(), sql);
    QVariantList out;
    while (q.next())
        out.append(q.value(0));
    const QSqlError e = q.lastError();
    q.finish();
    if (e.isValid())
        throw errorOf(e, sql);
    return out;
}

} // namespace jxc
