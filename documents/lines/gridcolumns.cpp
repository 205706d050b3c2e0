/*
 * Classifies the fixed GridCol column numbers for the cell editor and the view: money cells,
 * locked cells, plain-number editing, money form while typing, and right alignment. The range
 * tests depend on the enum's numbering.
 */
#include "documents/lines/gridcolumns.h"

namespace jxc::GridColumns {

bool isMoneyCell(int col)
{
    switch (col) {
    case GridCol::DJ:
    case GridCol::HSDJ:
    case GridCol::List:
    case GridCol::JE:
    case GridCol::SE:
    case GridCol::JSHJ:
    case GridCol::ZRJE:
    case GridCol::CBDJ:
    case GridCol::CBJE:
    case GridCol::Margin:
        return true;
    default:
        return false;
    }
}

bool isLocked(int col)
{
    switch (col) {
    case GridCol::Name:
    case GridCol::Unit:
    case GridCol::JE:
    case GridCol::SE:
    case GridCol::JSHJ:
    case GridCol::BZFS:
    case GridCol::HWMC:
    case GridCol::CBDJ:
    case GridCol::CBJE:
    case GridCol::Margin:
        return true;
    default:
        return false;
    }
}

bool editsAsPlainNumber(int col)
{
    return col == GridCol::DJ || col == GridCol::HSDJ || col == GridCol::List || col == GridCol::ZRJE;
}

bool cellTakesMoneyForm(int col)
{
    // Strictly between SL (6) and ZRJE (15): DJ 7 through JSHJ 14, which includes SAV, ZK and List
    // even though they are not money cells.
    return col > GridCol::SL && col < GridCol::ZRJE;
}

bool isNumeric(int col)
{
    // Covers 6–15, 18 and 21–23; the text columns SPPC, BZFS, HWMC and ZYDH stay left-aligned.
    return (col >= GridCol::SL && col <= GridCol::ZRJE) || col == GridCol::JS || col >= GridCol::CBDJ;
}

} // namespace jxc::GridColumns
