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
        return StatusTable{k.headerTable, k.statusColumn, u"KPRQ"_s, k.postedMonthColumn};
    };
    static const StatusTable tables[4] = {
        trade(u"JH"_s),
        trade(u"XS"_s),
        {u"Sc_zyd"_s, u"JHZT"_s, u"KPRQ"_s},
        {u"kc_dbd"_s, u"DJZT"_s, u"RQ"_s},
    };
    return tables;
}

QString postedInOpenMonth(const StatusTable &t, const QString &alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    const QString dated = u"%1%2 BETWEEN ? AND ?"_s.arg(prefix, t.dateColumn);
    if (t.monthColumn.isEmpty())
        return dated;
    return u"((%1%2 IS NULL AND %3) OR %1%2 = 0)"_s.arg(prefix, t.monthColumn, dated);
}

void resetDocumentStatus(Database &db, const QDate &S, const QDate &E)
{
    for (const StatusTable &t : statusTables()) {
        const QString unmarked = t.monthColumn.isEmpty() ? QString() : u" AND %1 IS NULL"_s.arg(t.monthColumn);
        db.exec(
            u"UPDATE %1 SET %2 = 0 WHERE %3 BETWEEN ? AND ?%4"_s.arg(t.table, t.statusColumn, t.dateColumn, unmarked),
            {S, E});
    }
}

void stampPostedMonth(Database &db, int C)
{
    // One taken back with 退单 is posted nowhere: approved again, it goes into the month then open.
    for (const StatusTable &t : statusTables())
        if (!t.monthColumn.isEmpty())
            db.exec(u"UPDATE %1 SET %2 = ? WHERE %2 = 0 AND %3 = 1"_s.arg(t.table, t.monthColumn, t.statusColumn), {C});
}

void reopenPostedMonth(Database &db, int C)
{
    for (const StatusTable &t : statusTables())
        if (!t.monthColumn.isEmpty())
            db.exec(u"UPDATE %1 SET %2 = 0 WHERE %2 = ?"_s.arg(t.table, t.monthColumn), {C});
}

} // namespace jxc
