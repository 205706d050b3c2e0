/*
 * Builds posting-test data with direct SQL inserts and reads it back for assertions. makeDocument
 * looks up the DocumentKind for a code, and makeDoc uses that kind's table and column names to
 * write the header and its numbered lines; the four named make functions only pass their code.
 * ledgerRow, countRows and snapshot read tables back, and snapshot sorts row texts so comparisons
 * ignore row order. postDocument runs clsSH::SH inside a Transaction and commits it after SH
 * returns.
 */
#include "fixtures.h"

#include "documents/lines/clssh.h"
#include "documents/lines/documentkind.h"
#include "support/testsupport.h"

#include <QSqlField>
#include <QStringList>

namespace jxc::test {

namespace {

// The header and lines of a document in the tables its kind names.
void makeDoc(Database &db, const DocumentKind &f, const DocSpec &doc)
{
    // Table and column names come from the kind, so one statement serves all four document kinds;
    // the kind's own value fills its kind column.
    db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, HWMC, %5, KPRQ, GZBH, %6, BMMC, JSHJ) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(f.headerTable, f.key, f.statusColumn, f.kindColumn, f.partnerCode, f.staffName),
            {doc.number, doc.status, f.kindValue, doc.location, doc.partner, doc.date, doc.staffCode, doc.staffName,
             doc.department, QVariant::fromValue(doc.total)});
    // FLH starts at 1 and rises by one in the order of doc.lines, so three lines get 1, 2 and 3; a
    // document with no lines gets a header only.
    int flh = 0;
    for (const LineSpec &l : doc.lines) {
        db.exec(QStringLiteral("INSERT INTO %1 (%2, FLH, SPBH, SPGG, SPYS, SPPC, ZYDH, HWMC, SL, JE) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(f.lineTable, f.key),
                {doc.number, ++flh, l.goods, l.spec, l.colour, l.batch, l.order, l.location, l.sl,
                 QVariant::fromValue(l.je)});
    }
}

QString cellText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    // Prefixing the type name keeps an int 1 and a QString "1" apart, as "int:1" and "QString:1",
    // so a snapshot also catches a changed column type.
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), v.toString());
}

} // namespace

LineSpec line(const QString &goods, double sl, Currency je)
{
    LineSpec l;
    l.goods = goods;
    l.sl = sl;
    l.je = je;
    return l;
}

void makeGoods(Database &db, const QString &code, const QString &name)
{
    // Only a null name falls back to the code; a name that is set is stored as given.
    db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName) VALUES (?, ?)"),
            {code, name.isNull() ? code : name});
}

QList<CodedDocument> randomDocuments(std::mt19937 &rng, int count, const std::function<QList<LineSpec>()> &lines)
{
    const QStringList codes{QStringLiteral("XS"), QStringLiteral("XT"), QStringLiteral("JH"), QStringLiteral("JT")};
    const QStringList locations{QStringLiteral("仓库"), QStringLiteral("门店")};
    // Draws uniformly from 0 to n-1 inclusive, so pick(4) can reach every code.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    QList<CodedDocument> docs;
    for (int i = 0; i < count; ++i) {
        CodedDocument d;
        d.code = codes[pick(4)];
        // The index makes numbers unique within one call, e.g. index 2 drawn as JH gives "JH2".
        d.spec.number = d.code + QString::number(i);
        d.spec.location = locations[pick(2)];
        // The draw is multiplied by 100, so every raw total is a multiple of 100.
        d.spec.total = Currency::fromRaw(std::uniform_int_distribution<qint64>(0, 10'000'000)(rng) * 100);
        // lines is called once per document, so documents can get different lines.
        d.spec.lines = lines();
        docs << d;
    }
    return docs;
}

void makeCustomer(Database &db, const QString &code, const QString &name)
{
    db.exec(QStringLiteral("INSERT INTO JcxxKH (KHBH, KHMC) VALUES (?, ?)"), {code, name});
}

