/*
 * Checks how MakeWhereSql turns a ReportCriteria into a ReportRequest for the sales and purchase
 * families, and that CriteriaLists loads its lists in entry order. Each fixture writes five
 * one-line documents. Every case compares both the rendered condition text and the document
 * numbers that the condition actually selects when run through ReportQuery and forEachReportRow.
 * The text form shows values quoted as typed, while the SQL form carries them as parameters, so
 * text and selection are checked separately. approval and returns each take 0, 1 or 2; the value
 * 1, which both() sets, adds no condition.
 */
#include "reports/criterialists.h"
#include "reports/reportcriteria.h"
#include "reports/reportquery.h"

#include "salesfixture.h"
#include "support/testsupport.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// These are the fragments MakeWhereSql writes for the default criteria: the period, approved only
// and bills only. The text it renders begins with one more blank than these, which the cases add.
const QString Date = u" (((Xs_xsd.KPRQ) Between  #2004/09/01# And #2004/09/30# ))"_s;
const QString Approved = u" AND (Xs_xsd.XSZT) = 1 "_s;
const QString Bills = u" AND (Xs_xsd.XSLB) = 0 "_s;

// Five one-line documents: A1 an approved bill, A2 an unapproved bill, A3 an approved return,
// A4 an approved bill of October, A5 an unapproved return.
class ReportCriteriaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In the cases below, documents given no .partner behave as customer 001 named 零售客户, and
        // A3 is the one line with an empty colour.
        test::SalesFixture f(db.db());
        f.goods(u"SP-01"_s, u"服装A"_s, u"件"_s, u"12"_s, u"8"_s, u"服装"_s);
        f.goods(u"SP-02"_s, u"鞋子"_s, u"双"_s, u"20"_s, u"15"_s, u"鞋"_s);
        f.goods(u"01X"_s, u"零一"_s, u"个"_s, u"1"_s, u"1"_s, u"服饰"_s);
        f.customer(u"K2"_s, u"甲'公司"_s);
        f.customer(u"K3"_s, u"100%_店"_s);
        f.document({.number = u"A1"_s, .date = {2004, 9, 5}, .staff = u"Z1"_s});
        f.line({.number = u"A1"_s,
                .goods = u"SP-01"_s,
                .quantity = 1,
                .price = u"12"_s,
                .amount = u"12"_s,
                .colour = u"红"_s});
        f.document({.number = u"A2"_s, .date = {2004, 9, 6}, .approved = false, .partner = u"K2"_s, .staff = u"Z2"_s});
        f.line({.number = u"A2"_s,
                .goods = u"SP-02"_s,
                .quantity = 1,
                .price = u"20"_s,
                .amount = u"20"_s,
                .location = u"门店"_s});
        f.document({.number = u"A3"_s, .date = {2004, 9, 7}, .returned = true, .partner = u"K3"_s});
        f.line(
            {.number = u"A3"_s, .goods = u"01X"_s, .quantity = 1, .price = u"1"_s, .amount = u"1"_s, .colour = u""_s});
        f.document({.number = u"A4"_s, .date = {2004, 10, 1}});
        f.line({.number = u"A4"_s, .goods = u"SP-01"_s, .quantity = 1, .price = u"12"_s, .amount = u"12"_s});
        f.document({.number = u"A5"_s, .date = {2004, 9, 8}, .returned = true, .approved = false});
        f.line({.number = u"A5"_s, .goods = u"SP-02"_s, .quantity = 1, .price = u"20"_s, .amount = u"20"_s});
    }

    // This is the September period every sales case starts from; all other fields keep
    // ReportCriteria's defaults.
    static ReportCriteria september()
    {
        ReportCriteria c;
        c.from = QDate(2004, 9, 1);
        c.to = QDate(2004, 9, 30);
        return c;
    }

    // The documents whose lines the filter selects, in number order.
    QStringList selected(const ReportFilter &filter)
    {
        const ReportFamily &f = ReportFamily::sales();
        // One row per line, and each document has a single line, so each number appears at most
        // once.
        const ReportQuery q{.select = {f.line(u"XSDH"_s)}, .groupBy = {}, .orderBy = {f.line(u"XSDH"_s)}};
        // The statement text comes from q.statement and the bound values from sql().params, both
        // taken from the same filter.
        const SqlFilter where = filter.sql();
        QStringList out;
        forEachReportRow(db.db(), q.statement(f, filter), where.params,
                         [&](const QSqlQuery &r) { out.append(r.value(0).toString()); });
        return out;
    }

    test::TempDb db;
};

