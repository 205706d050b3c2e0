/*
 * Holds the grid's rows in one of two ways, chosen by open(). Without a key it reads every row at
 * once. With a key it reads only the key column, then fetches the listed fields 200 rows at a time
 * when record() first touches a page. fetchPage fills the mutable page cache from the const
 * record(), and clear() drops keys, rows and pages together.
 */
#include "controls/lookuprows.h"

#include "controls/keyreader.h"
#include "controls/sqltext.h"
#include "core/database.h"

#include <QStringList>

namespace jxc {

void LookupRows::open(const QString &columns, const QString &from, const SqlFilter &where, const QString &order,
                      const QString &keyField)
{
    // The set is cleared first, so a refused key or a failing query leaves an empty set rather
    // than the old rows.
    clear();
    if (!keyField.isEmpty() && !sqltext::splitQualified(keyField).isValid())
        throw DbError(DbErrorKind::Other, QStringLiteral("查询的关键字段无效：%1").arg(keyField));
    m_columns = columns;
    m_from = from;
    m_keyField = keyField;
    m_keyed = !keyField.isEmpty();
    if (m_keyed)
        m_keys = readFirstColumn(*m_db, QStringLiteral(" SELECT ") + keyField + from + where.sql + order, where.params);
    else
        m_rows = m_db->select(QStringLiteral(" SELECT ") + columns + from + where.sql + order, where.params);
}

void LookupRows::clear()
{
    m_keys.clear();
    m_rows.clear();
    m_pages.clear();
}

QVariant LookupRows::key(int index) const
{
    return m_keyed && index >= 0 && index < m_keys.size() ? m_keys[index] : QVariant();
}

QSqlRecord LookupRows::record(int index) const
{
    if (index < 0 || index >= rowCount())
        return QSqlRecord();
    if (!m_keyed)
        return m_rows[index];
    // For example, index 450 lies in page 2 (450 / 200), at slot 50.
    const int page = index / PageSize;
    if (!m_pages.contains(page))
        fetchPage(page);
    return m_pages.value(page).value(index % PageSize);
}

void LookupRows::fetchPage(int page) const
{
    const int first = page * PageSize;
    // The last page may be short: with 450 keys, page 2 covers keys 400 to 449.
    const int last = std::min<int>(first + PageSize, int(m_keys.size()));
    QStringList marks;
    QVariantList params;
    for (int i = first; i < last; ++i) {
        marks.append(QStringLiteral("?"));
        params.append(m_keys[i]);
    }
    // The key comes last, behind the listed fields, to put each row back at its place.
    const Rows rows = m_db->select(QStringLiteral(" SELECT ") + m_columns + QStringLiteral(", ") + m_keyField + m_from +
                                       QStringLiteral(" WHERE ") + m_keyField + QStringLiteral(" IN (") +
                                       marks.join(QStringLiteral(", ")) + u')',
                                   params);
    QHash<QString, QSqlRecord> byKey;
    for (Row r : rows) {
        // Rows come back in any order, so each is filed under the text of its trailing key and
        // then stripped of it.
        const QString k = r.value(r.count() - 1).toString();
        r.remove(r.count() - 1);
        byKey.insert(k, r);
    }
    QList<QSqlRecord> out;
    out.reserve(last - first);
    // A key with no returned row, such as a row deleted since the query ran, maps to an empty
    // record.
    for (int i = first; i < last; ++i)
        out.append(byKey.value(m_keys[i].toString()));
    m_pages.insert(page, out);
}

} // namespace jxc
