#include "core/stockledgerreader.h"

#include "core/database.h"
#include "core/sqldialect.h"

namespace jxc {

QString StockLedgerReader::sumOf(StockMeasure measure, const QString &alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    QString figure = QStringLiteral("%1QCSL + %1LRSL - %1LCSL").arg(a);
    if (measure == StockMeasure::Available)
        figure += QStringLiteral(" - %1FPSL").arg(a);
    return QStringLiteral("COALESCE(SUM(") + figure + QStringLiteral("), 0.0)");
}

QString StockLedgerReader::sumPerGoods(StockMeasure measure, const QString &goodsColumn)
{
    return QStringLiteral("(SELECT ") + sumOf(measure, QStringLiteral("kg")) +
           QStringLiteral(" FROM Kc_kczz kg WHERE kg.QJ = 0 AND kg.SPBH = ") + goodsColumn + u')';
}

double StockLedgerReader::stock(const QString &goods, StockMeasure measure) const
{
    return m_db
        .scalar(QStringLiteral("SELECT ") + sumOf(measure, QString()) +
                    QStringLiteral(" FROM Kc_kczz WHERE QJ = 0 AND SPBH = ?"),
                {goods})
        .toDouble();
}

QList<StockLedgerReader::LocationStock> StockLedgerReader::stockByLocation(const QString &goods,
                                                                           StockMeasure measure) const
{
    QList<LocationStock> out;
    const Rows rows = m_db.select(QStringLiteral("SELECT HWMC, ") + sumOf(measure, QString()) +
                                      QStringLiteral(" FROM Kc_kczz WHERE QJ = 0 AND SPBH = ? "
                                                     "GROUP BY HWMC ORDER BY HWMC"),
                                  {goods});
    for (const Row &r : rows)
        out.append({r.value(0).toString(), r.value(1).toDouble()});
    return out;
}

QList<StockLedgerReader::LocationMovements> StockLedgerReader::openMovements() const
{
    QList<LocationMovements> out;
    // Grouped as the ledger's keys compare, so each group's codes share one fold.
    const Rows rows = m_db.select(QStringLiteral("SELECT SPBH, HWMC, %1, %2, SUM(LRSL), SUM(LRJE), SUM(LCSL), "
                                                 "SUM(LCJE) FROM Kc_kczz WHERE QJ = 0 AND (LRSL <> 0 OR LRJE <> 0 OR "
                                                 "LCSL <> 0 OR LCJE <> 0) GROUP BY SPBH, HWMC")
                                      .arg(SqlDialect::caseFold(QStringLiteral("SPBH"), m_db.engine()),
                                           SqlDialect::caseFold(QStringLiteral("HWMC"), m_db.engine())));
    for (const Row &r : rows)
        out.append({.goods = r.value(0).toString(),
                    .location = r.value(1).toString(),
                    .goodsKey = r.value(2).toString(),
                    .locationKey = r.value(3).toString(),
                    .LRSL = r.value(4).toDouble(),
                    .LRJE = Currency::fromRaw(r.value(5).toLongLong()),
                    .LCSL = r.value(6).toDouble(),
                    .LCJE = Currency::fromRaw(r.value(7).toLongLong())});
    return out;
}

} // namespace jxc
