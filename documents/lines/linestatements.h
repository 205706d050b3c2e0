#pragma once

#include "core/database.h"

namespace jxc {

// How an approval writes a document's lines to the stock ledger and the customer price memory:
// one statement for the whole document, one statement per line, or whichever costs less on the
// engine. The whole form is used only where it writes exactly what the line-by-line form writes;
// elsewhere the lines go one by one whatever was asked.
enum class LineStatements {
    // Whole on a server, where every statement is a round trip; on the file, where a statement
    // costs microseconds, whole for documents of many lines only.
    ByCost,
    Whole,
    EachLine,
};

// Whether `lines` lines go in one statement.
inline bool inOneStatement(LineStatements form, const Database &db, qsizetype lines)
{
    // On the file one statement for a few lines costs more than the few statements.
    constexpr qsizetype FileLinesForOne = 16;
    switch (form) {
    case LineStatements::Whole:
        return true;
    case LineStatements::EachLine:
        return false;
    case LineStatements::ByCost:
        break;
    }
    return db.engine() == DbEngine::PostgreSQL || lines >= FileLinesForOne;
}

} // namespace jxc
