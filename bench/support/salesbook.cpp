#include "support/salesbook.h"

#include "support/benchcache.h"
#include "support/sidebyside.h"

#include <QDate>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace jxc::bench {

namespace {

// Change BookRecipe with the statements.
const QString BookRecipe = u"ranking book 1"_s;
constexpr int BillsPerMonth = 5000;
constexpr int RankedMonth = 20; // months after January 2003: September 2004

void fillBook(Database &d, const BookSales &sales)
{
    d.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, PartBz, SPLB, JG1, JG2) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT "_s.arg(SalesBookGoods -
                                                                                                        1) +
           codeExpr(u"G"_s, 6, u"i"_s) + u", '货品' || i, '个', 3, '类' || (i % 20), 125000, 100000 FROM n"_s);
    d.exec(u"INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL, LRSL, LCSL, QCJE, LRJE, LCJE) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT 0, "_s.arg(
               SalesBookGoods * 10 - 1) +
           codeExpr(u"G"_s, 6, u"i % %1"_s.arg(SalesBookGoods)) +
           u", '库' || (i / %1), 10, 5, 3, 1000000, 500000, 300000 FROM n"_s.arg(SalesBookGoods));
    d.exec(u"INSERT INTO JcxxKH (KHBH, KHMC) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) SELECT "_s +
           codeExpr(u"K"_s, 4, u"i"_s) + u", '客户' || i FROM n"_s);
    const bool someGoods = sales.goods < SalesBookGoods;
    const QDate first(2003, 1, 1);
    for (int m = sales.twoYears ? 0 : RankedMonth; m <= (sales.twoYears ? 23 : RankedMonth); ++m) {
        const QDate month = first.addMonths(m);
        const QString bill = u"%1 + %2"_s.arg(m * BillsPerMonth);
        d.exec(u"INSERT INTO Xs_xsd (XSDH, XSZT, XSLB, KPRQ, KHBH, GZBH, XSRY) "
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT "_s.arg(
                   BillsPerMonth - 1) +
               codeExpr(u"XS"_s, 7, bill.arg(u"i"_s)) + u", 1, 0, "_s +
               dayAfterExpr(d, month.toString(Qt::ISODate), u"i % %1"_s.arg(month.daysInMonth())) + u", "_s +
               codeExpr(u"K"_s, 4, u"i % 2000"_s) + u", 'Z01', '张三' FROM n"_s);
        const QString goods = u"((%1 + j) * 7919) % %2"_s.arg(m * BillsPerMonth * 10).arg(SalesBookGoods);
        d.exec(u"INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, HWMC, SL, DJ, JE, CBDJ, CBJE) "
               "WITH RECURSIVE n(j) AS (SELECT CAST(0 AS BIGINT) UNION ALL SELECT j + 1 FROM n WHERE j < %1) "
               "SELECT "_s.arg(BillsPerMonth * 10 - 1) +
               codeExpr(u"XS"_s, 7, bill.arg(u"j / 10"_s)) + u", j % 10 + 1, "_s + codeExpr(u"G"_s, 6, goods) +
               u", '仓库', 1 + j % 5, 125000, 125000 * (1 + j % 5), 100000, 100000 * (1 + j % 5) FROM n"_s +
               (someGoods ? u" WHERE %1 BETWEEN %2 AND %3"_s.arg(goods)
                                .arg(sales.firstGoods)
                                .arg(sales.firstGoods + sales.goods - 1)
                          : QString()));
    }
    if (someGoods)
        d.exec(u"DELETE FROM Xs_xsd WHERE NOT EXISTS (SELECT 1 FROM Xs_xsdmx WHERE Xs_xsdmx.XSDH = Xs_xsd.XSDH)"_s);
}

QString cacheName(const BookSales &sales)
{
    if (sales.goods < SalesBookGoods)
        return u"ranking-goods-%1-%2%3"_s.arg(sales.firstGoods)
            .arg(sales.goods)
            .arg(sales.twoYears ? QString() : u"-one-month"_s);
    return sales.twoYears ? u"ranking-two-years"_s : u"ranking-one-month"_s;
}

} // namespace

Database &salesBook(Engine engine, const BookSales &sales)
{
    static std::map<std::tuple<Engine, bool, int, int>, Database *> books;
    Database *&db = books[{engine, sales.twoYears, sales.firstGoods, sales.goods}];
    if (!db) {
        const auto fill = [sales](Database &d) { fillBook(d, sales); };
        if (engine == Engine::SQLite)
            db = cachedBenchFile(cacheName(sales), BookRecipe, fill, false).release();
        else
            db = &filledDb(engine, fill);
    }
    return *db;
}

void runBesideBook(benchmark::State &state, Engine engine, const std::string &key, const BookSales &floor,
                   const std::function<int(Database &)> &run)
{
    Database &twoYears = salesBook(engine, {});
    Database &alone = salesBook(engine, floor);
    runSideBySide(state, key + ' ' + engineName(engine),
                  {.program = [&] { return run(twoYears); },
                   .alone = [&] { return run(alone); },
                   .clock = readClock(twoYears),
                   .memory = true});
}

} // namespace jxc::bench
