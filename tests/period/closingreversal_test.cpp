// The reversal of a closing: the period stepped back, the eight statements, the start-period
// refusal and atomicity.
#include "periodfixtures.h"
#include "support/injectedfault.h"

#include "documents/lines/tradeapproval.h"
#include "documents/purchase/purchasekind.h"
#include "documents/sales/saleskind.h"
#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/periodsettings.h"
#include "period/stockrepair.h"
#include "period/systemrebuild.h"
#include "pos/tillreceipt.h"
#include "pos/tillsettlement.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// A period's ledger rows without their period code, in a fixed order.
QString ledgerOf(Database &db, int qj)
{
    QStringList out;
    for (const Row &r :
         db.select(q("SELECT SPBH, HWMC, SPGG, QCSL, QCDJ, QCJE, LRSL, LRJE, LCSL, LCJE, FPSL FROM Kc_kczz "
                     "WHERE QJ = ? ORDER BY SPBH, HWMC, SPGG"),
                   {qj})) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        out << cells.join(QLatin1Char('/'));
    }
    return out.join(QLatin1Char(';'));
}

bool approveReceipt(AppState &s, const char *number)
{
    return TradeApproval(s, purchaseKind(PurchaseKind::Receipt)).DJ_SH({true, q(number), true}).done;
}

int status(Database &db, const char *table, const char *column, const char *key, const char *number)
{
    return db.scalar(q("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(column), q(table), q(key)), {q(number)}).toInt();
}

DocSpec approved(const char *number, const QDate &date)
{
    DocSpec d = bill(q(number), q("K01"), date);
    d.status = 1;
    d.lines = {line(q("A01"), 1, Currency::fromUnits(5))};
    return d;
}

// September 2004 open since January 2004, August closed: ledger rows of both, and documents
// of every kind dated on the edges of September and in August; September's open rows move what
// its documents move.
void septemberAfterAugust(AppState &s)
{
    Database &db = s.db();
    setPeriods(s, 2004, 9, 0, 2004, 1);
    makePeriodLedgerRow(db, 200408, q("A01"), 4, 6, 2, 40, 60, 20, 1);
    makePeriodLedgerRow(db, 200408, q("A01"), 1, 0, 0, 10, 0, 0, 0, q("红"));
    makePeriodLedgerRow(db, 200407, q("A01"), 0, 4, 0, 0, 40, 0);
    makePeriodLedgerRow(db, 0, q("A01"), 8, 3, 1, 80, 30, 10);
    // First received in September: no open row once September is taken back.
    makePeriodLedgerRow(db, 0, q("B01"), 0, 5, 0, 0, 50, 0);

    makeSalesBill(db, approved("XS1", QDate(2004, 9, 1)));
    makeSalesBill(db, approved("XS2", QDate(2004, 9, 30)));
    makeSalesBill(db, approved("XS3", QDate(2004, 8, 31)));
    makeSalesBill(db, approved("XS4", QDate(2004, 10, 1)));
    makeSalesReturn(db, approved("XT1", QDate(2004, 9, 15)));
    DocSpec till = approved("LS0000001", QDate(2004, 9, 20));
    till.location = q("门店");
    makeSalesBill(db, till);
    makePurchaseReceipt(db, approved("JH1", QDate(2004, 9, 30)));
    makePurchaseReceipt(db, approved("JH2", QDate(2004, 8, 1)));
    db.exec(q("INSERT INTO FzCw_Pzk (SYH, QJ, PZLX, RQ, SH) VALUES ('XS1', 0, '应收凭证', '2004-09-01', 1)"));
    makeReceivable(db, {.QJ = 200408, .QCYE = 9});
    makeReceivable(db, {.QCYE = 7, .YSJE = 3});

    makeInternalDoc(db, q("KC1"), 0, 1, QDate(2004, 9, 1), {stockLine(q("A01"), 2), stockLine(q("A02"), 3)});
    makeInternalDoc(db, q("KC2"), 1, 0, QDate(2004, 9, 10), {stockLine(q("A01"), 1)});
    makeInternalDoc(db, q("KC3"), 0, 1, QDate(2004, 8, 31), {stockLine(q("A01"), 1, 0, q("仓库"), 200408)});
    makeWorkOrder(db, q("ZY1"), 1, 1, QDate(2004, 9, 30), q("C01"), {stockLine(q("A01"), 1)});
    makeWorkOrder(db, q("ZY2"), 1, 1, QDate(2004, 8, 30), q("C01"), {stockLine(q("A01"), 1)});
    makeTransfer(db, q("kc_dbd"), q("DB1"), 0, 1, QDate(2004, 9, 5), q("调拨"), q("仓库"), {stockLine(q("A01"), 1)});
    makeTransfer(db, q("kc_dbd"), q("DB2"), 0, 1, QDate(2004, 8, 5), q("调拨"), q("仓库"), {stockLine(q("A01"), 1)});
    makeTransfer(db, q("Kc_Drd"), q("DR1"), 0, 1, QDate(2004, 9, 5), q("调拨"), QString(), {stockLine(q("A01"), 1)});
    // September's open rows move what its posted documents move, as a repair books them.
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
}

} // namespace

TEST(ClosingReversal, ReopensAugustWithItsArchiveAndSetsSeptemberDocumentsBack)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    septemberAfterAugust(s);
    const QString august = ledgerOf(db, 200408);
    const QString july = ledgerOf(db, 200407);
    const QString untouched = snapshot(db, q("FzCw_Pzk")) + snapshot(db, q("Xs_Yszz")) + snapshot(db, q("Kc_Drd")) +
                              snapshot(db, q("Xs_xsdmx")) + snapshot(db, q("Cg_jhdmx"));

    const PeriodOutcome outcome = ClosingReversal(s).run();
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.LCurQj, 200408);

    EXPECT_EQ(sysRow(db, q("当前会计期")), q("2004-08-01|8|2004"));
    EXPECT_EQ(sysRow(db, q("库存记帐顺序")), q("NULL|0|200408"));
    EXPECT_EQ(s.Date_CurQc, QDate(2004, 8, 1));
    EXPECT_EQ(s.Date_CurQm, QDate(2004, 8, 31));
    EXPECT_EQ(s.Int_CurQj, 8);

    EXPECT_EQ(ledgerOf(db, 0), august);
    EXPECT_EQ(ledgerOf(db, 200408), q(""));
    EXPECT_EQ(ledgerOf(db, 200407), july);
    EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Kc_kczz WHERE SPBH = 'B01'")).toInt(), 0);

    struct Expect {
        const char *table, *column, *key, *number;
        int status;
    };
    const Expect expected[] = {
        {"Xs_xsd", "XSZT", "XSDH", "XS1", 0}, {"Xs_xsd", "XSZT", "XSDH", "XS2", 0},
        {"Xs_xsd", "XSZT", "XSDH", "XS3", 1}, {"Xs_xsd", "XSZT", "XSDH", "XS4", 1},
        {"Xs_xsd", "XSZT", "XSDH", "XT1", 0}, {"Xs_xsd", "XSZT", "XSDH", "LS0000001", 0},
        {"Cg_jhd", "JHZT", "JHDH", "JH1", 0}, {"Cg_jhd", "JHZT", "JHDH", "JH2", 1},
        {"Sc_zyd", "JHZT", "JHDH", "ZY1", 0}, {"Sc_zyd", "JHZT", "JHDH", "ZY2", 1},
        {"kc_dbd", "DJZT", "KCDH", "DB1", 0}, {"kc_dbd", "DJZT", "KCDH", "DB2", 1},
        {"Kc_Drd", "DJZT", "KCDH", "DR1", 1},
    };
    for (const Expect &e : expected)
        EXPECT_EQ(status(db, e.table, e.column, e.key, e.number), e.status) << e.number;

    // The posted internal document of September goes with its lines; the unposted one and the
    // August one stay, the August line keeping its period stamp.
    EXPECT_EQ(listed(db, q("SELECT KCDH FROM Kc_DJ ORDER BY KCDH")), q("KC2,KC3"));
    EXPECT_EQ(listed(db, q("SELECT KCDH || ':' || QJ FROM Kc_DJMX ORDER BY KCDH")), q("KC2:0,KC3:200408"));
    EXPECT_EQ(snapshot(db, q("FzCw_Pzk")) + snapshot(db, q("Xs_Yszz")) + snapshot(db, q("Kc_Drd")) +
                  snapshot(db, q("Xs_xsdmx")) + snapshot(db, q("Cg_jhdmx")),
              untouched);
}

