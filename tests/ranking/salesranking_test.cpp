#include "rankingfixture.h"

#include "core/database.h"
#include "output/reportgrid.h"
#include "reports/salesrankingfilter.h"
#include "reports/salesrankingquery.h"
#include "reports/salesrankingreport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace jxc {
namespace {

SalesRankingCriteria september()
{
    return {.from = QDate(2004, 9, 1), .to = QDate(2004, 9, 30)};
}

// 2003 and 2004, for the goods `goodsCode` names.
SalesRankingCriteria bothYearsOf(const QString &goodsCode)
{
    SalesRankingCriteria c{.from = QDate(2003, 1, 1), .to = QDate(2004, 12, 31)};
    c.goodsCode = goodsCode;
    return c;
}

TEST(RankingCondition, StartValuesGiveTheDateApprovalAndReturnFragments)
{
    const RankingCondition c = SalesRankingFilter::Get_WhereSql(september());
    EXPECT_EQ(c.text, u"  (((Xs_xsd.KPRQ) Between  #2004/09/01# And #2004/09/30# )) AND (Xs_xsd.XSZT) = 1  AND "
                      u"(Xs_xsd.XSLB) = 0 "_s);
    EXPECT_EQ(c.filter.params, (QVariantList{QDate(2004, 9, 1), QDate(2004, 9, 30)}));
    EXPECT_EQ(SalesRankingFilter::Get_Cxmc(RankingDimension::Goods), u"按商品排行"_s);
}

TEST(RankingCondition, FragmentsAsTheOperatorReadsThem)
{
    struct Case {
        SalesRankingCriteria criteria;
        const char16_t *tail; // the text after the date fragment
        int params;           // bound values after the two dates
    };
    const auto with = [](auto change) {
        SalesRankingCriteria c = september();
        c.OpSh = 1;
        c.OpTh = 1;
        change(c);
        return c;
    };
    const Case cases[] = {
        {with([](auto &) {}), u"", 0},
        {with([](auto &c) { c.OpSh = 2, c.OpTh = 2; }), u" AND (Xs_xsd.XSZT) = 0  AND (Xs_xsd.XSLB) = 1 ", 0},
        {with([](auto &c) { c.location = u"仓库"_s; }), u" AND (Xs_xsdmx.HWMC) = '仓库' ", 1},
        {with([](auto &c) { c.staffCode = u"Z01"_s; }), u" AND (Xs_xsd.GZBH) = 'Z01' ", 1},
        {with([](auto &c) { c.customerName = u" "_s; }), u" AND (JcxxKH.KHMC) Like ' ' ", 1},
        {with([](auto &c) { c.customerCode = u"K*"_s; }), u"AND (Xs_xsd.KHBH) Like 'K*' ", 1},
        {with([](auto &c) { c.customerCode = u"K01"_s, c.customerName = u"甲公司"_s; }),
         u"AND ((Xs_xsd.KHBH) Like 'K01' And (JcxxKH.KHMC) Like '甲公司') ", 2},
        {with([](auto &c) { c.customerCode = u"K01"_s, c.customerName = u"乙*"_s, c.customerOr = true; }),
         u"AND ((Xs_xsd.KHBH) Like 'K01' Or (JcxxKH.KHMC) Like '乙*' )", 2},
        {with([](auto &c) { c.goodsName = u"甲"_s; }), u"AND (BOMPM.PartName) Like '甲' ", 1},
        {with([](auto &c) { c.goodsCode = u"A*"_s; }), u"AND Xs_xsdmx.SPBH Like 'A*' ", 1},
        {with([](auto &c) { c.goodsCode = u"A*"_s, c.goodsName = u"丙"_s, c.goodsOr = true; }),
         u"AND (Xs_xsdmx.SPBH Like 'A*' Or (BOMPM.PartName) Like '丙') ", 2},
        {with([](auto &c) { c.category = u"类1"_s; }), u" AND ( BOMPM.SPLB LIKE '类1')", 1},
        {with([](auto &c) { c.category = QString(); }), u" AND ( BOMPM.SPLB LIKE '')", 1},
        {with([](auto &c) { c.colour = u"红"_s; }), u" AND (Xs_xsdmx.Spys) = '红' ", 1},
        {with([](auto &c) { c.location = u"O'Brien"_s; }), u" AND (Xs_xsdmx.HWMC) = 'O''Brien' ", 1},
    };
    const QString date = u"  (((Xs_xsd.KPRQ) Between  #2004/09/01# And #2004/09/30# ))"_s;
    for (const Case &c : cases) {
        const RankingCondition r = SalesRankingFilter::Get_WhereSql(c.criteria);
        EXPECT_EQ(r.text, date + QString::fromUtf16(c.tail));
        EXPECT_EQ(r.filter.params.size(), 2 + c.params) << r.text.toStdString();
        EXPECT_EQ(r.filter.sql.count(u'?'), 2 + c.params) << r.filter.sql.toStdString();
    }
}

TEST(RankingCondition, DimensionTexts)
{
    EXPECT_EQ(SalesRankingFilter::dimensionTexts(),
              (QStringList{u"按商品排行"_s, u"按客户排行"_s, u"按类别排行"_s, u"按销售人员排行"_s, u"按货位排行"_s}));
    EXPECT_EQ(SalesRankingFilter::dimensionOf(u"按类别排行"_s), RankingDimension::Category);
    EXPECT_EQ(SalesRankingFilter::dimensionOf(u"别的"_s), RankingDimension::Goods);
    EXPECT_EQ(SalesRankingFilter::dimensionOf(QString()), RankingDimension::Goods);
    EXPECT_EQ(SalesRankingReport::Str_OrderBy(RankingOrder::Price, false), u"  Avg(Xs_Xsdmx.DJ) DESC"_s);
    EXPECT_EQ(SalesRankingReport::Str_OrderBy(RankingOrder::Price, true), u"  Avg(Xs_Xsdmx.DJ) "_s);
    EXPECT_EQ(SalesRankingReport::Str_OrderBy(RankingOrder::Quantity, true), u"  Sum(Xs_Xsdmx.SL) "_s);
    EXPECT_EQ(SalesRankingReport::Str_OrderBy(RankingOrder::Amount, false), u"  Sum(Xs_Xsdmx.JE) DESC"_s);
}

class SalesRankingTest : public ::testing::Test {
protected:
    test::RankingFixture f;
    SalesRankingQuery query{f.db()};

