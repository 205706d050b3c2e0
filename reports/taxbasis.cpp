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

} // namespace

TaxBasis TaxBasis::read(Database &db, const ReportFamily &family)
{
    return TaxBasis(pricesIncludeTax(db, family.billType), pricesIncludeTax(db, family.returnType));
}

QString TaxBasis::comparedAmount(const ReportFamily &family) const
{
    const auto column = [&family](bool withTax) { return family.line(withTax ? u"JSHJ"_s : u"JE"_s); };
    return u"CASE WHEN "_s + family.header(family.returnColumn) + u" > 0 THEN -("_s + column(m_returns) +
           u") ELSE ("_s + column(m_bills) + u") END"_s;
}

} // namespace jxc
