#include "masterdata/goodscataloguepicker.h"
#include "masterdata/goodscataloguequery.h"
#include "masterdata/locations.h"

#include "core/database.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::Literals::StringLiterals;

namespace {

// Goods A1, A2, AX1, B1 and C1 with a small ledger: A1 has stock in two locations (one of them
// over two colours) and an archived row of a closed period, B1 is negative, C1 stands only in
// a closed period, A2 and AX1 have no rows.
class Catalogue : public ::testing::Test {
protected:
    Catalogue()
    {
        goods(u"A1"_s, u"螺丝刀"_s, u"五金交电"_s, 125000);
        goods(u"A2"_s, u"扳手"_s, u"五金交电"_s, 0);
        goods(u"AX1"_s, u"O'Brien 钳"_s, u"(全部)"_s, 0);
        goods(u"B1"_s, u"矿泉水"_s, u"饮料"_s, 15000);
        goods(u"C1"_s, u"旧货"_s, u"其他"_s, 0);
        ledger(0, u"A1"_s, u"仓库"_s, u"全部"_s, 10, 5, 3, 1);
        ledger(0, u"A1"_s, u"仓库"_s, u"红色"_s, 0, 2, 0, 0);
        ledger(0, u"A1"_s, u"门店"_s, u"全部"_s, 0, 2, 2, 0);
        ledger(202611, u"A1"_s, u"仓库"_s, u"全部"_s, 100, 0, 0, 0);
        ledger(0, u"B1"_s, u"仓库"_s, u"全部"_s, 0, 0, 4, 0);
        ledger(202611, u"C1"_s, u"仓库"_s, u"全部"_s, 7, 0, 0, 0);
    }
    void goods(const QString &code, const QString &name, const QString &category, qint64 jg1)
    {
        db().exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, SPLB, JG1) VALUES (?, ?, '个', ?, ?)"_s,
                  {code, name, category, jg1});
    }
    void ledger(int qj, const QString &code, const QString &location, const QString &colour, double qc, double lr,
                double lc, double fp)
    {
        db().exec(
            u"INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPYS, QCSL, LRSL, LCSL, FPSL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {qj, code, location, colour, qc, lr, lc, fp});
    }
    Database &db() { return app.db(); }
    QStringList codes(const CatalogueSearch &s)
    {
        QStringList out;
        for (const CatalogueGoodsRow &r : GoodsCatalogueQuery(db()).goods(s))
            out.append(r.code);
        return out;
    }

    jxc::test::TempApp app;
};

TEST_F(Catalogue, ListsEveryGoodsItemInCodeOrderWithItsOpenPeriodStock)
{
    const QList<CatalogueGoodsRow> rows = GoodsCatalogueQuery(db()).goods();
    ASSERT_EQ(rows.size(), 5);
    QStringList seen;
    for (const CatalogueGoodsRow &r : rows)
        seen.append(r.code + u'=' + GoodsCatalogueQuery::stockText(r.stock));
    // A1: 10+5-3-1 in one colour, 2 in another, 0 in the shop; the archived row does not count.
    EXPECT_EQ(seen, (QStringList{u"A1=13"_s, u"A2=0"_s, u"AX1=0"_s, u"B1=-4"_s, u"C1=0"_s}));
    EXPECT_EQ(rows[0].name, u"螺丝刀"_s);
    EXPECT_EQ(rows[0].unit, u"个"_s);
    EXPECT_EQ(rows[0].price.raw(), 125000);
}

TEST(CatalogueStock, ShowsAsPlainDecimals)
{
    const std::pair<double, QString> cases[] = {
        {0.0005, u"0.0005"_s}, {1e16, u"10000000000000000"_s}, {-0.0, u"0"_s}, {2.5, u"2.5"_s}};
    for (const auto &[stock, shown] : cases)
        EXPECT_EQ(GoodsCatalogueQuery::stockText(stock), shown) << stock;
}

