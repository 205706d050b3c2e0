/*
 * Reads the book name through ShownRows::select, so a caller passing `shown` keeps the row for a
 * later save.
 */
#include "core/bookname.h"

#include "core/database.h"
#include "core/shownrows.h"

using namespace Qt::StringLiterals;

namespace jxc {

QString readBookName(const Database &db, ShownRows *shown)
{
    const Rows rows = ShownRows::select(db, u"SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = ?"_s, {u"帐本名称"_s}, shown);
    return rows.isEmpty() ? QString() : rows.first().value(0).toString();
}

} // namespace jxc
