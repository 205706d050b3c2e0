#include "pos/tillsettlement.h"
#include "tillfixtures.h"

#include "core/database.h"
#include "core/numbering.h"
#include "support/connectioncutter.h"
#include "support/injectedfault.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

using namespace jxc;
using namespace jxc::test;

namespace {

// A till with three goods, started; sales are rung up through its keys and settled as the
// amount window's Enter settles them.
class Settle : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        addGoods(db(), q("C03"), q("690003"), q("12.00"));
        addGoods(db(), q("A01"), q("690001"), q("9.99"), 85);
        addGoods(db(), q("B02"), q("690002"), q("3.00"));
        db().exec(q("INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K01', '李四')"));
        start();
    }
    void scan(const QString &barCode, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            key(TillKey::Enter, barCode);
    }
    bool settle(const QString &paid = QString()) { return till.PShow_JSLSD({receipt().Label_ZJJE(), paid, QString()}); }
    // The till's connection goes through `cutter`; the fixture's own, returned, stays beside it.
    std::unique_ptr<Database> throughCutter(ConnectionCutter &cutter) { return connectThrough(cutter, app.state()); }
    // The sales stored, and the quantity of C03 sold at the shop, as `server` reads them.
    static int sales(Database &server) { return server.scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(); }
    static double soldC03(Database &server)
    {
        return server.scalar(q("SELECT COALESCE(SUM(LCSL), 0) FROM Kc_kczz WHERE QJ = 0 AND SPBH = 'C03'")).toDouble();
    }
    // Rings up C03 and pays 20.00 (change 8.00) through `cutter`, the sale's commit cut as `cut`
    // says: the till says that it cannot tell whether the sale was stored.
    void payWithCommitCut(ConnectionCutter &cutter, Cut cut)
    {
        scan(q("690003"));
        // The first commit takes the sale's number; the second stores the sale.
        cutter.cutAt("COMMIT", cut, 1);
        EXPECT_FALSE(till.PShow_JSLSD({receipt().Label_ZJJE(), q("20.00"), q("8.00")}));
        EXPECT_TRUE(cutter.hasCut());
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(
            host.messages[0].startsWith(q("与数据库服务器的连接已断开，不能确定数据是否已保存，请检查后再继续")))
            << host.messages[0].toStdString();
    }
    QVariant one(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params); }
    int count(const QString &table) { return one(q("SELECT COUNT(*) FROM ") + table).toInt(); }
    qint64 counter() { return one(q("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toLongLong(); }
    Rows lines(const QString &number)
    {
        return db().select(q("SELECT SPBH, FLH, SL, DJ, HSDJ, ZK, JE, JSHJ, SE, HWMC, SPGG, SPYS FROM Xs_xsdmx "
                             "WHERE XSDH = ? ORDER BY FLH"),
                           {number});
    }
    std::optional<Row> ledger(const QString &goods)
    {
        return db().selectOne(q("SELECT LCSL, LCDJ, LCJE, SPGG, SPYS, SPPC, ZYDH FROM Kc_kczz WHERE QJ = 0 AND HWMC = "
                                "'门店' AND SPBH = ?"),
                              {goods});
    }
};

Currency money(const char *text)
{
    return *Currency::parse(q(text));
}

TEST_F(Settle, ASaleBecomesAnApprovedBillAtTheShopAndLeavesTheTill)
{
    for (const QString &card : {QString(), q("K01")}) {
        scan(q("690003"), 2); // 2 × 12.00
        scan(q("690001"));    // 9.99 at 85 %: 8.4915, to the cent 8.49
        if (!card.isEmpty()) {
            key(TillKey::F6, card);
            ASSERT_EQ(receipt().Label_Card(), card);
        }
        const qint64 before = counter();
        ASSERT_TRUE(settle(q("10"))); // underpaid: settles all the same
        EXPECT_EQ(counter(), before + 1);
        const QString number = till.lastSale();
        EXPECT_EQ(number, q("XS") + FormatBH(before + 1));

        const Row h = *db().selectOne(
            q("SELECT XSZT, XSLB, KHBH, HWMC, KPRQ, HKHJ, SKHJ, JSHJ, XSRY, GZBH, CZRY FROM Xs_xsd WHERE XSDH = ?"),
            {number});
        EXPECT_EQ(h.value(0).toInt(), 1);
        EXPECT_EQ(h.value(1).toInt(), 0);
        EXPECT_EQ(h.value(2).toString(), card.isEmpty() ? q("001") : card);
        EXPECT_EQ(h.value(3).toString(), q("门店"));
        EXPECT_EQ(h.value(4).toString(), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(Currency::fromDb(h.value(5)), money("32.49"));
        EXPECT_EQ(Currency::fromDb(h.value(6)), Currency());
        EXPECT_EQ(Currency::fromDb(h.value(7)), money("32.49"));
        for (int i = 8; i <= 10; ++i)
            EXPECT_TRUE(h.value(i).isNull()); // no salesperson or cashier stored

        const Rows l = lines(number);
        ASSERT_EQ(l.size(), 2);
        Currency sum;
        for (const Row &r : l) {
            EXPECT_EQ(r.value(3), r.value(4));                   // DJ = HSDJ
            EXPECT_EQ(r.value(6), r.value(7));                   // JE = JSHJ
            EXPECT_EQ(Currency::fromDb(r.value(8)), Currency()); // no tax
            EXPECT_EQ(r.value(9).toString(), q("门店"));
            EXPECT_TRUE(r.value(10).isNull() && r.value(11).isNull()); // spec, colour
            sum += Currency::fromDb(r.value(6));
        }
        EXPECT_EQ(sum, money("32.49")); // the header's total is the lines' sum
        EXPECT_EQ(l[0].value(0).toString(), q("A01"));
        EXPECT_EQ(Currency::fromDb(l[0].value(3)), money("8.49"));
        EXPECT_EQ(l[0].value(5).toDouble(), 85);
        EXPECT_EQ(l[1].value(0).toString(), q("C03"));
        EXPECT_EQ(l[1].value(2).toDouble(), 2);
        EXPECT_EQ(Currency::fromDb(l[1].value(6)), money("24.00"));

        // The till starts a new receipt.
        EXPECT_EQ(receipt().count(), 0);
        EXPECT_EQ(receipt().Label_Card(), QString());
    }
    EXPECT_EQ(count(q("FzCw_Pzk")), 0); // no voucher
    EXPECT_EQ(count(q("Xs_xsd")), 2);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(Settle, TheLedgerRowIsMadeOnceThenMovedAndAReturnTakesItBack)
{
    scan(q("690003"), 2);
    ASSERT_TRUE(settle());
    std::optional<Row> r = ledger(q("C03"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toDouble(), 2);
    EXPECT_EQ(Currency::fromDb(r->value(1)), money("12.00"));
    EXPECT_EQ(Currency::fromDb(r->value(2)), money("24.00"));
    for (int i = 3; i <= 6; ++i)
        EXPECT_EQ(r->value(i).toString(), QString()); // '' parts

    // A second sale adds to the row and sets the price of the last sale.
    scan(q("690003"));
    key(TillKey::F9, q("80")); // 12.00 at 80 %: 9.60
    ASSERT_TRUE(settle());
    r = ledger(q("C03"));
    EXPECT_EQ(r->value(0).toDouble(), 3);
    EXPECT_EQ(Currency::fromDb(r->value(1)), money("9.60"));
    EXPECT_EQ(Currency::fromDb(r->value(2)), money("33.60"));
    EXPECT_EQ(one(q("SELECT COUNT(*) FROM Kc_kczz")).toInt(), 1);

    // A return of two lines: negative quantities and amounts, positive prices and discounts.
    scan(q("690003"));
    scan(q("690002"), 2);
    key(TillKey::F11);
    ASSERT_EQ(receipt().Label_XSBZ(), q("退货"));
    ASSERT_TRUE(settle());
    const QString number = till.lastSale();
    const Row h = *db().selectOne(q("SELECT XSLB, HKHJ, JSHJ FROM Xs_xsd WHERE XSDH = ?"), {number});
    EXPECT_EQ(h.value(0).toInt(), 0);
    EXPECT_EQ(Currency::fromDb(h.value(1)), -money("18.00"));
    EXPECT_EQ(Currency::fromDb(h.value(2)), -money("18.00"));
    const Rows l = lines(number);
    ASSERT_EQ(l.size(), 2);
    for (const Row &line : l) {
        EXPECT_LT(line.value(2).toDouble(), 0);
        EXPECT_GT(Currency::fromDb(line.value(3)), Currency());
        EXPECT_GT(Currency::fromDb(line.value(4)), Currency());
        EXPECT_EQ(line.value(5).toDouble(), 100);
        EXPECT_LT(Currency::fromDb(line.value(6)), Currency());
        EXPECT_LT(Currency::fromDb(line.value(7)), Currency());
    }
    r = ledger(q("C03"));
    EXPECT_EQ(r->value(0).toDouble(), 2);
    EXPECT_EQ(Currency::fromDb(r->value(2)), money("21.60"));
    r = ledger(q("B02"));
    EXPECT_EQ(r->value(0).toDouble(), -2);
    EXPECT_EQ(Currency::fromDb(r->value(2)), -money("6.00"));
}

TEST_F(Settle, LinesAreNumberedByGoodsCode)
{
    scan(q("690003"));
    scan(q("690001"));
    scan(q("690002"));
    ASSERT_TRUE(settle());
    const Rows l = lines(till.lastSale());
    ASSERT_EQ(l.size(), 3);
    const QStringList codes{q("A01"), q("B02"), q("C03")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i].value(0).toString(), codes[i]);
        EXPECT_EQ(l[i].value(1).toInt(), i + 1);
    }
}

DocumentLine line(const char *code, const char *price, double discount, std::optional<QString> colour = std::nullopt,
                  std::optional<QString> spec = std::nullopt)
{
    DocumentLine l;
    l.SPBH = q(code);
    l.DJ = money(price);
    l.ZK = discount;
    l.SPYS = colour;
    l.SPGG = spec;
    return l;
}

TEST(TillLineGroups, AgreeingLinesShareANumber)
{
    struct Case {
        const char *what;
        QList<DocumentLine> lines;
        QList<int> groups;
    };
    const QList<Case> cases{
        {"by goods code, not by grid order",
         {line("C", "1", 100), line("A", "1", 100), line("B", "1", 100)},
         {3, 1, 2}},
        {"equal lines share one", {line("A", "1", 100), line("B", "1", 100), line("A", "1", 100)}, {1, 2, 1}},
        {"codes compare ignoring case", {line("a", "1", 100), line("A", "1", 100)}, {1, 1}},
        {"price and discount part lines", {line("A", "2", 100), line("A", "1", 100), line("A", "1", 90)}, {3, 2, 1}},
        {"colour parts lines", {line("A", "1", 100, q("红")), line("A", "1", 100)}, {2, 1}},
        {"spec only sorts",
         {line("A", "1", 100, std::nullopt, q("L")), line("A", "1", 100, std::nullopt, q("M"))},
         {1, 1}},
        {"no lines", {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TillSettlement::lineGroups(c.lines), c.groups) << c.what;
}

TEST_F(Settle, PrintingFollowsTheRightAndAFailedPrintStillClearsTheTill)
{
    // Granted: the receipt prints from what the till and the amount window show.
    scan(q("690002"));
    ASSERT_TRUE(till.PShow_JSLSD({q("3.00"), q("5.00"), q("2.00")}));
    ASSERT_EQ(host.printed.size(), 1);
    const QList<ReceiptText> &texts = host.printed[0];
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const ReceiptText &t) { return t.text == q("    5.00"); }));
    EXPECT_TRUE(
        std::any_of(texts.begin(), texts.end(), [](const ReceiptText &t) { return t.text == q("单号：LS000000001"); }));

    // No printer: stored once, the till cleared, the reason shown.
    host.printProblem = q("本机没有安装打印机，不能打印。");
    scan(q("690002"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(host.messages,
              QStringList{msg(q("小票打印失败：本机没有安装打印机，不能打印。"), MessageIcon::Exclamation)});
    EXPECT_EQ(receipt().count(), 0);
    EXPECT_EQ(count(q("Xs_xsd")), 2);
    EXPECT_EQ(ledger(q("B02"))->value(0).toDouble(), 2);

    // Refused: stored and posted, nothing printed, nothing said.
    host.messages.clear();
    setRight(db(), q("零售小票打印"), 0);
    start();
    scan(q("690002"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(host.printed.size(), 2);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(count(q("Xs_xsd")), 3);
}

// Each settled receipt takes the machine's next receipt number: the till shows it, the receipt
// prints it, and the bill keeps it as its own number (FPHM) under its sales-bill number.
TEST_F(Settle, EachReceiptShowsPrintsAndKeepsItsOwnNumber)
{
    const auto printedNumber = [this](int i) {
        for (const ReceiptText &t : host.printed.at(i))
            if (t.text.startsWith(q("单号：")))
                return t.text;
        return QString();
    };
    QStringList bills;
    for (const char *number : {"LS000000001", "LS000000002"}) {
        EXPECT_EQ(till.Label_Xsdh(), q(number));
        scan(q("690002"));
        ASSERT_TRUE(settle());
        bills << till.lastSale();
        EXPECT_EQ(printedNumber(int(bills.size()) - 1), q("单号：") + q(number));
    }
    EXPECT_EQ(till.Label_Xsdh(), q("LS000000003"));
    EXPECT_EQ(one(q("SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'LS'")).toLongLong(), 2);
    EXPECT_EQ(one(q("SELECT FPHM FROM Xs_xsd WHERE XSDH = ?"), {bills[0]}).toString(), q("LS000000001"));
    EXPECT_EQ(one(q("SELECT FPHM FROM Xs_xsd WHERE XSDH = ?"), {bills[1]}).toString(), q("LS000000002"));
    EXPECT_NE(bills[0], bills[1]);
}

// Two workstations with one machine code both show LS000000001; the one that settles second
// gets the next number. A machine without a row has no number; one too long for the bill's
// column is given and printed but not kept with the bill.
TEST_F(Settle, TwoConnectionsOfOneMachineTakeSuccessiveNumbers)
{
    db().exec(q("INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('KASSE00001', 6)"));
    const auto other = openDatabase(db().path());
    TillSnapshot r;
    r.lines = {{q("690002"), q("B02"), q("B02名"), q("个 "), q("1"), q("3.00"), q("100"), q("3.00")}};
    r.Label_ZJJE = q("3.00");
    r.Label_XSBZ = q("销售");
    r.Label_Xsdh = q("LS000000001");
    struct Case {
        Database *db;
        const char *machine;
        const char *number;
        const char *kept; // nullptr: FPHM stays NULL
    };
    const Case cases[] = {
        {.db = &db(), .machine = "LS", .number = "LS000000001", .kept = "LS000000001"},
        {.db = other.get(), .machine = "LS", .number = "LS000000002", .kept = "LS000000002"},
        {.db = &db(), .machine = "LS", .number = "LS000000003", .kept = "LS000000003"},
        {.db = other.get(), .machine = "NONE", .number = "", .kept = nullptr},
        {.db = &db(), .machine = "KASSE00001", .number = "KASSE00001000000007", .kept = nullptr},
    };
    for (const Case &c : cases) {
        r.machine = q(c.machine);
        const TillSale sale = TillSettlement(*c.db, {}).SaveLsd(r, QDate::currentDate());
        EXPECT_EQ(sale.receipt.number, q(c.number)) << c.number;
        const QVariant kept = one(q("SELECT FPHM FROM Xs_xsd WHERE XSDH = ?"), {sale.XSDH});
        EXPECT_EQ(kept.isNull(), c.kept == nullptr) << c.number;
        if (c.kept) {
            EXPECT_EQ(kept.toString(), q(c.kept));
        }
    }
    EXPECT_EQ(one(q("SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'LS'")).toLongLong(), 3);
    EXPECT_EQ(one(q("SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'KASSE00001'")).toLongLong(), 7);
}

TEST_F(Settle, AFailureStoresAndPostsNothingAndKeepsTheReceipt)
{
    // The second line of any sale fails.
    InjectedFault injected(
        db(), {Write::Insert, q("Xs_xsdmx"), q("(SELECT COUNT(*) FROM Xs_xsdmx WHERE XSDH = NEW.XSDH) >= 1")});
    scan(q("690003"));
    scan(q("690002"));
    const qint64 before = counter();
    EXPECT_FALSE(settle());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith(q("结算未完成，销售没有保存："))) << host.messages[0].toStdString();
    EXPECT_EQ(count(q("Xs_xsd")), 0);
    EXPECT_EQ(count(q("Xs_xsdmx")), 0);
    EXPECT_EQ(count(q("Kc_kczz")), 0);
    EXPECT_EQ(counter(), before + 1); // the number stays spent
    EXPECT_EQ(receipt().count(), 2);
    EXPECT_TRUE(host.printed.isEmpty());
    // The receipt number is not: the till still shows it and the machine's counter is unmoved.
    EXPECT_EQ(one(q("SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'LS'")).toLongLong(), 0);
    EXPECT_EQ(till.Label_Xsdh(), q("LS000000001"));

    // Settling again stores the sale once.
    injected.remove();
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(q("Xs_xsd")), 1);
    EXPECT_EQ(count(q("Xs_xsdmx")), 2);
    EXPECT_EQ(ledger(q("C03"))->value(0).toDouble(), 1);
    EXPECT_EQ(receipt().count(), 0);
}

// The connection ends while the sale's commit is on its way, after the server stored it: the
// till cannot tell, and says so as a warning, never that the sale was not stored (a cashier
// who believed it would settle the sale a second time).
TEST_F(Settle, ASaleWhoseCommitWasCutSaysItIsNotKnownWhetherItWasStored)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = throughCutter(cutter);
    scan(q("690003"));
    // The first commit takes the sale's number; the second stores the sale.
    cutter.cutAt("COMMIT", Cut::AfterAnswer, 1);
    EXPECT_FALSE(settle());
    EXPECT_TRUE(cutter.hasCut());
    ASSERT_EQ(host.messages.size(), 1);
    const QString notKnown = q("与数据库服务器的连接已断开，不能确定数据是否已保存，请检查后再继续");
    EXPECT_TRUE(host.messages[0].startsWith(notKnown + q("\n"))) << host.messages[0].toStdString();
    EXPECT_TRUE(host.messages[0].endsWith(msg(QString(), MessageIcon::Exclamation))) << host.messages[0].toStdString();
    EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 1);
    app.state().Db_Jxc = std::move(own); // the cut connection goes while the cutter is there
}

// A sale whose commit was cut may have been stored or not, and the till cannot tell at once. The
// receipt stays on the till until it has read which: the next payment (keypad +) or void (F8)
// reads it first. A sale found stored is not paid again: the till is cleared as after the sale,
// prints its receipt and says so. One not stored is paid or voided as usual. While the server
// does not answer, the key only says that it still cannot tell.
TEST_F(Settle, AReceiptWhoseCommitWasCutIsFoundOutBeforeItIsPaidAgain)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    struct Case {
        const char *name;
        Cut cut;
        bool stored;    // what the server did with the cut commit
        bool reachable; // whether the server answers at the first key after the cut
        TillKey key;
    };
    const Case cases[] = {
        {.name = "stored, paid again",
         .cut = Cut::AfterAnswer,
         .stored = true,
         .reachable = true,
         .key = TillKey::KeypadPlus},
        {.name = "stored, paid again once the server answers",
         .cut = Cut::AfterAnswer,
         .stored = true,
         .reachable = false,
         .key = TillKey::KeypadPlus},
        {.name = "stored, voided", .cut = Cut::AfterAnswer, .stored = true, .reachable = true, .key = TillKey::F8},
        {.name = "not stored, paid again",
         .cut = Cut::BeforeServer,
         .stored = false,
         .reachable = true,
         .key = TillKey::KeypadPlus},
        {.name = "not stored, paid again once the server answers",
         .cut = Cut::BeforeServer,
         .stored = false,
         .reachable = false,
         .key = TillKey::KeypadPlus},
        {.name = "not stored, voided",
         .cut = Cut::BeforeServer,
         .stored = false,
         .reachable = true,
         .key = TillKey::F8},
    };
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = throughCutter(cutter);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        host.payments.clear();
        host.printed.clear();
        const int salesBefore = sales(*own);
        const double soldBefore = soldC03(*own);
        ASSERT_NO_FATAL_FAILURE(payWithCommitCut(cutter, c.cut));
        EXPECT_EQ(receipt().count(), 1);
        EXPECT_EQ(sales(*own), salesBefore + (c.stored ? 1 : 0));
        const QString number = own->scalar(q("SELECT MAX(XSDH) FROM Xs_xsd")).toString();

        if (!c.reachable) {
            cutter.refuseConnections(true);
            host.messages.clear();
            EXPECT_EQ(key(c.key, q("20")), q("20"));
            EXPECT_TRUE(host.payments.isEmpty());
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_TRUE(host.messages[0].startsWith(
                q("仍不能确定这张小票是否已保存，请在连接恢复后再试：\n与数据库服务器的连接已断开")))
                << host.messages[0].toStdString();
            EXPECT_TRUE(host.messages[0].endsWith(msg(QString(), MessageIcon::Exclamation)));
            // Reading whether it was stored saves nothing, and must not sound as if the sale was not saved.
            EXPECT_FALSE(host.messages[0].contains(q("未能保存"))) << host.messages[0].toStdString();
            EXPECT_EQ(receipt().count(), 1);
            cutter.refuseConnections(false);
        }

        host.messages.clear();
        const QString left = key(c.key, q("20"));
        if (c.stored) {
            EXPECT_EQ(host.messages,
                      QStringList{msg(q("这张小票在连接断开前已经保存（销售单 %1），不再重复保存").arg(number),
                                      MessageIcon::Information)});
            EXPECT_TRUE(host.payments.isEmpty());
            EXPECT_EQ(left, c.key == TillKey::KeypadPlus ? QString() : q("20")); // as after a payment or a void
            EXPECT_EQ(till.lastSale(), number);
            // Printed as the sale was paid, under the receipt number it keeps.
            ASSERT_EQ(host.printed.size(), 1);
            const QList<ReceiptText> &texts = host.printed[0];
            const QString kept = own->scalar(q("SELECT FPHM FROM Xs_xsd WHERE XSDH = ?"), {number}).toString();
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&kept](const ReceiptText &t) { return t.text == q("单号：") + kept; }));
            EXPECT_TRUE(
                std::any_of(texts.begin(), texts.end(), [](const ReceiptText &t) { return t.text == q("   20.00"); }));
        } else {
            EXPECT_TRUE(host.messages.isEmpty());
            EXPECT_TRUE(host.printed.isEmpty());
            EXPECT_EQ(host.payments.size(), c.key == TillKey::KeypadPlus ? 1 : 0);
            if (c.key == TillKey::KeypadPlus) {
                EXPECT_EQ(receipt().count(), 1);
                ASSERT_TRUE(settle(q("20.00")));
            }
        }
        // Stored once, and posted once, unless voided before it was stored.
        const bool once = c.stored || c.key == TillKey::KeypadPlus;
        EXPECT_EQ(sales(*own), salesBefore + (once ? 1 : 0));
        EXPECT_EQ(soldC03(*own), soldBefore + (once ? 1 : 0));
        EXPECT_EQ(receipt().count(), 0);
        EXPECT_FALSE(till.unsure());
    }
    app.state().Db_Jxc = std::move(own); // the cut connection goes while the cutter is there
}

