#include "qtprinters.h"

#include "controls/criteriabuilder.h"
#include "core/currency.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// T.A (number, money), T.B (text), T.D (date), T.X (yes/no): a definition without a database.
LookupDefinition definition()
{
    LookupDefinition d;
    d.BbcxName = u"测试"_s;
    auto col = [](const char16_t *field, const char16_t *caption, int type, ColumnKind kind) {
        return LookupColumn{QString::fromUtf16(field), QString::fromUtf16(caption), u"T"_s, u"表"_s, type, kind};
    };
    d.columns = {
        col(u"A", u"数量", FieldTypeDouble, ColumnKind::Quantity), col(u"B", u"名称", FieldTypeText, ColumnKind::Text),
        col(u"D", u"日期", FieldTypeDate, ColumnKind::Date), col(u"M", u"金额", FieldTypeCurrency, ColumnKind::Money),
        col(u"X", u"性别", FieldTypeFlag, ColumnKind::Flag)};
    return d;
}

struct Row {
    const char16_t *field;
    const char16_t *op;
    const char16_t *value;
    const char16_t *connector;
};

CriteriaBuilder fill(std::initializer_list<Row> rows)
{
    CriteriaBuilder b;
    b.IniBank(definition());
    int i = 0;
    for (const Row &r : rows) {
        if (i >= b.rowCount())
            b.appendRow();
        b.setField(i, QString::fromUtf16(r.field));
        b.setOperator(i, QString::fromUtf16(r.op));
        b.setValue(i, QString::fromUtf16(r.value));
        b.setConnector(i, QString::fromUtf16(r.connector));
        ++i;
    }
    return b;
}

TEST(CriteriaBuilder, ConditionTextFollowsTheGridRows)
{
    struct Case {
        std::initializer_list<Row> rows;
        const char16_t *text;
    };
    const Case cases[] = {
        // Two conditions joined by 并且.
        {{{u"表.数量", u"等于", u"5", u"并且"}, {u"表.名称", u"类似", u"ab*", u"或者"}},
         u" ( T.A = 5) AND ( T.B LIKE'ab*')"},
        // A row without a value is passed over, yet its connector joins the rows around it.
        {{{u"表.数量", u"大于", u"1", u"并且"},
          {u"表.名称", u"类似", u"", u"或者"},
          {u"表.数量", u"小于", u"9", u"并且"}},
         u" ( T.A > 1) OR ( T.A < 9)"},
        // Incomplete first rows: the first counting row gets no connector.
        {{{u"表.数量", u"", u"3", u"并且"}, {u"", u"", u"", u"并且"}, {u"表.名称", u"类似", u"x", u"或者"}},
         u" ( T.B LIKE'x')"},
        // The value stands as typed; a single blank counts as a value.
        {{{u"表.日期", u"在...期间", u"#2004/01/01# And #2004/12/31#", u"或者"}, {u"表.名称", u"类似", u" ", u""}},
         u" ( T.D BETWEEN #2004/01/01# And #2004/12/31#) OR ( T.B LIKE' ')"},
        {{{u"表.数量", u"不等于", u"0", u"或者"},
          {u"表.数量", u"大于等于", u"2", u"或者"},
          {u"表.数量", u"小于等于", u"4", u""}},
         u" ( T.A <> 0) OR ( T.A >= 2) OR ( T.A <= 4)"},
        // Nothing filled in: empty.
        {{}, u""},
    };
    for (const Case &c : cases) {
        const CriteriaBuilder b = fill(c.rows);
        EXPECT_EQ(b.GetWhere(), QString::fromUtf16(c.text));
        const CriteriaResult r = b.build();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.text, QString::fromUtf16(c.text));
    }
}

TEST(CriteriaBuilder, SqlBindsValuesTypedByTheColumn)
{
    const CriteriaResult r = fill({{u"表.数量", u"等于", u"1,234.5", u"并且"},
                                   {u"表.金额", u"大于", u"12.34", u"或者"},
                                   {u"表.名称", u"类似", u"a'b%_*?", u"并且"},
                                   {u"表.日期", u"在...期间", u"#2004/1/2# and 2004-12-31", u""}})
                                 .build();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.sql, u" ( T.A = ?) AND ( T.M > ?) OR ( T.B LIKE ? ESCAPE '\\') AND ( T.D BETWEEN ? AND ?)"_s);
    ASSERT_EQ(r.params.size(), 5);
    EXPECT_EQ(r.params[0].toDouble(), 1234.5);
    EXPECT_EQ(r.params[1].value<Currency>(), Currency::fromRaw(123400)); // ten-thousandths
    EXPECT_EQ(r.params[2].toString(), u"a'b\\%\\_%_"_s);
    EXPECT_EQ(r.params[3].toDate(), QDate(2004, 1, 2));
    EXPECT_EQ(r.params[4].toDate(), QDate(2004, 12, 31));
}

