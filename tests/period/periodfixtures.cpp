/*
 * Seeds the books for the period tests and reads them back as strings that EXPECT_EQ can compare.
 * Settings rows and table rows are written with plain SQL; setPeriods then reloads the AppState
 * cache through Ini_SysXx, while setSysRow alone leaves that cache as it was. Fuller scenarios go
 * through BooksEnabling, TradeApproval and TillSettlement as the application does, and the
 * February helpers build on one another, from februaryBooks through an approved receipt to the
 * close. The ledger and receivable seeders turn whole yuan into raw Currency values of yuan ×
 * 10000.
 */
#include "periodfixtures.h"

#include "core/settingscache.h"
#include "core/shownrows.h"
#include "core/valuehelpers.h"
#include "documents/lines/tradeapproval.h"
#include "documents/purchase/purchasekind.h"
#include "documents/sales/saleskind.h"
#include "period/booksenabling.h"
#include "period/monthendclosing.h"
#include "period/periodsettings.h"
#include "pos/tillreceipt.h"
#include "pos/tillsettlement.h"

#include <QMap>

#include <gtest/gtest.h>

namespace jxc::test {

// Matches by SYSID only, so an unknown id changes no row; the AppState cache is not reloaded.
void setSysRow(Database &db, const QString &id, const QVariant &date, const QVariant &val, const QVariant &text)
{
    db.exec(q("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID = ?"), {date, val, text, id});
}

QString sysRow(Database &db, const QString &id)
{
    const auto row = db.selectOne(q("SELECT SYSDATE, SYSVAL, SYSTEXT FROM SYSFZXX WHERE SYSID = ?"), {id});
    if (!row)
        return q("missing");
    QStringList parts;
    for (int i = 0; i < 3; ++i)
        parts << (row->value(i).isNull() ? q("NULL") : row->value(i).toString());
    return parts.join(QLatin1Char('|'));
}

QString listed(Database &db, const QString &sql)
{
    QStringList values;
    for (const Row &r : db.select(sql))
        values << r.value(0).toString();
    return values.join(QLatin1Char(','));
}

// A firstYear of 0 makes the enabling period the open one. The offset moves both start dates by
// that many days, so (2004, 12, 5) stores the 6th, and it is kept as SYSVAL of the 结帐日期 row; the
// 库存记帐顺序 row gets text such as 200409.
void setPeriods(AppState &state, int year, int month, int offset, int firstYear, int firstMonth)
{
    Database &db = state.db();
    if (firstYear == 0) {
        firstYear = year;
        firstMonth = month;
    }
    setSysRow(db, q("当前会计期"), QDate(year, month, 1).addDays(offset), month, QString::number(year));
    setSysRow(db, q("启用会计期"), QDate(firstYear, firstMonth, 1).addDays(offset), firstMonth,
              QString::number(firstYear));
    setSysRow(db, q("结帐日期"), QVariant(), offset, QVariant());
    setSysRow(db, q("库存记帐顺序"), QVariant(), 0, QString::number(year) + Pad2(month));
    // Loaded last so the cache reads the four rows just written; until then AppState still holds
    // what it had before.
    Ini_SysXx(state);
}

// Rows are keyed by their first two columns, and QMap keeps the keys sorted, which gives the fixed
// order. Each key's list is resized to the figure count, with new entries at 0, and every row adds
// into it, so A01 rows of 10 and 1.5 at one location give 11.5000.
QString sumsPerPlace(Database &db, const QString &sql, const QVariantList &binds)
{
    QMap<QString, QList<double>> sums;
    for (const Row &r : db.select(sql, binds)) {
        QList<double> &sum = sums[r.value(0).toString() + u'/' + r.value(1).toString()];
        sum.resize(r.count() - 2);
        for (int i = 0; i < sum.size(); ++i)
            sum[i] += r.value(i + 2).toDouble();
    }
    QStringList out;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        QStringList cells{it.key()};
        for (double v : it.value())
            cells << QString::number(v, 'f', 4);
        out << cells.join(QLatin1Char('/'));
    }
    return out.join(QLatin1Char(';'));
}

QString ledgerSums(Database &db, int qj)
{
    return sumsPerPlace(db, q("SELECT SPBH, HWMC, QCSL, QCJE, LRSL, LRJE, LCSL, LCJE FROM Kc_kczz WHERE QJ = ?"), {qj});
}

QString closingSnapshot(Database &db)
{
    QStringList parts;
    for (const char *t : {"SYSFZXX", "Kc_kczz", "Xs_Yszz", "Kc_DJMX"})
        parts << snapshot(db, QString::fromLatin1(t));
    return parts.join(QStringLiteral("\n\n"));
}

