#include "reports/linesentry.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// What each way costs, in rough units of time, as an engine reads a book of a few million lines
// with a warm cache. Through the period's documents: each document, with the seek to its lines;
// each of its lines; and each line the goods take, sorted into its group. Through the goods' lines:
// each line, with its document looked up (they come in the order of the goods, so they fall into
// their groups without a sort); through those of the period's numbers, besides, the two seeks that
// find each code and its lines of those numbers, and the sort. Where the goods index holds the code
// alone (a book made by an earlier version) each goods line is read from its row too.
constexpr double DocumentCost = 1.0;
constexpr double GoodsLineCost = 1.0;
constexpr double RowCost = 2.0;
constexpr double SeekCost = 2.5;
// A line read in order after the seek, and a line sorted into its group: on the file a sort into
// a temporary tree costs about what a look-up does; a server pays for each look-up far more than
// for a line read in order or grouped by its hash.
//
// Where the period's documents are much of the book, the engine's own plan of the join reads its
// lines for less than looking each document's lines up: on a server in parallel, grouped by hash,
// where a look-up costs most; on the file in the order of the goods, without a sort. The named
// goods' lines are read apart only where they are a small share of the period's.
struct EngineWeights {
    double line, group;
    // The period's documents are much of the book where the book's are at most `bookPerPeriod`
    // (a fraction, over `bookPerPeriodOf`) times as many.
    qint64 bookPerPeriod, bookPerPeriodOf;
    double goodsShare; // over much of the book, the greatest share of its lines the goods' lines are read at

    // The most documents a book may hold for `periodDocuments` to be much of it.
    qint64 mostOfBook(qint64 periodDocuments) const { return periodDocuments * bookPerPeriod / bookPerPeriodOf; }
};
// The file's own plan reads every line in the order of the goods where a condition reads the lines'
// own columns (a location): cheaper than the period's documents once they are two thirds of the
// book. A server's reads every line once, and pays for it from about a fifth of the book on.
constexpr EngineWeights FileWeights{
    .line = 0.3, .group = 1.0, .bookPerPeriod = 3, .bookPerPeriodOf = 2, .goodsShare = 0.2};
constexpr EngineWeights ServerWeights{
    .line = 0.1, .group = 0.2, .bookPerPeriod = 5, .bookPerPeriodOf = 1, .goodsShare = 0.2};

// The counts start here and grow eightfold, each side counted only as far as the other has been:
// what telling costs stays a small part of what the way chosen reads.
constexpr qint64 FirstCount = 128;
constexpr qint64 CountGrowth = 8;
// The period's first documents read for their lines.
constexpr qint64 SampledDocuments = 32;
// A period of fewer documents is read through them, however little of the book it is: their lines
// are looked up for little.
constexpr qint64 FewDocuments = 1024;
// The documents numbered from the period's least to its greatest number, at most this many times
// the period's own, for the way through them to be taken.
constexpr qint64 NumberSpread = 2;

qint64 count(const QVariant &v)
{
    return v.toLongLong();
}

// Whether the lines' goods index (LINES_SPBH, as the schema makes it) holds the document number
// next to the code, so that the lines of one code and a range of numbers are found in it without
// reading them all. A book made by an earlier version may index the code alone.
bool goodsIndexHoldsNumber(const Database &db, const ReportFamily &f)
{
    const QString index = f.lineTable + u"_SPBH"_s;
    const QVariant second =
        db.engine() == DbEngine::PostgreSQL
            ? db.scalar(u"SELECT a.attname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                        "JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = x.indkey[1] "
                        "WHERE i.relname = lower(?) AND i.relnamespace = current_schema()::regnamespace"_s,
                        {index})
            : db.scalar(u"SELECT name FROM pragma_index_info(?) WHERE seqno = 1"_s, {index});
    return second.toString().compare(f.keyColumn, Qt::CaseInsensitive) == 0;
}

// Whether the engine's own plan of the join may be taken over much of the book. The file's walks
// the lines in the order of the goods and looks each one's document up: from an index that holds
// what the statements read of a document (Xs_xsd_Number, as the schema makes it), or else from
// its row, scattered over the whole table, for more than looking the period's lines up costs. A
// server's reads the documents once.
bool enginePlansJoin(const Database &db, const ReportFamily &f)
{
    if (db.engine() == DbEngine::PostgreSQL)
        return true;
    return db.scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"_s,
                     {f.headerTable + u"_Number"_s})
               .toLongLong() > 0;
}

QString lookedUp(DbEngine engine, const QString &table, const QString &key, const QString &by, QString &condition,
                 const QString &narrower = QString());

