// Approval and reversal of sales documents: the checks in their order, the period, the stock
// check, and the posting with the window back on the unapproved list.
#include "salesfixtures.h"

#include "documents/lines/tradeapproval.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Takes the spec by value and appends one line per pair, each priced at 10, so the caller's spec
// is left as it was.
DocSpec withLines(DocSpec d, const QList<std::pair<const char *, double>> &lines)
{
    for (const auto &[goods, sl] : lines)
        d.lines.append(line(q(goods), sl, money("10")));
    return d;
}

// The refusal for a date outside the current period 2026/12/01 to 2026/12/31; the \r breaks are
// part of the text compared.
QString approvalPeriodText()
{
    return q("开票日期不在当前的会计期间内 \r\r当前会计期间（12）的范围：\r2026/12/01 至 2026/12/31");
}

// XSZT of the bill: the tests read 1 after an approval and 0 after a reversal, and a missing row
// also reads as 0.
int status(Database &db, const QString &number)
{
    return db.scalar(q("SELECT XSZT FROM Xs_xsd WHERE XSDH = ?"), {number}).toInt();
}

} // namespace

// Each case meets one more condition than the one before it. Exactly one message must come from
// the first check that fails, and the books snapshot must stay unchanged. The last case meets them
// all and approves.
TEST(SalesApprovalChecks, FirstFailingCheckInOrderRefusesAndNothingIsWritten)
{
    struct Case {
        const char *name;
        bool right;
        bool document;
        bool lines;
        QVariant location;
        QVariant date;
        bool stock;
        const char *text;
        MessageIcon icon;
    };
    // out is the day before the period, in a day inside it.
    const QVariant out = QDate(2026, 11, 30);
    const QVariant in = QDate(2026, 12, 5);
    // The cases run in the order the checks are made: right, a document on the unapproved list,
    // its lines, a location (null or blank), the period, then stock. A null text stands for
    // approvalPeriodText(), whose icon is None.
    const Case cases[] = {
        {"right", false, false, false, QVariant(), out, false, "当前操作员无此权限", MessageIcon::Information},
        {"empty list", true, false, false, QVariant(), out, false, "未核记录已空", MessageIcon::Exclamation},
        {"lines", true, true, false, QVariant(), out, false, "没有明细记录", MessageIcon::Exclamation},
        {"location null", true, true, true, QVariant(), out, false, "请选择货位", MessageIcon::Information},
        {"location blank", true, true, true, q("  "), out, false, "请选择货位", MessageIcon::Information},
        {"period", true, true, true, q("仓库"), out, false, nullptr, MessageIcon::None},
        {"stock", true, true, true, q("仓库"), in, false, "【A01】 库存量不足，不允许审核", MessageIcon::Information},
        {"passes", true, true, true, q("仓库"), in, true, nullptr, MessageIcon::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SalesFixture f;
        setRights(f.db(), q("销货单"), c.right, true);
        if (c.document) {
            DocSpec d = bill(q("XS0000001"), q("K01"), c.date);
            d.location = c.location;
            if (c.lines)
                d = withLines(d, {{"A01", 2}});
            makeSalesBill(f.db(), d);
        }
        // The ledger row of 2 covers the line of 2 exactly, so only the passing case clears the
        // stock check.
        if (c.stock)
            makeLedgerRow(f.db(), stock(q("A01"), 2));
        f.doc.load();
        // The snapshot is taken after the load and before DJ_SH, so any write made by a refused
        // approval shows up as a difference.
        const QString books = booksSnapshot(f.db());
        f.doc.DJ_SH();
        if (QByteArray(c.name) == "passes") {
            EXPECT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
            EXPECT_EQ(status(f.db(), q("XS0000001")), 1);
            continue;
        }
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_EQ(f.messages[0].first, c.text ? q(c.text) : approvalPeriodText());
        EXPECT_EQ(f.messages[0].second, c.icon);
        EXPECT_EQ(booksSnapshot(f.db()), books);
    }
}

// The reversal checks in order: the right, an approved document on the approved list, then the
// period. A status of -1 builds no document, so the approved list is empty.
TEST(SalesApprovalChecks, ReversalChecksInOrder)
{
    struct Case {
        const char *name;
        bool right;
        int status; // -1: no approved document
        QVariant date;
        const char *text;
        MessageIcon icon;
    };
    // The day after the period, so the approved bill exists but may not be reversed.
    const QVariant out = QDate(2027, 1, 1);
    const Case cases[] = {
        {"right", false, -1, out, "当前操作员无此权限", MessageIcon::Information},
        {"empty list", true, -1, out, "已核记录已空", MessageIcon::Exclamation},
        {"period", true, 1, out, "只有在会计期间的单据才可退单", MessageIcon::Information},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SalesFixture f;
        setRights(f.db(), q("销货单"), c.right, true);
        if (c.status >= 0) {
            DocSpec d = withLines(bill(q("XS0000001"), q("K01"), c.date), {{"A01", 2}});
            d.status = c.status;
            makeSalesBill(f.db(), d);
            postDocument(f.db(), q("XS"), true, q("XS0000001"));
        }
        f.doc.load();
        // YHDJ switches the window to the approved list, the one DJ_TD works from.
        f.doc.switchList(q("YHDJ"));
        const QString books = booksSnapshot(f.db());
        f.doc.DJ_TD();
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_EQ(f.messages[0].first, q(c.text));
        EXPECT_EQ(f.messages[0].second, c.icon);
        EXPECT_EQ(booksSnapshot(f.db()), books);
    }
}

// Calls TradeApproval directly, without the window. The first and last days of the period pass,
// and so does a null date. The days just outside the period refuse both approval and reversal.
TEST(SalesApprovalChecks, BothEndsOfThePeriodPassForApprovalAndReversal)
{
    struct Case {
        QVariant date;
        bool passes;
    };
    const Case cases[] = {{QDate(2026, 12, 1), true},
                          {QDate(2026, 12, 31), true},
                          {QVariant(), true},
                          {QDate(2026, 11, 30), false},
                          {QDate(2027, 1, 1), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        SalesFixture f;
        // The stock check is turned off, so the period is the only check that can refuse here.
        f.state().Bo_SysFkc = true;
        makeSalesBill(f.db(), withLines(bill(q("XS0000001"), q("K01"), c.date), {{"A01", 1}}));
        TradeApproval approval(f.state(), salesKind(SalesKind::Bill));
        const TradeApprovalRequest request{true, q("XS0000001"), true};
        const TradeApprovalOutcome approved = approval.DJ_SH(request);
        EXPECT_EQ(approved.done, c.passes);
        if (!c.passes) {
            EXPECT_EQ(approved.refusal->text, approvalPeriodText());
            EXPECT_EQ(approved.refusal->icon, MessageIcon::None);
            // Approved earlier, the date outside the period now refuses the reversal.
            f.db().exec(q("UPDATE Xs_xsd SET XSZT = 1 WHERE XSDH = 'XS0000001'"));
        }
        const TradeApprovalOutcome reversed = approval.DJ_TD(request);
        EXPECT_EQ(reversed.done, c.passes);
        if (!c.passes) {
            EXPECT_EQ(reversed.refusal->text, q("只有在会计期间的单据才可退单"));
        }
    }
}

// KC_Check adds up each goods' quantities over the whole bill and compares the total with the
// stock of the open period summed over locations; the message names one goods.
TEST(SalesStockCheck, QuantitiesPerGoodsAgainstTheOpenPeriodStock)
{
    struct Case {
        const char *name;
        QList<std::pair<const char *, double>> lines;
        QList<LedgerSeed> ledger;
        const char *refusal; // nullptr: approved
    };
    LedgerSeed closed = stock(q("A01"), 100);
    closed.location = q("门店");
    // 3 + 4 = 7 is short against 6 but passes against exactly 7. Goods with no ledger row count as
    // zero. C03 (5 against 1) and B02 (5 against none) are both short, and B02 is named although
    // C03 comes first on the bill. Location rows 4 + 3 add to 7.
    const Case cases[] = {
        {"3 + 4 against 6", {{"A01", 3}, {"A01", 4}}, {stock(q("A01"), 6)}, "【A01】 库存量不足，不允许审核"},
        {"3 + 4 against 7", {{"A01", 3}, {"A01", 4}}, {stock(q("A01"), 7)}, nullptr},
        {"no ledger row", {{"B02", 1}}, {}, "【B02】 库存量不足，不允许审核"},
        {"first short by code",
         {{"C03", 5}, {"A01", 1}, {"B02", 5}},
         {stock(q("A01"), 9), stock(q("C03"), 1)},
         "【B02】 库存量不足，不允许审核"},
        {"rows of several locations add up",
         {{"A01", 3}, {"A01", 4}},
         {stock(q("A01"), 4), stock(q("A01"), 3, q("门店"))},
         nullptr},
        {"in, out and opening",
         {{"A01", 5}},
         {[] {
             // With 2 from stock(), 6 in and 3 out, 2 + 6 − 3 = 5 is available, which covers the
             // line of 5 exactly.
             LedgerSeed s = stock(q("A01"), 2);
             s.lrsl = 6;
             s.lcsl = 3;
             return s;
         }()},
         nullptr},
        {"decimals", {{"A01", 0.1}, {"A01", 0.2}}, {stock(q("A01"), 0.3)}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SalesFixture f;
        makeSalesBill(f.db(), withLines(bill(q("XS0000001"), q("K01")), c.lines));
        for (const LedgerSeed &s : c.ledger)
            makeLedgerRow(f.db(), s);
        TradeApproval approval(f.state(), salesKind(SalesKind::Bill));
        // The refusal if some goods is short, and nothing otherwise.
        const auto shortage = approval.KC_Check(q("XS0000001"));
        if (c.refusal) {
            ASSERT_TRUE(shortage.has_value());
            EXPECT_EQ(shortage->text, q(c.refusal));
            EXPECT_EQ(shortage->icon, MessageIcon::Information);
        } else {
            EXPECT_FALSE(shortage.has_value()) << shortage->text.toStdString();
        }
        // The same verdict through approval, which posts only what passed.
        const TradeApprovalOutcome outcome = approval.DJ_SH({true, q("XS0000001"), true});
        // DJ_SH gives the same verdict, approving only the cases with no refusal.
        EXPECT_EQ(outcome.done, c.refusal == nullptr);
    }
}

TEST(SalesStockCheck, ClosedPeriodRowsDoNotCount)
{
    SalesFixture f;
    makeSalesBill(f.db(), withLines(bill(q("XS0000001"), q("K01")), {{"A01", 1}}));
    // A row of period 202611, before the open one, holding 50 is still not counted, so a line of 1
    // is short.
    f.db().exec(q("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL) VALUES (202611, 'A01', '仓库', 50)"));
    TradeApproval approval(f.state(), salesKind(SalesKind::Bill));
    EXPECT_EQ(approval.KC_Check(q("XS0000001"))->text, q("【A01】 库存量不足，不允许审核"));
}

// With Bo_SysFkc on, a bill and a return alike approve 2 against 1 in stock; with it off, both
// refuse with the shortage message.
TEST(SalesStockCheck, NegativeStockAllowedSkipsItForBillsAndReturns)
{
    for (SalesKind kind : {SalesKind::Bill, SalesKind::Return}) {
        for (bool negativeAllowed : {false, true}) {
            SCOPED_TRACE(negativeAllowed);
            SalesFixture f(kind);
            f.state().Bo_SysFkc = negativeAllowed;
            const DocumentKind &spec = salesKind(kind);
            const QString number = spec.code + q("0000001");
            makeDocument(f.db(), spec.code, withLines(bill(number, q("K01")), {{"A01", 2}}));
            makeLedgerRow(f.db(), stock(q("A01"), 1));
            const TradeApprovalOutcome outcome = TradeApproval(f.state(), spec).DJ_SH({true, number, true});
            EXPECT_EQ(outcome.done, negativeAllowed);
            if (!negativeAllowed) {
                EXPECT_EQ(outcome.refusal->text, q("【A01】 库存量不足，不允许审核"));
            }
        }
    }
}

TEST(SalesApprovalRoad, ApproveThenReverseFromTheApprovedList)
{
    SalesFixture f;
    f.doc.load();
    makeLedgerRow(f.db(), stock(q("A01"), 10));
    makeLedgerRow(f.db(), stock(q("B02"), 10));
    // This bill is saved first so that, once the second is approved, it stays on the unapproved
    // list.
    const QString other = f.addDocument({{q("B02"), q("1")}});
    const QString number = f.addDocument({{q("A01"), q("3")}, {q("B02"), q("4")}});
    // A line's own location is replaced by the header's when it is approved.
    f.db().exec(q("UPDATE Xs_xsdmx SET HWMC = '门店' WHERE XSDH = ? AND FLH = 1"), {number});
    f.doc.load(); // the window shows the line's own location

    // Approval sets XSZT to 1 and SHRY to System, puts the header's 仓库 on both lines, posts 3 and
    // 4 out, and writes a 应收凭证 voucher of 350.30.
    f.doc.DJ_SH();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    EXPECT_EQ(status(f.db(), number), 1);
    EXPECT_EQ(f.db().scalar(q("SELECT SHRY FROM Xs_xsd WHERE XSDH = ?"), {number}).toString(), q("System"));
    EXPECT_EQ(f.db().scalar(q("SELECT count(*) FROM Xs_xsdmx WHERE XSDH = ? AND HWMC = '仓库'"), {number}).toInt(), 2);
    EXPECT_EQ(ledgerRow(f.db(), q("A01"))->value(q("LCSL")).toDouble(), 3);
    EXPECT_EQ(ledgerRow(f.db(), q("B02"))->value(q("LCSL")).toDouble(), 4);
    const auto voucher = f.db().selectOne(q("SELECT PZLX, PZXZ, DFHJ, KHBH FROM FzCw_Pzk WHERE SYH = ?"), {number});
    ASSERT_TRUE(voucher.has_value());
    EXPECT_EQ(voucher->value(0).toString(), q("销售单"));
    EXPECT_EQ(voucher->value(1).toString(), q("应收凭证"));
    EXPECT_EQ(Currency::fromDb(voucher->value(2)), money("350.30"));
    // Reloaded on the unapproved list, without the approved document.
    EXPECT_EQ(f.doc.list(), DocumentList::Unapproved);
    EXPECT_EQ(f.bar.C_RS().RecordCount(), 1);
    EXPECT_EQ(f.doc.form.DH, other);

    // On the approved list the window stands on the bill just approved.
    f.doc.switchList(q("YHDJ"));
    ASSERT_EQ(f.doc.form.DH, number);
    // Another approver's name is stored, so the check after reversal shows SHRY written back to
    // System.
    f.db().exec(q("UPDATE Xs_xsd SET SHRY = '别人' WHERE XSDH = ?"), {number});
    // Reversal sets XSZT back to 0, returns both out quantities to 0, deletes the voucher and
    // reloads the unapproved list of two bills.
    f.doc.DJ_TD();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    EXPECT_EQ(status(f.db(), number), 0);
    EXPECT_EQ(f.db().scalar(q("SELECT SHRY FROM Xs_xsd WHERE XSDH = ?"), {number}).toString(), q("System"));
    EXPECT_EQ(ledgerRow(f.db(), q("A01"))->value(q("LCSL")).toDouble(), 0);
    EXPECT_EQ(ledgerRow(f.db(), q("B02"))->value(q("LCSL")).toDouble(), 0);
    EXPECT_EQ(countRows(f.db(), q("FzCw_Pzk")), 0);
    EXPECT_EQ(f.doc.list(), DocumentList::Unapproved);
    EXPECT_EQ(f.bar.C_RS().RecordCount(), 2);
    EXPECT_EQ(f.doc.form.DH, number); // the last of the list, standing again
}

TEST(SalesApprovalRoad, ApprovedElsewhereIsNotPostedTwice)
{
    SalesFixture f;
    // The stock check is off, so only the already-approved check can refuse.
    f.state().Bo_SysFkc = true;
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("3")}});
    {
        // Another workstation approves it on its own connection.
        auto db = jxc::test::openDatabase(f.state().Str_DbPath);
        // The second connection marks the bill approved and posts it. The connection goes out of
        // scope before this window approves.
        db->exec(q("UPDATE Xs_xsd SET XSZT = 1 WHERE XSDH = ?"), {number});
        postDocument(*db, q("XS"), true, number);
    }
    f.doc.DJ_SH();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0].first, q("单据已审核，不能重复审核"));
    // 3, not 6: the bill was posted only once.
    EXPECT_EQ(ledgerRow(f.db(), q("A01"))->value(q("LCSL")).toDouble(), 3);
}

