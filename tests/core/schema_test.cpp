/*
 * Checks the database that a fresh TempDb gets. Every table and named column in Expected must
 * exist, the seed rows must have the expected counts and values, and number columns must reject
 * text. The jxc-initdb tool must build a new file once and refuse to run over it. Expected pairs
 * each table name with a space-separated column list; an empty list only checks that the table
 * exists.
 */
#include "core/passwordhash.h"

#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// One table name and its columns as a single space-separated string.
struct TableColumns {
    const char *table;
    const char *columns;
};

// Every table the first subsystems read or write, with the columns they name.
const TableColumns Expected[] = {
    {"SYSFZXX", "SYSID SYSDATE SYSVAL SYSTEXT"},
    {"Cw_Sysxx", "SYSID SYSDATE SYSVAL SYSTEXT"},
    {"FZGsXx", "GSMC YWMC GSDZ YWDZ TEL FAX LXR YZBM e_Mail Net FRDB ZJL SJ YHZH NSRH"},
    {"SysFzBh", "QZ QZMC BHZ QCZ LB"},
    {"FZUSE", "USENAME KEY GroupName"},
    {"FzUserGroup", "GroupName"},
    {"FzUserQx", "GroupName XTMC SXH SecCX SecCZ SecAdd SecEdit SecDel SecPrint SecSH SecCB"},
    {"SYS_BBCX1", ""},
    {"SYS_BBCX4", ""},
    {"BOMPM", "PartNumber PartName PartUnit SPTM JG1 JG2 JG3 JG4 JG5 JG6"},
    {"JcxxKH", ""},
    {"JcxxCS", ""},
    {"JcxxZy", ""},
    {"kc_hwmc", "HWMC"},
    {"Kc_kczz", "SPBH HWMC SPGG SPYS SPPC ZYDH QJ QCSL QCJE LRSL LRJE LCSL LCJE FPSL"},
    {"FzCw_Pzk", "SYH PZLX PZXZ DFHJ JFHJ JSFS SH GZ"},
    {"FzCw_Pzkmx", "SYH"},
    {"SysFzLM", "LX"},
    {"SysFzCs", "QZ"},
    {"FZFHFS", ""},
    {"Xs_Khbj", "KHBH SPBH DJ ZK SAV"},
    {"Xs_xsd", "XSDH XSLB XSZT KHBH KPRQ HWMC HKHJ SKHJ JSHJ"},
    {"Xs_xsdmx", "XSDH FLH SPBH SPGG SPYS SPPC BZFS ZYDH HWMC SL SJSL JS DJ SAV HSDJ ZK JE SE JSHJ ZRJE"},
    {"Cg_jhd", "JHDH JHLB JHZT"},
    {"Cg_jhdmx", "JHDH FLH SPBH SL DJ JE SE JSHJ"},
    {"XSPOS_Sysxx", "SYSID ID SYSDATE SYSVAL SYSTEXT"},
    {"SysFzDjPrint", "QZ XH PrintName PrintSM"},
};

} // namespace

TEST(Schema, HasEveryTableAndColumn)
{
    test::TempDb t;
    for (const TableColumns &tc : Expected) {
        const QString table = QString::fromLatin1(tc.table);
        ASSERT_TRUE(t.db().hasTable(table)) << tc.table;
        // SkipEmptyParts turns an empty column string into no columns, so only the table is
        // checked.
        for (const QString &col : QString::fromLatin1(tc.columns).split(u' ', Qt::SkipEmptyParts)) {
            bool found = false;
            for (const ColumnInfo &c : t.db().columns(table))
                found = found || c.name == col; // names exactly as written
            EXPECT_TRUE(found) << tc.table << "." << col.toStdString();
        }
    }
}

