#include "masterdata/goodsfile.h"

#include "controls/lookuplist.h"
#include "core/database.h"

#include "support/recordfilefixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;
using B = jxc::ASDConFrmB;

namespace {

class GoodsFileTest : public ::testing::Test, protected jxc::test::RecordFileParts<GoodsFile> {
protected:
    QVariant field(const QString &code, const QString &column)
    {
        return storedField(u"BOMPM"_s, u"PartNumber"_s, code, column);
    }
    int goodsCount() { return rowCount(u"BOMPM"_s); }
    QString preview() { return numberingCounter(u"SP"_s).toString(); }
    void insertGoods(const QString &code, const QString &name)
    {
        app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, SPTM) VALUES (?, ?, ?)"_s, {code, name, code});
    }
};

TEST_F(GoodsFileTest, AnEmptyFileOpensBlankOnThePreviewedCode)
{
    file.load();
    EXPECT_EQ(file.form.Text1, u"SP0000001"_s);
    EXPECT_FALSE(file.isEditing());
    EXPECT_EQ(file.pageCur(), 1);
    EXPECT_EQ(file.pageSum(), 1);
    EXPECT_FALSE(file.bar().buttonEnabled(B::Print));
}

TEST_F(GoodsFileTest, ACodeEqualToThePreviewTakesTheNumberAnyOtherIsStoredAsTyped)
{
    file.load();
    // The proposed code, left as it is: the number is taken.
    add([](GoodsForm &f) { f.Text7 = u"螺丝刀"_s; });
    EXPECT_EQ(field(u"SP0000001"_s, u"PartName"_s).toString(), u"螺丝刀"_s);
    EXPECT_EQ(preview(), u"1"_s);
    EXPECT_TRUE(file.Str_TypedBH.isEmpty());

    // Typed by hand: stored as typed, the counter stays, and later adds propose it again.
    add([](GoodsForm &f) {
        EXPECT_EQ(f.Text1, u"SP0000002"_s);
        f.Text1 = u"X-01"_s;
        f.Text7 = u"扳手"_s;
    });
    EXPECT_EQ(field(u"X-01"_s, u"PartName"_s).toString(), u"扳手"_s);
    EXPECT_EQ(preview(), u"1"_s);
    EXPECT_EQ(file.Str_TypedBH, u"X-01"_s);
    file.bar().click(B::AddSave);
    EXPECT_EQ(file.form.Text1, u"X-01"_s);

    // Saving it unchanged clashes with the stored goods: the bar says so and stays in add.
    file.bar().click(B::AddSave);
    EXPECT_EQ(ui.messages, QStringList{u"编号重复"_s});
    EXPECT_EQ(file.bar().mode(), B::Mode::Add);
    EXPECT_EQ(goodsCount(), 2);

    // Typing the previewed code again by hand counts as not typed.
    file.form.Text1 = u"SP0000002"_s;
    file.bar().click(B::AddSave);
    EXPECT_EQ(file.bar().mode(), B::Mode::Browse);
    EXPECT_EQ(preview(), u"2"_s);
    EXPECT_EQ(file.form.Text1, u"SP0000002"_s);
}

TEST_F(GoodsFileTest, AnEmptyCodeRefusesTheSaveSilently)
{
    insertGoods(u"A1"_s, u"甲"_s);
    file.load();
    file.bar().click(B::AddSave);
    file.form.Text1.clear();
    file.form.Text7 = u"无编号"_s;
    file.bar().click(B::AddSave);
    EXPECT_EQ(file.bar().mode(), B::Mode::Add);
    EXPECT_EQ(file.form.Text7, u"无编号"_s);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(goodsCount(), 1);
    EXPECT_EQ(preview(), u"0"_s);

    file.bar().click(B::EditCancel);
    file.bar().click(B::EditCancel); // 修改
    file.form.Text1.clear();
    file.form.Text7 = u"改名"_s;
    file.bar().click(B::AddSave);
    EXPECT_EQ(file.bar().mode(), B::Mode::Edit);
    EXPECT_EQ(field(u"A1"_s, u"PartName"_s).toString(), u"甲"_s);
}

