// The stock ledger repair: the merged openings, the nine kinds gathered and booked, exact sums,
// refusals and atomicity.
#include "periodfixtures.h"
#include "support/injectedfault.h"

#include "period/stockrepair.h"
#include "support/testsupport.h"

#include <QMap>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace jxc;
using namespace jxc::test;

namespace {

// The open rows as "location goods opening/price/amount in/amount out/amount", amounts in
// yuan, in a fixed order.
QString openLedger(Database &db)
{
    // Builds one string so a whole ledger compares in a single assertion; rows come sorted by
    // location, goods and spec, so a row with a null location prints first with an empty leading
    // field, as in the " B01 ..." that opens SeptemberLedger.
    QStringList out;
    for (const Row &r : db.select(q("SELECT HWMC, SPBH, QCSL, QCDJ, QCJE, LRSL, LRJE, LCSL, LCJE, SPGG FROM Kc_kczz "
                                    "WHERE QJ = 0 ORDER BY HWMC, SPBH, SPGG"))) {
        // Amount columns hold raw Currency integers, and toString(2) shows them in yuan with two
        // places; 400000 raw prints as 40.00 in the last test.
        auto yuan = [&r](int i) { return Currency::fromRaw(r.value(i).toLongLong()).toString(2); };
        out << q("%1 %2 %3/%4/%5 %6/%7 %8/%9")
                   .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), yuan(3), yuan(4),
                        r.value(5).toString(), yuan(6), r.value(7).toString(), yuan(8));
        // The spec is appended only when present, so merged rows, which lose their spec, print
        // without a trailing field.
        if (!r.value(9).toString().isEmpty())
            out.last() += q(" ") + r.value(9).toString();
    }
    return out.join(q("; "));
}

// Lines default to the 仓库 location; passing QVariant() gives a line with no location at all, which
// the repair books on an empty-location row.
LineSpec at(const char *goods, double sl, qint64 yuan, const QVariant &location = q("仓库"))
{
    LineSpec l = line(q(goods), sl, Currency::fromUnits(yuan));
    l.location = location;
    return l;
}

// Status defaults to 1; documents made with status 0, such as XS2, are the unposted ones the
// repair leaves out.
DocSpec doc(const char *number, const char *partner, const QDate &date, QList<LineSpec> lines, int status = 1)
{
    DocSpec d = bill(q(number), q(partner), date);
    d.status = status;
    d.lines = std::move(lines);
    return d;
}

void makeOpening(Database &db, const QString &goods, const QString &location, const QString &spec, double qcsl,
                 const char *qcdj, const char *qcje)
{
    // The movement columns are filled with 99 and 990000 so a test can see that the repair clears
    // them from the opening rows.
    db.exec(q("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPGG, QCSL, QCDJ, QCJE, LRSL, LRJE, LCSL, LCJE) "
              "VALUES (0, ?, ?, ?, ?, ?, ?, 99, 990000, 99, 990000)"),
            {goods, location, spec, qcsl, QVariant::fromValue(money(qcdj)), QVariant::fromValue(money(qcje))});
}