// Settled again at once, as a second confirmation of the amount window would, a receipt whose
// commit was cut after the server stored it is not stored again: the sale's own transaction
// finds it under the number it kept.
TEST_F(Settle, AReceiptWhoseCommitWasCutIsNeverStoredTwice)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = throughCutter(cutter);
    scan(q("690003"));
    cutter.cutAt("COMMIT", Cut::AfterAnswer, 1);
    EXPECT_FALSE(settle());
    EXPECT_TRUE(cutter.hasCut());
    const qint64 numbers = own->scalar(q("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toLongLong();
    host.messages.clear();
    EXPECT_TRUE(settle());
    EXPECT_EQ(host.messages, QStringList{msg(q("这张小票在连接断开前已经保存（销售单 XS0000001），不再重复保存"),
                                             MessageIcon::Information)});
    EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 1);
    EXPECT_EQ(own->scalar(q("SELECT LCSL FROM Kc_kczz WHERE QJ = 0 AND SPBH = 'C03'")).toDouble(), 1);
    EXPECT_EQ(own->scalar(q("SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'LS'")).toLongLong(), 1);
    // No second number was taken either.
    EXPECT_EQ(own->scalar(q("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toLongLong(), numbers);
    EXPECT_EQ(receipt().count(), 0);
    app.state().Db_Jxc = std::move(own);
}

// Left alone after a sale whose commit was cut, the till finds out by itself what became of the
// receipt once the server answers: it reads at once, and again while the server is out of reach,
// and nothing changes on the till meanwhile. A receipt found stored is cleared as after the sale,
// printed and said so; one not stored stays on the till, ready to pay, and the cashier is told.
// While other workstations save without a pause, the lock passed from one to the next, the till
// waits its turn among them and finds out soon all the same, never standing still more than a
// moment; the receipt is stored once.
TEST_F(Settle, ATillLeftAloneAfterACutFindsOutOnceTheServerAnswers)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = throughCutter(cutter);
    for (const WatchLoad &load : WatchLoads) {
        for (const CommitCut &c : CommitCuts) {
            SCOPED_TRACE(std::string(load.name) + ", " + c.name);
            host.messages.clear();
            host.printed.clear();
            const int salesBefore = sales(*own);
            const double soldBefore = soldC03(*own);
            // Out of reach from the cut on: the till's own connection goes on until then (cut in the
            // case before, it is opened again by its next statement, here).
            db().scalar(q("SELECT 1"));
            cutter.refuseConnections(true);
            const int refused = cutter.refusedConnections();
            ASSERT_NO_FATAL_FAILURE(payWithCommitCut(cutter, c.cut));

            // It tries at once and again while the server is out of reach; the till stays as it was.
            ASSERT_TRUE(QTest::qWaitFor([&] { return cutter.refusedConnections() >= refused + 2; }, AnswerMs));
            EXPECT_EQ(host.messages.size(), 1);
            EXPECT_EQ(receipt().count(), 1);
            EXPECT_TRUE(till.unsure());

            EXPECT_EQ(host.changes, 0);
            {
                std::optional<BusyWriters> others;
                if (load.busyWriters > 0)
                    others.emplace(own->path(), load.busyWriters, load.hold);
                const LongestPause pause;
                cutter.refuseConnections(false);
                ASSERT_TRUE(QTest::qWaitFor([this] { return !till.unsure(); }, load.foundWithinMs))
                    << "not found out while other workstations saved " << (others ? others->committed() : 0)
                    << " times";
                EXPECT_LT(pause.ms(), StillAtMostMs);
                if (others) {
                    EXPECT_GT(others->committed(), 0);
                    EXPECT_EQ(others->errors(), QString()) << others->errors().toStdString();
                }
            }
            EXPECT_EQ(host.changes, 1); // the window is told to show the till again
            host.changes = 0;
            ASSERT_EQ(host.messages.size(), 2);
            if (c.stored) {
                const QString number = own->scalar(q("SELECT MAX(XSDH) FROM Xs_xsd")).toString();
                EXPECT_EQ(host.messages[1],
                          msg(q("这张小票在连接断开前已经保存（销售单 %1），不再重复保存").arg(number),
                              MessageIcon::Information));
                EXPECT_EQ(till.lastSale(), number);
                EXPECT_EQ(receipt().count(), 0);
                // Printed as the sale was paid.
                ASSERT_EQ(host.printed.size(), 1);
                const QList<ReceiptText> &texts = host.printed[0];
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                        [](const ReceiptText &t) { return t.text == q("   20.00"); }));
            } else {
                EXPECT_EQ(host.messages[1],
                          msg(q("连接已恢复：这张小票没有保存，可以重新结算"), MessageIcon::Information));
                EXPECT_TRUE(host.printed.isEmpty());
                EXPECT_EQ(receipt().count(), 1);
                EXPECT_EQ(sales(*own), salesBefore);
                ASSERT_TRUE(settle(q("20.00")));
            }
            EXPECT_EQ(sales(*own), salesBefore + 1);
            EXPECT_EQ(soldC03(*own), soldBefore + 1);
            EXPECT_EQ(receipt().count(), 0);
        }
    }
    app.state().Db_Jxc = std::move(own); // the cut connection goes while the cutter is there
}

