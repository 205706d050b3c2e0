#pragma once

#include "core/database.h"
#include "output/reporttemplate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace jxc {

// Which records a print shows: the rows of `table` whose `column` equals `value`. The value
// travels as a bound parameter; the table and column are checked against the database.
// A sales bill is {"Xs_xsd", "XSDH", "XS0000012"}, a customer {"JcxxKH", "KHBH", code}.
struct RecordSelection {
    QString table;
    QString column;
    QVariant value;
};

// One row's values, by table and column (names compared without case).
class ReportRecord {
public:
    QVariant value(const QString &table, const QString &column) const;
    void set(const QString &table, const QString &column, const QVariant &value);
    bool isEmpty() const { return m_values.isEmpty(); }

private:
    QHash<QString, QVariant> m_values;
};

// One printed document: the selected record with its lookups, and its lines in order.
struct ReportEntry {
    ReportRecord record;
    QList<ReportRecord> lines;
};

struct ReportData {
    QList<ReportEntry> entries;
    ReportRecord firstRows;           // the company row and other tables read whole
    QHash<QString, ColumnKind> kinds; // "table.column" in lower case
    ColumnKind kind(const QString &table, const QString &column) const;
};

// Reads what a template shows. Every table and column a template names is checked against
// the database catalogue before it goes into a statement; values are always bound.
class ReportDataReader {
public:
    explicit ReportDataReader(const Database &db) : m_db(db) {}

    // Throws ReportError naming the template file when it names a table or column the database
    // does not have, uses a line column outside the lines, or formats a column against its kind.
    void check(const ReportTemplate &tpl) const;
    // check(), then the selected records. Throws ReportError when the selection does not fit the
    // template or finds nothing.
    ReportData read(const ReportTemplate &tpl, const RecordSelection &selection) const;

private:
    const Database &m_db;
};

} // namespace jxc
