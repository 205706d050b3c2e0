// Approval and reversal of purchase documents: the checks in their order with their texts and
// icons, the period message, the approver, no stock check, and one posting however many
// windows approve.
#include "purchasefixtures.h"

#include "core/settingscache.h"
#include "documents/lines/gridcolumns.h"
#include "documents/lines/tradeapproval.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Builds a document through bill with S01 and the given date, adding one line per pair at price
// 10; for example {{"A01", 2}} gives one line of A01, quantity 2, and an empty list gives a header
// with no lines.
DocSpec receipt(const QString &number, const QVariant &date, const QList<std::pair<const char *, double>> &lines)
{
    DocSpec d = bill(number, q("S01"), date);
    for (const auto &[goods, sl] : lines)
        d.lines.append(line(q(goods), sl, money("10")));
    return d;
}

// Reads JHZT for the number; these tests expect 1 after approval and 0 after reversal.
int status(Database &db, const QString &number)
{
    return db.scalar(q("SELECT JHZT FROM Cg_jhd WHERE JHDH = ?"), {number}).toInt();
}

// Reads SHRY for the number; the road test shows it holds the approver and then the reverser.
QString shry(Database &db, const QString &number)
{
    return db.scalar(q("SELECT SHRY FROM Cg_jhd WHERE JHDH = ?"), {number}).toString();
}

// The open period 9 of 2004, stored and loaded, as the period message names it. Approval goes
// by the stored period.
void september2004(AppState &state)
{
    state.db().exec(q("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = 9, SYSTEXT = '2004' WHERE SYSID = '当前会计期'"),
                    {QDate(2004, 9, 1)});
    // Loads the updated row into the state, so the period message quotes 2004/09/01 to 2004/09/30.
    Ini_SysXx(state);
}

} // namespace