TEST(ClosingReversal, StepsBackOneMonthWithTheClosingDayOffset)
{
    struct Case {
        int year, month, offset;
        QString period, sequence;
        QDate start, end;
    };
    const Case cases[] = {
        {2005, 1, 0, q("2004-12-01|12|2004"), q("NULL|0|200412"), QDate(2004, 12, 1), QDate(2004, 12, 31)},
        {2004, 9, 3, q("2004-08-04|8|2004"), q("NULL|0|200408"), QDate(2004, 8, 4), QDate(2004, 9, 3)},
        {2004, 3, -2, q("2004-01-30|2|2004"), q("NULL|0|200402"), QDate(2004, 1, 30), QDate(2004, 2, 29)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period.toStdString());
        TempApp app;
        AppState &s = app.state();
        setPeriods(s, c.year, c.month, c.offset, 2003, 1);
        ASSERT_TRUE(ClosingReversal(s).run().done);
        EXPECT_EQ(sysRow(app.db(), q("当前会计期")), c.period);
        EXPECT_EQ(sysRow(app.db(), q("库存记帐顺序")), c.sequence);
        EXPECT_EQ(s.Date_CurQc, c.start);
        EXPECT_EQ(s.Date_CurQm, c.end);
    }
}

TEST(ClosingReversal, TheDocumentsOfThePeriodLeftAreFoundByTheStoredStartNotTheCache)
{
    // Another workstation closed September since this one loaded its settings.
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9, 0, 2004, 1);
    makeSalesBill(app.db(), approved("XS1", QDate(2004, 10, 2)));
    makeSalesBill(app.db(), approved("XS2", QDate(2004, 9, 2)));
    setSysRow(app.db(), q("当前会计期"), QDate(2004, 10, 1), 10, q("2004"));
    // October's open rows as its bill posted them.
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    ASSERT_TRUE(ClosingReversal(s).run().done);
    EXPECT_EQ(sysRow(app.db(), q("当前会计期")), q("2004-09-01|9|2004"));
    EXPECT_EQ(status(app.db(), "Xs_xsd", "XSZT", "XSDH", "XS1"), 0);
    EXPECT_EQ(status(app.db(), "Xs_xsd", "XSZT", "XSDH", "XS2"), 1);
}

