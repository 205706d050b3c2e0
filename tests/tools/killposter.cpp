// test_kill_poster: kills a posting workstation with kill -9 at random moments and checks after
// each kill that nothing is half-written.
//
//   test_kill_poster KILLS [SEED]
//     Makes three fresh databases (on the file, or on the server JXC_TEST_ENGINE=postgresql
//     names, as the test fixtures do), then KILLS times: starts a worker on one of them in turn,
//     lets it work for a random moment and kills it; then checks that database with a
//     connection of its own. Prints each broken rule, and at the end one line:
//       # kills K approval A/a settlement S/s closing C/c half-written H
//     where A, S and C count the kills of each kind of worker and a, s and c the operations
//     those workers finished. Exit code 1 when anything was half-written.
//   test_kill_poster --worker MODE DATABASE SEED
//     One workstation working back to back until it is killed, printing "ready" once it is
//     connected and "done" after each finished operation. MODE approval: approves or reverses
//     (as it stands) a sales bill or purchase receipt picked at random; closing: closes the open
//     month, or reverses the last closing. The settlement worker is test_voucher_saver, saving
//     customer receipts and printing each one's number.
//
// The rules checked:
//   approval: each document's vouchers match its status (one when approved, none when not), and
//     each goods' stock in the open ledger is what its approved documents make it;
//   settlement: every receipt has its one header and its lines, no line lacks its header, no
//     receipt number lies beyond the counter, and every receipt a worker said it saved is
//     stored, under a number no worker was given before;
//   closing: the period, the archived ledger rows and the open rows agree (a closed month has
//     its archive and rolled-forward rows, an open one neither), the stock of each goods is
//     the same throughout, and all documents of the month share one status.
#include "core/appstate.h"
#include "core/settingscache.h"
#include "documents/lines/approvalservice.h"
#include "documents/lines/clssh.h"
#include "period/closingreversal.h"
#include "period/monthendclosing.h"
#include "period/periodsettings.h"
#include "posting/fixtures.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTextStream>

#include <memory>
#include <random>
#include <stdexcept>

using namespace jxc;
using namespace jxc::test;

namespace {

const QStringList Modes{QStringLiteral("approval"), QStringLiteral("settlement"), QStringLiteral("closing")};
constexpr int Goods = 3;
constexpr int DocsPerKind = 6;

QString goodsCode(int i)
{
    return QStringLiteral("G%1").arg(i % Goods);
}

// The documents every database holds: sales bills XS0.. and purchase receipts JH0.., document i
// with goods G(i mod 3) and quantity i + 1.
struct Document {
    QString code, number, goods;
    double quantity;
};

QList<Document> documents()
{
    QList<Document> out;
    for (const QString &code : {QStringLiteral("XS"), QStringLiteral("JH")})
        for (int i = 0; i < DocsPerKind; ++i)
            out << Document{code, code + QString::number(i), goodsCode(i), double(i + 1)};
    return out;
}

void fill(Database &db, bool approveAll)
{
    makeCustomer(db, QStringLiteral("P01"), QStringLiteral("客户"));
    makeCustomer(db, QStringLiteral("K01"), QStringLiteral("收款客户"));
    makeSupplier(db, QStringLiteral("P01"), QStringLiteral("供应商"));
    for (int g = 0; g < Goods; ++g)
        makeGoods(db, goodsCode(g));
    for (const Document &d : documents()) {
        DocSpec spec;
        spec.number = d.number;
        spec.total = Currency::fromUnits(10);
        spec.lines << line(d.goods, d.quantity, Currency::fromUnits(10));
        makeDocument(db, d.code, spec);
        if (approveAll)
            postDocument(db, d.code, true, d.number);
    }
}

QString statusColumn(const QString &code)
{
    return code == u"XS" ? QStringLiteral("XSZT") : QStringLiteral("JHZT");
}

QString headerTable(const QString &code)
{
    return code == u"XS" ? QStringLiteral("Xs_xsd") : QStringLiteral("Cg_Jhd");
}

QString numberColumn(const QString &code)
{
    return code == u"XS" ? QStringLiteral("XSDH") : QStringLiteral("JHDH");
}

int status(Database &db, const Document &d)
{
    return db
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(statusColumn(d.code), headerTable(d.code), numberColumn(d.code)),
                {d.number})
        .toInt();
}

