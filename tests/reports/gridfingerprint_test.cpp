// Every report kind of both families, filled from one fixed database of generated documents, must
// show exactly the grid it showed when these fingerprints were taken: the same texts, sizes,
// colours and alignments in every cell. A change to how the grid stores or formats its cells
// keeps them; a change to what a report computes changes them on purpose, and then the new
// values are taken from a run with JXC_PRINT_GRID_FINGERPRINTS=1 (JXC_GRID_DUMP_DIR writes the
// grids out for a line-by-line comparison of the two runs).
#include "core/database.h"
#include "output/reportgrid.h"
#include "reports/purchasekinds.h"
#include "reports/reportcriteria.h"
#include "reports/saleskinds.h"
#include "reports/salesrankingreport.h"
#include "reports/stockledgerreport.h"

#include "support/gridfingerprint.h"
#include "support/testsupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// Goods with prices of two to four decimals, one past the thousands, three grouped by a
// three-character prefix, and in three categories.
void addGoods(Database &db)
{
    // Only the three "A" rows give the last field, so every other row stores a PartBz of 0.
    struct G {
        QString code, name, unit, jg1, jg2, jg5, category;
        int prefix = 0;
    };
    const G goods[] = {
        {u"A01001"_s, u"甲一"_s, u"个"_s, u"6.00"_s, u"4.00"_s, u"6.50"_s, u"食品"_s, 3},
        {u"A01002"_s, u"甲二"_s, u"只"_s, u"9.125"_s, u"5.0625"_s, u"9.50"_s, u"食品"_s, 3},
        {u"A02001"_s, u"甲三"_s, u"箱"_s, u"1234.5678"_s, u"999.99"_s, u"1300.00"_s, u"饮料"_s, 3},
        {u"G1"_s, u"衬衫"_s, u"件"_s, u"12.00"_s, u"8.00"_s, u"13.00"_s, u"服装鞋帽"_s},
        {u"G2"_s, u"长裤"_s, u"条"_s, u"20.00"_s, u"15.00"_s, u"22.00"_s, u"服装鞋帽"_s},
        {u"G3"_s, u"刀具"_s, u"把"_s, u"2.125"_s, u"3"_s, u"2.20"_s, u"五金交电"_s},
        {u"G4"_s, u"毛巾"_s, u"条"_s, u"10.00"_s, u"7.00"_s, u"0"_s, QString()},
        {u"H100"_s, u"电视机"_s, u"台"_s, u"45678.90"_s, u"38000.1234"_s, u"49999.00"_s, u"家用电器"_s},
    };
    // Each price text is parsed and stored in the database's currency form. A null category is
    // written as SQL NULL rather than an empty text, so G4 is stored with no category.
    for (const G &g : goods)
        db.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2, JG5, SPLB, PartBz) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {g.code, g.name, g.unit, Currency::parse(g.jg1)->toDb(), Currency::parse(g.jg2)->toDb(),
                 Currency::parse(g.jg5)->toDb(), g.category.isNull() ? QVariant() : QVariant(g.category), g.prefix});
}

