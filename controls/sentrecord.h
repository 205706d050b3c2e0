#pragma once

#include "core/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace jxc {

// What a record bar's save sent, a new record or the change of one, as the save's own transaction
// holds it just before its commit: to know it by when that commit was cut with the connection to
// the server and nobody can tell whether the server stored it. A record is known by what the save
// wrote, not by its key alone: a new record's key is a number it took, and once the counter has
// been set back another workstation may store another record under the same number.
//
// It holds values only, and reads only through the connection it is given: it may be read on any
// connection, in any thread, any number of times.
class SentRecord {
public:
    // What a host wrote beside the row (a document's lines), as the save holds it: whether the same
    // is stored now, read through `db` only.
    using Beside = std::function<bool(Database &db)>;
    enum class Found {
        Stored, // the record as it was sent
        Absent, // nothing under its key: a new record was not stored
        Other,  // another record under its key, or the record otherwise: not as it was sent
    };

    // Inside the save's transaction, once the row and the host's part are written: the `columns`
    // (those the save wrote) of the row of `table` under `key` as they stand.
    SentRecord(Database &db, bool adding, const QString &table, const QString &keyColumn, const QVariant &key,
               const QStringList &columns, Beside beside);

    // Whether the save added the record (else it changed a stored one).
    bool adding() const { return m_adding; }
    // The key as stored: a new record's number.
    QVariant key() const { return m_key; }

    // Reads through `db` what is stored under the key. Throws DbError when it cannot be read.
    Found find(Database &db) const;

private:
    bool m_adding;
    QString m_sql;
    QVariant m_key;
    Row m_row;
    Beside m_beside;
};

} // namespace jxc