void makeSupplier(Database &db, const QString &code, const QString &name)
{
    db.exec(QStringLiteral("INSERT INTO JcxxCS (CSBH, CSMC) VALUES (?, ?)"), {code, name});
}

void makeSalesBill(Database &db, const DocSpec &doc)
{
    makeDocument(db, QStringLiteral("XS"), doc);
}

void makeSalesReturn(Database &db, const DocSpec &doc)
{
    makeDocument(db, QStringLiteral("XT"), doc);
}

void makePurchaseReceipt(Database &db, const DocSpec &doc)
{
    makeDocument(db, QStringLiteral("JH"), doc);
}

void makePurchaseReturn(Database &db, const DocSpec &doc)
{
    makeDocument(db, QStringLiteral("JT"), doc);
}

void makeDocument(Database &db, const QString &code, const DocSpec &doc)
{
    makeDoc(db, DocumentKind::of(code), doc);
}

void makePartner(Database &db, const QString &code, const QString &partnerCode, const QString &name)
{
    // Only XS and XT get a customer; every other code, unknown ones included, gets a supplier.
    if (code == QLatin1String("XS") || code == QLatin1String("XT"))
        makeCustomer(db, partnerCode, name);
    else
        makeSupplier(db, partnerCode, name);
}

void makeLedgerRow(Database &db, const LedgerSeed &r)
{
    // QJ is fixed at 0, the only period ledgerRow reads.
    db.exec(QStringLiteral("INSERT INTO Kc_kczz (QJ, SPBH, HWMC, SPGG, SPYS, SPPC, ZYDH, QCSL, QCJE, LRSL, LRDJ, "
                           "LRJE, LCSL, LCDJ, LCJE, FPSL) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.goods, r.location, r.spec, r.colour, r.batch, r.order, r.qcsl, QVariant::fromValue(r.qcje), r.lrsl,
             QVariant::fromValue(r.lrdj), QVariant::fromValue(r.lrje), r.lcsl, QVariant::fromValue(r.lcdj),
             QVariant::fromValue(r.lcje), r.fpsl});
}

std::optional<Row> ledgerRow(Database &db, const QString &goods, const QString &spec, const QString &colour,
                             const QString &batch, const QString &order, const QString &location)
{
    // Location binds second, to HWMC, though it is the last parameter; no match gives an empty
    // optional.
    return db.selectOne(QStringLiteral("SELECT * FROM Kc_kczz WHERE QJ = 0 AND SPBH = ? AND HWMC = ? AND SPGG = ? "
                                       "AND SPYS = ? AND SPPC = ? AND ZYDH = ?"),
                        {goods, location, spec, colour, batch, order});
}

int countRows(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

QString snapshot(Database &db, const QString &table)
{
    QStringList out;
    for (const Row &row : db.select(QStringLiteral("SELECT * FROM %1").arg(table))) {
        // Cells are taken after withoutRowNumber, so whatever it removes never enters the
        // comparison.
        const Row r = withoutRowNumber(row);
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.fieldName(i) + QLatin1Char('=') + cellText(r.value(i));
        out << cells.join(QLatin1Char('|'));
    }
    // Sorting makes the text independent of the order the database returns rows.
    out.sort();
    return table + QLatin1Char('\n') + out.join(QLatin1Char('\n'));
}

QString booksSnapshot(Database &db)
{
    QStringList parts;
    for (const char *t : {"Kc_kczz", "FzCw_Pzk", "FzCw_Pzkmx", "Xs_xsd", "Xs_xsdmx", "Cg_jhd", "Cg_jhdmx"})
        parts << snapshot(db, QString::fromLatin1(t));
    return parts.join(QStringLiteral("\n\n"));
}

void postDocument(Database &db, const QString &code, bool approve, const QString &number)
{
    Transaction tx(db);
    clsSH(db).SH(code, approve, number);
    tx.commit();
}

} // namespace jxc::test
