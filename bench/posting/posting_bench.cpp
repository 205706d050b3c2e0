#include "core/currency.h"
#include "core/database.h"
#include "core/schemainstaller.h"
#include "documents/lines/approvalservice.h"
#include "documents/lines/clssh.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/tradedocumentstore.h"

#include "support/benchengine.h"
#include "support/bigfile.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace jxc;

namespace {

// Sales bills numbered XS0..XS{count-1}, each with `lines` lines over 200 goods, written by a
// few statements that make their rows on the engine, so that a server builds 10,000 bills as
// fast as the file.
void makeSalesBills(Database &db, int count, int lines)
{
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO JcxxKH (KHBH, KHMC) VALUES (?, ?)"),
            {QStringLiteral("K01"), QStringLiteral("客户甲")});
    db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName) "
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                           "SELECT %1, '商品' || i FROM n")
                .arg(bench::codeExpr(QStringLiteral("G"), 4, QStringLiteral("i"))));
    const QString bills =
        QStringLiteral("WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < ?) ");
    db.exec(QStringLiteral("INSERT INTO Xs_xsd (XSDH, HWMC, KHBH, KPRQ, JSHJ) ") + bills +
                QStringLiteral("SELECT 'XS' || i, ?, ?, ?, ? FROM d"),
            {count - 1, QStringLiteral("仓库"), QStringLiteral("K01"), QDate(2026, 12, 5),
             QVariant::fromValue(Currency::fromUnits(lines * 12))});
    db.exec(QStringLiteral("INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, SPGG, SPYS, SPPC, ZYDH, SL, JE) ") + bills +
                QStringLiteral(", l(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM l WHERE k < ?) "
                               "SELECT 'XS' || i, k + 1, %1, NULL, NULL, ' ', '#' || (k / 200), 1.5, ? FROM d, l")
                    .arg(bench::codeExpr(QStringLiteral("G"), 4, QStringLiteral("(i * ? + k) % 200"))),
            {count - 1, lines - 1, lines, QVariant::fromValue(Currency::fromUnits(12))});
    tx.commit();
}

} // namespace

// Approving one document of 1,000 lines (status, 1,000 ledger rows, voucher, one commit).
// Goal: under 200 ms.
static void BM_Approve1000LineDocument(benchmark::State &state, bench::Engine)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<test::TempDb>();
        Database &db = fresh->db();
        makeSalesBills(db, 1, 1000);
        clsSH posting(db);
        ApprovalService service(db, posting);
        state.ResumeTiming();

        const ApprovalResult r = service.approve(QStringLiteral("XS"), QStringLiteral("XS0"), QStringLiteral("System"));
        if (!r.done)
            state.SkipWithError("approval refused");

        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
[[maybe_unused]] static const bool approve1000Registered =
    bench::onEachEngine("BM_Approve1000LineDocument", BM_Approve1000LineDocument,
                        [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(5); });

// The same document approved and reversed on a ledger whose rows already exist (updates only).
static void BM_ReapproveAndReverse1000LineDocument(benchmark::State &state, bench::Engine)
{
    test::TempDb fresh;
    makeSalesBills(fresh.db(), 1, 1000);
    clsSH posting(fresh.db());
    ApprovalService service(fresh.db(), posting);
    service.approve(QStringLiteral("XS"), QStringLiteral("XS0"), QStringLiteral("System"));
    service.reverse(QStringLiteral("XS"), QStringLiteral("XS0"), QStringLiteral("System"));
    for (auto _ : state) {
        service.approve(QStringLiteral("XS"), QStringLiteral("XS0"), QStringLiteral("System"));
        service.reverse(QStringLiteral("XS"), QStringLiteral("XS0"), QStringLiteral("System"));
    }
}
[[maybe_unused]] static const bool reapproveRegistered =
    bench::onEachEngine("BM_ReapproveAndReverse1000LineDocument", BM_ReapproveAndReverse1000LineDocument,
                        [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(5); });

