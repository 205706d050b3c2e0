// Month-end closing: the carry-forward, the refusals, atomicity and the tidy.
#include "periodfixtures.h"
#include "support/injectedfault.h"

#include "documents/lines/approvalservice.h"
#include "documents/lines/clssh.h"
#include "documents/lines/tradeapproval.h"
#include "period/monthendclosing.h"
#include "period/periodsettings.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace jxc;
using namespace jxc::test;

namespace {

// Closes with boxes read from the settings just now, so the period shown matches the stored one;
// the refusal tests instead read the boxes before changing the data.
PeriodOutcome closeShown(AppState &s)
{
    return MonthEndClosing(s).close(PeriodSettings(s.db()).Brush());
}

// Renders one ledger row as QCSL/LRSL/LCSL/QCJE/LRJE/LCJE/FPSL/SPGG, with the amounts divided by
// 10000 in the query so seeded whole yuan read back as written; an empty spec leaves a trailing
// slash, and "none" means no row for that period and goods.
QString ledger(Database &db, int qj, const QString &goods)
{
    const auto row = db.selectOne(q("SELECT QCSL, LRSL, LCSL, QCJE / 10000, LRJE / 10000, LCJE / 10000, FPSL, "
                                    "SPGG FROM Kc_kczz WHERE QJ = ? AND SPBH = ?"),
                                  {qj, goods});
    if (!row)
        return q("none");
    QStringList parts;
    for (int i = 0; i < row->count(); ++i)
        parts << row->value(i).toString();
    return parts.join(QLatin1Char('/'));
}

// Renders a period's receivables row as the customer code, then each amount read as an integer and
// divided by 10000 in C++, so a stored 5000000 shows as 500.
QString receivable(Database &db, int qj)
{
    const auto row = db.selectOne(
        q("SELECT KHBH, QCYE, DDJE, XHJE, XHSE, XTJE, XTSE, YSJE, YSJS, XJYH, YSZK, XSZR FROM Xs_Yszz WHERE QJ = ?"),
        {qj});
    if (!row)
        return q("none");
    QStringList parts{row->value(0).toString()};
    for (int i = 1; i < row->count(); ++i)
        parts << QString::number(row->value(i).toLongLong() / 10000);
    return parts.join(QLatin1Char('/'));
}

// Adds an internal document line of one A01 stamped with period qj; the tests use 0 for a line the
// closing has yet to stamp.
void makeStockLine(Database &db, const QString &number, int flh, int qj)
{
    db.exec(q("INSERT INTO Kc_DJMX (KCDH, FLH, SPBH, SL, QJ) VALUES (?, ?, 'A01', 1, ?)"), {number, flh, qj});
}

// September 2004 open, with one open row in each table the closing writes.
void openSeptemberWithRows(AppState &s)
{
    setPeriods(s, 2004, 9);
    makePeriodLedgerRow(s.db(), 0, q("A01"), 10, 5, 3, 100, 50, 30);
    // QJ and KHBH come from the ReceivableSeed defaults, so this is the open row of K01 with every
    // other amount 0.
    makeReceivable(s.db(), {.QCYE = 500, .YSJE = 300});
    makeStockLine(s.db(), q("KC1"), 1, 0);
}

} // namespace

