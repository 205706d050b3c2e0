#include "core/appstate.h"
#include "core/database.h"
#include "core/settingscache.h"
#include "period/closingreversal.h"
#include "period/stockrepair.h"

#include "support/testsupport.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

using namespace jxc;

namespace {

QString goods(int i)
{
    return QStringLiteral("G%1").arg(i % 30000, 6, 10, QLatin1Char('0'));
}

// October 2004 open since January, September closed: `rows` ledger rows, half open and half
// archived under 200409, 30,000 goods at five locations. Each open row received 5 (50.00) and
// issued 3, as October's approved documents move: a purchase line and a sales line per open
// row, ten lines a document. With `tillSales` the sales are the till's, posted into October:
// the reversal books each place's again into September's restored rows.
void seedReversal(AppState &app, int rows, bool tillSales)
{
    Database &db = app.db();
    Transaction tx(db);
    const QString update = QStringLiteral("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID = ?");
    db.exec(update, {QDate(2004, 10, 1), 10, QStringLiteral("2004"), QStringLiteral("当前会计期")});
    db.exec(update, {QDate(2004, 1, 1), 1, QStringLiteral("2004"), QStringLiteral("启用会计期")});
    const auto location = [](int i) { return QStringLiteral("库%1").arg((i / 60000) % 5); };
    for (int i = 0; i < rows; ++i)
        db.exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL, LRSL, LCSL, QCJE, LRJE, LCJE) "
                               "VALUES (?, ?, ?, 10, 5, 3, 1000000, 500000, 300000)"),
                {i % 2 == 0 ? 0 : 200409, goods(i / 2), location(i)});
    struct Kind {
        const char *prefix, *header, *lines;
        double sl;
    };
    const Kind kinds[] = {
        {"JH", "INSERT INTO Cg_jhd (JHDH, JHZT, JHLB, KPRQ) VALUES (?, 1, 0, ?)",
         "INSERT INTO Cg_jhdmx (JHDH, FLH, SPBH, HWMC, SL, JE) VALUES (?, ?, ?, ?, ?, 500000)", 5},
        {"XS",
         tillSales ? "INSERT INTO Xs_xsd (XSDH, XSZT, XSLB, KPRQ, QJ) VALUES (?, 1, 0, ?, 0)"
                   : "INSERT INTO Xs_xsd (XSDH, XSZT, XSLB, KPRQ) VALUES (?, 1, 0, ?)",
         "INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, HWMC, SL, JE) VALUES (?, ?, ?, ?, ?, 500000)", 3},
    };
    for (const Kind &k : kinds) {
        for (int i = 0; i < rows; i += 2) {
            const int line = i / 2;
            const QString number = QStringLiteral("%1%2").arg(QLatin1StringView(k.prefix)).arg(line / 10);
            if (line % 10 == 0)
                db.exec(QString::fromUtf8(k.header), {number, QDate(2004, 10, 1 + (line / 10) % 31)});
            db.exec(QString::fromUtf8(k.lines), {number, line % 10 + 1, goods(line), location(i), k.sl});
        }
    }
    tx.commit();
    Ini_SysXx(app);
}

// September 2004 open: 60,000 open ledger rows (30,000 goods at two locations, half of them
// split by colour) and `lines` posted lines of the month, a third each of purchases, sales
// and internal documents, ten lines a document.
void seedRepair(AppState &app, int lines)
{
    Database &db = app.db();
    Transaction tx(db);
    const QString update = QStringLiteral("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = ?, SYSTEXT = ? WHERE SYSID = ?");
    db.exec(update, {QDate(2004, 9, 1), 9, QStringLiteral("2004"), QStringLiteral("当前会计期")});
    for (int i = 0; i < 60000; ++i)
        db.exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPYS, QCSL, QCDJ, QCJE) "
                               "VALUES (0, ?, ?, ?, 10, 20000, 200000)"),
                {goods(i / 2), i % 2 == 0 ? QStringLiteral("仓库") : QStringLiteral("门店"),
                 i % 4 == 1 ? QStringLiteral("红") : QString()});
    const int third = lines / 3;
    struct Kind {
        const char *header, *lines, *key, *status, *insertHeader;
    };
    const Kind kinds[] = {
        {"Cg_jhd", "Cg_jhdmx", "JHDH", "JHZT", "INSERT INTO Cg_jhd (JHDH, JHZT, JHLB, KPRQ) VALUES (?, 1, 0, ?)"},
        {"Xs_xsd", "Xs_xsdmx", "XSDH", "XSZT", "INSERT INTO Xs_xsd (XSDH, XSZT, XSLB, KPRQ) VALUES (?, 1, 0, ?)"},
        {"Kc_DJ", "Kc_DJMX", "KCDH", "DJZT", "INSERT INTO Kc_DJ (KCDH, DJZT, DJLB, RQ) VALUES (?, 1, 1, ?)"},
    };
    for (const Kind &k : kinds) {
        for (int l = 0; l < third; ++l) {
            const QString number = QStringLiteral("%1%2").arg(QLatin1StringView(k.key)).arg(l / 10);
            if (l % 10 == 0)
                db.exec(QString::fromUtf8(k.insertHeader), {number, QDate(2004, 9, 1 + (l / 10) % 30)});
            db.exec(QStringLiteral("INSERT INTO %1 (%2, FLH, SPBH, HWMC, SL, JE) VALUES (?, ?, ?, '仓库', 2, 40000)")
                        .arg(QLatin1StringView(k.lines), QLatin1StringView(k.key)),
                    {number, l % 10 + 1, goods(l * 7)});
        }
    }
    tx.commit();
    Ini_SysXx(app);
}

} // namespace

// The reversal over 300,000 ledger rows and 300,000 document lines: the period step back, the
// open rows compared with the documents, the eight statements in one transaction and the
// settings reload. Goal: under 4 s; the comparison, which reads every open row and every document
// line of the month once, takes about as long as the rest. The second argument 1 makes the
// sales till sales, 150,000 places (goods and location) each booked again into the month
// reopened, two statements a place, as the till books them: recorded, no goal.
static void BM_Reversal300kRows(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<test::TempApp>();
        seedReversal(app->state(), int(state.range(0)), state.range(1) != 0);
        state.ResumeTiming();

        if (!ClosingReversal(app->state()).run().done)
            state.SkipWithError("reversal refused");

        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Reversal300kRows)->Args({300000, 0})->Args({300000, 1})->Unit(benchmark::kMillisecond)->Iterations(2);

// The repair over 300,000 posted lines of the month: merge, gathering and booking in one
// transaction. Recorded, no goal.
static void BM_Repair300kLines(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<test::TempApp>();
        seedRepair(app->state(), int(state.range(0)));
        state.ResumeTiming();

        if (!StockRepair(app->state()).SJXZ().done)
            state.SkipWithError("repair refused");

        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Repair300kLines)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(2);
