#pragma once

#include "controls/sqlfilter.h"

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

namespace jxc {

class Database;

// The rows behind the lookup list's grid (RS_SC). Which rows, and in which order, is fixed when
// the query runs: with a key column the set reads only the keys then, and the listed fields of a
// page of rows when the grid first shows one of them; without a key it reads every row at once.
class LookupRows {
public:
    explicit LookupRows(const Database &db) : m_db(&db) {}

    // `columns`: the select list; `from`: " From …" (may be empty); `keyField`: "Table.Column",
    // or empty to read everything at once. Throws DbError when the database refuses the query.
    void open(const QString &columns, const QString &from, const SqlFilter &where, const QString &order,
              const QString &keyField);
    void clear();

    int rowCount() const { return m_keyed ? int(m_keys.size()) : int(m_rows.size()); }
    // The listed fields of row `index` (from 0); empty for a row deleted since the query ran.
    QSqlRecord record(int index) const;
    // The key of row `index`; invalid without a key column.
    QVariant key(int index) const;
    bool isKeyed() const { return m_keyed; }

    static constexpr int PageSize = 200;

private:
    void fetchPage(int page) const;

    const Database *m_db;
    bool m_keyed = false;
    QString m_columns;
    QString m_from;
    QString m_keyField;
    QVariantList m_keys;
    QList<QSqlRecord> m_rows;                      // without a key: every row
    mutable QHash<int, QList<QSqlRecord>> m_pages; // with a key: the pages read so far
};

} // namespace jxc
