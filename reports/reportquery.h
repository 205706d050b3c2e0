#pragma once

#include "reports/reportfamily.h"
#include "reports/reportfilter.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QSqlQuery;

namespace jxc {

class Database;

// The one grouping statement of a report kind over its family's documents: the kind's select
// list, grouping and order around the family's tables and the filter's bound conditions.
//
// With `goods`, the group's goods fields (name, unit, prices) come from one goods record, the
// one of the group's smallest goods code, never some from one record and some from another
// (groups by code prefix hold several goods). The statement then groups first and looks the
// record up after: its rows are the select list, the smallest code (FirstGoods), then the goods
// fields in the order given, and `orderBy` names result columns of the select list.
struct ReportQuery {
    QStringList select; // "expression AS Name", in the order the fill reads them
    QStringList goods;  // BOMPM fields of one goods record of the group, read after `select`
    QStringList groupBy;
    QStringList orderBy;
    bool partner = false; // the kind reads the partner file

    // The statement; its values are filter.sql().params.
    QString statement(const ReportFamily &family, const ReportFilter &filter) const;
};

// Runs a report statement and hands each row to `each` while walking it forward once; the rows
// are never held all at once. Throws DbError (worded by its kind) when the statement fails.
void forEachReportRow(Database &db, const QString &sql, const QVariantList &params,
                      const std::function<void(const QSqlQuery &row)> &each);

} // namespace jxc
