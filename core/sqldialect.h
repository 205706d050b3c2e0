#pragma once

#include "core/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace jxc {

// The few places where the SQL of the embedded SQLite file and of a PostgreSQL server differ,
// kept together so the rest of the program writes one portable text.
//
// The schema is written once, in SQLite's terms (schema/*.sql), and translated here for a
// server: each declared type that names a kind (MONEY_INT, FLAG_INT, DATE_TEXT, DATETIME_TEXT,
// MEMO_TEXT, VARCHAR(n)) becomes a domain of that name over the server's own type, so the data
// layer reads a column's kind back from the catalogue on either engine. Text is citext, which
// compares and matches LIKE without letter case and keeps keys unique without letter case, as
// COLLATE NOCASE does in the file; its domains use the code-point collation, so that text
// orders as in the file (letters without case, the rest by code point) whatever locale the
// server's database was made with. (citext folds the case of letters beyond ASCII, such as "É"
// and "é", by the database's character type, which the file does not fold: only a database
// made with LC_CTYPE C folds exactly as the file.) The width is kept in the domain's name only,
// because the file does not enforce widths either. The typeof checks the file needs are
// dropped: the server's types refuse a value of another type by themselves.
class SqlDialect {
public:
    // The statements that prepare an empty server database for the translated schema: the
    // citext extension, one domain per kind with one text domain per width the scripts use, and
    // the functions the program's statements need beyond the server's own (round of a quantity
    // to n places, substr up to a whole-number column's count, of plain text or of text without
    // letter case).
    static QStringList serverPreamble(const QStringList &scripts);
    // One statement of a schema script, translated for the server.
    static QString toServer(const QString &statement);
    // For a CREATE TABLE of the schema: statements that keep each column's name as written
    // ("SYSID") in its comment, since the server folds unquoted names to lower case; the data
    // layer's column catalogue gives the names back as written.
    static QStringList serverSpellings(const QString &createTable);
    // Any statement, for the server: a quoted name ("KEY", "USER": words the server reserves)
    // is written in lower case, as the server folds the unquoted names of the same schema
    // (text between single quotes is left as it is); last_insert_rowid() becomes lastval(), the
    // last number of the rowid column toServer adds; "X = ? COLLATE BINARY" compares X's plain
    // text, letter case counting; "COLLATE NOCASE" goes, as the server's text compares without
    // letter case by its type (an expression of a text column keeps its type).
    static QString serverStatement(const QString &sql);
    // A type name as the server's catalogue gives it (a domain name or a built-in type), put
    // back into the declared type the schema wrote: "varchar_30" gives "VARCHAR(30)".
    static QString declaredFromServer(const QString &typeName);
    // A column default as the server's catalogue gives it, put back as the schema wrote it: the
    // server casts a literal to the column's type ("''::citext" gives "''").
    static QString defaultFromServer(const QString &columnDefault);
    // The first `length` characters of the code `code` (both SQL expressions), comparing,
    // grouping and ordering as codes do: without letter case on either engine. A function's
    // result loses the column's comparison in the file, so it is named again; on the server the
    // preamble's substr of a citext keeps the type.
    static QString codePrefix(const QString &code, const QString &length);
    // The condition "`column` >= ? AND `column` < ?" (its two values appended to `params`) that
    // holds for every text of `column`, a code, that "LIKE `pattern` ESCAPE '\\'" matches, so that
    // an index on `column` finds them: a server's planner cannot narrow LIKE on its text without
    // letter case to an index by itself. The bounds are the pattern's literal beginning, up to its
    // first wildcard, in lower case, and the same with its last character raised by one. Only
    // ASCII counts towards it, as both engines compare the case of ASCII letters alike (a
    // server's database with a Turkish LC_CTYPE apart); empty when the pattern begins with a
    // wildcard or with a character beyond ASCII.
    static QString likeRange(const QString &column, const QString &pattern, QVariantList &params);
    // An ORDER BY term that places NULL where the file does, below every value: first going up,
    // last going down (a server places it above every value). Standard SQL both engines run.
    static QString orderTerm(const QString &expression, bool descending = false);
};

} // namespace jxc
