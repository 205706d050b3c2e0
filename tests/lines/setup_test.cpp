#include "linefixtures.h"

#include "core/recordchanged.h"
#include "documents/lines/columnsetup.h"
#include "documents/lines/documentdefaults.h"
#include "documents/lines/documentlinerepository.h"
#include "documents/lines/linegridrepository.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace jxc;
using namespace jxc::test;

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// ---- Column set-up -------------------------------------------------------------------------------

QList<ColumnLayout> fourColumns()
{
    // LM 1 to 4; column 3 is not listed in the dialog.
    return {{q("XS"), 1, q("货品编号"), true, true, true, 1200},
            {q("XS"), 2, q("货品名称"), true, true, false, 2000},
            {q("XS"), 3, q("单位"), false, true, true, 600},
            {q("XS"), 4, q("颜色"), true, false, false, 800}};
}

TEST(ColumnSetup, MarksFollowTheDialogRules)
{
    ColumnSetup setup(fourColumns());
    ASSERT_EQ(setup.count(), 3); // only listed columns
    EXPECT_EQ(setup.rows()[2].LM, 4);

    setup.toggleShow(0); // the first listed column never changes
    setup.toggleEnter(0);
    EXPECT_TRUE(setup.rows()[0].SHOW);
    EXPECT_TRUE(setup.rows()[0].ENTR);

    setup.toggleEnter(2); // an Enter stop on a hidden column shows it
    EXPECT_TRUE(setup.rows()[2].SHOW);
    EXPECT_TRUE(setup.rows()[2].ENTR);
    setup.toggleShow(2); // hiding an Enter stop clears both
    EXPECT_FALSE(setup.rows()[2].SHOW);
    EXPECT_FALSE(setup.rows()[2].ENTR);
    setup.toggleShow(1);
    EXPECT_FALSE(setup.rows()[1].SHOW);
    setup.toggleEnter(1);
    setup.toggleEnter(1); // cleared alone: the column stays shown
    EXPECT_TRUE(setup.rows()[1].SHOW);
    EXPECT_FALSE(setup.rows()[1].ENTR);

    // Unlisted rows and everything but the marks stay as they were.
    const QList<ColumnLayout> out = setup.applyTo(fourColumns());
    EXPECT_TRUE(out[0].SHOW);
    EXPECT_TRUE(out[0].ENTR);
    EXPECT_FALSE(out[3].SHOW);
    EXPECT_TRUE(out[2].SHOW);
    EXPECT_TRUE(out[2].ENTR);
    EXPECT_EQ(out[3].Width, 800);
    EXPECT_EQ(out[3].LMMC, q("颜色"));
}

TEST(ColumnSetup, StoredMarksLayTheGridOutAgain)
{
    GridFixture f;
    f.start();
    QList<ColumnLayout> layout = f.model.layout();
    ColumnSetup setup(layout);
    setup.toggleEnter(GridCol::SPPC - 1); // batch: hidden in the shipped layout
    setup.toggleShow(GridCol::SPYS - 1);
    f.model.saveLayout(setup.applyTo(layout));
    EXPECT_EQ(f.model.columnWidth(GridCol::SPPC), 900);
    EXPECT_EQ(f.model.headerTitle(GridCol::SPPC), q("批号"));
    EXPECT_EQ(f.model.columnWidth(GridCol::SPYS), 0);
    // Another grid of the type reads the stored layout at its set-up.
    GridFixture other;
    other.model.setC_DB_UC(&f.db());
    other.model.IniFlexGrid();
    EXPECT_TRUE(other.model.layout()[GridCol::SPPC - 1].ENTR);
    EXPECT_FALSE(other.model.layout()[GridCol::SPYS - 1].SHOW);
}

const char *const StoredLayout = "SELECT LM, SHOW, ENTR FROM SysFzLM WHERE LX = 'XS' ORDER BY LM";

