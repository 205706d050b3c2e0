/*
 * Records what a save wrote under a key and later tells whether that write was stored. The
 * constructor builds one bound SELECT with the key first, then keeps its text and the row it
 * returned. find runs the same text again on whatever connection it is given and compares the two
 * rows.
 */
#include "controls/sentrecord.h"

#include "core/shownrows.h"

namespace jxc {

SentRecord::SentRecord(Database &db, bool adding, const QString &table, const QString &keyColumn, const QVariant &key,
                       const QStringList &columns, Beside beside)
    : m_adding(adding), m_key(key), m_beside(std::move(beside))
{
    // The key comes first, so that a save that wrote nothing else still reads a row.
    QStringList names{keyColumn};
    for (const QString &c : columns) {
        if (c.compare(keyColumn, Qt::CaseInsensitive) != 0)
            names.append(c);
    }
    m_sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(names.join(QStringLiteral(", ")), table, keyColumn);
    m_row = db.selectOne(m_sql, {m_key}).value_or(Row());
}

SentRecord::Found SentRecord::find(Database &db) const
{
    const std::optional<Row> stored = db.selectOne(m_sql, {m_key});
    if (!stored)
        return Found::Absent;
    // The host's Beside check runs only when the row matches, and an empty std::function counts as
    // a match.
    if (!ShownRows::sameRow(*stored, m_row) || (m_beside && !m_beside(db)))
        return Found::Other;
    return Found::Stored;
}

} // namespace jxc