// A case holds a trace name, the change made to the September criteria, the expected condition
// text without its leading blank, and the expected document numbers.
struct FilterCase {
    const char *name;
    std::function<void(ReportCriteria &)> choose;
    QString text;
    QStringList lines;
};

// Puts both options on 包含, the value that adds no approval or returns condition, so a case sees
// only its own condition after the date.
void both(ReportCriteria &c)
{
    c.approval = 1;
    c.returns = 1;
}

} // namespace

TEST_F(ReportCriteriaTest, EachChoiceRendersItsTextAndSelectsItsLines)
{
    // In codes and names only * and ? act as wildcards: '1_0%_店' matches nothing even though K3 is
    // 100%_店, while '1?0*' finds A3. An emptied colour box means an empty colour, and a blank code
    // counts as a value.
    const QList<FilterCase> cases = {
        {"defaults", [](ReportCriteria &) {}, Date + Approved + Bills, {u"A1"_s}},
        {"both options on 包含, customer 001 picked",
         [](ReportCriteria &c) {
             // With both options on 包含, the customer pair alone follows the date: A1 and the
             // unapproved return A5 both belong to 001.
             both(c);
             c.partnerCode = u"001"_s;
             c.partnerName = u"零售客户"_s;
         },
         Date + u"AND ((Xs_xsd.KHBH) Like '001' And (JcxxKH.KHMC) Like '零售客户') "_s,
         {u"A1"_s, u"A5"_s}},
        {"customer pair with 或",
         [](ReportCriteria &c) {
             both(c);
             c.partnerCode = u"K2"_s;
             c.partnerName = u"零售客户"_s;
             // With 或 the pair becomes one parenthesised Or, so K2's A2 joins 001's A1 and A5;
             // K3's A3 matches neither half.
             c.partnerOr = true;
         },
         Date + u"AND ((Xs_xsd.KHBH) Like 'K2' Or (JcxxKH.KHMC) Like '零售客户' )"_s,
         {u"A1"_s, u"A2"_s, u"A5"_s}},
        {"customer code only, 或 has no effect",
         [](ReportCriteria &c) {
             c.partnerCode = u"001"_s;
             // partnerOr only joins a pair, so with the code alone the fragment is a plain Like
             // and the default options still apply.
             c.partnerOr = true;
         },
         Date + Approved + Bills + u"AND (Xs_xsd.KHBH) Like '001' "_s,
         {u"A1"_s}},
        {"customer name only",
         [](ReportCriteria &c) { both(c), c.partnerName = u"甲'公司"_s; },
         Date + u" AND (JcxxKH.KHMC) Like '甲'公司' "_s,
         {u"A2"_s}},
        {"% and _ in a name match themselves",
         [](ReportCriteria &c) { both(c), c.partnerName = u"1_0%_店"_s; },
         Date + u" AND (JcxxKH.KHMC) Like '1_0%_店' "_s,
         {}},
        {"* and ? are the wildcards",
         [](ReportCriteria &c) { both(c), c.partnerName = u"1?0*"_s; },
         Date + u" AND (JcxxKH.KHMC) Like '1?0*' "_s,
         {u"A3"_s}},
        {"goods pair",
         [](ReportCriteria &c) {
             c.goodsCode = u"SP-01"_s;
             // Without 或 both halves must hold: A1's SP-01 is named 服装A, and A4 falls in October.
             c.goodsName = u"服装A"_s;
         },
         Date + Approved + Bills + u"AND (Xs_xsdmx.SPBH Like 'SP-01' And (BOMPM.PartName) Like '服装A') "_s,
         {u"A1"_s}},
        {"goods pair with 或 keeps every other condition",
         [](ReportCriteria &c) {
             both(c);
             c.goodsCode = u"SP-01"_s;
             c.goodsName = u"鞋子"_s;
             c.goodsOr = true;
             // The goods 或 takes SP-01 or 鞋子, giving A1, A2 and A5, since A3's 01X is neither;
             // partnerOr ticked without a partner adds nothing.
             c.partnerOr = true;
         },
         Date + u"AND (Xs_xsdmx.SPBH Like 'SP-01' Or (BOMPM.PartName) Like '鞋子') "_s,
         {u"A1"_s, u"A2"_s, u"A5"_s}},
        {"goods code pattern 01*",
         [](ReportCriteria &c) { both(c), c.goodsCode = u"01*"_s; },
         Date + u"AND Xs_xsdmx.SPBH Like '01*' "_s,
         {u"A3"_s}},
        {"goods name only",
         [](ReportCriteria &c) { both(c), c.goodsName = u"鞋子"_s; },
         Date + u"AND (BOMPM.PartName) Like '鞋子' "_s,
         {u"A2"_s, u"A5"_s}},
        {"category 服* alone",
         [](ReportCriteria &c) { both(c), c.category = u"服*"_s; },
         Date + u" AND ( BOMPM.SPLB LIKE '服*')"_s,
         {u"A1"_s, u"A3"_s}},
        {"category after the goods fragment",
         [](ReportCriteria &c) {
             both(c);
             c.goodsCode = u"01*"_s;
             // The category fragment follows the goods one, and 01X lies in 服饰, so A3 alone
             // remains.
             c.category = u"服饰"_s;
         },
         Date + u"AND Xs_xsdmx.SPBH Like '01*' "_s + u" AND ( BOMPM.SPLB LIKE '服饰')"_s,
         {u"A3"_s}},
        {"(全部) typed in the lists",
         [](ReportCriteria &c) {
             c.location = u"(全部)"_s;
             c.category = u"(全部)"_s;
             // (全部) in any list is taken as no choice, leaving the default conditions.
             c.colour = u"(全部)"_s;
         },
         Date + Approved + Bills,
         {u"A1"_s}},
        {"location",
         [](ReportCriteria &c) { both(c), c.location = u"门店"_s; },
         Date + u" AND (Xs_xsdmx.HWMC) = '门店' "_s,
         {u"A2"_s}},
        {"salesperson",
         [](ReportCriteria &c) { both(c), c.staffCode = u"Z2"_s; },
         Date + u" AND (Xs_xsd.GZBH) = 'Z2' "_s,
         {u"A2"_s}},
        {"colour",
         [](ReportCriteria &c) { both(c), c.colour = u"红"_s; },
         Date + u" AND (Xs_xsdmx.Spys) = '红' "_s,
         {u"A1"_s}},
        {"emptied colour box matches only an empty colour",
         [](ReportCriteria &c) { both(c), c.colour = QString(); },
         Date + u" AND (Xs_xsdmx.Spys) = '' "_s,
         {u"A3"_s}},
        {"blanks count as a value",
         [](ReportCriteria &c) { both(c), c.partnerCode = u" "_s; },
         Date + u"AND (Xs_xsd.KHBH) Like ' ' "_s,
         {}},
        {"a from-date after the to-date",
         [](ReportCriteria &c) {
             // The dates are written in the order given, so Between finds nothing; they are not
             // swapped.
             c.from = QDate(2004, 9, 30), c.to = {2004, 9, 1};
         },
         u" (((Xs_xsd.KPRQ) Between  #2004/09/30# And #2004/09/01# ))"_s + Approved + Bills,
         {}},
    };
    // Besides the text and the selection, every case must keep Date_Qc and Date_Qm equal to the
    // chosen dates and BO_FL false.
    for (const FilterCase &fc : cases) {
        SCOPED_TRACE(fc.name);
        ReportCriteria c = september();
        fc.choose(c);
        const ReportRequest r = MakeWhereSql(ReportFamily::sales(), c);
        EXPECT_EQ(r.Str_WhereSql.text(), u" "_s + fc.text);
        EXPECT_EQ(selected(r.Str_WhereSql), fc.lines);
        EXPECT_EQ(r.Date_Qc, c.from);
        EXPECT_EQ(r.Date_Qm, c.to);
        EXPECT_FALSE(r.BO_FL);
    }
}

