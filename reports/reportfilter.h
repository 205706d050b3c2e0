#pragma once

#include "controls/sqlfilter.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace jxc {

// One comparison of a report filter: a column, an operator and its bound values.
struct FilterTerm {
    enum class Op {
        Between, // both ends included
        Equals,
        Like, // the value is a typed pattern: "*" any text, "?" one character
    };
    QString column; // Table.Column
    Op op = Op::Equals;
    QVariantList values;

    // The comparison with "?" placeholders, and the values bound to them in order.
    QString sql() const;
    QVariantList params() const;
};

// One condition of the filter: its terms joined by And (or by Or for a code-and-name pair
// whose "或" box is ticked), and the text the operator's filter shows for it.
struct FilterCondition {
    QString step; // the step that made it ("Where_Date", "Where_Sh" …)
    QList<FilterTerm> terms;
    bool anyOf = false;
    QString text;
};

// The filter a report criteria dialog hands to its report window: conditions that the report
// statements bind, and the filter text (Str_WhereSql) that shows them.
struct ReportFilter {
    QList<FilterCondition> conditions;

    // Str_WhereSql: one blank, then each condition's text, with nothing between them.
    QString text() const;
    // "WHERE (…) AND (…)" with every value bound; empty without conditions. Each condition keeps
    // its own brackets, so an Or inside one cannot widen the others.
    SqlFilter sql() const;
    // True when a condition names a column of `table`.
    bool names(const QString &table) const;
    // "WHERE `column` >= ? AND `column` < ?" with its two values, in which every row the filter
    // takes lies: the range of texts that begin as a LIKE of `column` the filter requires (one not
    // joined by "或" to another term) says, its beginning up to the first wildcard plain ASCII
    // (SqlDialect::likeRange), so that an index on `column` finds those rows. Empty without such
    // a LIKE.
    SqlFilter beginningRange(const QString &column) const;
    // The conditions that name columns of `table` alone, bound as sql() binds them: every row the
    // filter takes meets them.
    SqlFilter onTable(const QString &table) const;

private:
    SqlFilter conditionsSql(const std::function<bool(const FilterCondition &)> &taken) const;
};

} // namespace jxc
