// The month a till sale was posted into: the till dates a sale with the day it is made and posts
// it into whichever month is open, so a shop that closes a month late or early books sales into
// a month their date lies outside. The repair, the reversal, the closing and approval go by that
// month for till documents, by the date for every other document.
#include "periodfixtures.h"

#include "core/settingscache.h"
#include "core/startup.h"
#include "documents/lines/approvalservice.h"
#include "documents/lines/tradeapproval.h"
#include "documents/purchase/purchasekind.h"
#include "documents/sales/saleskind.h"
#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/periodsettings.h"
#include "period/stockrepair.h"
#include "pos/tillsettlement.h"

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

QVariant postedMonth(Database &db, const QString &number)
{
    return db.scalar(q("SELECT QJ FROM Xs_xsd WHERE XSDH = ?"), {number});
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

// Approves what a reversal set back that the open month takes: every unapproved sales document
// dated in it, till documents included. Their numbers.
QStringList approveWhatWasSetBack(AppState &s)
{
    const OpenPeriod period = storedOpenPeriod(s);
    QStringList numbers;
    for (const Row &r :
         s.db().select(q("SELECT XSDH, XSLB FROM Xs_xsd WHERE XSZT = 0 AND KPRQ BETWEEN ? AND ? ORDER BY XSDH"),
                       {period.first, period.last})) {
        const DocumentKind &kind = salesKind(r.value(1).toInt() == 0 ? SalesKind::Bill : SalesKind::Return);
        const QString number = r.value(0).toString();
        EXPECT_TRUE(approve(s, kind, number.toUtf8().constData())) << number.toStdString();
        numbers << number;
    }
    return numbers;
}

} // namespace

