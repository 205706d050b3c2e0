/*
 * Tests how TillConfiguration turns the rows of XSPOS_Sysxx into TillSettings, how it numbers
 * receipts from XSPOS_SZ, how it reads currencies from XSPOS_HB and how it reads rights from
 * FzUserQx. settingsFrom, FormatBh and TillRights are tested on rows and values built in memory.
 * The other tests use TillFixture, whose SetUp runs Ini_PosSys, so the rows loaded at start exist
 * before a test changes the tables under them. PaymentCurrencies is fed from config.currencies()
 * and then stepped with next().
 */
#include "pos/tillconfiguration.h"
#include "tillfixtures.h"

#include "core/database.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Builds one settings row by hand so settingsFrom can be tested without a database; with no text
// given, SYSTEXT stays a null QString, which is what the empty-text checks compare against.
PosSettingRow row(const QString &name, const QVariant &value, const QString &text = QString())
{
    PosSettingRow r;
    r.SYSID = name;
    r.SYSVAL = value;
    r.SYSTEXT = text;
    return r;
}

// With no rows the title stays unset rather than empty, every name from textNames() reads as a
// null string, and the paper falls back to 100 wide and 140 long.
TEST(TillSettings, EmptyTableKeepsTheCaptionAndGivesEmptyTextsAndTheDefaultPaper)
{
    const TillSettings s = TillConfiguration::settingsFrom({});
    EXPECT_FALSE(s.title.has_value());
    for (const QString &name : TillSettings::textNames())
        EXPECT_EQ(s.text(name), QString()) << name.toStdString();
    EXPECT_EQ(s.Sng_Dykd, 100);
    EXPECT_EQ(s.Sng_Dycd, 140);
}

TEST(TillSettings, PaperSizesFallBackWhenNotAboveZero)
{
    struct Case {
        QVariant value;
        double width;
        double length;
    };
    // Each value goes into both the 打印宽度 and 打印长度 rows. Zero, a negative value and a null value
    // give the defaults 100 and 140, while a positive value, fraction included, is used for both,
    // e.g. 57.5 gives 57.5 by 57.5.
    const Case cases[] = {
        {.value = 0, .width = 100, .length = 140},          {.value = -5, .width = 100, .length = 140},
        {.value = QVariant(), .width = 100, .length = 140}, {.value = 80, .width = 80, .length = 80},
        {.value = 57.5, .width = 57.5, .length = 57.5},
    };
    for (const Case &c : cases) {
        const TillSettings s =
            TillConfiguration::settingsFrom({row(q("打印宽度"), c.value), row(q("打印长度"), c.value)});
        EXPECT_EQ(s.Sng_Dykd, c.width) << c.value.toString().toStdString();
        EXPECT_EQ(s.Sng_Dycd, c.length) << c.value.toString().toStdString();
    }
}

TEST(TillSettings, TextsAreKeptAsReadAndTheLastRowOfANameWins)
{
    // The rows are a blank 问候语, a padded 标题, two 结束语1 rows and a row 其他 that has a number as well
    // as a text.
    const TillSettings s = TillConfiguration::settingsFrom({
        row(q("问候语"), QVariant(), q("   ")),
        row(q("标题"), QVariant(), q(" 第一 ")),
        row(q("结束语1"), QVariant(), q("谢谢")),
        row(q("结束语1"), QVariant(), q("再见 ")),
        row(q("其他"), 5, q("x")),
    });
    EXPECT_EQ(s.text(q("问候语")), q("   ")); // a blank text stays blank
    // The title keeps its surrounding blanks, so texts are not trimmed on reading.
    EXPECT_EQ(s.title, q(" 第一 "));
    // Of the two 结束语1 rows the later one, "再见 ", replaces the first.
    EXPECT_EQ(s.text(q("结束语1")), q("再见 "));
    EXPECT_EQ(s.text(q("分店名称")), QString());
    // Only 问候语 and 结束语1 land in texts; 标题 goes to title, and 其他 is not among the names that are
    // kept.
    EXPECT_EQ(s.texts.size(), 2);
}