TEST_F(Catalogue, StockByLocationSumsTheOpenPeriodRowsOfEachLocation)
{
    GoodsCatalogueQuery c(db());
    const QList<LocationStockRow> a1 = c.stockByLocation(u"A1"_s);
    ASSERT_EQ(a1.size(), 2);
    EXPECT_EQ(a1[0].location, u"仓库"_s);
    EXPECT_EQ(a1[0].stock, 13.0);
    EXPECT_EQ(a1[1].location, u"门店"_s); // listed with stock 0
    EXPECT_EQ(a1[1].stock, 0.0);
    // No rows, or rows of a closed period only: an empty list, while the total reads "0".
    EXPECT_TRUE(c.stockByLocation(u"A2"_s).isEmpty());
    EXPECT_TRUE(c.stockByLocation(u"C1"_s).isEmpty());
}

TEST_F(Catalogue, SearchTermsAreLeadingPatternsJoinedByTheTwoOrBoxes)
{
    struct Case {
        CatalogueSearch search;
        QStringList expected;
    } cases[] = {
        {{.code = u"A*"_s}, {u"A1"_s, u"A2"_s, u"AX1"_s}},
        {{.code = u"A**"_s}, {u"A1"_s, u"A2"_s, u"AX1"_s}},
        {{.code = u"a1*"_s}, {u"A1"_s}},
        {{.code = u"A?"_s}, {u"A1"_s, u"A2"_s}},
        {{.code = u"A_1*"_s}, {}}, // "_" is a character, not a wildcard
        {{.name = u"O'Brien*"_s}, {u"AX1"_s}},
        {{.code = u"A*"_s, .name = u"扳*"_s}, {u"A2"_s}},
        {{.code = u"A1*"_s, .name = u"矿*"_s, .orCodeName = true}, {u"A1"_s, u"B1"_s}},
        {{.category = u"饮料"_s, .orCodeName = true}, {u"B1"_s}},
        {{.category = u"(全部)"_s}, {u"A1"_s, u"A2"_s, u"AX1"_s, u"B1"_s, u"C1"_s}},
        {{.code = u"A*"_s, .category = u"五金交电"_s}, {u"A1"_s, u"A2"_s}},
        {{.code = u"A*"_s, .category = u"饮料"_s, .orCodeName = true}, {}},
        {{.code = u"A*"_s, .category = u"饮料"_s, .orCategory = true}, {u"A1"_s, u"A2"_s, u"AX1"_s, u"B1"_s}},
        {{.code = u"C*"_s, .name = u"矿*"_s, .category = u"五金交电"_s, .orCodeName = true},
         {}}, // (C1 or B1) and 五金交电
        {{.code = u"C*"_s, .name = u"矿*"_s, .category = u"五金交电"_s, .orCodeName = true, .orCategory = true},
         {u"A1"_s, u"A2"_s, u"B1"_s, u"C1"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(c.search), c.expected) << c.search.code.toStdString() << " / " << c.search.name.toStdString()
                                               << " / " << c.search.category.toStdString();

    // The stock of a found goods item is still its open-period stock.
    const auto found = GoodsCatalogueQuery(db()).goods({.code = u"A1*"_s, .name = u"矿*"_s, .orCodeName = true});
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].stock, 13.0);
    EXPECT_EQ(found[1].stock, -4.0);
}

TEST_F(Catalogue, LeavingASearchBoxAppendsAWildcard)
{
    EXPECT_EQ(GoodsCatalogueQuery::withTrailingWildcard(u"A1"_s), u"A1*"_s);
    EXPECT_EQ(GoodsCatalogueQuery::withTrailingWildcard(u"A1*"_s), u"A1**"_s);
    EXPECT_EQ(GoodsCatalogueQuery::withTrailingWildcard(QString()), QString());
    EXPECT_EQ(GoodsCatalogueQuery(db()).categories().first(), u"(全部)"_s);
    EXPECT_TRUE(GoodsCatalogueQuery(db()).categories().contains(u"饮料"_s));
}