// A till finding out by itself what became of its receipt waits its turn for the writer lock
// another workstation holds, for as long as that takes, on a connection of its own: the till's
// own sends nothing meanwhile, and the till paints and takes keys, unchanged and silent. Once the
// lock is free it says what it found.
TEST_F(Settle, ATillFindingOutWaitsItsTurnForTheWriterLockAwayFromTheInterface)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = throughCutter(cutter);
    cutter.refuseConnections(true);
    ASSERT_NO_FATAL_FAILURE(payWithCommitCut(cutter, Cut::BeforeServer));
    host.messages.clear();
    {
        WriterLockHolder holder(own->path());
        const quint64 before = db().requestCount();
        const LongestPause pause;
        cutter.refuseConnections(false);
        // Connected again, and queued for its turn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return writerLockWaiters(*own) == 1; }, AnswerMs));
        EXPECT_LT(pause.ms(), StillAtMostMs);
        EXPECT_EQ(db().requestCount(), before);
        EXPECT_FALSE(holder.letGoUnasked()) << "the interface waited for the lock";
        EXPECT_TRUE(till.unsure());
        EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'\n').toStdString();
        EXPECT_EQ(receipt().count(), 1);
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !till.unsure(); }, AnswerMs));
    EXPECT_EQ(host.messages,
              QStringList{msg(q("连接已恢复：这张小票没有保存，可以重新结算"), MessageIcon::Information)});
    EXPECT_EQ(receipt().count(), 1);
    app.state().Db_Jxc = std::move(own); // the cut connection goes while the cutter is there
}

