// The month a till sale was posted into: the till dates a sale with the day it is made and posts
// it into whichever month is open, so a shop that closes a month late or early books sales into
// a month their date lies outside. The repair, the reversal, the closing and approval go by that
// month for till documents, by the date for every other document.
#include "periodfixtures.h"

#include "core/settingscache.h"
#include "core/startup.h"
#include "documents/lines/approvalservice.h"
#include "documents/lines/clssh.h"
#include "documents/lines/tradeapproval.h"
#include "documents/purchase/purchasekind.h"
#include "documents/sales/saleskind.h"
#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/periodsettings.h"
#include "period/stockrepair.h"
#include "pos/tillsettlement.h"
#include "support/injectedfault.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace jxc;
using namespace jxc::test;

namespace {

// The stock of the open month per goods and location, as "goods/location/on hand/received/
// received amount/issued" with quantities to four decimals, summed over the rows that differ in
// spec, colour, batch or work order. The issued amount is left out: approving a document sale
// writes none and the repair books the line amounts there.
QString stock(Database &db)
{
    return sumsPerPlace(db, q("SELECT SPBH, HWMC, QCSL + LRSL - LCSL, LRSL, LRJE, LCSL FROM Kc_kczz WHERE QJ = 0"));
}

const DocumentKind &sale()
{
    return salesKind(SalesKind::Bill);
}

int salesStatus(Database &db, const QString &number)
{
    return db.scalar(q("SELECT XSZT FROM Xs_xsd WHERE XSDH = ?"), {number}).toInt();
}

// The month a sales document was posted into, "NULL" where it keeps none.
QString postedMonth(Database &db, const QString &number)
{
    const QVariant month = db.scalar(q("SELECT QJ FROM Xs_xsd WHERE XSDH = ?"), {number});
    return month.isNull() ? q("NULL") : month.toString();
}

void closeOpenMonth(AppState &s)
{
    const int open = s.Int_CurQj;
    ASSERT_TRUE(MonthEndClosing(s).close(PeriodSettings(s.db()).Brush()).done);
    ASSERT_EQ(s.Int_CurQj, open % 12 + 1);
}

// February's receipts: 25 HT-4 at the shop and at the store, 10 CB-7 at the shop.
void februaryStock(AppState &s)
{
    ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000001", QDate(2026, 2, 10), q("HT-4"), 25, TillSettlement::Location()));
    ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000002", QDate(2026, 2, 10), q("HT-4"), 25));
    ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000003", QDate(2026, 2, 11), q("CB-7"), 10, TillSettlement::Location()));
}

// February closed with its stock, March open.
void marchOpen(AppState &s)
{
    februaryBooks(s);
    februaryStock(s);
    closeOpenMonth(s);
}

// The stock on hand of the open month per goods and location, to four decimals.
QString onHand(Database &db)
{
    return sumsPerPlace(db, q("SELECT SPBH, HWMC, QCSL + LRSL - LCSL FROM Kc_kczz WHERE QJ = 0"));
}

// The numbers of the approved till documents whose month meets `month` ("IS NOT NULL": any).
QString approvedTillDocuments(Database &db, const char *month)
{
    return listed(db, q("SELECT XSDH FROM Xs_xsd WHERE XSZT = 1 AND QJ %1 ORDER BY XSDH").arg(q(month)));
}

// Approves what a reversal set back that the open month takes: every unapproved trade document
// dated in it, those bringing stock in first. Their numbers.
QStringList approveWhatWasSetBack(AppState &s)
{
    const OpenPeriod period = storedOpenPeriod(s);
    QStringList numbers;
    for (const DocumentKind *kind :
         {&receipt(), &salesKind(SalesKind::Return), &purchaseKind(PurchaseKind::Return), &sale()}) {
        const QString sql = q("SELECT %1 FROM %2 WHERE %3 = 0 AND %4 = ? AND KPRQ BETWEEN ? AND ? ORDER BY %1")
                                .arg(kind->key, kind->headerTable, kind->statusColumn, kind->kindColumn);
        for (const Row &r : s.db().select(sql, {kind->kindValue, period.first, period.last})) {
            const QString number = r.value(0).toString();
            EXPECT_TRUE(approve(s, *kind, number.toUtf8().constData())) << number.toStdString();
            numbers << number;
        }
    }
    return numbers;
}

// A till sale taken back and approved again in 销货单 by an earlier version: that window's
// posting (the header's location, the quantity alone) and its voucher.
void approvedByAnEarlierSalesWindow(AppState &s, const QString &number)
{
    Transaction tx(s.db());
    s.db().exec(q("UPDATE Xs_xsd SET XSZT = 1, SHRY = 'System' WHERE XSDH = ?"), {number});
    Cls_SH(s).SH(q("XS"), true, number);
    tx.commit();
}

} // namespace

