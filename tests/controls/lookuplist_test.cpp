/*
 * Drives LookupList against a fresh temporary application database. The fixture adds five goods
 * whose names hold quote, percent and underscore characters. It makes goods lists in a chosen pick
 * mode, reads their code column, and builds one-row criteria from the list's own lookup
 * definition. Each test calls load() before it clicks, searches or reads cells, because those
 * steps work on the rows load() read. The tests cover literal pattern matching, searches that only
 * narrow the filter in force, the pick modes, cell formatting, the list's messages and keyed
 * paging.
 */
#include "qtprinters.h"

#include "controls/lookuplist.h"
#include "core/currency.h"
#include "core/database.h"

#include "support/testsupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

class LookupListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Goods codes G1..G5 with names chosen to exercise the pattern characters.
        const QStringList names{u"a'b"_s, u"50%off"_s, u"a_b"_s, u"axb"_s, u"abc"_s};
        // Prices go up with the code: G1 costs 1 unit and G5 costs 5, which the price criteria
        // below rely on.
        for (int i = 0; i < names.size(); ++i)
            app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, JG1) VALUES (?, ?, ?)"_s,
                          {u"G%1"_s.arg(i + 1), names[i], QVariant::fromValue(Currency::fromUnits(i + 1))});
    }
    // Int_MSelect takes the pick mode the tests use (1 picks a row, 2 marks rows, 4 raises
    // BrushCx), and Str_Key makes the list keyed, as the keyless test shows by clearing it.
    std::unique_ptr<LookupList> goods(int mode = 1)
    {
        auto l = std::make_unique<LookupList>(app.state());
        l->CXMC = u"存货目录查询"_s;
        l->F_Order = u"  ORDER BY BOMPM.PartNumber "_s;
        l->Int_MSelect = mode;
        l->Str_Key = u"BOMPM.PartNumber"_s;
        return l;
    }
    QStringList codes(const LookupList &l)
    {
        QStringList out;
        // Rows count from 1 because row 0 is the header; column 1 holds the goods code.
        for (int r = 1; r <= l.rowCount(); ++r)
            out.append(l.cellText(r, 1));
        return out;
    }
    CriteriaResult criteria(const LookupList &l, const QString &field, const QString &op, const QString &value)
    {
        CriteriaBuilder b;
        // The fields come from the list's RS_Cx(), so field names are its captions, such as
        // 商品档案.货品名称, not table columns.
        b.IniBank(l.RS_Cx());
        b.chooseField(0, field);
        b.setOperator(0, op);
        b.setValue(0, value);
        return b.build();
    }

    jxc::test::TempApp app;
};

TEST_F(LookupListTest, PatternsMatchQuotePercentAndUnderscoreLiterally)
{
    struct Case {
        const char16_t *pattern;
        QStringList names;
    };
    const Case cases[] = {
        {u"a_b", {u"a_b"_s}},
        {u"50%*", {u"50%off"_s}},
        {u"50%", {}},
        {u"a'b", {u"a'b"_s}},
        {u"A*", {u"a'b"_s, u"a_b"_s, u"axb"_s, u"abc"_s}}, // letter case does not matter
        {u"a?b", {u"a'b"_s, u"a_b"_s, u"axb"_s}},
        {u"abc", {u"abc"_s}},
    };
    for (const Case &c : cases) {
        auto l = goods();
        l->load();
        const QString message =
            l->applyCriteria(criteria(*l, u"商品档案.货品名称"_s, u"类似"_s, QString::fromUtf16(c.pattern)));
        QStringList names;
        for (int r = 1; r <= l->rowCount(); ++r)
            names.append(l->cellText(r, 2));
        EXPECT_EQ(names, c.names) << QString::fromUtf16(c.pattern).toStdString();
        EXPECT_EQ(message, c.names.isEmpty() ? u"无查询记录"_s : QString());
    }
}