// Worked through: the open ledger row (opening 10, received 5, issued 3, amounts 100/50/30) is
// archived unchanged under 200409, and the open row restarts at 12 = 10 + 5 − 3 and 120 = 100 + 50
// − 30, with movements zeroed and FPSL kept at 2.
TEST(MonthEndClosing, ArchivesAndRollsTheLedgerAndReceivablesForward)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    setPeriods(s, 2004, 9);
    makePeriodLedgerRow(db, 0, q("A01"), 10, 5, 3, 100, 50, 30, 2);
    makeReceivable(db, {.QCYE = 500, .XHJE = 40, .YSJE = 300, .YSJS = 100, .YSZK = 20});
    makeStockLine(db, q("KC1"), 1, 0);
    makeStockLine(db, q("KC1"), 2, 200408);

    const PeriodOutcome outcome = closeShown(s);
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.LCurQj, 200409);
    EXPECT_EQ(outcome.LNextQj, 200410);

    EXPECT_EQ(ledger(db, 200409, q("A01")), q("10/5/3/100/50/30/2/"));
    EXPECT_EQ(ledger(db, 0, q("A01")), q("12/0/0/120/0/0/2/"));
    EXPECT_EQ(receivable(db, 200409), q("K01/500/0/40/0/0/0/300/100/0/20/0"));
    // The open receivables row starts October at 180 with every movement cleared, while the
    // archived copy keeps the September figures as seeded.
    EXPECT_EQ(receivable(db, 0), q("K01/180/0/0/0/0/0/0/0/0/0/0"));
    // Only the line still stamped 0 takes the closed period; the line already stamped 200408 keeps
    // its stamp.
    EXPECT_EQ(db.scalar(q("SELECT QJ FROM Kc_DJMX WHERE FLH = 1")).toInt(), 200409);
    EXPECT_EQ(db.scalar(q("SELECT QJ FROM Kc_DJMX WHERE FLH = 2")).toInt(), 200408);

    // The settings row now holds October's start date, month 10 and year text 2004, and the three
    // AppState fields below show the cache was reloaded to match.
    EXPECT_EQ(sysRow(db, q("当前会计期")), q("2004-10-01|10|2004"));
    EXPECT_EQ(s.Date_CurQc, QDate(2004, 10, 1));
    EXPECT_EQ(s.Date_CurQm, QDate(2004, 10, 31));
    EXPECT_EQ(s.Int_CurQj, 10);
}

// Two A01 rows that differ only in spec merge into one archived row: 10 + 1.5 = 11.5 opening, 5 +
// 0.25 = 5.25 received, 100 + 15 = 115 and 50 + 2 = 52 in amounts, FPSL 1 + 0 = 1, and the spec
// left empty.
TEST(MonthEndClosing, RowsOfOneGoodsAndLocationAddUpInTheArchive)
{
    TempApp app;
    Database &db = app.db();
    setPeriods(app.state(), 2004, 9);
    makePeriodLedgerRow(db, 0, q("A01"), 10, 5, 3, 100, 50, 30, 1, q("红"));
    makePeriodLedgerRow(db, 0, q("A01"), 1.5, 0.25, 0, 15, 2, 0, 0, q("蓝"));
    makePeriodLedgerRow(db, 0, q("B01"), 7, 0, 0, 70);
    // A closed period already in the ledger is left alone.
    makePeriodLedgerRow(db, 200408, q("A01"), 9, 9, 9, 9, 9, 9);

    ASSERT_TRUE(closeShown(app.state()).done);
    EXPECT_EQ(ledger(db, 200409, q("A01")), q("11.5/5.25/3/115/52/30/1/"));
    EXPECT_EQ(ledger(db, 200409, q("B01")), q("7/0/0/70/0/0/0/"));
    EXPECT_EQ(ledger(db, 200408, q("A01")), q("9/9/9/9/9/9/0/"));
    EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Kc_kczz WHERE QJ = 200409")).toInt(), 2);
    // The open rows keep their split.
    EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Kc_kczz WHERE QJ = 0")).toInt(), 3);
    // The 蓝 row rolls forward on its own: 1.5 + 0.25 − 0 = 1.75.
    EXPECT_EQ(db.scalar(q("SELECT QCSL FROM Kc_kczz WHERE QJ = 0 AND SPGG = '蓝'")).toDouble(), 1.75);
}

