#pragma once

#include "core/database.h"
#include "reports/linesentry.h"
#include "reports/reportkind.h"
#include "reports/taxbasis.h"

#include <optional>

namespace jxc {

// What a statistics column shows of its goods row, and whether the "合计" row sums it.
enum class StatisticsField {
    Code,          // the goods code (or prefix) and a blank; "合计" on the total row
    Name,          // the goods name and a blank
    Unit,          // the unit and a blank
    Quantity,      // the signed quantity; summed
    UnitPrice,     // the plain average of the lines' unit prices, returns unsigned
    ListPrice,     // the goods' list price (JG5)
    ActualPrice,   // booked amount ÷ quantity; "0.00" when the quantity shows 0
    Price,         // the goods' selling price (JG1)
    CostPrice,     // the goods' purchase price (JG2)
    ListAmount,    // Σ signed quantity × JG5; summed
    Amount,        // the booked amount (JE); summed
    PriceAmount,   // Σ signed quantity × JG1; summed
    CostAmount,    // Σ signed quantity × JG2; summed
    ListAllowance, // list amount − booked amount, 0 without a list amount; summed
    Allowance,     // JG1 × quantity − booked amount; summed
    Margin,        // booked amount − JG2 × quantity; summed
};

struct StatisticsColumn {
    ReportColumn column;
    StatisticsField field;
};

// A statistics kind (IniGrid_Tj, Brush_Tj): one row per goods code, or code prefix under BO_FL,
// in code order, then one "合计" row; no subtotals, whatever the "小计" box says. Its columns
// name what each shows; cost columns follow the family's cost-cell rule.
ReportKind statisticsKind(const QString &name, QList<StatisticsColumn> columns);

// The columns of 销售统计表 (list, actual, current and purchase prices and amounts, two
// allowances) and of 进货统计表 (average unit price, selling and purchase prices and amounts).
QList<StatisticsColumn> salesStatisticsColumns();
QList<StatisticsColumn> purchaseStatisticsColumns();

// The statement of the fill on `db` as the book stands (its entry chosen there, unless `entry` is
// given), for the benchmark and the tests, and its values into `params`: a fill runs it with the
// tax basis TaxBasis::read gives. Throws DbError.
QString statisticsStatement(const Database &db, const ReportFamily &family, const ReportFilter &filter,
                            const QList<StatisticsColumn> &columns, const TaxBasis &basis, QVariantList &params,
                            bool BO_FL = false, const std::optional<LinesEntry> &entry = std::nullopt);

} // namespace jxc
