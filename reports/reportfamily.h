#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace jxc {

// One family of summary reports: the documents it reads and how its criteria dialog and report
// window differ from the other family's. The sales reports (销货报表) read Xs_xsd/Xs_xsdmx with
// the customers; the purchase reports (进货报表) read Cg_jhd/Cg_jhdmx with the suppliers. Every
// statement, filter and window of a family is built from this one description.
struct ReportFamily {
    // Caption of the dialog and the window, rights name and title prefix ("销货报表").
    QString caption;

    // Documents.
    QString headerTable;   // Xs_xsd
    QString lineTable;     // Xs_xsdmx
    QString keyColumn;     // XSDH: joins header and lines
    QString dateColumn;    // KPRQ, the billing date
    QString statusColumn;  // XSZT: 0 unapproved, 1 approved
    QString returnColumn;  // XSLB: above 0 a return, counted negative
    QString partnerColumn; // KHBH: the header's partner code
    QString staffColumn;   // GZBH: the salesperson's or buyer's staff code
    QString staffName;     // XSRY: the salesperson's or buyer's name
    QString billType;      // XS: the document type of the bills (its defaults rows)
    QString returnType;    // XT: the document type of the returns
    // The goods prices its lines are priced from, the documents' own price level as shipped
    // first: sales from JG1, purchases from JG2 (TaxBasis).
    QStringList pricedFrom;

    // Partner file.
    QString partnerTable; // JcxxKH
    QString partnerKey;   // KHBH
    QString partnerName;  // KHMC

    // Report captions of the partner's code and name and of the staff name ("客户编号",
    // "客户名称", "销售人员").
    QString partnerCodeCaption;
    QString partnerNameCaption;
    QString staffCaption;

    // How the shown filter text spells the partner's code and name ("Xs_xsd.KHBH", "JcxxKH.KHMC").
    QString filterPartnerCode;
    QString filterPartnerName;

    // Criteria dialog.
    QString staffLabel;       // "销售人员 为"
    QString partnerCodeLabel; // "客户编号 为"
    QString partnerNameLabel; // "客户名称 为"
    QString returnsLabel;     // "是否包含销退单据:"
    bool supplierPicker = false;
    QSize criteriaSize{6690, 5550}; // client area in twips
    int criteriaFieldLeft = 1425;   // left edge of the entry column
    // The category row stands above the goods code (purchase) or below the goods name (sales).
    bool categoryBeforeGoods = false;
    // Where each "或" box stands against its pair's code row, in twips down.
    int partnerOrDrop = -180;
    int goodsOrDrop = 0;

    // Report window.
    QSize windowSize{9480, 5985}; // design size in twips
    int gridLeft = 0;
    bool scrollBarBack = false; // the window's back colour: the system's scroll-bar grey, else its window colour
    QRect subtotalBox{5610, 615, 1035, 270}; // the "小计" box, in twips
    bool subtotalBoxWhite = true;            // its background
    bool subtotalTicked = true;              // the "小计" box at start
    int heightOffset = 1350;                 // twips the grid leaves of the window's height
    bool hideGridWhileRunning = true;        // the grid is not shown while a kind runs
    // Sales kinds leave cost cells empty without the see-costs right; purchase kinds fill them,
    // so the exports carry them.
    bool costCellsNeedRight = true;

    static const ReportFamily &sales();
    static const ReportFamily &purchase();

    // Table.column of the header and of the lines.
    QString header(const QString &column) const { return headerTable + QLatin1Char('.') + column; }
    QString line(const QString &column) const { return lineTable + QLatin1Char('.') + column; }
    // The documents with their lines and the goods, and with `partner` the partner file: every
    // column a filter or a kind names is there. The partner is joined only when asked for, since
    // the database would look it up for every line even when nothing reads it.
    // The documents and lines are joined by the planner, or, given `tables`, as those say (a
    // LinesEntry's, which leaves their join condition to the statement's WHERE).
    QString fromClause(bool partner = true, const QString &tables = QString()) const;
    // `expr` negated on the lines of returns.
    QString signedValue(const QString &expr) const;
    // SUM of `expr` with returns negated.
    QString signedSum(const QString &expr) const;
    // The goods key of a kind that groups by goods: the line's goods code, or with `byPrefix` its
    // first BOMPM.PartBz characters, compared without letter case as codes are.
    QString goodsExpression(bool byPrefix) const;
};

} // namespace jxc
