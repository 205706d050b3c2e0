#pragma once

#include "posting/fixtures.h"

#include "controls/asdconfrmb.h"
#include "core/appstate.h"
#include "documents/lines/documentlinegrid.h"
#include "documents/lines/linegridmodel.h"
#include "documents/lines/tradedocument.h"
#include "support/testsupport.h"

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace jxc::test {

inline QString q(const char *text)
{
    return QString::fromUtf8(text);
}

inline Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// An unapproved document of a customer with a date, location 仓库, no lines.
DocSpec bill(const QString &number, const QString &customer, const QVariant &date = QDate(2026, 12, 5));
// An open-period ledger row of a goods at 仓库 with an opening quantity.
LedgerSeed stock(const QString &goods, double quantity, const QString &location = QStringLiteral("仓库"));

// A goods record with its selling price (price level 1).
void addPricedGoods(Database &db, const QString &code, const QString &name, Currency price);
// The document defaults of a type: price level 1, 13 % tax added to the price, no discount,
// location 仓库.
void setPlainDefaults(Database &db, const QString &code);
// The operator's group's rights row for a function, every right set to `value` except the
// approve and see-costs rights.
void setRights(Database &db, const QString &function, bool approve, bool seeCosts);
// The numbering counter of a type code.
int counter(Database &db, const QString &code);

// Runs `act`; each modal window that opens meanwhile (a message box, a dialog) is handed to
// `onModal`, which must close it. Nothing is left waiting for a later test's windows.
void withModal(const std::function<void()> &act, const std::function<void(QWidget *)> &onModal);

// A message box as it was shown: text, title and icon.
struct Box {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool shown = false;
};

// Runs `act` and answers the message box it shows with OK (any other window is closed).
Box messageOf(const std::function<void()> &act);

// The shipped templates copied into the program's report folder.
void copyReports(const AppState &state);

// The record bar's own message boxes, recorded.
class RecordedBarUi : public RecordBarUi {
public:
    void message(const QString &text, MessageIcon icon) override { messages.append({text, icon}); }
    void showLookup(LookupList &) override {}
    void closeHost() override { closed = true; }
    QList<std::pair<QString, MessageIcon>> messages;
    bool closed = false;
};

// A trade document window without its window: the document of a kind over a record bar and a
// bare grid model, on a fresh database with the open period December 2026, customer K01,
// supplier S01 and goods A01 (100.00), B02 (2.50) and C03 (8.00); every kind's defaults plain.
struct TradeFixture {
    explicit TradeFixture(const DocumentKind &kind);
    // A second workstation: the same window on the database file of `other`, which holds the
    // master data already.
    TradeFixture(const DocumentKind &kind, const TradeFixture &other);
    // The same on the database a path names (a file, or a server's settings file) that holds
    // the master data already; on `connection` to it when one is given (see TempApp).
    TradeFixture(const DocumentKind &kind, const QString &database, std::unique_ptr<Database> connection = nullptr);

    Database &db() { return app.db(); }
    AppState &state() { return app.state(); }
    void click(ASDConFrmB::Button b) { bar.click(b); }
    // Types a goods code on the current line, then its quantity, and goes on to the next line.
    void typeLine(const QString &code, const QString &quantity);
    // A new document for the partner (K01 for the sales kinds, S01 for the purchase kinds)
    // dated 2026/12/05 with the given lines, saved; returns its number.
    QString addDocument(const QList<std::pair<QString, QString>> &lines, const QString &partner = QString());
    // The messages the document showed, texts only.
    QStringList texts() const;

    TempApp app;
    LineGridModel model;
    ModelLineGrid grid;
    ASDConFrmB bar;
    RecordedBarUi barUi;
    TradeDocument doc;
    QList<std::pair<QString, MessageIcon>> messages;
};

} // namespace jxc::test
