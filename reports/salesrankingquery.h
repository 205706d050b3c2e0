#pragma once

#include "reports/linesentry.h"
#include "reports/salesrankingfilter.h"

#include "core/currency.h"
#include "core/database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace jxc {

// What the ranking orders by: one of the three measures, or the stock (库存数量).
enum class RankingOrder { Quantity, Price, Amount, Stock };

// One group of sales lines. Which texts are filled depends on the dimension: code and name
// (goods code and name, customer code and name, staff code and salesperson), the category, or
// the date and location; name, unit and stock are those of the group's first goods code.
struct RankingRow {
    QString code;
    QString name;
    QString unit;
    QDate date;
    double SL = 0;   // sum of the quantities, returns negative
    Currency DJ;     // plain average of the lines' unit prices
    Currency JE;     // sum of the amounts, returns negative
    double KCSL = 0; // stock on hand of the group's first goods code at the condition's location
    Currency CBDJ;   // plain average of the cost prices
    Currency CBJE;   // sum of the cost amounts, returns negative
    Currency ML;     // sum of amount − cost amount, returns negative
};

// The five grouped reads over the sales lines that the ranking window runs under its condition.
// The goods and the date-and-location rankings show beside each group the stock on hand of its
// goods, summed in the same statement from the open period's ledger rows at the condition's
// location: each run reads the books as they are, for its own criteria, whatever another ranking
// asks meanwhile, and nothing is written, so a workstation that may only view the database ranks
// as any other.
class SalesRankingQuery {
public:
    explicit SalesRankingQuery(const Database &db) : m_db(db) {}

    // The groups of one dimension in the chosen order (ties by the group key). With `BO_FL`
    // the goods ranking groups goods codes by their prefix. Throws DbError.
    QList<RankingRow> rows(RankingDimension dimension, const RankingCondition &condition, bool BO_FL,
                           RankingOrder order, bool ascending) const;
    // The statement rows() runs on `db` as the book stands (its entry chosen there, unless
    // `entry` is given), and in `params` its values (the benchmark times it alone, and beside the
    // documents joined to their lines as the engine plans it). Throws DbError.
    static QString statement(const Database &db, RankingDimension dimension, const RankingCondition &condition,
                             bool BO_FL, RankingOrder order, bool ascending, QVariantList &params,
                             const std::optional<LinesEntry> &entry = std::nullopt);

private:
    const Database &m_db;
};

} // namespace jxc
