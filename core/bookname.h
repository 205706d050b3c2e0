#pragma once

#include <QString>

namespace jxc {

class Database;
class ShownRows;

// The book name (SYSTEXT of the settings row 帐本名称), read afresh from the database: the main
// window shows it as its caption. Empty when the row or its text is missing. With `shown` the
// row is kept as read, for a save of the name.
QString readBookName(const Database &db, ShownRows *shown = nullptr);

} // namespace jxc
