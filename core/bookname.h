#pragma once

#include <QString>

namespace jxc {

class Database;

// The book name (SYSTEXT of the settings row 帐本名称), read afresh from the database: the main
// window shows it as its caption. Empty when the row or its text is missing.
QString readBookName(const Database &db);

} // namespace jxc
