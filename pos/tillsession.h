#pragma once

#include "core/messageicon.h"
#include "core/serveranswerwatch.h"
#include "documents/lines/cataloguepick.h"
#include "pos/tillconfiguration.h"
#include "pos/tilllookups.h"
#include "pos/tillreceipt.h"
#include "pos/tillreceiptpage.h"
#include "pos/tillsettlement.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>

namespace jxc {

struct AppState;

// The keys of the till's input line. The keypad's − * / + are keys of their own; the same
// characters on the main keyboard are only typed.
enum class TillKey {
    Enter,          // either Enter key: a bar code
    KeypadMinus,    // a goods code
    KeypadMultiply, // a quantity
    KeypadDivide,   // a salesperson number
    KeypadPlus,     // the amount paid
    F2,             // key help
    F3,             // cashier log-in
    F5,             // goods catalogue
    F6,             // customer card
    F7,             // delete the current line
    F8,             // void the receipt
    F9,             // discount of the current line
    F10,            // discount of the whole receipt
    F11,            // sale/return
    F12,            // next payment currency
    Home,
    End,
    Up,
    Down,
    Other, // types or does nothing
};

// What the till asks of its window: messages, the card question, and the windows that keys open.
class TillHost {
public:
    virtual ~TillHost() = default;
    virtual void message(const QString &text, MessageIcon icon) = 0;
    // A question with Yes and No and no icon; true for Yes.
    virtual bool askYesNo(const QString &text) = 0;
    // F5: the goods catalogue, shown modally.
    virtual CataloguePick chooseGoods() = 0;
    // F2: the key help, shown modally.
    virtual void showKeyHelp() = 0;
    // F3: the cashier log-in, shown modally. After a log-in the host sets JQBH and runs
    // Form_Load again.
    virtual void cashierLogin() = 0;
    // Keypad +: the amount window for these texts, shown modally; settling happens while it
    // is open.
    virtual void pay(const TillPayTexts &texts) = 0;
    // Prints the receipt of a settled sale on the program's printer. Returns an empty text
    // when it went out, else why not.
    virtual QString printReceipt(const TillReceiptPage &page) = 0;
    // The till changed without a key: it found out what became of a receipt it could not tell
    // was stored. The window shows it again.
    virtual void tillChanged() = 0;
};

// The till window FrmXs_Pos without its widgets: its start-up, the receipt in progress with its
// labels, the rights and the payment currency, and the key language of the input line. The
// window shows what this holds after every call.
//
//     TillSession s(app, host);
//     s.JQBH = u"LS"_s;
//     s.Form_Load();                 // when the window is first shown
//     s.KeyUp(TillKey::Enter, text); // a key released in the input line; `text` is updated
class TillSession {
public:
    TillSession(AppState &app, TillHost &host);

    // The machine code; the opener sets it, GetLsdh replaces it by the stored code.
    QString JQBH;

    // Start-up: rights, settings, status bar, IniPosGrid, NewLsd. Throws DbError when a read
    // fails; the till is then as it was before (not loaded, the first time).
    void Form_Load();
    // Whether a start-up has gone through: a till settles nothing before.
    bool loaded() const { return m_loaded; }
    // The grid emptied, the date taken and the first currency made current.
    void IniPosGrid();
    // A new receipt.
    void NewLsd();

    // A key released in the input line; `input` holds the line's text and takes what the line
    // shows afterwards. Returns true when one Tab keystroke is to follow (F10).
    bool KeyUp(TillKey key, QString &input);
    // A click on a grid row.
    bool click(int row) { return m_receipt.select(row); }

    // PShow_JSLSD: the payment confirmed in the amount window, which shows `shown`. The receipt
    // is stored and posted (SaveLsd), printed when 零售小票打印 is granted (PrintLsd) and the
    // till starts a new receipt (NewLsd). A till not loaded refuses (NotLoadedText). A sale that
    // could not be stored stays on the till with the reason shown, and false is returned. Once
    // stored, the till is always cleared; a failed print or number read only says why.
    //
    // A sale whose commit was cut with the connection to the server may have been stored or not:
    // the receipt stays on the till, keeping what it sent (the sales-bill number it was stored
    // under if it was, and what the sale is known by there, see TillSettlement::storedSale),
    // until the till finds out. The till reads it by itself at once, on a thread and connection
    // of its own, and again every second until the server answers (ServerAnswerWatch), the till
    // staying in the cashier's hands: a sale stored is cleared as after any sale and said so
    // (StoredBeforeText); one certainly not stored stays, ready to pay, and is said so
    // (NotStoredText); the host is told (tillChanged). A key that would change, pay or void the
    // receipt, or log another cashier in, first reads it too, and so does settling it again: a
    // sale stored is never stored a second time, the till is cleared and says so, and the key
    // does nothing more; one certainly not stored goes on as usual; while the server does not
    // answer, the key does nothing but say so (NotKnownYetText).
    bool PShow_JSLSD(const TillPayTexts &shown);
    // Whether the till still cannot tell if its receipt was stored.
    bool unsure() const { return m_unsure.has_value(); }
    // Whether the window may close, or the program end. A till that cannot tell whether its paid
    // receipt was stored first reads it, as a key does: stored, the till is settled as after the
    // sale and may close; not stored, the receipt stays on the till, ready to pay, the till says
    // so (NotStoredText) and does not close this time; while the server does not answer it says
    // so (NotKnownYetText) and does not close. The customer has paid for that receipt.
    bool mayClose();
    // The receipt as settling and printing read it.
    TillSnapshot snapshot() const;
    // The printed receipt of the receipt on the till, as PrintLsd lays it out.
    TillReceiptPage receiptPage(const TillPayTexts &shown, const QDate &today) const;
    // The number of the last sale stored; empty before.
    QString lastSale() const { return m_lastSale; }