    // The planner's plan (test::queryPlan) of the ranking's statement under `criteria` (September
    // unless given) in every dimension, the goods also by prefix, and in every order, at every
    // location and at one; its caption says which and shows the plan.
    struct Plan {
        std::string caption;
        QStringList steps;
        RankingDimension dimension;
    };
    QList<Plan> plans(const SalesRankingCriteria &criteria = september())
    {
        struct Case {
            RankingDimension dimension;
            bool BO_FL;
        };
        QList<Plan> out;
        for (const QString &location : {u"(全部)"_s, u"仓库"_s}) {
            SalesRankingCriteria c = criteria;
            c.location = location;
            const RankingCondition cond = SalesRankingFilter::Get_WhereSql(c);
            for (const Case &k : {Case{RankingDimension::Goods, false}, Case{RankingDimension::Goods, true},
                                  Case{RankingDimension::Customer, false}, Case{RankingDimension::Category, false},
                                  Case{RankingDimension::Salesperson, false}, Case{RankingDimension::Location, false}})
                for (RankingOrder order :
                     {RankingOrder::Quantity, RankingOrder::Price, RankingOrder::Amount, RankingOrder::Stock}) {
                    QVariantList params;
                    const QString sql =
                        SalesRankingQuery::statement(f.db(), k.dimension, cond, k.BO_FL, order, false, params);
                    const QStringList steps = test::queryPlan(f.db(), sql, params);
                    out.append({QStringLiteral("%1 at %2, dimension %3%4, order %5:\n")
                                        .arg(cond.text, location)
                                        .arg(int(k.dimension))
                                        .arg(k.BO_FL ? u" by prefix"_s : QString())
                                        .arg(int(order))
                                        .toStdString() +
                                    steps.join(u'\n').toStdString(),
                                steps, k.dimension});
                }
        }
        return out;
    }

    // The grid of one run, row by row, its visible cells joined by "|".
    QStringList grid(RankingDimension d, SalesRankingCriteria c, RankingOrder order = RankingOrder::Quantity,
                     bool ascending = true, bool totals = true)
    {
        const RankingCondition cond = SalesRankingFilter::Get_WhereSql(c);
        ReportGrid g;
        SalesRankingReport::fill(g, d, query.rows(d, cond, c.BO_FL, order, ascending), totals);
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int col = 1; col < g.cols(); ++col)
                if (g.colWidth(col) > 0)
                    cells.append(g.text(r, col));
            out.append(cells.join(u'|'));
        }
        return out;
    }
};

// The stock beside the goods is each goods code's open-period balance at the condition's
// location, a pattern as typed, or at every location.
TEST_F(SalesRankingTest, StockIsTheChosenLocations)
{
    struct Case {
        const char16_t *location;
        const char16_t *stock;
    };
    for (const Case &c : {Case{u"(全部)", u"A001 25, B001 0, A002 8"}, Case{u"仓库", u"A001 20, B001 0, A002 8"},
                          Case{u"门*", u"A001 5, B001 0, A002 0"}}) {
        RankingCondition cond = SalesRankingFilter::Get_WhereSql(september());
        cond.stockLocation = QString::fromUtf16(c.location);
        QStringList shown;
        for (const RankingRow &r : query.rows(RankingDimension::Goods, cond, false, RankingOrder::Amount, false))
            shown.append(r.code + u' ' + QString::number(r.KCSL));
        EXPECT_EQ(shown.join(u", "_s), QString::fromUtf16(c.stock)) << cond.stockLocation.toStdString();
    }
}

