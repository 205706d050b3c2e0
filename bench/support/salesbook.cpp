/*
 * Builds the sales books that the long-period comparisons read, and hands each one out once per
 * program. fillBook writes goods, ledger, customers and each month's sales and purchase documents
 * with recursive SQL statements, so the rows are made inside the engine. salesBook keeps one
 * Database per engine and BookSales, filled through the SQLite bench cache or a server database of
 * its own. The previous-indexes book swaps in the older indexes, then works on a fresh copy of the
 * cached file and runs the start-up upgrade on it. runBesideBook opens both books before any
 * timing and hands them to runSideBySide.
 */
#include "support/salesbook.h"

#include "support/benchcache.h"
#include "support/sidebyside.h"

#include "core/schemainstaller.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace jxc::bench {

namespace {

// Change BookRecipe with the statements.
const QString BookRecipe = u"ranking book 2"_s;
// Each document has ten lines, so a month holds 50,000 lines of sales and as many of purchases.
constexpr int BillsPerMonth = 5000;
constexpr int RankedMonth = 20; // months after January 2003: September 2004

void fillBook(Database &d, const BookSales &sales)
{
    // i runs from 0 to 9,999, giving 10,000 goods in 20 categories by i % 20. JG1 and JG2 equal
    // the DJ and CBDJ written on the lines below.
    d.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, PartBz, SPLB, JG1, JG2) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT "_s.arg(SalesBookGoods -
                                                                                                        1) +
           codeExpr(u"G"_s, 6, u"i"_s) + u", '货品' || i, '个', 3, '类' || (i % 20), 125000, 100000 FROM n"_s);
    // i runs to 99,999: goods i % 10,000 at location i / 10,000, so each goods item stands once at
    // each of ten locations. For example, i = 23,456 gives G003456 at 库2.
    d.exec(u"INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL, LRSL, LCSL, QCJE, LRJE, LCJE) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT 0, "_s.arg(
               SalesBookGoods * 10 - 1) +
           codeExpr(u"G"_s, 6, u"i % %1"_s.arg(SalesBookGoods)) +
           u", '库' || (i / %1), 10, 5, 3, 1000000, 500000, 300000 FROM n"_s.arg(SalesBookGoods));
    // 2,000 customers, i from 0 to 1,999; the documents below cycle through them by i % 2000.
    d.exec(u"INSERT INTO JcxxKH (KHBH, KHMC) "
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) SELECT "_s +
           codeExpr(u"K"_s, 4, u"i"_s) + u", '客户' || i FROM n"_s);
    // Only a slice of the goods: the lines are filtered and the headers left without lines are
    // deleted.
    const bool someGoods = sales.goods < SalesBookGoods;
    const QDate first(2003, 1, 1);
    // The sales, then the purchases, of the same shape: each month's documents numbered on from
    // the month before, as they are numbered when they are made.
    struct Documents {
        QString header, lines, key, status, kind, partner, staff, prefix;
        int offset; // spreads the purchases' goods apart from the sales'
    };
    for (const Documents &k :
         {Documents{u"Xs_xsd"_s, u"Xs_xsdmx"_s, u"XSDH"_s, u"XSZT"_s, u"XSLB"_s, u"KHBH"_s, u"XSRY"_s, u"XS"_s, 0},
          Documents{u"Cg_jhd"_s, u"Cg_jhdmx"_s, u"JHDH"_s, u"JHZT"_s, u"JHLB"_s, u"CSBH"_s, u"JHRY"_s, u"JH"_s, 3}}) {
        // Months 0 to 23 for two years, else month 20 alone.
        for (int m = sales.twoYears ? 0 : RankedMonth; m <= (sales.twoYears ? 23 : RankedMonth); ++m) {
            const QDate month = first.addMonths(m);
            // Keeps %2 open for i or j / 10, so numbers run on from the month before: month 1,
            // bill i = 0 is number 5,000.
            const QString number = u"%1 + %2"_s.arg(m * BillsPerMonth);
            // Columns are key, status, kind, date, partner, GZBH and staff, filled with code, 1,
            // 0, a day of the month, K code, Z01 and 张三. The day is i % daysInMonth after the
            // first of the month.
            d.exec(u"INSERT INTO %1 (%2, %3, %4, KPRQ, %5, GZBH, %6) "_s.arg(k.header, k.key, k.status, k.kind,
                                                                             k.partner, k.staff) +
                   u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT "_s.arg(
                       BillsPerMonth - 1) +
                   codeExpr(k.prefix, 7, number.arg(u"i"_s)) + u", 1, 0, "_s +
                   dayAfterExpr(d, month.toString(Qt::ISODate), u"i % %1"_s.arg(month.daysInMonth())) + u", "_s +
                   codeExpr(u"K"_s, 4, u"i % 2000"_s) + u", 'Z01', '张三' FROM n"_s);
            // 7919 shares no factor with 10,000, so any 10,000 consecutive j fall on 10,000
            // different goods. For example, m = 0 and j = 1 gives G007919 in the sales and G007922
            // in the purchases.
            const QString goods =
                u"((%1 + j) * 7919 + %2) % %3"_s.arg(m * BillsPerMonth * 10).arg(k.offset).arg(SalesBookGoods);
            // j is BIGINT because (m × 50,000 + j) × 7919 passes the 32-bit range: at m = 23 it
            // reaches about 9.5 billion. Line j belongs to document j / 10 as line j % 10 + 1,
            // with quantity 1 + j % 5 and amounts of price × quantity.
            d.exec(u"INSERT INTO %1 (%2, FLH, SPBH, HWMC, SL, DJ, JE, CBDJ, CBJE) "_s.arg(k.lines, k.key) +
                   u"WITH RECURSIVE n(j) AS (SELECT CAST(0 AS BIGINT) UNION ALL SELECT j + 1 FROM n WHERE j < %1) "
                   "SELECT "_s.arg(BillsPerMonth * 10 - 1) +
                   codeExpr(k.prefix, 7, number.arg(u"j / 10"_s)) + u", j % 10 + 1, "_s + codeExpr(u"G"_s, 6, goods) +
                   u", '仓库', 1 + j % 5, 125000, 125000 * (1 + j % 5), 100000, 100000 * (1 + j % 5) FROM n"_s +
                   (someGoods ? u" WHERE %1 BETWEEN %2 AND %3"_s.arg(goods)
                                    .arg(sales.firstGoods)
                                    .arg(sales.firstGoods + sales.goods - 1)
                              : QString()));
        }
        // Runs once per document kind, after all its months are written.
        if (someGoods)
            d.exec(u"DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %2.%3 = %1.%3)"_s.arg(k.header, k.lines,
                                                                                                   k.key));
    }
}

