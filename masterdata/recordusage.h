#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace jxc {

class Database;

// A place where stored documents, ledger rows or vouchers name a master record by its code:
// `column` of `table`, on the rows whose `sideColumn` holds `sideValue` when a side is given
// (a voucher names customers and suppliers in one column).
struct RecordUse {
    QString table;
    QString column;
    QString sideColumn;
    QString sideValue;
};

// The uses of each master file's codes.
namespace recorduses {
QList<RecordUse> goods();
QList<RecordUse> customers();
QList<RecordUse> suppliers();
QList<RecordUse> staff();
} // namespace recorduses

// The refusal of a delete of a record in use.
inline QString recordInUseMessage()
{
    return QStringLiteral("该记录已被单据使用，不能删除");
}

// True when any of `uses` names `code`. Throws DbError.
bool isRecordInUse(const Database &db, const QList<RecordUse> &uses, const QVariant &code);

} // namespace jxc