// Forty documents of one family from a fixed seed: September 2004 and a few days around it,
// returns, an unapproved one now and then, one to four lines of whole and fractional quantities,
// discounts, allowances, locations, colours, boxes and packings, and goods missing from the file.
void addDocuments(Database &db, const ReportFamily &f, quint32 seed)
{
    // Seeded, the generator gives the same draws on every run, and so the same documents. The
    // fingerprints depend on the number and order of the rnd calls below: adding, removing or
    // reordering a draw changes every grid.
    QRandomGenerator rnd(seed);
    const QStringList partners{u"001"_s, u"002"_s, u"K10"_s, u"K9"_s, u"X"_s};
    // updateOrInsert writes each partner whether or not its row already exists. "X" gets a null
    // name, so the reports meet a partner that has none.
    for (const QString &p : partners) {
        const QString name = p == u"X"_s ? QString() : u"往来"_s + p;
        db.updateOrInsert(
            u"UPDATE %1 SET %3 = ? WHERE %2 = ?"_s.arg(f.partnerTable, f.partnerKey, f.partnerName), {name, p},
            u"INSERT INTO %1 (%2, %3) VALUES (?, ?)"_s.arg(f.partnerTable, f.partnerKey, f.partnerName), {p, name});
    }
    // "NOPE" is in no BOMPM row, which gives lines whose goods are missing from the file.
    const QStringList goods{u"A01001"_s, u"A01002"_s, u"A02001"_s, u"G1"_s,  u"G2"_s,
                            u"G3"_s,     u"G4"_s,     u"H100"_s,   u"NOPE"_s};
    // The staff codes and staff names are picked by the same index s, so a code always comes with
    // its own name. The null third entry stands for a document without staff.
    const QStringList staff{u"S1"_s, u"S2"_s, QString()};
    const QStringList staffNames{u"张三"_s, u"李四"_s, QString()};
    const QStringList departments{u"门市部"_s, u"批发部"_s, QString()};
    const QStringList locations{u"仓库"_s, u"门店"_s, QString()};
    // The bounds of the draws below (10, 8 and 6) match these arrays' sizes. A resized array needs
    // its bound changed with it.
    const double quantities[] = {1, 2, 3, 10, 12, 0.5, 2.25, 0.3333, 1500, 7};
    const char *prices[] = {"9.00", "12.00", "0.335", "1234.5678", "20.00", "5.0625", "45678.90", "0.10"};
    const double discounts[] = {100, 100, 90, 85.5, 100, 95};
    // All forty documents and their lines go into one transaction, committed after the loop.
    Transaction writing(db);
    int flh = 0;
    for (int i = 0; i < 40; ++i) {
        // For example, seed 39 and i = 7 give "N39-007".
        const QString number = u"N"_s + QString::number(seed) + u'-' + QString::number(i).rightJustified(3, u'0');
        const int s = rnd.bounded(3);
        const QString department = departments.at(rnd.bounded(3));
        // The elements of a braced list are evaluated left to right, so the draws happen in the
        // written order. One draw in ten gives status 0 and one in five marks a return. The date
        // is 2004-08-29 plus 0 to 35 days (up to 2004-10-03), so some documents fall outside the
        // September criteria.
        db.exec(u"INSERT INTO "_s + f.headerTable + u" ("_s +
                    QStringList{f.keyColumn, f.statusColumn, f.returnColumn, f.partnerColumn, f.dateColumn,
                                f.staffColumn, f.staffName, u"BMMC"_s}
                        .join(u", "_s) +
                    u") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {number, rnd.bounded(10) == 0 ? 0 : 1, rnd.bounded(5) == 0 ? 1 : 0,
                 partners.at(rnd.bounded(int(partners.size()))), QDate(2004, 8, 29).addDays(rnd.bounded(36)),
                 staff.at(s).isNull() ? QVariant() : QVariant(staff.at(s)), staffNames.at(s),
                 department.isNull() ? QVariant() : QVariant(department)});
        // The upper bound is exclusive, which gives one to four lines.
        const int lines = rnd.bounded(1, 5);
        for (int l = 0; l < lines; ++l) {
            const double qty = quantities[rnd.bounded(10)];
            const Currency price = *Currency::parse(QString::fromLatin1(prices[rnd.bounded(8)]));
            const double discount = discounts[rnd.bounded(6)];
            // For example, price 9.00, quantity 0.5 and discount 85.5 give 9 × 0.4275 = 3.8475,
            // rounded to 3.85.
            const Currency amount = price.times(qty * discount / 100).rounded(2, Rounding::HalfAwayFromZero);
            const QString location = locations.at(rnd.bounded(3));
            // Tax (17%) and gross (117%) are each rounded from the amount on their own. The box
            // draw takes a second rnd value only when the first one is 0, so the sequence of later
            // draws depends on it.
            db.exec(u"INSERT INTO "_s + f.lineTable + u" ("_s + f.keyColumn +
                        u", FLH, SPBH, SL, DJ, ZK, JE, SE, JSHJ, ZRJE, HWMC, SPYS, HSDJ, SAV, SPPC, BZFS) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    {number, ++flh, goods.at(rnd.bounded(int(goods.size()))), qty, price.toDb(), discount,
                     amount.toDb(), amount.times(0.17).rounded(2, Rounding::HalfAwayFromZero).toDb(),
                     amount.times(1.17).rounded(2, Rounding::HalfAwayFromZero).toDb(),
                     Currency::fromRaw(rnd.bounded(3) == 0 ? 12300 : 0).toDb(),
                     location.isNull() ? QVariant() : QVariant(location),
                     rnd.bounded(3) == 0 ? QVariant(u"红色"_s) : QVariant(), price.times(1.17).toDb(), 17,
                     rnd.bounded(3) == 0 ? QVariant(u"B"_s + QString::number(rnd.bounded(3))) : QVariant(),
                     rnd.bounded(3) == 0 ? QVariant(u"纸箱"_s) : QVariant()});
        }
    }
    writing.commit();
}