// Workstation 2 shows a bill as 2 × 8.00. Workstation 1 changes it to 5 and saves. 审核 on
// workstation 2 would approve 5 that it never showed: it is refused, nothing is posted, and it
// shows the bill as stored. 审核 pressed again over what it now shows approves the 5.
TEST(SalesApprovalRoad, AnApprovalOfABillChangedElsewhereSinceItWasShownIsRefused)
{
    SalesFixture f;
    f.doc.load();
    makeLedgerRow(f.db(), stock(q("C03"), 10));
    const QString number = f.addDocument({{q("C03"), q("2")}});
    // A second fixture on the same database stands in for workstation 2.
    SalesFixture other(SalesKind::Bill, f);
    other.doc.load();
    ASSERT_EQ(other.doc.form.SL, q("2"));

    // EditCancel acts as 修改 here and AddSave as 保存, as the case fields of the next test describe.
    f.click(ASDConFrmB::EditCancel);
    f.model.moveTo(1, GridCol::SL);
    f.model.editorChanged(q("5"));
    f.click(ASDConFrmB::AddSave);
    ASSERT_TRUE(f.messages.isEmpty() && f.barUi.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    const QString books = booksSnapshot(f.db());

    // Workstation 2 still shows 2, so its approval is refused, nothing is written, and it reloads
    // the stored 5.
    other.doc.DJ_SH();
    EXPECT_EQ(other.texts(), QStringList{q("记录已被其他工作站修改，未能审核，现显示已保存的内容")});
    EXPECT_EQ(status(f.db(), number), 0);
    EXPECT_EQ(booksSnapshot(f.db()), books);
    EXPECT_EQ(other.doc.form.DH, number);
    EXPECT_EQ(other.doc.form.SL, q("5"));

    // The earlier refusal is cleared, so the emptiness check below sees only the second approval.
    other.messages.clear();
    other.doc.DJ_SH();
    EXPECT_TRUE(other.messages.isEmpty()) << other.texts().join(u'|').toStdString();
    EXPECT_EQ(status(f.db(), number), 1);
    // The second approval posts 5, the quantity now shown.
    EXPECT_EQ(ledgerRow(f.db(), q("C03"))->value(q("LCSL")).toDouble(), 5);
}

// What another workstation does before 审核 here: only a change stored to the bill shown, its
// header or its lines, refuses the approval. Quantities and amounts as the window stores and
// reads them back compare equal on either engine.
TEST(SalesApprovalRoad, OnlyAChangeStoredToTheBillShownRefusesItsApproval)
{
    using B = ASDConFrmB;
    struct Case {
        const char *what;
        bool edits = true;               // the other workstation presses 修改, types, and ends with
        B::Button ends = B::AddSave;     // 保存 or 取消
        bool otherBill = false;          // on the bill before the one shown here
        const char *note = nullptr;      // the 备注 it types
        const char *quantity = nullptr;  // the first line's quantity it types
        const char *statement = nullptr; // or a change stored straight to the bill shown
        bool refused = false;
    };
    // The first four cases must approve: nothing done, another bill saved, the bill edited then
    // cancelled, and the bill saved unchanged. The last three store a change to the bill shown and
    // must be refused.
    const Case cases[] = {
        {.what = "nothing", .edits = false},
        {.what = "another bill changed", .otherBill = true, .note = "别处"},
        {.what = "the bill edited and cancelled", .ends = B::EditCancel, .quantity = "1"},
        {.what = "the bill saved as it was"},
        {.what = "a 备注 saved", .note = "别处", .refused = true},
        {.what = "a quantity saved", .quantity = "1", .refused = true},
        {.what = "a line's batch stored",
         .edits = false,
         .statement = "UPDATE Xs_xsdmx SET SPPC = '批次2' WHERE XSDH = ?",
         .refused = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SalesFixture f;
        f.doc.load();
        makeLedgerRow(f.db(), stock(q("C03"), 10));
        makeLedgerRow(f.db(), stock(q("B02"), 10));
        f.addDocument({{q("C03"), q("1")}});
        // Quantities 2.3456 and 0.1 are stored and read back. Saving the bill unchanged must still
        // compare equal to what this window shows.
        const QString number = f.addDocument({{q("C03"), q("2.3456")}, {q("B02"), q("0.1")}});
        SalesFixture elsewhere(SalesKind::Bill, f);
        elsewhere.doc.load();
        ASSERT_EQ(elsewhere.doc.form.DH, number);
        // Previous moves the other workstation to the first bill added.
        if (c.otherBill)
            elsewhere.click(B::Previous);
        if (c.edits) {
            elsewhere.click(B::EditCancel);
            if (c.note)
                elsewhere.doc.form.BZ = q(c.note);
            if (c.quantity) {
                elsewhere.model.moveTo(1, GridCol::SL);
                elsewhere.model.editorChanged(q(c.quantity));
            }
            elsewhere.click(c.ends);
        }
        // Written straight to the database, with no window involved.
        if (c.statement)
            elsewhere.db().exec(q(c.statement), {number});
        ASSERT_TRUE(elsewhere.messages.isEmpty() && elsewhere.barUi.messages.isEmpty())
            << elsewhere.texts().join(u'|').toStdString();
        f.doc.DJ_SH();
        EXPECT_EQ(f.texts(),
                  c.refused ? QStringList{q("记录已被其他工作站修改，未能审核，现显示已保存的内容")} : QStringList{});
        EXPECT_EQ(status(f.db(), number), c.refused ? 0 : 1);
    }
}

TEST(SalesApprovalRoad, ApproveWhileAddingRefusesForWantOfLines)
{
    SalesFixture f;
    f.state().Bo_SysFkc = true;
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("3")}});
    // 保存 on a saved document starts a new blank one, so DJ_SH finds no lines while the saved bill
    // stays at status 0.
    f.click(ASDConFrmB::AddSave); // a new blank document on screen; the bar still stands on the last
    f.doc.DJ_SH();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_EQ(f.messages[0].first, q("没有明细记录"));
    EXPECT_EQ(status(f.db(), number), 0);
}