    const TillReceipt &receipt() const { return m_receipt; }
    const TillRights &rights() const { return m_rights; }
    const TillSettings &settings() const { return m_settings; }
    const PaymentCurrencies &currency() const { return m_currency; }

    // The labels of the screen that the receipt does not hold.
    QString Label_Xsdh() const { return m_xsdh; }
    QDate LDate() const { return m_date; }
    QString Str_Sky() const { return m_sky; }
    Currency Cy_Fkje() const { return Currency(); } // nothing but a new receipt sets them
    Currency Cy_Zlje() const { return Currency(); }
    // Status bar panels 2 to 4.
    QString panel2() const { return m_panel2; }
    QString panel3() const { return m_panel3; }
    QString panel4() const { return m_panel4; }
    // Increases at every start-up and new receipt, so the window knows to show them again.
    int newReceipts() const { return m_newReceipts; }

    static QString NoQxText();
    // Said when a receipt whose settling could not tell turns out stored, under the sales-bill
    // number `XSDH`.
    static QString StoredBeforeText(const QString &XSDH);
    // Said, with the failure, when the till still cannot read whether its receipt was stored.
    static QString NotKnownYetText();
    // Said when the till found out by itself that its receipt was not stored.
    static QString NotStoredText();
    // Said when a till whose start-up has not gone through is asked to settle.
    static QString NotLoadedText();
    // The clock: 24-hour, without leading zeros (9:5:7).
    static QString clockText(const QTime &time);
    // The date label: the Chinese long date (2026年12月13日) whatever the system locale.
    static QString dateText(const QDate &date);

private:
    // A receipt whose settling could not tell whether it was stored: what it sent (the sales-bill
    // number it was being stored under, the receipt number and the rest of the header), and the
    // receipt and payment as they were then, to know the sale by and to print.
    struct UnsureSale {
        TillSaleHeader sent;
        TillSnapshot receipt;
        TillPayTexts shown;
    };
    // What reading the fate of an unsure receipt found.
    enum class Unsure { NotStored, Stored, NotKnown };

    // Reads whether the unsure receipt was stored; stored, the till is settled as after the sale.
    // NotStored too when no receipt is unsure.
    Unsure settleUnsure();
    // Starts finding out by itself whether the unsure receipt was stored; foundOut once it is
    // known.
    void watchUnsure();
    void foundOut(const std::optional<TillSale> &stored);
    // The receipt is sure again, or gone: nothing is left to find out.
    void forgetUnsure();
    // After the sale is stored: the number shown, the message of a sale stored before, the print,
    // and a new receipt.
    void settled(const TillSale &sale, TillSnapshot receipt, TillPayTexts shown);
    TillReceiptPage pageOf(const TillSnapshot &receipt, const TillPayTexts &shown, const QDate &today) const;
    // IniPosGrid and NewLsd with what they read already read.
    void startGrid(const QList<PaymentCurrency> &currencies);
    void startReceipt(const TillReceiptNumber &number);
    // 分销系统 and its mode as they stand now: the discounted prices follow them.
    PricingSettings pricing() const;
    bool allowed(TillRight right);
    void AddSpByTm(QString &input);
    bool AddSpByBh(const QString &code);
    bool SelectSp();
    void SetCard(const QString &card);
    void refuse(ReceiptChange change);

    AppState &m_app;
    TillHost &m_host;
    TillConfiguration m_config;
    TillLookups m_lookups;
    TillReceipt m_receipt;
    TillRights m_rights;
    TillSettings m_settings;
    PaymentCurrencies m_currency;
    QString m_xsdh;
    QDate m_date;
    QString m_sky;
    QString m_panel2, m_panel3, m_panel4;
    int m_newReceipts = 0;
    QString m_lastSale;
    bool m_loaded = false;
    std::optional<UnsureSale> m_unsure;
    // The watch of the unsure receipt, made for it with copies of what it reads.
    std::unique_ptr<ServerAnswerWatch> m_watch;
};

} // namespace jxc