void makeReceivable(Database &db, const ReceivableSeed &r)
{
    // Turns whole yuan into raw Currency of yuan × 10000: 500 becomes 5000000, which receivable()
    // divides back to 500.
    auto m = [](qint64 yuan) { return QVariant::fromValue(Currency::fromRaw(yuan * 10000)); };
    db.exec(q("INSERT INTO Xs_Yszz (QJ, KHBH, QCYE, DDJE, XHJE, XHSE, XTJE, XTSE, YSJE, YSJS, XJYH, YSZK, XSZR) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.QJ, r.KHBH, m(r.QCYE), m(r.DDJE), m(r.XHJE), m(r.XHSE), m(r.XTJE), m(r.XTSE), m(r.YSJE), m(r.YSJS),
             m(r.XJYH), m(r.YSZK), m(r.XSZR)});
}

void makePeriodLedgerRow(Database &db, int qj, const QString &goods, double qcsl, double lrsl, double lcsl, qint64 qcje,
                         qint64 lrje, qint64 lcje, double fpsl, const QString &spec)
{
    auto m = [](qint64 yuan) { return QVariant::fromValue(Currency::fromRaw(yuan * 10000)); };
    // HWMC is always 仓库, so rows of one goods differ only by period and spec; without a spec,
    // q("") is written to SPGG.
    db.exec(q("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPGG, QCSL, LRSL, LCSL, QCJE, LRJE, LCJE, FPSL) "
              "VALUES (?, ?, '仓库', ?, ?, ?, ?, ?, ?, ?, ?)"),
            {qj, goods, spec.isNull() ? q("") : spec, qcsl, lrsl, lcsl, m(qcje), m(lrje), m(lcje), fpsl});
}