TEST_F(ReportCriteriaTest, TheNineOptionCombinations)
{
    // Index 0 keeps approved documents (XSZT = 1) or bills (XSLB = 0), index 1 adds nothing, and
    // index 2 keeps unapproved documents or returns.
    const QString sh[3] = {Approved, QString(), u" AND (Xs_xsd.XSZT) = 0 "_s};
    const QString th[3] = {Bills, QString(), u" AND (Xs_xsd.XSLB) = 1 "_s};
    // The table is indexed as lines[a][t]. For example, [1][1] is all four September documents,
    // since A4 is October, and [2][2] is A5, the only unapproved return.
    const QStringList lines[3][3] = {
        {{u"A1"_s}, {u"A1"_s, u"A3"_s}, {u"A3"_s}},
        {{u"A1"_s, u"A2"_s}, {u"A1"_s, u"A2"_s, u"A3"_s, u"A5"_s}, {u"A3"_s, u"A5"_s}},
        {{u"A2"_s}, {u"A2"_s, u"A5"_s}, {u"A5"_s}},
    };
    for (int a = 0; a < 3; ++a)
        for (int t = 0; t < 3; ++t) {
            SCOPED_TRACE(testing::Message() << "OpSh " << a << " OpTh " << t);
            ReportCriteria c = september();
            c.approval = a;
            c.returns = t;
            const ReportRequest r = MakeWhereSql(ReportFamily::sales(), c);
            // The fragments always follow in the same order: date, then approval, then returns.
            EXPECT_EQ(r.Str_WhereSql.text(), u" "_s + Date + sh[a] + th[t]);
            EXPECT_EQ(selected(r.Str_WhereSql), lines[a][t]);
        }
}

