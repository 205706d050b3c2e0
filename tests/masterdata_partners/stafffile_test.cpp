/*
 * Tests the staff record file on the JcxxZy table, through a fixture that drives it with the
 * button bar and its add() helper. field, count and counter read a stored column by GZBH, the row
 * count and the ZY numbering counter. These let the tests check storage rather than the form. The
 * cases cover the defaults of a new record and how each box is stored and shown back. They also
 * cover parsing wage amounts, refusing bad amounts and empty codes, edits, photo paths and field
 * size limits.
 */
#include "masterdata/stafffile.h"

#include "controls/lookuplist.h"
#include "core/database.h"

#include "support/recordfilefixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;
using B = jxc::ASDConFrmB;

namespace {

// Nothing empties JcxxZy here; the tests rely on the table starting with no rows and the ZY
// counter at zero, so the first proposal is ZY0000001.
class StaffFileTest : public ::testing::Test, protected jxc::test::RecordFileParts<StaffFile> {
protected:
    QVariant field(const QString &code, const QString &column)
    {
        return storedField(u"JcxxZy"_s, u"GZBH"_s, code, column);
    }
    int count() { return rowCount(u"JcxxZy"_s); }
    int counter() { return numberingCounter(u"ZY"_s).toInt(); }
};

TEST_F(StaffFileTest, ANewRecordIsHiredTodayWithUnknownBirthAndLeavingDates)
{
    file.load();
    EXPECT_EQ(file.form.Text1, u"ZY0000001"_s);
    // UC_date2, the hire date, defaults to today, while the birth and leaving dates start invalid.
    EXPECT_EQ(file.form.UC_date2, QDate::currentDate());
    EXPECT_FALSE(file.form.UC_date1.isValid());
    EXPECT_FALSE(file.form.UC_date3.isValid());
    EXPECT_EQ(file.pageCur(), 1);

    // The sex options keep their state from one new record to the next.
    add([](StaffForm &f) {
        f.Text2 = u"李四"_s;
        f.male = false;
    });
    // This AddSave starts the next add, which keeps male false from the record just saved.
    bar.click(B::AddSave);
    EXPECT_FALSE(file.form.male);
}

TEST_F(StaffFileTest, AnAddStoresEveryFieldEmptyDatesAsNull)
{
    file.load();
    add([](StaffForm &f) {
        f.Text2 = u"张三"_s;
        f.Text8 = u"110101199001010011"_s;
        f.Text9 = u"010-12345678"_s;
        f.Text13 = u"010020"_s;
        f.Text5 = u"北京市东城区"_s;
        f.Text11 = u"1,200"_s;
        f.Text12 = u"3,000.50"_s;
        f.Text3 = u"备注\t一"_s; // a memo keeps its tabs
        f.male = true;
        f.UC_date1 = QDate(1990, 1, 1);
        f.UC_date2 = QDate();
        f.UC_date3 = QDate();
        f.ComBoXz1 = u"销售部"_s;
        f.ComBoXz2 = u"经理"_s;
        f.PicPath = u"/photos/zs.jpg"_s;
    });
    const QString code = u"ZY0000001"_s;
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(field(code, u"ZYXM"_s).toString(), u"张三"_s);
    EXPECT_EQ(field(code, u"YZBM"_s).toString(), u"010020"_s);
    // Amounts are stored as Currency raw integers, 10000 to the unit: 1,200 becomes 12000000 and
    // 3,000.50 becomes 30005000.
    EXPECT_EQ(field(code, u"JBGZ"_s).toLongLong(), 12000000);
    EXPECT_EQ(field(code, u"JJ"_s).toLongLong(), 30005000);
    // Male is stored as 1, a valid date as ISO text, and an invalid date as NULL.
    EXPECT_EQ(field(code, u"XB"_s).toInt(), 1);
    EXPECT_EQ(field(code, u"CSRQ"_s).toString(), u"1990-01-01"_s);
    EXPECT_TRUE(field(code, u"GYRQ"_s).isNull());
    EXPECT_TRUE(field(code, u"LKRQ"_s).isNull());
    EXPECT_EQ(field(code, u"BMMC"_s).toString(), u"销售部"_s);
    EXPECT_EQ(field(code, u"Photo"_s).toString(), u"/photos/zs.jpg"_s);
    EXPECT_EQ(field(code, u"BZ"_s).toString(), u"备注\t一"_s);

    // Shown again: empty dates stay empty, amounts in plain numbers.
    EXPECT_FALSE(file.form.UC_date2.isValid());
    EXPECT_EQ(file.form.UC_date1, QDate(1990, 1, 1));
    EXPECT_EQ(file.form.Text11, u"1200"_s);
    EXPECT_EQ(file.form.Text12, u"3000.5"_s);
}

TEST_F(StaffFileTest, AmountsReadThousandsSeparatorsWhole)
{
    // Each text is paired with the expected raw value, or with no value when it must be refused.
    const std::pair<const char16_t *, std::optional<qint64>> cases[] = {
        {u"1,200", 12000000},
        {u"3,000", 30000000},
        {u"12,345.50", 123455000},
        {u"1,234,567.8", 12345678000},
        {u"-1,234", -12340000},
        {u" 1,234 ", 12340000},
        {u" 1 500.5 ", 15005000},
        // A comma anywhere but between groups of three is not a thousands separator.
        {u"1,5", {}},
        {u"1,2,3", {}},
        {u",123", {}},
        {u"1,,234", {}},
        {u"1234,567", {}},
        {u"0,125", {}},
        {u"", 0},
        {u"-80", -800000},
        {u"12.5元", {}},
        {u"abc", {}},
        {u"4.5a", {}},
    };
    // The leading and trailing spaces and the inner space of " 1 500.5 " are dropped, and an empty
    // text is zero. A trailing letter or currency sign refuses the text.
    for (const auto &[text, raw] : cases) {
        const std::optional<Currency> value = StaffFile::amountValue(QString::fromUtf16(text));
        EXPECT_EQ(value.has_value(), raw.has_value()) << QString::fromUtf16(text).toStdString();
        // Raw values are compared only when both sides have one; a mismatch in presence has
        // already failed above.
        if (value && raw) {
            EXPECT_EQ(value->raw(), *raw) << QString::fromUtf16(text).toStdString();
        }
    }
}

TEST_F(StaffFileTest, AWageThatIsNotANumberRefusesTheSaveNamingTheBox)
{
    file.load();
    struct Case {
        const char16_t *box, *typed, *said;
    };
    const Case cases[] = {{.box = u"Text11", .typed = u"4.5a", .said = u"工资必须是数字"},
                          {.box = u"Text12", .typed = u"4.5a", .said = u"奖金必须是数字"},
                          {.box = u"Text11", .typed = u"1,5", .said = u"工资必须是数字"},
                          {.box = u"Text12", .typed = u"1,2,3", .said = u"奖金必须是数字"}};
    for (const auto &[box, typed, said] : cases) {
        fileMessages.clear();
        // 取消 on an empty file starts 添加 again.
        if (bar.mode() == B::Mode::Browse)
            bar.click(B::AddSave);
        file.form.Text2 = u"刘小红"_s;
        file.form.Text11 = u"1,200"_s;
        file.form.Text12.clear();
        (QString::fromUtf16(box) == u"Text11"_s ? file.form.Text11 : file.form.Text12) = QString::fromUtf16(typed);
        bar.click(B::AddSave);
        // The message names the box that is wrong. The bar stays in Add, no row or number is
        // taken, and the typed texts are kept.
        EXPECT_EQ(fileMessages, QStringList{QString::fromUtf16(said)});
        EXPECT_EQ(icons.last(), MessageIcon::Exclamation);
        EXPECT_EQ(bar.mode(), B::Mode::Add);
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(counter(), 0);
        EXPECT_EQ(file.form.Text2, u"刘小红"_s);
        EXPECT_EQ(QString::fromUtf16(box) == u"Text11"_s ? file.form.Text11 : file.form.Text12,
                  QString::fromUtf16(typed));
        // Cancelling ends the add, so the next case starts again from Browse.
        bar.click(B::EditCancel);
    }
}

TEST_F(StaffFileTest, AnAmountTooLargeRefusesTheSaveBeforeANumberIsTaken)
{
    file.load();
    // The overflow is caught before a number is taken, so the counter stays at 0 and nothing is
    // stored.
    add([](StaffForm &f) { f.Text11 = u"99999999999999999999"_s; });
    EXPECT_EQ(fileMessages, QStringList{u"金额超出范围"_s});
    EXPECT_EQ(bar.mode(), B::Mode::Add);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(counter(), 0);
}

TEST_F(StaffFileTest, AnEmptyCodeIsRefusedATypedCodeIsKeptAndProposedAgain)
{
    file.load();
    add([](StaffForm &f) {
        f.Text1.clear();
        f.Text2 = u"无码"_s;
    });
    EXPECT_EQ(fileMessages, QStringList{u"工作编号不能为空"_s});
    EXPECT_EQ(bar.mode(), B::Mode::Add);
    EXPECT_EQ(count(), 0);

    // A typed code is saved as it stands and takes no number, so the counter stays at 0.
    file.form.Text1 = u"Z-7"_s;
    bar.click(B::AddSave);
    EXPECT_EQ(field(u"Z-7"_s, u"ZYXM"_s).toString(), u"无码"_s);
    EXPECT_EQ(counter(), 0);
    // The next add proposes the remembered typed code Z-7 again instead of the preview.
    bar.click(B::AddSave);
    EXPECT_EQ(file.form.Text1, u"Z-7"_s);
    bar.click(B::EditCancel);

    // The proposal typed back as the preview counts as not typed.
    add([](StaffForm &f) { f.Text1 = u"ZY0000001"_s; });
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(count(), 2);
}

TEST_F(StaffFileTest, AnEditKeepsCodeDatesAndAnEmptiedCombosStoredValue)
{
    app.db().exec(
        u"INSERT INTO JcxxZy (GZBH, ZYXM, XB, BMMC, ZW, CSRQ, ZZDZ) VALUES ('S1', '王五', NULL, '仓储部', '保管员', NULL, '')"_s);
    file.load();
    // Loaded, these show as 女, an invalid date, an empty box and a wage of 0.
    EXPECT_FALSE(file.form.male); // NULL shows 女
    EXPECT_FALSE(file.form.UC_date1.isValid());
    EXPECT_EQ(file.form.Text5, QString()); // an empty field shows an empty box
    EXPECT_EQ(file.form.Text11, u"0"_s);

    bar.click(B::EditCancel);
    // The changed code is ignored. The emptied department combo keeps the stored 仓储部 and the post
    // takes 主管. The NULL sex is stored as 0, and the NULL dates stay NULL.
    file.form.Text1 = u"S2"_s;
    file.form.ComBoXz1.clear();
    file.form.ComBoXz2 = u"主管"_s;
    bar.click(B::AddSave);
    EXPECT_EQ(bar.mode(), B::Mode::Browse);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(field(u"S1"_s, u"BMMC"_s).toString(), u"仓储部"_s);
    EXPECT_EQ(field(u"S1"_s, u"ZW"_s).toString(), u"主管"_s);
    EXPECT_EQ(field(u"S1"_s, u"XB"_s).toInt(), 0);
    EXPECT_FALSE(field(u"S1"_s, u"XB"_s).isNull());
    EXPECT_TRUE(field(u"S1"_s, u"CSRQ"_s).isNull());
    EXPECT_TRUE(field(u"S1"_s, u"LKRQ"_s).isNull());
    EXPECT_EQ(field(u"S1"_s, u"ZZDZ"_s).toString(), QString());
}

TEST_F(StaffFileTest, EmptyFieldsShowAsEmptyBoxesAndWhatIsTypedIsStored)
{
    // NULL, empty and (left by older saves) one blank: each an empty box.
    app.db().exec(u"INSERT INTO JcxxZy (GZBH, ZYXM, SFZH, LXDH, CHJH, YZBM, ZZDZ, BZ, BMMC, ZW, Photo) "
                  "VALUES ('S1', NULL, '', ' ', NULL, '', ' ', NULL, NULL, ' ', NULL)"_s);
    file.load();
    const StaffForm &f = file.form;
    // A blank, an empty text and NULL all load as the same empty box.
    for (const QString &box :
         {f.Text2, f.Text8, f.Text9, f.Text10, f.Text13, f.Text5, f.Text3, f.ComBoXz1, f.ComBoXz2, f.PicPath})
        EXPECT_EQ(box, QString());

    // Typing into an empty box stores the name as typed, with nothing in front.
    bar.click(B::EditCancel);
    // Appending to boxes that held NULL or one blank stores the texts with nothing in front, so
    // the blank was dropped on load. SFZH, left untouched, stays empty.
    file.form.Text2 += u"刘小红"_s;
    file.form.Text9 += u"010-1234"_s;
    bar.click(B::AddSave);
    EXPECT_EQ(bar.mode(), B::Mode::Browse);
    EXPECT_EQ(field(u"S1"_s, u"ZYXM"_s).toString(), u"刘小红"_s);
    EXPECT_EQ(field(u"S1"_s, u"LXDH"_s).toString(), u"010-1234"_s);
    EXPECT_EQ(field(u"S1"_s, u"SFZH"_s).toString(), QString());
    EXPECT_EQ(file.form.Text2, u"刘小红"_s);
}

TEST_F(StaffFileTest, ACancelledPictureChoiceKeepsThePhoto)
{
    file.load();
    // The add is started first so the form can change; an empty path, as from a cancelled choice,
    // leaves the photo as it was.
    bar.click(B::AddSave);
    file.insertPicture(u"/a.jpg"_s);
    file.insertPicture(QString());
    EXPECT_EQ(file.form.PicPath, u"/a.jpg"_s);
    file.clearPicture();
    EXPECT_TRUE(file.form.PicPath.isEmpty());
}

TEST_F(StaffFileTest, TextLimitsAreTheFieldSizes)
{
    // fieldLimit reports a column's width, and 0 for the unlimited remark BZ.
    EXPECT_EQ(file.fieldLimit(u"GZBH"_s), 30);
    EXPECT_EQ(file.fieldLimit(u"ZZDZ"_s), 100);
    EXPECT_EQ(file.fieldLimit(u"BZ"_s), 0);
    file.load();
    // A 40-character name is stored cut to 30 characters.
    add([](StaffForm &f) { f.Text2 = QString(40, u'名'); });
    EXPECT_EQ(field(u"ZY0000001"_s, u"ZYXM"_s).toString().size(), 30);
}

} // namespace

// The database file or its log chosen as the photo is refused with a word, and the photo kept.
TEST_F(StaffFileTest, TheDatabaseFilesAreRefusedAsAPhoto)
{
    // The check needs the program's own database files, which the server engine does not use, so
    // the test is skipped there.
    if (test::onServerEngine())
        GTEST_SKIP() << "only a database file is the program's own";
    file.load();
    bar.click(B::AddSave);
    file.insertPicture(u"/photos/zs.jpg"_s);
    // databaseFileNames gives the database file and its log under app.path(). Each one is refused
    // with one message and one exclamation icon, and the earlier photo path is kept.
    const QStringList names = test::databaseFileNames(app.path());
    for (const QString &name : names) {
        file.insertPicture(name);
        EXPECT_EQ(file.form.PicPath, u"/photos/zs.jpg"_s) << name.toStdString();
    }
    EXPECT_EQ(fileMessages, QStringList(names.size(), u"数据库文件不能作为图片"_s));
    EXPECT_EQ(icons, QList<MessageIcon>(names.size(), MessageIcon::Exclamation));
}