class Judge {
public:
    Judge(const Database &db, const ReportFamily &f, const SqlFilter &documents, const SqlFilter &goods)
        : m_db(db), m_f(f), m_documents(documents), m_goods(goods)
    {
    }

    // The goods' lines, counted up to `cap`.
    qint64 goodsLines(qint64 cap) const
    {
        return count(m_db.scalar(u"SELECT COUNT(*) FROM (SELECT 1 FROM "_s + m_f.lineTable + u' ' + m_goods.sql +
                                     u" LIMIT ?) counted"_s,
                                 m_goods.params + QVariantList{cap}));
    }

    // The period's documents, counted up to `cap`.
    qint64 documents(qint64 cap) const
    {
        return count(m_db.scalar(u"SELECT COUNT(*) FROM (SELECT 1 FROM "_s + m_f.headerTable + u' ' + m_documents.sql +
                                     u" LIMIT ?) counted"_s,
                                 m_documents.params + QVariantList{cap}));
    }

    // Whether the period's documents are much of the book's, in one statement: the period's are
    // counted whole, the book's only as far as that tells.
    bool muchOfBook(const EngineWeights &weights) const
    {
        const auto row = m_db.selectOne(
            u"WITH period (documents) AS (SELECT COUNT(*) FROM (SELECT 1 FROM "_s + m_f.headerTable + u' ' +
                m_documents.sql + u") counted) SELECT period.documents, (SELECT COUNT(*) FROM (SELECT 1 FROM "_s +
                m_f.headerTable + u" LIMIT (SELECT documents * ? / ? + 1 FROM period)) counted) FROM period"_s,
            m_documents.params + QVariantList{weights.bookPerPeriod, weights.bookPerPeriodOf});
        const qint64 documents = row ? count(row->value(0)) : 0;
        return documents >= FewDocuments && count(row->value(1)) <= weights.mostOfBook(documents);
    }

    // The documents numbered from the least to the greatest number of the period's documents (a
    // period of few: they are all read), counted up to `cap`.
    qint64 numbers(qint64 cap) const
    {
        const QString key = m_f.header(m_f.keyColumn);
        return count(
            m_db.scalar(u"SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM "_s + m_f.headerTable + u" WHERE "_s + key +
                            u" BETWEEN period.least AND period.greatest LIMIT ?) counted) FROM (SELECT MIN("_s + key +
                            u") AS least, MAX("_s + key + u") AS greatest FROM "_s + m_f.headerTable + u' ' +
                            m_documents.sql + u") period"_s,
                        QVariantList{cap} + m_documents.params));
    }

    // The goods codes of the goods file in the range, counted up to `cap`: about as many as the
    // codes the lines hold there.
    qint64 codes(qint64 cap) const
    {
        QString range = m_goods.condition();
        range.replace(m_f.line(u"SPBH"_s), u"BOMPM.PartNumber"_s);
        return count(m_db.scalar(u"SELECT COUNT(*) FROM (SELECT 1 FROM BOMPM WHERE "_s + range + u" LIMIT ?) counted"_s,
                                 m_goods.params + QVariantList{cap}));
    }

    // The lines of the period's first documents, how many of them the goods take, and the book's
    // documents counted up to `bookCap`.
    struct Sample {
        qint64 lines = 0, goodsLines = 0, bookDocuments = 0;
    };
    Sample sample(qint64 bookCap) const
    {
        const QString key = m_f.header(m_f.keyColumn);
        QString byDocument;
        const QString lines =
            lookedUp(m_db.engine(), m_f.lineTable, m_f.keyColumn, u"sampled."_s + m_f.keyColumn, byDocument);
        const auto row = m_db.selectOne(
            u"SELECT COUNT(*), SUM(CASE WHEN "_s + m_goods.condition() +
                u" THEN 1 ELSE 0 END), (SELECT COUNT(*) FROM (SELECT 1 FROM "_s + m_f.headerTable +
                u" LIMIT ?) counted) FROM (SELECT "_s + key + u" FROM "_s + m_f.headerTable + u' ' + m_documents.sql +
                u" LIMIT ?) sampled"_s + lines + (byDocument.isEmpty() ? QString() : u" WHERE "_s + byDocument),
            m_goods.params + QVariantList{bookCap} + m_documents.params + QVariantList{SampledDocuments});
        if (!row)
            return {};
        return {
            .lines = count(row->value(0)), .goodsLines = count(row->value(1)), .bookDocuments = count(row->value(2))};
    }

private:
    const Database &m_db;
    const ReportFamily &m_f;
    const SqlFilter &m_documents;
    const SqlFilter &m_goods;
};

} // namespace