TEST(PostedMonth, TheRepairAndTheReversalGiveBackWhatPostingBooked)
{
    // On a ledger only posting made (no rebuild, no hand-made rows), each case runs its months
    // from February 2026, closing each but the last. Then in the last month, which is open: the
    // repair changes no stock. And, on the same books made afresh: the reversal goes on and what
    // it gives back the repair keeps; closing again gives the stock the first closing gave; and
    // the documents it set back that the month takes are approved again, posted into it and kept
    // by the repair.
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
        QString afterClosing; // the open month's stock right after the last closing
        auto run = [&](AppState &s) {
            februaryBooks(s);
            for (qsizetype m = 0; m < c.months.size(); ++m) {
                c.months.at(m)(s);
                if (m + 1 < c.months.size()) {
                    closeOpenMonth(s);
                    afterClosing = stock(s.db());
                }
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
        const int open = s.Int_CurQj;

        const PeriodOutcome reversed = ClosingReversal(s).run();
        ASSERT_EQ(reversed.refusal, std::nullopt);
        ASSERT_TRUE(reversed.done);
        const QString reopened = stock(db);
        ASSERT_TRUE(StockRepair(s).SJXZ().done);
        EXPECT_EQ(stock(db), reopened) << "the repair after the reversal";

        closeOpenMonth(s);
        EXPECT_EQ(s.Int_CurQj, open);
        EXPECT_EQ(stock(db), afterClosing) << "closing again";

        // A till document approved again is posted into the open month and marked with it.
        for (const QString &number : approveWhatWasSetBack(s)) {
            const QVariant month = postedMonth(db, number);
            EXPECT_TRUE(month.isNull() || month.toInt() == 0) << number.toStdString();
        }
        const QString approvedAgain = stock(db);
        ASSERT_TRUE(StockRepair(s).SJXZ().done);
        EXPECT_EQ(stock(db), approvedAgain) << "the repair after approving again";
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

TEST(PostedMonth, ATillSaleIsTakenBackOnlyFromTheMonthItWasPostedInto)
{
    // March closed on 3 April: the sale of 2 April lies in March's archive, though April is open
    // and holds its date. Taken back from April's rows it would come out of the stock twice; the
    // sale of 3 April, posted into April, is taken back as before.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    marchOpen(s);
    const QString late = tillSale(s, q("HT-4"), 3, QDate(2026, 4, 2));
    closeOpenMonth(s);
    const QString april = tillSale(s, q("HT-4"), 2, QDate(2026, 4, 3));
    EXPECT_EQ(postedMonth(db, late).toInt(), 202603);
    EXPECT_EQ(postedMonth(db, april).toInt(), 0);
    const QString before = maintenanceSnapshot(db);

    const TradeApprovalOutcome refused = TradeApproval(s, sale()).DJ_TD({true, late, true});
    EXPECT_FALSE(refused.done);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, ApprovalService::PostedIntoClosedMonth);
    EXPECT_EQ(maintenanceSnapshot(db), before);

    EXPECT_TRUE(TradeApproval(s, sale()).DJ_TD({true, april, true}).done);
    EXPECT_EQ(salesStatus(db, april), 0);
    EXPECT_EQ(stock(db), q("CB-7/门店/10.0000/0.0000/0.0000/0.0000;HT-4/仓库/25.0000/0.0000/0.0000/0.0000;"
                           "HT-4/门店/22.0000/0.0000/0.0000/0.0000"));
}

TEST(PostedMonth, ClosingMarksTheTillSalesOfTheMonthAndTheReversalKeepsThemApproved)
{
    // Each step as it leaves the till documents: posted into March (0), stamped with March when
    // it closes, back in the open month when March is reopened; the one posted into April set
    // back with April. Documents of the windows carry no month.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    marchOpen(s);
    const QString march = tillSale(s, q("HT-4"), 1, QDate(2026, 3, 30));
    const QString late = tillSale(s, q("HT-4"), 3, QDate(2026, 4, 2));
    ASSERT_TRUE(approvedDoc(s, sale(), "XS0000101", QDate(2026, 3, 30), q("HT-4"), 2));
    auto months = [&] {
        return QStringList{postedMonth(db, march).toString(), postedMonth(db, late).toString(),
                           postedMonth(db, q("XS0000101")).isNull() ? q("NULL") : q("?")};
    };
    EXPECT_EQ(months(), (QStringList{q("0"), q("0"), q("NULL")}));
    closeOpenMonth(s);
    EXPECT_EQ(months(), (QStringList{q("202603"), q("202603"), q("NULL")}));
    const QString april = tillSale(s, q("HT-4"), 2, QDate(2026, 4, 3));

    const PeriodOutcome reversed = ClosingReversal(s).run();
    ASSERT_TRUE(reversed.done);
    EXPECT_EQ(months(), (QStringList{q("0"), q("0"), q("NULL")}));
    EXPECT_EQ(salesStatus(db, march), 1);
    EXPECT_EQ(salesStatus(db, late), 1);
    EXPECT_EQ(salesStatus(db, q("XS0000101")), 1);
    EXPECT_EQ(salesStatus(db, april), 0);
    EXPECT_EQ(stock(db), q("CB-7/门店/10.0000/0.0000/0.0000/0.0000;HT-4/仓库/23.0000/0.0000/0.0000/2.0000;"
                           "HT-4/门店/21.0000/0.0000/0.0000/4.0000"));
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
    // 31 March, stored after the closing, goes into April's rows and is April's.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    marchOpen(s);
    TempApp till(app.path());
    Ini_SysXx(till.state());
    ASSERT_EQ(till.state().Int_CurQj, 3);
    closeOpenMonth(s);
    const QString number = tillSale(till.state(), q("HT-4"), 3, QDate(2026, 3, 31));
    EXPECT_EQ(postedMonth(db, number).toInt(), 0);
    const QString posted = stock(db);
    EXPECT_EQ(posted, q("CB-7/门店/10.0000/0.0000/0.0000/0.0000;HT-4/仓库/25.0000/0.0000/0.0000/0.0000;"
                        "HT-4/门店/22.0000/0.0000/0.0000/3.0000"));
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    EXPECT_EQ(stock(db), posted);
    ASSERT_TRUE(ClosingReversal(s).run().done);
    EXPECT_EQ(salesStatus(db, number), 0);
    EXPECT_EQ(stock(db), q("CB-7/门店/10.0000/0.0000/0.0000/0.0000;HT-4/仓库/25.0000/0.0000/0.0000/0.0000;"
                           "HT-4/门店/25.0000/0.0000/0.0000/0.0000"));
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