// Every dimension in every order reads alike on a connection that cannot write: nothing of a
// ranking is written.
TEST_F(SalesRankingTest, RanksAlikeOnAConnectionThatCannotWrite)
{
    std::unique_ptr<Database> viewer = test::openDatabase(f.app().Str_DbPath);
    if (test::onServerEngine())
        viewer->exec(u"SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"_s);
    else
        viewer = Database::openReadOnly(f.app().Str_DbPath);
    SalesRankingCriteria c = september();
    c.location = u"仓库"_s;
    const RankingCondition cond = SalesRankingFilter::Get_WhereSql(c);
    const auto shown = [&cond](const Database &db, RankingDimension d, RankingOrder order) {
        QStringList out;
        for (const RankingRow &r : SalesRankingQuery(db).rows(d, cond, false, order, false))
            out.append(r.code + u'|' + r.name + u'|' + QString::number(r.SL) + u'|' + QString::number(r.KCSL));
        return out.join(u", "_s);
    };
    for (RankingDimension d : {RankingDimension::Goods, RankingDimension::Customer, RankingDimension::Category,
                               RankingDimension::Salesperson, RankingDimension::Location})
        for (RankingOrder order : {RankingOrder::Quantity, RankingOrder::Stock}) {
            const QString own = shown(f.db(), d, order);
            EXPECT_FALSE(own.isEmpty());
            EXPECT_EQ(shown(*viewer, d, order), own);
        }
}

// Whatever it groups and orders by, at every location or at one, a ranking reads the sales of its
// dates alone: the bills through the date index, their lines by bill, never every line of the
// file. The file's planner is asked, on a file without statistics as the program's own are.
TEST_F(SalesRankingTest, ReadsTheSalesOfItsDatesThroughTheDateIndex)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "the plan is asked of the file's planner";
    static const QRegularExpression byDate(
        u"^SEARCH Xs_xsd USING (COVERING )?INDEX \\w+ \\(KPRQ>\\? AND KPRQ<\\?\\)"_s);
    static const QRegularExpression everyLine(u"^SCAN Xs_xsdmx\\b"_s);
    for (const Plan &p : plans()) {
        SCOPED_TRACE(p.caption);
        EXPECT_EQ(p.steps.filter(byDate).size(), 1);
        EXPECT_TRUE(p.steps.filter(everyLine).isEmpty());
    }
}

// On a server as well the lines are read by bill, the bills of the ranked dates alone, never
// every line of the book: asked of the server's planner, with fresh statistics (as the server
// gathers them after a load), over a book of two years in which September is one month of 24.
// At the server's default costs a plain join of the bills and their lines reads every line and
// hashes them against the month's bills.
TEST_F(SalesRankingTest, ReadsTheLinesOfItsBillsByBillOnAServer)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "the plan is asked of the server's planner";
    test::addTwoYearsOfSales(f.db(), 20, 5, u"CASE i % 3 WHEN 0 THEN 'A001' WHEN 1 THEN 'A002' ELSE 'B001' END"_s);
    // A read of the table itself, not of the subquery that looks its lines up by bill.
    static const QRegularExpression linesRead(u"^(?!Subquery Scan).*\\bon xs_xsdmx\\b"_s);
    static const QRegularExpression byBill(u"^(Index|Recheck) Cond: \\(+xsdh\\b"_s);
    for (const Plan &p : plans()) {
        SCOPED_TRACE(p.caption);
        // Each read of the lines looks up the lines of one bill.
        int reads = 0;
        for (qsizetype i = 0; i < p.steps.size(); ++i)
            if (p.steps[i].contains(linesRead)) {
                ++reads;
                EXPECT_TRUE(i + 1 < p.steps.size() && p.steps[i + 1].contains(byBill)) << p.steps[i].toStdString();
            }
        EXPECT_EQ(reads, 1);
    }
}

