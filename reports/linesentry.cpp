#include "reports/linesentry.h"

#include <QMutex>
#include <QSet>
#include <QSqlRecord>

#include <functional>
#include <limits>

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

// What the catalogue allows of a connection's indexes, asked by `ask` (what names the question):
// a yes is kept for the connection's life, so that telling the way costs no more reading of the
// catalogue. It only steers which way is taken, never the rows: were an index put back into an
// earlier version's shape, the way would cost more than reckoned and read the same lines. A no is
// asked again each time, as on a server an earlier version's indexes are brought up to date aside
// while the program runs.
bool allowedByCatalogue(const Database &db, const QString &what, const std::function<bool()> &ask)
{
    static QMutex mutex;
    static QSet<QString> allowed;
    const QString key = db.connection().connectionName() + u'\n' + what;
    {
        const QMutexLocker lock(&mutex);
        if (allowed.contains(key))
            return true;
    }
    if (!ask())
        return false;
    const QMutexLocker lock(&mutex);
    allowed.insert(key);
    return true;
}

// Whether the lines' goods index (LINES_SPBH, as the schema makes it) holds the document number
// next to the code, so that the lines of one code and a range of numbers are found in it without
// reading them all. A book made by an earlier version may index the code alone.
bool goodsIndexHoldsNumber(const Database &db, const ReportFamily &f)
{
    const QString index = f.lineTable + u"_SPBH"_s;
    return allowedByCatalogue(db, index + u" holds the number"_s, [&] {
        const QVariant second =
            db.engine() == DbEngine::PostgreSQL
                ? db.scalar(u"SELECT a.attname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                            "JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = x.indkey[1] "
                            "WHERE i.relname = lower(?) AND i.relnamespace = current_schema()::regnamespace"_s,
                            {index})
                : db.scalar(u"SELECT name FROM pragma_index_info(?) WHERE seqno = 1"_s, {index});
        return second.toString().compare(f.keyColumn, Qt::CaseInsensitive) == 0;
    });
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
    const QString index = f.headerTable + u"_Number"_s;
    return allowedByCatalogue(db, index, [&] {
        return db.scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"_s, {index})
                   .toLongLong() > 0;
    });
}

QString lookedUp(DbEngine engine, const QString &table, const QString &key, const QString &by, QString &condition,
                 const QString &narrower = QString());

// The least and the greatest number of the documents that meet `documents`, as "SELECT least,
// greatest …": the documents read through what narrows them (the date index), their numbers
// compared. A server would otherwise take each from the numbers' index, walking it from its end
// until one of the documents turns up: over a recent period, most of the book.
QString periodBounds(DbEngine engine, const ReportFamily &f, const SqlFilter &documents)
{
    return u"SELECT MIN(number) AS least, MAX(number) AS greatest FROM (SELECT "_s + f.header(f.keyColumn) +
           u" AS number FROM "_s + f.headerTable + u' ' + documents.sql +
           (engine == DbEngine::PostgreSQL ? u" OFFSET 0"_s : QString()) + u") numbered"_s;
}

class Judge {
public:
    Judge(const Database &db, const ReportFamily &f, const SqlFilter &documents, const SqlFilter &goods)
        : m_db(db), m_f(f), m_documents(documents), m_goods(goods)
    {
    }