namespace {

// Writes one row per line, with FLH counting from 1 in list order; internal lines go to Kc_DJMX
// with the period stamp and memo, while every other table, named by `table` with key column `key`,
// gets only goods, location, quantity and amount.
void makeLines(Database &db, const QString &table, const QString &key, const QString &number,
               const QList<StockLine> &lines, bool internal)
{
    int flh = 1;
    for (const StockLine &l : lines) {
        const QVariant je = QVariant::fromValue(l.je);
        if (internal)
            db.exec(q("INSERT INTO Kc_DJMX (KCDH, FLH, SPBH, HWMC, SL, JE, QJ, ZY) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {number, flh++, l.goods, l.location, l.sl, je, l.qj, l.memo});
        else
            db.exec(q("INSERT INTO %1 (%2, FLH, SPBH, HWMC, SL, JE) VALUES (?, ?, ?, ?, ?, ?)").arg(table, key),
                    {number, flh++, l.goods, l.location, l.sl, je});
    }
}

} // namespace

StockLine stockLine(const QString &goods, double sl, qint64 yuan, const QVariant &location, int qj, const QString &memo)
{
    // The amount goes through Currency::fromUnits rather than the yuan × 10000 the seeders above
    // compute by hand.
    return StockLine{goods, sl, Currency::fromUnits(yuan), location, qj, memo};
}

void makeInternalDoc(Database &db, const QString &number, int djlb, int status, const QDate &date,
                     const QList<StockLine> &lines)
{
    db.exec(q("INSERT INTO Kc_DJ (KCDH, DJLB, DJZT, RQ) VALUES (?, ?, ?, ?)"), {number, djlb, status, date});
    makeLines(db, q("Kc_DJMX"), q("KCDH"), number, lines, true);
}

void makeTransfer(Database &db, const QString &table, const QString &number, int djlb, int status, const QDate &date,
                  const QString &type, const QString &from, const QList<StockLine> &lines)
{
    // The table name is compared with kc_dbd ignoring case; any other name writes a transfer in to
    // Kc_Drd, and `from` is then unused.
    const bool out = table.compare(q("kc_dbd"), Qt::CaseInsensitive) == 0;
    if (out)
        db.exec(q("INSERT INTO kc_dbd (KCDH, DJLB, DJZT, RQ, DJLX, DCHW) VALUES (?, ?, ?, ?, ?, ?)"),
                {number, djlb, status, date, type, from});
    else
        db.exec(q("INSERT INTO Kc_Drd (KCDH, DJLB, DJZT, RQ, DJLX) VALUES (?, ?, ?, ?, ?)"),
                {number, djlb, status, date, type});
    makeLines(db, out ? q("Kc_Dbdmx") : q("Kc_DrdMX"), q("KCDH"), number, lines, false);
}

void makeWorkOrder(Database &db, const QString &number, int jhlb, int status, const QDate &date,
                   const QString &supplier, const QList<StockLine> &lines)
{
    db.exec(q("INSERT INTO Sc_zyd (JHDH, JHLB, JHZT, KPRQ, CSBH) VALUES (?, ?, ?, ?, ?)"),
            {number, jhlb, status, date, supplier});
    makeLines(db, q("Sc_Zydmx"), q("JHDH"), number, lines, false);
}

DocSpec goodsDoc(const char *number, const char *partner, const QDate &date, const QString &goods, double sl)
{
    DocSpec d;
    d.number = q(number);
    d.partner = q(partner);
    d.date = date;
    // The total and the line amount are 10 whatever the quantity.
    d.total = Currency::fromUnits(10);
    d.lines = {line(goods, sl, Currency::fromUnits(10))};
    return d;
}

// Stops at the first failing step and returns false; the receipt of `bought` is approved before
// the bill of `sold` is stored and approved.
bool septemberPurchaseAndSale(AppState &s, const QString &goods, double bought, double sold)
{
    Database &db = s.db();
    if (!BooksEnabling(s).enable(PeriodSettings::IniBank(QDate(2004, 9, 10)), q("测试帐"), ShownRows()).done)
        return false;
    makeGoods(db, goods);
    makePartner(db, q("JH"), q("C01"), q("供应商"));
    makePartner(db, q("XS"), q("K01"), q("客户"));
    makePurchaseReceipt(db, goodsDoc("JH0000001", "C01", QDate(2004, 9, 5), goods, bought));
    if (!TradeApproval(s, purchaseKind(PurchaseKind::Receipt)).DJ_SH({true, q("JH0000001"), true}).done)
        return false;
    makeSalesBill(db, goodsDoc("XS0000001", "K01", QDate(2004, 9, 20), goods, sold));
    return TradeApproval(s, salesKind(SalesKind::Bill)).DJ_SH({true, q("XS0000001"), true}).done;
}

QString maintenanceSnapshot(Database &db)
{
    QStringList parts;
    for (const char *t : {"SYSFZXX", "Kc_kczz", "Xs_Yszz", "Kc_DJ", "Kc_DJMX", "Cg_jhd", "Xs_xsd", "Sc_zyd", "kc_dbd",
                          "Kc_Drd", "FzCw_Pzk", "Kc_TempDJ", "Kc_TempDJMX", "BOMPM", "JcxxKH"})
        parts << snapshot(db, QString::fromLatin1(t));
    return parts.join(QStringLiteral("\n\n"));
}

bool approve(AppState &s, const DocumentKind &kind, const char *number)
{
    return TradeApproval(s, kind).DJ_SH({true, q(number), true}).done;
}

const DocumentKind &receipt()
{
    return purchaseKind(PurchaseKind::Receipt);
}

bool approvedDoc(AppState &s, const DocumentKind &kind, const char *number, const QDate &date, const QString &goods,
                 double sl, const QString &location)
{
    // The partner follows the kind: K01 for sales kinds, C01 for the rest.
    DocSpec d = goodsDoc(number, kind.isSales() ? "K01" : "C01", date, goods, sl);
    d.location = location;
    makeDocument(s.db(), kind.code, d);
    return approve(s, kind, number);
}

QString tillSale(AppState &s, const QString &goods, double sl, const QDate &date, bool returned)
{
    TillSnapshot r;
    // The quantity at 3.00 with four decimals, so 2 gives "6.0000", used for the line and the
    // receipt total alike; `returned` picks the label, and the number returned is the XSDH that
    // SaveLsd gives back.
    const QString amount = QString::number(sl * 3, 'f', 4);
    r.lines = {{goods + q(" "), goods, goods, q("个 "), QString::number(sl), q("3.00"), q("100"), amount}};
    r.Label_ZJJE = amount;
    r.Label_XSBZ = returned ? TillReceipt::Returned() : TillReceipt::Sale();
    r.machine = q("LS");
    return TillSettlement(s.db(), {}).SaveLsd(r, date).XSDH;
}

void februaryBooks(AppState &s)
{
    Database &db = s.db();
    setPeriods(s, 2026, 2);
    makeGoods(db, q("HT-4"));
    makeGoods(db, q("CB-7"));
    makePartner(db, q("JH"), q("C01"), q("供应商"));
    makePartner(db, q("XS"), q("K01"), q("客户"));
}

void closeFebruary(AppState &s)
{
    // An ASSERT failure here returns from this helper only, so the calling test carries on past
    // it.
    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(s.db()).Brush()).done);
    ASSERT_EQ(s.Int_CurQj, 3);
}

void februaryClosedEmpty(AppState &s)
{
    februaryBooks(s);
    closeFebruary(s);
}

void februaryClosedWithShopStock(AppState &s)
{
    februaryBooks(s);
    // The receipt is booked at TillSettlement::Location(), which puts the 25 HT-4 in the shop.
    ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", QDate(2026, 2, 10), q("HT-4"), 25, TillSettlement::Location()));
    closeFebruary(s);
}

} // namespace jxc::test