// Each case gets a fresh fixture, so no case sees another's document. Order is shown by cases
// failing more than one check: "lines" and "location null" also fall outside the period, yet
// expect their own texts, so those checks come before the period check.
TEST(PurchaseApprovalChecks, FirstFailingCheckInOrderRefusesAndNothingIsWritten)
{
    // The defaults describe a document that passes every check; each case changes only the fields
    // its check needs.
    struct Case {
        const char *name;
        bool right = true;
        bool document = true;
        bool lines = true;
        QVariant location = q("仓库");
        QVariant date = QDate(2004, 9, 15);
        const char *text = nullptr; // nullptr: approved
        MessageIcon icon = MessageIcon::None;
    };
    // The expected period message, used when a case's text is empty; \r separates its parts.
    const QString period = q("开票日期不在当前的会计期间内 \r\r当前会计期间（9）的范围：\r2004/09/01 至 2004/09/30");
    // "right" also has no document, so a refusal of 当前操作员无此权限 rather than 未核记录已空 shows that the
    // right is checked before the list.
    const Case cases[] = {
        {.name = "right",
         .right = false,
         .document = false,
         .text = "当前操作员无此权限",
         .icon = MessageIcon::Information},
        {.name = "empty list", .document = false, .text = "未核记录已空", .icon = MessageIcon::Exclamation},
        {.name = "lines",
         .lines = false,
         .date = QDate(2004, 8, 31),
         .text = "没有明细记录",
         .icon = MessageIcon::Exclamation},
        {.name = "location null",
         .location = QVariant(),
         .date = QDate(2004, 8, 31),
         .text = "请选择货位",
         .icon = MessageIcon::Information},
        {.name = "location blank", .location = q("  "), .text = "请选择货位", .icon = MessageIcon::Information},
        {.name = "day before", .date = QDate(2004, 8, 31), .text = "", .icon = MessageIcon::Exclamation},
        {.name = "day after", .date = QDate(2004, 10, 1), .text = "", .icon = MessageIcon::Exclamation},
        {.name = "first day", .date = QDate(2004, 9, 1)},
        {.name = "last day", .date = QDate(2004, 9, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseFixture f;
        september2004(f.state());
        setRights(f.db(), q("进货单"), c.right, true);
        if (c.document) {
            // An empty pair list gives a header with no lines, which the "lines" case needs.
            DocSpec d = receipt(q("JH0000001"), c.date,
                                c.lines ? QList<std::pair<const char *, double>>{{"A01", 2}}
                                        : QList<std::pair<const char *, double>>{});
            d.location = c.location;
            makePurchaseReceipt(f.db(), d);
        }
        // Loading comes before the snapshot, so the snapshot holds only what the window's load
        // left, and any difference after DJ_SH comes from the approval.
        f.doc.load();
        const QString books = booksSnapshot(f.db());
        f.doc.DJ_SH();
        if (!c.text) {
            EXPECT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
            // With no ledger row seeded, LRSL of 2 is exactly the one line's quantity.
            EXPECT_EQ(status(f.db(), q("JH0000001")), 1);
            // No stock on hand, and none asked for: receipts are never checked.
            EXPECT_EQ(ledgerRow(f.db(), q("A01"))->value(q("LRSL")).toDouble(), 2);
            continue;
        }
        ASSERT_EQ(f.messages.size(), 1);
        // An empty text selects the full period message; any other text is compared as it stands.
        EXPECT_EQ(f.messages[0].first, *c.text ? q(c.text) : period);
        EXPECT_EQ(f.messages[0].second, c.icon);
        EXPECT_EQ(booksSnapshot(f.db()), books);
    }
}

// Reversal cases start from an approved, posted document and call DJ_TD from the YHDJ list.
// Refusals default to the Information icon, and only the empty list uses Exclamation.
TEST(PurchaseApprovalChecks, ReversalChecksInOrder)
{
    struct Case {
        const char *name;
        bool right = true;
        bool document = true;
        QVariant date = QDate(2004, 9, 30);
        const char *text = nullptr;
        MessageIcon icon = MessageIcon::Information;
    };
    const Case cases[] = {
        {.name = "right", .right = false, .document = false, .text = "当前操作员无此权限"},
        {.name = "empty list", .document = false, .text = "已核记录已空", .icon = MessageIcon::Exclamation},
        {.name = "before the period", .date = QDate(2004, 8, 31), .text = "只有在会计期间的单据才可退单"},
        {.name = "first day", .date = QDate(2004, 9, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseFixture f;
        september2004(f.state());
        setRights(f.db(), q("进货单"), c.right, true);
        if (c.document) {
            DocSpec d = receipt(q("JH0000001"), c.date, {{"A01", 2}});
            // Status 1 and the posting give LRSL 2 to undo; a successful reversal must bring it
            // back to 0 and the status to 0.
            d.status = 1;
            makePurchaseReceipt(f.db(), d);
            postDocument(f.db(), q("JH"), true, q("JH0000001"));
        }
        f.doc.load();
        // DJ_TD works on the document shown in the YHDJ list, so the window switches there before
        // the snapshot.
        f.doc.switchList(q("YHDJ"));
        const QString books = booksSnapshot(f.db());
        f.doc.DJ_TD();
        if (!c.text) {
            EXPECT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
            EXPECT_EQ(status(f.db(), q("JH0000001")), 0);
            EXPECT_EQ(ledgerRow(f.db(), q("A01"))->value(q("LRSL")).toDouble(), 0);
            continue;
        }
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_EQ(f.messages[0].first, q(c.text));
        EXPECT_EQ(f.messages[0].second, c.icon);
        EXPECT_EQ(booksSnapshot(f.db()), books);
    }
    // Asked directly for a document that is not approved, the reversal refuses.
    PurchaseFixture f;
    // The document is left unapproved, and its date is outside the period; TradeApproval is called
    // directly, without the window, and the not-approved refusal is what comes back.
    makePurchaseReceipt(f.db(), receipt(q("JH0000001"), QDate(2026, 12, 5), {{"A01", 2}}));
    const auto outcome =
        TradeApproval(f.state(), purchaseKind(PurchaseKind::Receipt)).DJ_TD({true, q("JH0000001"), true});
    ASSERT_TRUE(outcome.refusal.has_value());
    EXPECT_EQ(outcome.refusal->text, q("单据还未审核无须退单"));
    EXPECT_EQ(outcome.refusal->icon, MessageIcon::Information);
}

// Two users are added so the approver and the reverser differ. SHRY first records the approver,
// then is overwritten by the reverser.
TEST(PurchaseApprovalRoad, ApproverThenReverserAndTheLinesTakeTheHeadersLocation)
{
    PurchaseFixture f;
    for (const char *name : {"审核员", "退单员"})
        f.db().exec(q("INSERT INTO FZUSE (USENAME, GroupName) VALUES (?, '系统管理员组')"), {q(name)});
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("3")}, {q("B02"), q("4")}});
    f.db().exec(q("UPDATE Cg_jhdmx SET HWMC = '门店' WHERE JHDH = ? AND FLH = 1"), {number});
    f.doc.load(); // the window shows the line's own location
    f.state().Str_UserName = q("审核员");
    f.doc.DJ_SH();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    EXPECT_EQ(shry(f.db(), number), q("审核员"));
    EXPECT_EQ(f.db().scalar(q("SELECT count(*) FROM Cg_jhdmx WHERE JHDH = ? AND HWMC = '仓库'"), {number}).toInt(), 2);
    EXPECT_EQ(f.doc.list(), DocumentList::Unapproved);
    // The only unapproved document has left the list, so the bar has no records.
    EXPECT_EQ(f.bar.C_RS().RecordCount(), 0);

    f.doc.switchList(q("YHDJ"));
    EXPECT_EQ(f.doc.form.Shryname, q("审核员"));
    f.state().Str_UserName = q("退单员");
    f.doc.DJ_TD();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    EXPECT_EQ(shry(f.db(), number), q("退单员"));
    EXPECT_EQ(status(f.db(), number), 0);
    EXPECT_EQ(f.doc.list(), DocumentList::Unapproved);
    // After reversal the document is back on the unapproved list, shown in the window.
    EXPECT_EQ(f.doc.form.DH, number);
}

// One unit in stock at amount 7, then a return of 5 is approved without a stock check. The
// quantity moves and the amount does not.
TEST(PurchaseApprovalRoad, ReturnAboveTheStockOnHandIsApprovedAndMovesQuantityOnly)
{
    PurchaseFixture f(PurchaseKind::Return);
    LedgerSeed seed = stock(q("A01"), 1);
    seed.lcje = money("7");
    makeLedgerRow(f.db(), seed);
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("5")}});
    f.doc.DJ_SH();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    const auto row = ledgerRow(f.db(), q("A01"));
    EXPECT_EQ(row->value(q("LCSL")).toDouble(), 5);
    EXPECT_EQ(Currency::fromDb(row->value(q("LCJE"))), money("7"));
    // Seed quantity 1 minus the returned 5 gives -4.
    EXPECT_EQ(row->value(q("QCSL")).toDouble() - row->value(q("LCSL")).toDouble(), -4);
    const auto voucher =
        f.db().selectOne(q("SELECT PZLX, PZXZ, PZZY, JFHJ, DFHJ FROM FzCw_Pzk WHERE SYH = ?"), {number});
    ASSERT_TRUE(voucher.has_value());
    EXPECT_EQ(voucher->value(0).toString(), q("进退单"));
    EXPECT_EQ(voucher->value(1).toString(), q("应付凭证"));
    EXPECT_EQ(voucher->value(2).toString(), q("退货给[申江五金批发]"));
    EXPECT_EQ(Currency::fromDb(voucher->value(3)), money("565"));
    // DFHJ stays zero while JFHJ carries the whole 565.
    EXPECT_EQ(Currency::fromDb(voucher->value(4)), Currency());
    // Approving a purchase document remembers no prices.
    EXPECT_EQ(countRows(f.db(), q("Xs_Khbj")), 0);
}

