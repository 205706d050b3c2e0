#pragma once

#include "reports/reportfamily.h"

#include <QString>

namespace jxc {

class Database;

// Whether the prices of a family's documents include tax, by document type: the "单价" defaults
// row (SysFzCs.CsBo) of the bills' type and of the returns' type. A report compares list prices
// with the line amount of the same basis, so that a goods sold at its list price shows no
// allowance and its tax never shows as a discount or a margin.
class TaxBasis {
public:
    // Neither includes tax: the amount without tax (JE) is compared.
    TaxBasis() = default;
    TaxBasis(bool bills, bool returns) : m_bills(bills), m_returns(returns) {}

    // The basis as the document types say now; a type without its row counts as without tax.
    // Throws DbError.
    static TaxBasis read(Database &db, const ReportFamily &family);

    // The line amount that list price × quantity is compared with, negated on returns: JSHJ
    // where the type's prices include tax, else JE.
    QString comparedAmount(const ReportFamily &family) const;

private:
    bool m_bills = false;
    bool m_returns = false;
};

} // namespace jxc
