#include "core/bookname.h"

#include "core/database.h"

using namespace Qt::StringLiterals;

namespace jxc {

QString readBookName(const Database &db)
{
    return db.scalar(u"SELECT SYSTEXT FROM SYSFZXX WHERE SYSID = ?"_s, {u"帐本名称"_s}).toString();
}

} // namespace jxc
