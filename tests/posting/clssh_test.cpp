/*
 * Exercises clsSH, which posts an approved or reversed document into the Kc_kczz ledger and writes
 * or removes its voucher in FzCw_Pzk, deleting voucher lines in FzCw_Pzkmx. Most tests go through
 * the fixtures' postDocument with a code, a direction and a number, then check every ledger column
 * and voucher field. The lower-level postSale, postIn and postOut calls take a LedgerKey, and like
 * SH they throw std::logic_error outside a Transaction. A ledger row is found by its full key
 * regardless of letter case, with NULL spec and colour matching empty text. Quantities are rounded
 * to four decimals, so that approval and reversal cancel exactly. Cls_SH gives each program state
 * one lazily created clsSH.
 */
#include "fixtures.h"

#include "core/appstate.h"
#include "documents/lines/clssh.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Dereferences the parse result without checking it, so only literals that parse may be passed.
Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

Currency moneyAt(const Row &row, const char *column)
{
    return Currency::fromDb(row.value(QString::fromLatin1(column)));
}

double qtyAt(const Row &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toDouble();
}

// The first voucher stored under the document number, or an empty optional when there is none.
std::optional<Row> voucher(Database &db, const QString &number)
{
    return db.selectOne(QStringLiteral("SELECT * FROM FzCw_Pzk WHERE SYH = ?"), {number});
}

} // namespace

TEST(ClsSH, SalesBillIntoEmptyLedgerMakesOneRowAndItsVoucher)
{
    TempDb t;
    makeGoods(t.db(), QStringLiteral("A"));
    makeCustomer(t.db(), QStringLiteral("K01"), QStringLiteral("华北五金机电设备公司"));
    DocSpec doc;
    doc.number = QStringLiteral("XS0000001");
    doc.partner = QStringLiteral("K01");
    doc.total = money("58.5");
    doc.lines = {line(QStringLiteral("A"), 5, money("50"))};
    makeSalesBill(t.db(), doc);

    // Approval into an empty ledger must insert the row rather than update one.
    postDocument(t.db(), QStringLiteral("XS"), true, doc.number);

    ASSERT_EQ(countRows(t.db(), QStringLiteral("Kc_kczz")), 1);
    const Row r = *t.db().selectOne(QStringLiteral("SELECT * FROM Kc_kczz"));
    // Documents post to period QJ 0.
    EXPECT_EQ(r.value(QStringLiteral("QJ")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("SPBH")).toString(), QStringLiteral("A"));
    EXPECT_EQ(r.value(QStringLiteral("HWMC")).toString(), QStringLiteral("仓库"));
    // The spec is stored as empty text, not NULL, so later lookups by key find this row.
    EXPECT_FALSE(r.value(QStringLiteral("SPGG")).isNull());
    EXPECT_EQ(r.value(QStringLiteral("SPGG")).toString(), QString());
    EXPECT_EQ(r.value(QStringLiteral("SPYS")).toString(), QString());
    // Batch and order keys default to a single blank, not to the empty text used for spec and
    // colour.
    EXPECT_EQ(r.value(QStringLiteral("SPPC")).toString(), QStringLiteral(" "));
    EXPECT_EQ(r.value(QStringLiteral("ZYDH")).toString(), QStringLiteral(" "));
    EXPECT_EQ(qtyAt(r, "LCSL"), 5);
    for (const char *zeroQty : {"QCSL", "LRSL", "FPSL"})
        EXPECT_EQ(qtyAt(r, zeroQty), 0) << zeroQty;
    // A sales line moves only the issued quantity; every amount and price column stays zero.
    for (const char *zeroMoney : {"QCDJ", "QCJE", "LRDJ", "LRJE", "LCDJ", "LCJE"})
        EXPECT_TRUE(moneyAt(r, zeroMoney).isZero()) << zeroMoney;

    const auto v = voucher(t.db(), doc.number);
    ASSERT_TRUE(v);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 1);
    EXPECT_EQ(v->value(QStringLiteral("QJ")).toInt(), 0);
    EXPECT_EQ(v->value(QStringLiteral("PZLX")).toString(), QStringLiteral("销售单"));
    EXPECT_EQ(v->value(QStringLiteral("PZXZ")).toString(), QStringLiteral("应收凭证"));
    EXPECT_EQ(v->value(QStringLiteral("RQ")).toString(), QStringLiteral("2026-12-05"));
    // JSFS must hold text, even though that text is empty, not a NULL.
    EXPECT_TRUE(holdsText(v->value(QStringLiteral("JSFS"))));
    EXPECT_EQ(v->value(QStringLiteral("JSFS")).toString(), QString());
    // Both the settlement number and the business number are the document number.
    EXPECT_EQ(v->value(QStringLiteral("JSPH")).toString(), doc.number);
    EXPECT_EQ(v->value(QStringLiteral("YWDH")).toString(), doc.number);
    EXPECT_EQ(v->value(QStringLiteral("KHBH")).toString(), QStringLiteral("K01"));
    // No salesperson and no department: one blank each.
    EXPECT_EQ(v->value(QStringLiteral("GZBH")).toString(), QStringLiteral(" "));
    EXPECT_EQ(v->value(QStringLiteral("JBRY")).toString(), QStringLiteral(" "));
    EXPECT_EQ(v->value(QStringLiteral("BMMC")).toString(), QStringLiteral(" "));
    EXPECT_EQ(v->value(QStringLiteral("SH")).toInt(), 1);
    EXPECT_EQ(v->value(QStringLiteral("GZ")).toInt(), 0);
    // The memo embeds only the first six characters of the customer's name, here cutting a
    // ten-character name.
    EXPECT_EQ(v->value(QStringLiteral("PZZY")).toString(), QStringLiteral("销售给[华北五金机电]"));
    // A sales voucher puts the header total (58.5, not the line amount 50) on the credit side
    // DFHJ.
    EXPECT_EQ(moneyAt(*v, "DFHJ"), money("58.5"));
    EXPECT_TRUE(moneyAt(*v, "JFHJ").isZero());

    // Reversal brings the row back to zero and keeps it; the voucher goes.
    postDocument(t.db(), QStringLiteral("XS"), false, doc.number);
    // The row zeroed by reversal is kept, not deleted.
    ASSERT_EQ(countRows(t.db(), QStringLiteral("Kc_kczz")), 1);
    EXPECT_EQ(qtyAt(*ledgerRow(t.db(), QStringLiteral("A")), "LCSL"), 0);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 0);
}