// Goods named by their code, or by its beginning, whose lines are fewer than the period's bills
// narrow a ranking most: it reads the lines of those goods through the goods index and looks each
// one's bill up by its number, never the bills of the period through the date index, however long
// the period. Goods named otherwise (by a code beginning with a wildcard, by name, or 或 their
// name) leave it to the period's bills. Two years of other goods' sales besides; the file's
// planner is asked, on a file without statistics as the program's own are.
TEST_F(SalesRankingTest, ReadsTheLinesOfTheNamedGoodsThroughTheGoodsIndex)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "the plan is asked of the file's planner";
    test::addTwoYearsOfSales(f.db(), 20, 5, u"'Z' || (i % 50)"_s);
    static const QRegularExpression byGoods(
        u"^SEARCH Xs_xsdmx USING (COVERING )?INDEX Xs_xsdmx_SPBH \\(SPBH>\\? AND SPBH<\\?\\)"_s);
    static const QRegularExpression byDate(
        u"^SEARCH Xs_xsd USING (COVERING )?INDEX \\w+ \\(KPRQ>\\? AND KPRQ<\\?\\)"_s);
    static const QRegularExpression scan(u"^SCAN Xs_xsd"_s); // the bills or the lines
    struct Case {
        const char16_t *code, *name;
        bool either;
        bool byGoods; // else by the period's bills
    };
    for (const Case &k :
         {Case{u"A001", u"", false, true}, Case{u"A*", u"", false, true}, Case{u"a0?1", u"", true, true},
          Case{u"A001", u"甲", false, true}, Case{u"*1", u"", false, false}, Case{u"", u"甲", false, false},
          Case{u"A001", u"甲", true, false}}) {
        SalesRankingCriteria c = bothYearsOf(QString::fromUtf16(k.code));
        c.goodsName = QString::fromUtf16(k.name);
        c.goodsOr = k.either;
        for (const Plan &p : plans(c)) {
            SCOPED_TRACE(p.caption);
            EXPECT_EQ(p.steps.filter(byGoods).size(), k.byGoods ? 1 : 0);
            EXPECT_EQ(p.steps.filter(byDate).size(), k.byGoods ? 0 : 1);
            EXPECT_TRUE(p.steps.filter(scan).isEmpty());
        }
    }
}

// The named goods' lines, and the bill of each, are read from indexes alone, never from the rows
// behind them: over years of sales those lines lie scattered among every other line, and their
// bills among every bill, one to a page, while the indexes hold them side by side. In every
// dimension and order, at every location and at one, for a code and for a beginning; the bills
// of the salesperson ranking apart, which it reads for the salesperson's name and code. Two years
// of other goods' sales besides; the file's planner is asked.
TEST_F(SalesRankingTest, ReadsTheLinesOfTheNamedGoodsAndTheirBillsFromIndexesAlone)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "the plan is asked of the file's planner";
    test::addTwoYearsOfSales(f.db(), 20, 5, u"'Z' || (i % 50)"_s);
    static const QRegularExpression linesRead(u"^(SEARCH|SCAN) Xs_xsdmx\\b"_s);
    static const QRegularExpression billsRead(u"^(SEARCH|SCAN) Xs_xsd\\b"_s);
    for (const QString &code : {u"A001"_s, u"A*"_s})
        for (const Plan &p : plans(bothYearsOf(code))) {
            SCOPED_TRACE(p.caption);
            const QStringList lines = p.steps.filter(linesRead), bills = p.steps.filter(billsRead);
            ASSERT_EQ(lines.size(), 1);
            ASSERT_EQ(bills.size(), 1);
            EXPECT_TRUE(lines.first().startsWith(u"SEARCH Xs_xsdmx USING COVERING INDEX Xs_xsdmx_SPBH "_s));
            if (p.dimension != RankingDimension::Salesperson) {
                EXPECT_TRUE(bills.first().startsWith(u"SEARCH Xs_xsd USING COVERING INDEX Xs_xsd_Number (XSDH=?"_s));
            }
        }
}

// On a server, with the statistics it gathers, the named goods' lines are reached through the
// goods index too, never by reading every line of the book: a book of two years of 1,000 goods
// codes, C000 to C999, ranked over both years for one code and for ten by their beginning.
TEST_F(SalesRankingTest, ReachesTheLinesOfTheNamedGoodsByIndexOnAServer)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "the plan is asked of the server's planner";
    test::addTwoYearsOfSales(f.db(), 100, 10, u"'C' || substr(CAST(1000 + i % 1000 AS TEXT), 2)"_s);
    static const QRegularExpression byGoods(
        u"^(Index Scan|Index Only Scan|Bitmap Index Scan) (using|on) xs_xsdmx_spbh\\b"_s);
    static const QRegularExpression everyLine(u"Seq Scan on xs_xsdmx\\b"_s);
    for (const QString &code : {u"C042"_s, u"c04*"_s})
        for (const Plan &p : plans(bothYearsOf(code))) {
            SCOPED_TRACE(p.caption);
            EXPECT_EQ(p.steps.filter(byGoods).size(), 1);
            EXPECT_TRUE(p.steps.filter(everyLine).isEmpty());
        }
}

