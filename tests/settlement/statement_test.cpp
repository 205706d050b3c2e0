// The statement filter, the summary and the detail over one small database per case.
#include "statementfixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// ---- The filter: the text the dialog reads out and the vouchers it selects -------------------

class StatementFilter : public ::testing::Test, protected StatementData {
protected:
    // Adds partner O1, whose name holds a quote, and six vouchers of amount 1, all approved. V6
    // falls after the end date, so the date bound drops it in every case. The memos are picked so
    // that a literal % or _ in a pattern can be told apart from a wildcard: "50% off" against "500
    // off", and "a_b" against "axb".
    void SetUp() override
    {
        // The doubled quote stores the name O'Neil Ltd. V4 belongs to this partner, so the quoting
        // case below has exactly one voucher to find.
        db().exec(q("INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('O1', 'O''Neil Ltd')"));
        add({{.SYH = q("V1"),
              .PZLX = q("销售单"),
              .RQ = day(5),
              .KHBH = q("K01"),
              .amount = q("1"),
              .PZZY = q("abc"),
              .GZBH = q("Z01")},
             {.SYH = q("V2"),
              .PZLX = q("收款单"),
              .RQ = day(6),
              .KHBH = q("K02"),
              .amount = q("1"),
              .JSFS = q("销售结算"),
              .PZZY = q("50% off")},
             {.SYH = q("V3"), .PZLX = q("销售单"), .RQ = day(7), .KHBH = q("K03"), .amount = q("1"), .PZZY = q("a_b")},
             {.SYH = q("V4"),
              .PZLX = q("销售单"),
              .RQ = day(8),
              .KHBH = q("O1"),
              .amount = q("1"),
              .PZZY = q("500 off")},
             {.SYH = q("V5"), .PZLX = q("销售单"), .RQ = day(9), .KHBH = q("K01"), .amount = q("1"), .PZZY = q("axb")},
             {.SYH = q("V6"), .PZLX = q("销售单"), .RQ = QDate(2027, 1, 2), .KHBH = q("K02"), .amount = q("1")}});
    }

    // Returns the SYH numbers that the filter's bound condition selects, sorted and comma-joined,
    // or an empty string when nothing matches. The inner join to the side's partner table, named
    // through the spec's partnerTable and partnerCode, lets one helper serve both sides. It also
    // means a voucher whose KHBH has no partner row never appears, whatever the condition says.
    QString selected(StatementSide side, const SqlFilter &f)
    {
        const StatementSpec &s = StatementSpec::of(side);
        QStringList numbers;
        // The sort on SYH keeps the expected lists stable whatever order the rows were stored in.
        // Single-digit numbers sort the same as text or as numbers.
        for (const Row &r : db().select(q("SELECT FzCw_Pzk.SYH FROM FzCw_Pzk INNER JOIN ") + s.partnerTable +
                                            q(" ON FzCw_Pzk.KHBH = ") + s.partnerTable + u'.' + s.partnerCode +
                                            q(" WHERE ") + f.condition() + q(" ORDER BY FzCw_Pzk.SYH"),
                                        f.params))
            numbers << r.value(0).toString();
        // Joining an empty list gives an empty QString, which is what the cases that expect no
        // match compare against.
        return numbers.join(u',');
    }
};

