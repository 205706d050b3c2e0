/*
 * Tests a record set opened over a select that joins customer names onto sales documents, using a
 * temporary database that the fixture seeds afresh for each test. Each open takes the select, a
 * filter with bound parameters, an order clause and a table-qualified key column. The tests cover
 * moving through rows and finding them by key under the filter, and writes that go by key to the
 * key column's table only. They also cover control characters in memos and plain text, rows
 * deleted through another connection, detecting changes stored since a row was shown, and keys or
 * queries refused at open.
 */
#include "qtprinters.h"

#include "controls/recordset.h"
#include "core/currency.h"
#include "core/database.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// KHMC comes from the joined JcxxKH, so it can be read but not written through this record set.
const QString SelectDocuments =
    u" SELECT Xs_xsd.*, JcxxKH.KHMC FROM Xs_xsd LEFT JOIN JcxxKH ON Xs_xsd.KHBH = JcxxKH.KHBH"_s;

class RecordSetTest : public ::testing::Test {
protected:
    void SetUp() override { seed(); }
    // Kept apart from SetUp so the change test can empty both tables and seed again for each case.
    void seed()
    {
        db().exec(u"INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K1', '甲公司'), ('K2', '乙公司')"_s);
        // Inserted out of key order, so only the ORDER BY clause puts XS1 first; JSHJ 123450 is a
        // raw amount, read back through Currency::fromRaw.
        for (const char *dh : {"XS3", "XS1", "XS2"})
            db().exec(u"INSERT INTO Xs_xsd (XSDH, KHBH, KPRQ, JSHJ) VALUES (?, 'K1', '2004-09-23', 123450)"_s,
                      {QString::fromLatin1(dh)});
        // XS9 has XSZT 1 and no amount or date, so the first test's filter on XSZT = 0 leaves it
        // out.
        db().exec(u"INSERT INTO Xs_xsd (XSDH, XSZT, KHBH) VALUES ('XS9', 1, 'K2')"_s);
    }
    Database &db() { return tmp.db(); }
    jxc::test::TempDb tmp;
};

TEST_F(RecordSetTest, OpensInTheQueryOrderUnderItsFilterAndReadsTheJoinedFields)
{
    RecordSet rs(db());
    // The filter binds 0 to XSZT, leaving XS1, XS2 and XS3 in key order.
    rs.open(SelectDocuments, SqlFilter(u" WHERE Xs_xsd.XSZT = ?"_s, {0}), u" ORDER BY Xs_xsd.XSDH"_s, u"Xs_xsd.XSDH"_s);
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.text(u"XSDH"_s), u"XS1"_s);
    EXPECT_EQ(rs.text(u"KHMC"_s), u"甲公司"_s);
    // Fields are found by bare name or by table-qualified name alike.
    EXPECT_EQ(rs.money(u"Xs_xsd.JSHJ"_s), Currency::fromRaw(123450));
    EXPECT_EQ(rs.date(u"KPRQ"_s), QDate(2004, 9, 23));
    rs.MoveLast();
    EXPECT_EQ(rs.key().toString(), u"XS3"_s);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    // Past the last row, a read gives an invalid QVariant rather than throwing.
    EXPECT_FALSE(rs.value(u"XSDH"_s).isValid());
    EXPECT_TRUE(rs.FindKey(u"XS2"_s));
    // Positions count from zero: XS1 is 0 and XS2 is 1.
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_FALSE(rs.FindKey(u"XS9"_s)); // outside the filter
}