TEST_F(LookupListTest, CriteriaSearchesNarrowTheFilterAndAnEmptyOneRestoresIt)
{
    auto l = goods();
    l->Old_Where = l->Cur_WHERE = SqlFilter(u" WHERE BOMPM.PartNumber <> 'G5' "_s);
    EXPECT_EQ(l->load(), QString());
    EXPECT_EQ(codes(*l), (QStringList{u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s}));

    // OR inside the criteria cannot widen the filter in force.
    CriteriaBuilder b;
    b.IniBank(l->RS_Cx());
    b.chooseField(0, u"商品档案.货品名称"_s);
    b.setOperator(0, u"类似"_s);
    b.setValue(0, u"a*"_s);
    b.chooseField(1, u"商品档案.价格1"_s);
    b.setOperator(1, u"等于"_s);
    b.setValue(1, u"5"_s);
    // a* OR price 5 would also take G5 (abc, price 5), but the base filter excludes G5, so the
    // result is G1, G3 and G4.
    l->applyCriteria(b.build());
    // C_where keeps the condition text as typed: the star stays and is not turned into percent.
    EXPECT_EQ(codes(*l), (QStringList{u"G1"_s, u"G3"_s, u"G4"_s}));
    EXPECT_EQ(l->C_where, u" ( BOMPM.PartName LIKE'a*') OR ( BOMPM.JG1 = 5)"_s);

    // Searches stack: price > 1.5 applies on top of the previous search. That drops G1 (price 1)
    // and does not bring back G2, which the name search excluded.
    l->applyCriteria(criteria(*l, u"商品档案.价格1"_s, u"大于"_s, u"1.5"_s));
    EXPECT_EQ(codes(*l), (QStringList{u"G3"_s, u"G4"_s}));

    // An empty result clears all searches and puts Old_Where back in force.
    l->applyCriteria(CriteriaResult{});
    EXPECT_EQ(codes(*l), (QStringList{u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s}));
    EXPECT_EQ(l->Cur_WHERE, l->Old_Where);
}

TEST_F(LookupListTest, PickModes)
{
    // Mode 1: 确定 on the header returns nothing; a click returns its row and closes.
    auto one = goods(1);
    one->load();
    one->ok();
    EXPECT_TRUE(one->C_FrmCol_GetIndex.isEmpty());
    EXPECT_TRUE(one->click(3));
    EXPECT_EQ(one->C_FrmCol_GetIndex, QList<int>{3});
    // RS_SC records count from 0, so grid row 3 is record 2.
    EXPECT_EQ(one->RS_SC().record(2).value(0).toString(), u"G3"_s);
    EXPECT_FALSE(one->click(0)); // the header does nothing

    // Mode 2: clicks toggle marks; 确定 returns the marked rows top to bottom.
    auto marks = goods(2);
    marks->load();
    EXPECT_FALSE(marks->click(4));
    EXPECT_FALSE(marks->click(2));
    EXPECT_FALSE(marks->click(5));
    // The second click on row 5 unmarks it, so only rows 2 and 4 stay marked.
    EXPECT_FALSE(marks->click(5));
    EXPECT_TRUE(marks->isMarked(4));
    EXPECT_FALSE(marks->isMarked(5));
    marks->ok();
    EXPECT_EQ(marks->C_FrmCol_GetIndex, (QList<int>{2, 4}));
    // A criteria search drops the marks.
    auto again = goods(2);
    again->load();
    again->click(1);
    again->applyCriteria(CriteriaResult{});
    EXPECT_FALSE(again->isMarked(1));

    // Mode 4: a click raises BrushCx with that row current; 取消 raises nothing.
    auto bar = goods(4);
    bar->load();
    QSignalSpy spy(bar.get(), &LookupList::BrushCx);
    EXPECT_TRUE(bar->click(2));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(bar->currentRow(), 2);
    EXPECT_EQ(bar->pickedKey().toString(), u"G2"_s);
    bar->cancel();
    // Cancelling resets the pick mode to 0 and emits nothing.
    EXPECT_EQ(bar->Int_MSelect, 0);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(LookupListTest, CellsShowSexMoneyAndDatesAsTheWindowsDo)
{
    app.db().exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, XB, CSRQ) VALUES ('Z1', '甲', 1, '2004-09-23'), "
                  "('Z2', '乙', 0, NULL), ('Z3', '丙', NULL, NULL)"_s);
    LookupList staff(app.state());
    staff.CXMC = u"职员信息查询"_s;
    staff.F_Order = u" ORDER BY JcxxZy.GZBH"_s;
    staff.load();
    ASSERT_EQ(staff.rowCount(), 3);
    // XB shows 1 as 男 and 0 as 女; NULL shows as empty, as does a NULL date.
    EXPECT_EQ(staff.cellText(1, 3), u"男"_s);
    EXPECT_EQ(staff.cellText(2, 3), u"女"_s);
    EXPECT_EQ(staff.cellText(3, 3), QString());
    EXPECT_EQ(staff.cellText(1, 4), u"2004/09/23"_s);
    EXPECT_EQ(staff.cellText(2, 4), QString());

    // Currency is kept in ten-thousandths, so the raw 12345000 is 1,234.50 once grouped and
    // rounded to cents.
    app.db().exec(u"UPDATE BOMPM SET JG1 = ? WHERE PartNumber = 'G1'"_s,
                  {QVariant::fromValue(Currency::fromRaw(12345000))});
    auto l = goods();
    l->load();
    EXPECT_EQ(l->cellText(1, 7), u"1,234.50"_s);
    // The insert left this money column unset, and the cell shows 0.00, not an empty string.
    EXPECT_EQ(l->cellText(1, 8), u"0.00"_s);
}

