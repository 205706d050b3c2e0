#include "period/stockrepair.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/sqldialect.h"
#include "documents/lines/clssh.h"
#include "documents/lines/documentkind.h"
#include "period/documentstatus.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace jxc {

const QString StockRepair::InvalidPeriod = u"当前会计期间无效，不能修正数据"_s;

namespace {

// The open rows of one location and goods become one row; their size, colour, batch and work
// order split is dropped.
const QString MergeOpeningSql =
    u"INSERT INTO Kc_kczz (QJ, HWMC, SPBH, QCSL, QCDJ, QCJE, FPSL) "
    "SELECT 0, HWMC, SPBH, ROUND(SUM(QCSL), 4), CAST(ROUND(AVG(QCDJ)) AS BIGINT), SUM(QCJE), ROUND(SUM(FPSL), 4) "
    "FROM Kc_kczz WHERE QJ = ? GROUP BY HWMC, SPBH"_s;

// Internal stock documents: receipts (kind 8) count whatever the line's own period; issues
// (kind 9) keep the line's period and only those of the open period (0) are booked.
struct InternalKind {
    int kind;
    int direction;
    const char *name;
    const char *period;
};
const InternalKind InternalKinds[] = {{8, 0, "内入", "0"}, {9, 1, "内出", "m.QJ"}};

// The lines each gathering statement counts, shared by the gathering and by postedLinesSelect(); the
// binds are the kind's value and the period's first and last day.
const QString InternalFrom = u"FROM Kc_DJ h INNER JOIN Kc_DJMX m ON h.KCDH = m.KCDH "
                             "WHERE h.DJZT = 1 AND h.DJLB = ? AND h.RQ BETWEEN ? AND ?"_s;

const QString InternalSql =
    u"INSERT INTO Kc_TempDJMX (QJ, RQ, SYH, DJLB, DJXZ, ZY, SPBH, FLH, KCDH, SPGG, SPYS, HWMC, SPPC, ZYDH, SL, DJ, "
    "JE, BZFS, JS, SJSL, HSDJ, SAV, SE, JSHJ, ZK, ZRJE, CBDJ, CBJE, JYSL, JYDJ, JYJE) "
    "SELECT %1, h.RQ, ?, ?, ?, m.ZY, m.SPBH, m.FLH, m.KCDH, m.SPGG, m.SPYS, m.HWMC, m.SPPC, m.ZYDH, m.SL, m.DJ, "
    "m.JE, m.BZFS, m.JS, m.SJSL, m.HSDJ, m.SAV, m.SE, m.JSHJ, m.ZK, m.ZRJE, m.CBDJ, m.CBJE, m.JYSL, m.JYDJ, m.JYJE "_s +
    InternalFrom + u" ORDER BY m.KCDH, "_s + SqlDialect::orderTerm(u"m.FLH"_s);

// Trade documents and work orders: the header's kind column picks receipts or returns, the
// partner's name (left joined, so a missing partner leaves it empty) goes into the memo.
struct TradeKind {
    int kind;
    int direction;
    QString name;
    QString header, lines, key, status, kindColumn;
    int kindValue;
    QString partners, partnerKey, partnerName;
    QString memoBefore, memoAfter;
    QString month{}; // the month a till document was posted into, where the header keeps it
};

// The tables and columns of a trade document kind, as the trade-document layer names them.
TradeKind ofDocument(const QString &code, int kind, int direction, const QString &name, const QString &before,
                     const QString &after)
{
    const DocumentKind &d = DocumentKind::of(code);
    return {kind,          direction,      name,         d.headerTable, d.lineTable,
            d.key,         d.statusColumn, d.kindColumn, d.kindValue,   d.partnerTable,
            d.partnerCode, d.partnerName,  before,       after,         d.postedMonthColumn};
}

const QList<TradeKind> &tradeKinds()
{
    static const QList<TradeKind> kinds = {
        ofDocument(u"JH"_s, 1, 0, u"进货"_s, u"从["_s, u"]进货"_s),
        ofDocument(u"JT"_s, 2, 1, u"进退"_s, u"从["_s, u"]进退"_s),
        ofDocument(u"XS"_s, 3, 1, u"销售"_s, u"销售给["_s, u"]"_s),
        ofDocument(u"XT"_s, 4, 0, u"销退"_s, u"从["_s, u"]销退"_s),
        // Work orders count their receipts of finished products (JHLB 1), memo as a purchase.
        {5, 0, u"制品入库"_s, u"Sc_zyd"_s, u"Sc_Zydmx"_s, u"JHDH"_s, u"JHZT"_s, u"JHLB"_s, 1, u"JcxxCS"_s, u"CSBH"_s,
         u"CSMC"_s, u"从["_s, u"]进货"_s},
    };
    return kinds;
}

// The lines a trade kind counts: those of the approved documents posted into the open month,
// the till's by the month they were posted into, the others by their date. Binds: the kind's
// value, the first and the last day.
QString tradeFrom(const TradeKind &k)
{
    const QString posted = postedInOpenMonth({k.header, k.status, u"KPRQ"_s, k.month}, u"h"_s);
    return u"FROM (%1 h INNER JOIN %2 m ON h.%3 = m.%3) LEFT JOIN %4 p ON h.%5 = p.%5 "
           "WHERE h.%6 = 1 AND h.%7 = ? AND %8"_s.arg(k.header, k.lines, k.key, k.partners, k.partnerKey, k.status,
                                                      k.kindColumn, posted);
}

// %1 the document number's column, %2 the partner's name column, %3 tradeFrom().
const QString TradeSql =
    u"INSERT INTO Kc_TempDJMX (RQ, SYH, ZY, DJLB, DJXZ, KCDH, FLH, SPBH, SL, BZFS, JS, SJSL, DJ, SAV, HSDJ, ZK, JE, "
    u"SE, "
    "JSHJ, ZRJE, HWMC, SPGG, SPYS, SPPC, ZYDH, CBDJ, CBJE) "
    "SELECT h.KPRQ, ?, ? || COALESCE(substr(p.%2, 1, 6), '') || ?, ?, ?, m.%1, m.FLH, m.SPBH, m.SL, m.BZFS, m.JS, "
    "m.SJSL, m.DJ, m.SAV, m.HSDJ, m.ZK, m.JE, m.SE, m.JSHJ, m.ZRJE, m.HWMC, m.SPGG, m.SPYS, m.SPPC, m.ZYDH, 0, 0 "
    "%3 ORDER BY m.%1, "_s +
    SqlDialect::orderTerm(u"m.FLH"_s);

// Transfers: out (kind 7) of kinds 0 and 1 at the header's location DCHW, in (kind 6) of kinds
// 0 and 2 at each line's location.
struct TransferKind {
    int kind;
    int direction;
    const char *name;
    const char *memo;
    const char *header;
    const char *lines;
    const char *location;
    int otherKind;
};
const TransferKind TransferKinds[] = {
    {7, 1, "调出", "]调拨出库", "kc_dbd", "Kc_Dbdmx", "h.DCHW", 1},
    {6, 0, "调入", "]调拨入库", "Kc_Drd", "Kc_DrdMX", "m.HWMC", 2},
};

const QString TransferFrom =
    u"FROM %1 h INNER JOIN %2 m ON h.KCDH = m.KCDH WHERE h.DJZT = 1 AND h.DJLB IN (0, ?) AND h.RQ BETWEEN ? AND ?"_s;

const QString TransferSql =
    u"INSERT INTO Kc_TempDJMX (RQ, SYH, ZY, DJLB, DJXZ, KCDH, SPBH, SL, DJ, JE, HWMC, SPYS, SPPC) "
    "SELECT h.RQ, ?, '[' || COALESCE(substr(h.DJLX, 1, 6), '') || ?, ?, ?, h.KCDH, m.SPBH, m.SL, m.DJ, m.JE, %3, "
    "m.SPYS, m.SPPC "_s +
    TransferFrom + u" ORDER BY h.KCDH, "_s + SqlDialect::orderTerm(u"m.FLH"_s);

// The gathered lines of the open period in one direction, per location and goods. A missing
// location or goods code counts as the empty text, as the ledger stores it; codes differing only
// in letter case are one, as the ledger's keys are, spelled as the smallest of them with letter
// case counting (plain text: a server's text column would compare without it and give any).
// Each line moves its quantity to four decimals, as posting moves it (a till keeps the quantity
// as typed): two sales of 0.12345 move 0.2470, not the 0.2469 of their sum.
const QString SumsSql = u"SELECT MIN(CAST(COALESCE(HWMC, '') AS TEXT)), MIN(CAST(COALESCE(SPBH, '') AS TEXT)), "
                        "ROUND(COALESCE(SUM(ROUND(SL, 4)), 0), 4), "
                        "SUM(JE) FROM Kc_TempDJMX WHERE QJ = 0 AND DJLB = ? "
                        "GROUP BY lower(COALESCE(HWMC, '')), lower(COALESCE(SPBH, ''))"_s;

enum class Movement { Receipt, Issue };

// Adds a movement to the open ledger row of a location and goods (no spec, colour, batch or
// work order), or inserts that row, through the ledger writer.
void bookMovement(Database &db, Movement movement, const QString &H, const QString &G, double sl, Currency je)
{
    // A null code binds as the ledger's empty text.
    const clsSH::LedgerKey key{.SPBH = G, .HWMC = H, .QJ = 0};
    clsSH writer(db);
    if (movement == Movement::Receipt)
        writer.postIn(key, sl, je);
    else
        writer.postOut(key, sl, je);
}

void bookSums(Database &db, Movement movement)
{
    const Rows sums = db.select(SumsSql, {movement == Movement::Issue ? 1 : 0});
    for (const Row &r : sums)
        bookMovement(db, movement, r.value(0).toString(), r.value(1).toString(), r.value(2).toDouble(),
                     Currency::fromRaw(r.value(3).toLongLong()));
}

} // namespace

