#pragma once

#include <QString>
#include <QVariantList>

namespace jxc {

class Database;

// The first column of every row of a query, read in one pass and finished at once. Opening a
// large set reads only its keys this way; a row's other fields are read when it is shown.
QVariantList readFirstColumn(const Database &db, const QString &sql, const QVariantList &params);

} // namespace jxc