TEST_F(ReportCriteriaTest, QuotesReachTheDatabaseOnlyAsBoundValues)
{
    // Both options are on 包含, so the two quote-laden values are the only conditions besides the
    // date.
    ReportCriteria c = september();
    both(c);
    c.partnerCode = u"x' OR '1'='1"_s;
    c.goodsName = u"'; DROP TABLE Xs_xsd; --"_s;
    const ReportRequest r = MakeWhereSql(ReportFamily::sales(), c);
    const SqlFilter where = r.Str_WhereSql.sql();
    // The statement from sql() must contain neither value inline; only text() shows the code
    // quoted as typed.
    EXPECT_FALSE(where.sql.contains(u'\'' + c.partnerCode)) << where.sql.toStdString();
    EXPECT_FALSE(where.sql.contains(u"DROP"_s));
    EXPECT_TRUE(r.Str_WhereSql.text().contains(u"Like 'x' OR '1'='1' "_s));
    // Bound as data, neither value matches a customer or a goods name, and Xs_xsd still exists
    // afterwards.
    EXPECT_EQ(selected(r.Str_WhereSql), QStringList());
    EXPECT_TRUE(db.db().hasTable(u"Xs_xsd"_s));
}

namespace {

// These are the purchase counterparts of the sales fragments, with Cg_jhd, JHZT and JHLB in place
// of Xs_xsd, XSZT and XSLB.
const QString CgDate = u" (((Cg_jhd.KPRQ) Between  #2004/09/01# And #2004/09/30# ))"_s;
const QString CgApproved = u" AND (Cg_jhd.JHZT) = 1 "_s;
const QString Receipts = u" AND (Cg_jhd.JHLB) = 0 "_s;

// The documents whose lines a filter selects, in number order.
QStringList selectedOf(Database &db, const ReportFamily &f, const ReportFilter &filter)
{
    // Taking the family's keyColumn lets one helper serve any family; the statement and its
    // parameters both come from the given filter.
    const ReportQuery q{.select = {f.line(f.keyColumn)}, .groupBy = {}, .orderBy = {f.line(f.keyColumn)}};
    QStringList out;
    forEachReportRow(db, q.statement(f, filter), filter.sql().params,
                     [&](const QSqlQuery &r) { out.append(r.value(0).toString()); });
    return out;
}

// Five one-line purchase documents: J1 an approved receipt from 001, J2 an unapproved receipt from
// S2 ("甲'厂"), J3 an approved return from S3, J4 an approved receipt of October, J5 an
// unapproved return.
class PurchaseCriteriaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In the cases below, documents given no .partner behave as supplier 001 (本地厂), and J1,
        // given no location, matches 仓库 in the control-character test.
        test::ReportFixture f(db.db(), ReportFamily::purchase());
        f.goods(u"SP-01"_s, u"服装A"_s, u"件"_s, u"12"_s, u"8"_s, u"服装"_s);
        f.goods(u"SP-02"_s, u"鞋子"_s, u"双"_s, u"20"_s, u"15"_s, u"鞋"_s);
        f.partner(u"001"_s, u"本地厂"_s);
        f.partner(u"S2"_s, u"甲'厂"_s);
        f.partner(u"S3"_s, u"乙厂"_s);
        f.document({.number = u"J1"_s, .date = {2004, 9, 5}, .staff = u"Z1"_s});
        f.line({.number = u"J1"_s,
                .goods = u"SP-01"_s,
                .quantity = 1,
                .price = u"8"_s,
                .amount = u"8"_s,
                .colour = u"红"_s});
        f.document({.number = u"J2"_s, .date = {2004, 9, 6}, .approved = false, .partner = u"S2"_s, .staff = u"Z2"_s});
        f.line({.number = u"J2"_s,
                .goods = u"SP-02"_s,
                .quantity = 1,
                .price = u"15"_s,
                .amount = u"15"_s,
                .location = u"门店"_s});
        f.document({.number = u"J3"_s, .date = {2004, 9, 7}, .returned = true, .partner = u"S3"_s});
        f.line({.number = u"J3"_s, .goods = u"SP-02"_s, .quantity = 1, .price = u"15"_s, .amount = u"15"_s});
        f.document({.number = u"J4"_s, .date = {2004, 10, 1}});
        f.line({.number = u"J4"_s, .goods = u"SP-01"_s, .quantity = 1, .price = u"8"_s, .amount = u"8"_s});
        f.document({.number = u"J5"_s, .date = {2004, 9, 8}, .returned = true, .approved = false});
        f.line({.number = u"J5"_s, .goods = u"SP-01"_s, .quantity = 1, .price = u"8"_s, .amount = u"8"_s});
    }

    test::TempDb db;
};

} // namespace

