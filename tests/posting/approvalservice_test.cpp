/*
 * Exercises ApprovalService, which approves or reverses a document of one of four codes in one
 * database transaction. Each test builds a fresh TempApp or TempDb, seeds goods, a partner and a
 * document, calls approve or reverse, and checks the header's status and approver, the quantities
 * in the Kc_kczz ledger and the rows in FzCw_Pzk. A step the stored state does not allow comes
 * back as an ApprovalResult carrying a refusal text and icon; a database failure comes back as a
 * thrown DbError. Optional window checks passed to approve or reverse receive an ApprovalDocument
 * inside the transaction. Injected write faults and two racing connections check that a failed or
 * losing attempt leaves the books exactly as they were.
 */
#include "fixtures.h"

#include "core/appstate.h"
#include "documents/lines/approvalservice.h"
#include "documents/lines/clssh.h"
#include "support/injectedfault.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <thread>

using namespace jxc;
using namespace jxc::test;

namespace {

// Dereferences the parse result without checking it, so callers may pass only literals that parse
// as Currency.
Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

struct Header {
    int status;
    QString approver;
};

// XS and XT headers are read from the sales table Xs_xsd (status XSZT); JT and JH headers come
// from Cg_jhd (status JHZT). The row is dereferenced unchecked, so the document must exist.
Header header(Database &db, const QString &code, const QString &number)
{
    const bool sales = code == QLatin1String("XS") || code == QLatin1String("XT");
    const auto r = db.selectOne(sales ? QStringLiteral("SELECT XSZT, SHRY FROM Xs_xsd WHERE XSDH = ?")
                                      : QStringLiteral("SELECT JHZT, SHRY FROM Cg_jhd WHERE JHDH = ?"),
                                {number});
    return {r->value(0).toInt(), r->value(1).toString()};
}

// Goods A and B, partner P01, and one document of the code with a line of each goods.
DocSpec twoLineDocument(Database &db, const QString &code, const QString &number)
{
    makeGoods(db, QStringLiteral("A"));
    makeGoods(db, QStringLiteral("B"));
    makePartner(db, code, QStringLiteral("P01"), QStringLiteral("客户甲"));
    DocSpec doc;
    doc.number = number;
    // The header total (117) need not match the line amounts (40 + 60); the voucher carries the
    // header total.
    doc.total = money("117");
    doc.lines = {line(QStringLiteral("A"), 4, money("40")), line(QStringLiteral("B"), 6, money("60"))};
    makeDocument(db, code, doc);
    return doc;
}

// Returns 0 when the goods has no ledger row, so an expected 0 passes both for a zeroed row and
// for a missing one.
double ledgerQty(Database &db, const char *goods, const char *column)
{
    const auto r = ledgerRow(db, QString::fromLatin1(goods));
    return r ? r->value(QString::fromLatin1(column)).toDouble() : 0;
}

} // namespace

// Runs the same approve-then-reverse round for each of the four codes on a fresh TempApp, so no
// ledger or voucher carries over between codes.
TEST(ApprovalService, ApproveAndReverseStoreStatusApproverAndPosting)
{
    for (const char *code : {"XS", "JT", "XT", "JH"}) {
        SCOPED_TRACE(code);
        const QString lx = QString::fromLatin1(code);
        // XT and JH move the received quantity LRSL; XS and JT move the issued quantity LCSL.
        const bool incoming = lx == QLatin1String("XT") || lx == QLatin1String("JH");
        TempApp app;
        const DocSpec doc = twoLineDocument(app.db(), lx, lx + QStringLiteral("0000001"));
        ApprovalService service(app.state());

        const ApprovalResult approved = service.approve(lx, doc.number, QStringLiteral("张三"));
        EXPECT_TRUE(approved.done);
        EXPECT_FALSE(approved.refusal);
        EXPECT_EQ(header(app.db(), lx, doc.number).status, 1);
        EXPECT_EQ(header(app.db(), lx, doc.number).approver, QStringLiteral("张三"));
        EXPECT_EQ(ledgerQty(app.db(), "A", incoming ? "LRSL" : "LCSL"), 4);
        EXPECT_EQ(ledgerQty(app.db(), "B", incoming ? "LRSL" : "LCSL"), 6);
        // Approval leaves exactly one voucher for the document.
        EXPECT_EQ(countRows(app.db(), QStringLiteral("FzCw_Pzk")), 1);

        const ApprovalResult reversed = service.reverse(lx, doc.number, QStringLiteral("李四"));
        EXPECT_TRUE(reversed.done);
        EXPECT_EQ(header(app.db(), lx, doc.number).status, 0);
        // Reversal overwrites the approver with the user who reversed, rather than clearing it.
        EXPECT_EQ(header(app.db(), lx, doc.number).approver, QStringLiteral("李四"));
        EXPECT_EQ(ledgerQty(app.db(), "A", incoming ? "LRSL" : "LCSL"), 0);
        EXPECT_EQ(ledgerQty(app.db(), "B", incoming ? "LRSL" : "LCSL"), 0);
        // The voucher written by approval is deleted by reversal, so the table is empty again.
        EXPECT_EQ(countRows(app.db(), QStringLiteral("FzCw_Pzk")), 0);
        // Both calls must close their transaction, whatever they did.
        EXPECT_FALSE(app.db().inTransaction());
    }
}

