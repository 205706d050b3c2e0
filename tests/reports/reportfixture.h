#pragma once

// Fixture rows name only the fields a case sets; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "core/currency.h"
#include "core/database.h"
#include "reports/reportfamily.h"

#include <QDate>
#include <QString>

namespace jxc::test {

// Documents of a report family (sales bills and returns, purchase receipts and returns) written
// straight into the family's tables, approved or not, for the report tests. Amounts are given in
// ordinary units ("108.00"), quantities as doubles.
class ReportFixture {
public:
    ReportFixture(Database &db, const ReportFamily &family) : m_db(db), m_f(family) {}

    void goods(const QString &code, const QString &name, const QString &unit, const QString &jg1, const QString &jg2,
               const QString &category = QString(), int partBz = 0)
    {
        m_db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2, SPLB, PartBz) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {code, name, unit, money(jg1).toDb(), money(jg2).toDb(), category, partBz});
    }
    // A customer or a supplier, as the family reads them.
    void partner(const QString &code, const QString &name)
    {
        m_db.updateOrInsert(
            QStringLiteral("UPDATE %1 SET %3 = ? WHERE %2 = ?").arg(m_f.partnerTable, m_f.partnerKey, m_f.partnerName),
            {name, code},
            QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                .arg(m_f.partnerTable, m_f.partnerKey, m_f.partnerName),
            {code, name});
    }
    struct Doc {
        QString number;
        QDate date;
        bool returned = false;
        bool approved = true;
        QString partner = QStringLiteral("001");
        QString staff;
        QVariant shipped; // FHRQ; invalid: not shipped
    };
    void document(const Doc &d)
    {
        m_db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, FHRQ) VALUES (?, ?, ?, ?, ?, ?, ?)")
                      .arg(m_f.headerTable, m_f.keyColumn, m_f.statusColumn, m_f.returnColumn, m_f.partnerColumn,
                           m_f.dateColumn, m_f.staffColumn),
                  {d.number, d.approved ? 1 : 0, d.returned ? 1 : 0, d.partner, d.date, d.staff, d.shipped});
    }
    struct Line {
        QString number;
        QString goods;
        double quantity = 0;
        QString price; // DJ
        double discount = 100;
        QString amount; // JE
        QString location = QStringLiteral("仓库");
        QVariant colour;       // invalid: no colour
        QString priceWithTax;  // HSDJ
        double rate = 0;       // SAV
        QString allowance;     // ZRJE
        QVariant box;          // SPPC; invalid: none
        QVariant packing;      // BZFS; invalid: none
        int flh = 0;           // 0: the next line number
        QString tax;           // SE
        QString amountWithTax; // JSHJ; empty: amount + tax
    };
    void line(const Line &l)
    {
        m_db.exec(QStringLiteral(
                      "INSERT INTO %1 (%2, FLH, SPBH, SL, DJ, ZK, JE, HWMC, SPYS, HSDJ, SAV, ZRJE, SPPC, BZFS, SE, "
                      "JSHJ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(m_f.lineTable, m_f.keyColumn),
                  {l.number, l.flh ? l.flh : ++m_flh, l.goods, l.quantity, money(l.price).toDb(), l.discount,
                   money(l.amount).toDb(), l.location, l.colour, money(l.priceWithTax).toDb(), l.rate,
                   money(l.allowance).toDb(), l.box, l.packing, money(l.tax).toDb(),
                   (l.amountWithTax.isEmpty() ? money(l.amount) + money(l.tax) : money(l.amountWithTax)).toDb()});
    }
    // One document of one line.
    void bill(const QString &number, QDate date, const QString &goods, double qty, const QString &price,
              const QString &amount, double discount = 100, bool returned = false)
    {
        document({.number = number, .date = date, .returned = returned});
        line({.number = number,
              .goods = goods,
              .quantity = qty,
              .price = price,
              .discount = discount,
              .amount = amount});
    }

    static Currency money(const QString &text) { return Currency::parse(text).value_or(Currency()); }

private:
    Database &m_db;
    const ReportFamily &m_f;
    int m_flh = 0;
};

} // namespace jxc::test