TEST(ClsSH, PurchaseReceiptThenSalesBillShareOneRow)
{
    TempDb t;
    makeGoods(t.db(), QStringLiteral("A"));
    DocSpec in;
    in.number = QStringLiteral("JH0000001");
    in.total = money("117");
    in.lines = {line(QStringLiteral("A"), 10, money("100"))};
    makePurchaseReceipt(t.db(), in);
    DocSpec out;
    out.number = QStringLiteral("XS0000001");
    out.total = money("60");
    out.lines = {line(QStringLiteral("A"), 4, money("48"))};
    makeSalesBill(t.db(), out);

    // The receipt adds 10 to LRSL and 100 to LRJE; the sales bill then adds 4 to LCSL on the same
    // key, so both land in one row.
    postDocument(t.db(), QStringLiteral("JH"), true, in.number);
    postDocument(t.db(), QStringLiteral("XS"), true, out.number);

    ASSERT_EQ(countRows(t.db(), QStringLiteral("Kc_kczz")), 1);
    const Row r = *ledgerRow(t.db(), QStringLiteral("A"));
    EXPECT_EQ(qtyAt(r, "LRSL"), 10);
    EXPECT_EQ(moneyAt(r, "LRJE"), money("100"));
    EXPECT_EQ(qtyAt(r, "LCSL"), 4);
    // The sale moves no issued amount, even after a receipt has priced the goods.
    EXPECT_TRUE(moneyAt(r, "LCJE").isZero());
}