// Each case checks two separate outputs. Str_Where is the text read out to the user, and filter is
// the bound condition that actually runs. They can differ: the quote in 'O'Neil*' is shown
// unescaped, yet the filter still selects V4.
TEST_F(StatementFilter, RendersTheCriteriaTextAndSelectsWhatItSays)
{
    // The date fragment that every case's text starts with, because each case sets Date_Qm to
    // day(31), which shows as #2026/12/31#.
    const QString d = q(" AND (((FzCw_Pzk.RQ) <= #2026/12/31# ))");
    struct Case {
        const char *what;
        StatementCriteria criteria;
        QString text;
        QString selects;
    };
    // A code-and-name fragment starts "AND" with no leading blank, while name, staff and memo
    // fragments start " AND". 或 (either) only matters when both code and name are given. "K0?"
    // selects K01, K02 and K03 but not O1. A blank memo adds nothing, but a blank name adds a
    // fragment that no name matches, K03's empty name included. "50%*" selects V2 but not V4, and
    // "a_b" selects V3 but not V5. So * and ? are the wildcards, and % and _ are plain characters.
    const Case cases[] = {
        {"dates only", {}, d, q("V1,V2,V3,V4,V5")},
        {"code with its name",
         {.code = q("K01"), .name = q("华联商厦")},
         d + q("AND ((FzCw_Pzk.KHBH) Like 'K01' And (JcxxKH.KHMC) Like '华联商厦') "),
         q("V1,V5")},
        {"code or name",
         {.code = q("K01"), .name = q("张三*"), .either = true},
         d + q("AND ((FzCw_Pzk.KHBH) Like 'K01' Or (JcxxKH.KHMC) Like '张三*' )"),
         q("V1,V2,V5")},
        {"code only, with a one-letter wildcard",
         {.code = q("K0?")},
         d + q("AND (FzCw_Pzk.KHBH) Like 'K0?' "),
         q("V1,V2,V3,V5")},
        {"name only", {.name = q("张*")}, d + q(" AND (JcxxKH.KHMC) Like '张*' "), q("V2")},
        {"name only: 或 changes nothing",
         {.name = q("张*"), .either = true},
         d + q(" AND (JcxxKH.KHMC) Like '张*' "),
         q("V2")},
        {"staff", {.staff = q("Z01")}, d + q(" AND (FzCw_Pzk.GZBH) = 'Z01' "), q("V1")},
        {"a memo of blanks adds nothing", {.memo = q("   ")}, d, q("V1,V2,V3,V4,V5")},
        {"a name of blanks adds a fragment", {.name = q("  ")}, d + q(" AND (JcxxKH.KHMC) Like '  ' "), QString()},
        {"a quote matches itself", {.name = q("O'Neil*")}, d + q(" AND (JcxxKH.KHMC) Like 'O'Neil*' "), q("V4")},
        {"% matches itself", {.memo = q("50%*")}, d + q(" AND (FzCw_Pzk.PZZY) LIKE '50%*' "), q("V2")},
        {"_ matches itself", {.memo = q("a_b")}, d + q(" AND (FzCw_Pzk.PZZY) LIKE 'a_b' "), q("V3")},
        {"all four",
         {.code = q("K01"), .name = q("华联商厦"), .staff = q("Z01"), .memo = q("a*")},
         d + q("AND ((FzCw_Pzk.KHBH) Like 'K01' And (JcxxKH.KHMC) Like '华联商厦') ") +
             q(" AND (FzCw_Pzk.GZBH) = 'Z01' ") + q(" AND (FzCw_Pzk.PZZY) LIKE 'a*' "),
         q("V1")},
    };
    // SCOPED_TRACE puts the case's description on any failure inside this loop iteration.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StatementCriteria criteria = c.criteria;
        // The cases leave Date_Qm at its default, so it is set here. That is what puts the fixed
        // date fragment d at the head of every expected text.
        criteria.Date_Qm = day(31);
        // The customer spec makes name fragments name JcxxKH.KHMC. The supplier test below shows
        // the other side's field.
        const StatementWhere w = criteria.GetWhere(StatementSpec::of(StatementSide::Customer));
        EXPECT_EQ(w.Str_Where, c.text);
        EXPECT_EQ(selected(StatementSide::Customer, w.filter), c.selects);
    }
}