TEST(MonthEndClosing, DecemberClosesIntoJanuaryOfTheNextYear)
{
    TempApp app;
    AppState &s = app.state();
    // Offset 5 makes the open period start on the 6th, so January 2005 starts on the 6th too, and
    // the open month ends the day before February's start.
    setPeriods(s, 2004, 12, 5);
    makePeriodLedgerRow(app.db(), 0, q("A01"), 1, 0, 0);
    const PeriodOutcome outcome = closeShown(s);
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.LCurQj, 200412);
    EXPECT_EQ(ledger(app.db(), 200412, q("A01")), q("1/0/0/0/0/0/0/"));
    EXPECT_EQ(sysRow(app.db(), q("当前会计期")), q("2005-01-06|1|2005"));
    EXPECT_EQ(s.Str_CurNd, q("2005"));
    EXPECT_EQ(s.Int_CurQj, 1);
    EXPECT_EQ(s.Date_CurQm, QDate(2005, 2, 5));
}

// With no ledger or receivable rows nothing is archived, yet the open period still advances from 9
// to 10.
TEST(MonthEndClosing, EmptyBooksStillMoveThePeriodOn)
{
    TempApp app;
    setPeriods(app.state(), 2004, 9);
    ASSERT_TRUE(closeShown(app.state()).done);
    EXPECT_EQ(countRows(app.db(), q("Kc_kczz")), 0);
    EXPECT_EQ(countRows(app.db(), q("Xs_Yszz")), 0);
    EXPECT_EQ(app.state().Int_CurQj, 10);
}

// Each case breaks one precondition after the window's boxes were read; the refusal text must
// match and the four tables a closing touches must stay as they were. setSysRow does not reload
// the AppState cache, so Int_CurQj still at 9 shows the closing did not move it either.
TEST(MonthEndClosing, RefusalsWriteNothing)
{
    struct Case {
        const char *name;
        std::function<void(AppState &)> arrange;
        QString refusal;
    };
    const Case cases[] = {
        {"archive already under the code", [](AppState &s) { makePeriodLedgerRow(s.db(), 200409, q("A01"), 1, 0, 0); },
         MonthEndClosing::AlreadyClosed},
        {"closed by another window meanwhile",
         [](AppState &s) { setSysRow(s.db(), q("当前会计期"), QDate(2004, 10, 1), 10, q("2004")); },
         PeriodSettings::PeriodChanged},
        {"open month null",
         [](AppState &s) { setSysRow(s.db(), q("当前会计期"), QDate(2004, 9, 1), QVariant(), q("2004")); },
         PeriodSettings::InvalidOpen},
        {"open month 13", [](AppState &s) { setSysRow(s.db(), q("当前会计期"), QDate(2004, 9, 1), 13, q("2004")); },
         PeriodSettings::InvalidOpen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        openSeptemberWithRows(s);
        // The window was filled before the change.
        const PeriodBoxes shown = PeriodSettings(s.db()).Brush();
        // Arranged after Brush, so the shown boxes still hold September while the stored data no
        // longer fits them.
        c.arrange(s);
        const QString before = closingSnapshot(s.db());
        const PeriodOutcome outcome = MonthEndClosing(s).close(shown);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(closingSnapshot(s.db()), before);
        EXPECT_EQ(s.Int_CurQj, 9);
    }
}

// Both windows read September before either closes; once the first has moved the books to October,
// the second's stale boxes are refused with PeriodChanged and the snapshot stays as the first
// closing left it.
TEST(MonthEndClosing, OfTwoWindowsShowingOnePeriodTheSecondIsRefused)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    makePeriodLedgerRow(s.db(), 0, q("A01"), 10, 5, 3);
    const PeriodBoxes first = PeriodSettings(s.db()).Brush();
    const PeriodBoxes second = PeriodSettings(s.db()).Brush();
    ASSERT_TRUE(MonthEndClosing(s).close(first).done);
    const QString after = closingSnapshot(s.db());
    EXPECT_EQ(MonthEndClosing(s).close(second).refusal, PeriodSettings::PeriodChanged);
    EXPECT_EQ(closingSnapshot(s.db()), after);
}