// Per code: which ledger columns a line moves and the voucher it writes. The ledger row exists
// beforehand with issued and received amounts and prices that no document line may touch.
TEST(ClsSH, EachCodeMovesItsColumnsAndWritesItsVoucher)
{
    // incoming picks the LR columns over the LC columns; type, side and totalIsDebit give PZLX,
    // PZXZ and the side that carries the total.
    struct Case {
        const char *code;
        bool incoming;
        const char *type;
        const char *side;
        bool totalIsDebit;
        QString memo;
    };
    // Eight characters, of which the memo keeps the first six.
    const QString name = QStringLiteral("甲乙丙丁戊己庚辛");
    const Case cases[] = {
        {"XS", false, "销售单", "应收凭证", false, QStringLiteral("销售给[甲乙丙丁戊己]")},
        {"XT", true, "销退单", "应收凭证", false, QStringLiteral("[甲乙丙丁戊己]退货")},
        {"JH", true, "进货单", "应付凭证", true, QStringLiteral("从[甲乙丙丁戊己]进货")},
        {"JT", false, "进退单", "应付凭证", true, QStringLiteral("退货给[甲乙丙丁戊己]")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        TempDb t;
        const QString code = QString::fromLatin1(c.code);
        makeGoods(t.db(), QStringLiteral("A"));
        makePartner(t.db(), code, QStringLiteral("P01"), name);
        // Non-zero figures in every column show which ones a line adds to and which it leaves
        // untouched.
        LedgerSeed seed;
        seed.goods = QStringLiteral("A");
        seed.qcsl = 20;
        seed.lrsl = 1;
        seed.lcsl = 2;
        seed.qcje = money("200");
        seed.lrje = money("10");
        seed.lrdj = money("10");
        seed.lcje = money("7");
        seed.lcdj = money("3.5");
        makeLedgerRow(t.db(), seed);

        DocSpec doc;
        doc.number = code + QStringLiteral("0000001");
        doc.total = money("35.1");
        doc.staffCode = QStringLiteral("Z07");
        doc.staffName = QStringLiteral("王五");
        doc.department = QStringLiteral("业务部");
        doc.lines = {line(QStringLiteral("A"), 3, money("30"))};
        makeDocument(t.db(), code, doc);

        postDocument(t.db(), code, true, doc.number);

        ASSERT_EQ(countRows(t.db(), QStringLiteral("Kc_kczz")), 1);
        const Row r = *ledgerRow(t.db(), QStringLiteral("A"));
        EXPECT_EQ(qtyAt(r, "QCSL"), 20);
        // An incoming line of 3 at 30 gives LRSL 1 + 3 = 4 and LRJE 10 + 30 = 40; an outgoing line
        // gives LCSL 2 + 3 = 5 and leaves LRSL at 1.
        EXPECT_EQ(qtyAt(r, "LRSL"), c.incoming ? 4 : 1);
        EXPECT_EQ(moneyAt(r, "LRJE"), c.incoming ? money("40") : money("10"));
        EXPECT_EQ(qtyAt(r, "LCSL"), c.incoming ? 2 : 5);
        // LCJE stays at 7 in all four cases, because a document's issue moves the quantity only;
        // the two unit prices and the opening amount are never written.
        EXPECT_EQ(moneyAt(r, "LCJE"), money("7"));
        EXPECT_EQ(moneyAt(r, "LCDJ"), money("3.5"));
        EXPECT_EQ(moneyAt(r, "LRDJ"), money("10"));
        EXPECT_EQ(moneyAt(r, "QCJE"), money("200"));

        const auto v = voucher(t.db(), doc.number);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->value(QStringLiteral("PZLX")).toString(), QString::fromUtf8(c.type));
        EXPECT_EQ(v->value(QStringLiteral("PZXZ")).toString(), QString::fromUtf8(c.side));
        EXPECT_EQ(v->value(QStringLiteral("PZZY")).toString(), c.memo);
        EXPECT_EQ(v->value(QStringLiteral("KHBH")).toString(), QStringLiteral("P01"));
        EXPECT_EQ(v->value(QStringLiteral("GZBH")).toString(), QStringLiteral("Z07"));
        EXPECT_EQ(v->value(QStringLiteral("JBRY")).toString(), QStringLiteral("王五"));
        EXPECT_EQ(v->value(QStringLiteral("BMMC")).toString(), QStringLiteral("业务部"));
        EXPECT_TRUE(holdsText(v->value(QStringLiteral("JSFS"))));
        // JH and JT put the total on the debit side JFHJ; XS and XT put it on the credit side
        // DFHJ; the other side is zero.
        EXPECT_EQ(moneyAt(*v, "JFHJ"), c.totalIsDebit ? money("35.1") : Currency());
        EXPECT_EQ(moneyAt(*v, "DFHJ"), c.totalIsDebit ? Currency() : money("35.1"));
    }
}

