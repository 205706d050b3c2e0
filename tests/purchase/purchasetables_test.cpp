// The purchase tables as the database ships them: every column with its default, the keys and
// the index, and the seed rows of the two document codes.
#include "purchasefixtures.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

// Column name → declared default ("" for none) of a table, from the catalogue of either engine.
QMap<QString, QString> defaults(Database &db, const QString &table)
{
    // value() on a missing name also gives an empty string, which is why the text columns are
    // checked with contains() first.
    QMap<QString, QString> out;
    for (const ColumnInfo &c : db.columns(table))
        out.insert(c.name, c.defaultValue);
    return out;
}

} // namespace

TEST(PurchaseTables, EveryColumnWithItsDefault)
{
    // Each test starts from a freshly created database.
    TempDb t;
    const QMap<QString, QString> header = defaults(t.db(), q("Cg_jhd"));
    for (const char *text : {"JHDH", "HWMC", "CSBH", "JHHT", "FPHM", "KPRQ", "FHRQ", "GZBH", "JHRY", "BMMC", "FHFS",
                             "CYSH", "CYSM", "FHDZ", "CZRY", "SHRY", "BZ"}) {
        // Presence is asserted so that a missing column cannot pass as one with no default.
        ASSERT_TRUE(header.contains(q(text))) << text;
        EXPECT_EQ(header.value(q(text)), QString()) << text;
    }
    // Numeric header columns default to 0, reported as the text "0".
    for (const char *number : {"JHZT", "JHLB", "HKHJ", "SKHJ", "JSHJ", "ZRHJ", "YFHJ"})
        EXPECT_EQ(header.value(q(number)), q("0")) << number;
    // 17 text columns and 7 numeric columns make 24, so an added or dropped column fails here.
    EXPECT_EQ(header.size(), 24);

    const QMap<QString, QString> lines = defaults(t.db(), q("Cg_jhdmx"));
    // The text columns of the lines are checked for presence only, not for their defaults.
    for (const char *text : {"JHDH", "FLH", "SPBH", "BZFS", "HWMC", "SPGG", "SPYS", "SPPC", "ZYDH"})
        EXPECT_TRUE(lines.contains(q(text))) << text;
    for (const char *number : {"SL", "SJSL", "JS", "DJ", "SAV", "HSDJ", "ZK", "JE", "SE", "JSHJ", "ZRJE", "CBDJ",
                               "CBJE", "FHSL", "FHHJ", "FHFY"})
        EXPECT_EQ(lines.value(q(number)), q("0")) << number;
    // 9 text columns and 16 numeric columns make 25.
    EXPECT_EQ(lines.size(), 25);

    const ColumnInfo fphm = t.db().column(q("Cg_jhd"), q("FPHM"));
    EXPECT_EQ(fphm.kind, ColumnKind::Text);
    // A width of 15 matches the 15 characters that a save keeps of a 20-character invoice number.
    EXPECT_EQ(fphm.width, 15);
}

TEST(PurchaseTables, NumberIsUniqueLinesHaveNoKeyButAnIndex)
{
    TempDb t;
    t.db().exec(q("INSERT INTO Cg_jhd (JHDH) VALUES ('JH0000001')"));
    // JHDH is unique: a second header with the same number throws DbError.
    EXPECT_THROW(t.db().exec(q("INSERT INTO Cg_jhd (JHDH) VALUES ('JH0000001')")), DbError);
    // Neither the pair nor a reference is enforced on the lines.
    for (int i = 0; i < 2; ++i)
        t.db().exec(q("INSERT INTO Cg_jhdmx (JHDH, FLH, SPBH) VALUES ('JH0000001', 1, 'NOSUCH')"));
    // A header naming an unknown supplier is accepted too.
    t.db().exec(q("INSERT INTO Cg_jhd (JHDH, CSBH) VALUES ('JH0000002', 'NOSUCH')"));
    EXPECT_EQ(countRows(t.db(), q("Cg_jhdmx")), 2);
    int byNumber = 0;
    // Counts the indexes that lead with JHDH; exactly one must exist.
    for (const IndexInfo &index : t.db().indexes(q("Cg_jhdmx")))
        byNumber += index.columns.value(0) == q("JHDH") ? 1 : 0;
    EXPECT_EQ(byNumber, 1);
    EXPECT_EQ(t.db().foreignKeys(q("Cg_jhdmx")), 0);
    EXPECT_EQ(t.db().foreignKeys(q("Cg_jhd")), 0);
}

TEST(PurchaseTables, SeedRowsOfBothCodes)
{
    TempDb t;
    struct Seed {
        const char *code;
        const char *name;   // numbering name, rights function and template description
        const char *lookup; // the record bar's 查询
        const char *file;   // the default template
    };
    for (const Seed &s :
         {Seed{"JH", "进货单", "采购进货主表", "jhd.rpt"}, Seed{"JT", "进退单", "采购退货主表", "jtd.rpt"}}) {
        SCOPED_TRACE(s.code);
        const QString code = q(s.code);
        const auto bh = t.db().selectOne(q("SELECT BHMC, QZMC, BHZ FROM SysFzBh WHERE QZ = ?"), {code});
        ASSERT_TRUE(bh.has_value());
        EXPECT_EQ(bh->value(0).toString(), q(s.name));
        EXPECT_EQ(bh->value(1).toString(), code);
        // The seeded row counts are fixed, so adding or losing a seed row for either code fails
        // here.
        EXPECT_EQ(t.db().scalar(q("SELECT count(*) FROM SysFzLM WHERE LX = ?"), {code}).toInt(), 23);
        EXPECT_EQ(t.db().scalar(q("SELECT count(*) FROM SysFzCs WHERE QZ = ?"), {code}).toInt(), 2);
        // scalar takes the first row, so ordering by XH yields the code's lowest-ordered template.
        EXPECT_EQ(t.db().scalar(q("SELECT PrintName FROM SysFzDjPrint WHERE QZ = ? ORDER BY XH"), {code}).toString(),
                  q(s.file));
        // The administrators' group has SecSH set to 1 for the function named after the document.
        EXPECT_EQ(
            t.db()
                .scalar(q("SELECT SecSH FROM FzUserQx WHERE GroupName = '系统管理员组' AND XTMC = ?"), {q(s.name)})
                .toInt(),
            1);
        // The lookup joins the headers to the supplier table on CSBH and lists JHDH as its first
        // field.
        EXPECT_EQ(t.db().scalar(q("SELECT JoinStr FROM SYS_BBCX1 WHERE BbcxName = ?"), {q(s.lookup)}).toString(),
                  q("Cg_jhd LEFT JOIN JcxxCS ON Cg_jhd.CSBH = JcxxCS.CSBH"));
        EXPECT_EQ(t.db()
                      .scalar(q("SELECT FieldName FROM SYS_BBCX4 WHERE BbcxName = ? ORDER BY SX"), {q(s.lookup)})
                      .toString(),
                  q("JHDH"));
    }
}
