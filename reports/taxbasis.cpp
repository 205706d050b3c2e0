#include "reports/taxbasis.h"

#include "core/database.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

bool pricesIncludeTax(Database &db, const QString &type)
{
    const std::optional<Row> row =
        db.selectOne(u"SELECT CsBo FROM SysFzCs WHERE QZ = ? AND CSMC = ?"_s, {type, u"单价"_s});
    return row && row->value(0).toInt() != 0;
}

// Whether the line's `price` is the goods price `level` at the line's discount, a discount of 0
// meaning none as in the grid. Prices are held in ten-thousandths and each road the grid takes
// rounds to them once, or twice where it starts from a rounded price (a discount typed into a
// line priced with tax starts from the list price without tax, the memory from the price before
// the discount), so a price within one and a half ten-thousandths is that price.
QString isListPrice(const ReportFamily &f, const QString &price, const QString &level)
{
    const QString zk = f.line(u"ZK"_s);
    return u"ABS("_s + f.line(price) + u" - BOMPM."_s + level + u" * CASE WHEN "_s + zk + u" > 0 THEN "_s + zk +
           u" ELSE 100 END / 100.0) <= 1.5"_s;
}

} // namespace

TaxBasis TaxBasis::read(Database &db, const ReportFamily &family)
{
    return TaxBasis(pricesIncludeTax(db, family.billType), pricesIncludeTax(db, family.returnType));
}

QString TaxBasis::comparedAmount(const ReportFamily &family) const
{
    const auto column = [&family](bool withTax) { return family.line(withTax ? u"JSHJ"_s : u"JE"_s); };
    QString amount = u"CASE"_s;
    // The price without tax first: on a tax-free line both match and both amounts are one.
    for (const QString &level : family.pricedFrom)
        amount += u" WHEN "_s + isListPrice(family, u"DJ"_s, level) + u" THEN "_s + column(false) + u" WHEN "_s +
                  isListPrice(family, u"HSDJ"_s, level) + u" THEN "_s + column(true);
    // The line cannot tell: the type's setting as it is now.
    const QString fallback = m_bills == m_returns
                                 ? column(m_bills)
                                 : u"CASE WHEN "_s + family.header(family.returnColumn) + u" > 0 THEN "_s +
                                       column(m_returns) + u" ELSE "_s + column(m_bills) + u" END"_s;
    amount += u" ELSE "_s + fallback + u" END"_s;
    return family.signedValue(amount);
}

} // namespace jxc
