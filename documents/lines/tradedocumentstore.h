#pragma once

#include "core/database.h"
#include "documents/lines/documentapproved.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/documentline.h"

#include <QList>
#include <QString>

#include <optional>

namespace jxc {

// What the trade document windows write of a document beside the header row that the record bar
// keeps: the lines, stored under the document's own number in the save's transaction, and the
// location copied from the header onto them. The kind names the tables.
//
// Lines are always written with their number. Nothing is parked under a shared marker and no
// unnumbered line is ever stamped afterwards, so two workstations saving at the same moment
// cannot take or delete each other's lines.
class TradeDocumentStore {
public:
    TradeDocumentStore(Database &db, const DocumentKind &kind) : m_db(db), m_kind(kind) {}

    // The status (XSZT, JHZT) of the stored document; nullopt when there is none.
    std::optional<int> status(const QString &number) const;
    // DocumentApproved::message() when the stored document is approved, else nothing.
    std::optional<QString> editRefusal(const QString &number) const;
    // Whether the stored document is one the till stored: a sales document that keeps the month
    // it was posted into. Saved in a window, it keeps the till's location.
    bool isTillDocument(const QString &number) const;

    // A new document's lines, appended under its number (FLH as the grid numbered them), then
    // the header's location copied onto them. One transaction (a savepoint in the caller's).
    void writeNewLines(const QString &number, const QList<DocumentLine> &lines);
    // An edited document's lines replace its stored ones. Reads the status again first and
    // throws DocumentApproved for an approved document, then RecordChanged when the stored lines
    // are no longer `shown`, the lines the window showed (linesAsShown).
    void replaceLines(const QString &number, const QList<DocumentLine> &shown, const QList<DocumentLine> &lines);
    // Whether the document's stored lines are still `shown`, as loadLines read them for the
    // window: another workstation may have stored others since. Their numbers (FLH), which any
    // save gives afresh, and the goods' names and units, which are the goods file's, are left out.
    bool linesAsShown(const QString &number, const QList<DocumentLine> &shown) const;
    // Before the header row is deleted: throws DocumentApproved for an approved document, else
    // deletes its lines and returns how many.
    int deleteLines(const QString &number);

    // MX_HWMC of the sales windows, SetMxHwmc of the purchase windows: every line of the
    // document takes the header's location (HWMC). One statement; no lines, no change.
    void copyHeaderLocation(const QString &number);

    // One goods item of a document: what its lines ask for and what stands in stock.
    struct StockNeed {
        QString goods;
        double asked = 0; // Σ SL of the stored lines
        double stock = 0; // the open-period stock on hand, any location; 0 when none
    };
    // Per goods code of the stored lines, in code order.
    QList<StockNeed> stockNeeds(const QString &number) const;

private:
    void refuseApproved(const QString &number) const;

    Database &m_db;
    const DocumentKind &m_kind;
};

} // namespace jxc
