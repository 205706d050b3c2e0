#include "core/database.h"
#include "reports/dailyreport.h"
#include "reports/listkinds.h"
#include "reports/reportcriteria.h"
#include "reports/statistics.h"
#include "settlement/accountstatement.h"
#include "settlement/statementcriteria.h"

#include "support/testsupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

struct Statement {
    QString name;
    QString sql;
    QVariantList params;
};

QList<Statement> longestStatements(const Database &db)
{
    QList<Statement> out;
    ReportCriteria c;
    c.from = QDate(2026, 1, 1);
    c.to = QDate(2026, 12, 31);
    for (const ReportFamily *f : {&ReportFamily::sales(), &ReportFamily::purchase()}) {
        const ReportFilter filter = MakeWhereSql(*f, c).Str_WhereSql;
        // Whether the document types' prices include tax or not (as shipped, they do).
        for (const bool withTax : {false, true}) {
            out.append({f->headerTable + (withTax ? u" daily report, prices with tax"_s : u" daily report"_s),
                        dailyReportStatement(*f, filter, TaxBasis(withTax, withTax)), filter.sql().params});
            out.append({f->headerTable + (withTax ? u" daily brief, prices with tax"_s : u" daily brief"_s),
                        dailyBriefStatement(*f, filter, TaxBasis(withTax, withTax)), filter.sql().params});
        }
    }
    const ReportFilter sales = MakeWhereSql(ReportFamily::sales(), c).Str_WhereSql;
    out.append({u"sales document list"_s,
                documentListStatement(ReportFamily::sales(), sales, ListWords::sales(), false), sales.sql().params});
    for (StatementSide side : {StatementSide::Customer, StatementSide::Supplier}) {
        const StatementCriteria criteria{.Date_Qm = c.to};
        const StatementQuery query{
            .Date_Qc = QDate(2026, 7, 1), .Date_Qm = c.to, .where = criteria.GetWhere(StatementSpec::of(side)).filter};
        const AccountStatement statement(db, side);
        Statement detail{u"statement detail"_s, {}, {}};
        detail.sql = statement.detailSql(query, detail.params);
        Statement summary{u"statement summary"_s, {}, {}};
        summary.sql = statement.summarySql(query, summary.params);
        out << detail << summary;
    }
    return out;
}

} // namespace

// The year's reports and the statements read every document, line and voucher column they
// need from an index, never from the wide rows behind it: the plan names a covering index
// for each of those tables. The file's planner is asked; a server plans by its own statistics.
TEST(ReportIndexes, LongestStatementsReadTheIndexesAlone)
{
    test::TempDb t;
    Database &db = t.db();
    if (db.engine() != DbEngine::SQLite)
        GTEST_SKIP() << "the plan is asked of the file's planner";
    static const QRegularExpression step(u"^(SEARCH|SCAN) (\\w+)"_s);
    const QStringList covered{u"Xs_xsd"_s, u"Xs_xsdmx"_s, u"Cg_jhd"_s, u"Cg_jhdmx"_s, u"FzCw_Pzk"_s};
    for (const Statement &s : longestStatements(db)) {
        SCOPED_TRACE(s.name.toStdString());
        int steps = 0;
        for (const QString &detail : test::queryPlan(db, s.sql, s.params)) {
            const auto m = step.match(detail);
            if (!m.hasMatch() || !covered.contains(m.captured(2), Qt::CaseInsensitive))
                continue;
            ++steps;
            EXPECT_TRUE(detail.contains(u"USING COVERING INDEX"_s)) << detail.toStdString();
        }
        EXPECT_GT(steps, 0);
    }
}

