#pragma once

#include "core/database.h"
#include "documents/lines/documentline.h"
#include "pos/tillconfiguration.h"
#include "pos/tillreceipt.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace jxc {

// What settling and the printed receipt read from the till at the moment of payment: the
// lines as their cells show them and the labels of the receipt.
struct TillSnapshot {
    QList<ReceiptLine> lines;
    QString Label_ZJJE; // 实际应收 as shown
    QString Label_Card; // the customer card, empty without one
    QString Label_XSBZ; // "销售"; any other caption settles a return
    QString Label_Xsdh; // the display receipt number
    QString Label_GZBH; // the salesperson's number
    QString Label_Sky;  // the cashier
    QString machine;    // the machine code (JQBH) whose receipt counter the sale advances

    bool isReturn() const { return Label_XSBZ != TillReceipt::Sale(); }
};

// A settled sale: the sales-bill number it is stored under and the receipt number it was
// given, to show and print.
struct TillSale {
    QString XSDH;
    TillReceiptNumber receipt;
    // Stored by an earlier settling of the same receipt, whose outcome was not known then (the
    // connection to the server ended while its commit was on its way); nothing was written now.
    bool storedBefore = false;
};

// A till sale that cannot be settled; the receipt stays on the till.
class TillSettleRefused : public std::runtime_error {
public:
    explicit TillSettleRefused(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The header row a settled receipt is stored under.
struct TillSaleHeader {
    QString XSDH;
    QString FPHM; // the receipt number, where it fits the column; else empty (NULL)
    QString KHBH; // the card, else "001"
    QDate KPRQ;
    Currency HKHJ; // the net total due, negative for a return; JSHJ is the same
};

// Settling a till sale: the receipt becomes an approved sales bill at 门店 (header and lines,
// their line group numbers) and every line leaves the open period's stock ledger, at its
// selling price. No voucher is written, and nothing is checked: neither the amount paid nor the
// stock nor the period.
//
// The "XS" number is taken first, on its own, so that it stays spent whatever follows; the
// machine's receipt number (LSDH advanced), header, lines and ledger then go in one
// transaction, so a failure stores, posts and spends nothing more. The receipt number is kept
// with the bill in FPHM (its own number, 自编单号) when it fits the column's 15 characters.
class TillSettlement {
public:
    TillSettlement(Database &db, const PricingSettings &pricing) : m_db(db), m_pricing(pricing) {}

    // SaveLsd with PostKc. Returns the sales-bill and receipt numbers. Throws TillSettleRefused
    // when no proper number can be taken, CurrencyOverflow when a ledger total would pass the
    // range, DbError when a statement fails (nothing is then stored).
    TillSale SaveLsd(const TillSnapshot &receipt, const QDate &today);
    // The same for a receipt that may have been settled before. `sent` holds what an earlier
    // settling of it sent whose outcome was not known (its commit cut with the connection to the
    // server, OutcomeUnknown), or nothing (an empty XSDH). The sale stored under that sales-bill
    // number, read in the sale's own transaction under the write lock, counts as that receipt
    // only when it holds what was sent (see storedSale): then nothing is written and it comes
    // back, storedBefore, so a receipt is never stored twice. Another document under the number
    // (the counter set back meanwhile, and the number taken again elsewhere) proves the receipt
    // was not stored: it is stored under a new number. On return, and when this throws, `sent`
    // holds what this settling sent: the number as soon as it is taken, the receipt number once
    // that is.
    TillSale SaveLsd(const TillSnapshot &receipt, const QDate &today, TillSaleHeader &sent);
    // The sale that SaveLsd sent as `sent` for `receipt`, read under the write lock, so that a
    // commit the server was still carrying out has ended first: storedBefore, with the receipt
    // number it keeps (empty when it kept none). It is known by what the till stored, not by its
    // number alone: the receipt number (the machine's code and counter), customer, date, total
    // and the lines' goods, quantities and amounts. nullopt when no sale is stored under that
    // number or another one is. The lock is waited for as `wait` says. Throws DbError when it
    // cannot be read; a connection still gone is said as for a read ("与数据库服务器的连接已断开"):
    // nothing is saved.
    std::optional<TillSale> storedSale(const TillSaleHeader &sent, const TillSnapshot &receipt,
                                       Transaction::LockWait wait);

    // The rows as they are stored, without the database (the number left empty).
    TillSaleHeader header(const TillSnapshot &receipt, const QDate &today) const;
    QList<DocumentLine> lines(const TillSnapshot &receipt) const;
    // FLH: lines sorted by goods code, colour, unit price, discount and spec; a new number
    // whenever goods code, colour, unit price or discount differ from the line before (texts
    // compared ignoring letter case). One number per line, in the lines' own order.
    static QList<int> lineGroups(const QList<DocumentLine> &lines);

    static QString Location(); // "门店"
    static QString NoNumberText();
    // The message shown when a settlement failed: on the database, or on an amount past the
    // range ("金额超出范围").
    static QString failureText(const std::exception &error);

    // The width of the bill's own-number column FPHM.
    static constexpr int OwnNumberWidth = 15;

    // The till's stock posting (clsSH::postTillLines): every line leaves the open period's
    // ledger row of its location and goods, LCSL by its quantity, LCJE by its amount, LCDJ its
    // price. Inside the caller's transaction. Throws CurrencyOverflow when a row's issued amount
    // would pass the range.
    static void PostKc(Database &db, const QList<DocumentLine> &lines);

private:
    // The machine's receipt counter advanced under the write lock and its new number; without
    // a row for the machine the number is empty and nothing is written.
    TillReceiptNumber takeReceiptNumber(const QString &machine);
    // storedSale inside the caller's transaction, for the lines `rows`; `another` tells whether a
    // document that is not the sale holds the number.
    std::optional<TillSale> findStored(const TillSaleHeader &sent, const QList<DocumentLine> &rows,
                                       bool *another = nullptr) const;
    // Stores the sale `h` under its number, in the caller's transaction `tx`, and commits: the
    // machine's receipt number taken (kept in h.FPHM when it fits), the header, the lines and
    // their posting.
    TillSale store(Transaction &tx, TillSaleHeader &h, const QString &machine, const QList<DocumentLine> &rows);

    Database &m_db;
    PricingSettings m_pricing;
};

} // namespace jxc
