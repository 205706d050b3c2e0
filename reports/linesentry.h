#pragma once

#include "controls/sqlfilter.h"
#include "core/database.h"
#include "reports/reportfamily.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace jxc {

// How a statement over a family's documents and their lines enters them: through what narrows
// it most, judged by how far its criteria reach in the book as it is.
//
// - DocumentsFirst: the period's documents through the date index, each one's lines looked up by
//   its number. A short period without named goods, or whose goods take much of its lines.
// - GoodsLines: the named goods' lines through the goods index (the range of codes their code's
//   beginning marks out, SqlDialect::likeRange), each line's document looked up by its number.
//   Where those lines are fewer than the period's documents, however long the period.
// - GoodsLinesOfPeriod: the same lines, found code by code, only those of the documents numbered
//   from the least to the greatest number of the period's own, each line's document looked up by
//   its number. Documents are numbered as they are made, so a short period's documents lie close
//   together among the numbers: where they are few beside the goods' lines of the whole book and
//   the goods take a small part of their lines, this reads little more than those lines.
// - Joined: the documents joined to their lines, the engine planning the join itself. Where the
//   period's documents are many and much of the book and the goods (if named) take much of their
//   lines, reading the lines as the engine finds cheapest (a server reads them all in parallel and
//   groups them by hash, the file in the order of the goods) costs less than looking each
//   document's lines up. Over a short period an engine's own plan would read the whole book. A
//   statement grouped by the goods code alone reads on the file every line in the order of the
//   goods index, each one's document looked up by its number (`goodsOrder`), as the file's planner
//   does only where a condition reads the lines' own columns: left to itself it reads the period's
//   documents first, each line from its row, and sorts every line into its group.
//
// Each entry gives the same rows; only what is read to find them differs. choose() reads as far
// as it must to tell, in few statements (on a server each is a round trip): the goods' lines and
// the period's documents are counted in rounds, each only as far as the other reaches; the round
// that counts the documents whole reads the rest: the book's documents only as far as tells
// whether the period's are much of them, a few of the period's documents for how many lines they
// hold and how many of those the goods take, and where the way through the period's numbers may be
// cheaper, how far apart those numbers lie. What the catalogue allows of the indexes is kept for
// the connection, as it only steers the way; the book itself is judged as it is at every run.
struct LinesEntry {
    enum class Way { DocumentsFirst, GoodsLines, GoodsLinesOfPeriod, Joined };
    Way way = Way::DocumentsFirst;
    DbEngine engine = DbEngine::SQLite;
    // Joined on the file: the lines first, in the order of the goods index (whose entries hold
    // what the statements read of a line), each one's document looked up by its number.
    bool goodsOrder = false;
    // The goods' range, "WHERE Lines.SPBH >= ? AND Lines.SPBH < ?" with its two values (the ways
    // through the goods).
    SqlFilter goods = {};
    // The conditions on the documents' table alone (GoodsLinesOfPeriod): the statement finds the
    // least and the greatest number of the period's documents itself, as the book stands when it
    // runs, so that a document stored after the choice is read too.
    SqlFilter documents = {};

    // The entry of a statement over `family`'s documents and lines whose documents all meet
    // `documents` (conditions over the documents' table alone: the period, status, kind) and
    // whose lines all lie in `goods` (empty when the goods are not named by a code's beginning),
    // `groupedByCode` where it groups the lines by their goods code alone. Throws DbError.
    static LinesEntry choose(const Database &db, const ReportFamily &family, const SqlFilter &documents,
                             const SqlFilter &goods, bool groupedByCode = false);

    // The tables in this entry's order, for after FROM, with the values they bind (which come
    // before the WHERE's), and `filter` narrowed by the join of documents and lines and by the
    // entry's own conditions.
    struct Sql {
        QString tables;
        QVariantList params;
        SqlFilter where;
    };
    Sql sql(const ReportFamily &family, const SqlFilter &filter) const;
};

} // namespace jxc