// The return adds 2 to LRSL and posts a 销退单 voucher.
TEST(SalesApprovalRoad, ReturnBringsGoodsInAndItsReversalTakesThemOutUnchecked)
{
    SalesFixture f(SalesKind::Return);
    makeLedgerRow(f.db(), stock(q("A01"), 5));
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("2")}});
    f.doc.DJ_SH();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    EXPECT_EQ(ledgerRow(f.db(), q("A01"))->value(q("LRSL")).toDouble(), 2);
    EXPECT_EQ(f.db().scalar(q("SELECT PZLX FROM FzCw_Pzk WHERE SYH = ?"), {number}).toString(), q("销退单"));
    // Meanwhile all of it was sold: the reversal takes the return out below zero, unchecked.
    f.db().exec(q("UPDATE Kc_kczz SET LCSL = 7 WHERE SPBH = 'A01'"));
    f.doc.switchList(q("YHDJ"));
    f.doc.DJ_TD();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    const auto row = ledgerRow(f.db(), q("A01"));
    EXPECT_EQ(row->value(q("QCSL")).toDouble() + row->value(q("LRSL")).toDouble() - row->value(q("LCSL")).toDouble(),
              -2);
}

// With Bo_JLJG on, approval keeps one memory row per customer and goods. Two A01 lines at 90 %
// leave the later line's quantity 2, DJ 100 before the discount and HSDJ 100 × 0.9 × 1.13 = 101.7.
// The next bill fills 90.00 and 90 from that row.
TEST(SalesPriceMemory, ApprovedBillRemembersTheCustomersPricesForTheNextBill)
{
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember);
        SalesFixture f;
        f.state().Bo_JLJG = remember;
        f.doc.load();
        makeLedgerRow(f.db(), stock(q("A01"), 10));
        // A01 twice at 90 %: one memory row, the later line's.
        f.click(ASDConFrmB::AddSave);
        f.doc.form.partnerCode = q("K01");
        for (const char *qty : {"1", "2"}) {
            f.model.editorChanged(q("A01"));
            f.model.EnterNext();
            f.model.editorChanged(q(qty));
            // The cursor moves to the ZK cell of the current line to type the 90 % discount.
            f.model.moveTo(f.model.currentRow(), GridCol::ZK);
            f.model.editorChanged(q("90"));
            f.model.EnterNext();
        }
        f.click(ASDConFrmB::AddSave);
        const QString number = f.doc.form.DH;
        f.doc.DJ_SH();
        ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();

        const Rows memory = f.db().select(q("SELECT KHBH, SPBH, SL, DJ, SAV, HSDJ, ZK FROM Xs_Khbj"));
        if (!remember) {
            EXPECT_TRUE(memory.isEmpty());
            continue;
        }
        ASSERT_EQ(memory.size(), 1);
        EXPECT_EQ(memory[0].value(0).toString(), q("K01"));
        EXPECT_EQ(memory[0].value(1).toString(), q("A01"));
        EXPECT_EQ(memory[0].value(2).toDouble(), 2);
        EXPECT_EQ(Currency::fromDb(memory[0].value(3)), money("100")); // the price before the discount
        EXPECT_EQ(memory[0].value(4).toDouble(), 13);
        EXPECT_EQ(Currency::fromDb(memory[0].value(5)), money("101.7"));
        EXPECT_EQ(memory[0].value(6).toDouble(), 90);

        // The next bill of the customer fills the remembered prices; reversal keeps them.
        f.click(ASDConFrmB::AddSave);
        f.doc.partnerPicked(q("K01"), q("华联商厦"));
        f.model.editorChanged(q("A01"));
        f.model.EnterNext();
        EXPECT_EQ(f.model.cell(1, GridCol::DJ), q("90.00"));
        EXPECT_EQ(f.model.cell(1, GridCol::ZK), q("90"));
        // The unsaved new bill is cancelled, so the switch to the approved list and the reversal
        // act on the bill approved above.
        f.click(ASDConFrmB::EditCancel);
        f.doc.switchList(q("YHDJ"));
        f.doc.DJ_TD();
        EXPECT_EQ(status(f.db(), number), 0);
        // The reversal leaves the memory row in place.
        EXPECT_EQ(countRows(f.db(), q("Xs_Khbj")), 1);
    }
}