LinesEntry LinesEntry::choose(const Database &db, const ReportFamily &family, const SqlFilter &documents,
                              const SqlFilter &goods)
{
    LinesEntry entry{.engine = db.engine()};
    const EngineWeights &weights = db.engine() == DbEngine::PostgreSQL ? ServerWeights : FileWeights;
    Judge judge(db, family, documents, goods);
    if (goods.isEmpty()) {
        if (enginePlansJoin(db, family) && judge.muchOfBook(weights))
            entry.way = Way::Joined;
        return entry;
    }
    entry.goods = goods;
    const bool holdsNumber = goodsIndexHoldsNumber(db, family);
    const double goodsLineCost = holdsNumber ? GoodsLineCost : GoodsLineCost + RowCost;
    // The period's documents and the goods' lines, each counted only as far as the other reaches,
    // until the documents are counted whole, or the goods' lines are found to cost less to read than
    // the documents counted so far.
    qint64 documentCount = 0;
    for (qint64 cap = FirstCount;; cap *= CountGrowth) {
        documentCount = judge.documents(cap);
        if (documentCount < cap)
            break;
        if (const qint64 lines = judge.goodsLines(cap);
            lines < cap && double(lines) * goodsLineCost <= double(cap) * DocumentCost) {
            entry.way = Way::GoodsLines;
            return entry;
        }
    }
    if (documentCount == 0)
        return entry; // nothing to read either way
    // The period's documents counted whole, and a few of them read for their lines and the share of
    // those the goods take: what reading through them costs, and through the goods' lines of the
    // period's numbers.
    const qint64 mostOfBook = weights.mostOfBook(documentCount);
    const auto [sampledLines, sampledGoodsLines, bookDocuments] = judge.sample(mostOfBook + 1);
    const double documentLines =
        double(documentCount) * double(sampledLines) / double(std::min(documentCount, SampledDocuments));
    const double share = sampledLines > 0 ? double(sampledGoodsLines) / double(sampledLines) : 0.0;
    if (documentCount >= FewDocuments && bookDocuments <= mostOfBook && enginePlansJoin(db, family)) {
        // Over much of the book: the goods' lines where they are few beside the period's, counted
        // only as far as that tells (not at all where the sample finds them many), else the
        // engine's own join.
        const auto most = qint64(documentLines * weights.goodsShare * GoodsLineCost / goodsLineCost);
        entry.way =
            share <= 2 * weights.goodsShare && judge.goodsLines(most + 1) <= most ? Way::GoodsLines : Way::Joined;
        return entry;
    }
    const double throughDocuments =
        double(documentCount) * DocumentCost + documentLines * (weights.line + share * weights.group);
    const double ofPeriodLines = share * documentLines * (goodsLineCost + weights.group);
    const bool periodCheaper = holdsNumber && ofPeriodLines < throughDocuments;
    // The goods' lines of every document, counted as far as they could cost less than the cheaper
    // of the other two.
    const auto goodsLinesCheaper = [&](double than) {
        const auto most = qint64(than / goodsLineCost);
        return judge.goodsLines(most + 1) <= most;
    };
    if (goodsLinesCheaper(periodCheaper ? ofPeriodLines : throughDocuments)) {
        entry.way = Way::GoodsLines;
        return entry;
    }
    if (!periodCheaper)
        return entry;
    // The goods' lines of the period's numbers, unless finding their codes costs more than it
    // saves, or the period's numbers lie far apart (a document made later and dated back), so that
    // the documents numbered as they are are many more than the period's own.
    const auto affordableCodes = qint64((throughDocuments - ofPeriodLines) / (2 * SeekCost));
    if (judge.codes(affordableCodes + 1) <= affordableCodes &&
        judge.numbers(NumberSpread * documentCount + 1) <= NumberSpread * documentCount) {
        entry.way = Way::GoodsLinesOfPeriod;
        entry.documents = documents;
        return entry;
    }
    if (goodsLinesCheaper(throughDocuments))
        entry.way = Way::GoodsLines;
    return entry;
}