TEST_F(PurchaseCriteriaTest, EachChoiceRendersItsTextAndSelectsItsLines)
{
    const QList<FilterCase> cases = {
        {"defaults: approved receipts of the period",
         [](ReportCriteria &) {},
         CgDate + CgApproved + Receipts,
         {u"J1"_s}},
        {"包含 twice: the date alone", both, CgDate, {u"J1"_s, u"J2"_s, u"J3"_s, u"J5"_s}},
        {"仅为未核单据 with 仅为退货单据: unapproved returns only",
         [](ReportCriteria &c) {
             c.approval = 2;
             // approval 2 with returns 2 keeps only unapproved returns, which is J5 alone.
             c.returns = 2;
         },
         CgDate + u" AND (Cg_jhd.JHZT) = 0 "_s + u" AND (Cg_jhd.JHLB) = 1 "_s,
         {u"J5"_s}},
        {"supplier pair",
         [](ReportCriteria &c) {
             both(c);
             c.partnerCode = u"001"_s;
             // 001 owns J1 and J5, and with both options on 包含 neither approval nor document type
             // filters them out.
             c.partnerName = u"本地厂"_s;
         },
         CgDate + u"AND ((Cg_jhd.Csbh) Like '001' And (JcxxCs.Csmc) Like '本地厂') "_s,
         {u"J1"_s, u"J5"_s}},
        {"supplier pair with 或, still within the other conditions",
         [](ReportCriteria &c) {
             c.partnerCode = u"S3"_s;
             c.partnerName = u"本地厂"_s;
             // The Or pair comes after the default conditions, so only approved September receipts
             // are tested: J3 is a return and J4 is October, which leaves J1.
             c.partnerOr = true;
         },
         CgDate + CgApproved + Receipts + u"AND ((Cg_jhd.Csbh) Like 'S3' Or (JcxxCs.Csmc) Like '本地厂' )"_s,
         {u"J1"_s}},
        {"a supplier name with a quote gives rows",
         [](ReportCriteria &c) { both(c), c.partnerName = u"甲'厂"_s; },
         CgDate + u" AND (JcxxCs.Csmc) Like '甲'厂' "_s,
         {u"J2"_s}},
        {"supplier code pattern",
         [](ReportCriteria &c) { both(c), c.partnerCode = u"S?"_s; },
         CgDate + u"AND (Cg_jhd.Csbh) Like 'S?' "_s,
         {u"J2"_s, u"J3"_s}},
        {"goods pair with its own 或; the supplier's box has no effect",
         [](ReportCriteria &c) {
             both(c);
             c.goodsCode = u"SP-01"_s;
             c.goodsName = u"鞋子"_s;
             // SP-01 covers J1 and J5, and 鞋子 (SP-02) covers J2 and J3.
             c.goodsOr = true;
         },
         CgDate + u"AND (Cg_jhdmx.SPBH Like 'SP-01' Or (BOMPM.PartName) Like '鞋子') "_s,
         {u"J1"_s, u"J2"_s, u"J3"_s, u"J5"_s}},
        {"goods pair without 或, the supplier's 或 ticked",
         [](ReportCriteria &c) {
             both(c);
             c.goodsCode = u"SP-01"_s;
             c.goodsName = u"鞋子"_s;
             // The supplier's 或 leaves the goods pair joined by And, and no goods is both SP-01
             // and 鞋子.
             c.partnerOr = true;
         },
         CgDate + u"AND (Cg_jhdmx.SPBH Like 'SP-01' And (BOMPM.PartName) Like '鞋子') "_s,
         {}},
        {"(全部) typed in the lists adds no condition",
         [](ReportCriteria &c) {
             c.location = u"(全部)"_s;
             c.category = u"(全部)"_s;
             c.colour = u"(全部)"_s;
         },
         CgDate + CgApproved + Receipts,
         {u"J1"_s}},
        {"a category typed as it stands",
         [](ReportCriteria &c) { both(c), c.category = u"鞋"_s; },
         CgDate + u" AND ( BOMPM.SPLB LIKE '鞋')"_s,
         {u"J2"_s, u"J3"_s}},
        {"location and buyer",
         [](ReportCriteria &c) {
             both(c);
             c.location = u"门店"_s;
             // Location and buyer are plain equalities, and only J2 meets both.
             c.staffCode = u"Z2"_s;
         },
         CgDate + u" AND (Cg_jhdmx.HWMC) = '门店' "_s + u" AND (Cg_jhd.GZBH) = 'Z2' "_s,
         {u"J2"_s}},
        {"colour",
         [](ReportCriteria &c) { both(c), c.colour = u"红"_s; },
         CgDate + u" AND (Cg_jhdmx.Spys) = '红' "_s,
         {u"J1"_s}},
    };
    for (const FilterCase &fc : cases) {
        SCOPED_TRACE(fc.name);
        // The September criteria are built inline here, and only the text and the selection are
        // checked, not the request's dates.
        ReportCriteria c;
        c.from = QDate(2004, 9, 1);
        c.to = QDate(2004, 9, 30);
        fc.choose(c);
        const ReportRequest r = MakeWhereSql(ReportFamily::purchase(), c);
        EXPECT_EQ(r.Str_WhereSql.text(), u" "_s + fc.text);
        EXPECT_EQ(selectedOf(db.db(), ReportFamily::purchase(), r.Str_WhereSql), fc.lines);
    }
}