// db() is called on the TillFixture base, which is fully built before this member is initialised,
// so config always sees the fixture's database.
class TillConfigurationDb : public TillFixture {
protected:
    TillConfiguration config{db()};
};

TEST_F(TillConfigurationDb, SettingsAreTheRowsLoadedAtStartWithTheirValuesOfNow)
{
    // Loaded at program start (the fixture), then changed, removed and added.
    db().exec(q("UPDATE XSPOS_Sysxx SET SYSTEXT = '新标题' WHERE SYSID = '标题'"));
    // With 打印长度 gone, Sng_Dycd takes its default of 140 even though a value was loaded at start.
    db().exec(q("DELETE FROM XSPOS_Sysxx WHERE SYSID = '打印长度'"));
    db().exec(q("DELETE FROM XSPOS_Sysxx WHERE SYSID = '分店地址'"));
    // 分店地址 is deleted and entered again as a new row, so a match on it has to go by name and not
    // by the row that was loaded.
    db().exec(q("INSERT INTO XSPOS_Sysxx (SYSID, SYSTEXT) VALUES ('分店地址', '新地址')"));
    // Rs_PosSys holds the rows loaded in SetUp; readSettings gives their names the values the
    // table holds now.
    const TillSettings s = config.readSettings(app.state().Rs_PosSys);
    EXPECT_EQ(s.title, q("新标题"));
    EXPECT_EQ(s.Sng_Dycd, 140); // removed: the default
    EXPECT_EQ(s.Sng_Dykd, 100);
    EXPECT_EQ(s.text(q("问候语")), q("欢迎光临"));
    // A row of a name that was loaded counts with its value of now; the till does not see
    // rows of names it did not load.
    EXPECT_EQ(s.text(q("分店地址")), q("新地址"));
}

TEST_F(TillConfigurationDb, ReceiptNumberOfTheMachine)
{
    struct Case {
        qint64 lsdh;
        const char *number;
        bool overflow;
    };
    // LSDH holds the last number used, and the receipt gets LSDH + 1 padded to nine digits after
    // the prefix, e.g. 41 gives LS000000042. At 999999999 the next number would need ten digits,
    // so the overflow text follows the prefix and overflow is set.
    const Case cases[] = {
        {.lsdh = 0, .number = "LS000000001", .overflow = false},
        {.lsdh = 41, .number = "LS000000042", .overflow = false},
        {.lsdh = 999999998, .number = "LS999999999", .overflow = false},
        {.lsdh = 999999999, .number = "LS溢出编号", .overflow = true},
    };
    for (const Case &c : cases) {
        // Each case rewrites the counter of the LS row before GetLsdh reads it.
        db().exec(q("UPDATE XSPOS_SZ SET LSDH = ? WHERE LSQZ = 'LS'"), {c.lsdh});
        const TillReceiptNumber n = config.GetLsdh(q("LS"));
        EXPECT_EQ(n.number, q(c.number)) << c.lsdh;
        EXPECT_EQ(n.overflow, c.overflow) << c.lsdh;
        EXPECT_EQ(n.machine, q("LS"));
    }
    // The machine code becomes the stored one; its number uses the code trimmed.
    db().exec(q("INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('ab ', 6)"));
    // The row 'ab ' is found although the code asked for is in capitals; 6 + 1 gives ab000000007
    // with the blank trimmed, while machine keeps the stored 'ab '.
    const TillReceiptNumber n = config.GetLsdh(q("AB "));
    EXPECT_EQ(n.number, q("ab000000007"));
    EXPECT_EQ(n.machine, q("ab "));
    // No row: no number, the code stays.
    const TillReceiptNumber none = config.GetLsdh(q("X1"));
    EXPECT_EQ(none.number, QString());
    EXPECT_EQ(none.machine, q("X1"));
}