// September 2004 open, with documents of every kind: counted ones on the first and the last
// day, and ones left out by status, date or kind.
void septemberDocuments(AppState &s)
{
    Database &db = s.db();
    setPeriods(s, 2004, 9, 0, 2004, 1);
    makeSupplier(db, q("C01"), q("供应商甲乙丙丁戊己"));
    makeCustomer(db, q("K01"), q("客户"));
    makeOpening(db, q("A01"), q("仓库"), q(""), 10, "2", "20");
    // A row of the earlier period 200408, which the tests expect to survive the repair unchanged.
    makePeriodLedgerRow(db, 200408, q("A01"), 1, 2, 3, 4, 5, 6);

    const QDate first(2004, 9, 1), last(2004, 9, 30);
    // JH1 and JH2 fall on the first and last day of the month, so both bounds are inclusive; JH2
    // names supplier C99, which was never made, and is still counted.
    makePurchaseReceipt(db, doc("JH1", "C01", first, {at("A01", 10, 100), at("B02", 1, 1)}));
    makePurchaseReceipt(db, doc("JH2", "C99", last, {at("A01", 1, 7)}));
    makePurchaseReturn(db, doc("JT1", "C01", last, {at("A01", 2, 20)}));
    makeSalesBill(db, doc("XS1", "K01", first, {at("A01", 3, 60), at("B01", 1, 5, QVariant())}));
    makeSalesReturn(db, doc("XT1", "K01", last, {at("A01", 1, 20)}));
    // XS2 is unposted, XS3 falls on August 31 and XS4 on October 1, so none of the three reaches
    // the ledger.
    makeSalesBill(db, doc("XS2", "K01", first, {at("A01", 50, 500)}, 0));
    makeSalesBill(db, doc("XS3", "K01", QDate(2004, 8, 31), {at("A01", 50, 500)}));
    makeSalesBill(db, doc("XS4", "K01", QDate(2004, 10, 1), {at("A01", 50, 500)}));
    makeWorkOrder(db, q("ZY1"), 1, 1, last, q("C01"), {stockLine(q("A01"), 4, 40)});
    // ZY2, whose first flag is 0 where ZY1 has 1, is left out.
    makeWorkOrder(db, q("ZY2"), 0, 1, last, q("C01"), {stockLine(q("A01"), 50, 500)});
    // Transfers out of kinds 0 and 1 are booked as issues at 门店; DB3, of kind 2, is left out.
    makeTransfer(db, q("kc_dbd"), q("DB1"), 0, 1, first, q("门店调拨单据"), q("门店"), {stockLine(q("A01"), 1, 10)});
    makeTransfer(db, q("kc_dbd"), q("DB2"), 1, 1, first, q("调拨"), q("门店"), {stockLine(q("A01"), 2, 20)});
    makeTransfer(db, q("kc_dbd"), q("DB3"), 2, 1, first, q("调拨"), q("门店"), {stockLine(q("A01"), 50, 500)});
    // Transfers in of kinds 0 and 2 are booked as receipts; DR3 (kind 1) and DR4 (second flag 0)
    // are left out.
    makeTransfer(db, q("Kc_Drd"), q("DR1"), 0, 1, last, q("调入"), QString(), {stockLine(q("A01"), 5, 50, q("门店"))});
    makeTransfer(db, q("Kc_Drd"), q("DR2"), 2, 1, last, q("调入"), QString(), {stockLine(q("A01"), 1, 10, q("门店"))});
    makeTransfer(db, q("Kc_Drd"), q("DR3"), 1, 1, last, q("调入"), QString(),
                 {stockLine(q("A01"), 50, 500, q("门店"))});
    makeTransfer(db, q("Kc_Drd"), q("DR4"), 0, 0, last, q("调入"), QString(),
                 {stockLine(q("A01"), 50, 500, q("门店"))});
    // KC1 is an internal receipt tagged with period 200408 and still counts; KC2's second line, an
    // issue tagged 200408, is gathered but not booked.
    makeInternalDoc(db, q("KC1"), 0, 1, first, {stockLine(q("A01"), 2, 20, q("仓库"), 200408, q("盘盈"))});
    makeInternalDoc(db, q("KC2"), 1, 1, last,
                    {stockLine(q("A01"), 1, 10, q("仓库"), 0, q("领用")),
                     stockLine(q("A01"), 50, 500, q("仓库"), 200408, q("旧"))});
    // What the last run left.
    db.exec(q("INSERT INTO Kc_TempDJ (KCDH) VALUES ('OLD')"));
    // Leftovers in both temporary tables, which the repair must clear before gathering; none of
    // them appears afterwards.
    db.exec(q("INSERT INTO Kc_TempDJMX (SYH, KCDH, SPBH, SL) VALUES (1, 'OLD', 'A01', 1)"));
}

// Traced for 仓库 A01: receipts JH1 10/100 + JH2 1/7 + XT1 1/20 + ZY1 4/40 + KC1 2/20 give
// 18/187.00, and issues JT1 2/20 + XS1 3/60 + KC2 1/10 give 6/90.00. 门店 takes DR1 5/50 + DR2 1/10
// in and DB1 1/10 + DB2 2/20 out.
const char *SeptemberLedger = " B01 0/0.00/0.00 0/0.00 1/5.00; 仓库 A01 10/2.00/20.00 18/187.00 6/90.00; "
                              "仓库 B02 0/0.00/0.00 1/1.00 0/0.00; 门店 A01 0/0.00/0.00 6/60.00 3/30.00";

} // namespace