TEST_F(RecordSetTest, WritesGoToTheKeysTableByKey)
{
    RecordSet rs(db());
    // With no filter all four seeded rows are present, and XS9 sorts last.
    rs.open(SelectDocuments, SqlFilter(), u" ORDER BY Xs_xsd.XSDH"_s, u"Xs_xsd.XSDH"_s);
    rs.FindKey(u"XS2"_s);
    rs.Edit();
    rs.setValue(u"BZ"_s, u"备注"_s);
    // One unit is 10000 raw, so 7 units are stored as 70000.
    rs.setValue(u"HKHJ"_s, QVariant::fromValue(Currency::fromUnits(7)));
    EXPECT_EQ(rs.text(u"BZ"_s), u"备注"_s); // the pending value
    // Setting a joined table's column throws at once, before Update.
    EXPECT_THROW(rs.setValue(u"KHMC"_s, u"不是本表"_s), DbError);
    rs.Update();
    EXPECT_EQ(db().scalar(u"SELECT BZ FROM Xs_xsd WHERE XSDH = 'XS2'"_s).toString(), u"备注"_s);
    EXPECT_EQ(db().scalar(u"SELECT HKHJ FROM Xs_xsd WHERE XSDH = 'XS2'"_s).toLongLong(), 70000);
    // Only the row with key XS2 took the note.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM Xs_xsd WHERE BZ = '备注'"_s).toInt(), 1);

    rs.AddNew();
    rs.setValue(u"XSDH"_s, u"XS0"_s);
    rs.setValue(u"KHBH"_s, u"K2"_s);
    rs.Update();
    // The new row stands last, whatever the order, and shows its joined fields.
    EXPECT_EQ(rs.AbsolutePosition(), 4);
    EXPECT_EQ(rs.text(u"KHMC"_s), u"乙公司"_s);

    rs.AddNew();
    rs.setValue(u"XSDH"_s, u"XS1"_s);
    // XS1 already exists, so Update throws, and the row stays pending in AddNew mode until
    // CancelUpdate drops it.
    EXPECT_THROW(rs.Update(), DbError);
    EXPECT_EQ(rs.editMode(), RecordSet::EditMode::AddNew); // still pending until cancelled
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 5);

    rs.FindKey(u"XS1"_s);
    // XS1 is the first row, so deleting it leaves the set at BOF, with the row also gone from the
    // table.
    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM Xs_xsd WHERE XSDH = 'XS1'"_s).toInt(), 0);
}

// A memo is written in a box of several lines: its tabs stay with its line breaks. Any other
// text keeps its line breaks only; every other control character is dropped from both.
TEST_F(RecordSetTest, AMemoKeepsItsTabsAndLineBreaks)
{
    // Contains a tab and CR LF, which the memo keeps, then NUL and ESC, which it drops.
    const QString typed = u"规格\t12mm\r\n颜色\t黑"_s + QChar(0) + QChar(0x1b);
    RecordSet rs(db());
    rs.open(SelectDocuments, SqlFilter(), u" ORDER BY Xs_xsd.XSDH"_s, u"Xs_xsd.XSDH"_s);
    rs.FindKey(u"XS2"_s);
    rs.Edit();
    rs.setMemo(u"BZ"_s, typed);
    // A plain value keeps the line feed but loses the tab and the NUL.
    rs.setValue(u"CZRY"_s, u"张\t三\n"_s + QChar(0));
    rs.Update();
    EXPECT_EQ(db().scalar(u"SELECT BZ FROM Xs_xsd WHERE XSDH = 'XS2'"_s).toString(), u"规格\t12mm\r\n颜色\t黑"_s);
    EXPECT_EQ(db().scalar(u"SELECT CZRY FROM Xs_xsd WHERE XSDH = 'XS2'"_s).toString(), u"张三\n"_s);

    RecordSet again(db());
    again.open(SelectDocuments, SqlFilter(), u" ORDER BY Xs_xsd.XSDH"_s, u"Xs_xsd.XSDH"_s);
    ASSERT_TRUE(again.FindKey(u"XS2"_s));
    EXPECT_EQ(again.text(u"BZ"_s), u"规格\t12mm\r\n颜色\t黑"_s);
}

TEST_F(RecordSetTest, ARowDeletedElsewhereShowsEmptyAndCannotBeEdited)
{
    RecordSet rs(db());
    rs.open(SelectDocuments, SqlFilter(), u" ORDER BY Xs_xsd.XSDH"_s, u"Xs_xsd.XSDH"_s);
    // A second connection, so the delete happens outside this record set.
    auto other = tmp.openAnother();
    other->exec(u"DELETE FROM Xs_xsd WHERE XSDH = 'XS1'"_s);
    // The set still counts the deleted row, and its current row XS1 now reads as invalid.
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_FALSE(rs.value(u"XSDH"_s).isValid());
    rs.Edit();
    rs.setValue(u"BZ"_s, u"x"_s);
    EXPECT_THROW(rs.Update(), DbError);
    // The failed Update stored nothing, and in particular did not bring the deleted row back.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM Xs_xsd"_s).toInt(), 3);
}