TEST(Schema, SeedRows)
{
    test::TempDb t;
    Database &db = t.db();
    // 92 = 4 × 23, so with 23 rows for each of the four LX values, no row has any other LX.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM SysFzLM")).toInt(), 92);
    for (const char *lx : {"XS", "XT", "JH", "JT"})
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT count(*) FROM SysFzLM WHERE LX = ?"), {QString::fromLatin1(lx)}).toInt(),
            23);
    // Numbering rows for the ten codes; a template kind exactly for those with templates.
    for (const char *qz : {"XS", "XT", "JH", "JT", "SK", "FK", "ZY", "CS", "KH", "SP"}) {
        const auto row = db.selectOne(QStringLiteral("SELECT LB FROM SysFzBh WHERE QZ = ?"), {QString::fromLatin1(qz)});
        ASSERT_TRUE(row) << qz;
        const bool hasTemplate =
            db.scalar(QStringLiteral("SELECT count(*) FROM SysFzDjPrint WHERE QZ = ?"), {QString::fromLatin1(qz)})
                .toInt() > 0;
        // LB is nonzero exactly when the code has at least one print template.
        EXPECT_EQ(row->value(0).toInt() != 0, hasTemplate) << qz;
    }
    // The administrator group holds a right for every window that asks, with distinct order numbers.
    const QString group = QStringLiteral("系统管理员组");
    for (const char *name : {"职员", "供应商", "客户", "产成品", "销货单", "销退单", "进货单", "进退单", "收款单",
                             "付款单", "公司设置", "销货报表", "进货报表", "库存汇总表", "零售小票打印"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT SecAdd FROM FzUserQx WHERE GroupName = ? AND XTMC = ?"),
                            {group, QString::fromUtf8(name)})
                      .toInt(),
                  1)
            << name;
    // Yields 1 only when no SXH value repeats across FzUserQx.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(DISTINCT SXH) = count(*) FROM FzUserQx")).toInt(), 1);
    // "System" has a salted hash of the empty password, never the password itself.
    const QVariant key = db.scalar(QStringLiteral("SELECT \"KEY\" FROM FZUSE WHERE USENAME = 'System'"));
    EXPECT_TRUE(key.toString().startsWith(QStringLiteral("$argon2")));
    // The hash must accept the empty password and reject any other, here "x".
    EXPECT_TRUE(PasswordHash::verify(key, QString()));
    EXPECT_FALSE(PasswordHash::verify(key, QStringLiteral("x")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM kc_hwmc WHERE HWMC = '仓库'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SYSDATE FROM SYSFZXX WHERE SYSID = '当前会计期'")).toString(),
              QStringLiteral("2026-12-01"));
}

TEST(Schema, NumberColumnsRefuseText)
{
    test::TempDb t;
    // JG1 and LCSL are number columns, so the text "12a" must raise DbError instead of being
    // stored.
    EXPECT_THROW(
        t.db().exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, JG1) VALUES ('A', ?)"), {QStringLiteral("12a")}),
        DbError);
    EXPECT_THROW(t.db().exec(QStringLiteral("INSERT INTO Kc_kczz (SPBH, HWMC, LCSL) VALUES ('A', '仓库', ?)"),
                             {QStringLiteral("12a")}),
                 DbError);
}

TEST(Schema, InitToolCreatesOnceForTheCurrentMonth)
{
    QTemporaryDir dir;
    const QString tool = QDir(test::binDir()).filePath(QStringLiteral("jxc-initdb"));
    const QString path = dir.filePath(QStringLiteral("x.db"));
    // Exit code 0 means the tool created the file.
    EXPECT_EQ(QProcess::execute(tool, {path}), 0);
    {
        // The Database is scoped to this block, so it is closed before the tool runs a second time
        // on the same path.
        auto db = Database::open(path);
        // The accounting period is the first day of the current month, compared as ISO text.
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT SYSDATE FROM SYSFZXX WHERE SYSID = '当前会计期'")).toString(),
                  first.toString(Qt::ISODate));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM SysFzLM")).toInt(), 92);
    }
    EXPECT_NE(QProcess::execute(tool, {path}), 0); // never overwrites
}