// A control character pasted into a box is dropped: the condition text and the bound values hold
// the rest, on both engines ("K0<NUL>1" is K01; "K01<NUL>x" is not).
TEST_F(StatementFilter, ControlCharactersInTheBoxesAreDropped)
{
    // A NUL QChar is spliced into the boxes. QString keeps it as an ordinary character, so only
    // the criteria code can remove it.
    const QChar nul(0);
    const QString d = q(" AND (((FzCw_Pzk.RQ) <= #2026/12/31# ))");
    struct Case {
        const char *what;
        StatementCriteria criteria;
        QString text;
        QString selects;
    };
    // Removing the NUL turns "K0<NUL>1" into K01, which selects V1 and V5. "K01<NUL>x" becomes
    // K01x and selects nothing, so the character is dropped and the text after it is kept, not cut
    // off. The ESC (0x1b) in staff is dropped the same way, giving Z01.
    const Case cases[] = {
        {"code", {.code = q("K0") + nul + q("1")}, d + q("AND (FzCw_Pzk.KHBH) Like 'K01' "), q("V1,V5")},
        {"code with a tail", {.code = q("K01") + nul + q("x")}, d + q("AND (FzCw_Pzk.KHBH) Like 'K01x' "), QString()},
        {"staff and memo",
         {.staff = q("Z0") + QChar(0x1b) + q("1"), .memo = q("a") + nul + q("bc")},
         d + q(" AND (FzCw_Pzk.GZBH) = 'Z01' ") + q(" AND (FzCw_Pzk.PZZY) LIKE 'abc' "),
         q("V1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StatementCriteria criteria = c.criteria;
        criteria.Date_Qm = day(31);
        const StatementWhere w = criteria.GetWhere(StatementSpec::of(StatementSide::Customer));
        EXPECT_EQ(w.Str_Where, c.text);
        EXPECT_EQ(selected(StatementSide::Customer, w.filter), c.selects);
    }
}

// The SetUp vouchers carry customer codes that have no JcxxCS row, so the inner join hides them
// and only P1 (C01) and P2 (C02) can be selected.
TEST_F(StatementFilter, SupplierSideNamesItsOwnNameField)
{
    add({.SYH = q("P1"), .PZLX = q("进货单"), .RQ = day(5), .KHBH = q("C01"), .amount = q("1")});
    add({.SYH = q("P2"), .PZLX = q("付款单"), .RQ = day(5), .KHBH = q("C02"), .amount = q("1")});
    // An end date of 2004/09/30 comes before every voucher. So the text can be checked while the
    // selection stays empty.
    const StatementCriteria c{.Date_Qm = QDate(2004, 9, 30), .code = q("C01"), .name = q("精工五金厂")};
    const StatementWhere w = c.GetWhere(StatementSpec::of(StatementSide::Supplier));
    EXPECT_EQ(w.Str_Where, q(" AND (((FzCw_Pzk.RQ) <= #2004/09/30# ))AND ((FzCw_Pzk.KHBH) Like 'C01' And "
                             "(JcxxCs.CSMC) Like '精工五金厂') "));
    EXPECT_EQ(selected(StatementSide::Supplier, w.filter), QString()); // all after 2004/09/30
    // The name 张* matches only C02's name 张记批发, so only its voucher P2 is selected.
    const StatementCriteria december{.Date_Qm = day(31), .name = q("张*")};
    EXPECT_EQ(selected(StatementSide::Supplier, december.GetWhere(StatementSpec::of(StatementSide::Supplier)).filter),
              q("P2"));
}

// ---- The summary --------------------------------------------------------------------------------

class StatementSummary : public ::testing::Test, protected StatementData {
protected:
    // Builds the query with the given dates and criteria (query sets Date_Qm to `to`), paints a
    // fresh grid with BrushHz, and returns the rows after the caption, columns 1 onward, joined by
    // |.
    QStringList summary(StatementSide side = StatementSide::Customer, QDate from = day(1), QDate to = day(31),
                        StatementCriteria c = {})
    {
        ReportGrid g;
        AccountStatement(db(), side).BrushHz(g, query(side, from, to, c));
        return rowsOf(g);
    }
};

// One voucher for one partner gives three rows: caption, partner and total. BrushHz is expected to
// return 1 in that setup.
TEST_F(StatementSummary, CaptionsWidthsAndTheTotalRow)
{
    add({.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(5), .KHBH = q("K01"), .amount = q("5000")});
    ReportGrid g;
    EXPECT_EQ(AccountStatement(db(), StatementSide::Customer).BrushHz(g, query(StatementSide::Customer)), 1);
    // Column 0 has width 0 and holds no caption, which is why rowsOf and the caption checks start
    // at column 1.
    ASSERT_EQ(g.cols(), 11);
    ASSERT_EQ(g.rows(), 3);
    QStringList captions;
    QList<int> widths;
    // The loop checks that every caption except the empty column 0 is centred, that the total row
    // (row 2) is painted TotalColor, and that the partner row has no background colour.
    for (int c = 0; c < 11; ++c) {
        captions << g.text(0, c);
        widths << g.colWidth(c);
        if (c > 0) {
            EXPECT_EQ(g.alignment(0, c), Qt::AlignCenter) << c;
        }
        EXPECT_EQ(g.backColor(2, c), ReportGrid::TotalColor) << c;
        EXPECT_FALSE(g.backColor(1, c).isValid()) << c;
    }
    EXPECT_EQ(captions.join(u','),
              q(",客户编号,客户名称,保证金,上期应收,销售金额,销退金额,净销售额,销售折让,实收金额,应收金额"));
    EXPECT_EQ(widths, (QList<int>{0, 1200, 2200, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}));
    // The caption row is 400 high and a partner row 270.
    EXPECT_EQ(g.rowHeight(0), 400);
    EXPECT_EQ(g.rowHeight(1), 270);

    // With no supplier vouchers the grid keeps only its caption row, yet those captions carry the
    // supplier wording, so captions are written whether or not any partner is found.
    ReportGrid s;
    AccountStatement(db(), StatementSide::Supplier).BrushHz(s, query(StatementSide::Supplier));
    QStringList supplier;
    for (int c = 1; c < 11; ++c)
        supplier << s.text(0, c);
    EXPECT_EQ(supplier.join(u','),
              q("厂商编号,厂商名称,保证金,上期应付,进货金额,进退金额,实际进货,进货折让,实付金额,应付金额"));
    EXPECT_EQ(s.rows(), 1); // no supplier voucher: the caption row alone
}

// The balance rule, traced in the allowance case: brought forward −50 (the November allowance),
// plus net sales 1,000, minus allowance 100, minus received 0, gives 850. A deposit never enters
// the balance. One dated before the start still shows under 保证金, while S3 and D1 dated after the
// end are dropped by the date bound. Amounts keep their own decimals beyond two: 12.3456 − 250
// gives −237.6544. Codes sort as text ("10" before "9"), and K03's empty name shows as one space.
TEST_F(StatementSummary, Cases)
{
    struct Case {
        const char *what;
        QList<Voucher> vouchers;
        // When every voucher is filtered out, even the total row is missing and rowsOf returns an
        // empty list.
        QStringList rows; // partner rows, then the total row
        StatementSide side = StatementSide::Customer;
        QDate from = day(1);
        QDate to = day(31);
    };
    const Case cases[] = {
        {"sale, return and receipt in the period",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(5), .KHBH = q("K01"), .amount = q("5000")},
          {.SYH = q("S2"), .PZLX = q("销退单"), .RQ = day(6), .KHBH = q("K01"), .amount = q("500")},
          {.SYH = q("R1"),
           .PZLX = q("收款单"),
           .RQ = day(7),
           .KHBH = q("K01"),
           .amount = q("3000"),
           .JSFS = q("销售结算")}},
         {q("K01|华联商厦|0.00|0.00|5,000.00|500.00|4,500.00|0.00|3,000.00|1,500.00"),
          q("合计||0.00|0.00|5,000.00|500.00|4,500.00|0.00|3,000.00|1,500.00")}},
        {"start date in the period, the day before brought forward, after the end nowhere",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(1), .KHBH = q("K01"), .amount = q("100")},
          {.SYH = q("S2"), .PZLX = q("销售单"), .RQ = day(30, 11), .KHBH = q("K01"), .amount = q("200")},
          {.SYH = q("S3"), .PZLX = q("销售单"), .RQ = QDate(2027, 1, 1), .KHBH = q("K01"), .amount = q("400")},
          {.SYH = q("D1"),
           .PZLX = q("收款单"),
           .RQ = QDate(2027, 1, 1),
           .KHBH = q("K01"),
           .amount = q("900"),
           .JSFS = q("保证金")}},
         {q("K01|华联商厦|0.00|200.00|100.00|0.00|100.00|0.00|0.00|300.00"),
          q("合计||0.00|200.00|100.00|0.00|100.00|0.00|0.00|300.00")}},
        {"a deposit shows only under 保证金, whatever its date, and alone makes a row",
         {{.SYH = q("D1"),
           .PZLX = q("收款单"),
           .RQ = day(15, 11),
           .KHBH = q("K02"),
           .amount = q("1000"),
           .JSFS = q("保证金")}},
         {q("K02|张三商店|1,000.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"),
          q("合计||1,000.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00")}},
        {"an allowance lowers the balance, brought forward or in the period",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(2), .KHBH = q("K01"), .amount = q("1000")},
          {.SYH = q("Z1"), .PZLX = q("收款单"), .RQ = day(3), .KHBH = q("K01"), .amount = q("100"), .JSFS = q("折让")},
          {.SYH = q("Z2"),
           .PZLX = q("收款单"),
           .RQ = day(20, 11),
           .KHBH = q("K01"),
           .amount = q("50"),
           .JSFS = q("折让")}},
         {q("K01|华联商厦|0.00|-50.00|1,000.00|0.00|1,000.00|100.00|0.00|850.00"),
          q("合计||0.00|-50.00|1,000.00|0.00|1,000.00|100.00|0.00|850.00")}},
        {"a receipt without settlement way counts as a receipt",
         {{.SYH = q("R1"), .PZLX = q("收款单"), .RQ = day(4), .KHBH = q("K01"), .amount = q("300")}},
         {q("K01|华联商厦|0.00|0.00|0.00|0.00|0.00|0.00|300.00|-300.00"),
          q("合计||0.00|0.00|0.00|0.00|0.00|0.00|300.00|-300.00")}},
        {"overpaid and four decimals",
         {{.SYH = q("R1"),
           .PZLX = q("收款单"),
           .RQ = day(3),
           .KHBH = q("K01"),
           .amount = q("250"),
           .JSFS = q("销售结算")},
          {.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = q("K02"), .amount = q("12.3456")}},
         {q("K01|华联商厦|0.00|0.00|0.00|0.00|0.00|0.00|250.00|-250.00"),
          q("K02|张三商店|0.00|0.00|12.3456|0.00|12.3456|0.00|0.00|12.3456"),
          q("合计||0.00|0.00|12.3456|0.00|12.3456|0.00|250.00|-237.6544")}},
        {"codes in text order, a blank name as one space",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = q("9"), .amount = q("1")},
          {.SYH = q("S2"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = q("10"), .amount = q("2")},
          {.SYH = q("S3"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = q("K03"), .amount = q("3")}},
         {q("10|十号客户|0.00|0.00|2.00|0.00|2.00|0.00|0.00|2.00"),
          q("9|九号客户|0.00|0.00|1.00|0.00|1.00|0.00|0.00|1.00"), q("K03| |0.00|0.00|3.00|0.00|3.00|0.00|0.00|3.00"),
          q("合计||0.00|0.00|6.00|0.00|6.00|0.00|0.00|6.00")}},
        {"unapproved, other side, without code and unknown partner: nothing",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = q("K01"), .amount = q("1"), .SH = false},
          {.SYH = q("S2"),
           .PZLX = q("销售单"),
           .RQ = day(3),
           .KHBH = q("K01"),
           .amount = q("1"),
           .PZXZ = q("应付凭证")},
          {.SYH = q("S3"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = QString(), .amount = q("1")},
          {.SYH = q("S4"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = q("ZZZ"), .amount = q("1")}},
         {}},
        {"start after end: everything brought forward",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(5), .KHBH = q("K01"), .amount = q("100")}},
         {q("K01|华联商厦|0.00|100.00|0.00|0.00|0.00|0.00|0.00|100.00"),
          q("合计||0.00|100.00|0.00|0.00|0.00|0.00|0.00|100.00")},
         StatementSide::Customer,
         day(20),
         day(10)},
        {"supplier: purchases from JFHJ, payments from DFHJ",
         {{.SYH = q("P1"), .PZLX = q("进货单"), .RQ = day(5), .KHBH = q("C01"), .amount = q("800")},
          {.SYH = q("P2"), .PZLX = q("进退单"), .RQ = day(6), .KHBH = q("C01"), .amount = q("100")},
          {.SYH = q("F1"),
           .PZLX = q("付款单"),
           .RQ = day(7),
           .KHBH = q("C01"),
           .amount = q("300"),
           .JSFS = q("进货结算")},
          {.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(5), .KHBH = q("C01"), .amount = q("999")}},
         {q("C01|精工五金厂|0.00|0.00|800.00|100.00|700.00|0.00|300.00|400.00"),
          q("合计||0.00|0.00|800.00|100.00|700.00|0.00|300.00|400.00")},
         StatementSide::Supplier},
    };
    // Only FzCw_Pzk is emptied between cases. The partner rows from the fixture stay.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(q("DELETE FROM FzCw_Pzk"));
        for (const Voucher &v : c.vouchers)
            add(v);
        EXPECT_EQ(summary(c.side, c.from, c.to), c.rows);
    }
}

