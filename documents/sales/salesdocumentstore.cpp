/*
 * Reads a sales document's header status and writes its lines in Xs_xsdmx, keyed by the document
 * number XSDH. Any nonzero XSZT counts as approved, and replaceLines and deleteLines refuse such a
 * document. Each line write runs in one transaction and ends with MX_HWMC, which copies the
 * header's HWMC onto the lines inside that same transaction. stockNeeds pairs each goods item's
 * summed quantity with its on-hand stock.
 */
#include "documents/sales/salesdocumentstore.h"

#include "core/stockledgerreader.h"
#include "documents/lines/documentlinerepository.h"

namespace jxc {

std::optional<int> SalesDocumentStore::status(const QString &number) const
{
    // An invalid value stands for no header row, which gives nullopt rather than a status.
    const QVariant v = m_db.scalar(QStringLiteral("SELECT XSZT FROM Xs_xsd WHERE XSDH = ?"), {number});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

std::optional<QString> SalesDocumentStore::editRefusal(const QString &number) const
{
    // A number without a header reads as 0 and is not refused: XSZT 1 yields the message, while
    // XSZT 0 or no row yields nothing.
    if (status(number).value_or(0) != 0)
        return DocumentApproved::message();
    return std::nullopt;
}

void SalesDocumentStore::refuseApproved(const QString &number) const
{
    // Same rule as editRefusal, but it throws, so callers stop before anything is written.
    if (status(number).value_or(0) != 0)
        throw DocumentApproved();
}

void SalesDocumentStore::writeNewLines(const QString &code, const QString &number, const QList<DocumentLine> &lines)
{
    // Appends without the approval check that replaceLines and deleteLines make.
    Transaction tx(m_db);
    DocumentLineRepository(m_db).appendLines(code, number, lines);
    // Runs after the append so the new rows get the header's HWMC too.
    MX_HWMC(number);
    tx.commit();
}

void SalesDocumentStore::replaceLines(const QString &code, const QString &number, const QList<DocumentLine> &lines)
{
    Transaction tx(m_db);
    // Read inside the transaction: an approval that slipped in since the window checked it must
    // not be overwritten, or the posted document would be posted a second time later.
    refuseApproved(number);
    DocumentLineRepository lineRepo(m_db);
    // Delete then append leaves exactly the given lines, under the same transaction as the
    // approval check.
    lineRepo.deleteLines(code, number);
    lineRepo.appendLines(code, number, lines);
    MX_HWMC(number);
    tx.commit();
}

int SalesDocumentStore::deleteLines(const QString &number)
{
    Transaction tx(m_db);
    refuseApproved(number);
    // n is the number of removed lines, 0 when the document had none.
    const int n = m_db.exec(QStringLiteral("DELETE FROM Xs_xsdmx WHERE XSDH = ?"), {number});
    tx.commit();
    return n;
}

void SalesDocumentStore::MX_HWMC(const QString &number)
{
    // Every line's HWMC is overwritten by the header's. The EXISTS guard leaves lines whose number
    // has no header untouched; without it the subquery would set their HWMC to NULL.
    m_db.exec(QStringLiteral("UPDATE Xs_xsdmx SET HWMC = (SELECT h.HWMC FROM Xs_xsd h WHERE h.XSDH = Xs_xsdmx.XSDH) "
                             "WHERE XSDH = ? AND EXISTS (SELECT 1 FROM Xs_xsd h WHERE h.XSDH = Xs_xsdmx.XSDH)"),
              {number});
}

QList<SalesDocumentStore::StockNeed> SalesDocumentStore::stockNeeds(const QString &number) const
{
    // One row per goods code SPBH with SL summed: two lines of one goods item with 2 and 3 give a
    // single need of 5.
    const Rows rows = m_db.select(
        QStringLiteral("SELECT m.SPBH, SUM(m.SL) FROM Xs_xsdmx m WHERE m.XSDH = ? GROUP BY m.SPBH ORDER BY m.SPBH"),
        {number});
    const StockLedgerReader ledger(m_db);
    QList<StockNeed> needs;
    for (const Row &r : rows) {
        const QString goods = r.value(0).toString();
        // The on-hand stock is read from the ledger once per goods row.
        needs.append(StockNeed{goods, r.value(1).toDouble(), ledger.stock(goods, StockMeasure::OnHand)});
    }
    return needs;
}

} // namespace jxc
