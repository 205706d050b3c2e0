#pragma once

#include <QString>
#include <QStringList>

namespace jxc {

class Database;

// A one-field lookup table (departments, units, brands …) as the lookup combo keeps it. The
// table and field names come from the host window's code and must exist in the schema; new
// values are cut to the field's declared width, which the schema keeps for us.
class LookupTable {
public:
    // Throws DbError when the table has no such field.
    LookupTable(Database &db, const QString &table, const QString &field);

    QString table() const { return m_table; }
    QString field() const { return m_field; }
    int width() const { return m_width; }

    // The values in the order they were entered, without NULL or empty ones.
    QStringList values() const;
    // The text as it would be stored: its first width() characters.
    QString cut(const QString &text) const;
    // Adds a row holding `text` as given. Throws DbError (a value already listed, in any case).
    void add(const QString &text);
    // Deletes the first row whose value equals `text` exactly, letter case included. False when
    // no row holds it.
    bool remove(const QString &text);

private:
    Database *m_db;
    QString m_table;
    QString m_field;
    int m_width = 0;
};

} // namespace jxc