// While the till cannot tell whether its receipt was stored, no key builds on that receipt: a key
// that would change it first finds out, as payment and void do. While the server does not answer
// it says so and changes nothing; once it answers, a receipt found stored is cleared as after the
// sale, the key doing nothing more (what was typed stays in the line), and one not stored is
// changed as usual.
TEST_F(Settle, KeysDoNotBuildOnAReceiptThatMayBeStored)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    db().exec(q("INSERT INTO JcxxZy (GZBH, ZYXM) VALUES ('Z01', '张三')"));
    host.pick = {.Bo_OK = true, .lines = {{.code = q("B02"), .name = {}, .location = {}, .quantity = {}}}};
    struct Key {
        TillKey key;
        const char *typed;
    };
    const Key keys[] = {{TillKey::Enter, "690002"},
                        {TillKey::KeypadMinus, "B02-"},
                        {TillKey::KeypadMultiply, "3"},
                        {TillKey::KeypadDivide, "Z01/"},
                        {TillKey::F3, ""},
                        {TillKey::F5, ""},
                        {TillKey::F6, "K01"},
                        {TillKey::F7, ""},
                        {TillKey::F9, "50"},
                        {TillKey::F10, "90"},
                        {TillKey::F11, ""}};
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = throughCutter(cutter);
    const auto state = [this] {
        const TillReceipt &r = receipt();
        return std::tuple(r.lines(), r.current(), r.Label_ZJJE(), r.Label_Card(), r.Label_GZBH(), r.isReturn(),
                          r.Sng_Zdzk(), r.Sng_Sl());
    };
    for (const CommitCut &c : CommitCuts) {
        SCOPED_TRACE(c.name);
        scan(q("690003"));
        scan(q("690001"));
        cutter.cutAt("COMMIT", c.cut, 1);
        EXPECT_FALSE(settle(q("50")));
        ASSERT_TRUE(till.unsure());
        const int salesBefore = sales(*own);

        cutter.refuseConnections(true);
        const auto before = state();
        for (const Key &k : keys) {
            SCOPED_TRACE(int(k.key));
            host.messages.clear();
            EXPECT_EQ(key(k.key, q(k.typed)), q(k.typed));
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_TRUE(host.messages[0].startsWith(
                q("仍不能确定这张小票是否已保存，请在连接恢复后再试：\n与数据库服务器的连接已断开")))
                << host.messages[0].toStdString();
            EXPECT_TRUE(state() == before);
            EXPECT_TRUE(till.unsure());
        }
        EXPECT_EQ(host.logins, 0);
        EXPECT_TRUE(host.questions.isEmpty());
        EXPECT_TRUE(host.printed.isEmpty());
        cutter.refuseConnections(false);

        host.messages.clear();
        EXPECT_EQ(key(TillKey::Enter, q("690002")), c.stored ? q("690002") : QString());
        EXPECT_FALSE(till.unsure());
        if (c.stored) {
            const QString number = own->scalar(q("SELECT MAX(XSDH) FROM Xs_xsd")).toString();
            EXPECT_EQ(host.messages,
                      QStringList{msg(q("这张小票在连接断开前已经保存（销售单 %1），不再重复保存").arg(number),
                                      MessageIcon::Information)});
            EXPECT_EQ(receipt().count(), 0);
            // Stored as it was paid: its two lines, nothing the keys tried.
            EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsdmx WHERE XSDH = ?"), {number}).toInt(), 2);
            EXPECT_EQ(sales(*own), salesBefore);
        } else {
            EXPECT_TRUE(host.messages.isEmpty());
            EXPECT_EQ(receipt().count(), 3);
            ASSERT_TRUE(settle(q("50")));
            EXPECT_EQ(sales(*own), salesBefore + 1);
        }
        EXPECT_EQ(receipt().count(), 0);
        host.printed.clear();
    }
    app.state().Db_Jxc = std::move(own); // the cut connection goes while the cutter is there
}

