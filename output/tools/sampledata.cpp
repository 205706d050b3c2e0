/*
 * Writes sample master data and trade documents into the database, and builds a numbered report
 * grid, all from fixed tables. addMasterRecords has to run before any document, because documents
 * refer to its customer, supplier, staff and goods codes. addSalesDocument and addPurchaseDocument
 * pass their table and column names to one shared writer. That writer cycles through the goods
 * list and derives each line's amounts with the line grid's rounding. It then writes header totals
 * that are sums of the rounded lines. numberedGrid needs no database; each cell's text names its
 * own row and column.
 */
#include "sampledata.h"

#include "output/reportgrid.h"

#include "core/database.h"

#include <QStringList>

namespace jxc::sample {

namespace {

// One sample article. The same eight entries fill the goods table and, in turn, every document
// line.
struct Goods {
    const char *code;
    const char *name;
    const char *unit;
    const char *spec;
    qint64 price; // ten-thousandths
};

const Goods GoodsList[] = {
    {"SP0000001", "不锈钢保温杯500ml", "个", "500ml", 458000},
    {"SP0000002", "陶瓷马克杯", "个", "350ml", 185000},
    {"SP0000003", "竹制砧板（大号）", "块", "40×28cm", 680000},
    {"SP0000004", "玻璃密封罐", "个", "1.2L", 236500},
    {"SP0000005", "厨房纸巾", "提", "6卷", 129900},
    {"SP0000006", "硅胶锅铲", "把", "", 87500},
    {"SP0000007", "铸铁煎锅", "口", "26cm", 1998000},
    {"SP0000008", "收纳整理箱", "个", "45L", 543000},
};

// Line amounts as the line grid computes them: amount = price × quantity, price with tax =
// price × (1 + rate), total = price with tax × quantity, each rounded once.
struct LineAmounts {
    // Unit price, price with tax, amount, total with tax and tax, written to the line table's DJ,
    // HSDJ, JE, JSHJ and SE columns.
    Currency dj, hsdj, je, jshj, se;
};

// taxRate is a percentage. Tax is the difference of the two rounded figures, so amount plus tax
// always equals the total. Example: 45.80 at 13 % with quantity 1 gives a price with tax of
// 51.7540, amount 45.80, total 51.75 and tax 5.95.
LineAmounts amounts(Currency price, double quantity, double taxRate)
{
    LineAmounts a;
    a.dj = price;
    // The price with tax keeps four decimals, the precision of stored prices; the money amounts
    // below are rounded to cents.
    a.hsdj = price.times(1 + taxRate / 100).rounded(4, Rounding::HalfAwayFromZero);
    a.je = price.times(quantity).rounded(2, Rounding::HalfAwayFromZero);
    a.jshj = a.hsdj.times(quantity).rounded(2, Rounding::HalfAwayFromZero);
    a.se = a.jshj - a.je;
    return a;
}

SampleDocument addDocument(Database &db, const QString &header, const QString &linesTable, const QString &key,
                           const QString &partnerColumn, const QString &partner, const QString &staffColumn,
                           const QString &kindColumn, const QString &statusColumn, const QString &number, int lines,
                           bool isReturn)
{
    // The lines and the header are committed together, after the last insert.
    Transaction tx(db);
    Currency je, se, jshj;
    for (int i = 0; i < lines; ++i) {
        const Goods &g = GoodsList[i % std::size(GoodsList)];
        // Quantities differ from line to line: 1, 8, 15, 22.5 and 6 for i = 0 to 4, with every
        // fourth line getting an extra half.
        const double quantity = double(1 + (i * 7) % 23) + ((i % 4 == 3) ? 0.5 : 0);
        const LineAmounts a = amounts(Currency::fromRaw(g.price), quantity, 13);
        je += a.je;
        se += a.se;
        jshj += a.jshj;
        // FLH numbers the lines from 1. SL and SJSL both take the quantity, and SAV gets the same
        // 13 that was passed to amounts.
        db.exec(QStringLiteral("INSERT INTO %1 (%2, FLH, SPBH, SPGG, SPYS, HWMC, SL, SJSL, DJ, SAV, HSDJ, ZK, JE, SE, "
                               "JSHJ) VALUES (?, ?, ?, ?, '', '仓库', ?, ?, ?, 13, ?, 100, ?, ?, ?)")
                    .arg(linesTable, key),
                {number, i + 1, QString::fromUtf8(g.code), QString::fromUtf8(g.spec), quantity, quantity,
                 QVariant::fromValue(a.dj), QVariant::fromValue(a.hsdj), QVariant::fromValue(a.je),
                 QVariant::fromValue(a.se), QVariant::fromValue(a.jshj)});
    }
    // The status column is set to 1, and the kind column to 1 for a return or 0 otherwise. FPHM is
    // "No." plus the number's last five characters, so "XS0000123" gives "No.00123". The staff
    // code and name are those of the staff row that addMasterRecords writes.
    db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, HWMC, %5, FPHM, KPRQ, GZBH, %6, HKHJ, SKHJ, JSHJ, CZRY, SHRY, "
                           "BZ) VALUES (?, 1, ?, '仓库', ?, ?, '2026-12-05', 'ZY0000001', '王晓明', ?, ?, ?, 'System', "
                           "'System', ?)")
                .arg(header, key, statusColumn, kindColumn, partnerColumn, staffColumn),
            {number, isReturn ? 1 : 0, partner, QStringLiteral("No.%1").arg(number.right(5)), QVariant::fromValue(je),
             QVariant::fromValue(se), QVariant::fromValue(jshj),
             isReturn ? QStringLiteral("包装破损，整箱退回") : QStringLiteral("货到验收后七日内付款")});
    tx.commit();
    return SampleDocument{number, jshj};
}

} // namespace

