/*
 * Builds the SQL that sums a goods item's open-period rows of Kc_kczz (QJ = 0) into a stock
 * figure, and runs it for the item's total or per location.
 */
#include "core/stockledgerreader.h"

#include "core/database.h"

namespace jxc {

QString StockLedgerReader::sumOf(StockMeasure measure, const QString &alias)
{
    // With alias "kg" the figure reads kg.QCSL + kg.LRSL - kg.LCSL; with no alias the columns
    // stand bare.
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    QString figure = QStringLiteral("%1QCSL + %1LRSL - %1LCSL").arg(a);
    if (measure == StockMeasure::Available)
        figure += QStringLiteral(" - %1FPSL").arg(a);
    // SUM over no rows gives NULL; COALESCE turns it into 0.0.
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
    // Grouping by HWMC gives one row per location: value(0) is the location, value(1) its sum.
    const Rows rows = m_db.select(QStringLiteral("SELECT HWMC, ") + sumOf(measure, QString()) +
                                      QStringLiteral(" FROM Kc_kczz WHERE QJ = 0 AND SPBH = ? "
                                                     "GROUP BY HWMC ORDER BY HWMC"),
                                  {goods});
    for (const Row &r : rows)
        out.append({r.value(0).toString(), r.value(1).toDouble()});
    return out;
}

} // namespace jxc
