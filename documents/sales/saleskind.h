#pragma once

#include "controls/sqlfilter.h"

#include <QString>

namespace jxc {

enum class SalesKind { Bill, Return };

// Everything in which the sales bill (销货单, "XS") and the sales return (销退单, "XT") differ;
// both are rows of Xs_xsd with their lines in Xs_xsdmx and share one design otherwise.
struct SalesSpec {
    SalesKind kind;
    QString code;       // document code: numbering key, grid columns and defaults, posting, templates
    int XSLB;           // 0 sales bill, 1 sales return
    QString rightsName; // function name of the rights, also the task name
    QString caption;    // window caption
    QString lookupName; // lookup definition of the record bar's 查询
    SqlFilter unapprovedWhere;
    SqlFilter approvedWhere;
    QString loadTitle;   // banner title after loading
    QString switchTitle; // banner title after a list switch
    QString fphmCaption; // caption of the FPHM box
    bool totalsEnabled;  // the return's total boxes take typing (never stored)

    // Header query: select list and FROM text, and the order of every list.
    static QString selectFrom();
    static QString order();
    // The key the record bar writes by.
    static QString key() { return QStringLiteral("Xs_xsd.XSDH"); }
    // The fixed location of every sales document from these windows.
    static QString location() { return QStringLiteral("仓库"); }

    static const SalesSpec &of(SalesKind kind);
};

} // namespace jxc