// The rate of approving 10,000 documents of 5 lines, one transaction each (items per second),
// with the ledger as shipped (ledger:0, with the covering stock index), without that index
// (ledger:1), and as a WITHOUT ROWID table on its key without the index (ledger:2, the file only).
static void BM_Approve10000DocumentsOf5Lines(benchmark::State &state, bench::Engine)
{
    constexpr int Documents = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<test::TempDb>();
        Database &db = fresh->db();
        if (state.range(0) >= 1)
            db.exec(QStringLiteral("DROP INDEX Kc_kczz_stock"));
        if (state.range(0) == 2) {
            bench::makeWithoutRowidCopy(db, QStringLiteral("Kc_kczz"), QStringLiteral("Kc_kczz_wr"));
            db.exec(QStringLiteral("DROP TABLE Kc_kczz"));
            db.exec(QStringLiteral("ALTER TABLE Kc_kczz_wr RENAME TO Kc_kczz"));
        }
        makeSalesBills(db, Documents, 5);
        clsSH posting(db);
        ApprovalService service(db, posting);
        state.ResumeTiming();

        for (int d = 0; d < Documents; ++d) {
            if (!service.approve(QStringLiteral("XS"), QStringLiteral("XS%1").arg(d), QStringLiteral("System")).done)
                state.SkipWithError("approval refused");
        }

        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Documents);
}
[[maybe_unused]] static const bool approve10000Registered = bench::onEachEngine(
    "BM_Approve10000DocumentsOf5Lines", BM_Approve10000DocumentsOf5Lines, [](benchmark::internal::Benchmark *b) {
        b->ArgName("ledger")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    });
BENCHMARK_CAPTURE(BM_Approve10000DocumentsOf5Lines, SQLite, bench::Engine::SQLite)
    ->ArgName("ledger")
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

namespace {

// The statements that take a fresh database back to the indexes it had before the schema step
// that serves the reports: the step's own indexes dropped, those it replaced made again as the
// earlier steps make them.
QStringList withoutReportIndexes()
{
    const QStringList files = SchemaInstaller::schemaFiles();
    const QStringList scripts = SchemaInstaller::schemaScripts();
    QString step, earlier;
    for (qsizetype i = 0; i < files.size(); ++i)
        (files.at(i).endsWith(QStringLiteral("_reports.sql")) ? step : earlier) += scripts.at(i);
    QStringList drops, remakes;
    const QRegularExpression made(QStringLiteral(R"(CREATE INDEX (\w+))"));
    for (auto m = made.globalMatch(step); m.hasNext();)
        drops.append(QStringLiteral("DROP INDEX ") + m.next().captured(1));
    const QRegularExpression dropped(QStringLiteral(R"(DROP INDEX (\w+))"));
    for (auto m = dropped.globalMatch(step); m.hasNext();) {
        const QRegularExpression before(QStringLiteral(R"(CREATE INDEX %1 ON [^;]+)").arg(m.next().captured(1)));
        remakes.append(before.match(earlier).captured(0));
    }
    return drops + remakes;
}

// Bills XSB0.. of five lines over 200 goods, each saved as the sales window saves it: the
// header row, then its lines in the store's transaction, one transaction per bill.
void saveBills(Database &db, int count)
{
    const DocumentKind &kind = DocumentKind::of(QStringLiteral("XS"));
    TradeDocumentStore store(db, kind);
    for (int d = 0; d < count; ++d) {
        const QString number = QStringLiteral("XSB%1").arg(d);
        QList<DocumentLine> lines;
        for (int l = 0; l < 5; ++l) {
            DocumentLine line;
            line.FLH = l + 1;
            line.SPBH = QStringLiteral("G%1").arg((d * 7 + l) % 200, 4, 10, QLatin1Char('0'));
            line.SL = 1.5;
            line.DJ = Currency::fromUnits(8);
            line.JE = Currency::fromUnits(12);
            lines.append(line);
        }
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO Xs_xsd (XSDH, HWMC, KHBH, KPRQ, JSHJ) VALUES (?, ?, ?, ?, ?)"),
                {number, QStringLiteral("仓库"), QStringLiteral("K01"), QDate(2026, 12, 5),
                 QVariant::fromValue(Currency::fromUnits(60))});
        store.writeNewLines(number, lines);
        tx.commit();
    }
}

} // namespace

