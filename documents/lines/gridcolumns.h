#pragma once

#include <QString>

#include <array>

namespace jxc {

// The fixed columns of the document line grid. Column 0 is the grid's hidden fixed column; the
// line columns keep these numbers in every document type, whatever the layout shows.
namespace GridCol {
enum : int {
    SPBH = 1,  // goods code
    Name = 2,  // goods name (not stored)
    Unit = 3,  // unit (not stored)
    SPYS = 4,  // colour
    SPGG = 5,  // spec
    SL = 6,    // quantity
    DJ = 7,    // unit price without tax
    SAV = 8,   // tax rate %
    HSDJ = 9,  // unit price with tax
    ZK = 10,   // discount %, 100 = none
    List = 11, // price before discount, without tax (not stored)
    JE = 12,   // amount without tax
    SE = 13,   // tax amount
    JSHJ = 14, // total with tax
    ZRJE = 15, // discount amount
    SPPC = 16, // batch
    BZFS = 17, // packing (list)
    JS = 18,   // packages
    HWMC = 19, // location (list)
    ZYDH = 20, // work order
    CBDJ = 21, // unit cost
    CBJE = 22, // cost amount
    Margin = 23,
    Last = 23,
};
}

// The cell texts of one line, indexed by column number (index 0 is unused).
using LineCells = std::array<QString, GridCol::Last + 1>;

// One SysFzLM row: how a column of one document type is laid out.
struct ColumnLayout {
    QString LX;
    int LM = 0;
    QString LMMC;
    bool State = false; // listed in the column set-up dialog
    bool SHOW = false;
    bool ENTR = false; // the Enter key stops here
    int Width = 0;     // twips
};

namespace GridColumns {
// Columns whose cell shows a price or amount and is read back with ValCur.
bool isMoneyCell(int col);
// Columns the cell editor shows but refuses typing in.
bool isLocked(int col);
// Columns whose editor shows the cell as a plain number (1,234.50 loads as 1234.5).
bool editsAsPlainNumber(int col);
// Columns whose cell takes the editor's text in money form at every change (7 to 14).
bool cellTakesMoneyForm(int col);
// Right-aligned columns (numbers and amounts).
bool isNumeric(int col);
} // namespace GridColumns

} // namespace jxc
