#include "core/database.h"
#include "core/valuehelpers.h"
#include "pos/tillconfiguration.h"
#include "pos/tillreceiptpage.h"
#include "pos/tillsettlement.h"

#include "support/testsupport.h"

#include <benchmark/benchmark.h>

using namespace jxc;
using namespace Qt::StringLiterals;

namespace {

// A receipt of `lines` goods, each its own line, as the till's cells show them.
TillSnapshot receiptOf(int lines)
{
    TillSnapshot r;
    Currency total;
    for (int i = 0; i < lines; ++i) {
        const Currency price = Currency::fromDouble(1 + i % 50);
        const Currency amount = price.times(2, Rounding::HalfEven);
        total += amount;
        r.lines.append({u"69%1"_s.arg(i, 11, 10, QChar(u'0')), u"G%1"_s.arg(i, 6, 10, QChar(u'0')), u"商品"_s, u"个 "_s,
                        u"2"_s, FmtMoney(QVariant::fromValue(price)), u"100"_s,
                        FmtMoney4(QVariant::fromValue(amount))});
    }
    r.Label_ZJJE = FmtMoney4(QVariant::fromValue(total));
    r.Label_XSBZ = u"销售"_s;
    r.Label_Xsdh = u"LS000000001"_s;
    r.Label_Sky = u"System"_s;
    return r;
}

// Settling a receipt of 200 lines: the number taken, header and lines stored, the lines
// numbered, every line posted to the ledger (each goods new on the first round, an update
// afterwards), and the printed receipt laid out.
void BM_TillSettleTwoHundredLines(benchmark::State &state)
{
    jxc::test::TempApp app;
    const TillSnapshot receipt = receiptOf(200);
    const TillSettings settings;
    TillSettlement settle(app.db(), {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(settle.SaveLsd(receipt, QDate::currentDate()));
        const TillReceiptPage page(
            PrintLsd(settings, receipt, {receipt.Label_ZJJE, u"0"_s, u"0"_s}, QDate::currentDate()), settings.Sng_Dykd,
            settings.Sng_Dycd);
        benchmark::DoNotOptimize(page.paperSize());
    }
}
BENCHMARK(BM_TillSettleTwoHundredLines)->Unit(benchmark::kMillisecond);

// Settling five-line receipts one after the other, 10,000 of them; the rate is receipts per
// second.
void BM_TillSettleTenThousandReceipts(benchmark::State &state)
{
    const TillSnapshot receipt = receiptOf(5);
    for (auto _ : state) {
        jxc::test::TempApp app;
        TillSettlement settle(app.db(), {});
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(settle.SaveLsd(receipt, QDate::currentDate()));
    }
    state.counters["receipts/s"] =
        benchmark::Counter(10000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TillSettleTenThousandReceipts)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
