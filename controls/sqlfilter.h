#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace jxc {

// A WHERE text (with its keyword, or empty) and the values bound to its placeholders. Windows
// hand fixed filter texts written in code; criteria typed by the operator only ever reach the
// database as bound values.
struct SqlFilter {
    QString sql;
    QVariantList params;

    SqlFilter() = default;
    SqlFilter(const QString &text, const QVariantList &values = {}) : sql(text), params(values) {}
    SqlFilter(const char16_t *text) : sql(QString::fromUtf16(text)) {}

    bool isEmpty() const { return sql.isEmpty(); }
    // The condition without its WHERE keyword, trimmed; empty for an empty filter.
    QString condition() const;
    // This filter narrowed by `condition` (placeholders bound to `values`): both sides keep
    // their own brackets, so an OR on either side cannot widen the other.
    SqlFilter narrowedBy(const QString &condition, const QVariantList &values) const;

    friend bool operator==(const SqlFilter &a, const SqlFilter &b) { return a.sql == b.sql && a.params == b.params; }
};

} // namespace jxc