TEST_F(GoodsFileTest, AnAddStoresEveryBoxAsTyped)
{
    file.load();
    add([](GoodsForm &f) {
        f.Text1 = u"G1"_s;
        f.Text7 = QString(35, u'名');
        f.ComBoXz1 = u"个"_s;
        f.ComBoXz4 = u"永久"_s;
        f.Text11 = u"1,200"_s;
        f.Text12 = u" 12.5 "_s;
        f.Text10 = u"备注"_s;
        f.PicPath = u"/pictures/g1.png"_s;
    });
    EXPECT_EQ(field(u"G1"_s, u"PartName"_s).toString(), QString(30, u'名'));
    EXPECT_EQ(field(u"G1"_s, u"SPTM"_s).toString(), u"G1"_s); // no bar code: the code
    EXPECT_EQ(field(u"G1"_s, u"PartUnit"_s).toString(), u"个"_s);
    EXPECT_EQ(field(u"G1"_s, u"SPSB"_s).toString(), u"永久"_s);
    EXPECT_EQ(field(u"G1"_s, u"JG1"_s).toLongLong(), 12000000);
    EXPECT_EQ(field(u"G1"_s, u"JG2"_s).toLongLong(), 125000);
    EXPECT_EQ(field(u"G1"_s, u"PartSM"_s).toString(), u"备注"_s);
    EXPECT_EQ(field(u"G1"_s, u"SPBZ"_s).toString(), u"/pictures/g1.png"_s);
    EXPECT_EQ(field(u"G1"_s, u"SPLB"_s).toString(), u"(全部)"_s);
    EXPECT_EQ(field(u"G1"_s, u"SPYS"_s).toString(), u"全部"_s);
    EXPECT_EQ(field(u"G1"_s, u"PartRate"_s).toDouble(), 100.0); // the file's default, not written
    EXPECT_EQ(file.bar().UCPageCur(), 1);
    // The stored record is shown back, prices in plain number form.
    EXPECT_EQ(file.form.Text11, u"1200"_s);
    EXPECT_EQ(file.form.Text12, u"12.5"_s);

    // Empty boxes are stored as empty texts, not as blanks or NULL.
    add([](GoodsForm &f) { f.Text1 = u"G2"_s; });
    const auto row = app.db().selectOne(u"SELECT SPSB, PartSM, SPBZ, PartUnit, PartName FROM BOMPM "
                                        u"WHERE PartNumber = 'G2'"_s);
    ASSERT_TRUE(row);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(row->value(i).toString(), QString()) << i;
    EXPECT_TRUE(jxc::test::holdsText(row->value(4)));
    EXPECT_EQ(file.form.PicPath, u" "_s); // shown through NzStr
}

TEST_F(GoodsFileTest, AnEditKeepsCodeCategoryAndColour)
{
    file.load();
    add([](GoodsForm &f) { f.Text1 = u"G1"_s; });
    // Category and colour set elsewhere, before the window shows the goods, stay through an edit.
    app.db().exec(u"UPDATE BOMPM SET SPLB = '食品', SPYS = '红色' WHERE PartNumber = 'G1'"_s);
    file.load();
    file.bar().click(B::EditCancel);
    file.form.Text1 = u"G9"_s; // a code typed while editing is dropped
    file.form.Text2.clear();
    file.form.Text7 = u"新名"_s;
    file.form.Text11 = u"8"_s;
    file.bar().click(B::AddSave);
    EXPECT_EQ(file.bar().mode(), B::Mode::Browse);
    EXPECT_EQ(goodsCount(), 1);
    EXPECT_EQ(field(u"G1"_s, u"PartName"_s).toString(), u"新名"_s);
    EXPECT_EQ(field(u"G1"_s, u"JG1"_s).toLongLong(), 80000);
    EXPECT_EQ(field(u"G1"_s, u"SPTM"_s).toString(), u"G1"_s);
    EXPECT_EQ(field(u"G1"_s, u"SPLB"_s).toString(), u"食品"_s);
    EXPECT_EQ(field(u"G1"_s, u"SPYS"_s).toString(), u"红色"_s);
    EXPECT_EQ(file.form.Text1, u"G1"_s);

    // A goods item added here keeps the colour "全部" through an edit, so its stock stays on one
    // ledger key.
    add([](GoodsForm &f) { f.Text1 = u"G2"_s; });
    file.bar().click(B::EditCancel);
    file.form.Text7 = u"乙"_s;
    file.bar().click(B::AddSave);
    EXPECT_EQ(field(u"G2"_s, u"SPYS"_s).toString(), u"全部"_s);
    EXPECT_EQ(field(u"G2"_s, u"SPLB"_s).toString(), u"(全部)"_s);
}

