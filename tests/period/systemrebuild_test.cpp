// The system rebuild: the three modes over the catalogue, the book state, the progress, the
// shipped catalogue and atomicity.
#include "periodfixtures.h"
#include "support/injectedfault.h"

#include "period/systemrebuild.h"

#include <gtest/gtest.h>

using namespace jxc;
using namespace jxc::test;

namespace {

using Mode = SystemRebuild::Mode;

// Logs every row deleted from `tables` into the table "deleted", in the order of the deletes,
// through a trigger per table in each engine's own form; the log reads with
// "SELECT name FROM deleted ORDER BY n".
void logDeletes(Database &db, const QStringList &tables)
{
    if (onServerEngine()) {
        db.exec(q("CREATE TABLE deleted (n BIGINT GENERATED ALWAYS AS IDENTITY, name TEXT)"));
        db.exec(q("CREATE FUNCTION log_delete() RETURNS trigger LANGUAGE plpgsql AS "
                  "'BEGIN INSERT INTO deleted (name) VALUES (TG_ARGV[0]); RETURN NULL; END'"));
        for (const QString &t : tables)
            db.exec(
                q("CREATE TRIGGER log_%1 AFTER DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION log_delete('%1')").arg(t));
        return;
    }
    db.exec(q("CREATE TABLE deleted (n INTEGER PRIMARY KEY, name TEXT)"));
    for (const QString &t : tables)
        db.exec(
            q("CREATE TRIGGER log_%1 AFTER DELETE ON %1 BEGIN INSERT INTO deleted (name) VALUES ('%1'); END").arg(t));
}

// Documents, vouchers, ledgers of the open and a closed period, master data and a location.
void filledBooks(AppState &s)
{
    Database &db = s.db();
    setPeriods(s, 2004, 9, 0, 2004, 1);
    makeGoods(db, q("A01"));
    makeSupplier(db, q("C01"), q("供应商"));
    DocSpec d = bill(q("XS1"), q("001"), QDate(2004, 9, 2));
    d.lines = {line(q("A01"), 1, Currency::fromUnits(5))};
    makeSalesBill(db, d);
    d.number = q("JH1");
    makePurchaseReceipt(db, d);
    db.exec(q("INSERT INTO FzCw_Pzk (SYH, QJ, PZLX, RQ) VALUES ('XS1', 0, '应收凭证', '2004-09-02')"));
    makePeriodLedgerRow(db, 0, q("A01"), 10, 5, 3, 100, 50, 30, 1);
    makePeriodLedgerRow(db, 0, q("A01"), 1, 0, 0, 10, 0, 0, 0, q("红"));
    makePeriodLedgerRow(db, 200408, q("A01"), 4, 6, 2);
    makeReceivable(db, {.QCYE = 7});
    makeInternalDoc(db, q("KC1"), 0, 1, QDate(2004, 9, 1), {stockLine(q("A01"), 2)});
    db.exec(q("INSERT INTO Kc_TempDJMX (SYH, KCDH) VALUES (1, 'OLD')"));
}

int rows(Database &db, const char *table)
{
    return countRows(db, q(table));
}

// Every table the catalogue names, then the settings, as one snapshot.
QString catalogueSnapshot(Database &db)
{
    QStringList parts;
    for (const SystemRebuild::CatalogueRow &r : SystemRebuild::catalogue(db))
        if (db.hasTable(r.TableName))
            parts << snapshot(db, r.TableName);
    parts << snapshot(db, q("SYSFZXX"));
    return parts.join(q("\n\n"));
}

} // namespace

