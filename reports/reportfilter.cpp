/*
 * Turns a report filter into bound SQL and into its shown text. Each condition becomes one
 * bracketed group. Its terms are joined by AND, or by OR when anyOf is set. Every condition also
 * appends its parameters in placeholder order. sql, onTable and conditionsSql differ only in which
 * conditions they take. beginningRange gives an extra range on the goods column so an index can
 * narrow the rows.
 */
#include "reports/reportfilter.h"

#include "controls/criteriabuilder.h"
#include "core/sqldialect.h"

using namespace Qt::StringLiterals;

namespace jxc {

QString FilterTerm::sql() const
{
    switch (op) {
    case Op::Between:
        return column + u" BETWEEN ? AND ?"_s;
    case Op::Equals:
        return column + u" = ?"_s;
    case Op::Like:
        // In the C++ literal "'\\'" the SQL reads ESCAPE '\', one backslash.
        return column + u" LIKE ? ESCAPE '\\'"_s;
    }
    return QString();
}

QVariantList FilterTerm::params() const
{
    // Only LIKE values are rewritten. Between binds its two values in order (from, then to), and
    // Equals binds its one value.
    if (op != Op::Like)
        return values;
    QVariantList out;
    for (const QVariant &v : values)
        out.append(CriteriaBuilder::likePattern(v.toString()));
    return out;
}

QString ReportFilter::text() const
{
    // The text starts with one blank even when there are no conditions.
    QString out = u" "_s;
    for (const FilterCondition &c : conditions)
        out += c.text;
    return out;
}

SqlFilter ReportFilter::sql() const
{
    return conditionsSql([](const FilterCondition &) { return true; });
}

SqlFilter ReportFilter::onTable(const QString &table) const
{
    // The dot keeps "Xs_xsd" from matching "Xs_xsdmx.SPBH".
    const QString prefix = table + u'.';
    return conditionsSql([&prefix](const FilterCondition &c) {
        // A condition is taken only if all its terms are on the table. The partner pair
        // (Xs_xsd.KHBH with JcxxKH.KHMC) is left out.
        for (const FilterTerm &t : c.terms)
            if (!t.column.startsWith(prefix, Qt::CaseInsensitive))
                return false;
        return true;
    });
}

SqlFilter ReportFilter::conditionsSql(const std::function<bool(const FilterCondition &)> &taken) const
{
    QString where;
    QVariantList params;
    for (const FilterCondition &c : conditions) {
        if (!taken(c))
            continue;
        QString part;
        for (const FilterTerm &t : c.terms) {
            if (!part.isEmpty())
                part += c.anyOf ? u" OR "_s : u" AND "_s;
            part += t.sql();
            params += t.params();
        }
        if (part.isEmpty())
            continue;
        where += (where.isEmpty() ? u"WHERE ("_s : u" AND ("_s) + part + u')';
    }
    return SqlFilter(where, params);
}

bool ReportFilter::names(const QString &table) const
{
    const QString prefix = table + u'.';
    for (const FilterCondition &c : conditions)
        for (const FilterTerm &t : c.terms)
            if (t.column.startsWith(prefix, Qt::CaseInsensitive))
                return true;
    return false;
}

SqlFilter ReportFilter::beginningRange(const QString &column) const
{
    for (const FilterCondition &c : conditions) {
        // In a ticked pair a row may pass on the other term alone, so that pair's LIKE cannot
        // bound the rows.
        if (c.anyOf && c.terms.size() > 1)
            continue;
        for (const FilterTerm &t : c.terms) {
            if (t.op != FilterTerm::Op::Like || t.column.compare(column, Qt::CaseInsensitive) != 0)
                continue;
            for (const QVariant &pattern : t.params()) {
                QVariantList bounds;
                // An empty result means this pattern gives no range, and the search moves on to
                // the next pattern.
                if (const QString range = SqlDialect::likeRange(column, pattern.toString(), bounds); !range.isEmpty())
                    return SqlFilter(u"WHERE "_s + range, bounds);
            }
        }
    }
    return {};
}

} // namespace jxc