// Staff Z01 keeps only S1, so the amount brought forward is 100 and not 140, and D1 (staff Z02)
// adds no deposit: the criteria apply before the split into brought forward, period and deposit.
TEST_F(StatementSummary, CriteriaNarrowTheBroughtForwardAndDepositsToo)
{
    add({{.SYH = q("S1"),
          .PZLX = q("销售单"),
          .RQ = day(5, 11),
          .KHBH = q("K01"),
          .amount = q("100"),
          .GZBH = q("Z01")},
         {.SYH = q("S2"), .PZLX = q("销售单"), .RQ = day(6, 11), .KHBH = q("K01"), .amount = q("40"), .GZBH = q("Z02")},
         {.SYH = q("D1"),
          .PZLX = q("收款单"),
          .RQ = day(6),
          .KHBH = q("K01"),
          .amount = q("7"),
          .JSFS = q("保证金"),
          .GZBH = q("Z02")}});
    EXPECT_EQ(summary(StatementSide::Customer, day(1), day(31), {.staff = q("Z01")}),
              (QStringList{q("K01|华联商厦|0.00|100.00|0.00|0.00|0.00|0.00|0.00|100.00"),
                           q("合计||0.00|100.00|0.00|0.00|0.00|0.00|0.00|100.00")}));
}

