#include "core/appstate.h"
#include "core/database.h"
#include "core/schemainstaller.h"
#include "core/startup.h"

#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// The tables whose indexes earlier versions made otherwise.
const QStringList Tables{u"Xs_xsd"_s, u"Xs_xsdmx"_s, u"Cg_jhd"_s, u"Cg_jhdmx"_s, u"FzCw_Pzk"_s};

// Every index of those tables, with its columns, one a line, sorted: what a database holds.
QStringList indexesOf(const Database &db)
{
    QStringList out;
    for (const QString &table : Tables)
        for (const IndexInfo &index : db.indexes(table))
            out.append(table + u'.' + index.name.toLower() + u'(' + index.columns.join(u',').toLower() + u')');
    out.sort();
    return out;
}

// What the books hold: every row of the tables whose indexes change.
QStringList rowsOf(Database &db)
{
    QStringList out;
    for (const QString &table : Tables)
        out += test::tableRows(db, table);
    return out;
}

// The indexes as earlier versions made them: the version before, whose goods indexes of the lines
// held the code alone and which had no index of the sales bills by number; and one before the
// reports' own indexes, with the date index of the documents and the purchase lines' index by
// document, and the voucher index as it was.
struct Earlier {
    const char *name;
    QStringList statements;
};
const Earlier EarlierVersions[] = {
    {"the version before",
     {u"DROP INDEX Xs_xsdmx_SPBH"_s, u"CREATE INDEX Xs_xsdmx_SPBH ON Xs_xsdmx (SPBH)"_s, u"DROP INDEX Xs_xsd_Number"_s,
      u"DROP INDEX Cg_jhdmx_SPBH"_s, u"CREATE INDEX Cg_jhdmx_SPBH ON Cg_jhdmx (SPBH)"_s}},
    {"a version before the reports' indexes",
     {u"DROP INDEX Xs_xsdmx_SPBH"_s, u"CREATE INDEX Xs_xsdmx_SPBH ON Xs_xsdmx (SPBH)"_s, u"DROP INDEX Xs_xsd_Number"_s,
      u"DROP INDEX Cg_jhdmx_SPBH"_s, u"CREATE INDEX Cg_jhdmx_SPBH ON Cg_jhdmx (SPBH)"_s, u"DROP INDEX Xs_xsd_Report"_s,
      u"CREATE INDEX Xs_xsd_KPRQ ON Xs_xsd (KPRQ)"_s, u"DROP INDEX Cg_jhd_Report"_s,
      u"CREATE INDEX Cg_jhd_KPRQ ON Cg_jhd (KPRQ)"_s, u"DROP INDEX Xs_xsdmx_Report"_s, u"DROP INDEX Cg_jhdmx_Report"_s,
      u"CREATE INDEX Cg_jhdmx_JHDH ON Cg_jhdmx (JHDH)"_s, u"DROP INDEX FzCw_Pzk_Statement"_s,
      u"CREATE INDEX FzCw_Pzk_Statement ON FzCw_Pzk (PZXZ, SH, KHBH, RQ, SYH)"_s}},
};

// A few documents of each family, so that the indexes are made over rows.
void addDocuments(Database &db)
{
    test::addTwoYearsOfSales(db, 2, 3, u"'G' || (i % 7)"_s);
    test::addTwoYearsOfSales(db, 2, 3, u"'G' || (i % 5)"_s, true);
}

} // namespace

// A database whose indexes an earlier version made gets this version's at its first start, all of
// them, with every row as it was; the next start finds nothing to do.
TEST(IndexUpgrade, AnEarlierVersionsIndexesAreBroughtUpToDateAtTheFirstStart)
{
    for (const Earlier &earlier : EarlierVersions) {
        SCOPED_TRACE(earlier.name);
        test::TempDb t;
        addDocuments(t.db());
        const QStringList current = indexesOf(t.db()), rows = rowsOf(t.db());
        for (const QString &statement : earlier.statements)
            t.db().exec(statement);
        ASSERT_NE(indexesOf(t.db()), current);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            AppState state;
            StartupSteps steps;
            steps.login = [] { return true; };
            ASSERT_EQ(Startup::run(state, t.dir(), steps), Startup::Outcome::MainWindowShown);
            EXPECT_EQ(indexesOf(state.db()), current);
            EXPECT_EQ(rowsOf(state.db()), rows);
        }
        EXPECT_FALSE(SchemaInstaller::upgradeIndexes(t.db()));
    }
}

// Cut after any of its statements (the program ended, the disk full), the upgrade leaves the
// indexes as they were and every row with them: it is one transaction. Run again, it is whole.
TEST(IndexUpgrade, AnUpgradeCutAfterAnyStatementLeavesTheIndexesAsTheyWere)
{
    test::TempDb t;
    Database &db = t.db();
    addDocuments(db);
    const QStringList current = indexesOf(db), rows = rowsOf(db);
    for (const QString &statement : EarlierVersions[1].statements)
        db.exec(statement);
    const QStringList earlier = indexesOf(db);
    int statements = 0;
    for (int cut = 1;; ++cut) {
        SCOPED_TRACE(cut);
        int step = 0;
        bool wasCut = false;
        try {
            SchemaInstaller::upgradeIndexes(db, [&] {
                if (++step == cut)
                    throw std::runtime_error("cut");
            });
        } catch (const std::runtime_error &) {
            wasCut = true;
        }
        if (!wasCut) {
            statements = step;
            break;
        }
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(indexesOf(db), earlier);
        EXPECT_EQ(rowsOf(db), rows);
    }
    EXPECT_GT(statements, 10);
    EXPECT_EQ(indexesOf(db), current);
    EXPECT_EQ(rowsOf(db), rows);
}

// A workstation that may only view the database (a file it cannot write, a server user who may
// only read, a database kept for viewing) leaves the indexes as they are, and so does a server user
// who may change the rows but does not own the tables; their reports read the book as it is.
TEST(IndexUpgrade, AWorkstationThatMayNotChangeTheTablesLeavesTheIndexes)
{
    test::TempApp app;
    Database &db = app.db();
    addDocuments(db);
    for (const QString &statement : EarlierVersions[0].statements)
        db.exec(statement);
    const QStringList earlier = indexesOf(db);
    {
        const test::ViewingWays ways(app.path());
        for (const test::ViewingWay &way : ways.list()) {
            SCOPED_TRACE(way.name);
            const std::unique_ptr<Database> viewer = way.open();
            EXPECT_FALSE(SchemaInstaller::upgradeIndexes(*viewer));
            EXPECT_EQ(indexesOf(db), earlier);
        }
    }
    if (test::onServerEngine()) {
        const test::ServerUser clerk(app.path(),
                                     {u"GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1"_s,
                                      u"GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %1"_s});
        QTemporaryDir desk;
        clerk.useIn(desk.path());
        AppState state;
        StartupSteps steps;
        steps.login = [] { return true; };
        ASSERT_EQ(Startup::run(state, desk.path(), steps), Startup::Outcome::MainWindowShown);
        EXPECT_FALSE(state.db().readOnly());
        EXPECT_EQ(indexesOf(db), earlier);
    }
    EXPECT_TRUE(SchemaInstaller::upgradeIndexes(db));
    EXPECT_NE(indexesOf(db), earlier);
}
