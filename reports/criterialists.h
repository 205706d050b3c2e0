#pragma once

#include <QStringList>

namespace jxc {

class Database;

// The three lists of a report criteria dialog, each "(全部)" first and then the rows in the
// order they were entered (a changed row keeps its place): locations (kc_hwmc), goods
// categories (FZSPLB), colours (fzspys).
struct CriteriaLists {
    QStringList locations;
    QStringList categories;
    QStringList colours;

    static CriteriaLists load(const Database &db);
};

} // namespace jxc