    // One round of counting, in one statement: the period's documents counted up to `cap`; where
    // they reach it, the goods' lines counted up to it too; where they fall short of it (counted
    // whole), the lines of the first few of them and how many of those the goods take; where they
    // are not few and the engine's own join could be cheapest, the book's documents counted only
    // as far as tells whether they are much of it (else taken for more); and where the sample
    // finds the goods' lines of the period's numbers cheapest (`periodWay`: the goods index holds
    // the number), the goods' codes and the documents numbered from the least to the greatest of
    // the period's, each counted as far as the way through them may be taken. The period's least
    // and greatest number are found only then: comparing the numbers costs more than counting the
    // documents.
    struct Round {
        qint64 documents = 0;
        qint64 sampledLines = 0, sampledGoodsLines = 0, bookDocuments = 0;
        QVariant codes, numbers; // null where not counted
    };
    Round round(qint64 cap, const EngineWeights &weights, bool periodWay)
    {
        const QString key = m_f.header(m_f.keyColumn);
        QString byDocument;
        const QString lines =
            lookedUp(m_db.engine(), m_f.lineTable, m_f.keyColumn, u"sampled."_s + m_f.keyColumn, byDocument);
        QString sql = u"WITH period (documents) AS (SELECT COUNT(*) FROM (SELECT 1 FROM "_s + m_f.headerTable + u' ' +
                      m_documents.sql +
                      u" LIMIT ?) counted), sample (lines, goodsLines) AS (SELECT COUNT(*), COALESCE(SUM(CASE WHEN "_s +
                      m_goods.condition() + u" THEN 1 ELSE 0 END), 0) FROM (SELECT "_s + key + u" FROM "_s +
                      m_f.headerTable + u' ' + m_documents.sql + u" LIMIT ?) sampled"_s + lines +
                      (byDocument.isEmpty() ? QString() : u" WHERE "_s + byDocument) + u')';
        QVariantList params = m_documents.params + QVariantList{cap} + m_goods.params + m_documents.params +
                              QVariantList{SampledDocuments};
        if (periodWay) {
            sql += u", bounds (least, greatest) AS ("_s + periodBounds(m_db.engine(), m_f, m_documents) + u')';
            params += m_documents.params;
        }
        sql +=
            u" SELECT period.documents, CASE WHEN period.documents >= ? THEN (SELECT COUNT(*) FROM (SELECT 1 FROM "_s +
            m_f.lineTable + u' ' + m_goods.sql +
            u" LIMIT ?) counted) END, CASE WHEN period.documents < ? THEN (SELECT lines FROM sample) END, CASE WHEN "
            u"period.documents < ? THEN (SELECT goodsLines FROM sample) END, CASE WHEN period.documents < ? AND "
            u"period.documents >= ? AND NOT ((SELECT goodsLines FROM sample) * ? < (SELECT lines FROM sample) * ?) "
            u"THEN (SELECT COUNT(*) FROM (SELECT 1 FROM "_s +
            m_f.headerTable + u" LIMIT (SELECT documents * ? / ? + 1 FROM period)) counted) END"_s;
        // Over much of the book the engine's own join reads at least every line of the period: where
        // the sample finds the goods' lines of the period's numbers cheaper than that, the book's
        // documents are not counted (in tenths, as choose() weighs them).
        const qint64 ofPeriodLine = periodWay ? qRound(10 * (GoodsLineCost + weights.group)) : 1;
        const qint64 joinedLine = periodWay ? qRound(10 * weights.line) : 0;
        const QVariantList book{FewDocuments, ofPeriodLine, joinedLine, weights.bookPerPeriod, weights.bookPerPeriodOf};
        params += QVariantList{cap} + m_goods.params + QVariantList{cap, cap, cap, cap} + book;
        if (periodWay) {
            // As choose() weighs them, in tenths, with the sample's share of the goods: the goods'
            // lines of the period's numbers, read code by code, cost less than the period's
            // documents with their lines, and more than every goods line, as far as they have been
            // counted, costs (else they are counted further first).
            const QString sampled = u"(CASE WHEN period.documents < ? THEN period.documents ELSE ? END)"_s;
            const QString periodCheaper =
                u"CASE WHEN period.documents < ? AND (SELECT goodsLines FROM sample) * ? < "_s + sampled +
                u" * 10 + (SELECT lines FROM sample) * ? AND ? > (SELECT goodsLines FROM sample) * period.documents * "
                u"? / "_s +
                sampled + u" THEN "_s;
            const QVariantList cheaperParams{cap,
                                             qRound(10 * GoodsLineCost),
                                             SampledDocuments,
                                             SampledDocuments,
                                             qRound(10 * weights.line),
                                             qRound(10 * GoodsLineCost) * m_goodsLines,
                                             qRound(10 * (GoodsLineCost + weights.group)),
                                             SampledDocuments,
                                             SampledDocuments};
            QString range = m_goods.condition();
            range.replace(m_f.line(u"SPBH"_s), u"BOMPM.PartNumber"_s);
            sql += u", "_s + periodCheaper + u"(SELECT COUNT(*) FROM (SELECT 1 FROM BOMPM WHERE "_s + range +
                   u" LIMIT (SELECT documents + 1 FROM period)) counted) END, "_s + periodCheaper +
                   u"(SELECT COUNT(*) FROM (SELECT 1 FROM "_s + m_f.headerTable + u" WHERE "_s + key +
                   u" BETWEEN (SELECT least FROM bounds) AND (SELECT greatest FROM bounds) LIMIT (SELECT documents * "
                   u"? + 1 FROM period)) counted) END"_s;
            params += cheaperParams + m_goods.params + cheaperParams + QVariantList{NumberSpread};
        }
        const auto row = m_db.selectOne(sql + u" FROM period"_s, params);
        if (!row)
            return {};
        Round r{.documents = count(row->value(0)),
                .sampledLines = count(row->value(2)),
                .sampledGoodsLines = count(row->value(3)),
                .bookDocuments = row->value(4).isNull() ? std::numeric_limits<qint64>::max() : count(row->value(4)),
                .codes = periodWay ? row->value(5) : QVariant(),
                .numbers = periodWay ? row->value(6) : QVariant()};
        if (r.documents >= cap)
            noteGoodsLines(count(row->value(1)), cap);
        return r;
    }