// A sale whose commit was cut is known again by what the till stored (its receipt number, made of
// the machine's code and counter, its customer, date, total and lines), never by the sales-bill
// number alone. Cut before the server had it, the receipt keeps the number it took; meanwhile that
// counter is set back (单号设置) and another workstation stores a sale under the number. That sale
// is not the till's: neither finding out by itself nor settling again takes it for the receipt.
// The till says that the receipt was not stored, and the paid sale is stored once, under a number
// of its own. Cut after the server stored it, the sale is still known as the till's, with its
// receipt number kept or without one (a machine code too long for the column).
TEST_F(Settle, ASaleIsKnownByWhatTheTillStoredNotByItsNumberAlone)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    struct Other {
        const char *machine; // the other workstation's till
        const char *goods;   // one of them; C03 is what this till sells, at the same total
    };
    struct Case {
        const char *name;
        const char *machine; // this till's
        Cut cut;
        std::optional<Other> other; // stores a sale under the number kept, after the counter is set back
        bool settleAgain;           // settled again at once, rather than left to find out by itself
    };
    const Case cases[] = {
        {.name = "another till of the same machine, found out by itself",
         .machine = "LS",
         .cut = Cut::BeforeServer,
         .other = Other{.machine = "LS", .goods = "B02"},
         .settleAgain = false},
        {.name = "another till of the same machine, settled again",
         .machine = "LS",
         .cut = Cut::BeforeServer,
         .other = Other{.machine = "LS", .goods = "B02"},
         .settleAgain = true},
        {.name = "another machine selling the same, found out by itself",
         .machine = "LS",
         .cut = Cut::BeforeServer,
         .other = Other{.machine = "A1", .goods = "C03"},
         .settleAgain = false},
        {.name = "stored, found out by itself",
         .machine = "LS",
         .cut = Cut::AfterAnswer,
         .other = std::nullopt,
         .settleAgain = false},
        {.name = "stored without its receipt number, settled again",
         .machine = "KASSE00001",
         .cut = Cut::AfterAnswer,
         .other = std::nullopt,
         .settleAgain = true},
    };
    db().exec(q("INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('A1', 0), ('KASSE00001', 0)"));
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = throughCutter(cutter);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        till.JQBH = q(c.machine);
        till.Form_Load();
        host.messages.clear();
        host.printed.clear();
        const int salesBefore = sales(*own);
        const double soldBefore = soldC03(*own);
        // Out of reach from the cut on: the till's own connection goes on until then (cut in the
        // case before, it is opened again by its next statement, here).
        db().scalar(q("SELECT 1"));
        cutter.refuseConnections(true);
        ASSERT_NO_FATAL_FAILURE(payWithCommitCut(cutter, c.cut));
        const qint64 taken = own->scalar(q("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toLongLong();
        const QString kept = q("XS") + FormatBH(taken);
        QString theirs;
        if (c.other) {
            own->exec(q("UPDATE SysFzBh SET BHZ = ? WHERE QZ = 'XS'"), {taken - 1});
            TillSnapshot r;
            const QString goods = q(c.other->goods);
            const QString price = goods == q("C03") ? q("12.00") : q("3.00");
            r.lines = {{goods + q(" "), goods, goods, q("个 "), q("1"), price, q("100"), price}};
            r.Label_ZJJE = price;
            r.Label_XSBZ = TillReceipt::Sale();
            r.machine = q(c.other->machine);
            theirs = TillSettlement(*own, {}).SaveLsd(r, QDate::currentDate()).XSDH;
            ASSERT_EQ(theirs, kept);
        }
        cutter.refuseConnections(false);

        host.messages.clear();
        const bool stored = !c.other;
        if (c.settleAgain) {
            ASSERT_TRUE(settle(q("20.00")));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([this] { return !till.unsure(); }, AnswerMs));
            if (!stored) {
                EXPECT_EQ(host.messages,
                          QStringList{msg(q("连接已恢复：这张小票没有保存，可以重新结算"), MessageIcon::Information)});
                EXPECT_TRUE(host.printed.isEmpty());
                ASSERT_EQ(receipt().count(), 1);
                host.messages.clear();
                ASSERT_TRUE(settle(q("20.00")));
            }
        }
        if (stored) {
            EXPECT_EQ(host.messages,
                      QStringList{msg(q("这张小票在连接断开前已经保存（销售单 %1），不再重复保存").arg(kept),
                                      MessageIcon::Information)});
            EXPECT_EQ(till.lastSale(), kept);
        } else {
            EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'\n').toStdString();
            EXPECT_NE(till.lastSale(), kept);
            // The other workstation's sale stays as it stored it.
            EXPECT_EQ(own->scalar(q("SELECT SPBH FROM Xs_xsdmx WHERE XSDH = ?"), {theirs}).toString(),
                      q(c.other->goods));
        }
        // The paid sale is stored once, and posted once.
        EXPECT_EQ(
            own->scalar(q("SELECT COUNT(*) FROM Xs_xsdmx WHERE XSDH = ? AND SPBH = 'C03'"), {till.lastSale()}).toInt(),
            1);
        EXPECT_EQ(sales(*own), salesBefore + (stored ? 1 : 2));
        const bool theyTookC03 = c.other && q(c.other->goods) == q("C03");
        EXPECT_EQ(soldC03(*own), soldBefore + (theyTookC03 ? 2 : 1));
        EXPECT_EQ(receipt().count(), 0);
        EXPECT_FALSE(till.unsure());
    }
    app.state().Db_Jxc = std::move(own); // the cut connection goes while the cutter is there
}

