#pragma once

#include "core/currency.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace jxc {

struct AppState;
class Database;

// What the stock ledger's criteria dialog (库存台帐汇总) collects, as typed.
struct StockLedgerCriteria {
    QString kjq = {};                            // the period field's code text: year, then two-digit period
    QString location = QStringLiteral("(总仓)"); // "(总仓)": every location
    QString category = QStringLiteral("(全部)"); // "(全部)": every category
    QString goodsCode = {};                      // LIKE pattern ("*" any run, "?" one character)
    QString goodsName = {};                      // LIKE pattern
    bool BO_FL = false;                          // 分类: one row per goods-code prefix
};

// One summary row: a goods code (or, with 分类, a code prefix) with the sums of its ledger rows
// in the period. Name, unit and prices are those of the group's first goods code; a code without
// a goods record leaves them empty (hasGoods false, prices 0).
struct StockLedgerRow {
    QString SPBH;
    QString PartName;
    QString PartUnit;
    bool hasGoods = false;
    Currency JG1; // selling price
    Currency JG2; // purchase price
    double QCSL = 0, LRSL = 0, LCSL = 0, JYSL = 0;
    Currency QCJE, LRJE, LCJE, JYJE;
};

// The stock ledger summary: one grouped read of Kc_kczz joined to the goods file for one period,
// narrowed by location, category, goods code and goods name, per goods code or code prefix,
// ascending by the group key. The rows come back in memory; nothing stays open.
class StockLedgerQuery {
public:
    explicit StockLedgerQuery(const Database &db) : m_db(db) {}

    // The ledger period code of a period field's text: 0 for the open period (year `openYear`,
    // period `openPeriod`), year × 100 + period for any other. The year may carry blanks around
    // it; a year that is not a number from 1 to 9999, or a period that is not a number, gives
    // nothing (the dialog refuses it with "会计期间无效").
    static std::optional<int> periodCode(const QString &kjq, const QString &openYear, int openPeriod);
    // periodCode against the open period as stored, read when the summary runs: another
    // workstation may have closed or reopened a month since this one loaded its settings, and
    // the settings cache then follows (storedOpenPeriod). Throws DbError.
    static std::optional<int> storedPeriodCode(AppState &app, const QString &kjq);

    // Throws DbError.
    QList<StockLedgerRow> rows(const StockLedgerCriteria &criteria, int qj) const;
    // The statement rows() runs, its values appended to `params` (the benchmark times it alone).
    static QString statement(const StockLedgerCriteria &criteria, int qj, QVariantList &params);

private:
    const Database &m_db;
};

} // namespace jxc