TEST(StockRepair, MergesTheOpeningsPerLocationAndGoodsAndDropsTheMovements)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    setPeriods(s, 2004, 9);
    // Two specs at one location merge into one row: 10 + 30 = 40 units, 20 + 120 = 140.00, and the
    // price comes out as 140 / 40 = 3.00.
    makeOpening(db, q("A01"), q("仓库"), q("红"), 10, "2", "20");
    makeOpening(db, q("A01"), q("仓库"), q("蓝"), 30, "4", "120");
    makeOpening(db, q("A01"), q("门店"), q(""), 0.1, "1.0001", "0.1");
    makeOpening(db, q("A01"), q("门店"), q("蓝"), 0.2, "1", "0.2");
    makePeriodLedgerRow(db, 200408, q("A01"), 1, 2, 3, 4, 5, 6);
    std::vector<int> progress;
    ASSERT_TRUE(StockRepair(s).SJXZ([&progress](int v) { progress.push_back(v); }).done);
    EXPECT_EQ(openLedger(db), q("仓库 A01 40/3.00/140.00 0/0.00 0/0.00; 门店 A01 0.3/1.0001/0.30 0/0.00 0/0.00"));
    EXPECT_EQ(db.scalar(q("SELECT count(*) FROM Kc_kczz WHERE QJ = 200408 AND QCSL = 1 AND LRSL = 2")).toInt(), 1);
    // Two merged opening rows plus the untouched 200408 row.
    EXPECT_EQ(countRows(db, q("Kc_kczz")), 3);
    EXPECT_EQ(countRows(db, q("Kc_TempDJMX")), 0);
    // With no documents to gather, the callback still receives these four values in this order.
    EXPECT_EQ(progress, (std::vector<int>{10, 20, 60, 100}));
}

TEST(StockRepair, BooksThePostedDocumentsOfThePeriodInTheirDirections)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    septemberDocuments(s);
    ASSERT_TRUE(StockRepair(s).SJXZ().done);

    // 仓库 receives 10 + 1 (missing supplier) + 1 (sales return) + 4 (work order) + 2 (internal
    // receipt of any period) and issues 2 (purchase return) + 3 (sale) + 1 (internal issue of
    // the open period); 门店 receives the transfers in of kinds 0 and 2 and issues the
    // transfers out of kinds 0 and 1; the line without a location books on an empty one.
    EXPECT_EQ(openLedger(db), q(SeptemberLedger));
    // The earlier-period row keeps its value; only period 0 is rewritten.
    EXPECT_EQ(db.scalar(q("SELECT LCSL FROM Kc_kczz WHERE QJ = 200408")).toDouble(), 3);

    struct Gathered {
        const char *number;
        int kind, direction;
        const char *name, *memo;
        int qj;
    };
    // Rows of Kc_TempDJMX in insertion order: the internal documents (kinds 8 and 9) come first,
    // then kinds 1 to 7. The supplier name appears cut to its first six characters, a missing
    // supplier leaves empty brackets, and direction 0 is a receipt, 1 an issue.
    const Gathered gathered[] = {
        {"KC1", 8, 0, "内入", "盘盈", 0},
        {"KC2", 9, 1, "内出", "领用", 0},
        {"KC2", 9, 1, "内出", "旧", 200408},
        {"JH1", 1, 0, "进货", "从[供应商甲乙丙]进货", 0},
        {"JH1", 1, 0, "进货", "从[供应商甲乙丙]进货", 0},
        {"JH2", 1, 0, "进货", "从[]进货", 0},
        {"JT1", 2, 1, "进退", "从[供应商甲乙丙]进退", 0},
        {"XS1", 3, 1, "销售", "销售给[客户]", 0},
        {"XS1", 3, 1, "销售", "销售给[客户]", 0},
        {"XT1", 4, 0, "销退", "从[客户]销退", 0},
        {"ZY1", 5, 0, "制品入库", "从[供应商甲乙丙]进货", 0},
        {"DB1", 7, 1, "调出", "[门店调拨单据]调拨出库", 0},
        {"DB2", 7, 1, "调出", "[调拨]调拨出库", 0},
        {"DR1", 6, 0, "调入", "[调入]调拨入库", 0},
        {"DR2", 6, 0, "调入", "[调入]调拨入库", 0},
    };
    QStringList expected;
    for (const Gathered &g : gathered)
        expected
            << q("%1/%2/%3/%4/%5/%6").arg(q(g.number)).arg(g.kind).arg(g.direction).arg(q(g.name), q(g.memo)).arg(g.qj);
    QStringList actual;
    for (const Row &r : db.select(q("SELECT KCDH, SYH, DJLB, DJXZ, ZY, QJ FROM Kc_TempDJMX ORDER BY rowid")))
        actual << q("%1/%2/%3/%4/%5/%6")
                      .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                           r.value(4).toString(), r.value(5).toString());
    EXPECT_EQ(actual, expected);
    // The transfer out is gathered at the location given on the transfer document.
    EXPECT_EQ(db.scalar(q("SELECT HWMC FROM Kc_TempDJMX WHERE KCDH = 'DB1'")).toString(), q("门店"));
    // The document date reads back as ISO text.
    EXPECT_EQ(db.scalar(q("SELECT RQ FROM Kc_TempDJMX WHERE KCDH = 'JH1'")).toString(), q("2004-09-01"));
    // The header table ends empty, including the OLD row left by the previous run.
    EXPECT_EQ(countRows(db, q("Kc_TempDJ")), 0);
}