// The sale's number is taken in a commit of its own before the sale's transaction begins. When
// only that commit is cut, nothing of the sale was stored, whether or not the number is spent:
// the till says the sale was not saved, keeps the receipt, and settling again stores it once.
TEST_F(Settle, ASaleWhoseNumbersCommitWasCutSaysItWasNotSaved)
{
    if (!onServerEngine())
        GTEST_SKIP() << "only a server connection can be cut";
    ConnectionCutter cutter;
    std::unique_ptr<Database> own = throughCutter(cutter);
    scan(q("690003"));
    const QString notSaved = q("结算未完成，销售没有保存：\n与数据库服务器的连接已断开，数据未能保存\n");
    const std::pair<const char *, Cut> cuts[] = {{"before the server had it", Cut::BeforeServer},
                                                 {"as soon as the server had it", Cut::BeforeAnswer},
                                                 {"after the server did it", Cut::AfterAnswer}};
    for (const auto &[name, cut] : cuts) {
        SCOPED_TRACE(name);
        host.messages.clear();
        cutter.cutAt("COMMIT", cut);
        EXPECT_FALSE(settle());
        EXPECT_TRUE(cutter.hasCut());
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages[0].startsWith(notSaved)) << host.messages[0].toStdString();
        EXPECT_TRUE(host.messages[0].endsWith(msg(QString(), MessageIcon::Critical))) << host.messages[0].toStdString();
        EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 0);
        EXPECT_EQ(receipt().count(), 1);
    }
    host.messages.clear();
    ASSERT_TRUE(settle());
    EXPECT_EQ(own->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 1);
    EXPECT_TRUE(host.messages.isEmpty());
    app.state().Db_Jxc = std::move(own); // the cut connection goes while the cutter is there
}