StockRepair::StockRepair(AppState &state) : m_state(state) {}

PeriodOutcome StockRepair::SJXZ(const std::function<void(int)> &progress)
{
    auto step = [&progress](int value) {
        if (progress)
            progress(value);
    };
    PeriodOutcome outcome;
    Database &db = m_state.db();
    {
        Transaction tx(db);
        const auto days = PeriodSettings(db).openDays();
        if (!days) {
            outcome.refusal = InvalidPeriod;
            return outcome;
        }
        db.exec(u"DELETE FROM Kc_TempDJ"_s);
        db.exec(u"DELETE FROM Kc_TempDJMX"_s);
        // Rows parked by a run that failed cannot exist inside one transaction, but a file
        // written elsewhere might hold some: they would block the parking below.
        db.exec(u"DELETE FROM Kc_kczz WHERE QJ = ?"_s, {ParkedPeriod});
        db.exec(u"UPDATE Kc_kczz SET QJ = ? WHERE QJ = 0"_s, {ParkedPeriod});
        db.exec(MergeOpeningSql, {ParkedPeriod});
        db.exec(u"DELETE FROM Kc_kczz WHERE QJ = ?"_s, {ParkedPeriod});
        step(10);
        GetTempDj(db, days->first, days->second);
        // Issues first: a location and goods with both and no open row gets it from the issue.
        step(20);
        bookSums(db, Movement::Issue);
        step(60);
        bookSums(db, Movement::Receipt);
        tx.commit();
    }
    step(100);
    outcome.done = true;
    return outcome;
}