// Saving 2,000 bills of five lines (phase 0) or approving them (phase 1), with the indexes as
// shipped (reports:0) or as they were before the reports' step (reports:1): what the reports'
// indexes cost the posting.
static void BM_SaveAndApprove2000Bills(benchmark::State &state, bench::Engine)
{
    constexpr int Bills = 2000;
    const bool approving = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<test::TempDb>();
        Database &db = fresh->db();
        if (state.range(1) == 1) {
            for (const QString &statement : withoutReportIndexes())
                db.exec(statement);
        }
        makeSalesBills(db, 1, 1); // the customer and the goods
        if (approving)
            saveBills(db, Bills);
        state.ResumeTiming();

        if (approving) {
            clsSH posting(db);
            ApprovalService service(db, posting);
            for (int d = 0; d < Bills; ++d) {
                if (!service.approve(QStringLiteral("XS"), QStringLiteral("XSB%1").arg(d), QStringLiteral("System"))
                         .done)
                    state.SkipWithError("approval refused");
            }
        } else {
            saveBills(db, Bills);
        }

        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
[[maybe_unused]] static const bool saveAndApproveRegistered = bench::onEachEngine(
    "BM_SaveAndApprove2000Bills", BM_SaveAndApprove2000Bills, [](benchmark::internal::Benchmark *b) {
        b->ArgsProduct({{0, 1}, {0, 1}})
            ->ArgNames({"phase", "reports"})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5)
            ->UseRealTime();
    });

// SQLite's quick_check over a book of 1,000,000 document lines (10,000 bills of 100 lines with
// their ledger), as start-up runs it. Start-up runs it after the main window shows when it takes
// longer than 0.3 s here.
static void BM_QuickCheckMillionLines(benchmark::State &state)
{
    test::TempDb fresh;
    makeSalesBills(fresh.db(), 10000, 100);
    const QString path = fresh.path();
    fresh.close();
    for (auto _ : state) {
        auto db = Database::openReadOnly(path);
        if (!db->quickCheck())
            state.SkipWithError("the check found the file damaged");
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_QuickCheckMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// Four workstations (processes) approving or reversing eight bills of five lines and taking a
// number, back to back, for 60 s. Reports the longest single wait of any approval, reversal or
// number take (goal: under 1 s), the operations done and the errors an operator would have seen.
static void BM_FourWorkstationsContend60s(benchmark::State &state, bench::Engine)
{
    for (auto _ : state) {
        state.PauseTiming();
        test::TempDb fresh;
        makeSalesBills(fresh.db(), 8, 5);
        const QString path = fresh.path();
        fresh.close();
        state.ResumeTiming();

        const QList<test::WorkerReport> reports = test::runApprovalWorkers(path, 4, 60);
        qint64 longest = 0;
        int operations = 0, failed = 0;
        std::string errors;
        for (const test::WorkerReport &r : reports) {
            longest = std::max(longest, r.longestWaitMs);
            operations += r.approvals + r.reversals + r.refusals + int(r.numbers.size());
            if (r.exitCode != 0) {
                ++failed;
                errors += "exit " + std::to_string(r.exitCode) + ": " + r.errors.left(300).toStdString() + "; ";
            }
        }
        state.counters["longest_wait_ms"] = double(longest);
        state.counters["operations"] = operations;
        state.counters["failed_workers"] = failed;
        if (failed > 0)
            state.SkipWithError(errors.c_str());
    }
}
[[maybe_unused]] static const bool contendRegistered = bench::onEachEngine(
    "BM_FourWorkstationsContend60s", BM_FourWorkstationsContend60s,
    [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime(); });

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