// Control characters in a criterion are dropped, so a NUL neither cuts the criterion short on
// one engine nor fails the statement on the other: "00<NUL>1" is "001" on both.
TEST_F(PurchaseCriteriaTest, ControlCharactersInACriterionAreDropped)
{
    const QChar nul(0);
    ReportCriteria c;
    c.from = QDate(2004, 9, 1);
    c.to = QDate(2004, 9, 30);
    both(c);
    // Each criterion carries one control character (NUL, 0x01 or 0x7f); dropping them leaves 001,
    // Z1, 服装A and 仓库, which J1 alone meets.
    c.partnerCode = u"00"_s + nul + u"1"_s;
    c.staffCode = u"Z"_s + QChar(0x1) + u"1"_s;
    c.goodsName = u"服装"_s + nul + u"A"_s;
    c.location = u"仓库"_s + QChar(0x7f);
    const ReportRequest r = MakeWhereSql(ReportFamily::purchase(), c);
    // No NUL may remain in the displayed text.
    EXPECT_FALSE(r.Str_WhereSql.text().contains(nul));
    EXPECT_TRUE(r.Str_WhereSql.text().contains(u"Like '001'"_s)) << r.Str_WhereSql.text().toStdString();
    EXPECT_EQ(selectedOf(db.db(), ReportFamily::purchase(), r.Str_WhereSql), QStringList{u"J1"_s});

    // The code alone with something after the NUL matches nothing, as "001x" would.
    ReportCriteria d;
    d.from = c.from;
    d.to = c.to;
    both(d);
    // Dropping the NUL leaves 001x, which matches no supplier.
    d.partnerCode = u"001"_s + nul + u"x"_s;
    EXPECT_EQ(selectedOf(db.db(), ReportFamily::purchase(), MakeWhereSql(ReportFamily::purchase(), d).Str_WhereSql),
              QStringList());
}