TEST(StockRepair, TheLinesItBooksAreWalkedWithoutWriting)
{
    // The lines postedLinesSelect gives, summed per location and goods, are what the repair books.
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    septemberDocuments(s);
    const QString before = maintenanceSnapshot(db);
    struct Sums {
        double in = 0, out = 0;
        Currency inAmount, outAmount;
    };
    QMap<QString, Sums> walked;
    QVariantList binds;
    // postedLinesSelect returns a SQL text and fills binds with its parameters; wrapping it as a
    // subquery lets the test pick only the columns it sums.
    const QString lines = StockRepair::postedLinesSelect(QDate(2004, 9, 1), QDate(2004, 9, 30), binds);
    for (const Row &l : db.select(q("SELECT HWMC, SPBH, DJLB, SL, JE FROM (%1) d").arg(lines), binds)) {
        // DJLB carries the direction: 0 counts as a receipt, and anything else as an issue.
        const bool receipt = l.value(2).toInt() == 0;
        Sums &sums = walked[l.value(0).toString() + u' ' + l.value(1).toString()];
        (receipt ? sums.in : sums.out) += l.value(3).toDouble();
        (receipt ? sums.inAmount : sums.outAmount) += Currency::fromDb(l.value(4));
    }
    // Running the select alone must leave the maintenance tables as they were.
    EXPECT_EQ(maintenanceSnapshot(db), before);

    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    QStringList booked, fromWalk;
    for (const Row &r : db.select(q("SELECT HWMC, SPBH, LRSL, LRJE, LCSL, LCJE FROM Kc_kczz WHERE QJ = 0")))
        booked << q("%1 %2 %3/%4 %5/%6")
                      .arg(r.value(0).toString(), r.value(1).toString())
                      .arg(r.value(2).toDouble())
                      .arg(Currency::fromRaw(r.value(3).toLongLong()).toString(4))
                      .arg(r.value(4).toDouble())
                      .arg(Currency::fromRaw(r.value(5).toLongLong()).toString(4));
    for (auto it = walked.cbegin(); it != walked.cend(); ++it)
        fromWalk << q("%1 %2/%3 %4/%5")
                        .arg(it.key())
                        .arg(it->in)
                        .arg(it->inAmount.toString(4))
                        .arg(it->out)
                        .arg(it->outAmount.toString(4));
    // Both lists are sorted because the ledger query has no ORDER BY; a null location gives a
    // leading empty field on both sides, so the entries line up.
    booked.sort();
    fromWalk.sort();
    EXPECT_EQ(fromWalk, booked);
}