TEST(MonthEndClosing, APostingInProgressElsewhereIsWaitedForAndClosedWithThePeriod)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    const PeriodBoxes shown = PeriodSettings(s.db()).Brush();
    // Set by the other thread only after its insert, so the closing below starts while that
    // transaction is still open.
    std::atomic<bool> holding = false;
    std::thread workstation([&] {
        // A connection of its own to the same database file, as another workstation would have.
        auto other = jxc::test::openDatabase(s.Str_DbPath);
        {
            Transaction tx(*other);
            makePeriodLedgerRow(*other, 0, q("B01"), 0, 4, 0);
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            tx.commit();
        }
        other.reset();
    });
    while (!holding)
        std::this_thread::yield();
    const PeriodOutcome outcome = MonthEndClosing(s).close(shown);
    // Joined before any ASSERT, since a fatal failure would return with the thread still joinable,
    // and destroying it then calls std::terminate.
    workstation.join();
    ASSERT_TRUE(outcome.done);
    // The B01 row inserted with 4 received is archived and carried forward as opening 4, so the
    // posting open while the closing ran belongs to the closed month.
    EXPECT_EQ(ledger(s.db(), 200409, q("B01")), q("0/4/0/0/0/0/0/"));
    EXPECT_EQ(ledger(s.db(), 0, q("B01")), q("4/0/0/0/0/0/0/"));
}

TEST(MonthEndClosing, OnlyTheLedgerArchiveCountsAsClosed)
{
    // A reversal restores the ledger but leaves the receivables' archive: the month closes again,
    // from the receivables it was closed with, which the open rows had already been rolled from.
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    // There is an archived receivable for 200409 but no ledger archive, so the month counts as
    // open; the closing must keep that archive as seeded, one row with QCYE 1, YSJE 5 and YSJS 2,
    // and leave the open row at QCYE 3.
    makeReceivable(s.db(), {.QJ = 200409, .QCYE = 1, .YSJE = 5, .YSJS = 2});
    makeReceivable(s.db(), {.QCYE = 3});
    ASSERT_TRUE(closeShown(s).done);
    EXPECT_EQ(s.db().scalar(q("SELECT count(*) FROM Xs_Yszz WHERE QJ = 200409")).toInt(), 1);
    EXPECT_EQ(receivable(s.db(), 200409), q("K01/1/0/0/0/0/0/5/2/0/0/0"));
    EXPECT_EQ(receivable(s.db(), 0), q("K01/3/0/0/0/0/0/0/0/0/0/0"));
}

TEST(MonthEndClosing, AFailureAtAnyStatementLeavesEverythingAsItWas)
{
    // Each fault fails one write of the closing, so every statement before it has run.
    const WriteFault faults[] = {
        {Write::Update, q("SYSFZXX"), q("NEW.SYSID = '库存记帐顺序'")},
        {Write::Insert, q("Kc_kczz")},
        {Write::Update, q("Kc_kczz")},
        {Write::Update, q("Kc_DJMX")},
        {Write::Insert, q("Xs_Yszz")},
        {Write::Update, q("Xs_Yszz")},
    };
    // Each WriteFault gets a fresh app; InjectedFault makes the matching write throw DbError, and
    // the tables and the cached period must be as they were before the close.
    for (const WriteFault &fault : faults) {
        SCOPED_TRACE(fault.text().toStdString());
        TempApp app;
        AppState &s = app.state();
        openSeptemberWithRows(s);
        InjectedFault injected(s.db(), fault);
        const QString before = closingSnapshot(s.db());
        EXPECT_THROW(closeShown(s), DbError);
        EXPECT_EQ(closingSnapshot(s.db()), before);
        EXPECT_EQ(s.Int_CurQj, 9);
        EXPECT_EQ(s.Date_CurQc, QDate(2004, 9, 1));
    }
}

