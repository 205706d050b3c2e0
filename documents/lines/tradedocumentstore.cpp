#include "documents/lines/tradedocumentstore.h"

#include "core/recordchanged.h"
#include "core/sqldialect.h"
#include "core/stockledgerreader.h"
#include "documents/lines/documentlinerepository.h"

namespace jxc {

std::optional<int> TradeDocumentStore::status(const QString &number) const
{
    const QVariant v = m_db.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_kind.statusColumn, m_kind.headerTable, m_kind.key),
        {number});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

bool TradeDocumentStore::isTillDocument(const QString &number) const
{
    if (m_kind.postedMonthColumn.isEmpty())
        return false;
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 IS NOT NULL")
                           .arg(m_kind.headerTable, m_kind.key, m_kind.postedMonthColumn),
                       {number})
               .toInt() > 0;
}

std::optional<QString> TradeDocumentStore::editRefusal(const QString &number) const
{
    if (status(number).value_or(0) != 0)
        return DocumentApproved::message();
    return std::nullopt;
}

void TradeDocumentStore::refuseApproved(const QString &number) const
{
    if (status(number).value_or(0) != 0)
        throw DocumentApproved();
}

void TradeDocumentStore::writeNewLines(const QString &number, const QList<DocumentLine> &lines)
{
    Transaction tx(m_db);
    DocumentLineRepository(m_db).appendLines(m_kind.code, number, lines);
    copyHeaderLocation(number);
    tx.commit();
}

bool TradeDocumentStore::linesAsShown(const QString &number, const QList<DocumentLine> &shown) const
{
    const QList<DocumentLine> stored = DocumentLineRepository(m_db).loadLines(m_kind.code, number);
    if (stored.size() != shown.size())
        return false;
    // Line by line in the order shown, every figure and text of the document's own. A save
    // numbers the lines afresh in that order, so a save that changed nothing may renumber them:
    // the numbers (FLH) are left out, as are the goods' names and units, which are the goods
    // file's.
    const auto own = [](DocumentLine line) {
        line.FLH = 0;
        line.PartName.clear();
        line.PartUnit.clear();
        return line;
    };
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (!(own(stored[i]) == own(shown[i])))
            return false;
    }
    return true;
}

void TradeDocumentStore::replaceLines(const QString &number, const QList<DocumentLine> &shown,
                                      const QList<DocumentLine> &lines)
{
    Transaction tx(m_db);
    // Read inside the transaction: an approval that slipped in since the window checked it must
    // not be overwritten, or the posted document would be posted a second time later.
    refuseApproved(number);
    // Nor may lines another workstation stored since the window showed them.
    if (!linesAsShown(number, shown))
        throw RecordChanged();
    DocumentLineRepository lineRepo(m_db);
    lineRepo.deleteLines(m_kind.code, number);
    lineRepo.appendLines(m_kind.code, number, lines);
    copyHeaderLocation(number);
    tx.commit();
}

int TradeDocumentStore::deleteLines(const QString &number)
{
    Transaction tx(m_db);
    refuseApproved(number);
    const int n = DocumentLineRepository(m_db).deleteLines(m_kind.code, number);
    tx.commit();
    return n;
}

void TradeDocumentStore::copyHeaderLocation(const QString &number)
{
    // A correlated subquery instead of an UPDATE with a join: standard SQL that every engine runs.
    m_db.exec(QStringLiteral("UPDATE %1 SET HWMC = (SELECT h.HWMC FROM %2 h WHERE h.%3 = %1.%3) "
                             "WHERE %3 = ? AND EXISTS (SELECT 1 FROM %2 h WHERE h.%3 = %1.%3)")
                  .arg(m_kind.lineTable, m_kind.headerTable, m_kind.key),
              {number});
}

QList<TradeDocumentStore::StockNeed> TradeDocumentStore::stockNeeds(const QString &number) const
{
    // One statement for every goods code: the stock beside each sum. A line without a code asks
    // for the stock of '', the code its posting would write.
    const Rows rows = m_db.select(
        QStringLiteral("SELECT m.SPBH, SUM(m.SL), %1 FROM %2 m WHERE m.%3 = ? GROUP BY m.SPBH ORDER BY %4")
            .arg(StockLedgerReader::sumPerGoods(StockMeasure::OnHand, QStringLiteral("COALESCE(m.SPBH, '')")),
                 m_kind.lineTable, m_kind.key, SqlDialect::orderTerm(QStringLiteral("m.SPBH"))),
        {number});
    QList<StockNeed> needs;
    for (const Row &r : rows)
        needs.append(StockNeed{r.value(0).toString(), r.value(1).toDouble(), r.value(2).toDouble()});
    return needs;
}

} // namespace jxc
