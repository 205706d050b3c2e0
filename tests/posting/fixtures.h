#pragma once

#include "core/currency.h"
#include "core/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <ostream>
#include <random>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace jxc::test {

// A stored document line. An invalid QVariant stores NULL, as the line grid leaves a blank spec
// or colour; batch and work order are one blank, as the grid stores them.
struct LineSpec {
    QString goods;
    double sl = 0;
    Currency je;
    QVariant spec;
    QVariant colour;
    QVariant batch = QStringLiteral(" ");
    QVariant order = QStringLiteral(" ");
    QVariant location; // the line's own HWMC; posting never uses it
};

LineSpec line(const QString &goods, double sl, Currency je);

// A stored trade document (header and lines), unapproved unless `status` says otherwise.
struct DocSpec {
    QString number;
    QVariant partner = QStringLiteral("P01"); // KHBH or CSBH
    QVariant date = QDate(2026, 12, 5);
    QVariant location = QStringLiteral("仓库");
    Currency total;      // JSHJ
    QVariant staffCode;  // GZBH
    QVariant staffName;  // XSRY or JHRY
    QVariant department; // BMMC
    int status = 0;
    QList<LineSpec> lines;
};

// A document of one of the four codes.
struct CodedDocument {
    QString code;
    DocSpec spec;
};
// `count` documents drawn at random: one of the four codes, numbered the code and its index, at
// 仓库 or 门店, a total of whole cents up to 100,000, and the lines `lines` draws for it.
QList<CodedDocument> randomDocuments(std::mt19937 &rng, int count, const std::function<QList<LineSpec>()> &lines);

void makeGoods(Database &db, const QString &code, const QString &name = QString());
void makeCustomer(Database &db, const QString &code, const QString &name);
void makeSupplier(Database &db, const QString &code, const QString &name);

void makeSalesBill(Database &db, const DocSpec &doc);
void makeSalesReturn(Database &db, const DocSpec &doc);
void makePurchaseReceipt(Database &db, const DocSpec &doc);
void makePurchaseReturn(Database &db, const DocSpec &doc);
// One of the four above, by document code ("XS", "XT", "JH", "JT").
void makeDocument(Database &db, const QString &code, const DocSpec &doc);
// The partner of a code's family: a customer for "XS"/"XT", a supplier for "JH"/"JT".
void makePartner(Database &db, const QString &code, const QString &partnerCode, const QString &name);

// Adds an open-period ledger row with the given figures (amounts in Currency).
struct LedgerSeed {
    QString goods;
    QString location = QStringLiteral("仓库");
    QString spec, colour;
    QString batch = QStringLiteral(" ");
    QString order = QStringLiteral(" ");
    double qcsl = 0, lrsl = 0, lcsl = 0, fpsl = 0;
    Currency qcje, lrje, lcje, lrdj, lcdj;
};
void makeLedgerRow(Database &db, const LedgerSeed &row);

// The open-period ledger row of a seven-part key.
std::optional<Row> ledgerRow(Database &db, const QString &goods, const QString &spec = QString(),
                             const QString &colour = QString(), const QString &batch = QStringLiteral(" "),
                             const QString &order = QStringLiteral(" "),
                             const QString &location = QStringLiteral("仓库"));
int countRows(Database &db, const QString &table);
// Every row of a table as text, types included, in a fixed order: equal snapshots mean equal
// tables.
QString snapshot(Database &db, const QString &table);
// Ledger, vouchers, voucher lines and both header tables.
QString booksSnapshot(Database &db);

// Runs clsSH::SH in its own committed transaction.
void postDocument(Database &db, const QString &code, bool approve, const QString &number);

} // namespace jxc::test
