// The open period across workstations: a workstation that loaded its settings before another
// one closed the month, or took a closing back, approves and reverses by the period as it is
// stored now, and its settings follow.
#include "periodfixtures.h"

#include "core/settingscache.h"
#include "documents/lines/tradeapproval.h"
#include "documents/purchase/purchasekind.h"
#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/periodsettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace jxc;
using namespace jxc::test;

namespace {

const QString OutsideReversal = q("只有在会计期间的单据才可退单");

QString outsideApproval(int number, const char *range)
{
    return q("开票日期不在当前的会计期间内 \r\r当前会计期间（%1）的范围：\r%2").arg(number).arg(q(range));
}

const QString DecemberRefusal = outsideApproval(12, "2004/12/01 至 2004/12/31");
const QString JanuaryRefusal = outsideApproval(1, "2005/01/01 至 2005/01/31");

TradeApproval receipts(AppState &s)
{
    return TradeApproval(s, purchaseKind(PurchaseKind::Receipt));
}

TradeApprovalRequest request(const QString &number)
{
    return {true, number, true};
}

// The open ledger of A01 at 仓库 with `quantity` on hand at 10.00 each, and no movement.
QString carried(int quantity)
{
    return q("A01/仓库/%1.0000/%2.0000/0.0000/0.0000/0.0000/0.0000").arg(quantity).arg(quantity * 100000);
}

double received(Database &db, int qj)
{
    double sum = 0;
    for (const Row &r : db.select(q("SELECT LRSL FROM Kc_kczz WHERE QJ = ? AND SPBH = 'A01'"), {qj}))
        sum += r.value(0).toDouble();
    return sum;
}

int approvedReceipts(Database &db, const char *prefix)
{
    return db.scalar(q("SELECT count(*) FROM Cg_jhd WHERE JHZT = 1 AND JHDH LIKE ?"), {q(prefix) + u'%'}).toInt();
}

// December 2004 open since January 2004, November closed with 10 of A01 on hand, which the
// open rows carry.
void decemberBooks(AppState &s)
{
    Database &db = s.db();
    setPeriods(s, 2004, 12, 0, 2004, 1);
    makeGoods(db, q("A01"));
    makeSupplier(db, q("C01"), q("供应商"));
    makePeriodLedgerRow(db, 200411, q("A01"), 10, 0, 0, 100);
    makePeriodLedgerRow(db, 0, q("A01"), 10, 0, 0, 100);
}

// Purchase receipts of one A01 each, numbered the prefix and 1 … count.
void makeReceipts(Database &db, const char *prefix, int count, const QDate &date)
{
    for (int i = 1; i <= count; ++i)
        makePurchaseReceipt(db, goodsDoc(qPrintable(q(prefix) + QString::number(i)), "C01", date, q("A01"), 1));
}

PeriodOutcome closeDecember(AppState &s)
{
    return MonthEndClosing(s).close(PeriodSettings(s.db()).Brush());
}

} // namespace