TEST(ClosingReversal, RefusalsChangeNothing)
{
    struct Case {
        const char *name;
        int firstYear, firstMonth;
        std::function<void(Database &)> arrange;
        QString refusal;
    };
    const Case cases[] = {
        {"the start period", 2004, 9, [](Database &) {}, PeriodSettings::StartPeriod},
        {"before the start period", 2004, 10, [](Database &) {}, PeriodSettings::StartPeriod},
        {"open month missing", 2004, 1,
         [](Database &db) { setSysRow(db, q("当前会计期"), QDate(2004, 9, 1), QVariant(), q("2004")); },
         PeriodSettings::InvalidReopen},
        {"open start missing", 2004, 1, [](Database &db) { setSysRow(db, q("当前会计期"), QVariant(), 9, q("2004")); },
         PeriodSettings::InvalidReopen},
        {"first period missing", 2004, 1,
         [](Database &db) { setSysRow(db, q("启用会计期"), QVariant(), QVariant(), QVariant()); },
         PeriodSettings::InvalidReopen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        septemberAfterAugust(s);
        setPeriods(s, 2004, 9, 0, c.firstYear, c.firstMonth);
        c.arrange(app.db());
        const QString before = maintenanceSnapshot(app.db());
        const PeriodOutcome outcome = ClosingReversal(s).run();
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(maintenanceSnapshot(app.db()), before);
    }
}

// A window that shows the open period takes back that period alone: one another workstation
// moved since is refused with nothing written, whichever way it moved.
TEST(ClosingReversal, ThePeriodShownIsTakenBackOnlyWhileItIsOpen)
{
    struct Case {
        const char *name;
        int shown;
        bool done;
    };
    const Case cases[] = {
        {.name = "the open period", .shown = 200409, .done = true},
        {.name = "a period since taken back", .shown = 200410, .done = false},
        {.name = "a period since closed", .shown = 200408, .done = false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        septemberAfterAugust(s);
        const QString before = maintenanceSnapshot(app.db());
        const PeriodOutcome outcome = ClosingReversal(s).run(c.shown);
        EXPECT_EQ(outcome.done, c.done);
        if (c.done) {
            EXPECT_EQ(s.Int_CurQj, 8);
        } else {
            EXPECT_EQ(outcome.refusal, ClosingReversal::PeriodChanged);
            EXPECT_EQ(maintenanceSnapshot(app.db()), before);
        }
    }
}

TEST(ClosingReversal, AFailureAtAnyStatementLeavesEverythingAsItWas)
{
    // Each fault fails one write of the reversal, so every write before it has run.
    const WriteFault faults[] = {
        {Write::Update, q("SYSFZXX"), q("NEW.SYSID = '库存记帐顺序'")},
        {Write::Delete, q("Kc_kczz")},
        {Write::Delete, q("Kc_DJMX")},
        {Write::Delete, q("Kc_DJ")},
        {Write::Update, q("Cg_jhd")},
        {Write::Update, q("Xs_xsd")},
        {Write::Update, q("Sc_zyd")},
        {Write::Update, q("kc_dbd")},
        {Write::Update, q("Kc_kczz")},
    };
    for (const WriteFault &fault : faults) {
        SCOPED_TRACE(fault.text().toStdString());
        TempApp app;
        AppState &s = app.state();
        septemberAfterAugust(s);
        InjectedFault injected(app.db(), fault);
        const QString before = maintenanceSnapshot(app.db());
        EXPECT_THROW(ClosingReversal(s).run(), DbError);
        EXPECT_EQ(maintenanceSnapshot(app.db()), before);
        EXPECT_EQ(s.Int_CurQj, 9);
    }
}

namespace {

// August 2004 closed (books since January) with `augustIn` of A01 received and `augustOut`
// issued, then `septemberIn` of B01 received in September.
void augustClosed(AppState &s, double augustIn, double augustOut, double septemberIn)
{
    Database &db = s.db();
    setPeriods(s, 2004, 8, 0, 2004, 1);
    makeGoods(db, q("A01"));
    makePeriodLedgerRow(db, 0, q("A01"), 0, augustIn, augustOut, qint64(augustIn) * 10, 0, qint64(augustOut) * 10);
    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(db).Brush()).done);
    if (septemberIn != 0)
        makePeriodLedgerRow(db, 0, q("B01"), 0, septemberIn, 0, 0, qint64(septemberIn) * 10, 0);
}

} // namespace

