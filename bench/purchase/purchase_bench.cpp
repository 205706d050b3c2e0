#include "controls/asdconfrmb.h"
#include "core/appstate.h"
#include "core/currency.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "documents/lines/documentlinegrid.h"
#include "documents/lines/linegridmodel.h"
#include "documents/lines/tradeapproval.h"
#include "documents/lines/tradedocument.h"
#include "documents/purchase/purchasekind.h"

#include "support/testsupport.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace jxc;

namespace {

// A purchase receipt window without its window, on a fresh database with a supplier and 200
// goods: the document over a record bar and a bare grid model.
struct ReceiptDesk {
    ReceiptDesk() : model(app.state()), grid(model), bar(app.state()), doc(app.state(), kind(), bar, grid)
    {
        Database &db = app.db();
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO JcxxCS (CSBH, CSMC) VALUES ('S01', '供应商甲')"));
        for (int g = 0; g < 200; ++g)
            db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, JG1, PartRate) VALUES (?, ?, ?, 100)"),
                    {goods(g), QStringLiteral("商品%1").arg(g), QVariant::fromValue(Currency::fromUnits(12))});
        tx.commit();
        Ini_SysXx(app.state());
        doc.load();
    }
    static const DocumentKind &kind() { return purchaseKind(PurchaseKind::Receipt); }
    static QString goods(int g) { return QStringLiteral("G%1").arg(g % 200, 4, 10, QLatin1Char('0')); }

    // 添加, a supplier and `count` lines put into the grid as a stored set would fill it.
    void enter(int count)
    {
        bar.click(ASDConFrmB::AddSave);
        doc.form.partnerCode = QStringLiteral("S01");
        doc.form.KPRQ = QStringLiteral("2026/12/05");
        QList<DocumentLine> lines;
        for (int l = 0; l < count; ++l) {
            DocumentLine line;
            line.FLH = l + 1;
            line.SPBH = goods(l);
            line.SL = 1.5;
            line.SJSL = 1.5;
            line.DJ = Currency::fromUnits(12);
            line.SAV = 13;
            line.HSDJ = *Currency::parse(QStringLiteral("13.56"));
            line.ZK = 100;
            line.SPPC = line.BZFS = line.ZYDH = QStringLiteral(" ");
            line.ZYDH = QStringLiteral("#%1").arg(l / 200);
            lines.append(line);
        }
        model.setGridRs(lines);
        model.GridBrsh();
    }
    void save() { bar.click(ASDConFrmB::AddSave); }
    bool approve(const QString &number) { return TradeApproval(app.state(), kind()).DJ_SH({true, number, true}).done; }

    test::TempApp app;
    LineGridModel model;
    ModelLineGrid grid;
    ASDConFrmB bar;
    TradeDocument doc;
};

} // namespace

// Saving a new receipt of 1,000 lines: the number, the header and its lines in one transaction.
// Goal: under 200 ms.
static void BM_Save1000LineReceipt(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<ReceiptDesk>();
        desk->enter(1000);
        state.ResumeTiming();

        desk->save();

        state.PauseTiming();
        if (desk->bar.mode() != ASDConFrmB::Mode::Browse ||
            desk->app.db().scalar(QStringLiteral("SELECT count(*) FROM Cg_jhdmx")).toInt() != 1000)
            state.SkipWithError("not saved");
        desk.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Save1000LineReceipt)->Unit(benchmark::kMillisecond)->Iterations(5);

// Approving a stored receipt of 1,000 lines: the checks, status, location copy, 1,000 ledger
// rows and the voucher in one transaction. Goal: under 200 ms.
static void BM_Approve1000LineReceipt(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<ReceiptDesk>();
        desk->enter(1000);
        desk->save();
        const QString number = desk->doc.form.DH;
        state.ResumeTiming();

        if (!desk->approve(number))
            state.SkipWithError("approval refused");

        state.PauseTiming();
        desk.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Approve1000LineReceipt)->Unit(benchmark::kMillisecond)->Iterations(5);

// Receipts of 5 lines, each saved through the record bar and approved, one after another on one
// database (10,000 in all): the rate in documents per second.
static void BM_SaveAndApproveReceiptsOf5Lines(benchmark::State &state)
{
    ReceiptDesk desk;
    for (auto _ : state) {
        state.PauseTiming();
        desk.enter(5);
        state.ResumeTiming();
        desk.save();
        if (!desk.approve(desk.doc.form.DH))
            state.SkipWithError("approval refused");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveAndApproveReceiptsOf5Lines)->Unit(benchmark::kMillisecond)->Iterations(10000);
