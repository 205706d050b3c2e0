#pragma once

#include "reports/reportfamily.h"

#include <QString>

namespace jxc {

class Database;

// Which amount of a line list prices are compared with: the amount with tax (JSHJ) for a line
// priced with tax, the amount (JE) for one priced without, so that goods sold at their list price
// show no allowance and their tax never shows as a discount or a margin.
//
// A line tells its own basis: the grid prices it from a goods price G at the discount ZK, and
// G × ZK ÷ 100 is its price with tax (HSDJ) where the type's prices included tax, its price (DJ)
// where they did not; the customer price memory gives a line back the prices of the line it
// remembers, so those tell the same. The prices matched are the family's `pricedFrom`, its own
// first. A figure thus never changes because the setting changed after the line was entered.
// Only a line whose prices match none (typed by hand, made whole by 分销系统, priced at another
// level, or its goods' price changed since) falls back to the document type's "单价" setting
// (SysFzCs.CsBo) as it is when the report runs: nothing else tells how it was priced.
class TaxBasis {
public:
    // The fallback: neither type's prices include tax.
    TaxBasis() = default;
    TaxBasis(bool bills, bool returns) : m_bills(bills), m_returns(returns) {}

    // The fallback as the bills' and the returns' types say now; a type without its row counts
    // as without tax. Throws DbError.
    static TaxBasis read(Database &db, const ReportFamily &family);

    // The line amount that list price × quantity is compared with, negated on returns, over the
    // line's DJ, HSDJ, ZK, JE and JSHJ and the goods' prices (BOMPM joined to the line).
    QString comparedAmount(const ReportFamily &family) const;

private:
    bool m_bills = false;
    bool m_returns = false;
};

} // namespace jxc