TEST(ClosingReversal, AfterARebuildTheStockOfTheOpenPeriodIsNeverLost)
{
    // The reversal gives the reopened month back from the ledger rows archived under its code.
    // When a rebuild has removed them while the open period holds stock, that stock would be
    // gone for good: the reversal refuses and changes nothing. An opening refuses it whatever
    // documents there are; receipts refuse it while no approved document could post them again.
    using Mode = SystemRebuild::Mode;
    enum class Since { Nothing, Entered, Approved };
    struct Case {
        const char *name;
        Mode mode;
        double augustIn, augustOut, septemberIn;
        std::optional<QString> refusal; // none: done
        Since since = Since::Nothing;   // a September receipt after the rebuild
    };
    const Case cases[] = {
        {"opening kept, 81 carried from August", Mode::ClearDjKeepQc, 90, 9, 0, ClosingReversal::NoArchive},
        {"opening kept, 81 carried, a receipt approved since", Mode::ClearDjKeepQc, 90, 9, 0,
         ClosingReversal::NoArchive, Since::Approved},
        {"opening kept, nothing carried, September's receipts", Mode::ClearDjKeepQc, 5, 5, 4,
         ClosingReversal::NoArchive},
        {"opening kept, nothing carried, September's receipts, one entered since", Mode::ClearDjKeepQc, 5, 5, 4,
         ClosingReversal::NoArchive, Since::Entered},
        {"opening kept, nothing carried and nothing since", Mode::ClearDjKeepQc, 5, 5, 0, std::nullopt},
        {"documents and stock cleared", Mode::ClearDj, 90, 9, 4, std::nullopt},
        {"everything cleared", Mode::ClearAll, 90, 9, 4, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        augustClosed(s, c.augustIn, c.augustOut, c.septemberIn);
        ASSERT_TRUE(SystemRebuild(s).run(c.mode).done);
        if (c.since != Since::Nothing) {
            makePartner(db, q("JH"), q("C01"), q("供应商"));
            makePurchaseReceipt(db, goodsDoc("JH0000001", "C01", QDate(2004, 9, 5), q("A01"), 2));
            if (c.since == Since::Approved) {
                ASSERT_TRUE(approveReceipt(s, "JH0000001"));
            }
        }
        const QString before = maintenanceSnapshot(db);

        const PeriodOutcome outcome = ClosingReversal(s).run();
        if (c.refusal) {
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(outcome.refusal, *c.refusal);
            EXPECT_EQ(maintenanceSnapshot(db), before);
            EXPECT_EQ(s.Int_CurQj, 9);
        } else {
            // Nothing was held that an archive would have had to give back.
            EXPECT_TRUE(outcome.done);
            EXPECT_EQ(sysRow(db, q("当前会计期")), q("2004-08-01|8|2004"));
            EXPECT_EQ(ledgerSums(db, 0), q(""));
        }
    }
}

TEST(ClosingReversal, AMonthClosedAfterARebuildIsTakenBackButNotTheOneBefore)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    augustClosed(s, 90, 9, 4);
    ASSERT_TRUE(SystemRebuild(s).run(SystemRebuild::Mode::ClearDjKeepQc).done);
    const QString september = ledgerSums(db, 0);
    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(db).Brush()).done);

    ASSERT_TRUE(ClosingReversal(s).run().done);
    EXPECT_EQ(s.Int_CurQj, 9);
    EXPECT_EQ(ledgerSums(db, 0), september);

    const QString before = maintenanceSnapshot(db);
    EXPECT_EQ(ClosingReversal(s).run().refusal, ClosingReversal::NoArchive);
    EXPECT_EQ(maintenanceSnapshot(db), before);
}

TEST(ClosingReversal, AMonthClosedWithAnEmptyLedgerIsTakenBackAndTheNextMonthsReceiptGoesBack)
{
    // New books: December closed with nothing in stock leaves no archive. January's receipt is
    // not lost by taking December back: it goes back to unapproved and posts again once January
    // is open again.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    setPeriods(s, 2026, 12);
    makeGoods(db, q("A01"));
    makePartner(db, q("JH"), q("C01"), q("供应商"));
    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(db).Brush()).done);
    makePurchaseReceipt(db, goodsDoc("JH0000001", "C01", QDate(2027, 1, 5), q("A01"), 4));
    ASSERT_TRUE(approveReceipt(s, "JH0000001"));
    const QString january = ledgerSums(db, 0);
    ASSERT_EQ(january, q("A01/仓库/0.0000/0.0000/4.0000/100000.0000/0.0000/0.0000"));

    const PeriodOutcome outcome = ClosingReversal(s).run();
    EXPECT_EQ(outcome.refusal, std::nullopt);
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.LCurQj, 202612);
    EXPECT_EQ(sysRow(db, q("当前会计期")), q("2026-12-01|12|2026"));
    EXPECT_EQ(ledgerSums(db, 0), q(""));
    EXPECT_EQ(status(db, "Cg_jhd", "JHZT", "JHDH", "JH0000001"), 0);
    // Dated in January: not approved while December is open.
    EXPECT_FALSE(approveReceipt(s, "JH0000001"));

    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(db).Brush()).done);
    ASSERT_TRUE(approveReceipt(s, "JH0000001"));
    EXPECT_EQ(ledgerSums(db, 0), january);
}