// Approval then reversal leaves every ledger figure as it was, whichever rows the approval
// updated or created, and takes the voucher and its lines away.
TEST(ClsSH, ReversalRestoresEveryColumnAndRemovesTheVoucher)
{
    for (const char *code : {"XS", "XT", "JH", "JT"}) {
        SCOPED_TRACE(code);
        const QString lx = QString::fromLatin1(code);
        TempDb t;
        makeGoods(t.db(), QStringLiteral("A"));
        makeGoods(t.db(), QStringLiteral("B"));
        makePartner(t.db(), lx, QStringLiteral("P01"), QStringLiteral("某某"));
        // Fractional quantities and amounts, so that any rounding drift would show in the
        // comparison after reversal.
        LedgerSeed seed;
        seed.goods = QStringLiteral("A");
        seed.qcsl = 2.5;
        seed.lrsl = 1.25;
        seed.lcsl = 0.75;
        seed.fpsl = 1;
        seed.qcje = money("25");
        seed.lrje = money("12.5");
        seed.lcje = money("7.5");
        makeLedgerRow(t.db(), seed);
        const QString ledgerBefore = snapshot(t.db(), QStringLiteral("Kc_kczz"));

        DocSpec doc;
        doc.number = lx + QStringLiteral("0000009");
        doc.total = money("99.99");
        // Two lines on the existing row (the second adds to the first) and one on a new row.
        doc.lines = {line(QStringLiteral("A"), 3.3333, money("33.33")), line(QStringLiteral("B"), 7, money("70")),
                     line(QStringLiteral("A"), 1.1, money("11.11"))};
        makeDocument(t.db(), lx, doc);
        // A stale voucher and voucher line under the same number go on approval.
        t.db().exec(QStringLiteral("INSERT INTO FzCw_Pzk (SYH, PZLX, JFHJ) VALUES (?, ?, ?)"),
                    {doc.number, QStringLiteral("收款单"), QVariant::fromValue(money("1"))});
        t.db().exec(QStringLiteral("INSERT INTO FzCw_Pzkmx (SYH, ZZKM) VALUES (?, ?)"),
                    {doc.number, QStringLiteral("x")});

        postDocument(t.db(), lx, true, doc.number);
        EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 1);
        EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzkmx")), 0);
        const Row v = *voucher(t.db(), doc.number);
        // Whichever side the code uses, the voucher carries the header total 99.99.
        EXPECT_EQ(moneyAt(v, "JFHJ") + moneyAt(v, "DFHJ"), money("99.99"));

        postDocument(t.db(), lx, false, doc.number);
        EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 0);
        EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzkmx")), 0);
        // Row A exactly as before; row B stays, all zero.
        EXPECT_EQ(t.db().exec(QStringLiteral("DELETE FROM Kc_kczz WHERE SPBH = ? AND LRSL = 0 AND LRJE = 0 "
                                             "AND LCSL = 0 AND LCJE = 0 AND QCSL = 0"),
                              {QStringLiteral("B")}),
                  1);
        EXPECT_EQ(snapshot(t.db(), QStringLiteral("Kc_kczz")), ledgerBefore);

        // Approving again writes a fresh voucher under the same number.
        postDocument(t.db(), lx, true, doc.number);
        EXPECT_TRUE(voucher(t.db(), doc.number));
    }
}

TEST(ClsSH, ReversalWithoutItsRowInsertsTheNegatedFigures)
{
    for (const char *code : {"XS", "XT", "JH", "JT"}) {
        SCOPED_TRACE(code);
        const QString lx = QString::fromLatin1(code);
        const bool incoming = lx == QLatin1String("XT") || lx == QLatin1String("JH");
        TempDb t;
        makeGoods(t.db(), QStringLiteral("A"));
        DocSpec doc;
        doc.number = lx + QStringLiteral("0000002");
        doc.lines = {line(QStringLiteral("A"), 2.5, money("12.34"))};
        makeDocument(t.db(), lx, doc);

        // Reversal without any earlier approval, into an empty ledger, inserts a row holding the
        // negated movement.
        postDocument(t.db(), lx, false, doc.number);

        const auto r = ledgerRow(t.db(), QStringLiteral("A"));
        ASSERT_TRUE(r);
        // Incoming codes insert LRSL -2.5 and LRJE -12.34; outgoing codes insert LCSL -2.5 and no
        // amount.
        EXPECT_EQ(qtyAt(*r, "LRSL"), incoming ? -2.5 : 0);
        EXPECT_EQ(moneyAt(*r, "LRJE"), incoming ? -money("12.34") : Currency());
        EXPECT_EQ(qtyAt(*r, "LCSL"), incoming ? 0 : -2.5);
        EXPECT_TRUE(moneyAt(*r, "LCJE").isZero());
        // Reversal never writes a voucher, even when it has to insert a ledger row.
        EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 0);
    }
}