// The stored status is what counts, not what the window last saw: a second approval or a
// reversal of an unapproved document is refused and writes nothing.
TEST(ApprovalService, StatusReadInsideTheTransactionRefusesRepeats)
{
    TempApp app;
    const DocSpec doc = twoLineDocument(app.db(), QStringLiteral("XS"), QStringLiteral("XS0000001"));
    ApprovalService service(app.state());

    // Reversing a document that was never approved is refused with the Information icon, and no
    // ledger row is created.
    const ApprovalResult notApproved = service.reverse(QStringLiteral("XS"), doc.number, QStringLiteral("System"));
    EXPECT_FALSE(notApproved.done);
    ASSERT_TRUE(notApproved.refusal);
    EXPECT_EQ(notApproved.refusal->text, QStringLiteral("单据还未审核无须退单"));
    EXPECT_EQ(notApproved.refusal->icon, MessageIcon::Information);
    EXPECT_EQ(countRows(app.db(), QStringLiteral("Kc_kczz")), 0);

    ASSERT_TRUE(service.approve(QStringLiteral("XS"), doc.number, QStringLiteral("System")).done);
    // Snapshot of the books after the one real approval, against which the refused second approval
    // is compared.
    const QString approved = booksSnapshot(app.db());

    // Records whether the window check was called; the refused repeat must not reach it.
    bool checked = false;
    // The check returns an empty optional, meaning it raises no refusal of its own; the refusal
    // must come from the stored status.
    const ApprovalResult again =
        service.approve(QStringLiteral("XS"), doc.number, QStringLiteral("王五"), [&](const ApprovalDocument &) {
            checked = true;
            return std::optional<Refusal>();
        });
    EXPECT_FALSE(again.done);
    ASSERT_TRUE(again.refusal);
    EXPECT_EQ(again.refusal->text, QStringLiteral("单据已审核，不能重复审核"));
    EXPECT_EQ(again.refusal->icon, MessageIcon::Information);
    EXPECT_FALSE(checked) << "the window's checks run only for a document in the right state";
    // The refused repeat leaves ledger and vouchers as they stood after the first approval.
    EXPECT_EQ(booksSnapshot(app.db()), approved);
    EXPECT_FALSE(app.db().inTransaction());
}

TEST(ApprovalService, MissingDocumentIsRefused)
{
    TempApp app;
    ApprovalService service(app.state());
    // An unknown number is refused with the Exclamation icon; approve and reverse use different
    // refusal texts.
    const ApprovalResult a = service.approve(QStringLiteral("JH"), QStringLiteral("JH404"), QStringLiteral("System"));
    ASSERT_TRUE(a.refusal);
    EXPECT_EQ(a.refusal->text, QStringLiteral("未核记录已空"));
    EXPECT_EQ(a.refusal->icon, MessageIcon::Exclamation);
    const ApprovalResult r = service.reverse(QStringLiteral("XT"), QStringLiteral("XT404"), QStringLiteral("System"));
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text, QStringLiteral("已核记录已空"));
    // The service accepts only its four upper-case codes and throws for anything else, unlike
    // clsSH, which ignores unknown codes without throwing.
    EXPECT_THROW(service.approve(QStringLiteral("xs"), QStringLiteral("X"), QStringLiteral("System")),
                 std::invalid_argument);
}

