#pragma once

#include "support/testsupport.h"

#include "core/currency.h"

#include <QDate>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate &date, std::ostream *os)
{
    *os << date.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE

namespace jxc::test {

// September 2004 open. Goods A001 甲 and A002 乙 (prefix length 1, 类1), B001 丙 (prefix length 1,
// 类2). Open ledger: A001 仓库 20, A001 门店 5, A002 仓库 8; archived under 200408: A001 100.
// Approved September sales at 仓库: XS1 (K01 甲公司, 张三 Z01, 2004/09/05) A001 1 × 10.00 and
// 9 × 20.00; XS2 (K02 乙公司, 李四 Z02, 2004/09/06) A002 5 × 12.00 and B001 2 × 50.00. An
// approved return XT1 (K01, 张三, 2004/09/07) A002 2 × 12.00; an unapproved sale XS3 (K01,
// 2004/09/08) A001 3 × 10.00; an approved sale XS4 dated 2004/10/01 A001 4 × 10.00.
class RankingFixture {
public:
    RankingFixture();
    AppState &app() { return m_app.state(); }
    Database &db() { return m_app.db(); }

private:
    TempApp m_app;
};

// What another workstation's closing of September leaves on the database `db` reaches: the open
// ledger archived under 200409, October open with A001 25 and A002 8 carried and 3 of A002
// received since. The settings cache of a workstation that loaded them before still says
// September.
void closeSeptember(Database &db);

Currency yuan(const char *text);
void addGoods(Database &db, const QString &code, const QString &name, int partBz, const QString &category,
              Currency jg1 = {}, Currency jg2 = {}, const QString &unit = QStringLiteral("个"));
void addLedger(Database &db, int qj, const QString &goods, const QString &location, double qcsl, double lrsl = 0,
               double lcsl = 0);
// A sales header (XSLB 0 sale, 1 return; XSZT 0/1) and its lines (goods, quantity, price, colour,
// cost, location).
struct SaleLine {
    QString goods;
    double sl;
    const char *price;
    QString colour = QString();
    const char *cost = "0";
    QString location = QStringLiteral("仓库");
};
void addSale(Database &db, const QString &number, int kind, int status, const QDate &date, const QString &customer,
             const QString &staffCode, const QString &staffName, const QList<SaleLine> &lines);

} // namespace jxc::test