// Codes other than the four, and documents without lines, change nothing: not the ledger and
// not a voucher already stored under the number.
TEST(ClsSH, UnknownCodesAndEmptyDocumentsChangeNothing)
{
    TempDb t;
    makeGoods(t.db(), QStringLiteral("A"));
    DocSpec bill;
    bill.number = QStringLiteral("D1");
    bill.lines = {line(QStringLiteral("A"), 1, money("1"))};
    makeSalesBill(t.db(), bill);
    DocSpec empty;
    empty.number = QStringLiteral("D2");
    makeSalesBill(t.db(), empty);
    DocSpec emptyPurchase;
    emptyPurchase.number = QStringLiteral("D3");
    makePurchaseReceipt(t.db(), emptyPurchase);
    // A stale voucher under each number, so the test can show that a posting that does nothing
    // does not delete it either.
    for (const char *n : {"D1", "D2", "D3"})
        t.db().exec(QStringLiteral("INSERT INTO FzCw_Pzk (SYH, PZLX) VALUES (?, '旧')"), {QString::fromLatin1(n)});
    const QString before = booksSnapshot(t.db());

    // Wrong letter case, empty text, a leading space and a fifth code are ignored; D2 and D3 are
    // empty documents of the sales and purchase tables; "none" does not exist.
    const struct {
        const char *code;
        const char *number;
    } calls[] = {{"xs", "D1"}, {"Xs", "D1"}, {"", "D1"},   {" XS", "D1"}, {"SK", "D1"},
                 {"XS", "D2"}, {"XT", "D2"}, {"JH", "D3"}, {"JT", "D3"},  {"XS", "none"}};
    for (const auto &c : calls) {
        for (bool approve : {true, false}) {
            // Each call is tried in both directions and compared with the snapshot straight after
            // it.
            postDocument(t.db(), QString::fromLatin1(c.code), approve, QString::fromLatin1(c.number));
            EXPECT_EQ(booksSnapshot(t.db()), before) << c.code << " " << c.number << " " << approve;
        }
    }
}

// Quotes in every text the posting carries are values, not SQL.
TEST(ClsSH, QuotesInNamesAndKeysPostCorrectly)
{
    TempDb t;
    const QString goods = QStringLiteral("A'1");
    makeGoods(t.db(), goods);
    makeCustomer(t.db(), QStringLiteral("K'1"), QStringLiteral("O'Brien's 商行"));
    DocSpec doc;
    doc.number = QStringLiteral("XS'01");
    doc.partner = QStringLiteral("K'1");
    doc.staffName = QStringLiteral("O'Neil");
    doc.location = QStringLiteral("仓'库");
    doc.total = money("1");
    LineSpec quoted = line(goods, 2, money("1"));
    quoted.spec = QStringLiteral("5'");
    quoted.colour = QStringLiteral("红'");
    quoted.batch = QStringLiteral("B'1");
    quoted.order = QStringLiteral("W'1");
    // Two identical lines share one ledger key, so they give one row with LCSL 2 + 2 = 4.
    doc.lines = {quoted, quoted};
    makeSalesBill(t.db(), doc);

    postDocument(t.db(), QStringLiteral("XS"), true, doc.number);

    ASSERT_EQ(countRows(t.db(), QStringLiteral("Kc_kczz")), 1);
    // The lookup uses every quoted key part, so the row is found only if each part was stored
    // literally.
    const auto r = ledgerRow(t.db(), goods, QStringLiteral("5'"), QStringLiteral("红'"), QStringLiteral("B'1"),
                             QStringLiteral("W'1"), QStringLiteral("仓'库"));
    ASSERT_TRUE(r);
    EXPECT_EQ(qtyAt(*r, "LCSL"), 4);
    const auto v = voucher(t.db(), doc.number);
    ASSERT_TRUE(v);
    // The six-character cut applies to the quoted name as well: it keeps "O'Brie".
    EXPECT_EQ(v->value(QStringLiteral("PZZY")).toString(), QStringLiteral("销售给[O'Brie]"));
    EXPECT_EQ(v->value(QStringLiteral("KHBH")).toString(), QStringLiteral("K'1"));
    EXPECT_EQ(v->value(QStringLiteral("JBRY")).toString(), QStringLiteral("O'Neil"));
}