namespace {

// The statement of a family's statistics over the month that begins on `month` (or up to the end
// of `to`), at `location`, for the goods `goodsCode` names, and its values.
Statement statistics(Database &db, const ReportFamily &f, const QDate &month, const QString &location, bool BO_FL,
                     const QString &goodsCode = {}, const QDate &to = {})
{
    ReportCriteria c;
    c.from = month;
    c.to = to.isValid() ? to : month.addMonths(1).addDays(-1);
    c.location = location;
    c.goodsCode = goodsCode;
    const ReportFilter filter = MakeWhereSql(f, c).Str_WhereSql;
    const bool sales = &f == &ReportFamily::sales();
    Statement s{f.caption + u" at "_s + location + (BO_FL ? u", by prefix"_s : QString()), {}, {}};
    s.sql = statisticsStatement(db, f, filter, sales ? salesStatisticsColumns() : purchaseStatisticsColumns(),
                                TaxBasis::read(db, f), s.params, BO_FL);
    return s;
}

} // namespace

// A month's statistics read the documents of its dates through the date index and the lines of
// each by its number, at every location and at one, never every line of the file in goods order.
// The file's planner is asked, on a file without statistics as the program's own are.
TEST(ReportIndexes, StatisticsReadTheDocumentsOfTheirDatesFirst)
{
    test::TempDb t;
    Database &db = t.db();
    if (db.engine() != DbEngine::SQLite)
        GTEST_SKIP() << "the plan is asked of the file's planner";
    for (const ReportFamily *f : {&ReportFamily::sales(), &ReportFamily::purchase()}) {
        const QRegularExpression byDate(
            u"^SEARCH %1 USING (COVERING )?INDEX \\w+ \\(KPRQ>\\? AND KPRQ<\\?\\)"_s.arg(f->headerTable));
        const QRegularExpression everyLine(u"^SCAN %1\\b"_s.arg(f->lineTable));
        for (const QString &location : {ReportCriteria::All, u"仓库"_s})
            for (const bool BO_FL : {false, true}) {
                const Statement s = statistics(db, *f, QDate(2026, 9, 1), location, BO_FL);
                const QStringList steps = test::queryPlan(db, s.sql, s.params);
                SCOPED_TRACE(s.name.toStdString() + ":\n" + steps.join(u'\n').toStdString());
                EXPECT_EQ(steps.filter(byDate).size(), 1);
                EXPECT_TRUE(steps.filter(everyLine).isEmpty());
            }
    }
}

// Statistics of goods named by a code, or by its beginning, over two years find those goods'
// lines through the goods index, at every location and at one, rather than read every document of
// the two years, where those lines are few beside the documents (two years of other goods' sales
// here). A code that begins with a wildcard narrows nothing, and the documents of the dates come
// first as without one. The file's planner is asked, on a file without statistics as the
// program's own are.
TEST(ReportIndexes, StatisticsOfNamedGoodsReadTheirLinesThroughTheGoodsIndex)
{
    test::TempDb t;
    Database &db = t.db();
    if (db.engine() != DbEngine::SQLite)
        GTEST_SKIP() << "the plan is asked of the file's planner";
    for (const bool purchases : {false, true})
        test::addTwoYearsOfSales(db, 20, 5, u"'Z' || (i % 50)"_s, purchases);
    struct Case {
        QString code;
        bool throughGoods;
    };
    for (const ReportFamily *f : {&ReportFamily::sales(), &ReportFamily::purchase()}) {
        const QRegularExpression byGoods(
            u"^SEARCH %1 USING (COVERING )?INDEX \\w+ \\(SPBH>\\? AND SPBH<\\?\\)"_s.arg(f->lineTable));
        const QRegularExpression byDate(
            u"^SEARCH %1 USING (COVERING )?INDEX \\w+ \\(KPRQ>\\? AND KPRQ<\\?\\)"_s.arg(f->headerTable));
        for (const Case &k : {Case{u"A001"_s, true}, Case{u"A*"_s, true}, Case{u"a0?1"_s, true}, Case{u"*1"_s, false}})
            for (const QString &location : {ReportCriteria::All, u"仓库"_s}) {
                const Statement s = statistics(db, *f, QDate(2003, 1, 1), location, false, k.code, QDate(2004, 12, 31));
                const QStringList steps = test::queryPlan(db, s.sql, s.params);
                SCOPED_TRACE(s.name.toStdString() + ", 货品编号 " + k.code.toStdString() + ":\n" +
                             steps.join(u'\n').toStdString());
                EXPECT_EQ(steps.filter(byGoods).size(), k.throughGoods ? 1 : 0);
                EXPECT_EQ(steps.filter(byDate).size(), k.throughGoods ? 0 : 1);
            }
    }
}

