/*
 * Tests the till session's key handling, its goods look-ups and its clock text against a test
 * database. The TillKeys fixture adds goods, a salesperson and a customer, and each test calls
 * start() before pressing keys. key() passes a key and the typed text and returns what stays in
 * the input line. The tests then check the receipt's labels and lines and what the recording host
 * was asked to show, ask or count. A few tests call TillLookups or TillSession's static formatters
 * directly, with no running till.
 */
#include "pos/tilllookups.h"
#include "pos/tillsession.h"
#include "tillfixtures.h"

#include "core/database.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Expected with no icon each time a typed bar code or goods code matches no goods.
const QString NotFound = q("无此商品编号，请重新录入");

class TillKeys : public TillFixture {
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        // The last argument is A01's discount: after a scan its line shows ZK 90 and its net price
        // is 12.50 at 90 %.
        addGoods(db(), q("A01"), q("690001"), q("12.50"), 90);
        addGoods(db(), q("B02"), q("690002"), q("3.00"));
        // Both codes hold a quote, so finding this goods shows that typed text is matched exactly
        // as typed.
        addGoods(db(), q("Q'1"), q("69'01"), q("1.00")); // a quote in the codes
        db().exec(q("INSERT INTO JcxxZy (GZBH, ZYXM) VALUES ('Z01', '张三')"));
        db().exec(q("INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K01', '李四')"));
    }
};