// A NULL spec or colour is the empty text: the line finds the row a '' line made (and the
// other way round) instead of adding a new row each time. The location is the header's.
TEST(ClsSH, NullSpecAndColourMatchTheEmptyTextAndLocationComesFromTheHeader)
{
    TempDb t;
    makeGoods(t.db(), QStringLiteral("A"));
    DocSpec first;
    first.number = QStringLiteral("JH1");
    LineSpec nulls = line(QStringLiteral("A"), 3, money("30"));
    // The line's own location is ignored; the row is found under the header's location by the
    // default lookup below.
    nulls.location = QStringLiteral("门店");
    first.lines = {nulls};
    makePurchaseReceipt(t.db(), first);
    DocSpec second;
    second.number = QStringLiteral("JH2");
    LineSpec empties = line(QStringLiteral("A"), 2, money("20"));
    empties.spec = QStringLiteral("");
    empties.colour = QStringLiteral("");
    second.lines = {empties};
    makePurchaseReceipt(t.db(), second);

    postDocument(t.db(), QStringLiteral("JH"), true, first.number);
    postDocument(t.db(), QStringLiteral("JH"), true, second.number);
    postDocument(t.db(), QStringLiteral("JH"), true, first.number); // posts again: the caller's business

    ASSERT_EQ(countRows(t.db(), QStringLiteral("Kc_kczz")), 1);
    const Row r = *ledgerRow(t.db(), QStringLiteral("A"));
    // 3 + 2 + 3 received and 30 + 20 + 30 in amount, all in one row, whether the line's spec was
    // NULL or empty text.
    EXPECT_EQ(qtyAt(r, "LRSL"), 8);
    EXPECT_EQ(moneyAt(r, "LRJE"), money("80"));
    // No NULL spec or colour is ever stored, which is what lets the NULL and empty-text lines meet
    // on one row.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Kc_kczz WHERE SPGG IS NULL OR SPYS IS NULL")).toInt(),
              0);
}

// Quantities move as four decimals, the half away from zero, in the insert as in the update,
// so approving and reversing leaves exactly nothing behind.
TEST(ClsSH, QuantitiesMoveRoundedToFourDecimalsBothWays)
{
    for (const char *code : {"XS", "JH"}) {
        SCOPED_TRACE(code);
        const QString lx = QString::fromLatin1(code);
        const char *column = lx == QLatin1String("XS") ? "LCSL" : "LRSL";
        TempDb t;
        makeGoods(t.db(), QStringLiteral("A"));
        DocSpec doc;
        doc.number = QStringLiteral("D1");
        // 0.12345 is stored as 0.1235: the fifth decimal is a half, rounded away from zero.
        doc.lines = {line(QStringLiteral("A"), 0.12345, money("1"))};
        makeDocument(t.db(), lx, doc);

        postDocument(t.db(), lx, true, doc.number); // insert
        EXPECT_DOUBLE_EQ(qtyAt(*ledgerRow(t.db(), QStringLiteral("A")), column), 0.1235);
        postDocument(t.db(), lx, false, doc.number); // update
        EXPECT_EQ(qtyAt(*ledgerRow(t.db(), QStringLiteral("A")), column), 0);
        postDocument(t.db(), lx, true, doc.number); // update
        EXPECT_DOUBLE_EQ(qtyAt(*ledgerRow(t.db(), QStringLiteral("A")), column), 0.1235);

        // Emptying the ledger sends the next reversal down the insert path.
        t.db().exec(QStringLiteral("DELETE FROM Kc_kczz"));
        postDocument(t.db(), lx, false, doc.number); // insert of the negated quantity
        // The negated quantity rounds away from zero as well, to -0.1235, so the approval that
        // follows brings the row to exactly 0.
        EXPECT_DOUBLE_EQ(qtyAt(*ledgerRow(t.db(), QStringLiteral("A")), column), -0.1235);
        postDocument(t.db(), lx, true, doc.number);
        EXPECT_EQ(qtyAt(*ledgerRow(t.db(), QStringLiteral("A")), column), 0);
    }
}

