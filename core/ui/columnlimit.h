#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace jxc {

class Database;

// Lets a box take no more characters than the column it is stored into holds (its declared
// width), typed or pasted; a column without a width leaves the box as it is.
void limitToColumn(QLineEdit *box, const Database &db, const QString &table, const QString &column);
// The same for the text box of an editable combo box.
void limitToColumn(QComboBox *box, const Database &db, const QString &table, const QString &column);
// The same for a multi-line box: what goes past the width is cut off as it is typed or pasted.
void limitToColumn(QPlainTextEdit *box, const Database &db, const QString &table, const QString &column);
// Every box of a table: {box, column} pairs.
void limitToColumns(const Database &db, const QString &table,
                    std::initializer_list<std::pair<QLineEdit *, const char16_t *>> boxes);

} // namespace jxc
