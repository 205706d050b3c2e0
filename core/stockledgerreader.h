#pragma once

#include <QList>
#include <QString>

namespace jxc {

class Database;

// What a stock figure counts of the open period's ledger rows (Kc_kczz, QJ 0).
enum class StockMeasure {
    OnHand,   // QCSL + LRSL − LCSL: opening stock, in and out
    Available // the same less FPSL, the quantity already allotted
};

// The one reader of stock figures from the stock ledger: the goods catalogue, the sales
// approval's stock check and the stock reports ask it. It sums the open-period rows of a goods
// item over every location, size, colour, batch and work order; goods without such rows have 0.
// Nothing is written.
class StockLedgerReader {
public:
    struct LocationStock {
        QString location;
        double stock = 0;
    };

    explicit StockLedgerReader(const Database &db) : m_db(db) {}

    // The sum of one row's figure, for a query that joins the ledger under `alias`: "COALESCE(SUM(…), 0.0)",
    // 0 over no rows. The caller puts QJ = 0 into its join.
    static QString sumOf(StockMeasure measure, const QString &alias);
    // The stock of the goods whose code is in `goodsColumn` of the caller's query, as a
    // correlated sum over the open period's rows: "(SELECT COALESCE(SUM(…), 0.0) FROM Kc_kczz … )". Read from
    // the ledger's covering index Kc_kczz_stock alone, one index range per goods item; the
    // fastest way to list stock beside many goods.
    static QString sumPerGoods(StockMeasure measure, const QString &goodsColumn);

    // The goods item's stock over all its open-period rows.
    double stock(const QString &goods, StockMeasure measure) const;
    // Per location, in location order: one entry per location with open-period rows of the goods,
    // zero and negative stock included.
    QList<LocationStock> stockByLocation(const QString &goods, StockMeasure measure) const;

private:
    const Database &m_db;
};

} // namespace jxc
