#pragma once

#include "core/currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace jxc {

class Database;

// The search of the goods catalogue, as the operator left the boxes.
struct CatalogueSearch {
    QString code{};          // 存货编号: a pattern, "*" any text and "?" one character; empty: any code
    QString name{};          // 存货名称: likewise
    QString category{};      // 类别: "(全部)" or empty for no filter, else a category compared exactly
    bool orCodeName = false; // the first "或": code and name joined by Or instead of And
    bool orCategory = false; // the second "或": the category joined by Or instead of And
};

// One goods item with its available stock in the open period.
struct CatalogueGoodsRow {
    QString code{};
    QString name{};
    QString unit;
    Currency price;   // JG1
    double stock = 0; // Σ(QCSL + LRSL − LCSL − FPSL) of its open-period ledger rows; 0 with none
};

} // namespace jxc

// A list of 100,000 rows grows by moving its memory, not row by row.
Q_DECLARE_TYPEINFO(jxc::CatalogueGoodsRow, Q_RELOCATABLE_TYPE);

namespace jxc {

struct LocationStockRow {
    QString location;
    double stock = 0;
};

// The reads of the goods catalogue: goods with their available stock of the open period
// (ledger rows with QJ 0), in total and per location. Nothing is written.
class GoodsCatalogueQuery {
public:
    explicit GoodsCatalogueQuery(const Database &db) : m_db(db) {}

    // "(全部)", then the categories of FZSPLB in name order.
    QStringList categories() const;

    // The goods matching the search, in code order. A goods item without open-period ledger
    // rows is listed with stock 0, also when it has rows of closed periods only.
    QList<CatalogueGoodsRow> goods(const CatalogueSearch &search = {}) const;

    // The goods item's stock per location, in location order: one row per location that has
    // open-period rows of it, zero and negative stock included. Empty without such rows.
    QList<LocationStockRow> stockByLocation(const QString &code) const;

    // Leaving a search box: a text gets "*" appended, so it matches everything that begins
    // with it (a text already ending in "*" gets another, which matches the same).
    static QString withTrailingWildcard(const QString &text);
    // A typed pattern as a LIKE pattern with "\" as escape: "*" any text, "?" one character,
    // "%", "_" and "\" stand for themselves.
    static QString likePattern(const QString &typed);
    // The quantity-style plain text of a stock figure ("12", "0.5", "-3").
    static QString stockText(double stock);

private:
    const Database &m_db;
};

} // namespace jxc
