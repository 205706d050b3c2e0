/*
 * Reads and writes the line grid's lookup data through one Database. Locations and packing methods
 * come from plain ordered selects. The layout and defaults rows are read through ShownRows so that
 * their saves can check them first. Goods and price memory are single-row reads mapped into
 * GoodsRecord and PriceMemoryRow. Both saves run in a Transaction, call refuseChanged before any
 * write, and only then update.
 */
#include "documents/lines/linegridrepository.h"

#include "core/valuehelpers.h"

namespace jxc {

LineGridRepository::LineGridRepository(Database &db) : m_db(db) {}

QStringList LineGridRepository::locations() const
{
    QStringList out;
    // Ordering by rowid keeps the rows in the order they were stored, not in name order.
    for (const Row &r : m_db.select(QStringLiteral("SELECT HWMC FROM kc_hwmc ORDER BY rowid")))
        out << r.value(0).toString();
    return out;
}

QStringList LineGridRepository::packings() const
{
    QStringList out;
    for (const Row &r : m_db.select(QStringLiteral("SELECT FHFS FROM FZFHFS ORDER BY FHFS")))
        out << r.value(0).toString();
    return out;
}

QList<ColumnLayout> LineGridRepository::layout(const QString &code, ShownRows *shown) const
{
    QList<ColumnLayout> out;
    // `shown` is handed on to ShownRows::select, so the rows read here are the ones
    // saveLayoutFlags checks against later.
    const Rows rows = ShownRows::select(m_db,
                                        QStringLiteral("SELECT LX, LM, LMMC, State, SHOW, ENTR, Width FROM SysFzLM "
                                                       "WHERE LX = ? ORDER BY LM"),
                                        {code}, shown);
    for (const Row &r : rows) {
        ColumnLayout c;
        c.LX = r.value(0).toString();
        c.LM = r.value(1).toInt();
        c.LMMC = r.value(2).toString();
        // The flags are stored as integers; any value other than 0 counts as set.
        c.State = r.value(3).toInt() != 0;
        c.SHOW = r.value(4).toInt() != 0;
        c.ENTR = r.value(5).toInt() != 0;
        c.Width = r.value(6).toInt();
        out << c;
    }
    return out;
}

QList<DocumentDefaultsRow> LineGridRepository::defaultsRows(const QString &code, ShownRows *shown) const
{
    QList<DocumentDefaultsRow> out;
    const Rows rows = ShownRows::select(
        m_db, QStringLiteral("SELECT CSMC, CsStr, CsInt, CsSing, CsBo FROM SysFzCs WHERE QZ = ? ORDER BY rowid"),
        {code}, shown);
    for (const Row &r : rows) {
        DocumentDefaultsRow d;
        d.CSMC = r.value(0).toString();
        // CsStr is kept as the stored QVariant rather than converted, so its stored type, null
        // included, reaches DocumentDefaultsRow.
        d.CsStr = r.value(1);
        d.CsInt = r.value(2).toInt();
        d.CsSing = r.value(3).toDouble();
        d.CsBo = r.value(4).toInt() != 0;
        out << d;
    }
    return out;
}

std::optional<GoodsRecord> LineGridRepository::goodsByCode(const QString &code) const
{
    // The key compares without letter case; the second term keeps only the exact code.
    const auto r = m_db.selectOne(QStringLiteral("SELECT PartNumber, PartName, PartUnit, SPYS, SPGG, JG1, JG2, JG3, "
                                                 "JG4, JG5, JG6, PartRate FROM BOMPM "
                                                 "WHERE PartNumber = ? AND PartNumber = ? COLLATE BINARY"),
                                  {code, code});
    if (!r)
        return std::nullopt;
    GoodsRecord g;
    g.PartNumber = r->value(0).toString();
    g.PartName = r->value(1).toString();
    g.PartUnit = r->value(2).toString();
    g.SPYS = r->value(3).toString();
    g.SPGG = r->value(4).toString();
    // Result columns 5 to 10 are JG1 to JG6, so price level L lands in JG[L - 1]; PartRate follows
    // at column 11.
    for (int k = 0; k < 6; ++k)
        g.JG[k] = Currency::fromDb(r->value(5 + k));
    g.PartRate = r->value(11).toDouble();
    return g;
}

std::optional<PriceMemoryRow> LineGridRepository::priceMemory(const QString &partner, const QString &goodsCode) const
{
    const auto r = m_db.selectOne(
        QStringLiteral("SELECT DJ, SAV, ZK, HSDJ FROM Xs_Khbj WHERE KHBH = ? AND SPBH = ? ORDER BY rowid LIMIT 1"),
        {partner, goodsCode});
    if (!r)
        return std::nullopt;
    PriceMemoryRow k;
    k.DJ = Currency::fromDb(r->value(0));
    k.SAV = r->value(1).toDouble();
    k.ZK = r->value(2).toDouble();
    // A price with tax of 0 beside a price that is not was never stored: the price is then
    // computed from the price before discount.
    const Currency hsdj = Currency::fromDb(r->value(3));
    if (!r->value(3).isNull() && (!hsdj.isZero() || k.DJ.isZero()))
        k.HSDJ = hsdj;
    return k;
}

void LineGridRepository::saveLayoutFlags(const QString &code, const QList<ColumnLayout> &rows, ShownRows &shown)
{
    Transaction tx(m_db);
    // The check comes before the first UPDATE, so a RecordChanged throw leaves every row
    // unwritten.
    shown.refuseChanged(m_db);
    for (const ColumnLayout &c : rows)
        m_db.exec(QStringLiteral("UPDATE SysFzLM SET SHOW = ?, ENTR = ? WHERE LX = ? AND LM = ?"),
                  {c.SHOW, c.ENTR, code, c.LM});
    // The rows are read again inside the transaction and moved into `shown` only after the commit
    // returns, so a failing commit leaves `shown` as it was.
    ShownRows stored = shown.readAgain(m_db);
    tx.commit();
    shown = std::move(stored);
}

DefaultsSaveResult LineGridRepository::saveDefaults(const QString &code, const DocumentDefaults &values,
                                                    const ShownRows &shown)
{
    DefaultsSaveResult result;
    Transaction tx(m_db);
    shown.refuseChanged(m_db);
    // exec returns the number of rows changed; since no row is added, priceRow is false when the
    // type has no "单价" row.
    result.priceRow =
        m_db.exec(QStringLiteral("UPDATE SysFzCs SET CsInt = ?, CsSing = ?, CsBo = ? "
                                 "WHERE QZ = ? AND CSMC = ?"),
                  {values.priceLevel, values.taxRate, values.pricesIncludeTax, code, QStringLiteral("单价")}) > 0;
    // An empty location is stored through NzStr as " ", and discountRow is false when the type has
    // no "折扣" row.
    result.discountRow = m_db.exec(QStringLiteral("UPDATE SysFzCs SET CsSing = ?, CsStr = ? WHERE QZ = ? AND CSMC = ?"),
                                   {values.discount, NzStr(values.location), code, QStringLiteral("折扣")}) > 0;
    tx.commit();
    return result;
}

} // namespace jxc