    // Whether the goods' lines are at most `most`: from what has been counted of them already, or
    // counted now up to one more.
    bool goodsLinesAtMost(qint64 most)
    {
        if (m_goodsCountedWhole)
            return m_goodsLines <= most;
        if (m_goodsLines > most)
            return false;
        noteGoodsLines(count(m_db.scalar(u"SELECT COUNT(*) FROM (SELECT 1 FROM "_s + m_f.lineTable + u' ' +
                                             m_goods.sql + u" LIMIT ?) counted"_s,
                                         m_goods.params + QVariantList{most + 1})),
                       most + 1);
        return m_goodsLines <= most;
    }
    qint64 goodsLinesCounted() const { return m_goodsLines; }

    // Whether the goods codes of the goods file in the range (about as many as the codes the lines
    // hold there) are at most `codes`, and the documents numbered from the least to the greatest
    // number of the period's at most `documents`: as the last round counted them (the codes up to
    // one more than the period's documents, the numbers up to one more than `documents`) where it
    // did and that tells, else counted now in one statement, each up to one more.
    bool fewCodesAndNumbers(qint64 codes, const Round &counted, qint64 documents) const
    {
        if (!counted.codes.isNull() && !counted.numbers.isNull() &&
            (count(counted.codes) <= counted.documents || codes <= counted.documents))
            return count(counted.codes) <= codes && count(counted.numbers) <= documents;
        QString range = m_goods.condition();
        range.replace(m_f.line(u"SPBH"_s), u"BOMPM.PartNumber"_s);
        const QString key = m_f.header(m_f.keyColumn);
        const auto row = m_db.selectOne(u"SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM BOMPM WHERE "_s + range +
                                            u" LIMIT ?) counted), (SELECT COUNT(*) FROM (SELECT 1 FROM "_s +
                                            m_f.headerTable + u" WHERE "_s + key +
                                            u" BETWEEN bounds.least AND bounds.greatest LIMIT ?) counted) FROM ("_s +
                                            periodBounds(m_db.engine(), m_f, m_documents) + u") bounds"_s,
                                        m_goods.params + QVariantList{codes + 1, documents + 1} + m_documents.params);
        return row && count(row->value(0)) <= codes && count(row->value(1)) <= documents;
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

private:
    // The goods' lines counted up to `cap`: their number, or where they reach it, as many at least.
    void noteGoodsLines(qint64 counted, qint64 cap)
    {
        m_goodsCountedWhole = counted < cap;
        m_goodsLines = m_goodsCountedWhole ? counted : std::max(m_goodsLines, counted);
    }

    const Database &m_db;
    const ReportFamily &m_f;
    const SqlFilter &m_documents;
    const SqlFilter &m_goods;
    qint64 m_goodsLines = 0; // as far as they have been counted
    bool m_goodsCountedWhole = false;
};

} // namespace