// Two workstations set up the same type's grid. The other hides 颜色 and stores it; this one, still
// laid out as at its set-up, sets an Enter stop on 批号: its save would show 颜色 again. It is
// refused with nothing written and the grid is laid out as stored; from there the stop goes in
// beside the other's change.
TEST(ColumnSetup, MarksStoredElsewhereSinceTheSetUpRefuseTheSave)
{
    GridFixture f;
    f.start();
    ASSERT_TRUE(f.model.layout()[GridCol::SPYS - 1].SHOW);
    TempApp other(f.app.path());
    LineGridModel elsewhere(other.state());
    elsewhere.setC_Str_DJLX(q("XS"));
    elsewhere.setC_DB_UC(&other.db());
    elsewhere.IniFlexGrid();
    ColumnSetup theirs(elsewhere.layout());
    theirs.toggleShow(GridCol::SPYS - 1);
    elsewhere.saveLayout(theirs.applyTo(elsewhere.layout()));
    const QStringList stored = rowTexts(f.db(), q(StoredLayout));

    ColumnSetup mine(f.model.layout());
    mine.toggleEnter(GridCol::SPPC - 1);
    EXPECT_THROW(f.model.saveLayout(mine.applyTo(f.model.layout())), RecordChanged);
    EXPECT_EQ(rowTexts(f.db(), q(StoredLayout)), stored);
    EXPECT_FALSE(f.model.layout()[GridCol::SPYS - 1].SHOW);
    EXPECT_EQ(f.model.columnWidth(GridCol::SPYS), 0) << "laid out as stored";

    for (int save = 1; save <= 2; ++save) {
        ColumnSetup again(f.model.layout());
        again.toggleEnter(GridCol::SPPC - 1);
        ASSERT_NO_THROW(f.model.saveLayout(again.applyTo(f.model.layout()))) << "save " << save;
    }
    EXPECT_EQ(f.db().scalar(q("SELECT SHOW FROM SysFzLM WHERE LX = 'XS' AND LM = ?"), {GridCol::SPYS}).toInt(), 0);
    EXPECT_EQ(f.db().scalar(q("SELECT ENTR FROM SysFzLM WHERE LX = 'XS' AND LM = ?"), {GridCol::SPPC}).toInt(), 0)
        << "set and cleared again";
}

// ---- Document defaults -----------------------------------------------------------------------------

TEST(DocumentDefaultsForm, LoadsWhatIsStoredAndReadsBackWhatWasTyped)
{
    const DocumentDefaultsForm empty = DocumentDefaultsForm::load({});
    EXPECT_EQ(empty.location, q("(无缺省)"));
    EXPECT_EQ(empty.priceLevel, q("(无缺省)"));
    EXPECT_EQ(empty.taxRate, q("0"));
    EXPECT_EQ(empty.discount, q("100"));
    EXPECT_FALSE(empty.includeTax);

    const DocumentDefaultsForm stored =
        DocumentDefaultsForm::load({{q("单价"), QVariant(), 3, 13.5, true}, {q("折扣"), q("旧仓"), 0, 92.5, false}});
    EXPECT_EQ(stored.location, q("旧仓")); // shown although no longer a location
    EXPECT_EQ(stored.priceLevel, q("价格3"));
    EXPECT_EQ(stored.taxRate, q("13.5"));
    EXPECT_EQ(stored.discount, q("92.5"));
    EXPECT_TRUE(stored.includeTax);

    struct Case {
        const char *location, *level, *tax, *discount;
        const char *wantLocation;
        int wantLevel;
        double wantTax, wantDiscount;
    };
    for (const Case &k :
         {Case{"(无缺省)", "价格6", "16.5", "85", "", 6, 16.5, 85}, Case{"门店", "价格7", "abc", "9x", "门店", 0, 0, 9},
          Case{"后仓", "(无缺省)", "-3", "0", "后仓", 0, -3, 0}}) {
        DocumentDefaultsForm form;
        form.location = q(k.location);
        form.priceLevel = q(k.level);
        form.taxRate = q(k.tax);
        form.discount = q(k.discount);
        const DocumentDefaults d = form.values();
        EXPECT_EQ(d.location, q(k.wantLocation)) << k.location;
        EXPECT_EQ(d.priceLevel, k.wantLevel) << k.level;
        EXPECT_EQ(d.taxRate, k.wantTax) << k.tax;
        EXPECT_EQ(d.discount, k.wantDiscount) << k.discount;
    }
}

TEST(DocumentDefaultsStore, WritesOnlyTheRowsThatExist)
{
    GridFixture f;
    f.start();
    DocumentDefaults values;
    values.priceLevel = 2;
    values.taxRate = 16.5;
    values.pricesIncludeTax = false;
    values.discount = 90;
    ShownRows shown;
    f.model.defaultsRows(&shown);
    const DefaultsSaveResult both = f.model.saveDefaults(values, shown); // no location: stored as " "
    EXPECT_TRUE(both.complete());
    EXPECT_EQ(f.db().scalar(q("SELECT CsStr FROM SysFzCs WHERE QZ = 'XS' AND CSMC = '折扣'")).toString(), q(" "));
    EXPECT_EQ(f.model.Str_Hwmc(), QString());
    EXPECT_EQ(f.model.defaults().taxRate, 16.5);
    EXPECT_EQ(f.model.defaults().discount, 90);

    f.db().exec(q("DELETE FROM SysFzCs WHERE QZ = 'XS'"));
    f.model.defaultsRows(&shown);
    const DefaultsSaveResult none = f.model.saveDefaults(values, shown);
    EXPECT_FALSE(none.any());
    EXPECT_EQ(f.db().scalar(q("SELECT COUNT(*) FROM SysFzCs WHERE QZ = 'XS'")).toInt(), 0);
    EXPECT_EQ(f.model.defaults().priceLevel, 0); // the reset defaults
}