TEST(StockRepair, ASecondRunGivesTheSameLedger)
{
    TempApp app;
    AppState &s = app.state();
    septemberDocuments(s);
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    // Comparing the ledger and the gathered lines together shows that a second run neither doubles
    // the movements nor keeps the first run's gathered rows.
    const QString first = snapshot(app.db(), q("Kc_kczz")) + snapshot(app.db(), q("Kc_TempDJMX"));
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    EXPECT_EQ(snapshot(app.db(), q("Kc_kczz")) + snapshot(app.db(), q("Kc_TempDJMX")), first);
    EXPECT_EQ(openLedger(app.db()), q(SeptemberLedger));
}

TEST(StockRepair, SumsAreExactAndQuantitiesKeepFourDecimals)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    setPeriods(s, 2004, 9);
    const QDate day(2004, 9, 15);
    // Amounts are set after the lines are built, since at() takes only whole yuan.
    DocSpec receipt = doc("JH1", "C01", day, {at("A01", 0.1, 0), at("A01", 0.2, 0), at("A01", 0.00004, 0)});
    receipt.lines[0].je = money("262143.99");
    receipt.lines[1].je = money("0.01");
    makePurchaseReceipt(db, receipt);
    DocSpec issue = doc("XS1", "K01", day, {at("A01", 0.1, 0), at("A01", 0.2, 0)});
    issue.lines[0].je = money("262143.99");
    issue.lines[1].je = money("0.0001");
    makeSalesBill(db, issue);
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    const auto row = db.selectOne(q("SELECT LRSL, LRJE, LCSL, LCJE FROM Kc_kczz WHERE QJ = 0"));
    ASSERT_TRUE(row);
    // The quantities sum to exactly 0.3, not the binary 0.1 + 0.2, and the 0.00004 line vanishes
    // once the total is rounded to four decimals.
    EXPECT_EQ(row->value(0).toDouble(), 0.3);
    // 262143.99 + 0.01 gives exactly 262144.00, and on the issue side 262143.99 + 0.0001 gives
    // 262143.9901, so the sums keep all four decimal places.
    EXPECT_EQ(row->value(1).toLongLong(), money("262144.00").raw());
    EXPECT_EQ(row->value(2).toDouble(), 0.3);
    EXPECT_EQ(row->value(3).toLongLong(), money("262143.9901").raw());
}

TEST(StockRepair, LinesWithoutLocationBookOnTheEmptyLocationRowAlone)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    setPeriods(s, 2004, 9);
    makeOpening(db, q("A01"), q("仓库"), q(""), 5, "1", "5");
    const QDate day(2004, 9, 15);
    // One line has a null location and the other an empty string; both land on the same row.
    makePurchaseReceipt(db, doc("JH1", "C01", day, {at("A01", 2, 20, QVariant()), at("A01", 1, 10, q(""))}));
    makeSalesBill(db, doc("XS1", "K01", day, {at("A01", 1, 15, QVariant())}));
    // The null and empty locations meet on one new row, with receipts 2 + 1 = 3 for 30.00 and the
    // issue 1/15.00, while the 仓库 opening row with an empty spec stays as it was.
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    // Issue and receipt meet on one new row; the merged 仓库 row is not matched.
    EXPECT_EQ(openLedger(db), q(" A01 0/0.00/0.00 3/30.00 1/15.00; 仓库 A01 5/1.00/5.00 0/0.00 0/0.00"));
}

// Codes differing only in letter case are one ledger row, spelled by the smallest in code-point
// order (capitals first), on either engine.
TEST(StockRepair, CodesDifferingInLetterCaseBookOnOneRowSpelledByTheSmallest)
{
    TempApp app;
    AppState &s = app.state();
    Database &db = app.db();
    setPeriods(s, 2004, 9);
    const QDate day(2004, 9, 15);
    makePurchaseReceipt(db, doc("JH1", "C01", day, {at("AB1", 1, 10), at("ab1", 2, 20), at("Ab1", 3, 30)}));
    ASSERT_TRUE(StockRepair(s).SJXZ().done);
    // The three spellings merge into 6 units and 60.00 under "AB1", which sorts before "Ab1" and
    // "ab1" because capitals have lower code points.
    EXPECT_EQ(openLedger(db), q("仓库 AB1 0/0.00/0.00 6/60.00 0/0.00"));
}