TEST_F(GoodsFileTest, DeleteRemovesTheCurrentGoods)
{
    insertGoods(u"A1"_s, u"甲"_s);
    insertGoods(u"A2"_s, u"乙"_s);
    file.load();
    EXPECT_EQ(file.form.Text1, u"A2"_s);
    file.bar().click(B::Delete);
    EXPECT_EQ(goodsCount(), 1);
    EXPECT_EQ(file.form.Text1, u"A1"_s);
    EXPECT_EQ(file.pageCur(), 1);
    EXPECT_EQ(file.pageSum(), 1);
    file.bar().click(B::Delete);
    EXPECT_EQ(goodsCount(), 0);
    EXPECT_EQ(ui.messages, QStringList{u"记录已空"_s});
    EXPECT_EQ(file.form.Text1, u"SP0000001"_s);
}

TEST_F(GoodsFileTest, KeepValuesCopiesTheRecordShownBeforeOnlyTheCodeChanges)
{
    file.load();
    add([](GoodsForm &f) {
        f.Text1 = u"G1"_s;
        f.Text2 = u"690123"_s;
        f.Text7 = u"原件"_s;
        f.ComBoXz1 = u"箱"_s;
        f.Text11 = u"3"_s;
        f.PicPath = u"/p.png"_s;
    });
    file.ChkOld = true;
    file.bar().click(B::AddSave);
    EXPECT_EQ(file.form.Text1, u"G1"_s); // the code last typed by hand
    EXPECT_EQ(file.form.Text2, u"690123"_s);
    EXPECT_EQ(file.form.Text7, u"原件"_s);
    EXPECT_EQ(file.form.ComBoXz1, u"箱"_s);
    EXPECT_EQ(file.form.PicPath, u"/p.png"_s);
    file.bar().click(B::EditCancel);

    file.ChkOld = false;
    file.bar().click(B::AddSave);
    EXPECT_EQ(file.form, (GoodsForm{.Text1 = u"G1"_s}));
}

TEST_F(GoodsFileTest, TheRightsOfProductsReachTheBar)
{
    insertGoods(u"A1"_s, u"甲"_s);
    app.db().exec(u"UPDATE FzUserQx SET SecAdd = 0, SecPrint = 0 WHERE XTMC = '产成品'"_s);
    file.load();
    EXPECT_FALSE(file.bar().buttonEnabled(B::AddSave));
    EXPECT_FALSE(file.bar().buttonEnabled(B::Print));
    EXPECT_TRUE(file.bar().buttonEnabled(B::EditCancel));

    // No rights row at all: the bar is read-only.
    app.db().exec(u"DELETE FROM FzUserQx WHERE XTMC = '产成品'"_s);
    ASDConFrmB otherBar(app.state());
    GoodsFile other(app.state(), otherBar);
    other.load();
    EXPECT_TRUE(other.bar().isReadOnly());
    EXPECT_FALSE(other.bar().buttonEnabled(B::Delete));
}

TEST_F(GoodsFileTest, PicturesChangeOnlyOnAChoice)
{
    file.load();
    file.bar().click(B::AddSave);
    file.insertPicture(u"/a.png"_s);
    EXPECT_EQ(file.form.PicPath, u"/a.png"_s);
    file.insertPicture(QString()); // the dialog cancelled
    EXPECT_EQ(file.form.PicPath, u"/a.png"_s);
    file.clearPicture();
    EXPECT_EQ(file.form.PicPath, QString());
}