// The window's checks see the document as stored inside the transaction; a refusal from them
// undoes whatever they wrote, and nothing of the approval is written.
TEST(ApprovalService, WindowChecksRunInsideTheTransaction)
{
    TempApp app;
    DocSpec doc = twoLineDocument(app.db(), QStringLiteral("JH"), QStringLiteral("JH0000001"));
    const QString before = booksSnapshot(app.db());
    ApprovalService service(app.state());

    // Copy of the ApprovalDocument the check receives, inspected after the call returns.
    ApprovalDocument seen;
    const ApprovalResult refused =
        service.approve(QStringLiteral("JH"), doc.number, QStringLiteral("System"), [&](const ApprovalDocument &d) {
            seen = d;
            EXPECT_TRUE(app.db().inTransaction());
            // A write made by the check itself, so the test can show that the refusal rolls it
            // back as well.
            app.db().exec(QStringLiteral("UPDATE Cg_jhdmx SET HWMC = ? WHERE JHDH = ?"), {d.location, d.number});
            return std::optional<Refusal>(Refusal{QStringLiteral("请选择货位"), MessageIcon::Information});
        });
    EXPECT_FALSE(refused.done);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, QStringLiteral("请选择货位"));
    EXPECT_EQ(seen.code, QStringLiteral("JH"));
    EXPECT_EQ(seen.number, doc.number);
    // Status 0 is the unapproved state as read inside the transaction.
    EXPECT_EQ(seen.status, 0);
    // The date and location are the values the fixture stored for the document, read back from the
    // database.
    EXPECT_EQ(seen.date, QDate(2026, 12, 5));
    EXPECT_EQ(seen.location.toString(), QStringLiteral("仓库"));
    EXPECT_EQ(seen.lineCount, 2);
    // The check's update of Cg_jhdmx and every approval write are gone after the refusal.
    EXPECT_EQ(booksSnapshot(app.db()), before);

    // Checks that pass and copy the location go through with the approval.
    const ApprovalResult ok =
        service.approve(QStringLiteral("JH"), doc.number, QStringLiteral("System"), [&](const ApprovalDocument &d) {
            app.db().exec(QStringLiteral("UPDATE Cg_jhdmx SET HWMC = ? WHERE JHDH = ?"), {d.location, d.number});
            return std::optional<Refusal>();
        });
    EXPECT_TRUE(ok.done);
    // Both lines carry the copied location, so the check's write was committed together with the
    // approval.
    EXPECT_EQ(app.db()
                  .scalar(QStringLiteral("SELECT count(*) FROM Cg_jhdmx WHERE JHDH = ? AND HWMC = ?"),
                          {doc.number, QStringLiteral("仓库")})
                  .toInt(),
              2);
}

// A failure part-way through (after the first line is posted, at the second line or at the
// voucher) leaves ledger, vouchers and status exactly as they were, and the next attempt works.
TEST(ApprovalService, FailurePartWayLeavesTheBooksUntouched)
{
    // One injected failure: whether it hits approval or reversal, whether ledger row B is seeded
    // first, and which write fails.
    struct Fault {
        const char *name;
        bool approving;
        bool rowBExists; // update faults need the row, insert faults must not find it
        WriteFault fault;
    };
    const QString ledger = QStringLiteral("Kc_kczz"), voucher = QStringLiteral("FzCw_Pzk");
    // The fault matches only writes whose new row has goods B, so line A is posted before the
    // failure and the failure falls part-way through.
    const QString lineB = QStringLiteral("NEW.SPBH = 'B'");
    // Insert and update faults on line B's row need row B to be absent or present respectively;
    // the voucher faults hit the last step of each direction.
    const Fault faults[] = {
        {.name = "second line's new row",
         .approving = true,
         .rowBExists = false,
         .fault = {Write::Insert, ledger, lineB}},
        {.name = "second line's row update",
         .approving = true,
         .rowBExists = true,
         .fault = {Write::Update, ledger, lineB}},
        {.name = "voucher insert", .approving = true, .rowBExists = true, .fault = {Write::Insert, voucher}},
        {.name = "reversal: second line's row update",
         .approving = false,
         .rowBExists = true,
         .fault = {Write::Update, ledger, lineB}},
        {.name = "reversal: voucher delete",
         .approving = false,
         .rowBExists = false,
         .fault = {Write::Delete, voucher}},
    };
    for (const Fault &f : faults) {
        for (const char *code : {"XS", "JH"}) {
            SCOPED_TRACE(std::string(f.name) + " " + code);
            const QString lx = QString::fromLatin1(code);
            TempApp app;
            const DocSpec doc = twoLineDocument(app.db(), lx, lx + QStringLiteral("0000001"));
            ApprovalService service(app.state());
            // Seeding row B with an opening quantity makes line B's posting an update of that row
            // instead of an insert.
            if (f.rowBExists) {
                LedgerSeed seed;
                seed.goods = QStringLiteral("B");
                seed.qcsl = 100;
                makeLedgerRow(app.db(), seed);
            }
            // A stale voucher under the number, which approval replaces.
            app.db().exec(QStringLiteral("INSERT INTO FzCw_Pzk (SYH, PZLX) VALUES (?, ?)"),
                          {doc.number, QStringLiteral("旧")});
            // A reversal needs an approved document, so that approval runs before any fault is
            // installed.
            if (!f.approving) {
                ASSERT_TRUE(service.approve(lx, doc.number, QStringLiteral("System")).done);
            }
            // Taken after all setup, so the comparison covers only what the failing call did.
            const QString before = booksSnapshot(app.db());

            // The fault stays active until remove is called; the failing call runs while it is in
            // place.
            InjectedFault injected(app.db(), f.fault);
            if (f.approving)
                EXPECT_THROW(service.approve(lx, doc.number, QStringLiteral("System")), DbError);
            else
                EXPECT_THROW(service.reverse(lx, doc.number, QStringLiteral("System")), DbError);
            // The DbError must not leave the transaction open.
            EXPECT_FALSE(app.db().inTransaction());
            // Removed before the books are compared and before the retry, so that the retry can
            // succeed.
            injected.remove();
            EXPECT_EQ(booksSnapshot(app.db()), before);

            // Once the fault is gone the same call goes through, posting once.
            if (f.approving) {
                ASSERT_TRUE(service.approve(lx, doc.number, QStringLiteral("System")).done);
                // A quantity of 4 for line A shows the failed attempt left nothing behind and the
                // retry posted once.
                EXPECT_EQ(ledgerQty(app.db(), "A", lx == QLatin1String("JH") ? "LRSL" : "LCSL"), 4);
            } else {
                ASSERT_TRUE(service.reverse(lx, doc.number, QStringLiteral("System")).done);
                EXPECT_EQ(ledgerQty(app.db(), "A", lx == QLatin1String("JH") ? "LRSL" : "LCSL"), 0);
            }
        }
    }
}