// A goods code takes the lines LIKE takes with it, however it is written: in either letter case,
// with "%", "_" or "[" as themselves, with letters beyond ASCII, by its beginning or from a
// wildcard on; whichever way the ranking enters.
TEST_F(SalesRankingTest, GoodsCodesTakeTheLinesTheyMatch)
{
    test::addSale(f.db(), u"XS5"_s, 0, 1, {2004, 9, 10}, u"K01"_s, u"Z01"_s, u"张三"_s,
                  {{u"AZ1"_s, 1, "1"},
                   {u"az2"_s, 1, "1"},
                   {u"A_1"_s, 1, "1"},
                   {u"AB1"_s, 1, "1"},
                   {u"A%1"_s, 1, "1"},
                   {u"A[1"_s, 1, "1"},
                   {u"A甲1"_s, 1, "1"},
                   {u"甲1"_s, 1, "1"}});
    struct Case {
        const char16_t *code;
        const char16_t *codes; // of the groups listed, sorted
    };
    for (const Case &k : {Case{u"AZ*", u"AZ1 az2"}, Case{u"az*", u"AZ1 az2"}, Case{u"A_*", u"A_1"},
                          Case{u"A%*", u"A%1"}, Case{u"A[*", u"A[1"}, Case{u"A?1", u"A%1 AB1 AZ1 A[1 A_1 A甲1"},
                          Case{u"a0*", u"A001 A002"}, Case{u"A001", u"A001"}, Case{u"A甲*", u"A甲1"},
                          Case{u"甲*", u"甲1"}, Case{u"*1", u"A%1 A001 AB1 AZ1 A[1 A_1 A甲1 B001 甲1"}}) {
        SalesRankingCriteria c = september();
        c.goodsCode = QString::fromUtf16(k.code);
        QStringList codes;
        for (const RankingRow &r : query.rows(RankingDimension::Goods, SalesRankingFilter::Get_WhereSql(c), false,
                                              RankingOrder::Amount, false))
            codes.append(r.code);
        codes.sort();
        EXPECT_EQ(codes.join(u' '), QString::fromUtf16(k.codes)) << c.goodsCode.toStdString();
    }
}

TEST_F(SalesRankingTest, GoodsRankingByQuantityWithTotals)
{
    EXPECT_EQ(grid(RankingDimension::Goods, september()),
              (QStringList{u"B001 |丙 |个 |2|50.00|100.00|0"_s, u"A002 |乙 |个 |5|12.00|60.00|8"_s,
                           u"A001 |甲 |个 |10|15.00|190.00|25"_s, u"合计|||17||350.00|33"_s}));
    // Unticked 合计: the grid ends with the last group.
    EXPECT_EQ(grid(RankingDimension::Goods, september(), RankingOrder::Quantity, true, false).size(), 3);
}

TEST_F(SalesRankingTest, OrdersByMeasureOrStock)
{
    const auto codes = [](const QStringList &rows) {
        QStringList out;
        for (const QString &r : rows)
            out.append(r.section(u'|', 0, 0).trimmed());
        return out.join(u',');
    };
    EXPECT_EQ(codes(grid(RankingDimension::Goods, september(), RankingOrder::Amount, false, false)),
              u"A001,B001,A002"_s);
    EXPECT_EQ(codes(grid(RankingDimension::Goods, september(), RankingOrder::Price, false, false)),
              u"B001,A001,A002"_s);
    // A001 is ordered by its stock summed over its two lines (50) and shows 25.
    const QStringList byStock = grid(RankingDimension::Goods, september(), RankingOrder::Stock, false, false);
    EXPECT_EQ(codes(byStock), u"A001,A002,B001"_s);
    EXPECT_TRUE(byStock[0].endsWith(u"|25"_s));
    // The category, customer and salesperson rankings list by key ascending in either direction.
    for (bool ascending : {true, false}) {
        EXPECT_EQ(codes(grid(RankingDimension::Category, september(), RankingOrder::Stock, ascending, false)),
                  u"类1,类2"_s);
        EXPECT_EQ(codes(grid(RankingDimension::Customer, september(), RankingOrder::Stock, ascending, false)),
                  u"K01,K02"_s);
        EXPECT_EQ(grid(RankingDimension::Salesperson, september(), RankingOrder::Stock, ascending, false),
                  (QStringList{u"Z01 |张三 |10|15.00|190.00"_s, u"Z02 |李四 |7|31.00|160.00"_s}));
    }
}

