/*
 * Runs random approvals and reversals over random documents through ApprovalService and checks
 * what they leave in the stock ledger (Kc_kczz) and the voucher table (FzCw_Pzk). A set records
 * which documents stand approved after each accepted call. An independent model is then built from
 * that set alone, summing line quantities and amounts under a key joined from goods, document
 * location, spec, colour, batch and order. Every ledger row and every voucher is checked against
 * the model, in both directions. Three fixed seeds make each run repeatable.
 */
#include "fixtures.h"

#include "core/appstate.h"
#include "documents/lines/approvalservice.h"
#include "documents/lines/clssh.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <random>

using namespace jxc;
using namespace jxc::test;

namespace {

// The model's sums for one key. Incoming documents fill lrsl and lrje; every other document fills
// lcsl only. A default Totals is all zeros, which is what a key with no approved lines must show.
struct Totals {
    double lrsl = 0;
    Currency lrje;
    double lcsl = 0;
};

// Null or invalid variants become an empty string, so NULL and '' fall under the same key part,
// just as a row's NULL column read back with toString does.
QString keyText(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

} // namespace

// Any sequence of approvals and reversals (repeats included, which the service refuses) leaves
// every open-period ledger row equal to the sum of the lines of the documents that stand
// approved, and exactly one voucher per approved document with lines.
TEST(PostingProperty, LedgerEqualsTheSumOfTheApprovedDocuments)
{
    // SCOPED_TRACE names the seed, so a failure can be replayed.
    for (const unsigned seed : {20261201u, 7u, 424242u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // Yields 0..n-1 uniformly; n must be at least 1.
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

        TempApp app;
        Database &db = app.db();
        const QStringList goods{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        for (const QString &g : goods)
            makeGoods(db, g);
        makeCustomer(db, QStringLiteral("P01"), QStringLiteral("客户"));
        makeSupplier(db, QStringLiteral("P01"), QStringLiteral("供应商"));

        // Null, empty and a real value side by side, so the key's folding of NULL into '' is
        // exercised.
        const QVariantList specs{QVariant(), QStringLiteral(""), QStringLiteral("L")};
        const QVariantList colours{QVariant(), QStringLiteral(""), QStringLiteral("红")};
        const QStringList batches{QStringLiteral(" "), QStringLiteral("P1")};
        const QStringList locations{QStringLiteral("仓库"), QStringLiteral("门店")};
        const QList<CodedDocument> docs = randomDocuments(rng, 16, [&] {
            QList<LineSpec> lines;
            // One document in eight (pick(8) == 0) has no lines; such a document must get no
            // voucher. The rest have 1 to 4 lines.
            const int lineCount = pick(8) == 0 ? 0 : 1 + pick(4);
            for (int n = 0; n < lineCount; ++n) {
                // Up to five decimals, so the four-decimal rounding is exercised too.
                static const double scales[] = {1, 10, 100, 10000, 100000};
                // The quantity is an integer divided by a scale, e.g. 1234567 / 100000 = 12.34567.
                // The amount is a raw value in steps of 100 and may be negative.
                LineSpec l =
                    line(goods[pick(3)], std::uniform_int_distribution<int>(1, 2'000'000)(rng) / scales[pick(5)],
                         Currency::fromRaw(std::uniform_int_distribution<qint64>(-1000, 5'000'000)(rng) * 100));
                l.spec = specs[pick(3)];
                l.colour = colours[pick(3)];
                l.batch = batches[pick(2)];
                l.location = locations[pick(2)];
                lines << l;
            }
            return lines;
        });
        for (const CodedDocument &d : docs)
            makeDocument(db, d.code, d.spec);

        ApprovalService service(app.state());
        QSet<int> approved;
        for (int step = 0; step < 150; ++step) {
            const int i = pick(docs.size());
            const bool approving = pick(2) == 0;
            const ApprovalResult r = approving
                                         ? service.approve(docs[i].code, docs[i].spec.number, QStringLiteral("System"))
                                         : service.reverse(docs[i].code, docs[i].spec.number, QStringLiteral("System"));
            // A call should succeed only when it changes the state. For example, approving a
            // document already approved gives true != true, so false: the service must refuse it.
            const bool expected = approving != approved.contains(i);
            ASSERT_EQ(r.done, expected) << "step " << step;
            if (r.done && approving)
                approved.insert(i);
            else if (r.done)
                approved.remove(i);
        }

        // The model: per seven-part key, the sums of the approved lines.
        QHash<QString, Totals> model;
        QHash<QString, Currency> vouchers;
        // Only the final approved set matters here, not the order of the steps that produced it.
        for (int i : approved) {
            const CodedDocument &d = docs[i];
            // XT and JH count as incoming. No outgoing amount is modelled, which matches the check
            // that LCJE stays zero.
            const bool incoming = d.code == QLatin1String("XT") || d.code == QLatin1String("JH");
            for (const LineSpec &l : d.spec.lines) {
                const QString key = QStringList{l.goods,           d.spec.location.toString(), keyText(l.spec),
                                                keyText(l.colour), keyText(l.batch),           keyText(l.order)}
                                        .join(QLatin1Char('|'));
                Totals &t = model[key];
                // The model takes the quantity as clsSH::postedQuantity gives it, not the raw
                // five-decimal value.
                const double q = clsSH::postedQuantity(l.sl);
                if (incoming) {
                    t.lrsl += q;
                    t.lrje += l.je;
                } else {
                    t.lcsl += q;
                }
            }
            // Expected vouchers, keyed by document number, each holding the document's total.
            if (!d.spec.lines.isEmpty())
                vouchers.insert(d.spec.number, d.spec.total);
        }

        QSet<QString> seen;
        for (const Row &r : db.select(QStringLiteral("SELECT * FROM Kc_kczz"))) {
            const QString key =
                QStringList{r.value(QStringLiteral("SPBH")).toString(), r.value(QStringLiteral("HWMC")).toString(),
                            r.value(QStringLiteral("SPGG")).toString(), r.value(QStringLiteral("SPYS")).toString(),
                            r.value(QStringLiteral("SPPC")).toString(), r.value(QStringLiteral("ZYDH")).toString()}
                    .join(QLatin1Char('|'));
            SCOPED_TRACE(key.toStdString());
            seen.insert(key);
            // A row with no model entry compares against zeros, so a row left by a reversed
            // document must be empty.
            const Totals t = model.value(key);
            EXPECT_EQ(r.value(QStringLiteral("QJ")).toInt(), 0);
            // Quantities are doubles summed in a different order, hence the tolerance; amounts are
            // Currency and compared exactly.
            EXPECT_NEAR(r.value(QStringLiteral("LRSL")).toDouble(), t.lrsl, 1e-7);
            EXPECT_EQ(Currency::fromDb(r.value(QStringLiteral("LRJE"))), t.lrje);
            EXPECT_NEAR(r.value(QStringLiteral("LCSL")).toDouble(), t.lcsl, 1e-7);
            EXPECT_TRUE(Currency::fromDb(r.value(QStringLiteral("LCJE"))).isZero());
            EXPECT_EQ(r.value(QStringLiteral("QCSL")).toDouble(), 0);
        }
        // The reverse check: a model key with no ledger row also fails.
        for (auto it = model.cbegin(); it != model.cend(); ++it)
            EXPECT_TRUE(seen.contains(it.key())) << it.key().toStdString();

        const Rows stored = db.select(QStringLiteral("SELECT SYH, JFHJ, DFHJ FROM FzCw_Pzk"));
        EXPECT_EQ(stored.size(), vouchers.size());
        for (const Row &v : stored) {
            const QString number = v.value(0).toString();
            ASSERT_TRUE(vouchers.contains(number)) << number.toStdString();
            // The debit and credit totals are added together, so the check holds whichever side
            // carries the amount.
            EXPECT_EQ(Currency::fromDb(v.value(1)) + Currency::fromDb(v.value(2)), vouchers.value(number));
        }
    }
}
