/*
 * Loads the three criteria lists in one call: locations from Locations, and categories and colours
 * each from one query.
 */
#include "reports/criterialists.h"

#include "core/database.h"
#include "masterdata/locations.h"
#include "reports/reportcriteria.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

QStringList withAll(const Database &db, const QString &sql)
{
    // The all entry comes first, then the first column of each row in rowid order, so an empty
    // table still gives a one-item list.
    QStringList out{ReportCriteria::All};
    for (const Row &r : db.select(sql))
        out.append(r.value(0).toString());
    return out;
}

} // namespace

CriteriaLists CriteriaLists::load(const Database &db)
{
    return {.locations = Locations(db).reportCriteriaList(),
            .categories = withAll(db, u"SELECT SPLB FROM FZSPLB ORDER BY rowid"_s),
            .colours = withAll(db, u"SELECT SPYS FROM fzspys ORDER BY rowid"_s)};
}

} // namespace jxc
