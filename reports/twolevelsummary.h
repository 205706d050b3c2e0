#pragma once

#include "reports/reportkind.h"

namespace jxc {

// What a leading text column of a two-level summary shows. Codes, the department and the
// location group the rows; names and the unit are those of one of the group's records.
enum class SummaryText {
    Partner,     // the header's customer or supplier code
    PartnerName, // its name in the partner file
    Staff,       // the header's staff code
    StaffName,   // the salesperson's or buyer's name on the documents
    Department,  // the header's department
    Location,    // the line's storage location
    Goods,       // the goods code, or its prefix under BO_FL
    GoodsName,
    GoodsUnit,
};

struct SummaryTextColumn {
    SummaryText text;
    int width = 0;
};

// A two-level summary (IniGrid_Kh/Cs, Yj, SpHw, SpKh/SpCs, BmSp and their fills): its text
// columns, then 数量, 单价, 货款金额, 税额, 价税金额 and 折让金额. One row per pair of keys in
// key order; while the "小计" box is ticked a "小计" row closes each value of the first column,
// and a "合计" row ends the report. Texts are the value and one blank, the group key compared the
// same way; amounts have two decimals; 单价 is the plain average of the lines' unit prices.
ReportKind twoLevelKind(const ReportFamily &family, const QString &name, const QList<SummaryTextColumn> &columns);

// The five two-level kinds of a family; the partner, staff-name captions and the partner kind's
// name ("客户统计表", "厂商统计表") come from the family.
ReportKind partnerGoodsKind(const ReportFamily &family, const QString &name);
// The text columns of the partner kinds: partner code and name, goods code, name and unit.
QList<SummaryTextColumn> partnerGoodsColumns();
ReportKind staffGoodsKind(const ReportFamily &family);      // 业绩统计表
ReportKind goodsLocationKind(const ReportFamily &family);   // 依货品、仓库统计
ReportKind goodsPartnerKind(const ReportFamily &family);    // 依货品、客户统计
ReportKind departmentGoodsKind(const ReportFamily &family); // 依部门、货品统计

// The statement of a two-level kind's fill, for the benchmark and the tests.
QString twoLevelStatement(const ReportFamily &family, const ReportFilter &filter,
                          const QList<SummaryTextColumn> &columns, bool BO_FL);

} // namespace jxc
