// Posting a whole document in a few statements must write exactly what posting it line by line
// writes: the same ledger rows and customer prices, spelled alike, to the last bit of every
// quantity, in the same row order.

#include "fixtures.h"

#include "documents/lines/approvalservice.h"
#include "documents/lines/clssh.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/pricememory.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace jxc;
using namespace jxc::test;

namespace {

// Every row of a table in the order its rows were written, each value as text that keeps every
// bit of a double.
QStringList dump(Database &db, const QString &table)
{
    QStringList out;
    for (const Row &r : db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
        QStringList values;
        for (int i = 0; i < r.count(); ++i) {
            if (r.fieldName(i).compare(QStringLiteral("rowid"), Qt::CaseInsensitive) == 0)
                continue; // the server's own numbering column
            const QVariant v = r.value(i);
            values << (v.isNull()                               ? QStringLiteral("NULL")
                       : v.metaType().id() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                : v.toString());
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// A line's quantity: mostly four decimals, as the grid stores them (the whole form), now and then
// five, which only the line-by-line form may post.
double quantity(std::mt19937 &rng, bool fiveDecimals)
{
    static const double fixed[] = {0.1, 0.2, 0.3, 3.3333, -3.3333, 0, 0.0001, 1234567.8901, 12.5, -0.75};
    std::uniform_int_distribution<int> pick(0, 19);
    const int n = pick(rng);
    if (fiveDecimals)
        return std::uniform_int_distribution<int>(-200000, 2000000)(rng) / 100000.0;
    if (n < 10)
        return fixed[n];
    return std::uniform_int_distribution<int>(-20000, 2000000)(rng) / 10000.0;
}

// The same documents in two databases, one posting whole documents, the other line by line.
struct Twin {
    TempDb db;
    clsSH posting{db.db()};
    ApprovalService service{db.db(), posting};
};

} // namespace

TEST(WholeDocumentPosting, WritesWhatLineByLinePostingWrites)
{
    for (const unsigned seed : {20261213u, 5u, 99991u}) {
        SCOPED_TRACE(seed);
        Twin whole, lineByLine;
        whole.posting.setLineStatements(LineStatements::Whole);
        lineByLine.posting.setLineStatements(LineStatements::EachLine);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

        // Codes and key parts that differ only in letter case, NULL beside '' and one blank.
        const QStringList goods{QStringLiteral("a1"), QStringLiteral("A1"), QStringLiteral("b2"), QStringLiteral("B2"),
                                QStringLiteral("c3")};
        const QVariantList specs{QVariant(), QStringLiteral(""), QStringLiteral("l"), QStringLiteral("L")};
        const QVariantList colours{QVariant(), QStringLiteral(""), QStringLiteral("红")};
        const QVariantList batches{QStringLiteral(" "), QStringLiteral("p1"), QStringLiteral("P1"), QVariant()};
        int drawn = 0;
        const QList<CodedDocument> docs = randomDocuments(rng, 14, [&] {
            const bool fiveDecimals = drawn++ % 5 == 4;
            QList<LineSpec> lines;
            const int lineCount = 1 + pick(7);
            for (int n = 0; n < lineCount; ++n) {
                LineSpec l = line(goods[pick(5)], quantity(rng, fiveDecimals),
                                  Currency::fromRaw((pick(2'000'000) - 200'000) * 100));
                l.spec = specs[pick(4)];
                l.colour = colours[pick(3)];
                l.batch = batches[pick(4)];
                lines << l;
            }
            return lines;
        });
        for (Twin *t : {&whole, &lineByLine}) {
            Database &db = t->db.db();
            for (const QString &g : {QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("c3")})
                makeGoods(db, g);
            makePartner(db, QStringLiteral("XS"), QStringLiteral("P01"), QStringLiteral("客户"));
            makePartner(db, QStringLiteral("JH"), QStringLiteral("P01"), QStringLiteral("供应商"));
            // Rows standing before, spelled otherwise than the lines that move them.
            LedgerSeed a;
            a.goods = QStringLiteral("A1");
            a.spec = QStringLiteral("L");
            a.lrsl = 0.75;
            a.lcsl = 0.1;
            LedgerSeed b;
            b.goods = QStringLiteral("b2");
            b.batch = QStringLiteral("P1");
            b.lrsl = 3.3333;
            LedgerSeed c;
            c.goods = QStringLiteral("C3");
            c.location = QStringLiteral("门店");
            c.lcsl = 1e6;
            for (const LedgerSeed &seedRow : {a, b, c})
                makeLedgerRow(db, seedRow);
            for (const CodedDocument &d : docs)
                makeDocument(db, d.code, d.spec);
        }

        for (int step = 0; step < 60; ++step) {
            const CodedDocument &d = docs[pick(docs.size())];
            const bool approving = pick(3) != 0;
            bool done[2];
            int k = 0;
            for (Twin *t : {&whole, &lineByLine}) {
                done[k++] = approving ? t->service.approve(d.code, d.spec.number, QStringLiteral("System")).done
                                      : t->service.reverse(d.code, d.spec.number, QStringLiteral("System")).done;
            }
            ASSERT_EQ(done[0], done[1]) << "step " << step;
        }
        const QStringList ledger = dump(whole.db.db(), QStringLiteral("Kc_kczz"));
        EXPECT_GT(ledger.size(), 6);
        EXPECT_EQ(ledger, dump(lineByLine.db.db(), QStringLiteral("Kc_kczz")));
        EXPECT_EQ(dump(whole.db.db(), QStringLiteral("FzCw_Pzk")),
                  dump(lineByLine.db.db(), QStringLiteral("FzCw_Pzk")));
    }
}

// The customer price memory, both ways, over lines that repeat a goods code in another letter
// case (the last line wins and spells the row), goods new to the memory out of code order,
// discounts with and without decimals, none (0), a negative one and a price below zero.
TEST(WholeDocumentPosting, RemembersThePricesLineByLineMemoryRemembers)
{
    struct Line {
        const char *goods;
        double sl;
        QVariant dj; // ten-thousandths
        QVariant zk;
        double sav;
        qint64 hsdj;
    };
    const QList<QList<Line>> documents{
        {{"g1", 2, 1'000'000, 100, 13, 1'130'000},
         {"G2", 1.5, 955'000, 95, 13, 1'079'150},
         {"g1", 3, 875'000, 87.5, 17, 1'023'750},
         {"g3", 1, 333'333, 33.3333, 0, 333'333}},
        {{"G1", 1, 1'000'000, 0, 13, 1'130'000},
         {"g5", 0.0001, 0, 0, 0, 0},
         {"g4", 1, -50'000, 90, 13, -56'500},
         {"g2", 4, 123'457, -5, 6, 130'864}},
        // A discount of more than four decimals, which only the line-by-line form computes.
        {{"g6", 1, 1'000'000, 33.333333, 13, 1'130'000}, {"G6", 2, 1'000'000, 50, 13, 1'130'000}},
    };
    TempDb whole, lineByLine;
    const DocumentKind &kind = DocumentKind::of(QStringLiteral("XS"));
    for (TempDb *t : {&whole, &lineByLine}) {
        Database &db = t->db();
        makePartner(db, QStringLiteral("XS"), QStringLiteral("P01"), QStringLiteral("客户"));
        // A row standing before, spelled otherwise.
        db.exec(QStringLiteral("INSERT INTO Xs_Khbj (KHBH, SPBH, SL, DJ, SAV, HSDJ, ZK) VALUES "
                               "('p01', 'G3', 9, 10000, 0, 10000, 100)"));
        for (int d = 0; d < documents.size(); ++d) {
            DocSpec bill;
            bill.number = QStringLiteral("XS%1").arg(d);
            makeSalesBill(db, bill);
            int flh = 0;
            for (const Line &l : documents[d]) {
                db.exec(QStringLiteral("INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, SL, DJ, SAV, HSDJ, ZK) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("XS%1").arg(d), ++flh, QString::fromLatin1(l.goods), l.sl, l.dj, l.sav, l.hsdj,
                         l.zk});
            }
        }
    }
    for (int d = 0; d < documents.size(); ++d) {
        for (TempDb *t : {&whole, &lineByLine}) {
            Transaction tx(t->db());
            PriceMemory memory(t->db());
            memory.setLineStatements(t == &lineByLine ? LineStatements::EachLine : LineStatements::Whole);
            memory.remember(kind, QStringLiteral("XS%1").arg(d));
            tx.commit();
        }
        SCOPED_TRACE(d);
        EXPECT_EQ(dump(whole.db(), QStringLiteral("Xs_Khbj")), dump(lineByLine.db(), QStringLiteral("Xs_Khbj")));
        if (d == 0) {
            EXPECT_EQ(whole.db().scalar(QStringLiteral("SELECT DJ FROM Xs_Khbj WHERE SPBH = 'G2'")).toLongLong(),
                      1'005'263)
                << "95.5 / 0.95, a half away from zero";
        }
    }
    const auto g1 = whole.db().selectOne(QStringLiteral("SELECT SPBH, DJ, ZK FROM Xs_Khbj WHERE SPBH = 'g1'"));
    ASSERT_TRUE(g1);
    EXPECT_EQ(g1->value(0).toString(), QStringLiteral("G1")) << "the last line spells the row";
    EXPECT_EQ(Currency::fromDb(g1->value(1)), Currency::fromRaw(1'000'000));
}

// The statements a posting sends do not grow with its lines in one statement (on a server each is
// a round trip), while posting line by line sends one more per line; by default a server takes
// the one statement always and the file from sixteen lines on.
TEST(WholeDocumentPosting, ADocumentOfManyLinesTakesAsManyRequestsAsOneOfOne)
{
    // The requests of approving a document of `lines` lines, then of remembering its prices.
    const auto requests = [](int lines, LineStatements form) {
        TempDb t;
        Database &db = t.db();
        makeGoods(db, QStringLiteral("G"));
        makePartner(db, QStringLiteral("XS"), QStringLiteral("P01"), QStringLiteral("客户"));
        DocSpec doc;
        doc.number = QStringLiteral("XT1");
        for (int n = 0; n < lines; ++n)
            doc.lines << line(n % 2 ? QStringLiteral("G") : QStringLiteral("g%1").arg(n), 1.25, Currency::fromUnits(3));
        makeSalesReturn(db, doc);
        clsSH posting(db);
        posting.setLineStatements(form);
        ApprovalService service(db, posting);
        const quint64 before = db.requestCount();
        EXPECT_TRUE(service.approve(QStringLiteral("XT"), doc.number, QStringLiteral("System")).done);
        const quint64 approving = db.requestCount() - before;
        PriceMemory memory(db);
        memory.setLineStatements(form);
        const quint64 beforeMemory = db.requestCount();
        {
            Transaction tx(db);
            UnguardedChanges whole(db); // as an approval stores them
            memory.remember(DocumentKind::of(QStringLiteral("XT")), doc.number);
            tx.commit();
        }
        return std::pair{approving, db.requestCount() - beforeMemory};
    };
    const auto one = requests(1, LineStatements::Whole);
    const auto many = requests(40, LineStatements::Whole);
    EXPECT_EQ(many, one);
    const auto oneByLine = requests(1, LineStatements::EachLine);
    const auto manyByLine = requests(40, LineStatements::EachLine);
    EXPECT_EQ(manyByLine.first, oneByLine.first + 39);
    EXPECT_EQ(manyByLine.second, oneByLine.second + 39);

    const bool server = onServerEngine();
    EXPECT_EQ(requests(15, LineStatements::ByCost), server ? one : requests(15, LineStatements::EachLine));
    EXPECT_EQ(requests(16, LineStatements::ByCost), one);
}