// Ordered by 库存数量 the goods, prefix and date-and-location rankings show the groups and figures
// that the other orders show, in the order of the stock summed over each group's lines: goods
// without stock first going up, ties by key. The book adds fractional quantities and stock, a
// negative balance, goods without ledger rows, a lower-case code in a prefix group, lines at two
// locations on one day and a return.
TEST_F(SalesRankingTest, ByStockListsTheFiguresOfTheOtherOrders)
{
    Database &db = f.db();
    test::addGoods(db, u"C001"_s, u"丁"_s, 1, u"类3"_s);
    test::addGoods(db, u"c002"_s, u"戊"_s, 1, u"类3"_s);
    test::addGoods(db, u"D001"_s, u"己"_s, 2, u"类3"_s);
    test::addLedger(db, 0, u"C001"_s, u"仓库"_s, 2.5);
    test::addLedger(db, 0, u"C001"_s, u"门店"_s, 0, 0, 1);
    test::addLedger(db, 0, u"c002"_s, u"门店"_s, 0.1);
    test::addSale(db, u"XS6"_s, 0, 1, {2004, 9, 10}, u"K02"_s, u"Z02"_s, u"李四"_s,
                  {{.goods = u"C001"_s, .sl = 1.5, .price = "4.00", .cost = "2.50"},
                   {.goods = u"c002"_s, .sl = 0.3, .price = "10.00", .location = u"门店"_s},
                   {.goods = u"C001"_s, .sl = 2, .price = "4.00", .location = u"门店"_s},
                   {.goods = u"D001"_s, .sl = 1, .price = "3.00"}});
    test::addSale(db, u"XT6"_s, 1, 1, {2004, 9, 10}, u"K02"_s, u"Z02"_s, u"李四"_s,
                  {{.goods = u"C001"_s, .sl = 0.5, .price = "4.00", .cost = "2.50"}});
    const auto listed = [](const QList<RankingRow> &rows, bool sorted) {
        QStringList out;
        for (const RankingRow &r : rows)
            out.append(QStringList{r.code, r.name, r.unit, r.date.toString(Qt::ISODate), QString::number(r.SL),
                                   r.DJ.toString(), r.JE.toString(), QString::number(r.KCSL), r.CBDJ.toString(),
                                   r.CBJE.toString(), r.ML.toString()}
                           .join(u'|'));
        if (sorted)
            out.sort();
        return out;
    };
    const auto keys = [](const QList<RankingRow> &rows) {
        QStringList out;
        for (const RankingRow &r : rows)
            out.append(r.date.isValid() ? r.date.toString(u"dd"_s) + r.name : r.code);
        return out.join(u',');
    };
    struct Case {
        RankingDimension dimension;
        bool BO_FL;
        const char16_t *location;
        const char16_t *up, *down;
    };
    const Case cases[] = {
        {RankingDimension::Goods, false, u"(全部)", u"B001,D001,c002,C001,A002,A001", u"A001,A002,C001,c002,B001,D001"},
        {RankingDimension::Goods, false, u"仓库", u"B001,D001,C001,A002,A001", u"A001,A002,C001,B001,D001"},
        {RankingDimension::Goods, true, u"(全部)", u"B,D0,C,A", u"A,C,B,D0"},
        {RankingDimension::Location, false, u"(全部)", u"05仓库,06仓库,07仓库,10门店,10仓库",
         u"05仓库,06仓库,07仓库,10仓库,10门店"},
    };
    for (const Case &k : cases) {
        SalesRankingCriteria c = september();
        c.OpTh = 1;
        c.BO_FL = k.BO_FL;
        c.location = QString::fromUtf16(k.location);
        const RankingCondition cond = SalesRankingFilter::Get_WhereSql(c);
        SCOPED_TRACE(QStringLiteral("dimension %1, by prefix %2, at %3")
                         .arg(int(k.dimension))
                         .arg(k.BO_FL)
                         .arg(c.location)
                         .toStdString());
        const QStringList figures = listed(query.rows(k.dimension, cond, k.BO_FL, RankingOrder::Quantity, true), true);
        for (bool ascending : {true, false}) {
            const QList<RankingRow> byStock = query.rows(k.dimension, cond, k.BO_FL, RankingOrder::Stock, ascending);
            EXPECT_EQ(listed(byStock, true), figures);
            EXPECT_EQ(keys(byStock), QString::fromUtf16(ascending ? k.up : k.down));
        }
    }
}

TEST_F(SalesRankingTest, OtherDimensions)
{
    EXPECT_EQ(grid(RankingDimension::Category, september()),
              (QStringList{u"类2 |2|50.00|100.00"_s, u"类1 |15|14.00|250.00"_s, u"|17||350.00"_s}));
    EXPECT_EQ(
        grid(RankingDimension::Customer, september()),
        (QStringList{u"K02 |乙公司 |7|31.00|160.00"_s, u"K01 |甲公司 |10|15.00|190.00"_s, u"合计||17||350.00"_s}));
    // By date first; within a date by the measure. The stock is the group's first goods'.
    EXPECT_EQ(grid(RankingDimension::Location, september(), RankingOrder::Stock, false),
              (QStringList{u"2004/09/05|仓库 |10|15.00|190.00|25"_s, u"2004/09/06|仓库 |7|31.00|160.00|8"_s,
                           u"合计||17||350.00|33"_s}));
}