// Two workstations approve (then reverse) the same document at the same moment: the document is
// posted once, and the other one is told why not.
TEST(ApprovalService, TwoConnectionsApprovingAtOncePostOnce)
{
    // A file-backed database, so that each thread can open its own connection to it by path.
    TempDb t;
    const DocSpec doc = twoLineDocument(t.db(), QStringLiteral("XS"), QStringLiteral("XS0000001"));
    const QString path = t.path();

    // Runs one approval or one reversal on two connections at once and returns the single refusal
    // text that the loser received.
    auto race = [&](bool approving) {
        // Both threads are released together once each has built its service.
        std::latch start(2);
        std::atomic<int> done{0};
        QStringList refusals, errors;
        // Guards the two lists, which both threads append to.
        std::mutex refusalsMutex;
        auto workstation = [&](const QString &user) {
            // Each workstation has its own connection, clsSH and ApprovalService, in the way two
            // separate programs would.
            auto db = jxc::test::openDatabase(path);
            clsSH posting(*db);
            ApprovalService service(*db, posting);
            start.arrive_and_wait();
            // The pause inside the transaction keeps the first one busy while the second arrives.
            auto slowCheck = [](const ApprovalDocument &) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return std::optional<Refusal>();
            };
            try {
                const ApprovalResult r = approving ? service.approve(QStringLiteral("XS"), doc.number, user, slowCheck)
                                                   : service.reverse(QStringLiteral("XS"), doc.number, user, slowCheck);
                if (r.done)
                    ++done;
                std::lock_guard lock(refusalsMutex);
                if (r.refusal)
                    refusals << r.refusal->text;
            } catch (const DbError &e) {
                std::lock_guard lock(refusalsMutex);
                errors << e.text();
            }
        };
        std::thread a(workstation, QStringLiteral("甲"));
        std::thread b(workstation, QStringLiteral("乙"));
        a.join();
        b.join();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // Exactly one call succeeds and exactly one is refused, so the document is posted once.
        EXPECT_EQ(done.load(), 1);
        EXPECT_EQ(refusals.size(), 1);
        return refusals.value(0);
    };

    // The loser of the approval race is told that the document is already approved.
    EXPECT_EQ(race(true), QStringLiteral("单据已审核，不能重复审核"));
    EXPECT_EQ(ledgerQty(t.db(), "A", "LCSL"), 4);
    EXPECT_EQ(ledgerQty(t.db(), "B", "LCSL"), 6);
    // One ledger row per goods and one voucher show that the winning approval alone was written.
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Kc_kczz")), 2);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 1);

    // In the reversal race the loser reads the status the winner left and is told that the
    // document is not approved.
    EXPECT_EQ(race(false), QStringLiteral("单据还未审核无须退单"));
    EXPECT_EQ(ledgerQty(t.db(), "A", "LCSL"), 0);
    EXPECT_EQ(ledgerQty(t.db(), "B", "LCSL"), 0);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("FzCw_Pzk")), 0);
}
