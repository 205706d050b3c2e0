#include "pos/tillsettlement.h"

#include "core/failuretext.h"
#include "core/numbering.h"
#include "core/valuehelpers.h"
#include "documents/lines/clssh.h"
#include "documents/lines/documentlinerepository.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

const QString SalesCode = u"XS"_s;

// Optional texts compare as the database sorts them: a missing one first.
int compareText(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return a->compare(*b, Qt::CaseInsensitive);
}

template <typename T> int compareValue(const T &a, const T &b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

QString TillSettlement::Location()
{
    return u"门店"_s;
}

QString TillSettlement::NoNumberText()
{
    return u"销售单编号不可用，不能结算"_s;
}

QString TillSettlement::failureText(const std::exception &error)
{
    const auto *db = dynamic_cast<const DbError *>(&error);
    if (db && db->kind() == DbErrorKind::Locked)
        return u"其他工作站正在使用数据库，结算未完成，请稍后再试。"_s;
    return stepFailureText(u"结算未完成，销售没有保存：\n"_s, error);
}

TillSaleHeader TillSettlement::header(const TillSnapshot &receipt, const QDate &today) const
{
    TillSaleHeader h;
    h.KHBH = receipt.Label_Card.isEmpty() ? u"001"_s : receipt.Label_Card;
    h.KPRQ = today;
    const Currency due = ValCur(receipt.Label_ZJJE);
    h.HKHJ = receipt.isReturn() ? -due : due;
    return h;
}

QList<DocumentLine> TillSettlement::lines(const TillSnapshot &receipt) const
{
    const bool returned = receipt.isReturn();
    QList<DocumentLine> out;
    out.reserve(receipt.lines.size());
    for (const ReceiptLine &r : receipt.lines) {
        // Spec and colour stay NULL, as on a document line left blank; a return negates only
        // the quantity and the amounts.
        DocumentLine l;
        l.SPBH = NzStr(r.PartNumber);
        l.HWMC = Location();
        l.ZK = Val(r.ZK);
        const double sl = Val(r.SL);
        l.SL = returned ? -sl : sl;
        l.DJ = TillReceipt::unitPrice(r, m_pricing);
        l.HSDJ = l.DJ;
        const Currency je = ValCur(r.JE);
        l.JE = returned ? -je : je;
        l.JSHJ = l.JE;
        out << l;
    }
    const QList<int> groups = lineGroups(out);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i].FLH = groups.at(i);
    return out;
}

QList<int> TillSettlement::lineGroups(const QList<DocumentLine> &lines)
{
    QList<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype ia, qsizetype ib) {
        const DocumentLine &a = lines.at(ia), &b = lines.at(ib);
        if (int c = a.SPBH.compare(b.SPBH, Qt::CaseInsensitive))
            return c < 0;
        if (int c = compareText(a.SPYS, b.SPYS))
            return c < 0;
        if (int c = compareValue(a.DJ, b.DJ))
            return c < 0;
        if (int c = compareValue(a.ZK, b.ZK))
            return c < 0;
        return compareText(a.SPGG, b.SPGG) < 0;
    });
    QList<int> groups(lines.size(), 0);
    int counter = 0;
    const DocumentLine *group = nullptr;
    for (qsizetype i : order) {
        const DocumentLine &l = lines.at(i);
        // The spec takes part in the sort only.
        if (!group || l.SPBH.compare(group->SPBH, Qt::CaseInsensitive) != 0 || compareText(l.SPYS, group->SPYS) != 0 ||
            l.DJ != group->DJ || l.ZK != group->ZK) {
            ++counter;
            group = &l;
        }
        groups[i] = counter;
    }
    return groups;
}

TillReceiptNumber TillSettlement::takeReceiptNumber(const QString &machine)
{
    TillReceiptNumber out;
    out.machine = machine;
    // The update comes first so that the row is locked before it is read: another till of the
    // same machine code waits and then takes the next number.
    if (m_db.exec(u"UPDATE XSPOS_SZ SET LSDH = LSDH + 1 WHERE LSQZ = ?"_s, {machine}) == 0)
        return out;
    const std::optional<Row> row = m_db.selectOne(u"SELECT LSQZ, LSDH FROM XSPOS_SZ WHERE LSQZ = ?"_s, {machine});
    if (!row)
        return out;
    out.machine = row->value(0).toString();
    out.number = out.machine.trimmed() + TillConfiguration::FormatBh(row->value(1).toLongLong(), 9, &out.overflow);
    return out;
}

