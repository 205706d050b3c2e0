#pragma once

#include "reports/salesrankingfilter.h"

#include "core/currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace jxc {

class Database;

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
    double KCSL = 0; // stock of the group's first goods code in Kc_KczzHz; 0 without a row
    Currency CBDJ;   // plain average of the cost prices
    Currency CBJE;   // sum of the cost amounts, returns negative
    Currency ML;     // sum of amount − cost amount, returns negative
};

// The ranking's reads and its one write: the stock summary Kc_KczzHz, refilled when the
// criteria are confirmed, and the five grouped reads over the sales lines that the ranking
// window runs under the confirmed condition.
class SalesRankingQuery {
public:
    explicit SalesRankingQuery(Database &db) : m_db(db) {}

    // Where_HW: empties Kc_KczzHz and refills it, in one transaction, with each goods code's
    // open-period balance at the locations LIKE `location`, or at all of them for "(全部)".
    // Throws DbError; on failure the table keeps its former rows.
    void refillStockSummary(const QString &location);

    // The groups of one dimension in the chosen order (ties by the group key). With `BO_FL`
    // the goods ranking groups goods codes by their prefix. Throws DbError.
    QList<RankingRow> rows(RankingDimension dimension, const SqlFilter &filter, bool BO_FL, RankingOrder order,
                           bool ascending) const;
    // The statement rows() runs; its values are filter.params (the benchmark times it alone).
    static QString statement(RankingDimension dimension, const SqlFilter &filter, bool BO_FL, RankingOrder order,
                             bool ascending);

private:
    Database &m_db;
};

} // namespace jxc