// The indexes the version before made that this one makes otherwise: the goods index of the
// lines held the code alone, and the sales bills had no index by number.
void withPreviousIndexes(Database &d)
{
    // Each index is dropped before it is made again under the same name.
    for (const QString &statement : {u"DROP INDEX Xs_xsdmx_SPBH"_s, u"CREATE INDEX Xs_xsdmx_SPBH ON Xs_xsdmx (SPBH)"_s,
                                     u"DROP INDEX Xs_xsd_Number"_s, u"DROP INDEX Cg_jhdmx_SPBH"_s,
                                     u"CREATE INDEX Cg_jhdmx_SPBH ON Cg_jhdmx (SPBH)"_s})
        d.exec(statement);
}

// One cache file per variant. For example, firstGoods 0, goods 100, one month gives
// ranking-goods-0-100-one-month.
QString cacheName(const BookSales &sales)
{
    if (sales.goods < SalesBookGoods)
        return u"ranking-goods-%1-%2%3"_s.arg(sales.firstGoods)
            .arg(sales.goods)
            .arg(sales.twoYears ? QString() : u"-one-month"_s);
    if (sales.previousIndexes)
        return u"ranking-previous-indexes"_s;
    return sales.twoYears ? u"ranking-two-years"_s : u"ranking-one-month"_s;
}

// A copy of the file at `path` in a folder of its own, gone with the program.
QString copyOf(const QString &path)
{
    // Static, so the folder and its copies last until the program ends. The counter gives each
    // call a new file name, because QFile::copy does not overwrite an existing file.
    static QTemporaryDir folder;
    static int copies = 0;
    const QString copy = folder.filePath(u"copy-%1.db"_s.arg(++copies));
    if (!folder.isValid() || !QFile::copy(path, copy))
        throw DbError(DbErrorKind::NotOpen, u"cannot copy the book "_s + path);
    return copy;
}

} // namespace

Database &salesBook(Engine engine, const BookSales &sales)
{
    // Never emptied and the databases are never deleted; the reference below fills the map entry
    // in place.
    static std::map<std::tuple<Engine, bool, int, int, bool>, Database *> books;
    Database *&db = books[{engine, sales.twoYears, sales.firstGoods, sales.goods, sales.previousIndexes}];
    if (!db) {
        const auto fill = [sales](Database &d) {
            fillBook(d, sales);
            if (sales.previousIndexes)
                withPreviousIndexes(d);
        };
        if (engine == Engine::SQLite) {
            std::unique_ptr<Database> file = cachedBenchFile(cacheName(sales), BookRecipe, fill, false);
            if (sales.previousIndexes) {
                const QString path = file->path();
                // The cached file is closed before it is copied; the upgrade below then changes
                // only the copy, so the cache keeps the older indexes for the next run.
                file.reset();
                file = Database::open(copyOf(path));
            }
            db = file.release();
        } else {
            db = &filledDb(engine, fill);
        }
        if (sales.previousIndexes) {
            // As start-up does: what the version before lacked added, then its indexes brought
            // up to date; how long that took is said on the error output.
            QElapsedTimer took;
            took.start();
            // Elapsed milliseconds are printed as seconds with two decimals.
            SchemaInstaller::upgrade(*db);
            const bool changed = SchemaInstaller::upgradeIndexes(*db);
            std::fprintf(stderr, "%s book of the version before: indexes %s in %.2f s\n", engineName(engine),
                         changed ? "brought up to date" : "left as they were", double(took.elapsed()) / 1000.0);
        }
    }
    return *db;
}

void runBesideBook(benchmark::State &state, Engine engine, const std::string &key, const BookSales &book,
                   const BookSales &floor, const std::function<int(Database &)> &run)
{
    // Both books are made before runSideBySide, so their building is never timed; the lambdas hold
    // references to them.
    Database &big = salesBook(engine, book);
    Database &alone = salesBook(engine, floor);
    runSideBySide(state, key + ' ' + engineName(engine),
                  {.program = [&] { return run(big); },
                   .alone = [&] { return run(alone); },
                   .clock = readClock(big),
                   .memory = true});
}

} // namespace jxc::bench