TEST(PeriodAcrossWorkstations, AStaleWorkstationApprovesAndReversesByThePeriodAsStored)
{
    enum class Elsewhere { Closes, TakesTheClosingBack };
    struct Case {
        const char *name;
        Elsewhere elsewhere;
        const char *number;
        bool approving;
        std::optional<QString> refusal; // none: done
        int periodAfter;
    };
    const Case cases[] = {
        {"closed elsewhere: a December receipt", Elsewhere::Closes, "JD1", true, JanuaryRefusal, 1},
        {"closed elsewhere: reversing a December receipt", Elsewhere::Closes, "JD2", false, OutsideReversal, 1},
        {"closed elsewhere: a January receipt", Elsewhere::Closes, "JJ1", true, std::nullopt, 1},
        {"closing taken back elsewhere: a January receipt", Elsewhere::TakesTheClosingBack, "JJ1", true,
         DecemberRefusal, 12},
        {"closing taken back elsewhere: a December receipt", Elsewhere::TakesTheClosingBack, "JD1", true, std::nullopt,
         12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        decemberBooks(s);
        makeReceipts(db, "JD", 2, QDate(2004, 12, 10));
        makeReceipts(db, "JJ", 1, QDate(2005, 1, 5));
        ASSERT_TRUE(receipts(s).DJ_SH(request(q("JD2"))).done);
        if (c.elsewhere == Elsewhere::TakesTheClosingBack) {
            ASSERT_TRUE(closeDecember(s).done);
        }

        // Another workstation moves the period after this one loaded its settings.
        {
            TempApp other(app.path());
            Ini_SysXx(other.state());
            const PeriodOutcome moved =
                c.elsewhere == Elsewhere::Closes ? closeDecember(other.state()) : ClosingReversal(other.state()).run();
            ASSERT_TRUE(moved.done);
        }

        const QString archived = ledgerSums(db, 200412) + u'|' + ledgerSums(db, 200411);
        const QString before = snapshot(db, q("Kc_kczz")) + snapshot(db, q("Cg_jhd")) + snapshot(db, q("FzCw_Pzk"));
        const double openBefore = received(db, 0);
        const TradeApprovalOutcome outcome =
            c.approving ? receipts(s).DJ_SH(request(q(c.number))) : receipts(s).DJ_TD(request(q(c.number)));
        if (c.refusal) {
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(outcome.refusal ? outcome.refusal->text : QString(), *c.refusal);
            EXPECT_EQ(snapshot(db, q("Kc_kczz")) + snapshot(db, q("Cg_jhd")) + snapshot(db, q("FzCw_Pzk")), before);
        } else {
            EXPECT_TRUE(outcome.done);
            // Only the open rows take the posting; no closed month moves.
            EXPECT_EQ(received(db, 0), openBefore + 1);
            EXPECT_EQ(ledgerSums(db, 200412) + u'|' + ledgerSums(db, 200411), archived);
        }
        // The workstation's settings follow the change it met.
        EXPECT_EQ(s.Int_CurQj, c.periodAfter);
        EXPECT_EQ(s.Date_CurQc, c.periodAfter == 1 ? QDate(2005, 1, 1) : QDate(2004, 12, 1));
        EXPECT_EQ(s.Date_CurQm, c.periodAfter == 1 ? QDate(2005, 1, 31) : QDate(2004, 12, 31));
    }
}

namespace {

// One workstation works through the receipts of `prefix` one by one (`act`) while this one
// moves the period (`move`) once it has done three; it goes on for five more after the move.
// Returns the refusals it met; a database error fails the test.
QStringList race(TempApp &app, const char *prefix, int count,
                 const std::function<TradeApprovalOutcome(AppState &, const QString &)> &act,
                 const std::function<void()> &move)
{
    std::atomic<int> done = 0;
    std::atomic<bool> ready = false, moved = false, finished = false;
    std::atomic<int> afterMove = 0;
    QStringList refusals, errors;
    std::thread workstation([&] {
        try {
            TempApp other(app.path());
            Ini_SysXx(other.state());
            ready = true;
            for (int i = 1; i <= count && afterMove < 5; ++i) {
                const bool late = moved;
                const TradeApprovalOutcome r = act(other.state(), q(prefix) + QString::number(i));
                if (r.refusal)
                    refusals << r.refusal->text;
                ++done;
                if (late)
                    ++afterMove;
                // An operator's pace: the other workstation gets the write lock in between.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        } catch (const DbError &e) {
            errors << e.text();
        }
        ready = true;
        finished = true;
    });
    while (!ready)
        std::this_thread::yield();
    while (done < 3 && !finished)
        std::this_thread::yield();
    move();
    moved = true;
    workstation.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_GT(afterMove.load(), 0) << "the workstation ran out of receipts before the period moved";
    return refusals;
}

} // namespace

TEST(PeriodAcrossWorkstations, NoDecemberPostingReachesTheLedgerAfterTheClosing)
{
    struct Case {
        const char *name;
        bool approving;
        QString refusal;
    };
    const Case cases[] = {
        {"approving", true, JanuaryRefusal},
        {"reversing", false, OutsideReversal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        decemberBooks(s);
        const int count = 60;
        makeReceipts(db, "JD", count, QDate(2004, 12, 10));
        if (!c.approving) {
            for (int i = 1; i <= count; ++i)
                ASSERT_TRUE(receipts(s).DJ_SH(request(q("JD") + QString::number(i))).done);
        }
        const QStringList refusals = race(
            app, "JD", count,
            [&](AppState &other, const QString &number) {
                return c.approving ? receipts(other).DJ_SH(request(number)) : receipts(other).DJ_TD(request(number));
            },
            [&] { ASSERT_TRUE(closeDecember(s).done); });

        EXPECT_FALSE(refusals.isEmpty());
        for (const QString &refusal : refusals)
            EXPECT_EQ(refusal, c.refusal);
        // December holds what was approved when it closed; January has moved nothing since.
        const int standing = approvedReceipts(db, "JD");
        EXPECT_EQ(received(db, 200412), double(standing));
        EXPECT_EQ(ledgerSums(db, 0), carried(10 + standing));
    }
}

TEST(PeriodAcrossWorkstations, NoJanuaryPostingReachesTheReopenedDecember)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    decemberBooks(s);
    const int count = 60;
    makeReceipts(db, "JJ", count, QDate(2005, 1, 5));
    ASSERT_TRUE(closeDecember(s).done);
    const QString december = ledgerSums(db, 200412);

    const QStringList refusals = race(
        app, "JJ", count,
        [&](AppState &other, const QString &number) { return receipts(other).DJ_SH(request(number)); },
        [&] { ASSERT_TRUE(ClosingReversal(s).run().done); });

    EXPECT_FALSE(refusals.isEmpty());
    for (const QString &refusal : refusals)
        EXPECT_EQ(refusal, DecemberRefusal);
    // The reversal set back what January had approved, and nothing was approved after it.
    EXPECT_EQ(approvedReceipts(db, "JJ"), 0);
    EXPECT_EQ(ledgerSums(db, 0), december);
}