TEST(MonthEndClosing, ClosingAgainAfterAReversalIsAllOrNothingToo)
{
    // The receivables archived by the closing taken back are the open rows again before the
    // carry-forward; a failure at either step or after leaves everything as it was.
    const WriteFault faults[] = {
        {Write::Delete, q("Xs_Yszz")},
        {Write::Update, q("Xs_Yszz"), q("OLD.QJ <> 0")},
        {Write::Insert, q("Xs_Yszz")},
        {Write::Update, q("Xs_Yszz"), q("OLD.QJ = 0")},
    };
    for (const WriteFault &fault : faults) {
        SCOPED_TRACE(fault.text().toStdString());
        TempApp app;
        AppState &s = app.state();
        openSeptemberWithRows(s);
        // The archived receivable for 200409 makes this a second closing, so the archived rows are
        // deleted and restored before the carry-forward, and each of those writes can fail.
        makeReceivable(s.db(), {.QJ = 200409, .QCYE = 400, .YSJE = 300});
        InjectedFault injected(s.db(), fault);
        const QString before = closingSnapshot(s.db());
        EXPECT_THROW(closeShown(s), DbError);
        EXPECT_EQ(closingSnapshot(s.db()), before);
        EXPECT_EQ(s.Int_CurQj, 9);
    }
}

// ClearZb deletes every ledger row whose three quantities are zero, in any period and whatever its
// amounts or FPSL, and returns how many it deleted: A01, A02 and A03, so 3.
TEST(MonthEndClosing, TidyDeletesAllZeroQuantityRowsOfEveryPeriod)
{
    TempApp app;
    Database &db = app.db();
    makePeriodLedgerRow(db, 0, q("A01"), 0, 0, 0);
    makePeriodLedgerRow(db, 0, q("A02"), 0, 0, 0, 0, 0, 25); // an amount does not keep it
    makePeriodLedgerRow(db, 200408, q("A03"), 0, 0, 0, 0, 0, 0, 3);
    makePeriodLedgerRow(db, 200408, q("A04"), 0, 4, 4, 0, 40, 40); // balance 0, but movements
    makePeriodLedgerRow(db, 0, q("A05"), 1, 0, 0);
    EXPECT_EQ(MonthEndClosing::ClearZb(db), 3);
    EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Kc_kczz WHERE QCSL = 0 AND LRSL = 0 AND LCSL = 0")).toInt(), 0);
    EXPECT_EQ(ledger(db, 200408, q("A04")), q("0/4/4/0/40/40/0/"));
    EXPECT_EQ(ledger(db, 0, q("A05")), q("1/0/0/0/0/0/0/"));
}

// After a purchase of 10 and a sale of 3, the close archives 0/10/3 and opens October at 7, with
// the purchase amount 10 carried.
TEST(MonthEndClosing, EndToEndAClosedMonthTakesNoMoreDocuments)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    ASSERT_TRUE(septemberPurchaseAndSale(s, q("A01"), 10, 3));
    // Built before the close, yet the approvals below are judged against October, the period open
    // when they run.
    TradeApproval sales(s, salesKind(SalesKind::Bill));

    ASSERT_TRUE(closeShown(s).done);
    EXPECT_EQ(ledger(db, 200409, q("A01")), q("0/10/3/0/10/0/0/"));
    EXPECT_EQ(ledger(db, 0, q("A01")), q("7/0/0/10/0/0/0/"));

    makeSalesBill(db, goodsDoc("XS0000002", "K01", QDate(2004, 9, 30), q("A01"), 1));
    // A bill dated in the closed month is refused with a message giving the open period's range;
    // one dated on the first of October is approved and raises the open row's LCSL to 1.
    const TradeApprovalOutcome late = sales.DJ_SH({true, q("XS0000002"), true});
    ASSERT_FALSE(late.done);
    EXPECT_EQ(late.refusal->text,
              q("开票日期不在当前的会计期间内 \r\r当前会计期间（10）的范围：\r2004/10/01 至 2004/10/31"));
    makeSalesBill(db, goodsDoc("XS0000003", "K01", QDate(2004, 10, 1), q("A01"), 1));
    ASSERT_TRUE(sales.DJ_SH({true, q("XS0000003"), true}).done);
    EXPECT_EQ(ledger(db, 0, q("A01")), q("7/0/1/10/0/0/0/"));
}