// ---- The detail ---------------------------------------------------------------------------------

class StatementDetail : public ::testing::Test, protected StatementData {
protected:
    // The same as the summary helper, but it paints with BrushMx and passes no criteria.
    QStringList detail(StatementSide side = StatementSide::Customer, QDate from = day(1), QDate to = day(31))
    {
        ReportGrid g;
        AccountStatement(db(), side).BrushMx(g, query(side, from, to));
        return rowsOf(g);
    }
};

// One voucher gives four rows: caption, the partner's opening row in SubtotalColor, the voucher
// row with no background, and the closing row in TotalColor. Voucher rows are 300 high.
TEST_F(StatementDetail, CaptionsWidthsHeightsAndColours)
{
    add({.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(5), .KHBH = q("K01"), .amount = q("10")});
    ReportGrid g;
    AccountStatement(db(), StatementSide::Customer).BrushMx(g, query(StatementSide::Customer));
    ASSERT_EQ(g.rows(), 4);
    QStringList captions;
    QList<int> widths;
    for (int c = 0; c < 11; ++c) {
        captions << g.text(0, c);
        widths << g.colWidth(c);
        EXPECT_EQ(g.backColor(1, c), ReportGrid::SubtotalColor) << c;
        EXPECT_FALSE(g.backColor(2, c).isValid()) << c;
        EXPECT_EQ(g.backColor(3, c), ReportGrid::TotalColor) << c;
    }
    EXPECT_EQ(captions.join(u','),
              q(",客户编号,客户名称,日期,单据编号,凭证类型,结算方式,摘要,销售金额,实收金额,未收金额"));
    EXPECT_EQ(widths, (QList<int>{0, 900, 1200, 1000, 1000, 1100, 1500, 1500, 1100, 1100, 1100}));
    EXPECT_EQ(g.rowHeight(0), 400);
    EXPECT_EQ(g.rowHeight(2), 300);

    // With no supplier vouchers only the caption row is painted. Columns 8 and 10 still take the
    // supplier wording.
    ReportGrid s;
    AccountStatement(db(), StatementSide::Supplier).BrushMx(s, query(StatementSide::Supplier));
    EXPECT_EQ(s.rows(), 1);
    EXPECT_EQ(s.text(0, 8), q("进货金额"));
    EXPECT_EQ(s.text(0, 10), q("应付金额"));
}