TEST_F(SalesRankingTest, CriteriaChangeTheLines)
{
    SalesRankingCriteria c = september();
    c.OpTh = 1; // returns count negative: 5 sold less 2 returned
    EXPECT_TRUE(grid(RankingDimension::Goods, c).contains(u"A002 |乙 |个 |3|12.00|36.00|8"_s));
    c = september();
    c.BO_FL = true;
    EXPECT_EQ(
        grid(RankingDimension::Goods, c),
        (QStringList{u"B |丙 |个 |2|50.00|100.00|0"_s, u"A |甲 |个 |15|14.00|250.00|25"_s, u"合计|||17||350.00|25"_s}));
    c = september();
    c.goodsCode = u"A"_s; // no wildcard: only the code A itself
    EXPECT_EQ(grid(RankingDimension::Goods, c), QStringList{});
    c.goodsCode = u"A*"_s;
    EXPECT_EQ(grid(RankingDimension::Goods, c).size(), 3);
    c = september();
    c.OpSh = 2; // unapproved only
    EXPECT_EQ(grid(RankingDimension::Goods, c, RankingOrder::Quantity, true, false),
              QStringList{u"A001 |甲 |个 |3|10.00|30.00|25"_s});
    c = september();
    c.customerCode = u"K02"_s;
    c.customerName = u"甲*"_s;
    c.customerOr = true;
    EXPECT_EQ(grid(RankingDimension::Customer, c).size(), 3);
    c.customerOr = false;
    EXPECT_EQ(grid(RankingDimension::Customer, c), QStringList{});
}

// Returns count negative in quantity, amount, cost and margin, in every dimension, and the
// ranking orders by the net figures.
TEST_F(SalesRankingTest, ReturnsCountNegative)
{
    test::addGoods(f.db(), u"C001"_s, u"丁"_s, 1, u"类3"_s);
    test::addGoods(f.db(), u"C002"_s, u"戊"_s, 1, u"类3"_s);
    const QDate day(2004, 9, 10);
    test::addSale(f.db(), u"XS9"_s, 0, 1, day, u"K02"_s, u"Z02"_s, u"李四"_s,
                  {{.goods = u"C001"_s, .sl = 26, .price = "5.00", .cost = "3.00"},
                   {.goods = u"C002"_s, .sl = 24, .price = "1.00", .cost = "0.50"}});
    test::addSale(f.db(), u"XT9"_s, 1, 1, day, u"K02"_s, u"Z02"_s, u"李四"_s,
                  {{.goods = u"C001"_s, .sl = 4, .price = "5.00", .cost = "3.00"}});
    SalesRankingCriteria c = september();
    c.OpTh = 1; // sales and returns
    c.goodsCode = u"C*"_s;
    const RankingCondition cond = SalesRankingFilter::Get_WhereSql(c);
    const QList<RankingRow> rows = query.rows(RankingDimension::Goods, cond, false, RankingOrder::Quantity, false);
    ASSERT_EQ(rows.size(), 2);
    // C002's 24 ranks above C001's 26 sold less 4 returned.
    EXPECT_EQ(rows[0].code, u"C002"_s);
    EXPECT_EQ(rows[1].code, u"C001"_s);
    EXPECT_EQ(rows[1].SL, 22);
    EXPECT_EQ(rows[1].JE, test::yuan("110.00"));  // 130.00 − 20.00
    EXPECT_EQ(rows[1].CBJE, test::yuan("66.00")); // 78.00 − 12.00
    EXPECT_EQ(rows[1].ML, test::yuan("44.00"));   // 52.00 − 8.00
    EXPECT_EQ(rows[1].DJ, test::yuan("5.00"));    // prices are not signed
    EXPECT_EQ(rows[1].CBDJ, test::yuan("3.00"));

    // By customer: K02 bought C001 and C002 net 46 for 134.00, after the fixture's XS2 (7 for
    // 160.00).
    c.goodsCode.clear();
    c.customerCode = u"K02"_s;
    const QList<RankingRow> byCustomer =
        query.rows(RankingDimension::Customer, SalesRankingFilter::Get_WhereSql(c), false, RankingOrder::Amount, false);
    ASSERT_EQ(byCustomer.size(), 1);
    EXPECT_EQ(byCustomer[0].SL, 53);
    EXPECT_EQ(byCustomer[0].JE, test::yuan("294.00"));
}

