/*
 * Checks that each report's statement function returns exactly the SQL text that the report's fill
 * hands SQLite. cases() pairs each report's fill, run as the window runs it, with a lambda that
 * calls the report's statement function under the same filter, dates and tax basis. The test
 * computes the expected text first. It then records every statement SQLite begins while the fill
 * runs, through a StatementTrace on the connection's native handle, and expects the expected text
 * among them. Qt's numbered placeholders are turned back into "?" so both sides read alike.
 */
#include "core/database.h"
#include "output/reportgrid.h"
#include "reports/dailyreport.h"
#include "reports/listkinds.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/saleskinds.h"
#include "reports/salesrankingfilter.h"
#include "reports/salesrankingquery.h"
#include "reports/statistics.h"
#include "reports/stockledgerquery.h"
#include "reports/twolevelsummary.h"
#include "settlement/accountstatement.h"
#include "settlement/statementcriteria.h"

#include "support/testsupport.h"

#include <QRegularExpression>
#include <QSqlDriver>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// The statements the file's engine begins to run while the trace lives, as the program wrote them.
class StatementTrace {
public:
    // Reads the native handle from Qt's SQL driver and unpacks only a QVariant whose type name is
    // "sqlite3*". Under any other driver m_connection stays null, nothing is registered and
    // statements() stays empty.
    explicit StatementTrace(const Database &db)
    {
        const QVariant handle = db.connection().driver()->handle();
        // The type-name check is what makes the static_cast of constData to a sqlite3 pointer
        // valid.
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_connection = *static_cast<sqlite3 *const *>(handle.constData());
        // With SQLITE_TRACE_STMT, SQLite calls begun as each prepared statement starts running,
        // passing this object as the context pointer.
        if (m_connection)
            sqlite3_trace_v2(m_connection, SQLITE_TRACE_STMT, &StatementTrace::begun, this);
    }
    // A mask of zero removes the callback, so SQLite no longer calls begun with a pointer to the
    // destroyed trace.
    ~StatementTrace()
    {
        if (m_connection)
            sqlite3_trace_v2(m_connection, 0, nullptr, nullptr);
    }
    // Copying is deleted because SQLite holds this object's address; a copy's destructor would
    // also remove the callback registered for the original.
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;
    const QStringList &statements() const { return m_statements; }

private:
    // For a statement event SQLite passes the sqlite3_stmt as the third argument, and sqlite3_sql
    // gives its text as prepared, without bound values. SQLite ignores the return value for this
    // event.
    static int begun(unsigned, void *self, void *statement, void *)
    {
        // Qt's driver hands the engine the program's "?" as ":0", ":1" …
        static const QRegularExpression numbered(u":\\d+\\b"_s);
        static_cast<StatementTrace *>(self)->m_statements.append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))).replace(numbered, u"?"_s));
        return 0;
    }
    sqlite3 *m_connection = nullptr;
    QStringList m_statements;
};

// Both the fill and the statement lambda of a kind call this, so the two sides share one filter
// over 1 to 30 September 2004, with every other criterion at its default.
ReportFilter september(const ReportFamily &family)
{
    ReportCriteria c;
    c.from = QDate(2004, 9, 1);
    c.to = QDate(2004, 9, 30);
    return MakeWhereSql(family, c).Str_WhereSql;
}

// Only the end date goes into the criteria. The filter it gives for the side's spec is paired with
// a period from 1 to 31 December 2026, and the fill and the statement lambda build the same query.
StatementQuery december(StatementSide side)
{
    const StatementCriteria c{.Date_Qm = QDate(2026, 12, 31)};
    return {.Date_Qc = QDate(2026, 12, 1),
            .Date_Qm = QDate(2026, 12, 31),
            .where = c.GetWhere(StatementSpec::of(side)).filter};
}

// A report the benchmarks time beside the statement its function gives.
struct Case {
    // Used as the SCOPED_TRACE label, so a failing case is named in the test output.
    QString name;
    std::function<void(Database &)> fill;         // as the window runs it
    std::function<QString(Database &)> statement; // as the benchmark takes it
};

// A report kind of a family over September, run as the window runs it.
Case kindCase(const ReportFamily &family, const QString &kind,
              const std::function<QString(Database &, const ReportFilter &)> &statement)
{
    // The family is matched by address: only the object ReportFamily::sales() returns selects the
    // sales kinds, and any other family selects the purchase kinds.
    const ReportKindRegistry &kinds = &family == &ReportFamily::sales() ? salesReportKinds() : purchaseReportKinds();
    // family and kinds are captured by reference, so both must outlive the returned Case; kind and
    // statement are copied.
    return {.name = kind,
            .fill =
                [&family, &kinds, kind](Database &db) {
                    const ReportFilter filter = september(family);
                    ReportGrid grid;
                    // The grid is discarded; only the statements RepBrush runs on the way matter.
                    RepBrush(kinds, kind, {.family = family, .db = db, .filter = filter, .SecCB = true}, grid);
                },
            .statement = [&family, statement](Database &db) { return statement(db, september(family)); }};
}