TEST_F(StatementDetail, Cases)
{
    struct Case {
        const char *what;
        QList<Voucher> vouchers;
        QStringList rows;
        StatementSide side = StatementSide::Customer;
        QDate from = day(1);
    };
    // K01's opening row when nothing is brought forward. The date cell holds the start date, and
    // the balance cell is empty rather than 0.00.
    const QString open1 = q("K01|华联商厦|2026/12/01||||上期应收|||");
    // Each partner block is an opening row with code and name, then voucher rows by date and then
    // SYH in text order (S10 before S9), each with a running balance in the last column. A closing
    // row dated at the end follows, holding total charges, total settlements and the balance.
    // Returns show as negative charges: 2,000 − 1,234.50 = 765.50. The opening 250.00 is 500 − 200
    // − 50, with the 80 deposit left out. The codes a01 and A01 are one partner shown as a01, the
    // code of its earliest voucher R1.
    const Case cases[] = {
        {"a return lowers total and balance",
         {{.SYH = q("S1"),
           .PZLX = q("销售单"),
           .RQ = day(5),
           .KHBH = q("K01"),
           .amount = q("2000"),
           .PZZY = q("客户华联商厦")},
          {.SYH = q("S2"), .PZLX = q("销退单"), .RQ = day(6), .KHBH = q("K01"), .amount = q("1234.50")}},
         {open1, q("||2026/12/05|S1|销售单||客户华联商厦|2,000.00|0.00|2,000.00"),
          q("||2026/12/06|S2|销退单|||-1,234.50|0.00|765.50"), q("||2026/12/31||||本期应收|765.50|0.00|765.50")}},
        {"all before the start: the opening balance, then the closing row",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(5, 11), .KHBH = q("K01"), .amount = q("500")},
          {.SYH = q("R1"),
           .PZLX = q("收款单"),
           .RQ = day(6, 11),
           .KHBH = q("K01"),
           .amount = q("200"),
           .JSFS = q("销售结算")},
          {.SYH = q("Z1"),
           .PZLX = q("收款单"),
           .RQ = day(7, 11),
           .KHBH = q("K01"),
           .amount = q("50"),
           .JSFS = q("折让")},
          {.SYH = q("D1"),
           .PZLX = q("收款单"),
           .RQ = day(7, 11),
           .KHBH = q("K01"),
           .amount = q("80"),
           .JSFS = q("保证金")}},
         {q("K01|华联商厦|2026/12/01||||上期应收|||250.00"), q("||2026/12/31||||本期应收|0.00|0.00|250.00")}},
        {"two partners restart; same-day vouchers by number; the day before is brought forward",
         {{.SYH = q("S9"), .PZLX = q("销售单"), .RQ = day(1), .KHBH = q("K01"), .amount = q("10")},
          {.SYH = q("S10"), .PZLX = q("销售单"), .RQ = day(1), .KHBH = q("K01"), .amount = q("20")},
          {.SYH = q("S0"), .PZLX = q("销售单"), .RQ = day(30, 11), .KHBH = q("K02"), .amount = q("5")},
          {.SYH = q("R1"),
           .PZLX = q("收款单"),
           .RQ = day(3),
           .KHBH = q("K02"),
           .amount = q("50"),
           .JSFS = q("销售结算")}},
         {open1, q("||2026/12/01|S10|销售单|||20.00|0.00|20.00"), q("||2026/12/01|S9|销售单|||10.00|0.00|30.00"),
          q("||2026/12/31||||本期应收|30.00|0.00|30.00"), q("K02|张三商店|2026/12/01||||上期应收|||5.00"),
          q("||2026/12/03|R1|收款单|销售结算||0.00|50.00|-45.00"), q("||2026/12/31||||本期应收|0.00|50.00|-45.00")}},
        {"a return type with a trailing blank is a return; three decimals",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(2), .KHBH = q("K01"), .amount = q("1234567.891")},
          {.SYH = q("S2"), .PZLX = q("销退单 "), .RQ = day(3), .KHBH = q("K01"), .amount = q("0.891")}},
         {open1, q("||2026/12/02|S1|销售单|||1,234,567.891|0.00|1,234,567.891"),
          q("||2026/12/03|S2|销退单 |||-0.891|0.00|1,234,567.00"),
          q("||2026/12/31||||本期应收|1,234,567.00|0.00|1,234,567.00")}},
        {"codes differing in letter case are one partner, shown with its first voucher's code",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(5), .KHBH = q("A01"), .amount = q("100")},
          {.SYH = q("R1"),
           .PZLX = q("收款单"),
           .RQ = day(2),
           .KHBH = q("a01"),
           .amount = q("30"),
           .JSFS = q("销售结算")},
          {.SYH = q("S2"), .PZLX = q("销售单"), .RQ = day(8), .KHBH = q("A01"), .amount = q("10")}},
         {q("a01|Alpha|2026/12/01||||上期应收|||"), q("||2026/12/02|R1|收款单|销售结算||0.00|30.00|-30.00"),
          q("||2026/12/05|S1|销售单|||100.00|0.00|70.00"), q("||2026/12/08|S2|销售单|||10.00|0.00|80.00"),
          q("||2026/12/31||||本期应收|110.00|30.00|80.00")}},
        {"deposits, unapproved, other side, after the end and unknown partners never show",
         {{.SYH = q("D1"), .PZLX = q("收款单"), .RQ = day(2), .KHBH = q("K01"), .amount = q("1"), .JSFS = q("保证金")},
          {.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = q("K01"), .amount = q("1"), .SH = false},
          {.SYH = q("S2"),
           .PZLX = q("销售单"),
           .RQ = day(3),
           .KHBH = q("K01"),
           .amount = q("1"),
           .PZXZ = q("应付凭证")},
          {.SYH = q("S3"), .PZLX = q("销售单"), .RQ = QDate(2027, 1, 1), .KHBH = q("K01"), .amount = q("1")},
          {.SYH = q("S4"), .PZLX = q("销售单"), .RQ = day(3), .KHBH = q("ZZZ"), .amount = q("1")}},
         {}},
        {"start after end: opening and closing rows only",
         {{.SYH = q("S1"), .PZLX = q("销售单"), .RQ = day(5), .KHBH = q("K01"), .amount = q("100")}},
         {q("K01|华联商厦|2026/12/20||||上期应收|||100.00"), q("||2026/12/31||||本期应收|0.00|0.00|100.00")},
         StatementSide::Customer,
         day(20)},
        {"supplier: the purchase is the charge, the payment the settlement",
         {{.SYH = q("P1"), .PZLX = q("进货单"), .RQ = day(5), .KHBH = q("C01"), .amount = q("800")},
          {.SYH = q("P2"), .PZLX = q("进退单"), .RQ = day(6), .KHBH = q("C01"), .amount = q("100")},
          {.SYH = q("F1"),
           .PZLX = q("付款单"),
           .RQ = day(7),
           .KHBH = q("C01"),
           .amount = q("300"),
           .JSFS = q("进货结算")}},
         {q("C01|精工五金厂|2026/12/01||||上期应付|||"), q("||2026/12/05|P1|进货单|||800.00|0.00|800.00"),
          q("||2026/12/06|P2|进退单|||-100.00|0.00|700.00"), q("||2026/12/07|F1|付款单|进货结算||0.00|300.00|400.00"),
          q("||2026/12/31||||本期应付|700.00|300.00|400.00")},
         StatementSide::Supplier},
    };
    // The detail uses the default end day(31), so every closing row here is dated 2026/12/31, even
    // in the case whose start is day(20).
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(q("DELETE FROM FzCw_Pzk"));
        for (const Voucher &v : c.vouchers)
            add(v);
        EXPECT_EQ(detail(c.side, c.from), c.rows);
    }
}

