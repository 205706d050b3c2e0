#include "controls/keyreader.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace jxc {

QVariantList readFirstColumn(const Database &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError::fromDriver(q.lastError(), sql);
    for (const QVariant &v : params)
        q.addBindValue(Database::bindable(v));
    if (!q.exec())
        throw DbError::fromDriver(q.lastError(), sql);
    QVariantList out;
    while (q.next())
        out.append(q.value(0));
    const QSqlError e = q.lastError();
    q.finish();
    if (e.isValid())
        throw DbError::fromDriver(e, sql);
    return out;
}

} // namespace jxc
