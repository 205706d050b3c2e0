#pragma once

#include "reports/reportkind.h"

namespace jxc {

// How the list kinds of one family word their columns, and where the two families' lists
// really differ. The statements themselves come from the family.
struct ListWords {
    QString number;   // "销售单号": the document number's caption
    QString partner;  // "客户名称": the partner name's caption
    QString moved;    // "销售": the goods summary's bills ("销售数量", "销售金额")
    QString returned; // "销退": the goods summary's returns ("销退数量", "销退金额")
    // The document list's short form: ten columns ending with the goods' purchase price "进价"
    // (shown to every operator), goods code by prefix under BO_FL, and no tax columns.
    bool shortDocumentList = false;

    static const ListWords &sales();
    static const ListWords &purchase();
};

// The detail list (销售明细表, 进货明细表, Brush_Mx): one row per document line ordered by
// goods, billing date, document and line, a "小计" row per goods code as `subtotals` says (the
// sales window by its box, the purchase window always), "合计" at the end.
ReportKind detailListKind(const QString &name, const ListWords &words, ReportKind::Subtotals subtotals);
// The goods summary (依货品统计, IniGrid_Sp and Brush_Sp): one row per goods or goods prefix
// with bills, returns and net, and "合计"; no subtotals whatever the box shows.
ReportKind goodsSummaryKind(const QString &name, const ListWords &words);
// The document list (销售单据列表, 进货单据列表, Brush_DjLb): one row per line ordered by
// billing date, document and line, a "小计" row per document as `subtotals` says.
ReportKind documentListKind(const QString &name, const ListWords &words, ReportKind::Subtotals subtotals);
// The packing list (出货包装明细表, Brush_Bz): one row per line ordered by box (the batch
// SPPC), shipping date and document, a "小计" row per box while the box is ticked.
ReportKind packingListKind(const QString &name, const ListWords &words);

// The statements of the detail and document lists, for the benchmark.
QString detailListStatement(const ReportFamily &family, const ReportFilter &filter);
QString documentListStatement(const ReportFamily &family, const ReportFilter &filter, const ListWords &words,
                              bool BO_FL);

} // namespace jxc