// A variant sets SecCB, subtotals and BO_FL of the ReportContext, and its name is the last part of
// a fingerprint's key.
struct Variant {
    const char *name;
    bool SecCB;
    bool subtotals;
    bool BO_FL;
};
const Variant Variants[] = {
    {"costs+subtotals", true, true, false},
    {"nocosts", false, false, false},
    {"prefix", true, false, true},
};

// The fingerprints the grids had when taken, by "family/kind/variant".
const std::map<QString, QString> &expected()
{
    // This function-local static is built once, on the first call, from the pairs in the included
    // file.
    static const std::map<QString, QString> values{
#include "gridfingerprints.inc"
    };
    return values;
}

void check(const QString &name, const ReportGrid &g)
{
    // Compares the grid with the entry stored under name.
    test::expectGridFingerprint(expected(), name, g);
}

TEST(GridFingerprintTest, EveryKindOfBothFamiliesShowsTheSameGrid)
{
    // Each family gets its own TempDb, so the families' documents never share a database. The
    // seeds 39 and 40 give the two families different documents.
    for (const ReportFamily *family : {&ReportFamily::sales(), &ReportFamily::purchase()}) {
        test::TempDb db;
        addGoods(db.db());
        addDocuments(db.db(), *family, family == &ReportFamily::sales() ? 39 : 40);
        ReportCriteria c;
        c.from = QDate(2004, 9, 1);
        c.to = QDate(2004, 9, 30);
        c.returns = 1;
        // The filter is built once per family and shared by every kind and variant.
        const ReportFilter filter = MakeWhereSql(*family, c).Str_WhereSql;
        const ReportKindRegistry &kinds = family == &ReportFamily::sales() ? salesReportKinds() : purchaseReportKinds();
        const QString familyName = family == &ReportFamily::sales() ? u"sales"_s : u"purchase"_s;
        for (const ReportKind &kind : kinds.kinds()) {
            for (const Variant &v : Variants) {
                // For example, "sales/<kind name>/prefix".
                const QString name = familyName + u'/' + kind.name + u'/' + QString::fromLatin1(v.name);
                SCOPED_TRACE(name.toStdString());
                const ReportContext ctx{.family = *family,
                                        .db = db.db(),
                                        .filter = filter,
                                        .BO_FL = v.BO_FL,
                                        .SecCB = v.SecCB,
                                        .subtotals = v.subtotals};
                ReportGrid g;
                // The grid must fill and hold more than two rows before its fingerprint means
                // anything. ASSERT ends the test on a failed fill.
                ASSERT_TRUE(RepBrush(kinds, kind.name, ctx, g));
                EXPECT_GT(g.rows(), 2);
                check(name, g);
            }
        }
    }
}

