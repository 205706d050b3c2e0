#pragma once

#include <QString>

namespace jxc {

class Database;
struct AppState;

// Document and master-file codes: one SysFzBh row per two-letter type code ("XS", "KH" …).
// A code is the row's prefix QZMC followed by its counter BHZ + 1 in seven digits, such as
// XS0000042. A counter that does not fit in seven digits gives QZMC followed by "溢出编号".

// The code the next take of `key` would give; stores nothing, holds no lock afterwards.
// "" when no row has exactly that type code. Another workstation may take it first. With
// `overflowed`, it is set when the next number does not fit (the caller shows
// NumberOverflowMessage()).
QString GetCurBH(Database &db, const QString &key, bool *overflowed = nullptr);

struct NewBH {
    QString code;            // "" when no row has the type code
    bool overflowed = false; // the caller shows NumberOverflowMessage() (after its commit)
};

// Takes the next code of `key`: raises BHZ by one and returns the code. On its own it commits
// the take at once in a short write transaction, so a number once taken stays spent even when
// the record meant to carry it is never saved. Called inside the caller's transaction it is
// part of that transaction (and is undone with it). An overflowing take still stores the
// raised counter. Throws DbError (kind Locked) when the table stays locked by another
// workstation past the busy timeout. A take on its own whose commit the end of the connection
// cut throws ConnectionLost: the number may be spent or not, but the caller's save, which had
// not begun, certainly was not done.
NewBH GetNewBH(Database &db, const QString &key);

// The number in decimal, filled with leading "0" to seven digits; "溢出编号" when it is longer.
QString FormatBH(qint64 number);

// "编号溢出": the message shown when a code overflowed.
QString NumberOverflowMessage();

// Full path of the default print template of a type code (the report folder and the PrintName
// of its SysFzDjPrint row with the lowest XH); a null QString when the code has no template.
// Whether the file exists is not checked.
QString ReportFileName(const AppState &state, const QString &code);

} // namespace jxc
