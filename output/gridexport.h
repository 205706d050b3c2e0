#pragma once

#include <QString>

namespace jxc {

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
// Each returns false when the file could not be written completely; what was written so far
// stays in the file.
bool writeGridXlsx(const ReportGrid &grid, const QString &path);
bool writeGridOdt(const ReportGrid &grid, const QString &path);

} // namespace jxc