TEST_F(Catalogue, PickerCollectsChosenLines)
{
    GoodsCataloguePicker p(db());
    p.search({});
    EXPECT_EQ(p.currentGoods(), 4); // the last row filled
    EXPECT_TRUE(p.locations().isEmpty());

    p.clickGoods(0);
    ASSERT_EQ(p.locations().size(), 2);
    p.doubleClickGoods(3);
    // A search moves the current goods row; a location still picks the goods it belongs to.
    p.search({.code = u"B*"_s});
    EXPECT_EQ(p.locatedGoods().code, u"A1"_s);
    p.doubleClickLocation(1);
    p.doubleClickLocation(5); // no such row: nothing
    ASSERT_EQ(p.lines().size(), 2);
    EXPECT_EQ(p.lines()[0].code, u"B1"_s);
    EXPECT_EQ(p.lines()[0].location, QString());
    EXPECT_EQ(p.lines()[1].code, u"A1"_s);
    EXPECT_EQ(p.lines()[1].name, u"螺丝刀"_s);
    EXPECT_EQ(p.lines()[1].location, u"门店"_s);

    // Space chooses the current row and moves on, except from the last row.
    p.search({.code = u"A*"_s});
    p.clickGoods(1);
    p.spaceOnGoods();
    EXPECT_EQ(p.currentGoods(), 2);
    EXPECT_EQ(p.locatedGoods().code, u"AX1"_s);
    p.spaceOnGoods();
    p.spaceOnGoods();
    EXPECT_EQ(p.currentGoods(), 2);
    ASSERT_EQ(p.lines().size(), 5);
    EXPECT_EQ(p.lines()[4].code, u"AX1"_s);

    // Quantities: an empty cell opens as 0; the editor's leading number is written back.
    EXPECT_EQ(p.beginQuantity(0), u"0"_s);
    EXPECT_EQ(p.lines()[0].quantity, u"0"_s);
    p.setQuantityText(0, u"12.5箱"_s);
    EXPECT_EQ(p.lines()[0].quantity, u"12.5"_s);
    p.setQuantityText(0, u"abc"_s);
    EXPECT_EQ(p.lines()[0].quantity, u"0"_s);

    p.removeLine(0);
    EXPECT_EQ(p.lines().size(), 4);
    EXPECT_TRUE(p.pick(false).lines.isEmpty());
    EXPECT_FALSE(p.pick(false).Bo_OK);
    const CataloguePick ok = p.pick(true);
    EXPECT_TRUE(ok.Bo_OK);
    EXPECT_EQ(ok.lines.size(), 4);
}

TEST_F(Catalogue, AnEmptyGoodsListChoosesNothing)
{
    GoodsCataloguePicker p(db());
    p.search({.code = u"ZZ*"_s});
    EXPECT_EQ(p.currentGoods(), -1);
    p.spaceOnGoods();
    p.doubleClickGoods(0);
    p.doubleClickLocation(0);
    EXPECT_TRUE(p.lines().isEmpty());
}

TEST(LocationLists, EachReaderPutsItsOwnFirstItemBeforeTheNamesInTableOrder)
{
    jxc::test::TempDb t;
    Locations loc(t.db());
    EXPECT_EQ(loc.names(), (QStringList{u"仓库"_s, u"门店"_s}));
    t.db().exec(u"INSERT INTO kc_hwmc (HWMC) VALUES ('A区')"_s);
    EXPECT_EQ(loc.lineGridList(), (QStringList{u" "_s, u"仓库"_s, u"门店"_s, u"A区"_s}));
    EXPECT_EQ(loc.documentDefaultsList().first(), u"(无缺省)"_s);
    EXPECT_EQ(loc.reportCriteriaList().first(), u"(全部)"_s);
    EXPECT_EQ(loc.stockLedgerCriteriaList().first(), u"(总仓)"_s);
    t.db().exec(u"DELETE FROM kc_hwmc"_s);
    EXPECT_EQ(loc.reportCriteriaList(), QStringList{u"(全部)"_s});
    EXPECT_EQ(loc.lineGridList(), QStringList{u" "_s});
}

} // namespace