namespace {

// `table` joined after what comes before it, found by `key` = `by` (a column before it): on the
// file by CROSS JOIN with the equality left to the WHERE (`condition`), which the file's planner
// keeps in that order and looks up by an index; on a server as a subquery of its own per row
// before it, so that it is looked up by an index whatever the server's planner counts on. A server
// counts a LIKE on a code as taking few lines, and would otherwise read the other table whole
// once and compare each of its rows with every row before it.
QString lookedUp(DbEngine engine, const QString &table, const QString &key, const QString &by, QString &condition,
                 const QString &narrower)
{
    const QString own = table + u'.' + key;
    if (engine == DbEngine::PostgreSQL) {
        condition.clear();
        return u" CROSS JOIN LATERAL (SELECT * FROM "_s + table + u" WHERE "_s + own + u" = "_s + by +
               (narrower.isEmpty() ? QString() : u" AND "_s + narrower) + u" OFFSET 0) "_s + table;
    }
    condition = own + u" = "_s + by + (narrower.isEmpty() ? QString() : u" AND "_s + narrower);
    return u" CROSS JOIN "_s + table;
}

} // namespace

LinesEntry::Sql LinesEntry::sql(const ReportFamily &f, const SqlFilter &filter) const
{
    const QString code = f.line(u"SPBH"_s);
    QString condition;
    switch (way) {
    case Way::DocumentsFirst: {
        const QString tables =
            f.headerTable + lookedUp(engine, f.lineTable, f.keyColumn, f.header(f.keyColumn), condition);
        return {
            .tables = tables, .params = {}, .where = condition.isEmpty() ? filter : filter.narrowedBy(condition, {})};
    }
    case Way::GoodsLines: {
        const QString tables =
            f.lineTable + lookedUp(engine, f.headerTable, f.keyColumn, f.line(f.keyColumn), condition);
        SqlFilter where = filter.narrowedBy(goods.condition(), goods.params);
        return {.tables = tables, .params = {}, .where = condition.isEmpty() ? where : where.narrowedBy(condition, {})};
    }
    case Way::Joined: {
        // A server takes a LIKE on a code for a few lines, whatever it matches, and would look the
        // lines it takes up by their document one by one and sort them on disk; the goods here
        // take much of the lines, and written so (the same condition) the LIKE is weighed as
        // taking half of them: the server reads them in parallel and groups them by hash.
        SqlFilter where = filter;
        if (engine == DbEngine::PostgreSQL && !goods.isEmpty()) {
            const QString like = code + u" LIKE ? ESCAPE '\\'"_s;
            where.sql.replace(like, u"COALESCE("_s + like + u", FALSE)"_s);
        }
        return {.tables = f.headerTable + u" INNER JOIN "_s + f.lineTable + u" ON "_s + f.header(f.keyColumn) +
                          u" = "_s + f.line(f.keyColumn),
                .params = {},
                .where = where};
    }
    case Way::GoodsLinesOfPeriod: {
        // The least and the greatest number of the period's documents, as the book stands now;
        // the codes the lines hold in the range, one after the other, each found by a seek in the
        // goods index; then each code's lines of the period's numbers in the same index, and the
        // document of each.
        const QVariant first = goods.params.value(0), beyond = goods.params.value(1);
        const QString key = f.header(f.keyColumn);
        const QString next = u"(SELECT MIN("_s + code + u") FROM "_s + f.lineTable + u" WHERE "_s + code;
        const QString codes =
            u"(WITH RECURSIVE period (least, greatest) AS (SELECT MIN("_s + key + u"), MAX("_s + key + u") FROM "_s +
            f.headerTable + u' ' + documents.sql + u"), goodsCodes (SPBH) AS (SELECT "_s + next + u" >= ? AND "_s +
            code + u" < ?) UNION ALL SELECT "_s + next + u" > goodsCodes.SPBH AND "_s + code +
            u" < ?) FROM goodsCodes WHERE goodsCodes.SPBH IS NOT NULL) SELECT goodsCodes.SPBH, period.least, "
            u"period.greatest FROM goodsCodes CROSS JOIN period WHERE goodsCodes.SPBH IS NOT NULL) goodsCodes"_s;
        const QVariantList codesParams = documents.params + QVariantList{first, beyond, beyond};
        // The line's code and number on the left, so that the file compares them as the index
        // orders them.
        QString byCode, byDocument;
        const QString ofPeriod = f.line(f.keyColumn) + u" BETWEEN goodsCodes.least AND goodsCodes.greatest"_s;
        const QString tables = codes +
                               lookedUp(engine, f.lineTable, u"SPBH"_s, u"goodsCodes.SPBH"_s, byCode, ofPeriod) +
                               lookedUp(engine, f.headerTable, f.keyColumn, f.line(f.keyColumn), byDocument);
        if (engine == DbEngine::PostgreSQL)
            return {.tables = tables, .params = codesParams, .where = filter};
        return {
            .tables = tables, .params = codesParams, .where = filter.narrowedBy(byCode, {}).narrowedBy(byDocument, {})};
    }
    }
    return {};
}

} // namespace jxc
