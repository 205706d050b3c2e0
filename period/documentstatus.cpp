#include "period/documentstatus.h"

#include "core/database.h"
#include "documents/lines/documentkind.h"

using namespace Qt::StringLiterals;

namespace jxc {

const StatusTable (&statusTables())[4]
{
    // Fixed names only: they enter the statements as text, never from the database. The trade
    // documents' come from their kinds (a bill and its return share one header table).
    auto trade = [](const QString &code) {
        const DocumentKind &k = DocumentKind::of(code);
        return StatusTable{k.headerTable, k.statusColumn, u"KPRQ"_s};
    };
    static const StatusTable tables[4] = {
        trade(u"JH"_s),
        trade(u"XS"_s),
        {u"Sc_zyd"_s, u"JHZT"_s, u"KPRQ"_s},
        {u"kc_dbd"_s, u"DJZT"_s, u"RQ"_s},
    };
    return tables;
}

void resetDocumentStatus(Database &db, const QDate &S, const QDate &E)
{
    for (const StatusTable &t : statusTables())
        db.exec(u"UPDATE %1 SET %2 = 0 WHERE %3 BETWEEN ? AND ?"_s.arg(t.table, t.statusColumn, t.dateColumn), {S, E});
}

} // namespace jxc