TEST(PurchaseFaults, TwoWindowsApprovingOneDocumentPostItOnce)
{
    PurchaseFixture a;
    a.doc.load();
    const QString number = a.addDocument({{q("A01"), q("3")}});
    // Built from a, b works on the same database and loads the document before a approves it, so b
    // still shows it as unapproved.
    PurchaseFixture b(PurchaseKind::Receipt, a);
    b.doc.load();
    ASSERT_EQ(b.doc.form.DH, number);
    a.doc.DJ_SH();
    ASSERT_TRUE(a.messages.isEmpty()) << a.texts().join(u'|').toStdString();
    const QString books = booksSnapshot(a.db());
    b.doc.DJ_SH();
    ASSERT_EQ(b.messages.size(), 1);
    EXPECT_EQ(b.messages[0].first, q("单据已审核，不能重复审核"));
    // The refused second approval writes nothing. LRSL stays 3 and one voucher row exists, so the
    // posting happened once.
    EXPECT_EQ(booksSnapshot(a.db()), books);
    EXPECT_EQ(ledgerRow(a.db(), q("A01"))->value(q("LRSL")).toDouble(), 3);
    EXPECT_EQ(countRows(a.db(), q("FzCw_Pzk")), 1);
}

TEST(PurchaseApprovalRoad, ApprovingDuringAnUnsavedEditApprovesTheStoredDocument)
{
    PurchaseFixture f;
    f.doc.load();
    const QString number = f.addDocument({{q("A01"), q("2")}});
    // From here, the typed invoice number and the quantity 9 exist only in the window, not in the
    // stored document.
    f.click(ASDConFrmB::EditCancel);
    f.doc.form.FPHM = q("typed only");
    f.model.moveTo(1, GridCol::SL);
    f.model.editorChanged(q("9"));
    f.model.EnterNext();
    f.doc.DJ_SH();
    ASSERT_TRUE(f.messages.isEmpty()) << f.texts().join(u'|').toStdString();
    EXPECT_EQ(status(f.db(), number), 1);
    // LRSL 2 is the stored quantity, not the typed 9, so approval used the stored lines.
    EXPECT_EQ(ledgerRow(f.db(), q("A01"))->value(q("LRSL")).toDouble(), 2);
    EXPECT_TRUE(f.db().scalar(q("SELECT FPHM FROM Cg_jhd WHERE JHDH = ?"), {number}).isNull());
    EXPECT_EQ(f.bar.mode(), ASDConFrmB::Mode::Browse); // the edit is dropped with the reload
}
