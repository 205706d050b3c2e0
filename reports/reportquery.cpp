/*
 * Builds a report's SELECT from the query's select list, goods fields, grouping and order. It runs
 * over the lines entry chosen by chooseEntry, or over the plain family join if none was chosen.
 * params must come from the same family and filter as statement, so that values line up with
 * placeholders.
 */
#include "reports/reportquery.h"

#include "core/database.h"
#include "core/sqldialect.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace jxc {

void ReportQuery::chooseEntry(const Database &db, const ReportFamily &family, const ReportFilter &filter)
{
    // The entry receives the header-only conditions, the SPBH beginning range, and whether the
    // grouping is by exact goods code.
    entry = LinesEntry::choose(db, family, filter.onTable(family.headerTable),
                               filter.beginningRange(family.line(u"SPBH"_s)),
                               groupBy == QStringList{family.line(u"SPBH"_s)});
}

LinesEntry::Sql ReportQuery::entered(const ReportFamily &family, const ReportFilter &filter) const
{
    if (entry)
        return entry->sql(family, filter.sql());
    return {.tables = {}, .params = {}, .where = filter.sql()};
}

QVariantList ReportQuery::params(const ReportFamily &family, const ReportFilter &filter) const
{
    const LinesEntry::Sql e = entered(family, filter);
    // Parameters of the entry's tables come first because they sit in FROM, before WHERE.
    return e.params + e.where.params;
}

QString ReportQuery::statement(const ReportFamily &family, const ReportFilter &filter) const
{
    const auto [tables, tableParams, where] = entered(family, filter);
    // When grouping by prefix, BOMPM fields differ within a group. MIN(SPBH) picks one code per
    // group, and the outer query reads that code's BOMPM row as G. When grouping by exact code,
    // MAX gives the one value of each group.
    const bool lookUp = !goods.isEmpty() && byPrefix;
    QStringList items = select;
    for (const QString &field : goods)
        items.append(lookUp ? u"MIN("_s + family.line(u"SPBH"_s) + u") AS FirstGoods"_s
                            : u"MAX(BOMPM."_s + field + u") AS "_s + field);
    items.removeDuplicates();
    QString sql =
        u"SELECT "_s + items.join(u", "_s) + family.fromClause(partner || filter.names(family.partnerTable), tables);
    if (!where.isEmpty())
        sql += u' ' + where.sql;
    if (!groupBy.isEmpty())
        sql += u" GROUP BY "_s + groupBy.join(u", "_s);
    // Missing values (no staff, no location, no shipping date) come first on either engine.
    QStringList order;
    for (const QString &term : orderBy)
        order.append(SqlDialect::orderTerm(lookUp ? u"q."_s + term : term));
    if (!lookUp)
        return order.isEmpty() ? sql : sql + u" ORDER BY "_s + order.join(u", "_s);
    QStringList outer;
    for (const QString &item : select) {
        // The alias is the text after the last " AS ": "SUM(x) AS Amount" gives "Amount".
        const QString name = item.section(u" AS "_s, -1);
        outer.append(u"q."_s + name + u" AS "_s + name);
    }
    for (const QString &field : goods)
        outer.append(u"G."_s + field + u" AS "_s + field);
    return u"SELECT "_s + outer.join(u", "_s) + u" FROM ("_s + sql +
           u") q LEFT JOIN BOMPM G ON G.PartNumber = q.FirstGoods"_s +
           (order.isEmpty() ? QString() : u" ORDER BY "_s + order.join(u", "_s));
}

void forEachReportRow(Database &db, const QString &sql, const QVariantList &params,
                      const std::function<void(const QSqlQuery &row)> &each)
{
    db.forEachRow(sql, params, each);
}

} // namespace jxc
