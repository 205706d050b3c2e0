#pragma once

#include "core/currency.h"

#include <QString>

namespace jxc {
class Database;
class ReportGrid;
} // namespace jxc

// Believable records for looking at the printed forms and for the output tests: a company,
// customers, a supplier, staff, goods, and trade documents with as many lines as asked.
namespace jxc::sample {

struct SampleDocument {
    QString number;
    Currency total; // JSHJ of the header
};

// The company row, one customer "KH0000001", one supplier "CS0000001", one member of staff
// "ZY0000001" and the goods the documents use.
void addMasterRecords(Database &db);
// A sales bill (or, with `isReturn`, a sales return) of the customer with `lines` lines.
SampleDocument addSalesDocument(Database &db, const QString &number, int lines, bool isReturn = false);
// A purchase receipt (or return) of the supplier with `lines` lines.
SampleDocument addPurchaseDocument(Database &db, const QString &number, int lines, bool isReturn = false);

// A report grid of `dataRows` rows under the caption row and `columns` printable columns of
// `width` twips after the hidden column 0: captions "列c", cells "r.c", column 0 "key r".
// With twelve columns of 1000 twips and 100 rows it prints on six A4 pages.
ReportGrid numberedGrid(int dataRows, int columns, int width = 1000);

} // namespace jxc::sample