TEST(GridFingerprintTest, StockLedgerAndRankingShowTheSameGrid)
{
    // Every text passed to this lambda parses, so the optional is dereferenced without a check.
    const auto money = [](const char *text) { return *Currency::parse(QString::fromLatin1(text)); };
    QList<StockLedgerRow> ledger;
    const double balances[] = {3, -2, 0.3333, 1500, 0, 12.5};
    const char *prices[] = {"12.5", "0.335", "1234.5678", "45678.90", "0", "9.125"};
    // The i % 6 indexes cycle through the six balances and prices, and the offsets pair different
    // entries. For i = 0, JYSL = 3 + (-2) - 1500 = -1499, and the amounts use JG2 = 1234.5678.
    // Rows 3, 10 and 17 have no goods, so their name and unit stay empty.
    for (int i = 0; i < 24; ++i) {
        StockLedgerRow r;
        r.SPBH = u"S"_s + QString::number(100 + i);
        r.hasGoods = i % 7 != 3;
        if (r.hasGoods) {
            r.PartName = u"货品"_s + QString::number(i);
            r.PartUnit = i % 2 ? u"个"_s : u"箱"_s;
        }
        r.JG1 = money(prices[i % 6]);
        r.JG2 = money(prices[(i + 2) % 6]);
        r.QCSL = balances[i % 6];
        r.LRSL = balances[(i + 1) % 6];
        r.LCSL = balances[(i + 3) % 6];
        r.JYSL = r.QCSL + r.LRSL - r.LCSL;
        r.QCJE = r.JG2.times(r.QCSL);
        r.LRJE = r.JG2.times(r.LRSL);
        r.LCJE = r.JG2.times(r.LCSL);
        r.JYJE = r.QCJE + r.LRJE - r.LCJE;
        ledger.append(r);
    }
    // IniGrid sets the grid up before Brush fills it, once with costs and once without.
    for (const bool seeCosts : {true, false}) {
        ReportGrid g;
        StockLedgerReport::IniGrid(g, seeCosts);
        ASSERT_TRUE(StockLedgerReport::Brush(g, ledger, seeCosts));
        check(seeCosts ? u"ledger/costs"_s : u"ledger/nocosts"_s, g);
    }

    QList<RankingRow> ranking;
    for (int i = 0; i < 18; ++i) {
        RankingRow r;
        r.code = u"C"_s + QString::number(i);
        r.name = i % 5 == 4 ? QString() : u"名称"_s + QString::number(i);
        r.unit = i % 2 ? u"个"_s : QString();
        r.date = QDate(2004, 9, 1).addDays(i);
        // The quantity is negated where i % 4 == 1. For i = 1 the -2 becomes 2, and for i = 5 the
        // 12.5 becomes -12.5. Every fifth row has no name and each even row has no unit.
        r.SL = balances[i % 6] * (i % 4 == 1 ? -1 : 1);
        r.DJ = money(prices[i % 6]);
        r.JE = r.DJ.times(r.SL);
        r.KCSL = balances[(i + 4) % 6];
        r.CBDJ = money(prices[(i + 1) % 6]);
        r.CBJE = r.CBDJ.times(r.SL);
        r.ML = r.JE - r.CBJE;
        ranking.append(r);
    }
    // Five dimensions, each with and without totals, give ten fingerprints, such as
    // "ranking/goods/totals".
    const std::pair<RankingDimension, const char *> dimensions[] = {{RankingDimension::Goods, "goods"},
                                                                    {RankingDimension::Customer, "customer"},
                                                                    {RankingDimension::Category, "category"},
                                                                    {RankingDimension::Salesperson, "staff"},
                                                                    {RankingDimension::Location, "location"}};
    for (const auto &[dimension, name] : dimensions)
        for (const bool totals : {true, false}) {
            ReportGrid g;
            SalesRankingReport::fill(g, dimension, ranking, totals);
            check(u"ranking/"_s + QString::fromLatin1(name) + (totals ? u"/totals"_s : u"/plain"_s), g);
        }
}

} // namespace
