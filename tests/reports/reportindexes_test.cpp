#include "core/database.h"
#include "reports/dailyreport.h"
#include "reports/listkinds.h"
#include "reports/reportcriteria.h"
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
