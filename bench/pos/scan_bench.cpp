/*
 * Benchmarks one bar-code scan on the till window with a 200-line receipt. A shared temporary
 * database of 100,000 goods is built once. The FrmXs_Pos window is filled by sending Return key
 * releases to its input line, each carrying a distinct code. Each iteration rescans one of those
 * codes and repaints. The receipt's row count is checked before and after, so a scan that adds a
 * line instead of merging reports an error.
 */
#include "core/database.h"
#include "core/settingscache.h"
#include "pos/ui/frmxs_pos.h"

#include "support/testsupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

using namespace jxc;

namespace {

constexpr int Goods = 100000;
constexpr int Lines = 200;

QString barCode(int i)
{
    return QStringLiteral("69%1").arg(i, 11, 10, QLatin1Char('0'));
}

// 100,000 goods with bar codes.
jxc::test::TempApp &bigFile()
{
    // Built on the first call and never deleted, so every run in the process reuses the same
    // database.
    static jxc::test::TempApp *app = [] {
        auto *a = new jxc::test::TempApp;
        Database &db = a->db();
        Transaction tx(db);
        // The recursive query yields i from 0 to Goods-1, producing codes in barCode's format; i =
        // 499 gives "G000499" and "6900000000499".
        db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, SPTM, PartName, PartUnit, JG1, PartRate) "
                               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "SELECT printf('G%06d', i), printf('69%011d', i), '商品' || i, '个', "
                               "1000 + i * 37, 95 FROM n"),
                {Goods - 1});
        tx.commit();
        Ini_PosSys(a->state());
        return a;
    }();
    return *app;
}

void release(QLineEdit *line, const QString &text)
{
    line->setText(text);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(line, &up);
}

// One scan at the till with 200 lines on the receipt: the bar code looked up among 100,000
// goods, merged into its line, every line and total computed again and the window repainted.
void BM_TillScanOnALongReceipt(benchmark::State &state)
{
    FrmXs_Pos w(bigFile().state());
    w.setProperty("JQBH", QStringLiteral("LS"));
    w.resize(1600, 1000);
    w.show();
    // The codes i*499 for i below 200 run from 0 to 99,301. All are distinct and under 100,000, so
    // each matches one existing goods and yields its own line.
    for (int i = 0; i < Lines; ++i)
        release(w.Text_Sr, barCode(i * 499));
    if (w.MSFlexGrid1->model()->rowCount() != Lines)
        state.SkipWithError("the receipt was not filled");
    int k = 0;
    for (auto _ : state) {
        // k cycles through the same 200 codes, so every timed scan hits a line already on the
        // receipt.
        release(w.Text_Sr, barCode((k++ % Lines) * 499));
        w.repaint();
    }
    if (w.MSFlexGrid1->model()->rowCount() != Lines)
        state.SkipWithError("a scan added a line");
}
// Timed by wall clock because event handling and repainting are measured.
BENCHMARK(BM_TillScanOnALongReceipt)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
