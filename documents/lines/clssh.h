#pragma once

#include "core/currency.h"
#include "core/database.h"
#include "documents/lines/documentline.h"
#include "documents/lines/linestatements.h"

#include <QList>
#include <QString>

namespace jxc {

struct AppState;

// Posts one trade document into the open period's stock ledger (Kc_kczz, QJ 0) and rewrites
// its voucher (FzCw_Pzk), or takes both back.
//
//   "XS" sales bill        lines out (LCSL)          voucher 销售单 / 应收凭证, total in DFHJ
//   "XT" sales return      lines in (LRSL, LRJE)     voucher 销退单 / 应收凭证, total in DFHJ
//   "JH" purchase receipt  lines in (LRSL, LRJE)     voucher 进货单 / 应付凭证, total in JFHJ
//   "JT" purchase return   lines out (LCSL)          voucher 进退单 / 应付凭证, total in JFHJ
//
// Any other code (lower case included) does nothing, and so does a document without lines.
// Each line moves the ledger row of the header's location and the line's goods, spec, colour,
// batch and work order; a part the line leaves NULL is matched and stored as ''. Outgoing lines
// move the quantity only: the issued amount is never written here.
//
// SH checks nothing about the document: rights, period, stock and status belong to the caller
// (DocumentApprovalService). It runs inside the caller's transaction so that the status change,
// the ledger and the voucher stand or fall together, and refuses to run outside one.
class clsSH {
public:
    explicit clsSH(Database &db);

    // LX: document type code; Bo_SH: true posts (approval), false takes back (reversal);
    // DH: the document number. Throws DbError when a statement fails; the caller's transaction
    // then undoes what was already written.
    void SH(const QString &LX, bool Bo_SH, const QString &DH);
    // The ledger step of SH(LX, true, DH) alone: the document's lines posted into the open
    // period again, its voucher left as it is. For a document whose movement the caller has
    // taken out of the ledger itself (the reversal of a closing deletes the open rows).
    void postStock(const QString &LX, const QString &DH);

    // The till's posting: every line leaves the open-period row of its own location and goods
    // (the first by spec, colour, batch and work order where there are several; made with the
    // line's parts where there is none), LCSL by its quantity to four decimals, LCJE by its
    // amount, LCDJ its price; lines in goods-code order. Bo_SH false takes the same quantity and
    // amount back from the same rows and leaves LCDJ, the price of the last sale. No voucher.
    // Throws CurrencyOverflow when a row's issued amount would pass the range.
    void postTillLines(const QList<DocumentLine> &lines, bool Bo_SH = true);
    // A till document (one that keeps the month it was posted into) posted, or taken back, from
    // its stored lines as the till posts a sale: postTillLines. Inside the caller's transaction.
    void postAsTill(bool Bo_SH, const QString &DH);

    // How the lines reach the ledger (LineStatements::ByCost unless set): the forms must agree.
    void setLineStatements(LineStatements form) { m_form = form; }
    // The quantity a line moves: its SL rounded to four decimals, a half away from zero.
    static double postedQuantity(const QVariant &sl);

    // One stock ledger row: goods, location, spec, colour, batch, work order and period (0 is
    // the open period).
    struct LedgerKey {
        QString SPBH{}, HWMC{}, SPGG{}, SPYS{}, SPPC{}, ZYDH{};
        int QJ = 0;
    };
    // The ledger row writes, for a location and period of the caller's choosing; a missing row
    // is inserted with the movement. They run inside the caller's transaction.
    // Stock in: LRSL grows by `quantity`, LRJE by `amount`.
    void postIn(const LedgerKey &key, double quantity, Currency amount);
    // Stock out, quantity only: LCSL grows by `quantity`.
    void postOut(const LedgerKey &key, double quantity);
    // Stock out with its amount (the stock repair): LCSL grows by `quantity`, LCJE by `amount`.
    void postOut(const LedgerKey &key, double quantity, Currency amount);
    // Stock sold at the till: LCSL grows by `quantity`, LCJE by `amount`, and LCDJ becomes
    // `price` (the price of the last sale stays).
    void postSale(const LedgerKey &key, double quantity, Currency amount, Currency price);

private:
    Rows documentRows(const QString &LX, const QString &DH);
    void postLedger(const Rows &rows, const QString &LX, bool Bo_SH, const QString &DH);
    void KczzLr(const Row &row, bool Bo_SH);
    void KczzLc(const Row &row, bool Bo_SH);
    void SHPzk(const Row &first, const QString &LX, bool Bo_SH, const QString &DH);

    Database &m_db;
    LineStatements m_form = LineStatements::ByCost;
};

// The program's one posting object, made on first use and kept in the program state.
clsSH &Cls_SH(AppState &app);

} // namespace jxc
