#include "documents/lines/pricememory.h"

#include "core/currency.h"
#include "core/database.h"
#include "core/sqldialect.h"
#include "documents/lines/documentkind.h"

#include <cmath>
#include <optional>

namespace jxc {

namespace {

// The price before the line's discount, which the memory keeps: the grid applies the discount
// to it again when it fills a line.
Currency listPrice(const Row &r)
{
    const double zk = r.value(6).toDouble();
    const Currency dj = Currency::fromDb(r.value(3));
    return zk > 0 ? dj.dividedBy(zk / 100.0, Rounding::HalfAwayFromZero) : dj;
}

// The list price as the whole-document statement computes it, in whole ten-thousandths: the
// discount taken as whole ten-thousandths of a per cent and the quotient rounded a half away from
// zero by integer division. Nothing when the statement could not compute it so (a discount of
// more than four decimals, too small or too large, or a price that would overflow).
std::optional<qint64> wholeListPrice(const Row &r)
{
    const QVariant zkValue = r.value(6);
    const int type = zkValue.metaType().id();
    if (!zkValue.isNull() && type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return std::nullopt;
    const double zk = zkValue.toDouble();
    const qint64 dj = Currency::fromDb(r.value(3)).raw();
    if (!(zk > 0))
        return dj;
    const double scaled = zk * 10000.0;
    if (!(scaled < 1e12))
        return std::nullopt;
    const qint64 z = std::llround(scaled);
    if (z < 1 || std::abs(scaled - double(z)) > 1e-6 || std::abs(dj) > 4'000'000'000'000LL)
        return std::nullopt;
    const qint64 n = (dj < 0 ? -dj : dj) * 2'000'000 + z;
    const qint64 q = n / (2 * z);
    return dj < 0 ? -q : q;
}

// Every line's prices in one statement, the same as storing them line by line in line order:
// per customer and goods code (matched without letter case, as the key is) the last line is
// kept, spelled as it spells the codes, and rows new to the memory are written in the order of
// their first lines.
QString wholeDocumentSql(const DocumentKind &kind)
{
    const QString discount = QStringLiteral("CASE WHEN p.ZK > 0 AND p.Z > 0 THEN (CASE WHEN p.DJ >= 0 "
                                            "THEN (p.DJ * 2000000 + p.Z) / (2 * p.Z) "
                                            "ELSE -((-p.DJ * 2000000 + p.Z) / (2 * p.Z)) END) ELSE p.DJ END");
    return QStringLiteral(
               "INSERT INTO Xs_Khbj (KHBH, SPBH, SL, DJ, SAV, HSDJ, ZK) "
               "SELECT KHBH, SPBH, SL, DJ, SAV, HSDJ, ZK FROM ("
               "SELECT p.KHBH AS KHBH, p.SPBH AS SPBH, p.SL AS SL, %1 AS DJ, p.SAV AS SAV, p.HSDJ AS HSDJ, "
               "CASE WHEN p.ZK > 0 THEN p.ZK ELSE 100 END AS ZK, "
               "ROW_NUMBER() OVER (PARTITION BY p.KHBH COLLATE NOCASE, p.SPBH COLLATE NOCASE "
               "ORDER BY p.seq DESC) AS from_last, "
               "MIN(p.seq) OVER (PARTITION BY p.KHBH COLLATE NOCASE, p.SPBH COLLATE NOCASE) AS first_seq "
               "FROM (SELECT h.%2 AS KHBH, m.SPBH AS SPBH, COALESCE(m.SL, 0) AS SL, COALESCE(m.DJ, 0) AS DJ, "
               "COALESCE(m.SAV, 0) AS SAV, COALESCE(m.HSDJ, 0) AS HSDJ, m.ZK AS ZK, "
               "CAST(ROUND(COALESCE(m.ZK, 0) * 10000) AS BIGINT) AS Z, ROW_NUMBER() OVER (ORDER BY %3) AS seq "
               "FROM %4 h INNER JOIN %5 m ON m.%6 = h.%6 WHERE h.%6 = ? AND h.%2 IS NOT NULL) p) d "
               "WHERE from_last = 1 ORDER BY first_seq "
               "ON CONFLICT (KHBH, SPBH) DO UPDATE SET KHBH = excluded.KHBH, SPBH = excluded.SPBH, SL = excluded.SL, "
               "DJ = excluded.DJ, SAV = excluded.SAV, HSDJ = excluded.HSDJ, ZK = excluded.ZK")
        .arg(discount, kind.partnerCode, SqlDialect::orderTerm(QStringLiteral("m.FLH")), kind.headerTable,
             kind.lineTable, kind.key);
}

} // namespace

void PriceMemory::remember(const DocumentKind &kind, const QString &number)
{
    const Rows rows = m_db.select(QStringLiteral("SELECT h.%1, m.SPBH, m.SL, m.DJ, m.SAV, m.HSDJ, m.ZK "
                                                 "FROM %2 h INNER JOIN %3 m ON m.%4 = h.%4 "
                                                 "WHERE h.%4 = ? AND h.%1 IS NOT NULL ORDER BY %5")
                                      .arg(kind.partnerCode, kind.headerTable, kind.lineTable, kind.key,
                                           SqlDialect::orderTerm(QStringLiteral("m.FLH"))),
                                  {number});
    if (rows.isEmpty())
        return;
    bool whole = inOneStatement(m_form, m_db, rows.size());
    for (qsizetype i = 0; whole && i < rows.size(); ++i)
        whole = wholeListPrice(rows[i]) == listPrice(rows[i]).raw();
    if (whole) {
        m_db.exec(wholeDocumentSql(kind), {number});
        return;
    }
    for (const Row &r : rows) {
        const double zk = r.value(6).toDouble();
        // One statement per line: the row of this customer and goods (matched without letter
        // case, as the key is) is replaced whole, its codes spelled as this line spells them.
        m_db.exec(QStringLiteral("INSERT INTO Xs_Khbj (KHBH, SPBH, SL, DJ, SAV, HSDJ, ZK) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                 "ON CONFLICT (KHBH, SPBH) DO UPDATE SET KHBH = excluded.KHBH, SPBH = excluded.SPBH, "
                                 "SL = excluded.SL, DJ = excluded.DJ, SAV = excluded.SAV, HSDJ = excluded.HSDJ, "
                                 "ZK = excluded.ZK"),
                  {r.value(0).toString(), r.value(1).toString(), r.value(2).toDouble(),
                   QVariant::fromValue(listPrice(r)), r.value(4).toDouble(),
                   QVariant::fromValue(Currency::fromDb(r.value(5))), zk > 0 ? zk : 100.0});
    }
}

} // namespace jxc