TEST(CriteriaBuilder, ValuesThatDoNotFitTheirColumnAreRefused)
{
    struct Case {
        Row row;
        const char16_t *error;
    };
    const Case cases[] = {
        {{u"表.数量", u"等于", u"12a", u""}, u"第 1 行：“表.数量”的值“12a”不是数字。"},
        {{u"表.金额", u"等于", u"", u""}, nullptr}, // no value: not a condition at all
        {{u"表.金额", u"小于", u"1e400", u""}, u"第 1 行：“表.金额”的值“1e400”不是数字。"},
        // A comma separates thousands in groups of three, and nothing else.
        {{u"表.数量", u"等于", u"1,5", u""}, u"第 1 行：“表.数量”的值“1,5”不是数字。"},
        {{u"表.金额", u"等于", u"1,2,3", u""}, u"第 1 行：“表.金额”的值“1,2,3”不是数字。"},
        {{u"表.日期", u"在...期间", u"2004/01/01", u""},
         u"第 1 行：“表.日期”的值应为日期范围，如 #2004/01/01# And #2004/12/31#。"},
        {{u"表.日期", u"在...期间", u"#2004/02/30# And #2004/12/31#", u""},
         u"第 1 行：“表.日期”的值应为日期范围，如 #2004/01/01# And #2004/12/31#。"},
        // An operator left from another column's list.
        {{u"表.名称", u"等于", u"5", u""}, u"第 1 行：运算符“等于”不适用于字段“表.名称”。"},
        {{u"表.性别", u"类似", u"1", u""}, u"第 1 行：字段“表.性别”不能用作查询条件。"},
        {{u"表.其他", u"类似", u"1", u""}, u"第 1 行：没有字段“表.其他”。"},
    };
    for (const Case &c : cases) {
        const CriteriaResult r = fill({c.row}).build();
        if (!c.error) {
            EXPECT_TRUE(r.ok);
            EXPECT_TRUE(r.sql.isEmpty());
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QString::fromUtf16(c.error));
        EXPECT_EQ(r.errorRow, 0);
    }
    // A blank connector between two conditions.
    const CriteriaResult r = fill({{u"表.数量", u"等于", u"1", u""}, {u"表.数量", u"等于", u"2", u""}}).build();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, u"第 1 行：请选择连接符。"_s);
}

TEST(CriteriaBuilder, OperatorListFollowsTheChosenColumn)
{
    CriteriaBuilder b;
    b.IniBank(definition());
    EXPECT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.rows()[0].connector, u"或者"_s);
    EXPECT_EQ(b.connectorList(), (QStringList{u"或者"_s, u"并且"_s}));
    EXPECT_EQ(b.fieldList().first(), u"表.数量"_s);
    EXPECT_TRUE(b.operatorList().isEmpty());

    b.chooseField(0, u"表.名称"_s);
    EXPECT_EQ(b.operatorList(), QStringList{u"类似"_s});
    b.chooseField(0, u"表.金额"_s); // a column chosen twice in one row adds two rows
    EXPECT_EQ(b.operatorList().size(), 6);
    EXPECT_EQ(b.operatorList().first(), u"等于"_s);
    EXPECT_EQ(b.rowCount(), 3);
    b.chooseField(1, u"表.日期"_s);
    EXPECT_EQ(b.operatorList(), QStringList{u"在...期间"_s});
    b.chooseField(2, u"表.性别"_s); // a yes/no column keeps the list as it was
    EXPECT_EQ(b.operatorList(), QStringList{u"在...期间"_s});
    b.chooseField(3, QString()); // leaving the list empty adds nothing
    EXPECT_EQ(b.rowCount(), 5);
    EXPECT_TRUE(b.build().sql.isEmpty());
}

TEST(CriteriaBuilder, LikePatternTranslatesOnlyStarAndQuestionMark)
{
    EXPECT_EQ(CriteriaBuilder::likePattern(u"ab"_s), u"ab"_s);
    EXPECT_EQ(CriteriaBuilder::likePattern(u"a*b?"_s), u"a%b_"_s);
    EXPECT_EQ(CriteriaBuilder::likePattern(u"50%_\\'"_s), u"50\\%\\_\\\\'"_s);
}

} // namespace

// A control character in a typed value (a NUL pasted in) is dropped where the value is entered:
// the condition text and the bound value hold the rest, so "G00001<NUL>x" is "G00001x".
TEST(CriteriaBuilder, ControlCharactersInAValueAreDropped)
{
    CriteriaBuilder b = fill({{u"表.名称", u"类似", u"", u"并且"}, {u"表.名称", u"类似", u"", u""}});
    b.setValue(0, u"G00001"_s + QChar(0) + u"x"_s);
    b.setValue(1, u"a"_s + QChar(0x1f) + u"b*"_s + QChar(0x7f));
    EXPECT_EQ(b.rows().at(0).value, u"G00001x"_s);
    EXPECT_EQ(b.rows().at(1).value, u"ab*"_s);
    const CriteriaResult r = b.build();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.params.size(), 2);
    EXPECT_EQ(r.params[0].toString(), u"G00001x"_s);
    EXPECT_EQ(r.params[1].toString(), u"ab%"_s);
    EXPECT_FALSE(b.GetWhere().contains(QChar(0)));
    // A pattern typed elsewhere (a statement's or catalogue's box) goes through the same rule.
    EXPECT_EQ(CriteriaBuilder::likePattern(u"K"_s + QChar(0) + u"1*"_s), u"K1%"_s);
}