TEST(ClsSH, VoucherOfAPartnerMissingFromTheMasterFile)
{
    TempDb t;
    makeGoods(t.db(), QStringLiteral("A"));
    DocSpec doc;
    doc.number = QStringLiteral("JT1");
    // The partner code exists in no master file, so there is no name to put in the memo.
    doc.partner = QStringLiteral("GONE");
    doc.date = QVariant();
    // A tiny negative total is carried unchanged to the debit side of a JT voucher.
    doc.total = money("-0.0001");
    doc.lines = {line(QStringLiteral("A"), 1, money("1"))};
    makePurchaseReturn(t.db(), doc);

    postDocument(t.db(), QStringLiteral("JT"), true, doc.number);

    const auto v = voucher(t.db(), doc.number);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value(QStringLiteral("PZZY")).toString(), QStringLiteral("退货给[]"));
    EXPECT_EQ(v->value(QStringLiteral("KHBH")).toString(), QStringLiteral("GONE"));
    // A NULL document date leaves the voucher date NULL.
    EXPECT_TRUE(v->value(QStringLiteral("RQ")).isNull());
    EXPECT_EQ(moneyAt(*v, "JFHJ"), money("-0.0001"));
}

TEST(ClsSH, RefusesToRunOutsideATransaction)
{
    TempDb t;
    makeGoods(t.db(), QStringLiteral("A"));
    DocSpec doc;
    doc.number = QStringLiteral("XS1");
    doc.lines = {line(QStringLiteral("A"), 1, money("1"))};
    makeSalesBill(t.db(), doc);
    const QString before = booksSnapshot(t.db());

    // Outside a transaction a known code throws before anything is written.
    EXPECT_THROW(clsSH(t.db()).SH(QStringLiteral("XS"), true, doc.number), std::logic_error);
    EXPECT_EQ(booksSnapshot(t.db()), before);
    // An unknown code stays a no-op even there.
    EXPECT_NO_THROW(clsSH(t.db()).SH(QStringLiteral("xs"), true, doc.number));
}

TEST(ClsSH, LedgerRowWritesTakeTheirLocationAndPeriod)
{
    TempDb t;
    clsSH ledger(t.db());
    // Fields not named in the initializer keep LedgerKey's defaults.
    const clsSH::LedgerKey shop{.SPBH = QStringLiteral("A"), .HWMC = QStringLiteral("门店"), .QJ = 0};
    clsSH::LedgerKey closed = shop;
    closed.HWMC = QStringLiteral("仓库");
    closed.QJ = 202611;
    // Direct row writes also require a transaction.
    EXPECT_THROW(ledger.postSale(shop, 1, money("2"), money("2")), std::logic_error);

    Transaction tx(t.db());
    // postSale takes a quantity, an amount and a price: 2, 5 and 2.5, then 1, 3 and 3, give LCSL
    // 3, LCJE 8 and LCDJ 3.
    ledger.postSale(shop, 2, money("5"), money("2.5")); // inserted
    ledger.postSale(shop, 1, money("3"), money("3"));   // added, the last price kept
    // Period 202611 and another location form a separate key, so this becomes a second row.
    ledger.postIn(closed, 4, money("8"));
    ledger.postOut(closed, 1.5);
    tx.commit();

    // Rows are ordered by QJ, so period 0 comes first and period 202611 second.
    const Rows rows =
        t.db().select(QStringLiteral("SELECT QJ, HWMC, SPGG, LCSL, LCJE, LCDJ, LRSL, LRJE FROM Kc_kczz ORDER BY QJ"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toInt(), 0);
    EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("门店"));
    EXPECT_EQ(rows[0].value(2).toString(), QString()); // '' , not NULL
    EXPECT_FALSE(rows[0].value(2).isNull());
    EXPECT_EQ(qtyAt(rows[0], "LCSL"), 3);
    EXPECT_EQ(moneyAt(rows[0], "LCJE"), money("8"));
    EXPECT_EQ(moneyAt(rows[0], "LCDJ"), money("3"));
    EXPECT_EQ(rows[1].value(0).toInt(), 202611);
    EXPECT_EQ(rows[1].value(1).toString(), QStringLiteral("仓库"));
    EXPECT_EQ(qtyAt(rows[1], "LRSL"), 4);
    EXPECT_EQ(moneyAt(rows[1], "LRJE"), money("8"));
    EXPECT_EQ(qtyAt(rows[1], "LCSL"), 1.5);
    // A postOut without an amount leaves LCJE at zero.
    EXPECT_EQ(moneyAt(rows[1], "LCJE"), Currency()); // a document's issue moves the quantity only
}