// A sale that would take the shop's ledger total past what an amount can hold is said as that,
// on either engine, and nothing of it is stored.
TEST_F(Settle, ALedgerTotalPastTheRangeIsSaidAndStoresNothing)
{
    struct Case {
        const char *what;
        qint64 LCJE; // the shop's out amount of C03 before, in ten-thousandths
        bool returned;
    };
    const Case cases[] = {
        {.what = "a sale past the largest amount",
         .LCJE = std::numeric_limits<qint64>::max() - 10000,
         .returned = false},
        {.what = "a return past the smallest amount",
         .LCJE = std::numeric_limits<qint64>::min() + 10000,
         .returned = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(q("DELETE FROM Kc_kczz"));
        db().exec(q("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, LCJE) VALUES (0, 'C03', '门店', ?)"), {c.LCJE});
        host.messages.clear();
        scan(q("690003")); // 12.00
        if (c.returned)
            key(TillKey::F11);
        const qint64 before = counter();
        EXPECT_FALSE(settle());
        EXPECT_EQ(host.messages,
                  QStringList{msg(q("结算未完成，销售没有保存：\n金额超出范围"), MessageIcon::Critical)});
        EXPECT_EQ(count(q("Xs_xsd")), 0);
        EXPECT_EQ(count(q("Xs_xsdmx")), 0);
        EXPECT_EQ(one(q("SELECT LCJE FROM Kc_kczz")).toLongLong(), c.LCJE);
        EXPECT_EQ(one(q("SELECT LCSL FROM Kc_kczz")).toDouble(), 0);
        EXPECT_EQ(one(q("SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'LS'")).toLongLong(), 0);
        EXPECT_EQ(counter(), before + 1); // the number stays spent, as after any failure
        EXPECT_EQ(receipt().count(), 1);  // the receipt stays on the till
        EXPECT_TRUE(host.printed.isEmpty());
        key(TillKey::F8);
    }
}

// A till whose start-up failed, or never ran, has neither its rights nor its settings nor its
// receipt number: it refuses to settle, takes no number and writes nothing. Once a start-up has
// gone through, it settles.
class UnstartedTill : public TillFixture {};

TEST_F(UnstartedTill, SettlingWithoutTheStartUpIsRefusedAndWritesNothing)
{
    addGoods(db(), q("B02"), q("690002"), q("3.00"));
    QStringList failed{QString()}; // none: never started
    failed << tillStartUpTables();
    for (const QString &missing : failed) {
        SCOPED_TRACE(missing.isEmpty() ? std::string("never started") : missing.toStdString());
        RecordingHost seen;
        TillSession s(app.state(), seen);
        s.JQBH = q("LS");
        if (!missing.isEmpty()) {
            MissingTable gone(db(), missing);
            EXPECT_THROW(s.Form_Load(), DbError);
        }
        QString input = q("690002");
        s.KeyUp(TillKey::Enter, input);
        ASSERT_EQ(s.receipt().count(), 1);
        const QVariant counter = db().scalar(q("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'"));

        EXPECT_FALSE(s.PShow_JSLSD({s.receipt().Label_ZJJE(), q("5"), QString()}));
        EXPECT_EQ(seen.messages, QStringList{msg(q("零售窗口设置未能读取，不能结算"), MessageIcon::Exclamation)});
        EXPECT_EQ(db().scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 0);
        EXPECT_EQ(db().scalar(q("SELECT COUNT(*) FROM Xs_xsdmx")).toInt(), 0);
        EXPECT_EQ(db().scalar(q("SELECT COUNT(*) FROM Kc_kczz")).toInt(), 0);
        EXPECT_EQ(db().scalar(q("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")), counter);
        EXPECT_EQ(db().scalar(q("SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'LS'")).toLongLong(), 0);
        EXPECT_TRUE(seen.printed.isEmpty());
        EXPECT_EQ(s.receipt().count(), 1);

        // Loaded at last, the same till settles the same receipt.
        seen.messages.clear();
        s.Form_Load();
        s.KeyUp(TillKey::Enter, input = q("690002"));
        ASSERT_TRUE(s.PShow_JSLSD({s.receipt().Label_ZJJE(), q("10"), QString()}));
        EXPECT_TRUE(seen.messages.isEmpty());
        EXPECT_EQ(seen.printed.size(), 1);
        db().exec(q("DELETE FROM Xs_xsdmx"));
        db().exec(q("DELETE FROM Xs_xsd"));
        db().exec(q("DELETE FROM Kc_kczz"));
        db().exec(q("UPDATE XSPOS_SZ SET LSDH = 0"));
    }
}

// Once the sale is stored, what fails after it (the printer, the read of the next receipt
// number) says so and says the sale was stored; the till is cleared all the same, so that the
// sale is not settled twice.
TEST_F(Settle, AFailureAfterTheSaleIsStoredSaysSoAndClearsTheTill)
{
    struct Case {
        const char *what;
        std::function<void()> whilePrinting;
        const char *said; // what the message starts with
    };
    std::unique_ptr<MissingTable> gone;
    const Case cases[] = {
        {.what = "the printer fails",
         .whilePrinting = [] { throw DbError(DbErrorKind::Other, q("打印机出错")); },
         .said = "小票打印失败：打印机出错"},
        {.what = "the next number cannot be read",
         .whilePrinting = [&] { gone = std::make_unique<MissingTable>(db(), q("XSPOS_SZ")); },
         .said = "销售已保存（XS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        host.whilePrinting = c.whilePrinting;
        scan(q("690002"));
        const int before = count(q("Xs_xsd"));
        EXPECT_TRUE(settle());
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages[0].startsWith(q(c.said))) << host.messages[0].toStdString();
        EXPECT_EQ(count(q("Xs_xsd")), before + 1);
        EXPECT_EQ(receipt().count(), 0);
        gone.reset();
    }
}

TEST_F(Settle, WithoutAProperNumberTheSaleIsRefused)
{
    struct Case {
        const char *what;
        const char *sql;
    };
    for (const Case &c : {Case{"no XS row", "DELETE FROM SysFzBh WHERE QZ = 'XS'"},
                          Case{"counter overflows", "UPDATE SysFzBh SET BHZ = 9999999 WHERE QZ = 'XS'"}}) {
        host.messages.clear();
        db().exec(q(c.sql));
        scan(q("690002"));
        EXPECT_FALSE(settle()) << c.what;
        EXPECT_EQ(host.messages, QStringList{msg(q("销售单编号不可用，不能结算"), MessageIcon::Exclamation)}) << c.what;
        EXPECT_EQ(count(q("Xs_xsd")), 0) << c.what;
        EXPECT_EQ(count(q("Kc_kczz")), 0) << c.what;
        EXPECT_EQ(receipt().count(), 1) << c.what;
    }
}

TEST_F(Settle, OfSeveralShopRowsOfOneGoodsOneTakesTheSale)
{
    for (const char *spec : {"M", "L"})
        db().exec(q("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPGG, LCSL) VALUES (0, 'B02', '门店', ?, 1)"), {q(spec)});
    db().exec(q("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, LCSL) VALUES (202611, 'B02', '门店', 1)")); // closed period
    db().exec(q("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, LCSL) VALUES (0, 'B02', '仓库', 1)"));      // elsewhere
    scan(q("690002"), 3);
    ASSERT_TRUE(settle());
    const Rows rows = db().select(q("SELECT QJ, HWMC, SPGG, LCSL FROM Kc_kczz ORDER BY QJ, HWMC, SPGG"));
    QStringList seen;
    for (const Row &r : rows)
        seen << r.value(0).toString() + u'/' + r.value(1).toString() + u'/' + r.value(2).toString() + u'/' +
                    r.value(3).toString();
    EXPECT_EQ(seen, (QStringList{q("0/仓库//1"), q("0/门店/L/4"), q("0/门店/M/1"), q("202611/门店//1")}));
}

TEST_F(Settle, TwoProcessesSettleFiveHundredReceiptsEach)
{
    const QString path = db().path();
    const qint64 before = counter();
    app.state().Db_Jxc.reset();

    const QString program = QDir(binDir()).filePath(q("test_till_settler"));
    QProcess a, b;
    const QStringList args{jxc::test::databaseArgument(path), q("500")};
    a.start(program, args);
    b.start(program, args);
    ASSERT_TRUE(a.waitForFinished(600000));
    ASSERT_TRUE(b.waitForFinished(600000));
    ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    std::cout << "settler a: " << a.readAllStandardError().trimmed().toStdString()
              << ", settler b: " << b.readAllStandardError().trimmed().toStdString() << '\n';

    const auto check = jxc::test::openDatabase(path);
    QSet<QString> numbers;
    for (QProcess *p : {&a, &b})
        for (const QString &n : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            numbers.insert(n);
    EXPECT_EQ(numbers.size(), 1000);
    EXPECT_EQ(check->scalar(q("SELECT COUNT(*) FROM Xs_xsd")).toInt(), 1000);
    EXPECT_EQ(check->scalar(q("SELECT COUNT(*) FROM Xs_xsdmx")).toInt(), 2000);
    // A settlement the other workstation kept waiting too long is tried again; its number
    // stays spent.
    const qint64 after = check->scalar(q("SELECT BHZ FROM SysFzBh WHERE QZ = 'XS'")).toLongLong();
    EXPECT_GE(after, before + 1000);
    for (const QString &n : numbers)
        EXPECT_LE(n.mid(2).toLongLong(), after);
    // Each receipt sells 1 of G1 and 2 of G2.
    EXPECT_EQ(check->scalar(q("SELECT LCSL FROM Kc_kczz WHERE SPBH = 'G1'")).toDouble(), 1000);
    EXPECT_EQ(check->scalar(q("SELECT LCSL FROM Kc_kczz WHERE SPBH = 'G2'")).toDouble(), 2000);
    EXPECT_EQ(Currency::fromDb(check->scalar(q("SELECT LCJE FROM Kc_kczz WHERE SPBH = 'G2'"))), money("3000"));
    EXPECT_EQ(check->scalar(q("SELECT COUNT(*) FROM Kc_kczz")).toInt(), 2);
    // Both are machine LS: each receipt has its own number and none is skipped.
    EXPECT_EQ(check->scalar(q("SELECT LSDH FROM XSPOS_SZ WHERE LSQZ = 'LS'")).toLongLong(), 1000);
    EXPECT_EQ(check->scalar(q("SELECT COUNT(DISTINCT FPHM) FROM Xs_xsd")).toInt(), 1000);
    EXPECT_EQ(check->scalar(q("SELECT MAX(FPHM) FROM Xs_xsd")).toString(), q("LS000001000"));
}

} // namespace
