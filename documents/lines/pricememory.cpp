#include "documents/lines/pricememory.h"

#include "core/currency.h"
#include "core/database.h"
#include "core/sqldialect.h"
#include "documents/lines/documentkind.h"

namespace jxc {

void PriceMemory::remember(const DocumentKind &kind, const QString &number)
{
    const Rows rows = m_db.select(QStringLiteral("SELECT h.%1, m.SPBH, m.SL, m.DJ, m.SAV, m.HSDJ, m.ZK "
                                                 "FROM %2 h INNER JOIN %3 m ON m.%4 = h.%4 "
                                                 "WHERE h.%4 = ? AND h.%1 IS NOT NULL ORDER BY %5")
                                      .arg(kind.partnerCode, kind.headerTable, kind.lineTable, kind.key,
                                           SqlDialect::orderTerm(QStringLiteral("m.FLH"))),
                                  {number});
    for (const Row &r : rows) {
        const QString partner = r.value(0).toString();
        const QString goods = r.value(1).toString();
        const double zk = r.value(6).toDouble();
        const Currency dj = Currency::fromDb(r.value(3));
        // The line's price is after its discount; the memory keeps the price before it.
        const Currency list = zk > 0 ? dj.dividedBy(zk / 100.0, Rounding::HalfAwayFromZero) : dj;
        // One statement per line: the row of this customer and goods (matched without letter
        // case, as the key is) is replaced whole, its codes spelled as this line spells them.
        m_db.exec(QStringLiteral("INSERT INTO Xs_Khbj (KHBH, SPBH, SL, DJ, SAV, HSDJ, ZK) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                 "ON CONFLICT (KHBH, SPBH) DO UPDATE SET KHBH = excluded.KHBH, SPBH = excluded.SPBH, "
                                 "SL = excluded.SL, DJ = excluded.DJ, SAV = excluded.SAV, HSDJ = excluded.HSDJ, "
                                 "ZK = excluded.ZK"),
                  {partner, goods, r.value(2).toDouble(), QVariant::fromValue(list), r.value(4).toDouble(),
                   QVariant::fromValue(Currency::fromDb(r.value(5))), zk > 0 ? zk : 100.0});
    }
}

} // namespace jxc