TEST_F(SalesRankingTest, PrefixGroupsCompareCodesWithoutLetterCase)
{
    test::addGoods(f.db(), u"a09"_s, u"己"_s, 1, u"类1"_s, {}, {}, u"箱"_s);
    test::addGoods(f.db(), u"b01"_s, u"庚"_s, 1, u"类2"_s);
    test::addSale(f.db(), u"XS5"_s, 0, 1, {2004, 9, 9}, u"K02"_s, u"Z02"_s, u"李四"_s,
                  {{u"a09"_s, 1, "10"}, {u"b01"_s, 14, "1"}});
    SalesRankingCriteria c = september();
    c.BO_FL = true;
    // One group per prefix whatever the case of its codes, shown with the prefix of its first
    // code; equal quantities order by the group's code as codes order.
    EXPECT_EQ(grid(RankingDimension::Goods, c, RankingOrder::Quantity, true, false),
              (QStringList{u"A |甲 |个 |16|13.00|260.00|25"_s, u"B |丙 |个 |16|25.50|114.00|0"_s}));
    EXPECT_EQ(grid(RankingDimension::Goods, c, RankingOrder::Stock, true, false).size(), 2);
}

TEST_F(SalesRankingTest, CostColumnsAreFilledAtWidthZero)
{
    const RankingCondition cond = SalesRankingFilter::Get_WhereSql(september());
    ReportGrid g;
    SalesRankingReport::fill(g, RankingDimension::Customer,
                             query.rows(RankingDimension::Customer, cond, false, RankingOrder::Quantity, true), true);
    ASSERT_EQ(g.cols(), 9);
    EXPECT_EQ(g.rowHeight(0), 400);
    EXPECT_EQ(g.colWidth(0), 0);
    for (int c : {6, 7, 8})
        EXPECT_EQ(g.colWidth(c), 0);
    // K01: two lines at cost 6.00, amounts 190.00, cost 60.00, margin 130.00.
    EXPECT_EQ(g.text(2, 6), u"6.00"_s);
    EXPECT_EQ(g.text(2, 7), u"60.00"_s);
    EXPECT_EQ(g.text(2, 8), u"130.00"_s);
    EXPECT_EQ(g.text(3, 7), u"60.00"_s);
    EXPECT_EQ(g.text(3, 8), u"290.00"_s);
    EXPECT_EQ(g.backColor(3, 1), ReportGrid::TotalColor);
    EXPECT_FALSE(g.backColor(3, 0).isValid());
}

TEST_F(SalesRankingTest, NoMatchLeavesTheHeaderOnly)
{
    SalesRankingCriteria c = september();
    c.location = u"别处"_s;
    for (RankingDimension d : {RankingDimension::Goods, RankingDimension::Customer, RankingDimension::Category,
                               RankingDimension::Salesperson, RankingDimension::Location})
        EXPECT_EQ(grid(d, c), QStringList{});
}

// The server ends a workstation's idle connection (a restart, an administrator). A ranking that
// finds it ended reads nothing but still begins with WITH: it opens the connection again once and
// ranks, whether its statement is sent for the first time or was kept from a ranking before.
TEST_F(SalesRankingTest, RanksOnAConnectionTheServerEnded)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "only a server ends a workstation's connection";
    const RankingCondition cond = SalesRankingFilter::Get_WhereSql(september());
    const auto shown = [&cond](const Database &db, RankingDimension d) {
        QStringList out;
        for (const RankingRow &r : SalesRankingQuery(db).rows(d, cond, false, RankingOrder::Stock, false))
            out.append(r.code + u'|' + r.name + u'|' + QString::number(r.SL) + u'|' + QString::number(r.KCSL));
        return out;
    };
    struct Case {
        const char *name;
        RankingDimension dimension;
        bool rankedBefore; // on the same connection, before it was ended
    };
    const Case cases[] = {
        {.name = "goods, first", .dimension = RankingDimension::Goods, .rankedBefore = false},
        {.name = "goods, again", .dimension = RankingDimension::Goods, .rankedBefore = true},
        {.name = "location, first", .dimension = RankingDimension::Location, .rankedBefore = false},
        {.name = "location, again", .dimension = RankingDimension::Location, .rankedBefore = true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList expected = shown(f.db(), c.dimension);
        ASSERT_FALSE(expected.isEmpty());
        std::unique_ptr<Database> workstation = test::openDatabase(f.app().Str_DbPath);
        if (c.rankedBefore) {
            EXPECT_EQ(shown(*workstation, c.dimension), expected);
        }
        const QVariant pid = workstation->scalar(u"SELECT pg_backend_pid()"_s);
        ASSERT_TRUE(f.db().scalar(u"SELECT pg_terminate_backend(?)"_s, {pid}).toBool());
        try {
            EXPECT_EQ(shown(*workstation, c.dimension), expected);
        } catch (const DbError &e) {
            ADD_FAILURE() << e.what();
        }
    }
}

} // namespace
} // namespace jxc