// A memory row whose codes differ from the line's only in letter case is replaced, not kept beside
// the new one.
TEST(SalesPriceMemory, AnApprovalReplacesTheRowOfTheSameCodesInOtherLetterCase)
{
    SalesFixture f;
    f.state().Bo_JLJG = true;
    f.doc.load();
    makeLedgerRow(f.db(), stock(q("A01"), 10));
    // A row under k01 and a01 with a quantity of 7 and a discount of 50 is stored before the bill
    // is made.
    f.db().exec(
        q("INSERT INTO Xs_Khbj (KHBH, SPBH, SL, DJ, SAV, HSDJ, ZK) VALUES ('k01', 'a01', 7, 10000, 0, 10000, 50)"));
    f.click(ASDConFrmB::AddSave);
    f.doc.form.partnerCode = q("K01");
    f.model.editorChanged(q("A01"));
    f.model.EnterNext();
    f.model.editorChanged(q("3"));
    f.model.moveTo(f.model.currentRow(), GridCol::ZK);
    f.model.editorChanged(q("90"));
    f.model.EnterNext();
    f.click(ASDConFrmB::AddSave);
    f.doc.DJ_SH();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();

    // One row, spelled and priced as the approved line.
    const Rows memory = f.db().select(q("SELECT KHBH, SPBH, SL, DJ, ZK FROM Xs_Khbj"));
    // One row remains, spelled K01 and A01 as on the approved line, with its quantity 3, DJ 100
    // and discount 90.
    ASSERT_EQ(memory.size(), 1);
    EXPECT_EQ(memory[0].value(0).toString(), q("K01"));
    EXPECT_EQ(memory[0].value(1).toString(), q("A01"));
    EXPECT_EQ(memory[0].value(2).toDouble(), 3);
    EXPECT_EQ(Currency::fromDb(memory[0].value(3)), money("100"));
    EXPECT_EQ(memory[0].value(4).toDouble(), 90);
}
