#pragma once

#include "controls/sqlfilter.h"
#include "controls/sqltext.h"
#include "core/currency.h"

#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

namespace jxc {

class Database;

// The record bar's record set (C_RS): the rows of one query in the query's order, held as their
// keys, with the current row's fields read when they are asked for. Opening a set of 100,000
// rows therefore reads 100,000 keys and nothing else. Changes are written back to the one table
// the key belongs to, row by row, by key.
//
// Positions follow the usual record-set rules: BOF before the first row, EOF after the last,
// both on an empty set. A row added through AddNew/Update stands last until the set is opened
// again, whatever the query's order.
//
// The current row is read once and kept until the set moves: that is the row the window shows.
// With it the set keeps the row of the written table as it was then, every column, so that a
// save can tell whether another workstation stored a change since (changedSinceShown).
class RecordSet {
public:
    enum class EditMode { None, Edit, AddNew };

    explicit RecordSet(Database &db);

    // Opens `selectFrom` + `where` + " " + `order`. `keyField` ("Table.Column") names the unique
    // key of the table that the set writes. Throws DbError when the texts do not make a query.
    void open(const QString &selectFrom, const SqlFilter &where, const QString &order, const QString &keyField);
    bool isOpen() const { return m_open; }

    int RecordCount() const { return int(m_keys.size()); }
    // BOF and EOF of a record set (EOF is taken by the C library).
    bool IsBOF() const { return m_keys.isEmpty() || m_pos < 0; }
    bool IsEOF() const { return m_keys.isEmpty() || m_pos >= m_keys.size(); }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // The current row's position from 0, -1 when the set stands on no row.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);
    // Moves to the row with this key; false (and no move) when the set has no such row.
    bool FindKey(const QVariant &key);
    QVariant key() const;
    // Position of a key in the set, -1 when absent.
    int indexOfKey(const QVariant &key) const;

    // A field of the current row; during AddNew or Edit the value set so far. Names may carry
    // their table ("Xs_xsd.XSDH"). An unknown name or no current row gives an invalid QVariant.
    QVariant value(const QString &field) const;
    QString text(const QString &field) const { return value(field).toString(); }
    Currency money(const QString &field) const { return Currency::fromDb(value(field)); }
    // A stored date ("YYYY-MM-DD"); an invalid QDate when empty.
    QDate date(const QString &field) const;
    QSqlRecord record() const;

    // Whether the written table's row of the current record, as stored now, differs in any
    // column from the row as it was read to be shown. Run inside the save's transaction, which
    // holds the write lock, before the row is written. False when the row is gone: the write
    // finds it missing and says so.
    bool changedSinceShown() const;
    // Drops the row read for showing, so that the current record is read again as stored now.
    void Resync() { invalidate(); }

    EditMode editMode() const { return m_editMode; }
    // Starts a new row in memory; nothing is written until Update.
    void AddNew();
    // Starts changing the current row in memory, as it was read to be shown (read now when it
    // was not). Throws DbError without a current row.
    void Edit();
    // Sets a field of the pending row. Only columns of the written table are accepted. A text
    // loses its control characters but its line breaks.
    void setValue(const QString &field, const QVariant &value);
    // As setValue, for a memo typed in a box of several lines: its tabs are kept as well.
    void setMemo(const QString &field, const QString &text);
    // Writes the pending row: an INSERT for AddNew (the new row becomes current and last), an
    // UPDATE by key for Edit. Throws DbError (the pending row stays pending) on failure.
    void Update();
    void CancelUpdate();
    // A row this set's own add stored whose commit could not tell, found stored since: it stands
    // last, as a row Update added does, and becomes current.
    void addStored(const QVariant &key);
    // Deletes the current row from the table and the set; the set then stands on the row before
    // it (BOF when it was the first).
    void Delete();

    QString table() const { return m_key.table; }
    QString keyColumn() const { return m_key.column; }
    // Declared width of a text column of the written table (0 when none).
    int fieldWidth(const QString &field) const;

    // The whole in-memory state, so that a caller whose transaction rolls back can put the set
    // back as it was.
    struct State {
        QVariantList keys;
        int pos = -1;
        EditMode editMode = EditMode::None;
        QHash<QString, QPair<QString, QVariant>> pending;
        // The row as shown: a save tried again compares with it, not with a later read.
        std::optional<QSqlRecord> current;
        std::optional<QSqlRecord> shown;
    };
    State saveState() const;
    void restoreState(const State &state);

private:
    QString bareName(const QString &field) const;
    // Sets a field of the pending row to a value already cleaned.
    void put(const QString &field, const QVariant &stored);
    const QSqlRecord *currentRecord() const;
    // The written table's columns, qualified by it, for a select list.
    QString ownColumns() const;
    void invalidate()
    {
        m_current.reset();
        m_shown.reset();
    }

    Database &m_db;
    bool m_open = false;
    sqltext::SelectParts m_parts;
    sqltext::QualifiedName m_key;
    QVariantList m_keys;
    int m_pos = -1;
    mutable std::optional<QSqlRecord> m_current;
    // The written table's row as it was when m_current was read; nothing when it was not read
    // or the row was gone.
    mutable std::optional<QSqlRecord> m_shown;
    EditMode m_editMode = EditMode::None;
    // Pending values by lower-case column name: the column's own spelling and the value.
    QHash<QString, QPair<QString, QVariant>> m_pending;
};

} // namespace jxc
