#include "reports/reportquery.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace jxc {

QString ReportQuery::statement(const ReportFamily &family, const ReportFilter &filter) const
{
    const SqlFilter where = filter.sql();
    QString sql = u"SELECT "_s + select.join(u", "_s) + family.fromClause(partner || filter.names(family.partnerTable));
    if (!where.isEmpty())
        sql += u' ' + where.sql;
    if (!groupBy.isEmpty())
        sql += u" GROUP BY "_s + groupBy.join(u", "_s);
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + orderBy.join(u", "_s);
    return sql;
}

void forEachReportRow(Database &db, const QString &sql, const QVariantList &params,
                      const std::function<void(const QSqlQuery &row)> &each)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    const auto fail = [&q, &sql](const QSqlError &e) {
        q.finish();
        throw DbError::fromDriver(e, sql);
    };
    if (!q.prepare(sql))
        fail(q.lastError());
    for (const QVariant &p : params)
        q.addBindValue(Database::bindable(p));
    if (!q.exec())
        fail(q.lastError());
    while (q.next())
        each(q);
    if (q.lastError().isValid())
        fail(q.lastError());
    q.finish();
}

} // namespace jxc
