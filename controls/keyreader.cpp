/*
 * Collects the first column of each row a query returns, in the order the rows come, through
 * Database::forEachRow.
 */
#include "controls/keyreader.h"

#include "core/database.h"

#include <QSqlQuery>

namespace jxc {

QVariantList readFirstColumn(const Database &db, const QString &sql, const QVariantList &params)
{
    QVariantList out;
    db.forEachRow(sql, params, [&out](const QSqlQuery &q) { out.append(q.value(0)); });
    return out;
}

} // namespace jxc