// The defaults dialog read the rows; another workstation stored other defaults since. This one's
// save is refused with nothing written, and the grid prices new lines with the defaults as
// stored. Read again, as the dialog then shows them, the save goes in.
TEST(DocumentDefaultsStore, DefaultsStoredElsewhereSinceTheDialogReadThemRefuseTheSave)
{
    const char *const storedDefaults = "SELECT CSMC, CsStr, CsInt, CsSing, CsBo FROM SysFzCs WHERE QZ = 'XS' "
                                       "ORDER BY CSMC";
    GridFixture f;
    f.start();
    ShownRows shown;
    f.model.defaultsRows(&shown);
    TempApp other(f.app.path());
    setDefaults(other.db(), q("XS"), 3, 13, true, 95);
    const QStringList stored = rowTexts(f.db(), q(storedDefaults));

    DocumentDefaults mine;
    mine.priceLevel = 2;
    mine.discount = 90;
    EXPECT_THROW(f.model.saveDefaults(mine, shown), RecordChanged);
    EXPECT_EQ(rowTexts(f.db(), q(storedDefaults)), stored);
    EXPECT_EQ(f.model.defaults().priceLevel, 3);
    EXPECT_EQ(f.model.defaults().discount, 95);

    f.model.defaultsRows(&shown);
    EXPECT_TRUE(f.model.saveDefaults(mine, shown).complete());
    EXPECT_EQ(f.model.defaults().priceLevel, 2);
    EXPECT_EQ(f.db().scalar(q("SELECT CsSing FROM SysFzCs WHERE QZ = 'XS' AND CSMC = '折扣'")).toDouble(), 90);
}

// ---- Line tables ----------------------------------------------------------------------------------

TEST(DocumentLineRepository, PurchaseLinesGoToTheirOwnTable)
{
    TempDb t;
    addGoods(t.db(), q("A01"), q("螺丝"), money("1"));
    DocumentLine l;
    l.FLH = 3;
    l.SPBH = q("A01");
    l.SPYS = q("红");
    l.SL = 2;
    l.DJ = money("1.5");
    l.JE = money("3");
    l.SPPC = q(" ");
    l.HWMC = q("仓库");
    DocumentLineRepository repo(t.db());
    repo.appendLines(q("JT"), q("JT0000001"), {l});
    EXPECT_EQ(t.db().scalar(q("SELECT COUNT(*) FROM Cg_jhdmx WHERE JHDH = 'JT0000001'")).toInt(), 1);
    EXPECT_EQ(t.db().scalar(q("SELECT COUNT(*) FROM Xs_xsdmx")).toInt(), 0);
    const QList<DocumentLine> back = repo.loadLines(q("JH"), q("JT0000001"));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].FLH, 3);
    EXPECT_EQ(back[0].SPYS.value_or(QString()), q("红"));
    EXPECT_FALSE(back[0].SPGG.has_value());
    EXPECT_EQ(back[0].JE, money("3"));
    EXPECT_EQ(back[0].PartName, q("螺丝"));
    EXPECT_EQ(repo.deleteLines(q("JT"), q("JT0000001")), 1);
    EXPECT_THROW(repo.loadLines(q("xs"), q("X")), std::invalid_argument);
}

// Lines come back by goods code, then line number, a missing one first, on either engine.
TEST(DocumentLineRepository, LinesWithoutCodeOrNumberComeFirst)
{
    TempDb t;
    for (const QVariantList &line : {QVariantList{2, q("b1")}, QVariantList{1, QVariant()}, QVariantList{4, q("张")},
                                     QVariantList{3, q("A1")}, QVariantList{QVariant(), q("a1")}})
        t.db().exec(q("INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH) VALUES ('XS1', ?, ?)"), line);
    QStringList order;
    for (const DocumentLine &l : DocumentLineRepository(t.db()).loadLines(q("XS"), q("XS1")))
        order << QStringLiteral("%1:%2").arg(l.SPBH).arg(l.FLH);
    EXPECT_EQ(order.join(u' '), q(":1 a1:0 A1:3 b1:2 张:4"));
}

} // namespace
