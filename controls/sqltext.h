#pragma once

#include <QString>

// Small checks and splits of the SQL texts that windows and lookup definitions hand over. Those
// texts are written in code or shipped as seed rows; the checks keep a name that is not a plain
// identifier from ever reaching a statement.
namespace jxc::sqltext {

// A plain identifier: a letter or "_", then letters, digits or "_".
bool isIdentifier(const QString &name);

// "Table.Column" split in two; both parts empty unless both are plain identifiers.
struct QualifiedName {
    QString table;
    QString column;
    bool isValid() const { return !table.isEmpty() && !column.isEmpty(); }
    QString text() const { return table + QLatin1Char('.') + column; }
};
QualifiedName splitQualified(const QString &name);

// A "SELECT list FROM rest" text split at its first FROM outside brackets and quotes: the
// select list (without SELECT) and the text from FROM on. Both empty when there is no FROM.
struct SelectParts {
    QString selectList;
    QString from;
    bool isValid() const { return !from.isEmpty(); }
};
SelectParts splitSelectFrom(const QString &selectFrom);

} // namespace jxc::sqltext
