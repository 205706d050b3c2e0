#pragma once

#include "reports/reportfamily.h"
#include "reports/reportfilter.h"

#include <QDate>
#include <QString>

namespace jxc {

// What the operator chose in a report criteria dialog (FrmXs_RepXsHzxz), as plain values: the
// dialog gathers them and MakeWhereSql turns them into the filter. Texts are taken as typed or
// picked: empty means the empty text, and a text of blanks counts as given.
struct ReportCriteria {
    static inline const QString All = QStringLiteral("(全部)");

    QDate from;             // UC_date1
    QDate to;               // UC_date2
    QString staffCode;      // UC_ZY1.UCBH
    QString location = All; // Combo2
    QString partnerCode;    // UC_KH1.UCKH
    QString partnerName;    // Text1
    bool partnerOr = false; // Check1 "或"
    QString goodsCode;      // UC_ListSP1.UCSP
    QString goodsName;      // Text3
    bool goodsOr = false;   // Check2 "或"
    QString category = All; // Combo3
    QString colour = All;   // Combo5
    int approval = 0;       // OpSh: 0 "不含", 1 "包含", 2 "仅为未核单据"
    int returns = 0;        // OpTh: 0 "不含", 1 "包含", 2 "仅为退货单据"
};

// What 确定 hands to the report window.
struct ReportRequest {
    ReportFilter Str_WhereSql;
    QDate Date_Qc;
    QDate Date_Qm;
    bool BO_FL = false; // grouping goods by code prefix: no dialog sets it
};

// Builds the filter in the order date, approval, returns, location, staff, partner, goods with
// category, colour. Each condition carries its bound values and the text the filter shows.
ReportRequest MakeWhereSql(const ReportFamily &family, const ReportCriteria &criteria);

} // namespace jxc
