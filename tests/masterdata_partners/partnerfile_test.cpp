/*
 * Tests the customer and supplier record file against its real table. Each TEST_P runs twice
 * through the parameterized fixture, once for each PartnerKind, and spec() supplies that kind's
 * table, code, name and numbering columns. The fixture empties the table first. Tests then drive
 * the file through the bar's AddSave, EditCancel and Print buttons or the add() helper. They check
 * stored rows with field(), count() and counter(). preview() rebuilds the code the file is
 * expected to propose, so numbering can be checked without knowing the key. The last test stands
 * alone and checks only the postal code filter.
 */
#include "masterdata/partnerfile.h"

#include "controls/lookuplist.h"
#include "core/database.h"

#include "support/recordfilefixture.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;
using B = jxc::ASDConFrmB;

namespace {

// One fixture for both files: every test runs on the customer and on the supplier table.
class PartnerFileTest : public ::testing::TestWithParam<PartnerKind>,
                        protected jxc::test::RecordFileParts<PartnerFile> {
protected:
    // The DELETE runs before any test body, so every test starts with no rows in the table of the
    // kind under test.
    PartnerFileTest() : RecordFileParts(GetParam())
    {
        // The shipped retail customer would make the customer file start non-empty.
        app.db().exec(u"DELETE FROM "_s + spec().table);
    }

    const PartnerSpec &spec() const { return PartnerSpec::of(GetParam()); }
    // Reads one column of the row whose code column equals code, so a test checks what was stored
    // rather than what the form shows.
    QVariant field(const QString &code, const QString &column)
    {
        return storedField(spec().table, spec().codeField, code, column);
    }
    int count() { return rowCount(spec().table); }
    int counter() { return numberingCounter(spec().numberingKey).toInt(); }
    // Writes a row directly with only code and name, without going through the file or the
    // numbering counter; the other columns get their SQL defaults.
    void insert(const QString &code, const QString &name)
    {
        app.db().exec(u"INSERT INTO "_s + spec().table + u" ("_s + spec().codeField + u", "_s + spec().nameField +
                          u") VALUES (?, ?)"_s,
                      {code, name});
    }
    // The expected proposal is the numbering key followed by n padded with zeros to seven digits;
    // for n = 1 that is the key followed by 0000001.
    QString preview(int n) const { return spec().numberingKey + u"%1"_s.arg(n, 7, 10, QLatin1Char('0')); }
};

// The name lambda gives the suffixes Customers and Suppliers, so a failure names the table it ran
// on.
INSTANTIATE_TEST_SUITE_P(BothFiles, PartnerFileTest, ::testing::Values(PartnerKind::Customer, PartnerKind::Supplier),
                         [](const auto &p) {
                             return p.param == PartnerKind::Customer ? std::string("Customers")
                                                                     : std::string("Suppliers");
                         });

// With no rows, load shows only the previewed first code and leaves the other boxes blank. It
// stays out of editing, counts a single page and keeps Print disabled.
TEST_P(PartnerFileTest, AnEmptyFileOpensLockedOnThePreviewedCode)
{
    file.load();
    EXPECT_EQ(file.form.Text[1], preview(1));
    for (int box = 2; box <= PartnerFile::BoxCount; ++box)
        EXPECT_TRUE(file.form.Text[box].isEmpty()) << box;
    EXPECT_FALSE(file.isEditing());
    EXPECT_EQ(file.pageCur(), 1);
    EXPECT_EQ(file.pageSum(), 1);
    EXPECT_FALSE(bar.buttonEnabled(B::Print));
}

TEST_P(PartnerFileTest, ThePreviewTakesTheNumberATypedCodeIsStoredAndProposedAgain)
{
    file.load();
    // A first add that keeps the proposal stores the row under preview(1), moves the counter to 1
    // and remembers no typed code.
    add([](PartnerForm &f) { f.Text[3] = u"甲公司"_s; });
    EXPECT_EQ(field(preview(1), spec().nameField).toString(), u"甲公司"_s);
    EXPECT_EQ(counter(), 1);
    EXPECT_TRUE(file.Str_TypedBH.isEmpty());
    EXPECT_EQ(file.form.Text[1], preview(1));

    // The second add overwrites the proposal preview(2) with x-01. That row is stored under x-01,
    // the counter stays at 1 and Str_TypedBH takes the typed code.
    add([this](PartnerForm &f) {
        EXPECT_EQ(f.Text[1], preview(2));
        f.Text[1] = u"x-01"_s;
        f.Text[3] = u"乙公司"_s;
    });
    EXPECT_EQ(field(u"x-01"_s, spec().nameField).toString(), u"乙公司"_s);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(file.Str_TypedBH, u"x-01"_s);

    // Proposed again; saved unchanged it clashes (in any letter case), and the bar stays in add.
    bar.click(B::AddSave);
    EXPECT_EQ(file.form.Text[1], u"x-01"_s);
    file.form.Text[1] = u"X-01"_s;
    bar.click(B::AddSave);
    // The clash is reported through the bar's ui log, not the file's own messages. The row count
    // stays at 2, and the refused code, with its changed case, becomes the remembered typed code.
    EXPECT_EQ(ui.messages, QStringList{u"编号重复"_s});
    EXPECT_EQ(bar.mode(), B::Mode::Add);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(file.Str_TypedBH, u"X-01"_s);

    // The previewed number typed back by hand counts as not typed: it is taken.
    file.form.Text[1] = preview(2);
    bar.click(B::AddSave);
    EXPECT_EQ(bar.mode(), B::Mode::Browse);
    // Typing preview(2) back moves the counter to 2, while Str_TypedBH still holds X-01 because a
    // previewed code is not recorded as typed.
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(file.Str_TypedBH, u"X-01"_s);
}

// Both windows preview number 1. The first save takes it, the second save clashes and keeps
// preview(1) as its typed code, and the counter moves only once.
TEST_P(PartnerFileTest, TwoWindowsOnOnePreviewTheSecondClashesAndKeepsThatNumber)
{
    ASDConFrmB bar2{app.state()};
    jxc::test::MessageLog ui2;
    bar2.setUi(&ui2);
    PartnerFile second{app.state(), bar2, GetParam()};
    file.load();
    second.load();
    // The first clicks only put each bar into add mode; the next two clicks save, the first window
    // before the second.
    bar.click(B::AddSave);
    bar2.click(B::AddSave);
    EXPECT_EQ(second.form.Text[1], preview(1));
    bar.click(B::AddSave);
    bar2.click(B::AddSave);
    EXPECT_EQ(ui2.messages, QStringList{u"编号重复"_s});
    EXPECT_EQ(second.Str_TypedBH, preview(1));
    EXPECT_EQ(counter(), 1);
}

TEST_P(PartnerFileTest, AnEmptyCodeIsRefusedWithItsMessage)
{
    file.load();
    add([](PartnerForm &f) {
        f.Text[1].clear();
        f.Text[3] = u"无编号"_s;
    });
    // The empty code is refused by the file itself: its message goes to fileMessages with an
    // exclamation icon, and the bar's ui log stays empty.
    EXPECT_EQ(fileMessages, QStringList{spec().emptyCodeMessage});
    EXPECT_EQ(icons, QList<MessageIcon>{MessageIcon::Exclamation});
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(bar.mode(), B::Mode::Add);
    // The typed name stays in its box, and neither a row nor a number is taken.
    EXPECT_EQ(file.form.Text[3], u"无编号"_s);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(counter(), 0);
}

TEST_P(PartnerFileTest, AnAddStoresEachBoxCutToItsFieldAndBlanksAsEmptyText)
{
    file.load();
    add([](PartnerForm &f) {
        f.Text[2] = u"一二三四五六"_s;                               // short name: 5
        f.Text[3] = u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌"_s; // name: 20
        f.Text[9] = QString(24, u'8');                               // fax: 20
        f.Text[13] = u"010020"_s;                                    // postal code keeps its zero
        f.Text[16] = QString(30, u'6');                              // bank account: 25
        f.Text[18] = u"第一行\t甲\n第二行"_s;                        // remark: no limit, tabs kept
        f.ComBoXz[1] = u"华东"_s;                                    // not in the region list: stored all the same
        f.ComBoXz[3] = u"VIP-GOLD-PLUS"_s;                           // grade: 10
    });
    const QString code = preview(1);
    EXPECT_EQ(field(code, spec().shortField).toString(), u"一二三四五"_s);
    EXPECT_EQ(field(code, spec().nameField).toString().size(), 20);
    EXPECT_EQ(field(code, u"FAX"_s).toString(), QString(20, u'8'));
    EXPECT_EQ(field(code, u"YZBM"_s).toString(), u"010020"_s);
    EXPECT_EQ(field(code, u"YHZH"_s).toString(), QString(25, u'6'));
    EXPECT_EQ(field(code, u"BZ"_s).toString(), u"第一行\t甲\n第二行"_s);
    EXPECT_EQ(field(code, u"XZQM"_s).toString(), u"华东"_s);
    EXPECT_EQ(field(code, u"JB"_s).toString(), u"VIP-GOLD-P"_s);
    // The region that is not in the list is stored in the row without being added to the FzXzqm
    // lookup table.
    EXPECT_EQ(app.db().scalar(u"SELECT count(*) FROM FzXzqm"_s).toInt(), 0);
    // Blank boxes are stored as the empty text, neither NULL nor a blank.
    for (const QString &blank : {spec().addressField, u"TEL"_s, u"HYMC"_s}) {
        const QVariant v = field(code, blank);
        EXPECT_FALSE(v.isNull()) << blank.toStdString();
        EXPECT_EQ(v.toString(), QString()) << blank.toStdString();
    }
}

TEST_P(PartnerFileTest, EditingKeepsTheCodeAndShowsAtMostWhatABoxHolds)
{
    insert(u"P1"_s, u"旧名"_s);
    app.db().exec(u"UPDATE "_s + spec().table + u" SET FAX = ?"_s, {QString(24, u'9')});
    file.load();
    // The stored fax of 24 characters is shown cut to box 9's 20.
    EXPECT_EQ(file.form.Text[9], QString(20, u'9'));
    EXPECT_TRUE(file.form.Text[4].isEmpty()); // NULL shows as an empty box

    // In edit mode the code box is ignored. The row keeps P1, and the save writes back the cut
    // fax, so the stored fax shrinks to 20 characters.
    bar.click(B::EditCancel);
    file.form.Text[1] = u"P2"_s;
    file.form.Text[3] = u"新名"_s;
    bar.click(B::AddSave);
    EXPECT_EQ(bar.mode(), B::Mode::Browse);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(field(u"P1"_s, spec().nameField).toString(), u"新名"_s);
    EXPECT_EQ(field(u"P1"_s, u"FAX"_s).toString(), QString(20, u'9'));
    EXPECT_EQ(file.form.Text[1], u"P1"_s);
}

// A row stored with an empty code opens and enters edit mode. Saving it leaves the bar in Edit
// with no message in either log, and the stored name is unchanged.
TEST_P(PartnerFileTest, ARecordStoredWithoutACodeCannotBeSavedAgain)
{
    insert(QString(), u"无码"_s);
    file.load();
    bar.click(B::EditCancel);
    file.form.Text[3] = u"改名"_s;
    bar.click(B::AddSave);
    EXPECT_EQ(bar.mode(), B::Mode::Edit);
    EXPECT_TRUE(fileMessages.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(field(QString(), spec().nameField).toString(), u"无码"_s);
}

TEST_P(PartnerFileTest, RightsComeFromTheWindowsOwnFunctionName)
{
    // Rights are rows in FzUserQx keyed by the spec's rightsName. Removing add and print disables
    // only those two buttons.
    app.db().exec(u"UPDATE FzUserQx SET SecAdd = 0, SecPrint = 0 WHERE XTMC = ?"_s, {spec().rightsName});
    insert(u"P1"_s, u"甲"_s);
    file.load();
    EXPECT_FALSE(bar.buttonEnabled(B::AddSave));
    EXPECT_FALSE(bar.buttonEnabled(B::Print));
    EXPECT_TRUE(bar.buttonEnabled(B::EditCancel));

    app.db().exec(u"UPDATE FzUserQx SET SecEdit = 0, SecDel = 0 WHERE XTMC = ?"_s, {spec().rightsName});
    // A new bar and file are built after edit and delete are removed too. The new bar is read-only
    // but still loads and shows the record.
    ASDConFrmB readOnlyBar{app.state()};
    PartnerFile readOnly{app.state(), readOnlyBar, GetParam()};
    readOnly.load();
    EXPECT_TRUE(readOnlyBar.isReadOnly());
    EXPECT_EQ(readOnly.form.Text[1], u"P1"_s);
}

TEST_P(PartnerFileTest, PrintingNamesTheStoredCodeNotTheBox)
{
    // The stored code contains a quote and box 1 is overwritten, yet printSelection must select by
    // the current row's stored code, with its quote intact.
    insert(u"P'1"_s, u"甲"_s);
    file.load();
    file.form.Text[1] = u"typed"_s;
    const RecordSelection s = file.printSelection();
    EXPECT_EQ(s.table, spec().table);
    EXPECT_EQ(s.column, spec().codeField);
    EXPECT_EQ(s.value.toString(), u"P'1"_s);
}

TEST_P(PartnerFileTest, BoxLimitsAreTheFieldSizes)
{
    // What a box holds and what its field stores must not drift apart.
    for (int box = 1; box <= PartnerFile::BoxCount; ++box) {
        const int limit = file.boxLimit(box);
        const int width = app.db().column(spec().table, file.boxField(box)).width;
        // Box 13 holds the postal code that postalCode filters, and box 18 is the remark. Each may
        // be no larger than its field, and a width of 0 compares the limit with itself, so it
        // passes.
        if (box == 13 || box == 18)
            EXPECT_LE(limit, width == 0 ? limit : width) << box;
        else
            EXPECT_EQ(limit, width) << box;
    }
    // Each combo's field must be as wide in its lookup table as in the partner table, so a listed
    // value fits the stored field.
    for (int combo = 1; combo <= 3; ++combo)
        EXPECT_EQ(app.db().column(PartnerFile::comboTable(combo), PartnerFile::comboField(combo)).width,
                  app.db().column(spec().table, PartnerFile::comboField(combo)).width);
}

// One typed text and the postal code expected from it.
struct PostalCase {
    const char16_t *typed;
    const char16_t *kept;
};

TEST(PartnerFilePostalCode, KeepsTheDigitsOfTheFirstSixCharacters)
{
    // Only the first six characters count. Blanks among them are skipped but a dot ends the
    // digits: " 10 0081" gives 1000 from " 10 00", while 12.345 gives 12. A trailing x stops at
    // 01002, and full-width digits give nothing.
    const PostalCase cases[] = {
        {u"100081", u"100081"},
        {u"010020", u"010020"},
        {u"0100201", u"010020"},
        {u"01002x", u"01002"},
        {u" 10 0081", u"1000"},
        {u"abc", u""},
        {u"", u""},
        {u"１２３", u""},
        {u"12.345", u"12"},
    };
    for (const PostalCase &c : cases)
        EXPECT_EQ(PartnerFile::postalCode(QString::fromUtf16(c.typed)), QString::fromUtf16(c.kept))
            << QString::fromUtf16(c.typed).toStdString();
}

} // namespace
