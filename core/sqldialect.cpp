/*
 * Rewrites SQLite-style schema and statement text for PostgreSQL with regular expressions and a
 * character scan, and maps catalogue type names back. serverPreamble builds the extension and
 * domain statements that toServer's output names, taking the varchar widths from the same scripts,
 * so its statements must run before the translated schema; serverStatement and declaredFromServer
 * each work on a single string.
 */
#include "core/sqldialect.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace jxc {

namespace {

const QRegularExpression &widthPattern()
{
    // Case-sensitive: only upper-case VARCHAR is matched, with optional spaces as in "VARCHAR ( 30
    // )"; group 1 captures the width.
    static const QRegularExpression re(QStringLiteral("\\bVARCHAR\\s*\\(\\s*(\\d+)\\s*\\)"));
    return re;
}

} // namespace

QStringList SqlDialect::serverPreamble(const QStringList &scripts)
{
    QStringList out{
        QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),
        QStringLiteral("CREATE DOMAIN memo_text AS citext"),
        QStringLiteral("CREATE DOMAIN money_int AS BIGINT"),
        QStringLiteral("CREATE DOMAIN flag_int AS SMALLINT"),
        QStringLiteral("CREATE DOMAIN date_text AS DATE"),
        QStringLiteral("CREATE DOMAIN datetime_text AS TIMESTAMP(0)"),
    };
    QList<int> widths;
    for (const QString &script : scripts) {
        auto it = widthPattern().globalMatch(script);
        while (it.hasNext()) {
            const int w = it.next().captured(1).toInt();
            // Each width is kept once and the list is sorted, so scripts using 30, 10 and 30 give
            // varchar_10 then varchar_30.
            if (!widths.contains(w))
                widths.append(w);
        }
    }
    std::sort(widths.begin(), widths.end());
    for (int w : widths)
        out.append(QStringLiteral("CREATE DOMAIN varchar_%1 AS citext").arg(w));
    return out;
}

QString SqlDialect::toServer(const QString &statement)
{
    static const QRegularExpression nocase(QStringLiteral("\\s+COLLATE\\s+NOCASE\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression typeCheck(
        QStringLiteral("\\btypeof\\s*\\(\\s*\\w+\\s*\\)\\s*(=\\s*'\\w+'|IN\\s*\\([^)]*\\))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression glob(QStringLiteral("\\b\\w+\\s+GLOB\\s+'[^']*'"));
    static const QRegularExpression real(QStringLiteral("\\bREAL\\b"));
    static const QRegularExpression integer(QStringLiteral("\\bINTEGER\\b"));
    QString s = statement;
    s.replace(nocase, QString());
    // Order matters: type checks and GLOB tests become TRUE first, so "CHECK (typeof(x) =
    // 'integer')" turns into "CHECK (TRUE)", which emptyCheck then removes whole; a CHECK that
    // joins TRUE with other terms is kept.
    s.replace(typeCheck, QStringLiteral("TRUE"));
    s.replace(glob, QStringLiteral("TRUE"));
    static const QRegularExpression emptyCheck(QStringLiteral("\\s*CHECK\\s*\\(\\s*TRUE\\s*\\)"));
    s.replace(emptyCheck, QString());
    // Runs before REAL and INTEGER are rewritten, turning "VARCHAR(30)" into "varchar_30", the
    // name of the preamble's domain.
    s.replace(widthPattern(), QStringLiteral("varchar_\\1"));
    // SQLite's integers are 64 bits wide.
    s.replace(real, QStringLiteral("DOUBLE PRECISION"));
    s.replace(integer, QStringLiteral("BIGINT"));
    return s;
}

QString SqlDialect::serverStatement(const QString &sql)
{
    if (!sql.contains(u'"'))
        return sql;
    QString out;
    out.reserve(sql.size());
    bool inText = false, inName = false;
    for (const QChar c : sql) {
        if (!inName && c == u'\'')
            inText = !inText; // a doubled quote leaves and re-enters at once
        else if (!inText && c == u'"')
            inName = !inName;
        // Everything inside a double-quoted name is lower-cased, e.g. SELECT "KEY" FROM t becomes
        // SELECT "key" FROM t, while a double quote inside 'A"B' is ignored because inText is set.
        out.append(inName ? c.toLower() : c);
    }
    return out;
}

QString SqlDialect::declaredFromServer(const QString &typeName)
{
    static const QRegularExpression width(QStringLiteral("^varchar_(\\d+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = width.match(typeName);
    if (m.hasMatch())
        return QStringLiteral("VARCHAR(%1)").arg(m.captured(1));
    // Any other name is upper-cased as it stands, e.g. "money_int" gives "MONEY_INT", the schema's
    // declared kind.
    const QString t = typeName.toUpper();
    if (t == u"DOUBLE PRECISION")
        return QStringLiteral("REAL");
    if (t == u"CITEXT")
        return QStringLiteral("MEMO_TEXT");
    return t;
}

} // namespace jxc