TEST(ClosingReversal, StockARebuildKeptIsNotLostOnceADocumentIsApprovedAfterIt)
{
    // The rebuild keeps March's open rows, movements included, and deletes the documents that
    // made them. What is approved since posts again once March is open again; what the rebuild
    // kept would not: the reversal refuses and changes nothing.
    const QDate march(2026, 3, 5);
    auto receivedCb7 = [march](AppState &s) {
        ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000009", march.addDays(4), q("CB-7"), 2));
    };
    struct Case {
        const char *name;
        std::function<void(AppState &)> kept;  // approved in March before the rebuild
        std::function<void(AppState &)> since; // approved in March after it
    };
    const Case cases[] = {
        {"4 HT-4 received, then 2 CB-7",
         [march](AppState &s) { ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 4)); },
         receivedCb7},
        {"4 HT-4 received, then 2 CB-7 and 1 HT-4",
         [march](AppState &s) { ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 4)); },
         [&](AppState &s) {
             receivedCb7(s);
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000010", march.addDays(5), q("HT-4"), 1));
         }},
        {"1 HT-4 sold at the till, then 2 CB-7 received", [march](AppState &s) { tillSale(s, q("HT-4"), 1, march); },
         receivedCb7},
        {"1 HT-4 returned at the till, then 2 CB-7 received",
         [march](AppState &s) { tillSale(s, q("HT-4"), 1, march, true); }, receivedCb7},
        {"4 HT-4 received and 1 sold, then 2 CB-7 received",
         [march](AppState &s) {
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 4));
             ASSERT_TRUE(approvedDoc(s, salesKind(SalesKind::Bill), "XS0000101", march, q("HT-4"), 1));
         },
         receivedCb7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        februaryClosedEmpty(s);
        c.kept(s);
        const QString kept = ledgerSums(db, 0);
        ASSERT_TRUE(SystemRebuild(s).run(SystemRebuild::Mode::ClearDjKeepQc).done);
        ASSERT_EQ(ledgerSums(db, 0), kept);
        c.since(s);
        const QString before = maintenanceSnapshot(db);

        const PeriodOutcome outcome = ClosingReversal(s).run();
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.refusal, ClosingReversal::NoArchive);
        EXPECT_EQ(maintenanceSnapshot(db), before);
        EXPECT_EQ(sysRow(db, q("当前会计期")), q("2026-03-01|3|2026"));
        EXPECT_EQ(s.Int_CurQj, 3);
        EXPECT_EQ(status(db, "Cg_jhd", "JHZT", "JHDH", "JH0000009"), 1);
    }
}