// On a server as well a month's 销售统计表 reads the lines of the month's bills by bill, never every
// line of the book: asked of the server's planner, with fresh statistics, over a book of two years
// in which September 2004 is one month of 24. At the server's default costs a plain join of the
// bills and their lines at one location reads every line and hashes them against the month's
// bills.
TEST(ReportIndexes, StatisticsReadTheLinesOfTheirBillsByBillOnAServer)
{
    test::TempDb t;
    Database &db = t.db();
    if (db.engine() != DbEngine::PostgreSQL)
        GTEST_SKIP() << "the plan is asked of the server's planner";
    test::addTwoYearsOfSales(db, 20, 5, u"'G' || (i % 50)"_s);
    // A read of the table itself, not of the subquery that looks its lines up by bill.
    static const QRegularExpression linesRead(u"^(?!Subquery Scan).*\\bon xs_xsdmx\\b"_s);
    static const QRegularExpression byBill(u"^(Index|Recheck) Cond: \\(+xsdh\\b"_s);
    for (const QString &location : {ReportCriteria::All, u"仓库"_s}) {
        const Statement s = statistics(db, ReportFamily::sales(), QDate(2004, 9, 1), location, false);
        const QStringList steps = test::queryPlan(db, s.sql, s.params);
        SCOPED_TRACE(s.name.toStdString() + ":\n" + steps.join(u'\n').toStdString());
        int reads = 0;
        for (qsizetype i = 0; i < steps.size(); ++i)
            if (steps[i].contains(linesRead)) {
                ++reads;
                EXPECT_TRUE(i + 1 < steps.size() && steps[i + 1].contains(byBill)) << steps[i].toStdString();
            }
        EXPECT_EQ(reads, 1);
    }
}

// On a server as well, 销售统计表 of goods named by a code, or by its beginning, over two years
// reaches those goods' lines through the goods index, never by reading every line of the book:
// asked of the server's planner, with fresh statistics, over a book of two years of 1,000 goods
// codes, C000 to C999, for one code and for ten by their beginning, at every location and at one.
TEST(ReportIndexes, StatisticsOfNamedGoodsReachTheirLinesByIndexOnAServer)
{
    test::TempDb t;
    Database &db = t.db();
    if (db.engine() != DbEngine::PostgreSQL)
        GTEST_SKIP() << "the plan is asked of the server's planner";
    test::addTwoYearsOfSales(db, 100, 10, u"'C' || substr(CAST(1000 + i % 1000 AS TEXT), 2)"_s);
    static const QRegularExpression byGoods(
        u"^(Index Scan|Index Only Scan|Bitmap Index Scan) (using|on) xs_xsdmx_spbh\\b"_s);
    static const QRegularExpression everyLine(u"Seq Scan on xs_xsdmx\\b"_s);
    for (const QString &code : {u"C042"_s, u"c04*"_s})
        for (const QString &location : {ReportCriteria::All, u"仓库"_s}) {
            const Statement s =
                statistics(db, ReportFamily::sales(), QDate(2003, 1, 1), location, false, code, QDate(2004, 12, 31));
            const QStringList steps = test::queryPlan(db, s.sql, s.params);
            SCOPED_TRACE(s.name.toStdString() + ", 货品编号 " + code.toStdString() + ":\n" +
                         steps.join(u'\n').toStdString());
            EXPECT_EQ(steps.filter(byGoods).size(), 1);
            EXPECT_TRUE(steps.filter(everyLine).isEmpty());
        }
}