void StockRepair::GetTempDj(Database &db, const QDate &S, const QDate &E)
{
    if (!db.inTransaction())
        throw std::logic_error("StockRepair::GetTempDj must run inside the caller's transaction");
    for (const InternalKind &k : InternalKinds)
        db.exec(InternalSql.arg(QLatin1StringView(k.period)),
                {k.kind, k.direction, QString::fromUtf8(k.name), k.direction, S, E});
    for (const TradeKind &k : tradeKinds()) {
        const QString sql = TradeSql.arg(k.key, k.partnerName, tradeFrom(k));
        db.exec(sql, {k.kind, k.memoBefore, k.memoAfter, k.direction, k.name, k.kindValue, S, E});
    }
    for (const TransferKind &k : TransferKinds)
        db.exec(TransferSql.arg(QLatin1StringView(k.header), QLatin1StringView(k.lines), QLatin1StringView(k.location)),
                {k.kind, QString::fromUtf8(k.memo), k.direction, QString::fromUtf8(k.name), k.otherKind, S, E});
}

QString StockRepair::postedLinesSelect(const QDate &S, const QDate &E, QVariantList &binds)
{
    QStringList parts;
    // The location booked, the goods, the direction, the quantity as posting moves it and the
    // amount; then the lines' source, whose binds are the kind's value and the two days.
    auto add = [&](const QString &location, int direction, const QString &from, const QVariant &kindValue) {
        parts << u"SELECT %1 AS HWMC, m.SPBH AS SPBH, %2 AS DJLB, ROUND(m.SL, 4) AS SL, m.JE AS JE "_s.arg(
                     location, QString::number(direction)) +
                     from;
        binds << kindValue << S << E;
    };
    // The booking takes the gathered lines of period 0 only.
    for (const InternalKind &k : InternalKinds)
        add(u"m.HWMC"_s, k.direction, InternalFrom + u" AND %1 = 0"_s.arg(QLatin1StringView(k.period)), k.direction);
    for (const TradeKind &k : tradeKinds())
        add(u"m.HWMC"_s, k.direction, tradeFrom(k), k.kindValue);
    for (const TransferKind &k : TransferKinds)
        add(QString::fromLatin1(k.location), k.direction,
            TransferFrom.arg(QLatin1StringView(k.header), QLatin1StringView(k.lines)), k.otherKind);
    return parts.join(u" UNION ALL "_s);
}

void StockRepair::AddLc(Database &db, const QString &H, const QString &G, double sl, Currency je)
{
    bookMovement(db, Movement::Issue, H, G, sl, je);
}

void StockRepair::AddLr(Database &db, const QString &H, const QString &G, double sl, Currency je)
{
    bookMovement(db, Movement::Receipt, H, G, sl, je);
}

} // namespace jxc
