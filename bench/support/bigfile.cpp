/*
 * Builds the large shared fixture for the window benchmarks, plus some process helpers. BigFile
 * makes a TempApp on the chosen engine and sets the System user's password. It fills BigGoods
 * goods with three stock rows each, one customer, the sales settings and the requested number of
 * five-line sales bills, then settles the data and runs Ini_SysXx on the state. sharedBigFile
 * keeps one BigFile per engine for the life of the program. ModalGuard closes modal dialogs and
 * records their text. The memory helpers read and reset the process's peak resident size.
 */
#include "support/bigfile.h"

#include "core/passwordhash.h"
#include "core/settingscache.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace jxc::bench {

namespace {

// Counts from 0 up to the bound parameter, so a bound of BigGoods - 1 yields BigGoods rows.
const QString Numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

} // namespace

BigFile::BigFile(int bills, Engine engine)
{
    {
        // The scope only has to cover creating the TempApp; everything after it uses that
        // TempApp's connection.
        EngineScope scope(engine);
        if (!scope.ready())
            throw DbError(DbErrorKind::NotOpen, scope.why());
        m_app = std::make_unique<test::TempApp>();
    }
    Database &d = db();
    // Stores the hash of BigPassword for System, so a login with BigPassword is checked against a
    // real hash.
    d.exec(QStringLiteral("UPDATE FZUSE SET \"KEY\" = ? WHERE USENAME = ?"),
           {PasswordHash::hash(BigPassword), QStringLiteral("System")});
    Transaction tx(d);
    const QString code = codeExpr(QStringLiteral("G"), 6, QStringLiteral("i"));
    d.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, SPLB, JG1) ") + Numbers +
               QStringLiteral("SELECT %1, '商品' || i, '个', '食品', 10000 + i * 100 FROM n").arg(code),
           {BigGoods - 1});
    // Each triple fills QJ, HWMC, QCSL and LRSL, while the code goes to SPBH and i % 3 goes to
    // LCSL, so every goods gets three stock rows, 3 × BigGoods in all.
    for (const char *row : {"0, '仓库', 10, 5", "0, '门店', 0, 2", "202611, '仓库', 7, 0"})
        d.exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, HWMC, QCSL, LRSL, SPBH, LCSL) ") + Numbers +
                   QStringLiteral("SELECT %1, %2, i % 3 FROM n").arg(QLatin1String(row), code),
               {BigGoods - 1});
    d.exec(QStringLiteral("INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K01', '华联商厦')"));
    d.exec(QStringLiteral("UPDATE SysFzCs SET CsInt = 1, CsSing = 13, CsBo = 0 WHERE QZ = 'XS' AND CSMC = '单价'"));
    d.exec(QStringLiteral("UPDATE SysFzCs SET CsSing = 100, CsStr = '仓库' WHERE QZ = 'XS' AND CSMC = '折扣'"));
    for (int b = 1; b <= bills; ++b) {
        // Bill numbers are XS followed by seven zero-padded digits; b = 12 gives XS0000012.
        const QString number = QStringLiteral("XS%1").arg(b, 7, 10, QLatin1Char('0'));
        d.exec(QStringLiteral("INSERT INTO Xs_xsd (XSDH, HWMC, KHBH, KPRQ, HKHJ, SKHJ, JSHJ) "
                              "VALUES (?, '仓库', 'K01', '2026-12-05', 5000000, 650000, 5650000)"),
               {number});
        // Line l of bill b takes goods (b * 977 + l * 131) % BigGoods; for b = 1 and l = 1 that is
        // 1108, giving G001108 while BigGoods exceeds 1108.
        for (int l = 1; l <= 5; ++l)
            d.exec(QStringLiteral("INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, SPPC, BZFS, ZYDH, HWMC, SL, SJSL, DJ, SAV, "
                                  "HSDJ, ZK, JE, SE, JSHJ) VALUES (?, ?, ?, ' ', ' ', ' ', '仓库', 1, 1, 1000000, 13, "
                                  "1130000, 100, 1000000, 130000, 1130000)"),
                   {number, l, QStringLiteral("G%1").arg((b * 977 + l * 131) % BigGoods, 6, 10, QLatin1Char('0'))});
    }
    // Sets the XS BHZ to bills, the number of bills just made.
    d.exec(QStringLiteral("UPDATE SysFzBh SET BHZ = ? WHERE QZ = 'XS'"), {bills});
    tx.commit();
    settleAfterLoad(d);
    Ini_SysXx(state());
}

BigFile::~BigFile() = default;

AppState &BigFile::state()
{
    return m_app->state();
}

BigFile &sharedBigFile(Engine engine)
{
    // One slot per Engine value, indexed by its integer. Each BigFile is built on the first
    // request with 20 bills and never freed.
    static BigFile *files[2] = {};
    BigFile *&file = files[int(engine)];
    if (!file)
        file = new BigFile(20, engine);
    return *file;
}

ModalGuard::ModalGuard() : m_timer(new QTimer)
{
    m_timer->setInterval(20);
    // Every 20 ms, while events are processed, a visible modal widget is recorded, by its text for
    // a message box and otherwise by its window title, each followed by a newline. The widget is
    // then closed so the benchmark carries on.
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            m_seen += box->text() + u'\n';
        else
            m_seen += modal->windowTitle() + u'\n';
        modal->close();
    });
    m_timer->start();
}

ModalGuard::~ModalGuard()
{
    // Deleting the timer stops it, so the lambda that captures this never runs after the guard is
    // gone.
    delete m_timer;
}

void makeWithoutRowidCopy(Database &db, const QString &table, const QString &copy)
{
    QString create =
        db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
            .toString();
    // Expects the stored statement to begin with exactly "CREATE TABLE " plus the table name,
    // which is renamed to copy before WITHOUT ROWID is appended.
    create.replace(QStringLiteral("CREATE TABLE ") + table, QStringLiteral("CREATE TABLE ") + copy);
    db.exec(create + QStringLiteral(" WITHOUT ROWID"));
    // SELECT * copies the columns in the original order, which the copy's CREATE statement shares.
    db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(copy, table));
}

double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // VmHWM is given in kB, so dividing by 1024 gives MiB. The function returns 0 when the file or
    // the line is absent.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs resets the peak resident size to the current one. The function
    // returns false when the file cannot be opened or the one-byte write fails.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace jxc::bench
