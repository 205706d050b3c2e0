#pragma once

#include <QString>

namespace jxc {

class OutputFile;
class ReportGrid;

// The output bar's Excel and Word exports, written as files that the desktop then opens.
//
// Both copy every row and every column, the caption row, total rows and hidden (width 0)
// columns included. The workbook holds grid cell (r, c) in its cell (r + 1, c + 1): money as a
// number cell of the figure shown, formatted "#,##0.00" to "#,##0.00##" as the cell shows it;
// a quantity as a number cell of the figure shown, in Excel's General format; texts (codes,
// names, dates) as text cells exactly as they stand; empty cells not at all. It carries no
// widths, fonts or colours. The text document holds one table of rows × columns at its start
// with the texts trimmed of leading and trailing blanks.
//
// Each writes the temporary file of `file`, which the caller then commits, and returns false
// when it could not be written completely; the file is then dropped with what it holds.
bool writeGridXlsx(const ReportGrid &grid, OutputFile &file);
bool writeGridOdt(const ReportGrid &grid, OutputFile &file);

} // namespace jxc