// Builds eighteen cases: five kinds for each of the two families, the purchase daily brief, the
// customer and supplier statements each as summary and detail, the stock ledger summary, and two
// goods rankings.
QList<Case> cases()
{
    QList<Case> out;
    for (const ReportFamily *f : {&ReportFamily::sales(), &ReportFamily::purchase()}) {
        const bool sales = f == &ReportFamily::sales();
        out << kindCase(*f, sales ? u"销售日报表"_s : u"进货日报表"_s,
                        [f](Database &db, const ReportFilter &filter) {
                            // The tax basis is read from the same database the fill runs on, which
                            // here holds the shipped setting.
                            return dailyReportStatement(*f, filter, TaxBasis::read(db, *f));
                        })
            << kindCase(*f, sales ? u"销售统计表"_s : u"进货统计表"_s,
                        [f, sales](Database &db, const ReportFilter &filter) {
                            // The bound values collected here are dropped; only the statement text
                            // is compared.
                            QVariantList params;
                            return statisticsStatement(db, *f, filter,
                                                       sales ? salesStatisticsColumns() : purchaseStatisticsColumns(),
                                                       TaxBasis::read(db, *f), params);
                        })
            << kindCase(*f, sales ? u"客户统计表"_s : u"厂商统计表"_s,
                        [f](Database &, const ReportFilter &filter) {
                            return twoLevelStatement(*f, filter, partnerGoodsColumns(), false);
                        })
            << kindCase(*f, sales ? u"销售单据列表"_s : u"进货单据列表"_s,
                        [f, sales](Database &, const ReportFilter &filter) {
                            return documentListStatement(*f, filter, sales ? ListWords::sales() : ListWords::purchase(),
                                                         false);
                        })
            << kindCase(*f, sales ? u"销售明细表"_s : u"进货明细表"_s,
                        [f](Database &, const ReportFilter &filter) { return detailListStatement(*f, filter); });
    }
    out << kindCase(ReportFamily::purchase(), u"进货日报简表"_s, [](Database &db, const ReportFilter &filter) {
        return dailyBriefStatement(ReportFamily::purchase(), filter, TaxBasis::read(db, ReportFamily::purchase()));
    });
    for (const StatementSide side : {StatementSide::Customer, StatementSide::Supplier}) {
        for (const bool detail : {false, true}) {
            out << Case{.name = (side == StatementSide::Customer ? u"customer statement"_s : u"supplier statement"_s) +
                                (detail ? u" detail"_s : u" summary"_s),
                        .fill =
                            [side, detail](Database &db) {
                                // The fill and the statement lambda each build their own
                                // AccountStatement over the same database and side, with the same
                                // december query.
                                const AccountStatement statement(db, side);
                                ReportGrid grid;
                                if (detail)
                                    statement.BrushMx(grid, december(side));
                                else
                                    statement.BrushHz(grid, december(side));
                            },
                        .statement =
                            [side, detail](Database &db) {
                                const AccountStatement statement(db, side);
                                QVariantList params;
                                return detail ? statement.detailSql(december(side), params)
                                              : statement.summarySql(december(side), params);
                            }};
        }
    }
    // Both sides pass an empty condition and 0, so rows and statement build the same query.
    out << Case{.name = u"stock ledger summary"_s,
                .fill = [](Database &db) { StockLedgerQuery(db).rows({}, 0); },
                .statement =
                    [](Database &) {
                        QVariantList params;
                        return StockLedgerQuery::statement({}, 0, params);
                    }};
    // ranked is changed inside the loop, and each lambda captures a copy. The Quantity case comes
    // first and keeps no stock location; the Stock case copies ranked with 仓库 set. Swapping the
    // order of the list would give the quantity ranking the location too.
    RankingCondition ranked = SalesRankingFilter::Get_WhereSql({.from = QDate(2004, 9, 1), .to = QDate(2004, 9, 30)});
    for (const RankingOrder order : {RankingOrder::Quantity, RankingOrder::Stock}) {
        const bool byStock = order == RankingOrder::Stock;
        if (byStock)
            ranked.stockLocation = u"仓库"_s;
        out << Case{.name = byStock ? u"goods ranking by the stock at a location"_s : u"goods ranking"_s,
                    .fill =
                        [ranked, order](Database &db) {
                            SalesRankingQuery(db).rows(RankingDimension::Goods, ranked, false, order, true);
                        },
                    .statement =
                        [ranked, order](Database &db) {
                            QVariantList params;
                            return SalesRankingQuery::statement(db, RankingDimension::Goods, ranked, false, order, true,
                                                                params);
                        }};
    }
    return out;
}

} // namespace

// The benchmarks set each report beside its statement alone, taken from the report's statement
// function: each function gives the very statement its fill runs (the tax basis of the shipped
// document types included, whose prices include tax). The file's engine is asked what ran.
TEST(StatementFunctions, GiveTheStatementTheFillRuns)
{
    // The fresh database holds no documents; a statement is traced as soon as it begins, whether
    // or not it yields rows.
    test::TempDb t;
    Database &db = t.db();
    if (db.engine() != DbEngine::SQLite)
        GTEST_SKIP() << "the statements run are traced by the file's engine";
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name.toStdString());
        // Computed before the trace exists, so statements the statement function itself runs, such
        // as reading the tax basis, are not recorded.
        const QString expected = c.statement(db);
        QStringList ran;
        {
            const StatementTrace trace(db);
            c.fill(db);
            ran = trace.statements();
        }
        // contains needs the whole text to match exactly, so any difference in spacing or
        // placeholders fails. The fill may run other statements as well.
        EXPECT_TRUE(ran.contains(expected)) << "statement function: " << expected.toStdString() << "\nran:\n"
                                            << ran.join(u'\n').toStdString();
    }
}