TEST(TillFormatBh, PadsOrOverflows)
{
    // overflow starts true so the first check shows that a number which fits clears the flag.
    bool overflow = true;
    EXPECT_EQ(TillConfiguration::FormatBh(42, 9, &overflow), q("000000042"));
    EXPECT_FALSE(overflow);
    // 1234567890 has ten digits, more than the width of nine, so the overflow text comes back in
    // place of a number.
    EXPECT_EQ(TillConfiguration::FormatBh(1234567890, 9, &overflow), q("溢出编号"));
    EXPECT_TRUE(overflow);
}

TEST_F(TillConfigurationDb, CurrenciesStepInCodeOrderAndWrapAround)
{
    db().exec(q("DELETE FROM XSPOS_HB"));
    PaymentCurrencies none;
    // Nothing is loaded, so next() has nothing to step to; the name stays empty and the rate 0.
    none.load(config.currencies());
    none.next();
    EXPECT_EQ(none.Str_Hbmc(), QString());
    EXPECT_EQ(none.Sng_Hl(), 0);

    // The rows are inserted out of code order, so the order seen below (甲, 乙, 丙) can only come
    // from sorting on HBDM.
    db().exec(q("INSERT INTO XSPOS_HB (HBDM, HBMC, HL) VALUES ('C', '丙', 0.125), ('A', '甲', 1), ('B', '乙', 6.5)"));
    PaymentCurrencies c;
    c.load(config.currencies());
    QStringList seen{c.Str_Hbmc()};
    // From 甲 four steps go to 乙, 丙, back round to 甲 and on to 乙, whose rate is 6.5.
    for (int i = 0; i < 4; ++i) {
        c.next();
        seen.append(c.Str_Hbmc());
    }
    EXPECT_EQ(seen, (QStringList{q("甲"), q("乙"), q("丙"), q("甲"), q("乙")}));
    EXPECT_EQ(c.Sng_Hl(), 6.5);
    // Loading again makes the first current; an empty table then keeps the last shown.
    c.load(config.currencies());
    EXPECT_EQ(c.Str_Hbmc(), q("甲"));
    c.next();
    // An empty load leaves 乙, the currency shown before it, as the current one.
    c.load({});
    EXPECT_EQ(c.Str_Hbmc(), q("乙"));
}

TEST_F(TillConfigurationDb, RightsFollowTheQueryColumnOfTheGroupsRows)
{
    // SecCX 0 refuses a right, 2 grants it, and -1 makes setRight delete the row.
    setRight(db(), q("零售退货"), 0);
    setRight(db(), q("零售折扣输入"), 2);
    setRight(db(), q("零售付款币种输入"), -1);
    const TillRights r = config.IniQx(q("System"));
    EXPECT_FALSE(r.granted(TillRight::Return));
    EXPECT_TRUE(r.granted(TillRight::Discount));
    EXPECT_FALSE(r.granted(TillRight::Currency)); // no row refuses
    // 零售小票打印 is left as the fixture wrote it, so that right stays granted.
    EXPECT_TRUE(r.granted(TillRight::PrintReceipt));
    // A later row of one name (by SXH) wins.
    db().exec(q("INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX) VALUES ('系统管理员组', '零售退货', 99, 1)"));
    EXPECT_TRUE(config.IniQx(q("System")).granted(TillRight::Return));
    // An operator who is not on file has no rights.
    const TillRights nobody = config.IniQx(q("nobody"));
    // Count is the number of rights, and each index is cast to TillRight so that every right is
    // checked.
    for (int i = 0; i < TillRights::Count; ++i)
        EXPECT_FALSE(nobody.granted(TillRight(i)));
}

TEST(TillRightsFlags, OnlyTheNineNamesCount)
{
    TillRights r;
    // SetQx matches names exactly: 销货单 is not one of the rights, and the name with a trailing
    // blank changes nothing.
    r.SetQx(q("零售小票打印"), 1);
    r.SetQx(q("销货单"), 1);
    r.SetQx(q("零售小票打印 "), 0); // not the name
    EXPECT_TRUE(r.granted(TillRight::PrintReceipt));
    r.SetQx(q("零售小票打印"), 0);
    EXPECT_FALSE(r.granted(TillRight::PrintReceipt));
}

} // namespace