TEST(PostedMonth, TheRepairAndTheReversalGiveBackWhatPostingBooked)
{
    // On a ledger only posting made (no rebuild, no hand-made rows), each case runs its months
    // from February 2026, closing each but the last. Then in the last month, which is open: the
    // repair changes no stock. And, on the same books made afresh: the reversal goes on, every
    // till document stays approved and belongs to the month reopened, and what the reversal gives
    // back the repair keeps; closing again keeps the stock on hand; once the documents it set back
    // are approved again the stock on hand is what it was before the reversal, and the repair
    // keeps that too.
    using Month = std::function<void(AppState &)>;
    struct Case {
        const char *name;
        QList<Month> months; // February, March, …
    };
    const QDate april2(2026, 4, 2);
    const Case cases[] = {
        {"a till sale and a return dated after the open month, before it is closed",
         {februaryStock,
          [&](AppState &s) {
              tillSale(s, q("HT-4"), 3, april2);
              tillSale(s, q("HT-4"), 1, april2, true);
              tillSale(s, q("CB-7"), 2, QDate(2026, 3, 31));
          }}},
        {"a till sale and a return dated after the open month, once it is closed",
         {februaryStock,
          [&](AppState &s) {
              tillSale(s, q("HT-4"), 3, april2);
              tillSale(s, q("CB-7"), 1, april2, true);
          },
          [&](AppState &s) {
              tillSale(s, q("HT-4"), 2, april2.addDays(3));
              ASSERT_TRUE(approvedDoc(s, sale(), "XS0000101", april2.addDays(4), q("HT-4"), 4));
          }}},
        {"a till sale dated in a month already closed (February closed on the 27th)",
         {februaryStock,
          [&](AppState &s) {
              tillSale(s, q("HT-4"), 3, QDate(2026, 2, 28));
              tillSale(s, q("HT-4"), 1, QDate(2026, 2, 28), true);
              tillSale(s, q("HT-4"), 2, QDate(2026, 3, 2));
          }}},
        {"a late sale in one month and one of the same size late in the next",
         {februaryStock, [&](AppState &s) { tillSale(s, q("HT-4"), 3, april2); },
          [&](AppState &s) { tillSale(s, q("HT-4"), 3, QDate(2026, 5, 2)); }}},
        {"quantities of five decimals, in documents and at the till",
         {februaryStock,
          [&](AppState &s) {
              tillSale(s, q("HT-4"), 0.12345, QDate(2026, 3, 3));
              tillSale(s, q("HT-4"), 0.12345, QDate(2026, 3, 4));
              tillSale(s, q("CB-7"), 0.00015, QDate(2026, 3, 4), true);
              DocSpec d = goodsDoc("JH0000010", "C01", QDate(2026, 3, 5), q("HT-4"), 0.33333);
              d.location = TillSettlement::Location();
              d.lines = {line(q("HT-4"), 0.33333, Currency::fromUnits(1)),
                         line(q("HT-4"), 0.33333, Currency::fromUnits(1)),
                         line(q("HT-4"), 0.33333, Currency::fromUnits(1))};
              makeDocument(s.db(), receipt().code, d);
              ASSERT_TRUE(approve(s, receipt(), "JH0000010"));
              ASSERT_TRUE(approvedDoc(s, sale(), "XS0000101", QDate(2026, 3, 6), q("HT-4"), 1.00005));
          }}},
        {"a till sale dated in the month reopened, stored once that month was closed (a till elsewhere)",
         {februaryStock,
          [&](AppState &s) { ASSERT_TRUE(approvedDoc(s, sale(), "XS0000101", QDate(2026, 3, 20), q("HT-4"), 4)); },
          [&](AppState &s) {
              tillSale(s, q("HT-4"), 3, QDate(2026, 3, 31));
              tillSale(s, q("CB-7"), 1, QDate(2026, 3, 31), true);
          }}},
        {"a till sale taken back and approved again in the sales window, beside a late one",
         {februaryStock,
          [&](AppState &s) {
              const QString number = tillSale(s, q("HT-4"), 3, QDate(2026, 3, 6));
              ASSERT_TRUE(TradeApproval(s, sale()).DJ_TD({true, number, true}).done);
              ASSERT_TRUE(approve(s, sale(), number.toUtf8().constData()));
              tillSale(s, q("CB-7"), 2, april2);
          }}},
        {"a till sale dated in the month closed early, taken back and approved again",
         {februaryStock,
          [&](AppState &s) {
              const QString number = tillSale(s, q("HT-4"), 3, QDate(2026, 2, 20));
              tillSale(s, q("HT-4"), 1, QDate(2026, 2, 21));
              ASSERT_TRUE(TradeApproval(s, sale()).DJ_TD({true, number, true}).done);
              ASSERT_TRUE(approve(s, sale(), number.toUtf8().constData()));
          }}},
        {"ordinary months",
         {februaryStock,
          [&](AppState &s) {
              ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000010", QDate(2026, 3, 2), q("CB-7"), 5));
              ASSERT_TRUE(approvedDoc(s, sale(), "XS0000101", QDate(2026, 3, 3), q("HT-4"), 4));
              ASSERT_TRUE(approvedDoc(s, salesKind(SalesKind::Return), "XT0000001", QDate(2026, 3, 4), q("HT-4"), 1));
              ASSERT_TRUE(
                  approvedDoc(s, purchaseKind(PurchaseKind::Return), "JT0000001", QDate(2026, 3, 5), q("HT-4"), 2));
              tillSale(s, q("HT-4"), 3, QDate(2026, 3, 6));
              tillSale(s, q("CB-7"), 1, QDate(2026, 3, 31), true);
          },
          [&](AppState &s) {
              tillSale(s, q("HT-4"), 1, april2);
              ASSERT_TRUE(approvedDoc(s, receipt(), "JH0000011", april2, q("HT-4"), 6));
          }}},
    };
    // A failed step ends its case alone.
    auto check = [](const Case &c) {
        auto run = [&](AppState &s) {
            februaryBooks(s);
            for (qsizetype m = 0; m < c.months.size(); ++m) {
                c.months.at(m)(s);
                if (m + 1 < c.months.size())
                    closeOpenMonth(s);
            }
        };
        QString posted;
        {
            TempApp app;
            run(app.state());
            posted = stock(app.db());
            ASSERT_TRUE(StockRepair(app.state()).SJXZ().done);
            EXPECT_EQ(stock(app.db()), posted) << "the repair";
        }
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        run(s);
        ASSERT_EQ(stock(db), posted);
        const QString postedOnHand = onHand(db);
        const int open = s.Int_CurQj;
        const QString tills = approvedTillDocuments(db, "IS NOT NULL");

        const PeriodOutcome reversed = ClosingReversal(s).run();
        ASSERT_EQ(reversed.refusal, std::nullopt);
        ASSERT_TRUE(reversed.done);
        EXPECT_EQ(approvedTillDocuments(db, "= 0"), tills) << "the till documents after the reversal";
        const QString reopened = stock(db);
        ASSERT_TRUE(StockRepair(s).SJXZ().done);
        EXPECT_EQ(stock(db), reopened) << "the repair after the reversal";

        const QString reopenedOnHand = onHand(db);
        closeOpenMonth(s);
        EXPECT_EQ(s.Int_CurQj, open);
        EXPECT_EQ(onHand(db), reopenedOnHand) << "closing again";

        for (const QString &number : approveWhatWasSetBack(s))
            EXPECT_EQ(postedMonth(db, number), q("NULL")) << number.toStdString();
        EXPECT_EQ(onHand(db), postedOnHand) << "approved again";
        const QString approvedAgain = stock(db);
        ASSERT_TRUE(StockRepair(s).SJXZ().done);
        EXPECT_EQ(stock(db), approvedAgain) << "the repair after approving again";
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

TEST(PostedMonth, TheReversalCarriesATillSaleIntoTheMonthItReopensAsItWasPosted)
{
    // A late-closing shop: February closed with 25 HT-4 at the shop (received at 10.00), March
    // open. The sale of 3 at 3.00 is posted into March, then March is taken back: the sale stays
    // approved and goes into February's open rows as its posting booked it: as the till posts,
    // issued amount included, also when it was taken back and approved again in 销货单; as that
    // window posted it, without the issued amount, when an earlier version approved it there.
    // The stock on hand reads 22 at every step after: the reversal, the repair (which books the
    // issued amount of every sale), closing February again, the repair in March.
    using Again = void (*)(AppState &, const QString &);
    const Again inTheSalesWindow = [](AppState &s, const QString &number) {
        ASSERT_TRUE(approve(s, sale(), number.toUtf8().constData()));
    };
    struct Case {
        const char *name;
        QDate sold;
        Again again;      // after 退单, approved again; nothing: never taken back
        QString reopened; // February's open rows after the reversal
    };
    const QString asTheTill = q("HT-4/门店/0.0000/0.0000/25.0000/100000.0000/3.0000/90000.0000");
    const Case cases[] = {
        {"sold at the till on 2 April", QDate(2026, 4, 2), nullptr, asTheTill},
        {"sold at the till on 6 March, taken back and approved again", QDate(2026, 3, 6), inTheSalesWindow, asTheTill},
        {"sold at the till on 6 March, taken back and approved again by an earlier version", QDate(2026, 3, 6),
         approvedByAnEarlierSalesWindow, q("HT-4/门店/0.0000/0.0000/25.0000/100000.0000/3.0000/0.0000")},
    };
    const QString closedAgain = q("HT-4/门店/22.0000/10000.0000/0.0000/0.0000/0.0000/0.0000");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        februaryClosedWithShopStock(s);
        const QString number = tillSale(s, q("HT-4"), 3, c.sold);
        if (c.again) {
            ASSERT_TRUE(TradeApproval(s, sale()).DJ_TD({true, number, true}).done);
            c.again(s, number);
        }
        const QString vouchers = snapshot(db, q("FzCw_Pzk"));

        ASSERT_TRUE(ClosingReversal(s).run().done);
        EXPECT_EQ(s.Int_CurQj, 2);
        EXPECT_EQ(ledgerSums(db, 0), c.reopened);
        EXPECT_EQ(salesStatus(db, number), 1);
        EXPECT_EQ(postedMonth(db, number), q("0"));
        EXPECT_EQ(snapshot(db, q("FzCw_Pzk")), vouchers);
        ASSERT_TRUE(StockRepair(s).SJXZ().done);
        EXPECT_EQ(onHand(db), q("HT-4/门店/22.0000")) << "the repair in February";

        closeOpenMonth(s);
        EXPECT_EQ(ledgerSums(db, 0), closedAgain);
        EXPECT_EQ(postedMonth(db, number), q("202602"));
        ASSERT_TRUE(StockRepair(s).SJXZ().done);
        EXPECT_EQ(ledgerSums(db, 0), closedAgain) << "the repair in March";
    }
}

TEST(PostedMonth, ATillSaleIsTakenBackWhileTheMonthItWasPostedIntoIsOpen)
{
    // March open. Two sales of 2 April are posted into March: one is taken back with 退单 while
    // March is open, whatever its date, and its stock comes back; the other, once March is
    // closed, lies in March's archive: taken back from April's rows it would come out of the
    // stock twice, so it is refused. A sale of 30 March taken back in March is no longer posted
    // anywhere: the closing leaves it unmarked. A sale stored before the till kept the month goes
    // by its date, as before.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    marchOpen(s);
    const QString late = tillSale(s, q("HT-4"), 3, QDate(2026, 4, 2));
    const QString kept = tillSale(s, q("HT-4"), 2, QDate(2026, 4, 2));
    const QString march = tillSale(s, q("CB-7"), 1, QDate(2026, 3, 30));
    const QString older = tillSale(s, q("CB-7"), 4, QDate(2026, 4, 2));
    db.exec(q("UPDATE Xs_xsd SET QJ = NULL WHERE XSDH = ?"), {older});

    EXPECT_TRUE(TradeApproval(s, sale()).DJ_TD({true, march, true}).done);
    const TradeApprovalOutcome takenBack = TradeApproval(s, sale()).DJ_TD({true, late, true});
    EXPECT_EQ(takenBack.refusal, std::nullopt);
    EXPECT_TRUE(takenBack.done);
    EXPECT_EQ(salesStatus(db, late), 0);
    EXPECT_EQ(onHand(db), q("CB-7/门店/6.0000;HT-4/仓库/25.0000;HT-4/门店/23.0000"));
    const TradeApprovalOutcome byDate = TradeApproval(s, sale()).DJ_TD({true, older, true});
    EXPECT_FALSE(byDate.done);
    ASSERT_TRUE(byDate.refusal);
    EXPECT_EQ(byDate.refusal->text, q("只有在会计期间的单据才可退单"));

    closeOpenMonth(s);
    EXPECT_EQ(postedMonth(db, kept), q("202603"));
    EXPECT_EQ(postedMonth(db, late), q("0"));
    EXPECT_EQ(postedMonth(db, march), q("0"));
    const QString april = tillSale(s, q("HT-4"), 2, QDate(2026, 4, 3));
    const QString before = maintenanceSnapshot(db);

    const TradeApprovalOutcome refused = TradeApproval(s, sale()).DJ_TD({true, kept, true});
    EXPECT_FALSE(refused.done);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, ApprovalService::PostedIntoClosedMonth);
    EXPECT_EQ(maintenanceSnapshot(db), before);

    EXPECT_TRUE(TradeApproval(s, sale()).DJ_TD({true, april, true}).done);
    EXPECT_EQ(salesStatus(db, april), 0);
    // Dated in April, the sale taken back in March is approved again there and belongs to it.
    EXPECT_TRUE(approve(s, sale(), late.toUtf8().constData()));
    EXPECT_EQ(postedMonth(db, late), q("0"));
    EXPECT_EQ(stock(db), q("CB-7/门店/6.0000/0.0000/0.0000/0.0000;HT-4/仓库/25.0000/0.0000/0.0000/0.0000;"
                           "HT-4/门店/20.0000/0.0000/0.0000/3.0000"));
}