LinesEntry LinesEntry::choose(const Database &db, const ReportFamily &family, const SqlFilter &documents,
                              const SqlFilter &goods, bool groupedByCode)
{
    LinesEntry entry{.engine = db.engine()};
    const EngineWeights &weights = db.engine() == DbEngine::PostgreSQL ? ServerWeights : FileWeights;
    Judge judge(db, family, documents, goods);
    // The file's join in the order of the goods: only where the goods index holds what is read of a
    // line (it holds the number beside the code as the schema makes it), else each line would be
    // read from its row, scattered over the table.
    const auto joined = [&] {
        entry.way = Way::Joined;
        entry.goodsOrder = db.engine() == DbEngine::SQLite && groupedByCode && goodsIndexHoldsNumber(db, family);
    };
    if (goods.isEmpty()) {
        if (enginePlansJoin(db, family) && judge.muchOfBook(weights))
            joined();
        return entry;
    }
    entry.goods = goods;
    const bool holdsNumber = goodsIndexHoldsNumber(db, family);
    const double goodsLineCost = holdsNumber ? GoodsLineCost : GoodsLineCost + RowCost;
    // The period's documents and the goods' lines, each counted only as far as the other reaches,
    // until the documents are counted whole, or the goods' lines are found to cost less to read than
    // the documents counted so far. The round that counts the documents whole reads the rest.
    Judge::Round counted;
    for (qint64 cap = FirstCount;; cap *= CountGrowth) {
        counted = judge.round(cap, weights, holdsNumber);
        if (counted.documents < cap)
            break;
        if (const qint64 lines = judge.goodsLinesCounted();
            lines < cap && double(lines) * goodsLineCost <= double(cap) * DocumentCost) {
            entry.way = Way::GoodsLines;
            return entry;
        }
    }
    const qint64 documentCount = counted.documents;
    if (documentCount == 0)
        return entry; // nothing to read either way
    // The period's documents counted whole, and a few of them read for their lines and the share of
    // those the goods take: what reading through them costs, and through the goods' lines of the
    // period's numbers.
    const qint64 mostOfBook = weights.mostOfBook(documentCount);
    const double documentLines =
        double(documentCount) * double(counted.sampledLines) / double(std::min(documentCount, SampledDocuments));
    const double share =
        counted.sampledLines > 0 ? double(counted.sampledGoodsLines) / double(counted.sampledLines) : 0.0;
    if (documentCount >= FewDocuments && counted.bookDocuments <= mostOfBook && enginePlansJoin(db, family)) {
        // Over much of the book: the goods' lines where they are few beside the period's, counted
        // only as far as that tells (not at all where the sample finds them many), else the
        // engine's own join.
        const auto most = qint64(documentLines * weights.goodsShare * GoodsLineCost / goodsLineCost);
        if (share <= 2 * weights.goodsShare && judge.goodsLinesAtMost(most))
            entry.way = Way::GoodsLines;
        else
            joined();
        return entry;
    }
    const double throughDocuments =
        double(documentCount) * DocumentCost + documentLines * (weights.line + share * weights.group);
    const double ofPeriodLines = share * documentLines * (goodsLineCost + weights.group);
    const bool periodCheaper = holdsNumber && ofPeriodLines < throughDocuments;
    // The goods' lines of every document, counted as far as they could cost less than the cheaper
    // of the other two.
    const auto goodsLinesCheaper = [&](double than) { return judge.goodsLinesAtMost(qint64(than / goodsLineCost)); };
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
    if (judge.fewCodesAndNumbers(affordableCodes, counted, NumberSpread * documentCount)) {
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
        if (engine == DbEngine::SQLite && goodsOrder) {
            // The lines by CROSS JOIN, which the file's planner keeps as the outer loop: grouped by
            // their code, it walks them in the goods index's order and sorts none of them.
            const QString tables =
                f.lineTable + lookedUp(engine, f.headerTable, f.keyColumn, f.line(f.keyColumn), condition);
            return {.tables = tables, .params = {}, .where = filter.narrowedBy(condition, {})};
        }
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
            u"(WITH RECURSIVE period (least, greatest) AS ("_s + periodBounds(engine, f, documents) +
            u"), goodsCodes (SPBH) AS (SELECT "_s + next + u" >= ? AND "_s + code + u" < ?) UNION ALL SELECT "_s +
            next + u" > goodsCodes.SPBH AND "_s + code +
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
