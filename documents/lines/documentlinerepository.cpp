/*
 * Maps the lines of a trade document between the database and DocumentLine values, taking the line
 * table and key column from DocumentKind by document code. loadLines reads the lines joined to
 * BOMPM for goods name and unit. appendLines writes them with one INSERT per line inside a
 * Transaction. deleteLines removes them by document number. The document number is always bound as
 * a parameter; only the table and column names are spliced into the SQL text.
 */
#include "documents/lines/documentlinerepository.h"

#include "core/sqldialect.h"
#include "documents/lines/documentkind.h"

namespace jxc {

namespace {

// Gives a null QVariant for an absent text and the text itself otherwise; loadLines reads a NULL
// column back as an absent optional, so spec and colour round-trip.
QVariant optionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

} // namespace

DocumentLineRepository::DocumentLineRepository(Database &db) : m_db(db) {}

QString DocumentLineRepository::lineTable(const QString &code)
{
    // Both lookups go through DocumentKind::of, so an unknown code fails before any SQL is built.
    return DocumentKind::of(code).lineTable;
}

QString DocumentLineRepository::keyColumn(const QString &code)
{
    return DocumentKind::of(code).key;
}

QList<DocumentLine> DocumentLineRepository::loadLines(const QString &code, const QString &number) const
{
    // Table and key names come from the kind table, never from input.
    const QString sql = QStringLiteral("SELECT m.FLH, m.SPBH, m.SPGG, m.SPYS, m.SL, m.SJSL, m.DJ, m.SAV, m.HSDJ, m.ZK, "
                                       "m.JE, m.SE, m.JSHJ, m.ZRJE, m.SPPC, m.BZFS, m.JS, m.HWMC, m.ZYDH, m.CBDJ, "
                                       "m.CBJE, g.PartName, g.PartUnit "
                                       "FROM %1 m LEFT JOIN BOMPM g ON m.SPBH = g.PartNumber "
                                       "WHERE m.%2 = ? ORDER BY %3, %4")
                            .arg(lineTable(code), keyColumn(code), SqlDialect::orderTerm(QStringLiteral("m.SPBH")),
                                 SqlDialect::orderTerm(QStringLiteral("m.FLH")));
    QList<DocumentLine> out;
    // The position of each column in the select list fixes the r.value indexes below. PartName and
    // PartUnit (21 and 22) come from the LEFT JOIN, so they read as empty strings when no BOMPM
    // row matches the goods code.
    const Rows rows = m_db.select(sql, {number});
    out.reserve(rows.size());
    for (const Row &r : rows) {
        DocumentLine l;
        l.FLH = r.value(0).toInt();
        l.SPBH = r.value(1).toString();
        // Spec and colour are set only for non-NULL columns, matching how appendLines writes blank
        // ones.
        if (!r.value(2).isNull())
            l.SPGG = r.value(2).toString();
        if (!r.value(3).isNull())
            l.SPYS = r.value(3).toString();
        l.SL = r.value(4).toDouble();
        l.SJSL = r.value(5).toDouble();
        l.DJ = Currency::fromDb(r.value(6));
        l.SAV = r.value(7).toDouble();
        l.HSDJ = Currency::fromDb(r.value(8));
        l.ZK = r.value(9).toDouble();
        l.JE = Currency::fromDb(r.value(10));
        l.SE = Currency::fromDb(r.value(11));
        l.JSHJ = Currency::fromDb(r.value(12));
        l.ZRJE = Currency::fromDb(r.value(13));
        l.SPPC = r.value(14).toString();
        l.BZFS = r.value(15).toString();
        l.JS = r.value(16).toDouble();
        l.HWMC = r.value(17).toString();
        l.ZYDH = r.value(18).toString();
        l.CBDJ = Currency::fromDb(r.value(19));
        l.CBJE = Currency::fromDb(r.value(20));
        l.PartName = r.value(21).toString();
        l.PartUnit = r.value(22).toString();
        out << l;
    }
    return out;
}

void DocumentLineRepository::appendLines(const QString &code, const QString &number, const QList<DocumentLine> &lines)
{
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2, FLH, SPBH, SPGG, SPYS, SL, SJSL, DJ, SAV, HSDJ, ZK, JE, JSHJ, "
                       "SE, ZRJE, SPPC, BZFS, JS, HWMC, ZYDH) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(lineTable(code), keyColumn(code));
    // tx.commit() runs only after every line is inserted; an exception from exec leaves the
    // transaction uncommitted.
    Transaction tx(m_db);
    for (const DocumentLine &l : lines) {
        // The value order must follow the column list above, where JSHJ comes before SE. FLH is
        // written as the line carries it.
        m_db.exec(sql, {number,
                        l.FLH,
                        l.SPBH,
                        optionalText(l.SPGG),
                        optionalText(l.SPYS),
                        l.SL,
                        l.SJSL,
                        QVariant::fromValue(l.DJ),
                        l.SAV,
                        QVariant::fromValue(l.HSDJ),
                        l.ZK,
                        QVariant::fromValue(l.JE),
                        QVariant::fromValue(l.JSHJ),
                        QVariant::fromValue(l.SE),
                        QVariant::fromValue(l.ZRJE),
                        l.SPPC,
                        l.BZFS,
                        l.JS,
                        l.HWMC,
                        l.ZYDH});
    }
    tx.commit();
}

int DocumentLineRepository::deleteLines(const QString &code, const QString &number)
{
    // Returns exec's count of affected rows, 0 when the document has no lines.
    return m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(lineTable(code), keyColumn(code)), {number});
}

} // namespace jxc