std::optional<TillSale> TillSettlement::findStored(const TillSaleHeader &sent, const QList<DocumentLine> &rows,
                                                   bool *another) const
{
    if (another)
        *another = false;
    const std::optional<Row> row =
        m_db.selectOne(u"SELECT FPHM, KHBH, KPRQ, HKHJ, HWMC FROM Xs_xsd WHERE XSDH = ?"_s, {sent.XSDH});
    if (!row)
        return std::nullopt;
    // The number alone proves nothing: once the counter is set back, another workstation may
    // store a document under it. The till's sale holds what the till sent.
    bool same = row->value(0).toString() == sent.FPHM && row->value(1).toString() == sent.KHBH &&
                QDate::fromString(row->value(2).toString().left(10), Qt::ISODate) == sent.KPRQ &&
                Currency::fromDb(row->value(3)) == sent.HKHJ && row->value(4).toString() == Location();
    if (same) {
        QList<DocumentLine> sorted = rows;
        std::sort(sorted.begin(), sorted.end(),
                  [](const DocumentLine &a, const DocumentLine &b) { return a.FLH < b.FLH; });
        const Rows stored =
            m_db.select(u"SELECT SPBH, SL, JE FROM Xs_xsdmx WHERE XSDH = ? ORDER BY FLH"_s, {sent.XSDH});
        same = stored.size() == sorted.size();
        for (qsizetype i = 0; same && i < stored.size(); ++i) {
            const Row &r = stored.at(i);
            const DocumentLine &l = sorted.at(i);
            // Quantities as the ledger keeps them, to four decimals.
            same = r.value(0).toString().compare(l.SPBH, Qt::CaseInsensitive) == 0 &&
                   qRound64(r.value(1).toDouble() * 10000) == qRound64(l.SL * 10000) &&
                   Currency::fromDb(r.value(2)) == l.JE;
        }
    }
    if (!same) {
        if (another)
            *another = true;
        return std::nullopt;
    }
    TillSale sale{.XSDH = sent.XSDH, .receipt = {}, .storedBefore = true};
    sale.receipt.number = row->value(0).toString();
    return sale;
}

std::optional<TillSale> TillSettlement::storedSale(const TillSaleHeader &sent, const TillSnapshot &receipt,
                                                   Transaction::LockWait wait)
{
    try {
        Transaction tx(m_db, wait);
        return findStored(sent, lines(receipt));
    } catch (const DbError &e) {
        // Nothing is saved here: a connection still gone is said as for a read, never as a save
        // not done, which a cashier would take for the sale.
        if (e.kind() != DbErrorKind::ConnectionLost)
            throw;
        throw DbError(e.kind(), u"与数据库服务器的连接已断开"_s, e.detail());
    }
}

TillSale TillSettlement::SaveLsd(const TillSnapshot &receipt, const QDate &today)
{
    TillSaleHeader sent;
    return SaveLsd(receipt, today, sent);
}

TillSale TillSettlement::SaveLsd(const TillSnapshot &receipt, const QDate &today, TillSaleHeader &sent)
{
    const TillSaleHeader before = sent;
    const TillSaleHeader h = header(receipt, today);
    const QList<DocumentLine> rows = lines(receipt);

    if (!before.XSDH.isEmpty()) {
        sent = h;
        sent.XSDH = before.XSDH;
        Transaction tx(m_db);
        bool another = false;
        if (std::optional<TillSale> stored = findStored(before, rows, &another))
            return *stored;
        if (!another)
            return store(tx, sent, receipt.machine, rows);
        // Another document holds the number: the receipt was not stored, and goes under one of
        // its own.
    }

    // Taken on its own and committed at once: a failure below leaves the number spent, as a
    // document's number is. Without a proper number nothing can be stored.
    const NewBH taken = GetNewBH(m_db, SalesCode);
    if (taken.code.isEmpty() || taken.overflowed)
        throw TillSettleRefused(NoNumberText());
    sent = h;
    sent.XSDH = taken.code;
    Transaction tx(m_db);
    return store(tx, sent, receipt.machine, rows);
}

TillSale TillSettlement::store(Transaction &tx, TillSaleHeader &h, const QString &machine,
                               const QList<DocumentLine> &rows)
{
    const TillReceiptNumber number = takeReceiptNumber(machine);
    if (!number.overflow && number.number.size() <= OwnNumberWidth)
        h.FPHM = number.number;
    // Dated today, posted into the open month (QJ 0), which closing stamps with its code: the
    // two differ when the month is closed late or early.
    m_db.exec(u"INSERT INTO Xs_xsd (XSDH, XSZT, KHBH, XSLB, HWMC, KPRQ, FPHM, HKHJ, SKHJ, JSHJ, QJ) "
              u"VALUES (?, 1, ?, 0, ?, ?, ?, ?, 0, ?, 0)"_s,
              {h.XSDH, h.KHBH, Location(), h.KPRQ, h.FPHM.isEmpty() ? QVariant() : QVariant(h.FPHM),
               QVariant::fromValue(h.HKHJ), QVariant::fromValue(h.HKHJ)});
    DocumentLineRepository(m_db).appendLines(SalesCode, h.XSDH, rows);
    PostKc(m_db, rows);
    tx.commit();
    return {.XSDH = h.XSDH, .receipt = number};
}

void TillSettlement::PostKc(Database &db, const QList<DocumentLine> &lines)
{
    clsSH(db).postTillLines(lines);
}

} // namespace jxc