TEST(ClosingReversal, OrdinaryReversalsGoOn)
{
    // Whatever the open rows hold came from documents of March that go back to unapproved and
    // post again, from posted stock documents the reversal throws away with them, or from the
    // till's sales and returns, which stay approved and go into February's rows.
    const QDate march(2026, 3, 5);
    const DocumentKind &sale = salesKind(SalesKind::Bill);
    struct Case {
        const char *name;
        std::function<void(AppState &)> march;
        std::function<void(AppState &)> february = {}; // before the closing
    };
    const Case cases[] = {
        {"receipts of two goods",
         [&](AppState &s) {
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 4));
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000002", march, q("CB-7"), 2.5));
         }},
        {"a sale of the stock received",
         [&](AppState &s) {
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 10));
             ASSERT_TRUE(approvedDoc(s, sale, "XS0000101", march, q("HT-4"), 4));
         }},
        {"returns both ways",
         [&](AppState &s) {
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 10));
             ASSERT_TRUE(approvedDoc(s, purchaseKind(PurchaseKind::Return), "JT0000101", march, q("HT-4"), 3));
             ASSERT_TRUE(approvedDoc(s, sale, "XS0000101", march, q("HT-4"), 4));
             ASSERT_TRUE(approvedDoc(s, salesKind(SalesKind::Return), "XT0000101", march, q("HT-4"), 1));
         }},
        {"till sales and a till return",
         [&](AppState &s) {
             tillSale(s, q("HT-4"), 2, march);
             tillSale(s, q("CB-7"), 1, march);
             tillSale(s, q("HT-4"), 1, march.addDays(1), true);
         }},
        {"two locations",
         [&](AppState &s) {
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 4));
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000002", march, q("HT-4"), 3, q("门店")));
             tillSale(s, q("HT-4"), 2, march);
         }},
        {"a receipt approved and taken back",
         [&](AppState &s) {
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 4));
             ASSERT_TRUE(TradeApproval(s, receipt()).DJ_TD({true, q("JH0000001"), true}).done);
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000002", march, q("CB-7"), 1));
         }},
        {"stock documents, a work order and transfers booked by the repair",
         [&](AppState &s) {
             Database &db = s.db();
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 4));
             makeInternalDoc(db, q("KC1"), 0, 1, march, {stockLine(q("HT-4"), 2, 20)});
             makeInternalDoc(db, q("KC2"), 1, 1, march, {stockLine(q("HT-4"), 1, 10)});
             makeWorkOrder(db, q("ZY1"), 1, 1, march, q("C01"), {stockLine(q("CB-7"), 3, 30)});
             makeTransfer(db, q("kc_dbd"), q("DB1"), 0, 1, march, q("调拨"), q("仓库"), {stockLine(q("HT-4"), 1, 10)});
             makeTransfer(db, q("Kc_Drd"), q("DR1"), 0, 1, march, q("调入"), QString(),
                          {stockLine(q("HT-4"), 1, 10, q("门店"))});
             ASSERT_TRUE(StockRepair(s).SJXZ().done);
         }},
        {"a repair after approvals and till sales",
         [&](AppState &s) {
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 10));
             ASSERT_TRUE(approvedDoc(s, sale, "XS0000101", march, q("HT-4"), 4));
             tillSale(s, q("HT-4"), 2, march);
             ASSERT_TRUE(StockRepair(s).SJXZ().done);
         }},
        {"a rebuild at the start of the month, then receipts, a sale, returns both ways and till sales at two "
         "locations",
         [&](AppState &s) {
             ASSERT_TRUE(SystemRebuild(s).run(SystemRebuild::Mode::ClearDjKeepQc).done);
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 10));
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000002", march, q("HT-4"), 6, TillSettlement::Location()));
             ASSERT_TRUE(approvedDoc(s, sale, "XS0000101", march, q("HT-4"), 4));
             ASSERT_TRUE(approvedDoc(s, purchaseKind(PurchaseKind::Return), "JT0000101", march, q("HT-4"), 2));
             ASSERT_TRUE(approvedDoc(s, salesKind(SalesKind::Return), "XT0000101", march, q("HT-4"), 1));
             tillSale(s, q("HT-4"), 3, march);
             tillSale(s, q("HT-4"), 1, march.addDays(1), true);
             tillSale(s, q("CB-7"), 2, march.addDays(2), true);
         }},
        {"a rebuild before anything was received",
         [&](AppState &s) {
             ASSERT_TRUE(SystemRebuild(s).run(SystemRebuild::Mode::ClearDjKeepQc).done);
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", march, q("HT-4"), 4));
             tillSale(s, q("HT-4"), 1, march);
         }},
        {"February closed with stock",
         [&](AppState &s) {
             ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000002", march, q("CB-7"), 2));
             ASSERT_TRUE(approvedDoc(s, sale, "XS0000101", march, q("HT-4"), 1));
         },
         [](AppState &s) { ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", QDate(2026, 2, 10), q("HT-4"), 5)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        februaryBooks(s);
        if (c.february)
            c.february(s);
        closeFebruary(s);
        c.march(s);
        ASSERT_NE(ledgerSums(db, 0), q(""));
        // February's archive with the till's movements of March, amounts as the till wrote them.
        const QString february =
            sumsPerPlace(db, q("SELECT SPBH, HWMC, QCSL, QCJE, LRSL, LRJE, LCSL, LCJE FROM Kc_kczz WHERE QJ = 202602 "
                               "UNION ALL SELECT m.SPBH, m.HWMC, 0, 0, 0, 0, m.SL, m.JE FROM Xs_xsd h "
                               "INNER JOIN Xs_xsdmx m ON h.XSDH = m.XSDH WHERE h.QJ = 0"));
        const int tills = db.scalar(q("SELECT count(*) FROM Xs_xsd WHERE QJ IS NOT NULL")).toInt();

        const PeriodOutcome outcome = ClosingReversal(s).run();
        EXPECT_EQ(outcome.refusal, std::nullopt);
        ASSERT_TRUE(outcome.done);
        EXPECT_EQ(sysRow(db, q("当前会计期")), q("2026-02-01|2|2026"));
        EXPECT_EQ(ledgerSums(db, 0), february);
        EXPECT_EQ(
            db.scalar(q("SELECT count(*) FROM Cg_jhd WHERE JHZT <> 0 AND KPRQ >= ?"), {QDate(2026, 3, 1)}).toInt(), 0);
        EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Xs_xsd WHERE XSZT <> 0 AND KPRQ >= ? AND QJ IS NULL"),
                            {QDate(2026, 3, 1)})
                      .toInt(),
                  0);
        EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Xs_xsd WHERE XSZT = 1 AND QJ = 0")).toInt(), tills);
        EXPECT_EQ(countRows(db, q("Kc_DJ")), 0);
    }
}