TEST_F(LookupListTest, MessagesAndTheConsignmentSwitch)
{
    LookupList unknown(app.state());
    unknown.CXMC = u"没有这个查询"_s;
    EXPECT_EQ(unknown.load(), u"请选择显示项目"_s);

    auto none = goods();
    none->Cur_WHERE = none->Old_Where = SqlFilter(u" WHERE BOMPM.PartNumber = ?"_s, {u"X"_s});
    EXPECT_EQ(none->load(), u"无查询记录"_s);
    EXPECT_EQ(none->rowCount(), 0);

    // With 代销系统 on the list opens empty; a search without criteria lists the base filter.
    app.state().Bo_SysDx = true;
    auto dx = goods();
    dx->Old_Where = dx->Cur_WHERE = SqlFilter(u" WHERE BOMPM.PartNumber IN (?, ?)"_s, {u"G2"_s, u"G4"_s});
    EXPECT_EQ(dx->load(), QString());
    EXPECT_EQ(dx->rowCount(), 0);
    dx->applyCriteria(CriteriaResult{});
    EXPECT_EQ(codes(*dx), (QStringList{u"G2"_s, u"G4"_s}));
}

TEST_F(LookupListTest, WithoutAKeyEveryRowIsReadAtOnce)
{
    auto l = goods();
    l->Str_Key.clear();
    l->load();
    // Without Str_Key the recordset is not keyed and pickedKey() is invalid.
    EXPECT_FALSE(l->RS_SC().isKeyed());
    EXPECT_EQ(codes(*l), (QStringList{u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s, u"G5"_s}));
    EXPECT_FALSE(l->pickedKey().isValid());
}

TEST_F(LookupListTest, PagesOfALargeListLineUpWithTheirKeys)
{
    {
        Transaction tx(app.db());
        // The codes are inserted in reverse order, so only the ORDER BY puts P000 first.
        for (int i = 0; i < 450; ++i)
            app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName) VALUES (?, ?)"_s,
                          {u"P%1"_s.arg(449 - i, 3, 10, QLatin1Char('0')), u"名称%1"_s.arg(449 - i)});
        tx.commit();
    }
    auto l = goods();
    l->Cur_WHERE = SqlFilter(u" WHERE BOMPM.PartNumber LIKE 'P%'"_s);
    l->load();
    ASSERT_EQ(l->rowCount(), 450);
    // These rows sit on both sides of 200 and 400. Row r must show P(r−1): row 201 shows P200 and
    // 名称200.
    for (int r : {1, 200, 201, 399, 401, 450}) {
        EXPECT_EQ(l->cellText(r, 1), u"P%1"_s.arg(r - 1, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(l->cellText(r, 2), u"名称%1"_s.arg(r - 1));
    }
}

} // namespace