// Only the company table is emptied before its insert. The partner, staff and goods rows are
// inserted without clearing their tables first.
void addMasterRecords(Database &db)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM FZGsXx"));
    db.exec(QStringLiteral("INSERT INTO FZGsXx (GSMC, GSDZ, TEL, FAX, LXR, YZBM, YHZH, NSRH) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?)"),
            {QStringLiteral("衡川商贸有限公司"), QStringLiteral("杭州市西湖区文三路 188 号"),
             QStringLiteral("0571-8765 4321"), QStringLiteral("0571-8765 4322"), QStringLiteral("陈经理"),
             QStringLiteral("310012"), QStringLiteral("工商银行文三路支行 1202 0215 0900 1234 567"),
             QStringLiteral("91330106MA2B3C4D5E")});
    // One column list serves both partner tables. %1 becomes the table's prefix, so the first
    // three columns are KHJC, KHMC, KHDZ for the customer and CSJC, CSMC, CSDZ for the supplier.
    const QString partnerColumns =
        QStringLiteral("%1JC, %1MC, %1DZ, YWJC, YWMC, YWDZ, TEL, FAX, LXR, EMAIL, NETA, YZBM, "
                       "ZJL, FRDB, YHZH, NSRH, BZ, XZQM, HYMC, JB");
    // Adds one placeholder per value, so each values list must have twenty entries, one for each
    // column of partnerColumns and in that order. The code goes into the prefix's BH column ahead
    // of them.
    auto partner = [&](const QString &table, const QString &prefix, const QString &code, const QStringList &values) {
        const QString cols = partnerColumns.arg(prefix);
        QStringList marks;
        QVariantList params{code};
        for (const QString &v : values) {
            marks.append(QStringLiteral("?"));
            params.append(v);
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2BH, %3) VALUES (?, %4)").arg(table, prefix, cols, marks.join(u',')),
                params);
    };
    partner(QStringLiteral("JcxxKH"), QStringLiteral("KH"), QStringLiteral("KH0000001"),
            {QStringLiteral("华联"),
             QStringLiteral("华联超市连锁公司"),
             QStringLiteral("宁波市海曙区中山西路 66 号"),
             QStringLiteral("HL"),
             QStringLiteral("Hualian Stores"),
             QStringLiteral("0574-8730 1200"),
             QStringLiteral("0574-8730 1188"),
             QStringLiteral("0574-8730 1189"),
             QStringLiteral("李红"),
             QStringLiteral("purchase@hualian.example"),
             QStringLiteral("www.hualian.example"),
             QStringLiteral("315000"),
             QStringLiteral("赵强"),
             QStringLiteral("赵强"),
             QStringLiteral("建设银行海曙支行 3305 0162 1234 5678"),
             QStringLiteral("91330203MA2C8E7F6G"),
             QStringLiteral("月结客户，每月 25 日对账。"),
             QStringLiteral("宁波"),
             QStringLiteral("零售"),
             QStringLiteral("A")});
    partner(QStringLiteral("JcxxCS"), QStringLiteral("CS"), QStringLiteral("CS0000001"),
            {QStringLiteral("永康"),
             QStringLiteral("永康五金制品厂"),
             QStringLiteral("永康市经济开发区华溪路 9 号"),
             QStringLiteral("YK"),
             QStringLiteral("Yongkang Hardware"),
             QStringLiteral("0579-8712 3456"),
             QStringLiteral("0579-8712 3400"),
             QStringLiteral("0579-8712 3401"),
             QStringLiteral("周建"),
             QStringLiteral("sales@ykhw.example"),
             QStringLiteral("www.ykhw.example"),
             QStringLiteral("321300"),
             QStringLiteral("周建"),
             QStringLiteral("周国华"),
             QStringLiteral("农业银行永康支行 1958 0104 0001 234"),
             QStringLiteral("91330784MA2D1E2F3H"),
             QStringLiteral("发货前电话确认。"),
             QStringLiteral("金华"),
             QStringLiteral("五金"),
             QStringLiteral("B")});
    // The money columns JBGZ and JJ take Currency values built from whole units; the dates and XB
    // are written as literals.
    db.exec(
        QStringLiteral("INSERT INTO JcxxZy (GZBH, ZYXM, XB, CSRQ, GYRQ, LKRQ, BMMC, ZW, JBGZ, JJ, YZBM, LXDH, CHJH, "
                       "ZZDZ, SFZH, BZ) VALUES (?, ?, 1, '1988-04-16', '2019-03-01', '2026-12-31', ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?)"),
        {QStringLiteral("ZY0000001"), QStringLiteral("王晓明"), QStringLiteral("销售部"), QStringLiteral("业务主管"),
         QVariant::fromValue(Currency::fromUnits(6500)), QVariant::fromValue(Currency::fromUnits(1200)),
         QStringLiteral("310013"), QStringLiteral("138 0571 2345"), QStringLiteral("0571-8765 4330"),
         QStringLiteral("杭州市拱墅区湖墅南路 21 号"), QStringLiteral("330105198804160000"),
         QStringLiteral("负责宁波、金华片区客户。")});
    // The barcode SPTM is "69" plus the code's last seven characters ("SP0000001" gives
    // "690000001"). JG1 is the price raised by 30 % and rounded to two places (45.80 becomes
    // 59.54); JG2 is the price itself.
    for (const Goods &g : GoodsList)
        db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, SPTM, PartUnit, SPSB, PartSM, JG1, JG2, SPLB, "
                               "SPYS, SPGG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '(全部)', '全部', ?)"),
                {QString::fromUtf8(g.code), QString::fromUtf8(g.name),
                 QStringLiteral("69%1").arg(QString::fromUtf8(g.code).right(7)), QString::fromUtf8(g.unit),
                 QStringLiteral("衡川"), QStringLiteral("常用百货"),
                 QVariant::fromValue(Currency::fromRaw(g.price).times(1.3).rounded(2)),
                 QVariant::fromValue(Currency::fromRaw(g.price)), QString::fromUtf8(g.spec)});
    tx.commit();
}