// A shop that closed February on the 10th goes on selling at the till: its sale of 3 HT-4 at 3.00
// dated 20 February is posted into March, beside February's 25 received at the shop (10.00).
namespace {
QString lateSale(AppState &s)
{
    februaryClosedWithShopStock(s);
    return tillSale(s, q("HT-4"), 3, QDate(2026, 2, 20));
}
} // namespace

TEST(PostedMonth, ATillSaleTakenBackGivesBackAllItsPostingBookedAndIsApprovedAgainWhateverItsDate)
{
    // 退单 of the late sale takes back all that its posting booked, the issued 9.00 included:
    // the open rows are as before the sale, and closing the month carries 25 at 10.00, with or
    // without a 反结帐 in between. Approved again in 销货单 whatever its date (in March, in April
    // once March is closed, in March again once April is taken back), it is booked as the till
    // posted it, at the shop with its issued amount and no voucher, belongs to the open month,
    // and is carried as 22 at 1.00 whichever way it went. A till sale approved again in 销货单
    // by an earlier version (that window's posting, no issued amount, a voucher) is taken back
    // as that posting booked it.
    using Step = std::function<void(AppState &, const QString &)>;
    const Step takeBack = [](AppState &s, const QString &number) {
        ASSERT_TRUE(TradeApproval(s, sale()).DJ_TD({true, number, true}).done);
    };
    const Step approveAgain = [](AppState &s, const QString &number) {
        const TradeApprovalOutcome again = TradeApproval(s, sale()).DJ_SH({true, number, true});
        ASSERT_TRUE(again.done) << (again.refusal ? again.refusal->text.toStdString() : std::string());
    };
    const Step close = [](AppState &s, const QString &) { closeOpenMonth(s); };
    const Step closeAndReopen = [](AppState &s, const QString &) {
        closeOpenMonth(s);
        ASSERT_TRUE(ClosingReversal(s).run().done);
    };
    const QString before = q("HT-4/门店/25.0000/100000.0000/0.0000/0.0000/0.0000/0.0000");
    const QString sold = q("HT-4/门店/25.0000/100000.0000/0.0000/0.0000/3.0000/90000.0000");
    const QString carriedSold = q("HT-4/门店/22.0000/10000.0000/0.0000/0.0000/0.0000/0.0000");
    struct Case {
        const char *name;
        QList<Step> steps;
        int month;       // the month open after the steps
        int status;      // the sale's XSZT after the steps
        QString open;    // that month's open rows
        QString carried; // the next month's once it is closed
    };
    const Case cases[] = {
        {"taken back", {takeBack}, 3, 0, before, before},
        {"taken back, then March closed and reopened", {takeBack, closeAndReopen}, 3, 0, before, before},
        {"March closed and reopened, then taken back", {closeAndReopen, takeBack}, 3, 0, before, before},
        {"approved again in March", {takeBack, approveAgain}, 3, 1, sold, carriedSold},
        {"approved again in April, March closed meanwhile", {takeBack, close, approveAgain}, 4, 1, sold, carriedSold},
        {"approved again in March, April taken back",
         {takeBack, closeAndReopen, approveAgain},
         3,
         1,
         sold,
         carriedSold},
        {"March closed and reopened, taken back and approved again",
         {closeAndReopen, takeBack, approveAgain},
         3,
         1,
         sold,
         carriedSold},
        {"approved again by an earlier version's sales window, then taken back",
         {takeBack, approvedByAnEarlierSalesWindow, takeBack},
         3,
         0,
         before,
         before},
    };
    const auto check = [](const Case &c) {
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        const QString number = lateSale(s);
        for (const Step &step : c.steps)
            step(s, number);
        ASSERT_EQ(s.Int_CurQj, c.month);
        EXPECT_EQ(salesStatus(db, number), c.status);
        EXPECT_EQ(postedMonth(db, number), q("0"));
        EXPECT_EQ(listed(db, q("SELECT HWMC FROM Xs_xsdmx WHERE XSDH = '%1'").arg(number)), TillSettlement::Location());
        EXPECT_EQ(db.scalar(q("SELECT count(*) FROM FzCw_Pzk WHERE SYH = ?"), {number}).toInt(), 0);
        EXPECT_EQ(ledgerSums(db, 0), c.open);
        closeOpenMonth(s);
        EXPECT_EQ(ledgerSums(db, 0), c.carried);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

TEST(PostedMonth, ATillSaleTakenBackAndSavedInTheSalesWindowKeepsItsLocation)
{
    // The late sale taken back, then edited in 销货单 (修改, 开票日期 moved into March, 保存):
    // its header and line keep the shop, so approved it leaves the shop's stock, not the store's.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    const QString number = lateSale(s);
    ASSERT_TRUE(TradeApproval(s, sale()).DJ_TD({true, number, true}).done);

    TradeFixture window(sale(), app.path());
    window.doc.load();
    ASSERT_EQ(window.doc.form.DH, number);
    window.click(ASDConFrmB::EditCancel);
    window.doc.form.KPRQ = q("2026/03/20");
    window.click(ASDConFrmB::AddSave);
    ASSERT_TRUE(window.messages.isEmpty()) << window.texts().join(u'|').toStdString();
    ASSERT_TRUE(window.barUi.messages.isEmpty());
    EXPECT_EQ(listed(db, q("SELECT KPRQ || ' ' || HWMC FROM Xs_xsd WHERE XSDH = '%1'").arg(number)),
              q("2026-03-20 门店"));
    EXPECT_EQ(listed(db, q("SELECT HWMC FROM Xs_xsdmx WHERE XSDH = '%1'").arg(number)), TillSettlement::Location());

    ASSERT_TRUE(approve(s, sale(), number.toUtf8().constData()));
    EXPECT_EQ(onHand(db), q("HT-4/门店/22.0000"));
}

TEST(PostedMonth, ATillSaleIsTakenBackAndApprovedAgainWholeOrNotAtAll)
{
    // A till sale of two goods posted into March. A write that fails part-way through 退单 or
    // 审核 (the second goods' ledger row, the status, the month) leaves the books as they were,
    // and the next attempt goes through.
    const QString ledger = q("Kc_kczz"), header = q("Xs_xsd");
    struct Fault {
        const char *name;
        bool approving; // else taking back
        WriteFault fault;
    };
    const Fault faults[] = {
        {"taking back: the second goods' row", false, {Write::Update, ledger, q("NEW.SPBH = 'HT-4'")}},
        {"taking back: the status", false, {Write::Update, header}},
        {"approving: the second goods' row", true, {Write::Update, ledger, q("NEW.SPBH = 'HT-4'")}},
        {"approving: the month", true, {Write::Update, header, q("OLD.XSZT = 1")}},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.name);
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        marchOpen(s);
        TillSnapshot r;
        r.lines = {{q("HT-4"), q("HT-4"), q("HT-4"), q("个"), q("3"), q("3.00"), q("100"), q("9.00")},
                   {q("CB-7"), q("CB-7"), q("CB-7"), q("个"), q("2"), q("3.00"), q("100"), q("6.00")}};
        r.Label_ZJJE = q("15.00");
        r.Label_XSBZ = TillReceipt::Sale();
        r.machine = q("LS");
        const QString number = TillSettlement(db, {}).SaveLsd(r, QDate(2026, 2, 20)).XSDH;
        if (f.approving) {
            ASSERT_TRUE(TradeApproval(s, sale()).DJ_TD({true, number, true}).done);
        }
        const QString before = maintenanceSnapshot(db);
        const auto step = [&] {
            return f.approving ? TradeApproval(s, sale()).DJ_SH({true, number, true})
                               : TradeApproval(s, sale()).DJ_TD({true, number, true});
        };

        InjectedFault injected(db, f.fault);
        EXPECT_THROW(step(), DbError);
        EXPECT_FALSE(db.inTransaction());
        injected.remove();
        EXPECT_EQ(maintenanceSnapshot(db), before);
        ASSERT_TRUE(step().done);
        EXPECT_EQ(stock(db), f.approving
                                 ? q("CB-7/门店/8.0000/0.0000/0.0000/2.0000;HT-4/仓库/25.0000/0.0000/0.0000/0.0000;"
                                     "HT-4/门店/22.0000/0.0000/0.0000/3.0000")
                                 : q("CB-7/门店/10.0000/0.0000/0.0000/0.0000;HT-4/仓库/25.0000/0.0000/0.0000/0.0000;"
                                     "HT-4/门店/25.0000/0.0000/0.0000/0.0000"));
        EXPECT_EQ(salesStatus(db, number), f.approving ? 1 : 0);
    }
}

TEST(PostedMonth, ClosingMarksTheApprovedTillSalesOfTheMonthAndTheReversalKeepsThemApproved)
{
    // Each step as it leaves the till documents: posted into March (0), stamped with March when
    // it closes, back in the open month when March is reopened; the one posted into April carried
    // into March with it, still approved. Documents of the windows carry no month.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    marchOpen(s);
    const QString march = tillSale(s, q("HT-4"), 1, QDate(2026, 3, 30));
    const QString late = tillSale(s, q("HT-4"), 3, QDate(2026, 4, 2));
    ASSERT_TRUE(approvedDoc(s, sale(), "XS0000101", QDate(2026, 3, 30), q("HT-4"), 2));
    auto months = [&] {
        return QStringList{postedMonth(db, march), postedMonth(db, late), postedMonth(db, q("XS0000101"))};
    };
    EXPECT_EQ(months(), (QStringList{q("0"), q("0"), q("NULL")}));
    closeOpenMonth(s);
    EXPECT_EQ(months(), (QStringList{q("202603"), q("202603"), q("NULL")}));
    const QString april = tillSale(s, q("HT-4"), 2, QDate(2026, 4, 3));

    const PeriodOutcome reversed = ClosingReversal(s).run();
    ASSERT_TRUE(reversed.done);
    EXPECT_EQ(months(), (QStringList{q("0"), q("0"), q("NULL")}));
    EXPECT_EQ(postedMonth(db, april), q("0"));
    for (const QString &number : {march, late, q("XS0000101"), april})
        EXPECT_EQ(salesStatus(db, number), 1) << number.toStdString();
    EXPECT_EQ(stock(db), q("CB-7/门店/10.0000/0.0000/0.0000/0.0000;HT-4/仓库/23.0000/0.0000/0.0000/2.0000;"
                           "HT-4/门店/19.0000/0.0000/0.0000/6.0000"));
}

TEST(PostedMonth, TillSalesStoredWithoutTheirMonthGoByTheirDate)
{
    // Stored before the till kept the month: the repair books the sale by its date, as before.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    marchOpen(s);
    tillSale(s, q("HT-4"), 3, QDate(2026, 4, 2));
    tillSale(s, q("HT-4"), 1, QDate(2026, 3, 9));
    db.exec(q("UPDATE Xs_xsd SET QJ = NULL"));

    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    EXPECT_EQ(stock(db), q("CB-7/门店/10.0000/0.0000/0.0000/0.0000;HT-4/仓库/25.0000/0.0000/0.0000/0.0000;"
                           "HT-4/门店/24.0000/0.0000/0.0000/1.0000"));
}

TEST(PostedMonth, ATillSaleElsewhereGoesIntoTheMonthOpenWhenItIsStored)
{
    // The till of another workstation still shows March when this one closes it; its sale of
    // 31 March, stored after the closing, goes into April's rows and is April's. Taking April
    // back carries it into March, still approved; closing March again leaves it there.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    marchOpen(s);
    TempApp till(app.path());
    Ini_SysXx(till.state());
    ASSERT_EQ(till.state().Int_CurQj, 3);
    closeOpenMonth(s);
    const QString number = tillSale(till.state(), q("HT-4"), 3, QDate(2026, 3, 31));
    EXPECT_EQ(postedMonth(db, number), q("0"));
    const QString posted = stock(db);
    EXPECT_EQ(posted, q("CB-7/门店/10.0000/0.0000/0.0000/0.0000;HT-4/仓库/25.0000/0.0000/0.0000/0.0000;"
                        "HT-4/门店/22.0000/0.0000/0.0000/3.0000"));
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    EXPECT_EQ(stock(db), posted);
    ASSERT_TRUE(ClosingReversal(s).run().done);
    EXPECT_EQ(salesStatus(db, number), 1);
    EXPECT_EQ(postedMonth(db, number), q("0"));
    EXPECT_EQ(stock(db), posted);
    closeOpenMonth(s);
    EXPECT_EQ(postedMonth(db, number), q("202603"));
    EXPECT_EQ(onHand(db), q("CB-7/门店/10.0000;HT-4/仓库/25.0000;HT-4/门店/22.0000"));
}

TEST(PostedMonth, AnOlderServerDatabaseIsOnlyViewedByAUserWhoDoesNotOwnItsTables)
{
    // A workstation whose server user may change the rows but does not own the tables cannot
    // add the till's month to a database made before the till kept it. It opens the books for
    // viewing and says who must bring them up to date; every save is refused with that reason
    // before anything is written, the till's sales number included. Once the owner's workstation
    // has started on it, the next start of the other writes as usual.
    if (!onServerEngine())
        GTEST_SKIP() << "a file has no owner of its tables apart from the file's";
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    marchOpen(s);
    const QString sold = tillSale(s, q("HT-4"), 2, QDate(2026, 3, 3));
    makeDocument(db, sale().code, goodsDoc("XS0000101", "K01", QDate(2026, 3, 4), q("HT-4"), 1));
    db.exec(q("DROP INDEX Xs_xsd_QJ"));
    db.exec(q("ALTER TABLE Xs_xsd DROP COLUMN QJ"));
    const QString owner = db.scalar(q("SELECT current_user")).toString();
    test::ServerUser clerk(app.path(), {q("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1"),
                                        q("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %1")});
    QTemporaryDir desk;
    clerk.useIn(desk.path());

    // Start-up as it runs before the main window; what it said before the login.
    const auto start = [](AppState &state, const QString &folder) {
        QStringList said;
        StartupSteps steps;
        steps.login = [] { return true; };
        steps.showWarning = [&](const QString &text) { said << text; };
        steps.showError = [&](const QString &text) { said << q("error:") + text; };
        EXPECT_EQ(Startup::run(state, folder, steps), Startup::Outcome::MainWindowShown);
        state.Str_UserName = q("System");
        state.Str_UserGroup = q("系统管理员组");
        return said;
    };
    const auto books = [&] {
        return maintenanceSnapshot(db) + snapshot(db, q("Xs_xsdmx")) + snapshot(db, q("SysFzBh")) +
               snapshot(db, q("XSPOS_SZ"));
    };
    const QString before = books();

    AppState viewing;
    EXPECT_EQ(start(viewing, desk.path()),
              QStringList{q("数据库尚未由其数据表的所有者升级，只能查看\n请以服务器用户 %1 "
                            "启动一次本程序升级数据库，然后重新打开本程序。")
                              .arg(owner)});
    EXPECT_TRUE(viewing.db().readOnly());
    const struct {
        const char *name;
        std::function<void(AppState &)> save;
    } saves[] = {
        {"a till sale", [](AppState &c) { tillSale(c, q("HT-4"), 1, QDate(2026, 3, 5)); }},
        {"审核",
         [](AppState &c) {
             TradeApproval(c, sale()).DJ_SH({true, q("XS0000101"), true});
         }},
        {"退单",
         [&](AppState &c) {
             TradeApproval(c, sale()).DJ_TD({true, sold, true});
         }},
        {"月结", [](AppState &c) { MonthEndClosing(c).close(PeriodSettings(c.db()).Brush()); }},
        {"反结帐", [](AppState &c) { ClosingReversal(c).run(); }},
        {"数据修复", [](AppState &c) { StockRepair(c).SJXZ(); }},
        {"a change sent by itself", [](AppState &c) { c.db().exec(q("UPDATE FZGsXx SET GSMC = 'X'")); }},
    };
    const auto refused = [&] {
        for (const auto &save : saves) {
            SCOPED_TRACE(save.name);
            try {
                save.save(viewing);
                ADD_FAILURE() << "saved";
            } catch (const DbError &e) {
                EXPECT_EQ(e.kind(), DbErrorKind::ReadOnly);
                EXPECT_EQ(e.message(), q("数据库尚未由其数据表的所有者升级，不能保存")) << e.text().toStdString();
            }
        }
        EXPECT_EQ(books(), before);
    };
    refused();
    // A connection the server ended is opened again as it was: for viewing.
    const int sessions = test::serverSessions(db);
    ASSERT_TRUE(
        db.scalar(q("SELECT pg_terminate_backend(?)"), {viewing.db().scalar(q("SELECT pg_backend_pid()"))}).toBool());
    ASSERT_TRUE(test::waitForServerSessions(db, sessions - 1));
    {
        SCOPED_TRACE("once its connection was opened again");
        EXPECT_EQ(viewing.db().scalar(q("SELECT count(*) FROM Xs_xsd")).toInt(), 2);
        refused();
    }

    AppState owners;
    EXPECT_EQ(start(owners, app.dir()), QStringList());
    EXPECT_EQ(owners.db().column(q("Xs_xsd"), q("QJ")).kind, ColumnKind::Integer);
    // The workstation that was viewing keeps viewing until it starts again.
    const QString numbers = snapshot(db, q("SysFzBh"));
    EXPECT_THROW(tillSale(viewing, q("HT-4"), 1, QDate(2026, 3, 5)), DbError);
    EXPECT_EQ(snapshot(db, q("SysFzBh")), numbers);
    AppState writing;
    EXPECT_EQ(start(writing, desk.path()), QStringList());
    EXPECT_FALSE(writing.db().readOnly());
    const QString next = tillSale(writing, q("HT-4"), 1, QDate(2026, 3, 5));
    EXPECT_EQ(postedMonth(db, next).toInt(), 0);
    EXPECT_TRUE(approve(writing, sale(), "XS0000101"));
    EXPECT_TRUE(TradeApproval(writing, sale()).DJ_TD({true, sold, true}).done);
}