TEST(SystemRebuild, EachModeEmptiesItsClassesAndMarksTheBooksRebuilt)
{
    struct Case {
        Mode mode;
        int goods, customers, openLedger, closedLedger;
    };
    const Case cases[] = {
        {Mode::ClearDj, 1, 1, 0, 0},
        {Mode::ClearDjKeepQc, 1, 1, 2, 0},
        {Mode::ClearAll, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        TempApp app;
        AppState &s = app.state();
        Database &db = app.db();
        filledBooks(s);
        const QString openRows = snapshot(db, q("Kc_kczz")).section(q("\n"), 0, 2);
        const QString locations = snapshot(db, q("kc_hwmc")) + snapshot(db, q("FZSPLB"));
        setSysRow(db, q("帐本名称"), QVariant(), 2, q("二〇〇四年帐"));
        std::vector<int> progress;
        SystemRebuild(s).run(c.mode, [&progress](int v) { progress.push_back(v); });

        for (const char *t :
             {"Xs_xsd", "Xs_xsdmx", "Cg_jhd", "Cg_jhdmx", "FzCw_Pzk", "Xs_Yszz", "Kc_DJ", "Kc_DJMX", "Kc_TempDJMX"})
            EXPECT_EQ(rows(db, t), 0) << t;
        EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Kc_kczz WHERE QJ = 0")).toInt(), c.openLedger);
        EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Kc_kczz WHERE QJ <> 0")).toInt(), c.closedLedger);
        if (c.mode == Mode::ClearDjKeepQc) {
            EXPECT_EQ(snapshot(db, q("Kc_kczz")).section(q("\n"), 0, 2), openRows);
        }
        EXPECT_EQ(rows(db, "BOMPM"), c.goods);
        EXPECT_EQ(rows(db, "JcxxCS"), c.goods);
        EXPECT_EQ(rows(db, "JcxxKH"), c.customers);
        EXPECT_EQ(snapshot(db, q("kc_hwmc")) + snapshot(db, q("FZSPLB")), locations);
        EXPECT_EQ(sysRow(db, q("帐本名称")), q("NULL|1|二〇〇四年帐"));
        EXPECT_EQ(sysRow(db, q("当前会计期")), q("2004-09-01|9|2004"));
        EXPECT_EQ(s.Int_CurQj, 9);
        EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    }
}

TEST(SystemRebuild, WalksDocumentsBeforeMasterDataInCatalogueOrderAndSkipsOtherClasses)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    makeGoods(db, q("A01"));
    makeSupplier(db, q("C01"), q("供应商"));
    makeSalesBill(db, bill(q("XS1"), q("K01")));
    makePurchaseReceipt(db, bill(q("JH1"), q("C01")));
    makePeriodLedgerRow(db, 200408, q("A01"), 1, 0, 0);
    db.exec(q("DELETE FROM SysFzTable"));
    db.exec(q("INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES ('BOMPM', '', 0, 1), ('Xs_xsd', '', 5, 3), "
              "('Cg_jhd', '', 5, 2), ('JcxxCS', '', 0, 0), ('FZSPLB', '', 7, -1)"));
    logDeletes(db, {q("BOMPM"), q("Xs_xsd"), q("Cg_jhd"), q("JcxxCS"), q("FZSPLB")});

    std::vector<int> progress;
    SystemRebuild(s).run(Mode::ClearAll, [&progress](int v) { progress.push_back(v); });
    EXPECT_EQ(listed(db, q("SELECT name FROM deleted ORDER BY n")), q("Cg_jhd,Xs_xsd,JcxxCS,BOMPM"));
    EXPECT_EQ(rows(db, "FZSPLB"), 8);
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 50, 100}));

    // The second mode clears the closed periods even when the catalogue leaves the ledger out.
    SystemRebuild(s).run(Mode::ClearDjKeepQc);
    EXPECT_EQ(rows(db, "Kc_kczz"), 0);
}

TEST(SystemRebuild, AnEmptyCatalogueEmptiesNothing)
{
    TempApp app;
    AppState &s = app.state();
    filledBooks(s);
    app.db().exec(q("DELETE FROM SysFzTable"));
    setSysRow(app.db(), q("帐本名称"), QVariant(), 1, q("衡川进销存"));
    const QString before = maintenanceSnapshot(app.db());
    std::vector<int> progress;
    SystemRebuild(s).run(Mode::ClearAll, [&progress](int v) { progress.push_back(v); });
    EXPECT_EQ(maintenanceSnapshot(app.db()), before);
    EXPECT_EQ(progress, (std::vector<int>{10, 100}));
}

