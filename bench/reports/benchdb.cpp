#include "benchdb.h"

#include "reports/reportcriteria.h"

#include "support/testsupport.h"

#include <map>

using namespace Qt::StringLiterals;

namespace jxc::bench {

namespace {

test::TempDb *makeDb(const ReportFamily &f)
{
    auto *t = new test::TempDb;
    Database &d = t->db();
    Transaction tx(d);
    d.exec(u"INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2, JG5) "
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
           "SELECT printf('SP%05d', i), '货品' || i, '个', (i % 200 + 10) * 10000, (i % 200 + 5) * 10000, "
           "(i % 200 + 12) * 10000 FROM n"_s);
    d.exec(u"INSERT INTO "_s + f.partnerTable + u" ("_s + f.partnerKey + u", "_s + f.partnerName +
           u") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
           "SELECT printf('P%03d', i), '伙伴' || i FROM n"_s);
    d.exec(u"INSERT INTO "_s + f.headerTable + u" ("_s +
           QStringList{f.keyColumn, f.statusColumn, f.returnColumn, f.partnerColumn, f.dateColumn, f.staffColumn,
                       f.staffName}
               .join(u", "_s) +
           u") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
           "SELECT printf('D%07d', i), CASE WHEN i % 10 = 3 THEN 0 ELSE 1 END, "
           "CASE WHEN i % 20 = 7 THEN 1 ELSE 0 END, printf('P%03d', ((i * 37) % 500 + i / 500) % 500), "
           "date('2004-01-01', '+' || (i % 366) || ' days'), printf('Z%02d', i % 20), '职员' || (i % 20) "
           "FROM n"_s);
    d.exec(u"INSERT INTO "_s + f.lineTable + u" ("_s + f.keyColumn +
           u", FLH, SPBH, SL, DJ, ZK, JE, SE, JSHJ, ZRJE, HWMC) "
           "WITH RECURSIVE n(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM n WHERE j < 999999), "
           "v(j, sp, p) AS (SELECT j, (j * 7919) % 5000 + 1, ((j * 7919) % 5000 % 200 + 10 - j % 3) * 10000 FROM n) "
           "SELECT printf('D%07d', j / 10), j % 10 + 1, printf('SP%05d', sp), j % 5 + 1, p, "
           "CASE WHEN j % 3 = 0 THEN 100 ELSE 90 END, (j % 5 + 1) * p, (j % 5 + 1) * p * 17 / 100, "
           "(j % 5 + 1) * p * 117 / 100, (j % 3) * 10000, '仓库' FROM v"_s);
    tx.commit();
    d.exec(u"ANALYZE"_s);
    // Every page in the file itself and read once, so that neither side pays for the log.
    d.select(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    d.scalar(u"SELECT count(*) FROM "_s + f.lineTable + u" JOIN "_s + f.headerTable + u" ON "_s +
             f.header(f.keyColumn) + u" = "_s + f.line(f.keyColumn));
    return t;
}

} // namespace

Database &reportBenchDb(const ReportFamily &family)
{
    static std::map<const ReportFamily *, test::TempDb *> dbs;
    test::TempDb *&db = dbs[&family];
    if (!db)
        db = makeDb(family);
    return db->db();
}

ReportFilter benchFilter(const ReportFamily &family, bool year)
{
    ReportCriteria c;
    c.from = year ? QDate(2004, 1, 1) : QDate(2004, 9, 1);
    c.to = year ? QDate(2004, 12, 31) : QDate(2004, 9, 30);
    return MakeWhereSql(family, c).Str_WhereSql;
}

QVariantList benchRange(bool year)
{
    return {year ? u"2004-01-01"_s : u"2004-09-01"_s, year ? u"2004-12-31"_s : u"2004-09-30"_s};
}

} // namespace jxc::bench
