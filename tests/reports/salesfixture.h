#pragma once

// Fixture rows name only the fields a case sets; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "core/currency.h"
#include "core/database.h"

#include <QDate>
#include <QString>

namespace jxc::test {

// Sales documents written straight into the tables, as approved or unapproved bills and returns,
// for the report tests. Amounts are given in ordinary units ("108.00"), quantities as doubles.
class SalesFixture {
public:
    explicit SalesFixture(Database &db) : m_db(db) {}

    void goods(const QString &code, const QString &name, const QString &unit, const QString &jg1, const QString &jg2,
               const QString &category = QString())
    {
        m_db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2, SPLB) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {code, name, unit, money(jg1).toDb(), money(jg2).toDb(), category});
    }
    void customer(const QString &code, const QString &name)
    {
        m_db.exec(QStringLiteral("INSERT OR REPLACE INTO JcxxKH (KHBH, KHMC) VALUES (?, ?)"), {code, name});
    }
    struct Doc {
        QString number;
        QDate date;
        bool returned = false;
        bool approved = true;
        QString customer = QStringLiteral("001");
        QString staff;
    };
    void document(const Doc &d)
    {
        m_db.exec(QStringLiteral("INSERT INTO Xs_xsd (XSDH, XSZT, XSLB, KHBH, KPRQ, GZBH) VALUES (?, ?, ?, ?, ?, ?)"),
                  {d.number, d.approved ? 1 : 0, d.returned ? 1 : 0, d.customer, d.date, d.staff});
    }
    struct Line {
        QString number;
        QString goods;
        double quantity = 0;
        QString price; // DJ
        double discount = 100;
        QString amount; // JE
        QString location = QStringLiteral("仓库");
        QVariant colour; // invalid: no colour
    };
    void line(const Line &l)
    {
        m_db.exec(QStringLiteral("INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, SL, DJ, ZK, JE, HWMC, SPYS) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {l.number, ++m_flh, l.goods, l.quantity, money(l.price).toDb(), l.discount, money(l.amount).toDb(),
                   l.location, l.colour});
    }

    static Currency money(const QString &text) { return Currency::parse(text).value_or(Currency()); }

private:
    Database &m_db;
    int m_flh = 0;
};

} // namespace jxc::test
