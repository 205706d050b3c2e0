#pragma once

#include <QDate>
#include <QString>

namespace jxc {

class Database;

// A document header table with its status and date columns, as the period functions reset it.
struct StatusTable {
    QString table;
    QString statusColumn;
    QString dateColumn;
};

// The headers whose status the reversal of a closing sets back to 0, in this order: purchase
// documents, sales documents (bills, returns and till sales), work orders, transfers out.
const StatusTable (&statusTables())[4];

// Sets the status of every header of statusTables() dated from S to E (both days counted) to
// 0, whatever it was. Runs inside the caller's transaction.
void resetDocumentStatus(Database &db, const QDate &S, const QDate &E);

} // namespace jxc
