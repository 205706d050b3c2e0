#pragma once

#include <QDate>
#include <QString>

namespace jxc {

class Database;

// A document header table with its status and date columns, as the period functions reset it,
// and the column of the month its till documents were posted into (empty where there is none).
struct StatusTable {
    QString table;
    QString statusColumn;
    QString dateColumn;
    QString monthColumn{};
};

// The headers whose status the reversal of a closing sets back to 0, in this order: purchase
// documents, sales documents (bills, returns and till sales), work orders, transfers out.
const StatusTable (&statusTables())[4];

// The condition that a header of `t` belongs to the open month, whose first and last day are
// bound after it, in this order: posted into it. A till sale or return that carries the month it
// was posted into goes by that mark (0, the open month), whatever its date; every other document
// goes by its date, both days counted. `alias` qualifies the columns ("h" gives "h.KPRQ").
QString postedInOpenMonth(const StatusTable &t, const QString &alias = QString());

// Sets the status of every header of statusTables() dated from S to E, both days counted, to 0,
// whatever it was; a till document, which keeps the month it was posted into, is never set back.
// Runs inside the caller's transaction.
void resetDocumentStatus(Database &db, const QDate &S, const QDate &E);

// Closing the open month as C: the approved till documents posted into it are marked with C; one
// taken back (not approved) keeps 0. Runs inside the caller's transaction.
void stampPostedMonth(Database &db, int C);
// Reopening C: the till documents posted into C belong to the open month again (their movements
// come back with C's archive), whatever their date. Runs inside the caller's transaction.
void reopenPostedMonth(Database &db, int C);

} // namespace jxc
