#pragma once

#include "core/database.h"
#include "reports/linesentry.h"
#include "reports/reportfamily.h"
#include "reports/reportfilter.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QSqlQuery;

namespace jxc {

// The one grouping statement of a report kind over its family's documents: the kind's select
// list, grouping and order around the family's tables and the filter's bound conditions.
//
// With `goods`, the group's goods fields (name, unit, prices) come from one goods record, never
// some from one record and some from another. Its rows are then the select list followed by the
// goods fields in the order given, and `orderBy` names result columns of the select list. A group
// of one goods code has one goods record, read in the grouping itself; groups by code prefix
// (`byPrefix`) hold several goods, so the statement groups first and looks up the record of the
// group's smallest goods code after.
struct ReportQuery {
    QStringList select; // "expression AS Name", in the order the fill reads them
    QStringList goods;  // BOMPM fields of one goods record of the group, read after `select`
    QStringList groupBy;
    QStringList orderBy;
    bool partner = false;  // the kind reads the partner file
    bool byPrefix = false; // the groups hold goods of one code prefix
    // Set, the statement enters its documents and lines as the entry says (LinesEntry), chosen
    // for the filter on the database it runs on by chooseEntry. Unset, the planner joins them as
    // it sees fit.
    std::optional<LinesEntry> entry = {};

    // Sets `entry` to the way that reads least for `filter` in the book `db` holds now: the
    // filter's conditions on the documents alone, and the goods' range its goods code's
    // beginning marks out (ReportFilter::beginningRange). Throws DbError.
    void chooseEntry(const Database &db, const ReportFamily &family, const ReportFilter &filter);
    // The statement; its values are params().
    QString statement(const ReportFamily &family, const ReportFilter &filter) const;
    // The statement's values: those of the entry's tables, then filter.sql().params with the
    // entry's own after them.
    QVariantList params(const ReportFamily &family, const ReportFilter &filter) const;

private:
    LinesEntry::Sql entered(const ReportFamily &family, const ReportFilter &filter) const;
};

// Runs a report statement through Database::forEachRow (kept statement, server dialect) and hands
// each row to `each` while walking it forward once; the rows are never held all at once. Throws
// DbError (worded by its kind) when the statement fails.
void forEachReportRow(Database &db, const QString &sql, const QVariantList &params,
                      const std::function<void(const QSqlQuery &row)> &each);

} // namespace jxc