TEST_F(GoodsFileTest, AReadThatFailsIsReportedNotThrown)
{
    insertGoods(u"A1"_s, u"甲"_s);
    insertGoods(u"A2"_s, u"乙"_s);
    file.load();
    QStringList said;
    QObject::connect(&file, &GoodsFile::message, [&](const QString &text, MessageIcon) { said.append(text); });
    app.db().exec(u"ALTER TABLE BOMPM RENAME TO BOMPM_gone"_s);
    EXPECT_NO_THROW(bar.click(B::Previous));
    EXPECT_EQ(said.size(), 1);
    EXPECT_EQ(file.form.Text1, u"A2"_s); // the form as it was
}

TEST_F(GoodsFileTest, AFileOpenedWhileTheDatabaseCouldNotBeReadReadsAgainWhenUsed)
{
    insertGoods(u"A1"_s, u"甲"_s);
    app.db().exec(u"ALTER TABLE BOMPM RENAME TO BOMPM_gone"_s);
    EXPECT_THROW(file.load(), DbError); // the window says so as it opens

    // Still unreadable when a button is pressed: said, and nothing begins.
    bar.click(B::AddSave);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(u"BOMPM"_s)) << ui.messages[0].toStdString();
    EXPECT_EQ(bar.mode(), B::Mode::Browse);

    // Readable again: the next press reads the file and does its work.
    ui.messages.clear();
    app.db().exec(u"ALTER TABLE BOMPM_gone RENAME TO BOMPM"_s);
    add([](GoodsForm &f) {
        f.Text1 = u"G1"_s;
        f.Text7 = u"螺丝刀"_s;
    });
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
    EXPECT_EQ(field(u"G1"_s, u"PartName"_s).toString(), u"螺丝刀"_s);
    EXPECT_EQ(goodsCount(), 2);
    EXPECT_EQ(bar.UCPageSum(), 2);
}

TEST(GoodsPrice, ReadsANumberOrNothing)
{
    struct Case {
        const char16_t *text;
        std::optional<qint64> raw; // nothing: not a number
    } cases[] = {
        {u"", 0},
        {u"1,200", 12000000},
        {u" 1 2 ", 120000},
        {u"\t3\n", 30000},
        {u"-5", -50000},
        {u"12.34565", 123456},
        {u"1,234.5", 12345000},
        {u".5", 5000},
        {u"abc", {}},
        {u"4.5a", {}},
        {u"12.5abc", {}},
        {u"0.5.5", {}},
        {u"12.5元", {}},
        {u"-", {}},
        {u".", {}},
        {u"1e3", {}},
        // A comma separates thousands in groups of three, and nothing else.
        {u"12,345.50", 123455000},
        {u"1,5", {}},
        {u"1,2,3", {}},
        {u"1234,567", {}},
    };
    for (const Case &c : cases) {
        const std::optional<Currency> value = GoodsFile::priceValue(QString::fromUtf16(c.text));
        EXPECT_EQ(value.has_value(), c.raw.has_value()) << QString::fromUtf16(c.text).toStdString();
        if (value && c.raw) {
            EXPECT_EQ(value->raw(), *c.raw) << QString::fromUtf16(c.text).toStdString();
        }
    }
    EXPECT_THROW(GoodsFile::priceValue(u"99999999999999999999"_s), CurrencyOverflow);
}