// ---- Summary and detail agree -------------------------------------------------------------------

// For every partner of the detail, its opening balance (empty as 0) is the summary's balance
// brought forward and its closing balance the summary's balance at the end date, over random
// vouchers as posting and the receipt and payment windows write them.
TEST(StatementProperty, DetailBalancesAgreeWithTheSummary)
{
    // Runs both sides over four seeds, each seed with its own fresh database, so every run is
    // reproducible.
    for (const StatementSide side : {StatementSide::Customer, StatementSide::Supplier}) {
        const StatementSpec &spec = StatementSpec::of(side);
        for (quint32 seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << spec.taskName.toStdString() << " seed " << seed);
            StatementData data;
            QRandomGenerator rnd(seed);
            const QStringList codes{q("P01"), q("P02"), q("Q7"), q("x9")};
            // Each partner's name is "名" followed by its code, in the side's own partner table.
            for (const QString &code : codes)
                data.db().exec(q("INSERT INTO ") + spec.partnerTable + u'(' + spec.partnerCode + u',' +
                                   spec.partnerName + q(") VALUES (?, ?)"),
                               {code, q("名") + code});
            // The 60 inserts go through one transaction, committed before any statement reads
            // them.
            Transaction writing(data.db());
            const QStringList ways{QString(), side == StatementSide::Customer ? q("销售结算") : q("进货结算"),
                                   q("保证金"), q("折让")};
            for (int i = 0; i < 60; ++i) {
                // Half the time the code's letter case is changed, so the case-insensitive
                // grouping of partners is exercised.
                QString code = codes.at(rnd.bounded(int(codes.size())));
                if (rnd.bounded(2))
                    code = rnd.bounded(2) ? code.toLower() : code.toUpper();
                const int kind = rnd.bounded(3);
                const QString type = kind == 0 ? spec.goodsType : kind == 1 ? spec.returnType : spec.settlementType;
                // The cents go from 1 to 999,999 and are written as a two-decimal string: 123,456
                // gives "1234.56", and 5 gives "0.05" through rightJustified.
                const int cents = rnd.bounded(1, 1000000);
                // N000 to N059 keeps text order equal to insertion order. Dates run 100 days from
                // 1 October, into January 2027. Only settlement vouchers get a settlement way, and
                // that way is sometimes null. One voucher in ten is unapproved.
                data.add({.SYH = QString::asprintf("N%03d", i),
                          .PZLX = type,
                          .RQ = QDate(2026, 10, 1).addDays(rnd.bounded(100)),
                          .KHBH = code,
                          .amount = QString::number(cents / 100) + u'.' +
                                    QString::number(cents % 100).rightJustified(2, u'0'),
                          .JSFS = kind == 2 ? ways.at(rnd.bounded(4)) : QString(),
                          .SH = rnd.bounded(10) != 0});
            }
            writing.commit();
            const QDate from = QDate(2026, 10, 1).addDays(rnd.bounded(90));
            // The end can be up to five days before the start, which covers the start-after-end
            // case.
            const QDate to = from.addDays(rnd.bounded(-5, 40));
            ReportGrid sum, det;
            const AccountStatement statement(data.db(), side);
            statement.BrushHz(sum, data.query(side, from, to));
            statement.BrushMx(det, data.query(side, from, to));
            // The rows between the caption and the total row are keyed by upper-cased code, to
            // match the detail's codes whatever their case.
            QHash<QString, std::pair<QString, QString>> summary; // code (upper) → 上期, 应收
            for (int r = 1; r + 1 < sum.rows(); ++r)
                summary.insert(sum.text(r, 1).toUpper(), {sum.text(r, 4), sum.text(r, 10)});
            int partners = 0;
            // Partner blocks are found by the opening label in column 7. The matching closing row
            // is the next one whose label is the closing label.
            for (int r = 1; r < det.rows(); ++r) {
                if (det.text(r, 7) != spec.openingLabel)
                    continue;
                ++partners;
                const QString code = det.text(r, 1).toUpper();
                ASSERT_TRUE(summary.contains(code)) << code.toStdString();
                const QString opening = det.text(r, 10).isEmpty() ? q("0.00") : det.text(r, 10);
                EXPECT_EQ(opening, summary.value(code).first) << code.toStdString();
                int close = r + 1;
                while (det.text(close, 7) != spec.closingLabel)
                    ++close;
                EXPECT_EQ(det.text(close, 10), summary.value(code).second) << code.toStdString();
                // The three balances are compared as numbers through ValCur, because the cells
                // hold thousands separators. The closing balance must equal opening + charges −
                // settlements.
                EXPECT_EQ(ValCur(det.text(close, 10)),
                          ValCur(opening) + ValCur(det.text(close, 8)) - ValCur(det.text(close, 9)));
            }
            // Confirms the random data produced at least one partner block, so the checks above
            // were not skipped.
            EXPECT_GT(partners, 0);
        }
    }
}

} // namespace

namespace {

// A query the database refuses throws, in Chinese, and leaves the caption row alone.
TEST(StatementFailure, RefusedQueryLeavesTheCaptionRow)
{
    StatementData data;
    // Dropping the customer partner table makes any customer query fail.
    data.db().exec(q("DROP TABLE JcxxKH"));
    const AccountStatement statement(data.db(), StatementSide::Customer);
    // BrushHz and BrushMx are both tried, each on a fresh grid. A call that returns without
    // throwing is reported as a failure.
    for (const bool detail : {false, true}) {
        ReportGrid g;
        try {
            if (detail)
                statement.BrushMx(g, data.query(StatementSide::Customer));
            else
                statement.BrushHz(g, data.query(StatementSide::Customer));
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        // The caption row is painted before the failing query runs and is left in place, with no
        // partner or total rows after it.
        EXPECT_EQ(g.rows(), 1);
        EXPECT_EQ(g.text(0, 1), q("客户编号"));
    }
}

} // namespace