TEST(StockRepair, WithoutAStoredOpenPeriodNothingChanges)
{
    TempApp app;
    AppState &s = app.state();
    septemberDocuments(s);
    // Clearing the stored date of the open period makes it invalid; the repair refuses, and the
    // snapshot shows that nothing was written.
    setSysRow(app.db(), q("当前会计期"), QVariant(), 9, q("2004"));
    const QString before = maintenanceSnapshot(app.db());
    const PeriodOutcome outcome = StockRepair(s).SJXZ();
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.refusal, StockRepair::InvalidPeriod);
    EXPECT_EQ(maintenanceSnapshot(app.db()), before);
}

TEST(StockRepair, AFailureAtAnyStatementLeavesEverythingAsItWas)
{
    // Each fault fails one statement of the repair, so every statement before it has run.
    QList<WriteFault> faults = {
        {Write::Delete, q("Kc_TempDJ")},
        {Write::Delete, q("Kc_TempDJMX")},
        {Write::Update, q("Kc_kczz"), q("NEW.QJ = 99999999")},
        {Write::Insert, q("Kc_kczz"), q("NEW.QCSL <> 0")},
        {Write::Delete, q("Kc_kczz"), q("OLD.QJ = 99999999")},
        {Write::Update, q("Kc_kczz"), q("NEW.LCSL <> OLD.LCSL")},
        {Write::Insert, q("Kc_kczz"), q("NEW.LCSL <> 0")},
        {Write::Update, q("Kc_kczz"), q("NEW.LRSL <> OLD.LRSL")},
        {Write::Insert, q("Kc_kczz"), q("NEW.LRSL <> 0")},
    };
    // One fault per gathered kind, so a failure while inserting any of the nine kinds is covered.
    for (int kind = 1; kind <= 9; ++kind)
        faults.append({Write::Insert, q("Kc_TempDJMX"), q("NEW.SYH = %1").arg(kind)});
    // Each fault runs on a fresh database holding the same September documents.
    for (const WriteFault &fault : std::as_const(faults)) {
        SCOPED_TRACE(fault.text().toStdString());
        TempApp app;
        AppState &s = app.state();
        septemberDocuments(s);
        InjectedFault injected(app.db(), fault);
        const QString before = maintenanceSnapshot(app.db());
        // The repair lets the database error through, and the snapshot taken before must still
        // match.
        EXPECT_THROW(StockRepair(s).SJXZ(), DbError);
        EXPECT_EQ(maintenanceSnapshot(app.db()), before);
        // The faults on QJ 99999999 show that the repair parks rows under that period before
        // deleting them; after a failure, no row may remain there.
        EXPECT_EQ(app.db().scalar(q("SELECT count(*) FROM Kc_kczz WHERE QJ = 99999999")).toInt(), 0);
    }
}

TEST(StockRepair, APostingInProgressElsewhereIsWaitedForAndCounted)
{
    TempApp app;
    AppState &s = app.state();
    setPeriods(s, 2004, 9);
    // JH1 starts unposted, so only the other connection's update makes it count.
    makePurchaseReceipt(app.db(), doc("JH1", "C01", QDate(2004, 9, 15), {at("A01", 4, 40)}, 0));
    std::atomic<bool> holding = false;
    std::thread workstation([&] {
        auto other = jxc::test::openDatabase(s.Str_DbPath);
        {
            Transaction tx(*other);
            other->exec(q("UPDATE Cg_jhd SET JHZT = 1 WHERE JHDH = 'JH1'"));
            // The ledger row of 4 units and 400000 raw (40.00) is written in the same transaction,
            // so both writes appear together on commit.
            other->exec(q("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, LRSL, LRJE) VALUES (0, 'A01', '仓库', 4, 400000)"));
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            tx.commit();
        }
        // The second connection is closed inside the thread, before the join.
        other.reset();
    });
    // The repair starts only once the other connection holds its write transaction open.
    while (!holding)
        std::this_thread::yield();
    // The repair waits for that transaction to commit and then sees JH1 posted; the result is a
    // single row of 4/40.00, rebuilt from the document rather than 8/80.00 added onto the inserted
    // row.
    const PeriodOutcome outcome = StockRepair(s).SJXZ();
    workstation.join();
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(openLedger(app.db()), q("仓库 A01 0/0.00/0.00 4/40.00 0/0.00"));
}
