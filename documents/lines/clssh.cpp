#include "documents/lines/clssh.h"

#include "core/appstate.h"
#include "core/currency.h"
#include "core/sqldialect.h"
#include "core/valuehelpers.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/documentlinerepository.h"
#include "documents/lines/voucherstore.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace jxc {

namespace {

// One row per line, the header's fields beside the line's, in goods-code order. The partner's
// code, name and the staff name carry the same labels for every kind so that the voucher step
// reads them alike.
QString rowsSql(const DocumentKind &k)
{
    return QStringLiteral("SELECT h.KPRQ AS KPRQ, h.GZBH AS GZBH, h.%1 AS JBRY, h.BMMC AS BMMC, h.HWMC AS HWMC, "
                          "h.JSHJ AS JSJE, h.%2 AS KHBH, p.%3 AS KHMC, m.SPBH AS SPBH, m.SL AS SL, m.JE AS JE, "
                          "m.SPGG AS SPGG, m.SPYS AS SPYS, m.SPPC AS SPPC, m.ZYDH AS ZYDH "
                          "FROM (%4 h INNER JOIN %5 m ON h.%6 = m.%6) LEFT JOIN %7 p ON h.%2 = p.%2 "
                          "WHERE m.%6 = ? ORDER BY %8, %9")
        .arg(k.staffName, k.partnerCode, k.partnerName, k.headerTable, k.lineTable, k.key, k.partnerTable,
             SqlDialect::orderTerm(QStringLiteral("m.SPBH")), SqlDialect::orderTerm(QStringLiteral("m.FLH")));
}

// One movement of a ledger row in one statement: a missing row is inserted with it; on a row of
// the same key (matched as the key is, without letter case) the sums grow by it and the other
// columns become it, as an update of that row would do. The movement is one row of bound values
// or, given `source`, the rows of that SELECT (each of another key).
QString ledgerWrite(const QStringList &sums, const QStringList &sets, const QString &source = QString())
{
    QStringList columns{QStringLiteral("QJ"),   QStringLiteral("SPBH"), QStringLiteral("HWMC"), QStringLiteral("SPGG"),
                        QStringLiteral("SPYS"), QStringLiteral("SPPC"), QStringLiteral("ZYDH")};
    const QString key = columns.join(QStringLiteral(", "));
    QStringList updates;
    // Quantities are kept to four decimals, as every posted quantity is: the sum is rounded
    // again so that binary fractions do not drift (0.75 + 3.3333 - 3.3333 would not give 0.75
    // back) and a reversal restores the row exactly. Amounts are exact.
    for (const QString &c : sums) {
        columns.append(c);
        updates.append(c.endsWith(u"SL") ? QStringLiteral("%1 = ROUND(Kc_kczz.%1 + excluded.%1, 4)").arg(c)
                                         : QStringLiteral("%1 = Kc_kczz.%1 + excluded.%1").arg(c));
    }
    for (const QString &c : sets) {
        columns.append(c);
        updates.append(QStringLiteral("%1 = excluded.%1").arg(c));
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO Kc_kczz (%1) %2 ON CONFLICT (%3) DO UPDATE SET %4")
        .arg(columns.join(QStringLiteral(", ")),
             source.isEmpty() ? QStringLiteral("VALUES (%1)").arg(marks.join(QStringLiteral(", "))) : source, key,
             updates.join(QStringLiteral(", ")));
}

// A whole document's movement of the ledger in one statement, the same as posting its lines one
// by one in posting order (goods code, then line number): the lines are grouped by the row they
// move (the key matched as the ledger matches it, without letter case, a NULL part as ''), each
// row moves once by the sum of its group, a row a group inserts is spelled as the group's first
// line, and new rows are written in the order of those first lines. Quantities are summed as
// whole ten-thousandths, which is exact, and moved as one four-decimal figure: for lines already
// stored to four decimals (checked before this form is used) that is the figure the line-by-line
// rounding reaches. Bound: the quantity's and the amount's sign (+10000/-10000, +1/-1), the number.
QString documentWrite(const DocumentKind &k, bool incoming)
{
    const QString group = QStringLiteral("COALESCE(m.SPBH, '') COLLATE NOCASE, COALESCE(m.SPGG, '') COLLATE NOCASE, "
                                         "COALESCE(m.SPYS, '') COLLATE NOCASE, COALESCE(m.SPPC, '') COLLATE NOCASE, "
                                         "COALESCE(m.ZYDH, '') COLLATE NOCASE");
    const QString source =
        QStringLiteral("SELECT 0, SPBH, HWMC, SPGG, SPYS, SPPC, ZYDH, units / 10000.0%1 "
                       "FROM (SELECT COALESCE(m.SPBH, '') AS SPBH, COALESCE(h.HWMC, '') AS HWMC, "
                       "COALESCE(m.SPGG, '') AS SPGG, COALESCE(m.SPYS, '') AS SPYS, COALESCE(m.SPPC, '') AS SPPC, "
                       "COALESCE(m.ZYDH, '') AS ZYDH, m.SPBH AS line_code, m.FLH AS line_no, "
                       "ROW_NUMBER() OVER (PARTITION BY %2 ORDER BY %3, %4) AS line_rank, "
                       "SUM(CAST(ROUND(COALESCE(m.SL, 0) * ?) AS BIGINT)) OVER (PARTITION BY %2) AS units, "
                       "SUM(COALESCE(m.JE, 0)) OVER (PARTITION BY %2) * ? AS amount "
                       "FROM %5 h INNER JOIN %6 m ON h.%7 = m.%7 WHERE m.%7 = ?) d "
                       "WHERE line_rank = 1 ORDER BY %8, %9")
            .arg(incoming ? QStringLiteral(", amount") : QString(), group,
                 SqlDialect::orderTerm(QStringLiteral("m.SPBH")), SqlDialect::orderTerm(QStringLiteral("m.FLH")),
                 k.headerTable, k.lineTable, k.key, SqlDialect::orderTerm(QStringLiteral("line_code COLLATE NOCASE")),
                 SqlDialect::orderTerm(QStringLiteral("line_no")));
    return incoming ? ledgerWrite({QStringLiteral("LRSL"), QStringLiteral("LRJE")}, {}, source)
                    : ledgerWrite({QStringLiteral("LCSL")}, {}, source);
}

// Whether every line's quantity is stored as it posts (four decimals, within a range where sums
// of ten-thousandths and the ledger's rounding agree) and every amount is whole ten-thousandths:
// then posting the document whole writes exactly what posting line by line writes.
bool postsWhole(const Rows &rows)
{
    for (const Row &row : rows) {
        const QVariant sl = row.value(QStringLiteral("SL"));
        const QVariant je = row.value(QStringLiteral("JE"));
        if (!sl.isNull()) {
            const int type = sl.metaType().id();
            if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
                return false;
            const double stored = sl.toDouble();
            if (stored != clsSH::postedQuantity(sl) || !(std::abs(stored) < 1e9))
                return false;
        }
        if (!je.isNull()) {
            // A whole number (a server's driver gives the money columns as text).
            bool whole = false;
            if (je.metaType().id() != QMetaType::Double)
                je.toLongLong(&whole);
            if (!whole)
                return false;
        }
    }
    return true;
}

const QString InSql = ledgerWrite({QStringLiteral("LRSL"), QStringLiteral("LRJE")}, {});
const QString OutSql = ledgerWrite({QStringLiteral("LCSL")}, {});
const QString OutAmountSql = ledgerWrite({QStringLiteral("LCSL"), QStringLiteral("LCJE")}, {});
const QString SaleSql = ledgerWrite({QStringLiteral("LCSL"), QStringLiteral("LCJE")}, {QStringLiteral("LCDJ")});

// A key part as the ledger stores it: NULL becomes '' so that it matches the row it made before.
QString keyPart(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("");
    return value.toString();
}

// The first `count` characters, never cutting a character written as a surrogate pair.
QString firstCharacters(const QString &text, int count)
{
    qsizetype end = 0;
    for (int n = 0; n < count && end < text.size(); ++n) {
        if (text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate())
            end += 2;
        else
            end += 1;
    }
    return text.left(end);
}

// A stored date ("YYYY-MM-DD", possibly followed by a time) as the day alone.
QDate dayOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The open-period row a document line moves. The location is always the header's: the lines
// get it copied only on approval.
clsSH::LedgerKey documentKey(const Row &row)
{
    return {.SPBH = keyPart(row.value(QStringLiteral("SPBH"))),
            .HWMC = keyPart(row.value(QStringLiteral("HWMC"))),
            .SPGG = keyPart(row.value(QStringLiteral("SPGG"))),
            .SPYS = keyPart(row.value(QStringLiteral("SPYS"))),
            .SPPC = keyPart(row.value(QStringLiteral("SPPC"))),
            .ZYDH = keyPart(row.value(QStringLiteral("ZYDH"))),
            .QJ = 0};
}

QVariantList keyParams(const clsSH::LedgerKey &key)
{
    // A null text binds as '', as every key part is stored.
    return {key.QJ, key.SPBH, key.HWMC, key.SPGG, key.SPYS, key.SPPC, key.ZYDH};
}

void requireTransaction(const Database &db)
{
    if (!db.inTransaction())
        throw std::logic_error("ledger rows are written inside the caller's transaction");
}

} // namespace

clsSH::clsSH(Database &db) : m_db(db) {}

double clsSH::postedQuantity(const QVariant &sl)
{
    return NzSng(sl);
}

void clsSH::SH(const QString &LX, bool Bo_SH, const QString &DH)
{
    const Rows rows = documentRows(LX, DH);
    // A document without lines changes nothing, its old voucher included.
    if (rows.isEmpty())
        return;
    // A failed ledger or voucher write fails the whole document: no change needs a savepoint.
    UnguardedChanges whole(m_db);
    postLedger(rows, LX, Bo_SH, DH);
    SHPzk(rows.first(), LX, Bo_SH, DH);
}

void clsSH::postStock(const QString &LX, const QString &DH)
{
    const Rows rows = documentRows(LX, DH);
    if (rows.isEmpty())
        return;
    UnguardedChanges whole(m_db);
    postLedger(rows, LX, true, DH);
}

void clsSH::postTillLines(const QList<DocumentLine> &lines, bool Bo_SH)
{
    requireTransaction(m_db);
    QList<const DocumentLine *> byGoods;
    for (const DocumentLine &l : lines)
        byGoods << &l;
    std::stable_sort(byGoods.begin(), byGoods.end(), [](const DocumentLine *a, const DocumentLine *b) {
        return a->SPBH.compare(b->SPBH, Qt::CaseInsensitive) < 0;
    });
    for (const DocumentLine *l : byGoods) {
        // The till addresses stock by goods and location alone. Of several open-period rows of
        // one goods at the location, the first by spec, colour, batch and work order takes the
        // movement, so it is counted once; without one, a row is made with those parts ''.
        LedgerKey key;
        key.SPBH = l->SPBH;
        key.HWMC = l->HWMC;
        const Currency amount = Bo_SH ? l->JE : -l->JE;
        const std::optional<Row> row = m_db.selectOne(
            QStringLiteral("SELECT SPGG, SPYS, SPPC, ZYDH, LCJE FROM Kc_kczz WHERE QJ = 0 AND HWMC = ? AND SPBH = ? "
                           "ORDER BY SPGG, SPYS, SPPC, ZYDH"),
            {l->HWMC, l->SPBH});
        if (row) {
            key.SPGG = row->value(0).toString();
            key.SPYS = row->value(1).toString();
            key.SPPC = row->value(2).toString();
            key.ZYDH = row->value(3).toString();
            // The row's out amount must still hold once the sale is added: past the range it is
            // refused as that (CurrencyOverflow), not as whatever the engine makes of it. Read
            // under the write lock, so no other sale moves it meanwhile.
            [[maybe_unused]] const Currency total = Currency::fromDb(row->value(4)) + amount;
        } else {
            key.SPGG = l->SPGG.value_or(QString());
            key.SPYS = l->SPYS.value_or(QString());
            key.SPPC = l->SPPC;
            key.ZYDH = l->ZYDH;
        }
        const double quantity = postedQuantity(l->SL);
        if (Bo_SH)
            postSale(key, quantity, amount, l->DJ);
        else
            postOut(key, -quantity, amount);
    }
}

void clsSH::postAsTill(bool Bo_SH, const QString &DH)
{
    requireTransaction(m_db);
    // A failed row fails the whole document: no row needs a savepoint.
    UnguardedChanges whole(m_db);
    postTillLines(DocumentLineRepository(m_db).loadLines(QStringLiteral("XS"), DH), Bo_SH);
}

Rows clsSH::documentRows(const QString &LX, const QString &DH)
{
    const DocumentKind *kind = DocumentKind::find(LX);
    if (!kind)
        return {};
    // Statements run one by one; only the caller's transaction keeps a failure part-way from
    // leaving half a document posted.
    if (!m_db.inTransaction())
        throw std::logic_error("clsSH::SH must run inside the caller's transaction");
    return m_db.select(rowsSql(*kind), {DH});
}

void clsSH::postLedger(const Rows &rows, const QString &LX, bool Bo_SH, const QString &DH)
{
    const bool incoming = LX == QLatin1String("XT") || LX == QLatin1String("JH");
    if (inOneStatement(m_form, m_db, rows.size()) && postsWhole(rows)) {
        m_db.exec(documentWrite(DocumentKind::of(LX), incoming), {Bo_SH ? 10000 : -10000, Bo_SH ? 1 : -1, DH});
    } else {
        for (const Row &row : rows) {
            if (incoming)
                KczzLr(row, Bo_SH);
            else
                KczzLc(row, Bo_SH);
        }
    }
}

void clsSH::KczzLr(const Row &row, bool Bo_SH)
{
    // Both the update and the insert move the four-decimal quantity, so a reversal takes back
    // exactly what the approval added, whichever statement each of them ran.
    const double sl = postedQuantity(row.value(QStringLiteral("SL")));
    const Currency je = Currency::fromDb(row.value(QStringLiteral("JE")));
    postIn(documentKey(row), Bo_SH ? sl : -sl, Bo_SH ? je : -je);
}

void clsSH::KczzLc(const Row &row, bool Bo_SH)
{
    // Outgoing stock moves the quantity only; the issued amount stays as other writers left it.
    const double sl = postedQuantity(row.value(QStringLiteral("SL")));
    postOut(documentKey(row), Bo_SH ? sl : -sl);
}

void clsSH::postIn(const LedgerKey &key, double quantity, Currency amount)
{
    requireTransaction(m_db);
    m_db.exec(InSql, keyParams(key) + QVariantList{quantity, QVariant::fromValue(amount)});
}

void clsSH::postOut(const LedgerKey &key, double quantity)
{
    requireTransaction(m_db);
    m_db.exec(OutSql, keyParams(key) + QVariantList{quantity});
}

void clsSH::postOut(const LedgerKey &key, double quantity, Currency amount)
{
    requireTransaction(m_db);
    m_db.exec(OutAmountSql, keyParams(key) + QVariantList{quantity, QVariant::fromValue(amount)});
}

void clsSH::postSale(const LedgerKey &key, double quantity, Currency amount, Currency price)
{
    requireTransaction(m_db);
    m_db.exec(SaleSql,
              keyParams(key) + QVariantList{quantity, QVariant::fromValue(amount), QVariant::fromValue(price)});
}

void clsSH::SHPzk(const Row &first, const QString &LX, bool Bo_SH, const QString &DH)
{
    VoucherStore vouchers(m_db);
    vouchers.removeWithin(DH);
    if (!Bo_SH)
        return;

    const QString name = firstCharacters(keyPart(first.value(QStringLiteral("KHMC"))), 6);
    QString type, side, memo;
    if (LX == QLatin1String("XS")) {
        type = QStringLiteral("销售单");
        side = QStringLiteral("应收凭证");
        memo = QStringLiteral("销售给[") + name + QStringLiteral("]");
    } else if (LX == QLatin1String("XT")) {
        type = QStringLiteral("销退单");
        side = QStringLiteral("应收凭证");
        memo = QStringLiteral("[") + name + QStringLiteral("]退货");
    } else if (LX == QLatin1String("JH")) {
        type = QStringLiteral("进货单");
        side = QStringLiteral("应付凭证");
        memo = QStringLiteral("从[") + name + QStringLiteral("]进货");
    } else {
        type = QStringLiteral("进退单");
        side = QStringLiteral("应付凭证");
        memo = QStringLiteral("退货给[") + name + QStringLiteral("]");
    }

    // The receivable side carries the total as credit, the payable side as debit.
    const Currency total = Currency::fromDb(first.value(QStringLiteral("JSJE")));
    const bool customerSide = LX == QLatin1String("XS") || LX == QLatin1String("XT");
    const Currency debit = customerSide ? Currency() : total;
    const Currency credit = customerSide ? total : Currency();

    vouchers.insert({.SYH = DH,
                     .PZLX = type,
                     .PZXZ = side,
                     .RQ = dayOf(first.value(QStringLiteral("KPRQ"))),
                     .JSFS = QStringLiteral(""), // the statements compare it, so never NULL
                     .JSPH = DH,
                     .YWDH = DH,
                     .KHBH = NzStr(first.value(QStringLiteral("KHBH"))),
                     .GZBH = NzStr(first.value(QStringLiteral("GZBH"))),
                     .JBRY = NzStr(first.value(QStringLiteral("JBRY"))),
                     .BMMC = NzStr(first.value(QStringLiteral("BMMC"))),
                     .SH = true,
                     .PZZY = memo,
                     .JFHJ = debit,
                     .DFHJ = credit});
}

clsSH &Cls_SH(AppState &app)
{
    if (!app.Cls_SH)
        app.Cls_SH = std::make_shared<clsSH>(app.db());
    return *app.Cls_SH;
}

} // namespace jxc
