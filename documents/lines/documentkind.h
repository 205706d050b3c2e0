#pragma once

#include "core/messageicon.h"
#include "masterdata/partnerkind.h"

#include <QString>

namespace jxc {

// One trade document kind: the sales bill "XS", the sales return "XT", the purchase receipt "JH"
// and the purchase return "JT". Every table and column name of a kind, the captions of its
// window and the few rules in which the kinds differ are written here once; the line
// repository, the approval, the posting's reads, the document store, the document and its
// window read them. Only these fixed names ever reach SQL text.
struct DocumentKind {
    QString code{}; // document code: numbering key, grid columns and defaults, posting, templates

    // Tables and columns.
    QString headerTable{};  // Xs_xsd, Cg_jhd
    QString lineTable{};    // Xs_xsdmx, Cg_jhdmx
    QString key{};          // document number in both tables: XSDH, JHDH
    QString statusColumn{}; // 0 unapproved, 1 approved: XSZT, JHZT
    QString kindColumn{};   // XSLB, JHLB
    int kindValue = 0;      // 0 bill or receipt, 1 return
    // The month a till sale or return was posted into (sales only: QJ): the till dates it with
    // the day it is made and posts it into whichever month is open. 0 while that month is open,
    // the month's code once it is closed; NULL on every other document, which goes by its date,
    // as do till sales stored before the till kept the month.
    QString postedMonthColumn{};
    QString partnerTable{}; // JcxxKH, JcxxCS
    QString partnerCode{};  // partner's code in the header and in its file: KHBH, CSBH
    QString partnerName{};  // partner's name in its file: KHMC, CSMC
    QString staffName{};    // staff name in the header: XSRY, JHRY
    QString selectFrom{};   // the record bar's header query: select list and FROM
    QString order{};        // the order of every list
    QString unapprovedWhere{};
    QString approvedWhere{};

    // Window and record bar.
    QString rightsName{};         // function name of the rights, also the task name
    QString caption{};            // window caption
    QString lookupName{};         // lookup definition of the record bar's 查询
    QString loadTitle{};          // banner title after loading
    QString switchTitle{};        // banner title after a list switch
    QString fphmCaption{};        // caption of the FPHM box
    QString partnerCaption{};     // caption of the partner code box
    QString partnerNameCaption{}; // caption of the partner name box
    QString staffCaption{};       // caption of the staff picker
    PartnerKind picker = PartnerKind::Customer;
    bool totalsEnabled = false; // the return's total boxes take typing (never stored)

    // Saving.
    QString partnerMissing{}; // the save's refusal without a partner code
    MessageIcon partnerMissingIcon = MessageIcon::None;
    bool editTakesOperator = false;    // 修改 shows the operator as entered-by
    bool enteredByOnlyWhenSet = false; // CZRY is written only when the label is not empty
    int totalsMaxDecimals = 2;         // the amount boxes show two to this many decimals
    bool exactQuantityTotal = false;   // 数量合计 exactly, else single precision

    // Approval.
    bool checksStock = false;                   // approval refuses lines above the stock on hand
    MessageIcon periodIcon = MessageIcon::None; // the icon of the approval's period message
    bool remembersPrices = false;               // approval stores the customer's prices (Xs_Khbj)

    // Printing: the selection's table and column.
    QString printTable{};

    // The fixed location of every document from these windows.
    static QString location() { return QStringLiteral("仓库"); }

    // The kind of a code; throws std::invalid_argument for any other code (case counts).
    static const DocumentKind &of(const QString &code);
    // Nothing for a code that is not a trade document's.
    static const DocumentKind *find(const QString &code);
    bool isSales() const { return picker == PartnerKind::Customer; }
};

} // namespace jxc
