#pragma once

#include "core/database.h"
#include "reports/reportfamily.h"
#include "support/testsupport.h"

namespace jxc::bench {

// 1,000,000 document lines of a report family (100,000 documents of ten lines, 5,000 goods,
// every day of 2004; every tenth document unapproved, every twentieth a return), made once per
// family and kept for the run.
inline Database &reportBenchDb(const ReportFamily &f)
{
    const auto make = [&f] {
        auto *t = new test::TempDb;
        Database &d = t->db();
        Transaction tx(d);
        d.exec(QStringLiteral(
            "INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, JG2, PartBz) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "SELECT printf('SP%05d', i), '货品' || i, '个', (i % 200 + 10) * 10000, (i % 200 + 5) * 10000, 4 FROM n"));
        d.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) "
                              "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                              "SELECT printf('DH%07d', i), CASE WHEN i % 10 = 3 THEN 0 ELSE 1 END, "
                              "CASE WHEN i % 20 = 7 THEN 1 ELSE 0 END, '001', "
                              "date('2004-01-01', '+' || (i % 366) || ' days') FROM n")
                   .arg(f.headerTable, f.keyColumn, f.statusColumn, f.returnColumn, f.partnerColumn, f.dateColumn));
        d.exec(QStringLiteral("INSERT INTO %1 (%2, FLH, SPBH, SL, DJ, ZK, JE, HWMC) "
                              "WITH RECURSIVE n(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM n WHERE j < 999999) "
                              "SELECT printf('DH%07d', j / 10), j % 10 + 1, printf('SP%05d', (j * 7919) % 5000 + 1), "
                              "j % 5 + 1, ((j * 7919) % 5000 % 200 + 10 - j % 3) * 10000, "
                              "CASE WHEN j % 3 = 0 THEN 100 ELSE 90 END, "
                              "(j % 5 + 1) * ((j * 7919) % 5000 % 200 + 10 - j % 3) * 10000, '仓库' FROM n")
                   .arg(f.lineTable, f.keyColumn));
        tx.commit();
        d.exec(QStringLiteral("ANALYZE"));
        // Every page in the file itself and read once, so that neither side pays for the log.
        d.select(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        d.scalar(QStringLiteral("SELECT count(*) FROM %1 JOIN %2 ON %3 = %4")
                     .arg(f.lineTable, f.headerTable, f.line(f.keyColumn), f.header(f.keyColumn)));
        return t;
    };
    if (&f == &ReportFamily::sales()) {
        static test::TempDb *sales = make();
        return sales->db();
    }
    static test::TempDb *purchase = make();
    return purchase->db();
}

} // namespace jxc::bench