// Of two goods sharing a bar code the first entered is rung up, also when its bar code was
// corrected later, on either engine.
TEST(TillLookupsTest, ABarCodeOfTwoGoodsFindsTheFirstEntered)
{
    TempDb t;
    addGoods(t.db(), q("Z9"), q("690770"), q("1.00"));
    addGoods(t.db(), q("A1"), q("690777"), q("2.00"));
    // Z9 now shares A1's bar code and was entered first, so the look-up must return Z9 with its
    // new name rather than A1.
    t.db().exec(q("UPDATE BOMPM SET SPTM = '690777', PartName = '改名' WHERE PartNumber = 'Z9'"));
    const auto found = TillLookups(t.db()).goodsByBarCode(q("690777"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->PartNumber, q("Z9"));
    EXPECT_EQ(found->PartName, q("改名"));
}

TEST_F(TillKeys, ANewTillShowsAnEmptySaleReceipt)
{
    db().exec(q("INSERT INTO XSPOS_HB (HBDM, HBMC, HL) VALUES ('AAA', '港币', 0.125)"));
    start();
    // The receipt number is the machine code followed by the machine's counter plus one, padded to
    // nine digits: counter 0 gives LS000000001.
    EXPECT_EQ(till.Label_Xsdh(), q("LS000000001"));
    EXPECT_EQ(till.JQBH, q("LS"));
    EXPECT_EQ(till.Str_Sky(), q("System"));
    EXPECT_EQ(receipt().Label_XSBZ(), q("销售"));
    EXPECT_EQ(receipt().Label_XJJE(), q("0.00"));
    EXPECT_EQ(receipt().Label_ZJJE(), q("0.00"));
    EXPECT_EQ(receipt().Label_ZK(), QString());
    EXPECT_EQ(receipt().Sng_Sl(), 1);
    EXPECT_EQ(receipt().count(), 0);
    EXPECT_EQ(till.currency().Str_Hbmc(), q("港币")); // first by code
    EXPECT_EQ(till.currency().Sng_Hl(), 0.125);
    EXPECT_EQ(till.panel2(), q("F2 提示窗口"));
    EXPECT_EQ(till.panel3(), q("打印状态：开"));
    EXPECT_EQ(till.panel4(), q("收银员：System"));
    EXPECT_EQ(till.settings().title, q("零售收银系统"));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(TillKeys, ReceiptNumberOverflowAndMissingMachine)
{
    // The next number would need a tenth digit, so start() reports the overflow and the label
    // shows the machine code with 溢出编号.
    db().exec(q("UPDATE XSPOS_SZ SET LSDH = 999999999"));
    start();
    EXPECT_EQ(host.messages, QStringList{msg(q("编号溢出"), MessageIcon::None)});
    EXPECT_EQ(till.Label_Xsdh(), q("LS溢出编号"));

    // With no machine row, F8 starts a receipt without a number, and goods can still be rung up on
    // it.
    db().exec(q("DELETE FROM XSPOS_SZ"));
    key(TillKey::F8);
    EXPECT_EQ(till.Label_Xsdh(), QString());
    EXPECT_EQ(key(TillKey::Enter, q("690001")), QString()); // selling goes on
    EXPECT_EQ(receipt().count(), 1);
}

// The discounted unit price is made whole only when 分销系统 is on, by its mode, as a document
// line's price is; otherwise it is the list price × the discount in cents.
TEST_F(TillKeys, UnitPricesAreMadeWholeOnlyWhenTheShopSaysSo)
{
    addGoods(db(), q("K9"), q("690009"), q("3.50")); // the cola
    struct Case {
        bool whole;
        int mode;
        const char *barCode;
        const char *net, *allowance;
    };
    // Label_ZK is the list price less the net price, so it goes negative when rounding raises the
    // price: 3.50 made 4.00 gives -0.50. The mode matters only while Bo_SysFx is on.
    const Case cases[] = {
        {.whole = false, .mode = 0, .barCode = "690009", .net = "3.50", .allowance = "0.00"},
        {.whole = false, .mode = 1, .barCode = "690009", .net = "3.50", .allowance = "0.00"},
        {.whole = true, .mode = 0, .barCode = "690009", .net = "4.00", .allowance = "-0.50"},
        {.whole = true, .mode = 2, .barCode = "690009", .net = "3.00", .allowance = "0.50"},
        // 12.50 at 90 %: 11.25 to the cent, else 11 (half away) or 12 (up).
        {.whole = false, .mode = 0, .barCode = "690001", .net = "11.25", .allowance = "1.25"},
        {.whole = true, .mode = 0, .barCode = "690001", .net = "11.00", .allowance = "1.50"},
        {.whole = true, .mode = 1, .barCode = "690001", .net = "12.00", .allowance = "0.50"},
    };
    for (const Case &c : cases) {
        app.state().Bo_SysFx = c.whole;
        app.state().Int_QzFs = c.mode;
        // Each case starts the till again, so it scans onto an empty receipt and Label_ZJJE is
        // that one line's net.
        start();
        key(TillKey::Enter, q(c.barCode));
        const std::string label = std::to_string(c.whole) + " " + std::to_string(c.mode) + " " + c.barCode;
        EXPECT_EQ(receipt().Label_ZJJE(), q(c.net)) << label;
        EXPECT_EQ(receipt().Label_ZK(), q(c.allowance)) << label;
    }
}

TEST_F(TillKeys, PrintStateFollowsTheReceiptPrintRight)
{
    // Any right value above zero turns printing on; 0 and -1 both turn it off.
    for (const auto &[secCX, text] : {std::pair{1, "打印状态：开"}, std::pair{2, "打印状态：开"},
                                      std::pair{0, "打印状态：关"}, std::pair{-1, "打印状态：关"}}) {
        setRight(db(), q("零售小票打印"), secCX);
        start();
        EXPECT_EQ(till.panel3(), q(text)) << secCX;
    }
}

TEST_F(TillKeys, BarCodeAndGoodsCodeEntries)
{
    start();
    // Blank text is not looked up: no message follows, and the text stays in the line.
    EXPECT_EQ(key(TillKey::Enter, q("   ")), q("   ")); // blank: nothing, the text stays
    EXPECT_EQ(key(TillKey::Enter, q("690001")), QString());
    // A second scan of the same goods raises that line's quantity instead of adding a line.
    EXPECT_EQ(key(TillKey::Enter, q("690001")), QString());
    ASSERT_EQ(receipt().count(), 1);
    EXPECT_EQ(receipt().lines().at(0).SL, q("2"));
    EXPECT_EQ(receipt().lines().at(0).ZK, q("90"));
    // By code (the keypad − typed last is dropped), letter case ignored: the same line.
    db().exec(q("UPDATE BOMPM SET JG1 = 140000 WHERE PartNumber = 'A01'"));
    // Looking up A01 again reads its price from the database anew: the line shows the new 14.00
    // and quantity 3.
    EXPECT_EQ(key(TillKey::KeypadMinus, q("a01-")), QString());
    ASSERT_EQ(receipt().count(), 1);
    EXPECT_EQ(receipt().lines().at(0).SL, q("3"));
    EXPECT_EQ(receipt().lines().at(0).ZK, q("100"));
    EXPECT_EQ(receipt().lines().at(0).DJ, q("14.00"));
    // Not found: the message, the line cleared, nothing added.
    EXPECT_EQ(key(TillKey::Enter, q("999")), QString());
    EXPECT_EQ(key(TillKey::KeypadMinus, q("X9-")), QString());
    EXPECT_EQ(host.messages, (QStringList{msg(NotFound, MessageIcon::None), msg(NotFound, MessageIcon::None)}));
    // Typed text is looked up as typed: quotes, untrimmed.
    EXPECT_EQ(key(TillKey::Enter, q("69'01")), QString());
    EXPECT_EQ(key(TillKey::KeypadMinus, q("Q'1-")), QString());
    EXPECT_EQ(receipt().count(), 2);
    EXPECT_EQ(receipt().lines().at(1).SL, q("2"));
    host.messages.clear();
    // The leading space is kept, so this finds nothing even though 690002 exists.
    key(TillKey::Enter, q(" 690002"));
    EXPECT_EQ(host.messages, QStringList{msg(NotFound, MessageIcon::None)});
    // An empty line: keypad − does nothing.
    host.messages.clear();
    EXPECT_EQ(key(TillKey::KeypadMinus, QString()), QString());
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(TillKeys, QuantityAndDiscountKeysKeepTheTextOnAnEmptyReceipt)
{
    start();
    EXPECT_EQ(key(TillKey::KeypadMultiply, q("3*")), q("3*"));
    EXPECT_EQ(key(TillKey::F9, q("85")), q("85"));
    EXPECT_EQ(key(TillKey::F10, q("85.5")), QString());
    key(TillKey::Enter, q("690002"));
    EXPECT_EQ(key(TillKey::KeypadMultiply, q("3*")), QString());
    EXPECT_EQ(receipt().lines().at(0).SL, q("3"));
    // A bare * sets the current line's quantity back to 1.
    EXPECT_EQ(key(TillKey::KeypadMultiply, q("*")), QString());
    EXPECT_EQ(receipt().lines().at(0).SL, q("1"));
    EXPECT_EQ(key(TillKey::F9, QString()), QString()); // nothing typed: 0, a free line
    EXPECT_EQ(receipt().lines().at(0).JE, q("0.00"));
    // An out-of-range discount is refused with a warning, and the line keeps the 0 set just
    // before.
    key(TillKey::F9, q("99999"));
    EXPECT_EQ(host.messages, QStringList{msg(q("数值超出范围"), MessageIcon::Exclamation)});
    EXPECT_EQ(receipt().lines().at(0).ZK, q("0"));
    // F10 queues a Tab.
    QString input = q("80");
    EXPECT_TRUE(till.KeyUp(TillKey::F10, input));
    EXPECT_EQ(receipt().lines().at(0).ZK, q("80"));
}

TEST_F(TillKeys, RefusedKeys)
{
    setRight(db(), q("零售退货"), 0);
    setRight(db(), q("零售折扣输入"), -1);
    setRight(db(), q("零售营业员输入"), 0);
    setRight(db(), q("零售付款币种输入"), 0);
    start();
    key(TillKey::Enter, q("690001"));
    const QString noRight = msg(q("用户无此权限"), MessageIcon::Information);
    // Each refused key shows the same no-right message; F11, F9 and F10 keep the typed text.
    EXPECT_EQ(key(TillKey::F11, q("x")), q("x"));
    EXPECT_EQ(receipt().Label_XSBZ(), q("销售"));
    EXPECT_EQ(key(TillKey::F9, q("50")), q("50"));
    QString input = q("50");
    EXPECT_FALSE(till.KeyUp(TillKey::F10, input));
    EXPECT_EQ(input, q("50"));
    EXPECT_EQ(key(TillKey::F12), QString());
    EXPECT_EQ(key(TillKey::KeypadDivide, q("Z01/")), QString()); // cleared all the same
    EXPECT_EQ(receipt().Label_GZBH(), QString());
    // One message for each of the five refused keys: F11, F9, F10, F12 and keypad /.
    EXPECT_EQ(host.messages, QStringList(5, noRight));
    EXPECT_EQ(receipt().lines().at(0).ZK, q("90"));
    // The keys open to everyone still work: void.
    key(TillKey::F8);
    EXPECT_EQ(receipt().count(), 0);
}

TEST_F(TillKeys, ARightRemovedSinceTheLastStartUpIsRefused)
{
    start();
    ASSERT_TRUE(till.rights().granted(TillRight::Return));
    setRight(db(), q("零售退货"), -1);
    // Rights are read at start-up, so only this second start() sees the removed right.
    start();
    EXPECT_FALSE(till.rights().granted(TillRight::Return));
}

TEST_F(TillKeys, SalespersonCardReturnAndVoid)
{
    start();
    key(TillKey::Enter, q("690001"));
    EXPECT_EQ(key(TillKey::KeypadDivide, q("Z01/")), QString());
    EXPECT_EQ(receipt().Label_GZBH(), q("Z01"));
    EXPECT_EQ(receipt().Label_YYY(), q("张三"));
    // An unknown salesperson clears both labels without a message.
    key(TillKey::KeypadDivide, q("Z02/"));
    EXPECT_EQ(receipt().Label_GZBH(), QString());
    EXPECT_EQ(receipt().Label_YYY(), QString());
    EXPECT_TRUE(host.messages.isEmpty());

    // F6 asks the host to confirm the customer; the card is set only when the host answers yes.
    EXPECT_EQ(key(TillKey::F6, q("K01")), QString());
    EXPECT_EQ(host.questions, QStringList{q("请核对号码：\r      编号：K01\r      姓名：李四\r")});
    EXPECT_EQ(receipt().Label_Card(), q("K01"));
    host.answer = false;
    key(TillKey::F6, q("K01"));
    EXPECT_EQ(receipt().Label_Card(), QString());
    // An unregistered customer is reported, and no question is asked.
    key(TillKey::F6, q("K99"));
    EXPECT_EQ(host.messages, QStringList{msg(q("此客户尚未登记 !!!"), MessageIcon::Information)});

    // F11 switches between 销售 and 退货 on each press.
    key(TillKey::F11);
    EXPECT_EQ(receipt().Label_XSBZ(), q("退货"));
    key(TillKey::F11);
    EXPECT_EQ(receipt().Label_XSBZ(), q("销售"));
    key(TillKey::F11);
    key(TillKey::KeypadDivide, q("Z01/"));
    host.answer = true;
    key(TillKey::F6, q("K01"));
    // F8 voids the receipt: lines, return mode, salesperson, card and totals reset.
    EXPECT_EQ(key(TillKey::F8, q("typed")), q("typed")); // the input line keeps its text
    EXPECT_EQ(receipt().count(), 0);
    EXPECT_EQ(receipt().Label_XSBZ(), q("销售"));
    EXPECT_EQ(receipt().Label_GZBH(), QString());
    EXPECT_EQ(receipt().Label_Card(), QString());
    EXPECT_EQ(receipt().Label_XJJE(), q("0.00"));
    EXPECT_EQ(receipt().Label_ZK(), QString());
}

TEST_F(TillKeys, CurrencyIsKeptAcrossReceiptsAndFirstAgainAfterVoid)
{
    db().exec(q("DELETE FROM XSPOS_HB"));
    db().exec(q("INSERT INTO XSPOS_HB (HBDM, HBMC, HL) VALUES ('A', '甲', 1), ('B', '乙', 2), ('C', '丙', 3)"));
    start();
    QStringList seen;
    // F12 steps through the currencies in code order and wraps from the last back to the first: 乙,
    // 丙, 甲, 乙.
    for (int i = 0; i < 4; ++i) {
        key(TillKey::F12);
        seen.append(till.currency().Str_Hbmc());
    }
    EXPECT_EQ(seen, (QStringList{q("乙"), q("丙"), q("甲"), q("乙")}));
    // A new receipt after a sale keeps the chosen currency; a void goes back to the first.
    till.NewLsd(); // a settled sale
    EXPECT_EQ(till.currency().Str_Hbmc(), q("乙"));
    key(TillKey::F8);
    EXPECT_EQ(till.currency().Str_Hbmc(), q("甲"));
}

TEST_F(TillKeys, CatalogueDeleteAndPay)
{
    start();
    host.pick.Bo_OK = true;
    // Each picked line adds one unit whatever its quantity, so three B02 lines give quantity 3,
    // and the unknown code gives one message.
    for (const char *code : {"B02", "B02", "gone", "B02"})
        host.pick.lines.append({.code = q(code), .name = {}, .location = {}, .quantity = q("7")});
    EXPECT_EQ(key(TillKey::F5, q("x")), QString());
    ASSERT_EQ(receipt().count(), 1);
    EXPECT_EQ(receipt().lines().at(0).SL, q("3"));
    EXPECT_EQ(host.messages, QStringList{msg(NotFound, MessageIcon::None)});
    host.pick.Bo_OK = false;
    // A cancelled catalogue changes nothing and leaves the typed text.
    EXPECT_EQ(key(TillKey::F5, q("x")), q("x"));

    // The amount due is 3 × 3.00 = 9.00, so paying 10 gives 1.00 change.
    EXPECT_EQ(key(TillKey::KeypadPlus, q("10+")), QString());
    ASSERT_EQ(host.payments.size(), 1);
    EXPECT_EQ(host.payments[0].due, q("9.00"));
    EXPECT_EQ(host.payments[0].paid, q("10.00"));
    EXPECT_EQ(host.payments[0].change, q("1.00"));

    // F7 deletes the only line, leaving a total of 0.00; paying is then refused, and no payment
    // window opens.
    EXPECT_EQ(key(TillKey::F7, q("x")), QString());
    EXPECT_EQ(receipt().Label_ZJJE(), q("0.00"));
    host.messages.clear();
    EXPECT_EQ(key(TillKey::KeypadPlus, q("10+")), QString());
    EXPECT_EQ(host.messages, QStringList{msg(q("请先输入商品编号"), MessageIcon::Information)});
    EXPECT_EQ(host.payments.size(), 1);

    key(TillKey::F2);
    key(TillKey::F3);
    EXPECT_EQ(host.helps, 1);
    EXPECT_EQ(host.logins, 1);
}

TEST(TillClock, HoursMinutesSecondsWithoutLeadingZeros)
{
    // Neither hours, minutes, seconds, months nor days are padded with zeros.
    EXPECT_EQ(TillSession::clockText(QTime(9, 5, 7)), q("9:5:7"));
    EXPECT_EQ(TillSession::clockText(QTime(14, 30, 0)), q("14:30:0"));
    EXPECT_EQ(TillSession::dateText(QDate(2026, 12, 13)), q("2026年12月13日"));
    EXPECT_EQ(TillSession::dateText(QDate(2027, 1, 5)), q("2027年1月5日"));
}

} // namespace

// A control character typed or pasted into the input line is dropped before the look-up, the
// same on both engines (a NUL would fail the statement on one and cut the code on the other).
TEST_F(TillKeys, ControlCharactersInTheInputLineAreDropped)
{
    start();
    const QChar nul(0);
    // The NUL is dropped, leaving 690001, and the keypad − look-up drops ESC, leaving A01; both
    // reach the same line.
    EXPECT_EQ(key(TillKey::Enter, q("6900") + nul + q("01")), QString());
    EXPECT_EQ(key(TillKey::KeypadMinus, q("A0") + QChar(0x1b) + q("1-")), QString());
    ASSERT_EQ(receipt().count(), 1);
    EXPECT_EQ(receipt().lines().at(0).SL, q("2"));
    // What follows the NUL counts: "690001<NUL>9" is not the goods 690001.
    EXPECT_EQ(key(TillKey::Enter, q("690001") + nul + q("9")), QString());
    EXPECT_EQ(receipt().lines().at(0).SL, q("2"));
    EXPECT_EQ(host.messages, QStringList{msg(NotFound, MessageIcon::None)});
}
