/*
 * Checks names and splits SQL texts by scanning the string. A qualified name is cut at its first
 * dot and each half checked. A select text is cut at the first SELECT and FROM that findKeyword
 * finds outside quotes, square brackets and round brackets.
 */
#include "controls/sqltext.h"

#include <QRegularExpression>

namespace jxc::sqltext {

bool isIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

QualifiedName splitQualified(const QString &name)
{
    const QString t = name.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    // No dot, or a dot first, gives an invalid name; "a.b.c" leaves "b.c" as the column, which
    // then fails the identifier check.
    if (dot <= 0)
        return {};
    QualifiedName q{t.left(dot), t.mid(dot + 1)};
    if (!isIdentifier(q.table) || !isIdentifier(q.column))
        return {};
    return q;
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Position of `word` as a whole word outside quotes and brackets, from `start`; -1 if none.
qsizetype findKeyword(const QString &text, QLatin1StringView word, qsizetype start)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'[') {
            quote = c == u'[' ? QChar(u']') : c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // An unmatched ')' takes depth below zero, and no keyword is matched until the
            // brackets balance again.
            --depth;
        } else if (depth == 0 && (i == 0 || !isWordChar(text[i - 1])) &&
                   text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
                   (i + word.size() >= text.size() || !isWordChar(text[i + word.size()]))) {
            return i;
        }
    }
    return -1;
}

} // namespace

SelectParts splitSelectFrom(const QString &selectFrom)
{
    const qsizetype sel = findKeyword(selectFrom, QLatin1StringView("select"), 0);
    if (sel < 0)
        return {};
    // 6 is the length of "select", so the list starts right after the keyword.
    const qsizetype listStart = sel + 6;
    const qsizetype from = findKeyword(selectFrom, QLatin1StringView("from"), listStart);
    if (from < 0)
        return {};
    SelectParts parts{selectFrom.mid(listStart, from - listStart).trimmed(), selectFrom.mid(from)};
    if (parts.selectList.isEmpty())
        return {};
    return parts;
}

} // namespace jxc::sqltext
