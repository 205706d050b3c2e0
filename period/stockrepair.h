#pragma once

#include "core/currency.h"
#include "period/booksenabling.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>

namespace jxc {

class Database;
struct AppState;

// The stock ledger repair (修正数据): rebuilds the open period's receipts and issues from the
// posted documents of it: the till's sales and returns posted into it, whatever their date, and
// every other document dated in it (as are till sales stored before the till kept the month).
//
// One transaction begun with BEGIN IMMEDIATE, so postings elsewhere wait and no row is ever
// left parked under 99999999: the scratch tables are emptied; the open ledger rows are merged
// into one row per location and goods (summed opening quantity, amount and allocated
// quantity, the plain average of the opening prices rounded to a ten-thousandth); every
// posted document line of the period is gathered into Kc_TempDJMX; then the gathered lines,
// each at its quantity to four decimals as posting moves it, summed per location and goods, are
// booked, issues before receipts. The period's first and last day come from 当前会计期 re-read
// inside the transaction. Closed periods stay as they are. Any failure leaves every table as it
// was.
class StockRepair {
public:
    static const QString InvalidPeriod; // "当前会计期间无效，不能修正数据"
    static constexpr int ParkedPeriod = 99999999;

    explicit StockRepair(AppState &state);

    // The whole repair; `progress` hears 10, 20, 60 and, after the commit, 100.
    PeriodOutcome SJXZ(const std::function<void(int)> &progress = {});

    // Fills Kc_TempDJMX with the posted lines of the open month from S to E (the till's by the
    // month they were posted into, see postedInOpenMonth), in the order of the kinds 8,
    // 9 (internal receipts and issues), 1, 2 (purchases and their returns), 3, 4 (sales, till
    // sales included, and their returns), 5 (work-order receipts), 7 (transfers out, at the
    // header's location) and 6 (transfers in). Memos take the partner's or transfer type's
    // first six characters ("从[]进货" without a partner).
    static void GetTempDj(Database &db, const QDate &S, const QDate &E);
    // The lines GetTempDj gathers from S to E and the booking counts (not an internal issue
    // line stamped with a closed period's code), as one SELECT of the columns HWMC (the location
    // booked), SPBH, DJLB (0 a receipt, 1 an issue), SL (the quantity as posting moves it,
    // rounded to four decimals) and JE (the amount as stored); the values it binds are appended
    // to `binds`. For a caller to sum or compare inside its own statement; it writes nothing.
    static QString postedLinesSelect(const QDate &S, const QDate &E, QVariantList &binds);
    // Adds an issue (AddLc) or a receipt (AddLr) of quantity `sl` (kept to four decimals) and
    // amount `je` to the open ledger row of location H and goods G, inserting the row when
    // there is none.
    static void AddLc(Database &db, const QString &H, const QString &G, double sl, Currency je);
    static void AddLr(Database &db, const QString &H, const QString &G, double sl, Currency je);

private:
    AppState &m_state;
};

} // namespace jxc