// Each goods' stock over its open ledger rows.
QHash<QString, double> openStock(Database &db)
{
    QHash<QString, double> out;
    for (const Row &r : db.select(QStringLiteral("SELECT SPBH, sum(QCSL + LRSL - LCSL) FROM Kc_kczz WHERE QJ = 0 "
                                                 "GROUP BY SPBH")))
        out[r.value(0).toString()] = r.value(1).toDouble();
    return out;
}

QString currentPeriod(Database &db)
{
    return db.scalar(QStringLiteral("SELECT SYSVAL FROM SYSFZXX WHERE SYSID = '当前会计期'")).toString();
}

// What one database started with, for the checks that compare with it.
struct Baseline {
    QHash<QString, double> stock;
    QString openPeriod;
    int receiptLines = 0; // lines of one receipt
};

QStringList checkApproval(Database &db)
{
    QStringList broken;
    QHash<QString, double> expected;
    for (const Document &d : documents()) {
        const int s = status(db, d);
        const int vouchers =
            db.scalar(QStringLiteral("SELECT count(*) FROM FzCw_Pzk WHERE SYH = ?"), {d.number}).toInt();
        if (vouchers != s)
            broken << QStringLiteral("%1: status %2 with %3 vouchers").arg(d.number).arg(s).arg(vouchers);
        if (s == 1)
            expected[d.goods] += d.code == u"JH" ? d.quantity : -d.quantity;
    }
    const QHash<QString, double> stock = openStock(db);
    for (int g = 0; g < Goods; ++g) {
        const QString goods = goodsCode(g);
        if (stock.value(goods) != expected.value(goods))
            broken << QStringLiteral("%1: stock %2, its approved documents make %3")
                          .arg(goods)
                          .arg(stock.value(goods))
                          .arg(expected.value(goods));
    }
    return broken;
}

// `said` holds the numbers the killed worker reported saved; `given` every number reported so far.
QStringList checkSettlement(Database &db, const Baseline &base, const QStringList &said, QSet<QString> &given)
{
    QStringList broken;
    for (const QString &number : said) {
        if (given.contains(number))
            broken << QStringLiteral("receipt number %1 given twice").arg(number);
        given.insert(number);
        if (!db.selectOne(QStringLiteral("SELECT SYH FROM FzCw_Pzk WHERE SYH = ?"), {number}))
            broken << QStringLiteral("receipt %1 was saved but is not stored").arg(number);
    }
    const int headers = db.scalar(QStringLiteral("SELECT count(*) FROM FzCw_Pzk WHERE SYH LIKE 'SK%'")).toInt();
    const int counter = db.scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = 'SK'")).toInt();
    if (headers > counter)
        broken << QStringLiteral("%1 receipts but the counter stands at %2").arg(headers).arg(counter);
    const int orphans = db.scalar(QStringLiteral("SELECT count(*) FROM FzCw_Pzkmx WHERE SYH NOT IN (SELECT SYH FROM "
                                                 "FzCw_Pzk)"))
                            .toInt();
    if (orphans != 0)
        broken << QStringLiteral("%1 voucher lines without their voucher").arg(orphans);
    for (const Row &r :
         db.select(QStringLiteral("SELECT p.SYH, (SELECT count(*) FROM FzCw_Pzkmx m WHERE m.SYH = p.SYH) "
                                  "FROM FzCw_Pzk p WHERE p.SYH LIKE 'SK%'"))) {
        if (r.value(1).toInt() != base.receiptLines)
            broken << QStringLiteral("receipt %1 has %2 lines").arg(r.value(0).toString()).arg(r.value(1).toInt());
    }
    return broken;
}