TEST_F(GoodsFileTest, APriceThatIsNotANumberRefusesTheSaveNamingTheBox)
{
    insertGoods(u"A1"_s, u"甲"_s);
    file.load();
    struct Case {
        const char16_t *price1, *price2;
        const char16_t *said;
    } cases[] = {
        {u"12", u"abc", u"价格2必须是数字"},
        {u"4.5a", u"3", u"价格1必须是数字"},
        {u"1,5", u"3", u"价格1必须是数字"},
        {u"12", u"1,2,3", u"价格2必须是数字"},
    };
    for (const Case &c : cases) {
        fileMessages.clear();
        // An add: nothing stored, no number taken, every box as typed.
        add([&](GoodsForm &f) {
            f.Text7 = u"扳手"_s;
            f.Text11 = QString::fromUtf16(c.price1);
            f.Text12 = QString::fromUtf16(c.price2);
        });
        EXPECT_EQ(fileMessages, QStringList{QString::fromUtf16(c.said)});
        EXPECT_EQ(icons.last(), MessageIcon::Exclamation);
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
        EXPECT_EQ(file.bar().mode(), B::Mode::Add);
        EXPECT_EQ(goodsCount(), 1);
        EXPECT_EQ(preview(), u"0"_s);
        EXPECT_EQ(file.form.Text7, u"扳手"_s);
        EXPECT_EQ(file.form.Text11, QString::fromUtf16(c.price1));
        EXPECT_EQ(file.form.Text12, QString::fromUtf16(c.price2));
        file.bar().click(B::EditCancel); // 取消

        // An edit: the stored record unchanged.
        fileMessages.clear();
        file.bar().click(B::EditCancel); // 修改
        file.form.Text7 = u"改名"_s;
        file.form.Text11 = QString::fromUtf16(c.price1);
        file.form.Text12 = QString::fromUtf16(c.price2);
        file.bar().click(B::AddSave); // 保存
        EXPECT_EQ(fileMessages, QStringList{QString::fromUtf16(c.said)});
        EXPECT_EQ(file.bar().mode(), B::Mode::Edit);
        EXPECT_EQ(field(u"A1"_s, u"PartName"_s).toString(), u"甲"_s);
        EXPECT_EQ(file.form.Text7, u"改名"_s);
        EXPECT_EQ(file.form.Text12, QString::fromUtf16(c.price2));
        file.bar().click(B::EditCancel); // 取消
    }
}

// Two workstations show goods A1 (价格1 10.00) and press 修改. The first stores 价格1 12.00; the
// second, still showing 10.00, types only a 备注 and saves: its save would put the price back,
// so it is refused, and it shows the goods as stored. Saved again from there, the 备注 goes in
// and the price stays.
TEST_F(GoodsFileTest, ASaveOverGoodsChangedElsewhereKeepsTheOthersChange)
{
    app.db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, SPTM, JG1) VALUES ('A1', '扳手', 'A1', 100000)"_s);
    jxc::test::TempApp elsewhere(app.path());
    jxc::test::MessageLog otherUi;
    ASDConFrmB otherBar(elsewhere.state());
    otherBar.setUi(&otherUi);
    GoodsFile other(elsewhere.state(), otherBar);
    file.load();
    other.load();
    file.bar().click(B::EditCancel);
    other.bar().click(B::EditCancel);

    file.form.Text11 = u"12.00"_s;
    file.bar().click(B::AddSave);
    ASSERT_EQ(file.bar().mode(), B::Mode::Browse);
    ASSERT_EQ(field(u"A1"_s, u"JG1"_s).toLongLong(), 120000);

    other.form.Text10 = u"B"_s;
    other.bar().click(B::AddSave);
    EXPECT_EQ(otherUi.messages, QStringList{u"记录已被其他工作站修改，未能保存，现显示已保存的内容"_s});
    EXPECT_EQ(field(u"A1"_s, u"JG1"_s).toLongLong(), 120000);
    EXPECT_EQ(field(u"A1"_s, u"PartSM"_s).toString(), QString());
    EXPECT_EQ(other.bar().mode(), B::Mode::Browse);
    EXPECT_FALSE(other.isEditing());
    EXPECT_EQ(other.form.Text11, u"12"_s);
    EXPECT_EQ(other.form.Text10, QString());

    other.bar().click(B::EditCancel);
    other.form.Text10 = u"B"_s;
    other.bar().click(B::AddSave);
    EXPECT_EQ(otherUi.messages.size(), 1);
    EXPECT_EQ(field(u"A1"_s, u"JG1"_s).toLongLong(), 120000);
    EXPECT_EQ(field(u"A1"_s, u"PartSM"_s).toString(), u"B"_s);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
}

} // namespace