TEST(ClsSH, AnIssueWithItsAmountMovesBoth)
{
    TempDb t;
    clsSH ledger(t.db());
    const clsSH::LedgerKey key{.SPBH = QStringLiteral("A"), .HWMC = QStringLiteral("仓库"), .QJ = 0};
    // The issue with an amount is refused outside a transaction as well.
    EXPECT_THROW(ledger.postOut(key, 1, money("2")), std::logic_error);

    Transaction tx(t.db());
    ledger.postOut(key, 0.1, money("262143.99")); // inserted
    ledger.postOut(key, 0.2, money("0.01"));      // added, the sum kept to four decimals
    tx.commit();

    const Rows rows = t.db().select(QStringLiteral("SELECT LCSL, LCJE, LCDJ, LRSL FROM Kc_kczz"));
    ASSERT_EQ(rows.size(), 1);
    // The plain double sum 0.1 + 0.2 is not exactly 0.3; the equality holds only because the
    // stored sum is rounded to four decimals.
    EXPECT_EQ(qtyAt(rows[0], "LCSL"), 0.3);
    // 262143.99 + 0.01 sums to 262144 exactly in the amount column.
    EXPECT_EQ(moneyAt(rows[0], "LCJE"), money("262144"));
    // Issuing with an amount sets no unit price.
    EXPECT_EQ(moneyAt(rows[0], "LCDJ"), Currency());
    EXPECT_EQ(qtyAt(rows[0], "LRSL"), 0);
}

// A row is found by its key without letter case, as the key is unique: a movement written in
// other letter case moves the row that stands, untouched columns kept, and adds no second row.
TEST(ClsSH, AMovementInOtherLetterCaseMovesTheRowThatStands)
{
    TempDb t;
    // A stored key in mixed case, with non-zero figures in columns that the later movements do not
    // touch.
    t.db().exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPGG, QCSL, LRSL, LCDJ, FPSL) "
                               "VALUES (0, 'Ab1', '仓库', 'Xl', 5, 1.25, 70000, 2)"));
    clsSH ledger(t.db());
    {
        Transaction tx(t.db());
        // A receipt keyed aB1/xL adds 0.75 to the stored 1.25 (giving 2) and sets LRJE to 3.
        ledger.postIn({.SPBH = QStringLiteral("aB1"), .HWMC = QStringLiteral("仓库"), .SPGG = QStringLiteral("xL")},
                      0.75, money("3"));
        // A sale keyed AB1/XL moves the same row and replaces the stored LCDJ of 70000 with 9.
        ledger.postSale({.SPBH = QStringLiteral("AB1"), .HWMC = QStringLiteral("仓库"), .SPGG = QStringLiteral("XL")},
                        1, money("9"), money("9"));
        tx.commit();
    }
    const Rows rows =
        t.db().select(QStringLiteral("SELECT SPBH, SPGG, QCSL, LRSL, LRJE, LCSL, LCJE, LCDJ, FPSL FROM Kc_kczz"));
    ASSERT_EQ(rows.size(), 1);
    // The stored letter case of the key is kept, not the case of either movement.
    EXPECT_EQ(rows[0].value(0).toString(), QStringLiteral("Ab1"));
    EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("Xl"));
    EXPECT_EQ(qtyAt(rows[0], "QCSL"), 5);
    EXPECT_EQ(qtyAt(rows[0], "LRSL"), 2);
    EXPECT_EQ(moneyAt(rows[0], "LRJE"), money("3"));
    EXPECT_EQ(qtyAt(rows[0], "LCSL"), 1);
    EXPECT_EQ(moneyAt(rows[0], "LCJE"), money("9"));
    EXPECT_EQ(moneyAt(rows[0], "LCDJ"), money("9"));
    // The opening quantity and FPSL survive both movements unchanged.
    EXPECT_EQ(qtyAt(rows[0], "FPSL"), 2);
}

TEST(ClsSH, ProgramStateKeepsOnePostingObject)
{
    TempApp app;
    // The state holds no posting object until one is asked for.
    EXPECT_FALSE(app.state().Cls_SH);
    clsSH &first = Cls_SH(app.state());
    // The second call returns the object created by the first, and the state owns it.
    EXPECT_EQ(&Cls_SH(app.state()), &first);
    EXPECT_EQ(app.state().Cls_SH.get(), &first);
}
