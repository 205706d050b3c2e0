#include "masterdata/locations.h"

#include "core/database.h"

namespace jxc {

QStringList Locations::names() const
{
    QStringList out;
    // rowid is the table's own order: the order the rows were written in.
    for (const Row &r : m_db.select(QStringLiteral("SELECT HWMC FROM kc_hwmc ORDER BY rowid")))
        out.append(r.value(0).toString());
    return out;
}

QStringList Locations::lineGridList() const
{
    return QStringList{QStringLiteral(" ")} + names();
}

QStringList Locations::documentDefaultsList() const
{
    return QStringList{QStringLiteral("(无缺省)")} + names();
}

QStringList Locations::reportCriteriaList() const
{
    return QStringList{QStringLiteral("(全部)")} + names();
}

QStringList Locations::stockLedgerCriteriaList() const
{
    return QStringList{QStringLiteral("(总仓)")} + names();
}

} // namespace jxc
