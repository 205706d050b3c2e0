#pragma once

// Fixture rows name only the fields a case sets; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "core/currency.h"
#include "core/database.h"
#include "reports/reportfamily.h"

#include <QDate>
#include <QString>

namespace jxc::test {

using namespace Qt::StringLiterals;

// Documents of a report family (sales bills and returns, or purchase receipts and returns)
// written straight into the family's tables, with the goods and partners they name, for the
// summary tests that run one case on both families. Amounts are given in ordinary units
// ("108.00"), quantities as doubles.
class FamilyFixture {
public:
    FamilyFixture(Database &db, const ReportFamily &family) : m_db(db), m_f(family) {}

    struct Goods {
        QString code;
        QString name;
        QString unit;
        QString jg1 = QStringLiteral("0"); // selling price
        QString jg2 = QStringLiteral("0"); // purchase price
        QString jg5 = QStringLiteral("0"); // list price
        int prefix = 0;                    // PartBz
    };
    void goods(const Goods &g)
    {
        m_db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2, JG5, PartBz) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {g.code, g.name, g.unit, money(g.jg1).toDb(), money(g.jg2).toDb(), money(g.jg5).toDb(), g.prefix});
    }
    void partner(const QString &code, const QString &name)
    {
        m_db.exec(u"INSERT INTO "_s + m_f.partnerTable + u" ("_s + m_f.partnerKey + u", "_s + m_f.partnerName +
                      u") VALUES (?, ?)"_s,
                  {code, name});
    }
    struct Doc {
        QString number;
        QDate date = QDate(2004, 9, 1);
        bool returned = false;
        QString partner = QStringLiteral("001");
        QVariant staff; // the staff code; invalid: none
        QString staffName;
        QVariant department; // invalid: none
    };
    void document(const Doc &d)
    {
        m_db.exec(u"INSERT INTO "_s + m_f.headerTable + u" ("_s +
                      QStringList{m_f.keyColumn, m_f.statusColumn, m_f.returnColumn, m_f.partnerColumn, m_f.dateColumn,
                                  m_f.staffColumn, m_f.staffName, u"BMMC"_s}
                          .join(u", "_s) +
                      u") VALUES (?, 1, ?, ?, ?, ?, ?, ?)"_s,
                  {d.number, d.returned ? 1 : 0, d.partner, d.date, d.staff, d.staffName, d.department});
    }
    struct Line {
        QString number;
        QString goods;
        double quantity = 0;
        QString price;                           // DJ
        QString amount;                          // JE
        QString tax = QStringLiteral("0");       // SE
        QString gross = QStringLiteral("0");     // JSHJ
        QString allowance = QStringLiteral("0"); // ZRJE
        QVariant location = QStringLiteral("仓库");
    };
    void line(const Line &l)
    {
        m_db.exec(u"INSERT INTO "_s + m_f.lineTable + u" ("_s + m_f.keyColumn +
                      u", FLH, SPBH, SL, DJ, JE, SE, JSHJ, ZRJE, HWMC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {l.number, ++m_flh, l.goods, l.quantity, money(l.price).toDb(), money(l.amount).toDb(),
                   money(l.tax).toDb(), money(l.gross).toDb(), money(l.allowance).toDb(), l.location});
    }
    // A document of one line.
    void sell(const Doc &d, Line l)
    {
        document(d);
        l.number = d.number;
        line(l);
    }

    static Currency money(const QString &text) { return Currency::parse(text).value_or(Currency()); }

private:
    Database &m_db;
    const ReportFamily &m_f;
    int m_flh = 0;
};

} // namespace jxc::test