TEST(SystemRebuild, ANameThatIsNoTableFailsTheRunAndRollsEverythingBack)
{
    // Quoted as an identifier, the name cannot end the statement early.
    for (const char *name : {"NoSuchTable", "BOMPM\"; DELETE FROM \"JcxxKH", "Xs_xsd; DELETE FROM JcxxKH"}) {
        SCOPED_TRACE(name);
        TempApp app;
        AppState &s = app.state();
        filledBooks(s);
        app.db().exec(q("INSERT INTO SysFzTable (TableName, MS, LB, XH) VALUES (?, '', 5, 99)"), {q(name)});
        const QString before = catalogueSnapshot(app.db());
        EXPECT_THROW(SystemRebuild(s).run(Mode::ClearDj), DbError);
        EXPECT_EQ(catalogueSnapshot(app.db()), before);
    }
}

TEST(SystemRebuild, AFailureAtAnyStatementLeavesEveryTableAsItWas)
{
    // Each catalogue table in turn is renamed away, so its delete fails after the ones before
    // it have run; then the closed-period delete and the book state fail.
    TempDb fresh;
    QStringList names;
    for (const SystemRebuild::CatalogueRow &r : SystemRebuild::catalogue(fresh.db()))
        names << r.TableName;
    struct Case {
        QString renamed = {}; // the table renamed away, or
        std::optional<WriteFault> fault = {};
        Mode mode;
    };
    QList<Case> cases;
    for (const QString &name : std::as_const(names))
        cases.append({.renamed = name, .mode = Mode::ClearAll});
    cases.append({.fault = WriteFault{Write::Delete, q("Kc_kczz"), q("OLD.QJ <> 0")}, .mode = Mode::ClearDjKeepQc});
    cases.append({.fault = WriteFault{Write::Update, q("SYSFZXX")}, .mode = Mode::ClearDj});
    for (const Case &c : std::as_const(cases)) {
        SCOPED_TRACE((c.fault ? c.fault->text() : c.renamed).toStdString());
        TempApp app;
        AppState &s = app.state();
        filledBooks(s);
        std::optional<InjectedFault> injected;
        if (c.fault)
            injected.emplace(app.db(), *c.fault);
        else
            app.db().exec(q("ALTER TABLE \"%1\" RENAME TO gone").arg(c.renamed));
        const QString before = catalogueSnapshot(app.db());
        EXPECT_THROW(SystemRebuild(s).run(c.mode), DbError);
        EXPECT_EQ(catalogueSnapshot(app.db()), before);
    }
}

TEST(SystemRebuild, TheShippedCatalogueNamesOnlyDataTables)
{
    TempDb fresh;
    Database &db = fresh.db();
    const QList<SystemRebuild::CatalogueRow> rows = SystemRebuild::catalogue(db);
    ASSERT_FALSE(rows.isEmpty());
    QHash<QString, int> order;
    int ledgers = 0;
    for (const SystemRebuild::CatalogueRow &r : rows) {
        SCOPED_TRACE(r.TableName.toStdString());
        EXPECT_TRUE(db.hasTable(r.TableName));
        EXPECT_TRUE(r.LB == 0 || r.LB == 5);
        EXPECT_FALSE(r.MS.isEmpty());
        order.insert(r.TableName.toLower(), r.XH);
        if (r.TableName.compare(q("Kc_kczz"), Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(r.TableName, q("Kc_Kczz"));
            EXPECT_EQ(r.LB, 5);
            ++ledgers;
        }
        // What the program needs to go on working: settings, users and rights, the catalogue,
        // the company, and every table that ships with rows. The retail customer and the
        // units are master data the third mode is meant to clear.
        for (const char *kept : {"SYSFZXX", "FZUSE", "FzUserGroup", "FzUserQx", "SysFzTable", "FZGsXx"})
            EXPECT_NE(r.TableName.toLower(), q(kept).toLower());
        if (r.TableName != q("JcxxKH") && r.TableName != q("FZJLDW")) {
            EXPECT_EQ(countRows(db, r.TableName), 0);
        }
    }
    EXPECT_EQ(ledgers, 1);
    // Lines come before their headers.
    for (auto it = order.cbegin(); it != order.cend(); ++it)
        if (it.key().endsWith(q("mx")) && order.contains(it.key().chopped(2))) {
            EXPECT_LT(it.value(), order.value(it.key().chopped(2))) << it.key().toStdString();
        }
}