namespace {

// An open row of `goods` at 仓库 with its receipts and issues (amounts in ten-thousandths).
LedgerSeed moved(const char *goods, double lrsl, qint64 lrje, double lcsl, qint64 lcje = 0)
{
    LedgerSeed row;
    row.goods = q(goods);
    row.lrsl = lrsl;
    row.lrje = Currency::fromRaw(lrje);
    row.lcsl = lcsl;
    row.lcje = Currency::fromRaw(lcje);
    return row;
}

LedgerSeed at(LedgerSeed row, const char *location)
{
    row.location = q(location);
    return row;
}

LedgerSeed coloured(LedgerSeed row, const char *colour)
{
    row.colour = q(colour);
    return row;
}

// March's approved receipt of 2 `goods` (10.00) from C01 and sale of 1 to K01 at `location`, as
// approval leaves them, without the ledger rows their approval would write.
void marchReceiptAndSale(Database &db, const QString &goods, const QString &location)
{
    for (const auto &[code, number, sl] :
         {std::tuple{q("JH"), "JH0000001", 2.0}, std::tuple{q("XS"), "XS0000001", 1.0}}) {
        DocSpec d = goodsDoc(number, code == q("JH") ? "C01" : "K01", QDate(2026, 3, 5), goods, sl);
        d.status = 1;
        d.location = location;
        d.lines[0].location = location;
        makeDocument(db, code, d);
    }
}

} // namespace

TEST(ClosingReversal, WithoutAnArchiveTheOpenRowsAreComparedWithTheDocumentsPerGoodsAndLocation)
{
    // March's approved receipt of 2 HT-4 (10.00) and sale of 1 HT-4, both at 仓库, against open
    // rows written by hand: any other received quantity or amount, or issued quantity, than the
    // documents move at a goods and location refuses the reversal, more or less alike.
    struct Case {
        const char *name;
        QList<LedgerSeed> rows;
        bool refused;
    };
    const qint64 ten = 100000;
    const Case cases[] = {
        {"as the documents posted", {moved("HT-4", 2, ten, 1)}, false},
        {"the issue with an amount", {moved("HT-4", 2, ten, 1, ten)}, false},
        {"split over two colours",
         {coloured(moved("HT-4", 1.5, 40000, 1), "红"), coloured(moved("HT-4", 0.5, 60000, 0), "蓝")},
         false},
        {"the goods code in small letters", {moved("ht-4", 2, ten, 1)}, false},
        {"less than the documents", {moved("HT-4", 1, 50000, 0)}, true},
        {"one fewer issued", {moved("HT-4", 2, ten, 0)}, true},
        {"a ten-thousandth less received", {moved("HT-4", 1.9999, ten, 1)}, true},
        {"nothing", {}, true},
        {"a ten-thousandth more received", {moved("HT-4", 2.0001, ten, 1)}, true},
        {"a ten-thousandth of a yuan more received", {moved("HT-4", 2, ten + 1, 1)}, true},
        {"one more issued", {moved("HT-4", 2, ten, 2)}, true},
        {"at another location", {at(moved("HT-4", 2, ten, 1), "门店")}, true},
        {"other goods as well", {moved("HT-4", 2, ten, 1), moved("CB-7", 0, 0, 1)}, true},
        {"a return at the till as well", {moved("HT-4", 2, ten, 1), at(moved("HT-4", 0, 0, -1), "门店")}, true},
        {"received below zero", {moved("HT-4", -1, -50000, 1)}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        februaryClosedEmpty(s);
        marchReceiptAndSale(db, q("HT-4"), q("仓库"));
        for (const LedgerSeed &row : c.rows)
            makeLedgerRow(db, row);
        const QString before = maintenanceSnapshot(db);

        const PeriodOutcome outcome = ClosingReversal(s).run();
        if (c.refused) {
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(outcome.refusal, ClosingReversal::NoArchive);
            EXPECT_EQ(maintenanceSnapshot(db), before);
        } else {
            EXPECT_EQ(outcome.refusal, std::nullopt);
            EXPECT_TRUE(outcome.done);
            EXPECT_EQ(status(db, "Cg_jhd", "JHZT", "JHDH", "JH0000001"), 0);
        }
    }
}

TEST(ClosingReversal, StockARebuildKeptIsNotHiddenByALaterMovementOfTheOtherSign)
{
    // The rebuild keeps March's open rows and deletes the till documents that made them; a till
    // movement of the other sign since would cancel the kept one in the open rows' sums. Each
    // way the reversal would leave other stock than the open rows hold: refused, nothing changed.
    const QDate march(2026, 3, 5);
    struct Case {
        const char *name;
        int kept;  // sold at the till before the rebuild; below zero: returned
        int since; // the same after it
    };
    const Case cases[] = {
        {"10 sold kept, then 10 returned", 10, -10},
        {"10 returned kept, then 10 sold", -10, 10},
        {"4 sold kept, then 6 returned", 4, -6},
    };
    auto atTill = [march](AppState &s, int sl, int day) {
        tillSale(s, q("HT-4"), std::abs(sl), march.addDays(day), sl < 0);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        februaryClosedEmpty(s);
        atTill(s, c.kept, 0);
        ASSERT_TRUE(SystemRebuild(s).run(SystemRebuild::Mode::ClearDjKeepQc).done);
        ASSERT_EQ(countRows(db, q("Xs_xsd")), 0);
        atTill(s, c.since, 1);
        const QString before = maintenanceSnapshot(db);

        const PeriodOutcome outcome = ClosingReversal(s).run();
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.refusal, ClosingReversal::NoArchive);
        EXPECT_EQ(maintenanceSnapshot(db), before);
        EXPECT_EQ(s.Int_CurQj, 3);
    }
}

