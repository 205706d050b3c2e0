#pragma once

#include "sales/salesfixtures.h"

#include "core/appstate.h"
#include "documents/lines/documentkind.h"
#include "support/testsupport.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace jxc::test {

// Sets one settings row's three fields (an invalid QVariant stores NULL).
void setSysRow(Database &db, const QString &id, const QVariant &date, const QVariant &val, const QVariant &text);
// One settings row as "SYSDATE|SYSVAL|SYSTEXT" ("NULL" for an empty field); "missing" without it.
QString sysRow(Database &db, const QString &id);

// The first column of a query's rows in their order, joined with commas.
QString listed(Database &db, const QString &sql);

// Books enabled in (firstYear, firstMonth) with the open period (year, month), the closing-day
// offset and the start date that go with them; the settings cache loaded.
void setPeriods(AppState &state, int year, int month, int offset = 0, int firstYear = 0, int firstMonth = 0);

// The rows of `sql` (goods, location, then figures) added up per goods and location, as
// "goods/location/figure/…" with four decimals, in a fixed order, ";" between.
QString sumsPerPlace(Database &db, const QString &sql, const QVariantList &binds = {});

// A period's ledger per goods and location, "goods/location/QCSL/QCJE/LRSL/LRJE/LCSL/LCJE"
// (amounts in ten-thousandths, four decimals), added up over the rows that differ in spec,
// colour, batch or work order; one entry per goods and location in a fixed order, ";" between.
QString ledgerSums(Database &db, int qj);

// The tables a closing may touch, as one snapshot.
QString closingSnapshot(Database &db);

// A receivables row (amounts in whole yuan).
struct ReceivableSeed {
    int QJ = 0;
    QString KHBH = QStringLiteral("K01");
    qint64 QCYE = 0, DDJE = 0, XHJE = 0, XHSE = 0, XTJE = 0, XTSE = 0, YSJE = 0, YSJS = 0, XJYH = 0, YSZK = 0, XSZR = 0;
};
void makeReceivable(Database &db, const ReceivableSeed &row);

// A ledger row of any period with quantities and whole-yuan amounts.
void makePeriodLedgerRow(Database &db, int qj, const QString &goods, double qcsl, double lrsl, double lcsl,
                         qint64 qcje = 0, qint64 lrje = 0, qint64 lcje = 0, double fpsl = 0,
                         const QString &spec = QString());

// A line of a stock-side document: goods, quantity, amount, the line's location (NULL when
// invalid), its period stamp and memo (internal documents only).
struct StockLine {
    QString goods;
    double sl = 0;
    Currency je;
    QVariant location = QStringLiteral("仓库");
    int qj = 0;
    QString memo;
};

StockLine stockLine(const QString &goods, double sl, qint64 yuan = 0, const QVariant &location = QStringLiteral("仓库"),
                    int qj = 0, const QString &memo = QString());

// An internal stock document (Kc_DJ, DJLB 0 receipt, 1 issue) with its lines.
void makeInternalDoc(Database &db, const QString &number, int djlb, int status, const QDate &date,
                     const QList<StockLine> &lines);
// A transfer out (kc_dbd, leaving `from`) or in (Kc_Drd, arriving at each line's location):
// `table` names which.
void makeTransfer(Database &db, const QString &table, const QString &number, int djlb, int status, const QDate &date,
                  const QString &type, const QString &from, const QList<StockLine> &lines);
// A work order (Sc_zyd, JHLB 1 a receipt of finished products) of a supplier with its lines.
void makeWorkOrder(Database &db, const QString &number, int jhlb, int status, const QDate &date,
                   const QString &supplier, const QList<StockLine> &lines);

// A trade document of one line of `goods` (quantity `sl`, amount 10.00) dated `date`.
DocSpec goodsDoc(const char *number, const char *partner, const QDate &date, const QString &goods, double sl);
// Books enabled in September 2004 with the goods, supplier C01 and customer K01; a purchase
// JH0000001 of `bought` dated 2004/09/05 and a sales bill XS0000001 of `sold` dated 2004/09/20,
// both approved with the period check. False when an approval failed.
bool septemberPurchaseAndSale(AppState &s, const QString &goods, double bought, double sold);

// Every table the reversal, the repair or the rebuild may write, as one snapshot.
QString maintenanceSnapshot(Database &db);

// Approves a trade document with the window's checks (period, stock).
bool approve(AppState &s, const DocumentKind &kind, const char *number);
const DocumentKind &receipt();
// A trade document of `sl` of `goods` at 10.00 dated `date`, stored and approved: a receipt or
// a purchase return of supplier C01, a sales bill or return of customer K01.
bool approvedDoc(AppState &s, const DocumentKind &kind, const char *number, const QDate &date, const QString &goods,
                 double sl, const QString &location = QStringLiteral("仓库"));
// A sale (or a return) of `sl` of `goods` at 3.00 settled at the till on `date`; its number.
QString tillSale(AppState &s, const QString &goods, double sl, const QDate &date, bool returned = false);

// Books opened in February 2026 with goods HT-4 and CB-7, supplier C01 and customer K01.
void februaryBooks(AppState &s);
// Closes the open month, which must be February 2026.
void closeFebruary(AppState &s);
// February closed with an empty ledger, so nothing is carried and nothing archived.
void februaryClosedEmpty(AppState &s);
// February closed with 25 HT-4 received at the shop (10.00) on 10 February; March open.
void februaryClosedWithShopStock(AppState &s);

} // namespace jxc::test