// A save or an approval compares the row the window showed with the row as stored now (inside
// its transaction): any value another workstation stored since counts, values stored again as
// they were do not, nor does a joined table or another row.
TEST_F(RecordSetTest, TellsWhetherTheRowShownWasChangedSince)
{
    struct Case {
        const char *what;
        QString statement; // run by another workstation after the row was shown
        bool changed;
    };
    const Case cases[] = {
        {"nothing stored since", {}, false},
        {"the same values stored again",
         u"UPDATE Xs_xsd SET JSHJ = 123450, KPRQ = '2004-09-23', BZ = NULL, SAV = 0, KHBH = 'K1' WHERE XSDH = 'XS2'"_s,
         false},
        {"the customer's name, in the joined table", u"UPDATE JcxxKH SET KHMC = '丙公司' WHERE KHBH = 'K1'"_s, false},
        {"another row", u"UPDATE Xs_xsd SET JSHJ = 1 WHERE XSDH = 'XS1'"_s, false},
        {"an amount", u"UPDATE Xs_xsd SET JSHJ = 123451 WHERE XSDH = 'XS2'"_s, true},
        {"a date", u"UPDATE Xs_xsd SET KPRQ = '2004-09-24' WHERE XSDH = 'XS2'"_s, true},
        {"a note where there was none", u"UPDATE Xs_xsd SET BZ = '' WHERE XSDH = 'XS2'"_s, true},
        {"a code in other letters' case", u"UPDATE Xs_xsd SET KHBH = 'k1' WHERE XSDH = 'XS2'"_s, true},
        {"a real number", u"UPDATE Xs_xsd SET SAV = 0.1 WHERE XSDH = 'XS2'"_s, true},
        // The write finds it gone and says so.
        {"the row deleted", u"DELETE FROM Xs_xsd WHERE XSDH = 'XS2'"_s, false},
    };
    auto other = tmp.openAnother();
    for (const Case &c : cases) {
        // Each case starts from the same seeded rows and a freshly opened record set.
        db().exec(u"DELETE FROM Xs_xsd"_s);
        db().exec(u"DELETE FROM JcxxKH"_s);
        seed();
        RecordSet rs(db());
        rs.open(SelectDocuments, SqlFilter(), u" ORDER BY Xs_xsd.XSDH"_s, u"Xs_xsd.XSDH"_s);
        ASSERT_TRUE(rs.FindKey(u"XS2"_s));
        // Reading the row is what marks it as shown.
        ASSERT_EQ(rs.money(u"JSHJ"_s), Currency::fromRaw(123450)); // shown
        if (!c.statement.isEmpty())
            other->exec(c.statement);
        rs.Edit();
        // Checked in edit mode, after the other connection's statement has run.
        EXPECT_EQ(rs.changedSinceShown(), c.changed) << c.what;
        rs.CancelUpdate();
        // Shown again, the row as stored now is what a save compares with.
        rs.Resync();
        // Resync only counts once the row is read again.
        rs.value(u"XSDH"_s);
        EXPECT_FALSE(rs.changedSinceShown()) << c.what;
    }
}

TEST_F(RecordSetTest, RefusesAKeyOrQueryThatIsNotPlainSql)
{
    RecordSet rs(db());
    // A key with a second statement after it is refused.
    EXPECT_THROW(rs.open(SelectDocuments, SqlFilter(), QString(), u"Xs_xsd.XSDH; DROP TABLE Xs_xsd"_s), DbError);
    // A bare table name is not taken as a query.
    EXPECT_THROW(rs.open(u"Xs_xsd"_s, SqlFilter(), QString(), u"Xs_xsd.XSDH"_s), DbError);
    // A key naming a table that the query does not contain is refused.
    EXPECT_THROW(rs.open(SelectDocuments, SqlFilter(), QString(), u"Nothing.XSDH"_s), DbError);
    // None of the refused opens left the record set open.
    EXPECT_FALSE(rs.isOpen());
}

} // namespace