QStringList checkClosing(Database &db, const Baseline &base)
{
    QStringList broken;
    const bool closed = currentPeriod(db) != base.openPeriod;
    const int archived = db.scalar(QStringLiteral("SELECT count(*) FROM Kc_kczz WHERE QJ <> 0")).toInt();
    const int moving =
        db.scalar(QStringLiteral("SELECT count(*) FROM Kc_kczz WHERE QJ = 0 AND (LRSL <> 0 OR LCSL <> 0)")).toInt();
    if (closed && (archived != Goods || moving != 0))
        broken << QStringLiteral("month closed, yet %1 archived rows and %2 open rows with movements")
                      .arg(archived)
                      .arg(moving);
    if (!closed && (archived != 0 || moving == 0))
        broken << QStringLiteral("month open, yet %1 archived rows and %2 open rows with movements")
                      .arg(archived)
                      .arg(moving);
    if (openStock(db) != base.stock)
        broken << QStringLiteral("the stock changed");
    QSet<int> statuses;
    for (const Document &d : documents())
        statuses.insert(status(db, d));
    if (statuses.size() != 1)
        broken << QStringLiteral("the month's documents differ in status");
    return broken;
}

AppState workstation(const QString &database)
{
    AppState app;
    app.Str_DbPath = database;
    app.Db_Jxc = openDatabase(database);
    app.Str_UserName = QStringLiteral("System");
    app.Str_UserGroup = QStringLiteral("系统管理员组");
    Ini_SysXx(app);
    return app;
}

int work(const QString &mode, const QString &database, unsigned seed)
{
    QTextStream out(stdout);
    std::mt19937 rng(seed);
    AppState app = workstation(database);
    const auto done = [&out] { out << "done" << Qt::endl; };
    if (mode == u"approval") {
        clsSH posting(app.db());
        ApprovalService service(app.db(), posting);
        const QList<Document> docs = documents();
        out << "ready" << Qt::endl;
        for (;;) {
            const Document &d = docs[int(rng() % docs.size())];
            const auto doc = service.readDocument(d.code, d.number);
            const bool approving = doc && doc->status == 0;
            const ApprovalResult r = approving ? service.approve(d.code, d.number, app.Str_UserName)
                                               : service.reverse(d.code, d.number, app.Str_UserName);
            if (r.done)
                done();
        }
    }
    out << "ready" << Qt::endl;
    for (;;) {
        // The month is open while no ledger row is archived.
        const bool open = app.db().scalar(QStringLiteral("SELECT count(*) FROM Kc_kczz WHERE QJ <> 0")).toInt() == 0;
        const PeriodOutcome r =
            open ? MonthEndClosing(app).close(PeriodSettings(app.db()).Brush()) : ClosingReversal(app).run();
        if (!r.done) {
            QTextStream(stderr) << r.refusal.value_or(QString()) << "\n";
            return 1;
        }
        done();
    }
}

// The lines a worker said in full (a kill may cut the last one short).
QStringList completeLines(const QByteArray &said)
{
    QStringList lines = QString::fromUtf8(said).split(u'\n');
    lines.removeLast(); // the text after the last line end, if any
    return lines;
}

QString receiptSaver()
{
    return QDir(binDir()).filePath(QStringLiteral("test_voucher_saver"));
}