TEST(ClosingReversal, TillSalesStoredWithoutTheirMonthAreNeitherLostNorCountedTwice)
{
    // The till dates a sale with the day it is made, so a shop that closes March in April books
    // April's first sales into March's open rows. A sale stored before the till kept that month
    // goes by its date. Taking back February then would delete such a sale's movement with
    // March's rows and leave its document approved (lost); taking back March once closed would
    // bring its movement back with March's archive and set its document back to unapproved as
    // well (counted twice). Both are refused with nothing changed, naming the goods; closing
    // March itself goes on as before.
    const QDate april2(2026, 4, 2);
    struct Case {
        const char *name;
        bool closeMarch;
    };
    const Case cases[] = {{"February taken back: the sale's movement would be lost", false},
                          {"March closed and taken back: the sale would post twice", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        februaryClosedWithShopStock(s);
        tillSale(s, q("HT-4"), 3, april2);
        // Stored before the till kept the month it posted a sale into: read by its date.
        db.exec(q("UPDATE Xs_xsd SET QJ = NULL WHERE HWMC = ?"), {TillSettlement::Location()});
        ASSERT_EQ(ledgerSums(db, 0), q("HT-4/门店/25.0000/100000.0000/0.0000/0.0000/3.0000/90000.0000"));
        if (c.closeMarch) {
            ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(db).Brush()).done);
            ASSERT_EQ(s.Int_CurQj, 4);
            ASSERT_EQ(ledgerSums(db, 0), q("HT-4/门店/22.0000/10000.0000/0.0000/0.0000/0.0000/0.0000"));
        }
        const int open = s.Int_CurQj;
        const QString before = maintenanceSnapshot(db);

        const PeriodOutcome outcome = ClosingReversal(s).run();
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.refusal, ClosingReversal::MovementsDiffer(q("HT-4"), TillSettlement::Location()));
        EXPECT_EQ(maintenanceSnapshot(db), before);
        EXPECT_EQ(s.Int_CurQj, open);
    }
}

TEST(ClosingReversal, CodesAreMatchedAsTheLedgerMatchesThem)
{
    // March's receipt of 2 and sale of 1 of the goods and location the documents spell one way,
    // the open rows holding them under another spelling. The reversal goes on where the ledger
    // takes the two spellings for one code, as its own postings do, and is refused where it keeps
    // them apart: the file folds the case of A to Z only; a server folds every letter by its
    // character type (citext), so "É" and "é" are one code there when that folds them.
    struct Case {
        const char *name;
        const char *documentsGoods, *documentsLocation;
        const char *heldGoods, *heldLocation;
    };
    const Case cases[] = {
        {"goods in small letters", "HT-4", "仓库", "ht-4", "仓库"},
        {"location in other letters", "HT-4", "Cang-A", "HT-4", "CANG-a"},
        {"goods told apart by a letter beyond A to Z", "Hé-4", "仓库", "HÉ-4", "仓库"},
        {"location told apart by a letter beyond A to Z", "HT-4", "Dépôt", "HT-4", "DÉPÔT"},
        {"other goods", "HT-4", "仓库", "HT-5", "仓库"},
    };
    const qint64 ten = 100000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        februaryClosedEmpty(s);
        marchReceiptAndSale(db, q(c.documentsGoods), q(c.documentsLocation));
        makeLedgerRow(db, at(moved(c.heldGoods, 2, ten, 1), c.heldLocation));
        const bool oneCode = db.selectOne(q("SELECT 1 FROM Kc_kczz WHERE QJ = 0 AND SPBH = ? AND HWMC = ?"),
                                          {q(c.documentsGoods), q(c.documentsLocation)})
                                 .has_value();
        const QString before = maintenanceSnapshot(db);

        const PeriodOutcome outcome = ClosingReversal(s).run();
        if (oneCode) {
            EXPECT_EQ(outcome.refusal, std::nullopt);
            EXPECT_TRUE(outcome.done);
        } else {
            EXPECT_EQ(outcome.refusal, ClosingReversal::NoArchive);
            EXPECT_EQ(maintenanceSnapshot(db), before);
        }
    }
}
