/*
 * Builds WHERE texts: strips a leading WHERE keyword, and joins two conditions under one keyword
 * with each side bracketed.
 */
#include "controls/sqlfilter.h"

#include <QRegularExpression>

namespace jxc {

QString SqlFilter::condition() const
{
    static const QRegularExpression where(QStringLiteral("^\\s*where\\b"), QRegularExpression::CaseInsensitiveOption);
    QString c = sql;
    c.remove(where);
    return c.trimmed();
}

SqlFilter SqlFilter::narrowedBy(const QString &cond, const QVariantList &values) const
{
    if (isEmpty())
        return SqlFilter(QStringLiteral(" Where (") + cond + QStringLiteral(") "), values);
    // This filter's values come first, then `values`, the order of the placeholders in the joined
    // text.
    SqlFilter out(QStringLiteral(" Where (") + condition() + QStringLiteral(") And (") + cond + QStringLiteral(")"),
                  params);
    out.params += values;
    return out;
}

} // namespace jxc
