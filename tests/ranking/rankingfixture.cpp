/*
 * Seeds a temporary database with the goods, customers, stock ledger and sales bills that the
 * ranking tests read. The constructor opens September 2004 and then calls the insert helpers, each
 * of which writes rows through Database::exec with bound values. addSale writes one header and
 * then numbers its lines itself. closeSeptember later rewrites the same ledger and period setting
 * the way another workstation's closing would.
 */
#include "rankingfixture.h"

#include "core/database.h"

using namespace Qt::StringLiterals;

namespace jxc::test {

void closeSeptember(Database &db)
{
    // Archives the open ledger (QJ 0) under 200409 first, so the rows added next are the only ones
    // left at QJ 0.
    db.exec(QStringLiteral("UPDATE Kc_kczz SET QJ = 200409 WHERE QJ = 0"));
    addLedger(db, 0, QStringLiteral("A001"), QStringLiteral("仓库"), 25);
    // A002 carries 8 and records 3 received since (LRSL), with nothing issued.
    addLedger(db, 0, QStringLiteral("A002"), QStringLiteral("仓库"), 8, 3);
    // Only the database row changes; a settings cache that was loaded earlier still holds
    // September.
    db.exec(QStringLiteral("UPDATE SYSFZXX SET SYSDATE = ?, SYSVAL = 10, SYSTEXT = '2004' WHERE SYSID = '当前会计期'"),
            {QDate(2004, 10, 1)});
}

Currency yuan(const char *text)
{
    // The parse result is dereferenced unchecked, so the text must parse; callers pass literals
    // such as "12.00".
    return *Currency::parse(QString::fromLatin1(text));
}

void addGoods(Database &db, const QString &code, const QString &name, int partBz, const QString &category, Currency jg1,
              Currency jg2, const QString &unit)
{
    db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, PartBz, SPLB, JG1, JG2)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {code, name, unit, partBz, category, jg1.toDb(), jg2.toDb()});
}

void addLedger(Database &db, int qj, const QString &goods, const QString &location, double qcsl, double lrsl,
               double lcsl)
{
    db.exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, QCSL, LRSL, LCSL) VALUES (?, ?, ?, ?, ?, ?)"),
            {qj, goods, location, qcsl, lrsl, lcsl});
}

void addSale(Database &db, const QString &number, int kind, int status, const QDate &date, const QString &customer,
             const QString &staffCode, const QString &staffName, const QList<SaleLine> &lines)
{
    db.exec(QStringLiteral("INSERT INTO Xs_xsd (XSDH, XSLB, XSZT, KPRQ, KHBH, GZBH, XSRY, HWMC)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, '仓库')"),
            {number, kind, status, date, customer, staffCode, staffName});
    // FLH counts from 1 within each bill, in the order the lines are given.
    int flh = 0;
    for (const SaleLine &l : lines) {
        const Currency price = yuan(l.price), cost = yuan(l.cost);
        // A null colour is bound as an empty QVariant. JE and CBJE are the price and the cost
        // times the quantity: 9 × 20.00 gives JE 180.00.
        db.exec(QStringLiteral("INSERT INTO Xs_xsdmx (XSDH, FLH, SPBH, SPYS, HWMC, SL, DJ, JE, CBDJ, CBJE)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {number, ++flh, l.goods, l.colour.isNull() ? QVariant() : QVariant(l.colour), l.location, l.sl,
                 price.toDb(), price.times(l.sl).toDb(), cost.toDb(), cost.times(l.sl).toDb()});
    }
}

RankingFixture::RankingFixture()
{
    openPeriod(app(), 2004, 9);
    Database &d = db();
    addGoods(d, QStringLiteral("A001"), QStringLiteral("甲"), 1, QStringLiteral("类1"));
    addGoods(d, QStringLiteral("A002"), QStringLiteral("乙"), 1, QStringLiteral("类1"));
    addGoods(d, QStringLiteral("B001"), QStringLiteral("丙"), 1, QStringLiteral("类2"));
    d.exec(QStringLiteral("INSERT INTO JcxxKH (KHBH, KHMC) VALUES ('K01', '甲公司'), ('K02', '乙公司')"));
    addLedger(d, 0, QStringLiteral("A001"), QStringLiteral("仓库"), 20);
    addLedger(d, 0, QStringLiteral("A001"), QStringLiteral("门店"), 5);
    addLedger(d, 0, QStringLiteral("A002"), QStringLiteral("仓库"), 8);
    // This row belongs to the archived period 200408, not the open one.
    addLedger(d, 200408, QStringLiteral("A001"), QStringLiteral("仓库"), 100);
    const QString zhang = QStringLiteral("张三"), li = QStringLiteral("李四");
    addSale(d, QStringLiteral("XS1"), 0, 1, {2004, 9, 5}, QStringLiteral("K01"), QStringLiteral("Z01"), zhang,
            {{u"A001"_s, 1, "10", {}, "6"}, {u"A001"_s, 9, "20", {}, "6"}});
    addSale(d, QStringLiteral("XS2"), 0, 1, {2004, 9, 6}, QStringLiteral("K02"), QStringLiteral("Z02"), li,
            {{u"A002"_s, 5, "12"}, {u"B001"_s, 2, "50"}});
    // Kind 1 makes XT1 a return.
    addSale(d, QStringLiteral("XT1"), 1, 1, {2004, 9, 7}, QStringLiteral("K01"), QStringLiteral("Z01"), zhang,
            {{u"A002"_s, 2, "12"}});
    // XS3 has status 0 (unapproved), and XS4 is dated in October, so the default approved
    // September condition excludes both.
    addSale(d, QStringLiteral("XS3"), 0, 0, {2004, 9, 8}, QStringLiteral("K01"), QStringLiteral("Z01"), zhang,
            {{u"A001"_s, 3, "10"}});
    addSale(d, QStringLiteral("XS4"), 0, 1, {2004, 10, 1}, QStringLiteral("K01"), QStringLiteral("Z01"), zhang,
            {{u"A001"_s, 4, "10"}});
}

} // namespace jxc::test