int drive(int kills, unsigned seed)
{
    QTextStream out(stdout);
    std::mt19937 rng(seed);
    std::vector<std::unique_ptr<TempDb>> dbs;
    QList<Baseline> bases;
    for (const QString &mode : Modes) {
        dbs.push_back(std::make_unique<TempDb>());
        Database &db = dbs.back()->db();
        fill(db, mode == u"closing");
        Baseline base;
        base.stock = openStock(db);
        base.openPeriod = currentPeriod(db);
        if (mode == u"settlement") {
            // One receipt saved whole shows how many lines a receipt has.
            QProcess saver;
            saver.start(receiptSaver(), {databaseArgument(dbs.back()->path()), QStringLiteral("1")});
            if (!saver.waitForFinished(30000) || saver.exitCode() != 0)
                throw std::runtime_error("test_voucher_saver could not save a receipt");
            base.receiptLines = db.scalar(QStringLiteral("SELECT count(*) FROM FzCw_Pzkmx")).toInt();
        }
        bases << base;
    }
    QList<int> killsOf(Modes.size(), 0);
    QList<int> operationsOf(Modes.size(), 0);
    QSet<QString> receiptNumbers;
    int halfWritten = 0;
    const QString program = QCoreApplication::applicationFilePath();
    for (int k = 0; k < kills; ++k) {
        const int m = k % int(Modes.size());
        const int sessions = serverSessions(dbs[m]->db());
        QProcess worker;
        if (Modes[m] == u"settlement")
            worker.start(receiptSaver(), {databaseArgument(dbs[m]->path()), QStringLiteral("1000000")});
        else
            worker.start(program, {QStringLiteral("--worker"), Modes[m], databaseArgument(dbs[m]->path()),
                                   QString::number(seed + unsigned(k))});
        QElapsedTimer ready;
        ready.start();
        QByteArray said;
        // Working once it says its first line: "ready", or the settlement worker's first number.
        while (!said.contains('\n') && ready.elapsed() < 30000 && worker.state() != QProcess::NotRunning) {
            worker.waitForReadyRead(100);
            said += worker.readAllStandardOutput();
        }
        if (!said.contains('\n')) {
            out << "worker " << Modes[m] << " never got ready: " << worker.readAllStandardError() << Qt::endl;
            return 2;
        }
        // Read while it works, so that it never waits on a full pipe when the kill comes.
        const qint64 moment = ready.elapsed() + qint64(rng() % 400);
        while (ready.elapsed() < moment && worker.state() != QProcess::NotRunning) {
            worker.waitForReadyRead(int(moment - ready.elapsed()));
            said += worker.readAllStandardOutput();
        }
        if (worker.state() == QProcess::NotRunning) {
            out << "worker " << Modes[m] << " ended by itself: " << worker.readAllStandardError() << Qt::endl;
            return 2;
        }
        worker.kill(); // SIGKILL
        // Waited for to the end (a killed worker surely ends), so that all it said is read.
        worker.waitForFinished(-1);
        said += worker.readAllStandardOutput();
        // On a server a COMMIT sent just before the kill is still carried out: the books are read
        // once the server has let go of the worker.
        if (!waitForServerSessions(dbs[m]->db(), sessions)) {
            out << "the server kept the killed " << Modes[m] << " worker's session" << Qt::endl;
            return 2;
        }
        operationsOf[m] += int(said.count('\n') - said.count("ready\n"));
        ++killsOf[m];
        auto db = openDatabase(dbs[m]->path());
        QStringList broken;
        if (m == 0)
            broken = checkApproval(*db);
        else if (m == 1)
            broken = checkSettlement(*db, bases[m], completeLines(said), receiptNumbers);
        else
            broken = checkClosing(*db, bases[m]);
        if (!broken.isEmpty()) {
            ++halfWritten;
            out << "kill " << k << " (" << Modes[m] << "): " << broken.join(QStringLiteral("; ")) << Qt::endl;
        }
    }
    out << "# kills " << kills;
    for (int m = 0; m < int(Modes.size()); ++m)
        out << ' ' << Modes[m] << ' ' << killsOf[m] << '/' << operationsOf[m];
    out << " half-written " << halfWritten << Qt::endl;
    return halfWritten == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args[1] == u"--worker" && Modes.contains(args[2]))
            return work(args[2], args[3], args[4].toUInt());
        if (args.size() == 2 || args.size() == 3)
            return drive(args[1].toInt(), args.size() == 3 ? args[2].toUInt() : 1);
    } catch (const DbError &e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    } catch (const std::exception &e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    QTextStream(stderr) << "usage: test_kill_poster KILLS [SEED]\n";
    return 2;
}
