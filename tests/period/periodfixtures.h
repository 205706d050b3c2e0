#pragma once

#include "sales/salesfixtures.h"

#include "core/appstate.h"
#include "support/testsupport.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace jxc::test {

// Sets one settings row's three fields (an invalid QVariant stores NULL).
void setSysRow(Database &db, const QString &id, const QVariant &date, const QVariant &val, const QVariant &text);
// One settings row as "SYSDATE|SYSVAL|SYSTEXT" ("NULL" for an empty field); "missing" without it.
QString sysRow(Database &db, const QString &id);

// Books enabled in (firstYear, firstMonth) with the open period (year, month), the closing-day
// offset and the start date that go with them; the settings cache loaded.
void setPeriods(AppState &state, int year, int month, int offset = 0, int firstYear = 0, int firstMonth = 0);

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

} // namespace jxc::test
