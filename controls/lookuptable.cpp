/*
 * Wraps one field of a one-field lookup table. The constructor checks both names and takes the
 * field's spelling and width from the schema. values(), add() and remove() then build their
 * statements from those checked names.
 */
#include "controls/lookuptable.h"

#include "controls/sqltext.h"
#include "core/database.h"

namespace jxc {

LookupTable::LookupTable(Database &db, const QString &table, const QString &field) : m_db(&db)
{
    if (!sqltext::isIdentifier(table) || !sqltext::isIdentifier(field))
        throw DbError(DbErrorKind::Other, QStringLiteral("查找表名无效：%1.%2").arg(table, field));
    // The field is matched ignoring case, and the schema's own spelling is kept for the
    // statements.
    for (const ColumnInfo &c : db.columns(table)) {
        if (c.name.compare(field, Qt::CaseInsensitive) == 0) {
            m_table = table;
            m_field = c.name;
            m_width = c.width;
            return;
        }
    }
    throw DbError(DbErrorKind::Other, QStringLiteral("没有查找表字段：%1.%2").arg(table, field));
}

QStringList LookupTable::values() const
{
    QStringList out;
    // In the order the values were entered (a changed one keeps its place), on either engine.
    for (const Row &r : m_db->select(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(m_field, m_table))) {
        const QVariant v = r.value(0);
        if (!v.isNull() && !v.toString().isEmpty())
            out.append(v.toString());
    }
    return out;
}

QString LookupTable::cut(const QString &text) const
{
    // A width of 0 means no limit. With width 4, "Hardware" becomes "Hard".
    return m_width > 0 ? text.left(m_width) : text;
}

void LookupTable::add(const QString &text)
{
    m_db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(m_table, m_field), {text});
}

bool LookupTable::remove(const QString &text)
{
    // The inner select picks a single rowid, so only one row is deleted even when the value
    // appears twice; COLLATE BINARY makes the match case-exact.
    return m_db->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE %2 = ? COLLATE BINARY "
                                     "LIMIT 1)")
                          .arg(m_table, m_field),
                      {text}) > 0;
}

} // namespace jxc