// Writes to Xs_xsd and Xs_xsdmx for customer KH0000001. The returned total is the header's JSHJ,
// the sum of the lines' totals.
SampleDocument addSalesDocument(Database &db, const QString &number, int lines, bool isReturn)
{
    return addDocument(db, QStringLiteral("Xs_xsd"), QStringLiteral("Xs_xsdmx"), QStringLiteral("XSDH"),
                       QStringLiteral("KHBH"), QStringLiteral("KH0000001"), QStringLiteral("XSRY"),
                       QStringLiteral("XSLB"), QStringLiteral("XSZT"), number, lines, isReturn);
}

// The purchase counterpart, writing Cg_jhd and Cg_jhdmx for supplier CS0000001.
SampleDocument addPurchaseDocument(Database &db, const QString &number, int lines, bool isReturn)
{
    return addDocument(db, QStringLiteral("Cg_jhd"), QStringLiteral("Cg_jhdmx"), QStringLiteral("JHDH"),
                       QStringLiteral("CSBH"), QStringLiteral("CS0000001"), QStringLiteral("JHRY"),
                       QStringLiteral("JHLB"), QStringLiteral("JHZT"), number, lines, isReturn);
}

ReportGrid numberedGrid(int dataRows, int columns, int width)
{
    ReportGrid g;
    g.reset(1, columns + 1);
    for (int c = 1; c <= columns; ++c)
        g.setCaption(c, QStringLiteral("列%1").arg(c), width);
    for (int r = 1; r <= dataRows; ++r) {
        // Row indices come from addRow, not from r. Column 0 gets a text but never a caption.
        const int row = g.addRow();
        g.setText(row, 0, QStringLiteral("key%1").arg(r));
        // A cell's text is its data row from 1 and its column, so row 2, column 3 reads "2.3".
        for (int c = 1; c <= columns; ++c)
            g.setText(row, c, QStringLiteral("%1.%2").arg(r).arg(c));
    }
    return g;
}

} // namespace jxc::sample