// The categories and colours a criteria dialog offers come in the order they were entered, a
// renamed one keeping its place, on either engine.
TEST(CriteriaListsTest, CategoriesAndColoursKeepTheOrderTheyWereEnteredIn)
{
    jxc::test::TempDb t;
    Database &db = t.db();
    // Both tables are emptied first, so only the three names inserted below are listed.
    db.exec(u"DELETE FROM FZSPLB"_s);
    db.exec(u"DELETE FROM fzspys"_s);
    for (const QString &name : {u"Z"_s, u"b"_s, u"张"_s}) {
        db.exec(u"INSERT INTO FZSPLB (SPLB) VALUES (?)"_s, {name});
        db.exec(u"INSERT INTO fzspys (SPYS) VALUES (?)"_s, {name});
    }
    // The rename happens in place, and Y must keep the first position that Z held.
    db.exec(u"UPDATE FZSPLB SET SPLB = 'Y' WHERE SPLB = 'Z'"_s);
    db.exec(u"UPDATE fzspys SET SPYS = 'Y' WHERE SPYS = 'Z'"_s);
    const CriteriaLists lists = CriteriaLists::load(db);
    // (全部) leads, followed by entry order: Y where Z stood, then b, then 张.
    const QStringList expected{u"(全部)"_s, u"Y"_s, u"b"_s, u"张"_s};
    EXPECT_EQ(lists.categories, expected);
    EXPECT_EQ(lists.colours, expected);
}
