#pragma once

#include "controls/lookupdefinition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace jxc {

// One row of the condition grid, as the operator filled it in.
struct CriteriaRow {
    QString field;     // the column caption, as in the field list
    QString op;        // an operator word ("类似", "等于" …)
    QString value;     // the value as typed
    QString connector; // "或者" or "并且": joins this row to the next
};

// What "确定" hands back: the condition text as the operator reads it, and the same conditions
// as SQL with bound values. A refused grid carries the message and the offending row instead.
struct CriteriaResult {
    bool ok = true;
    QString error;
    int errorRow = -1; // index into rows()
    QString text;      // e.g. " ( BOMPM.JG1 = 5) AND ( BOMPM.PartName LIKE'ab*')"
    QString sql;       // e.g. " ( BOMPM.JG1 = ?) AND ( BOMPM.PartName LIKE ? ESCAPE '\')"
    QVariantList params;
};

// The criteria builder's rules (the window FrmListCxxz only lays them out): a grid of condition
// rows over the columns of one lookup definition, the three pick lists, and the condition text.
// Rows are indexed from 0 (the first condition row of the grid).
class CriteriaBuilder {
public:
    // Empties the lists, sets up one empty row (connector "或者"), fills the field list with the
    // definition's captions and the connector list with "或者" and "并且".
    void IniBank(const LookupDefinition &definition);

    const LookupDefinition &definition() const { return m_def; }
    const QList<CriteriaRow> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    const QStringList &fieldList() const { return m_fields; }
    const QStringList &operatorList() const { return m_operators; }
    const QStringList &connectorList() const { return m_connectors; }

    // Leaving the field list: writes the caption; a non-empty caption rebuilds the operator list
    // for it and adds one empty row at the end (chooseField = setField + appendRow).
    void chooseField(int row, const QString &caption);
    void setField(int row, const QString &caption);
    void appendRow();
    void setOperator(int row, const QString &word);
    void setValue(int row, const QString &text);
    void setConnector(int row, const QString &word);
    // Fills the operator list for the row's column by its field type; a column of another type
    // leaves the list as it was.
    void IniYsf(int row);

    // The condition text (Str_PWhere): complete rows only, each joined by the connector of the
    // row directly above it; no enclosing brackets; begins with a blank. Display only.
    QString GetWhere() const;
    // The same conditions checked against their columns and made into SQL with bound values.
    CriteriaResult build() const;

    static QStringList operatorsFor(int fieldType);
    static QString sqlOperator(const QString &word);  // "" for a word outside the table
    static QString sqlConnector(const QString &word); // "" for a blank or unknown word
    // A pattern typed for LIKE ("*" any text, "?" one character) made into a LIKE pattern with
    // "\" as escape, in which "%", "_" and "\" match themselves.
    static QString likePattern(const QString &typed);

private:
    bool counts(const CriteriaRow &row) const;

    LookupDefinition m_def;
    QList<CriteriaRow> m_rows;
    QStringList m_fields;
    QStringList m_operators;
    QStringList m_connectors;
};

} // namespace jxc
