#pragma once

#include <QString>

namespace jxc {

class ReportGrid;

// The output bar's Excel and Word exports, written as files that the desktop then opens.
//
// Both copy every row and every column, the caption row, total rows and hidden (width 0)
// columns included. The workbook holds the cell texts exactly as they stand, cell (r + 1, c + 1)
// for grid cell (r, c), and nothing else (no widths, fonts, colours or number formats). The
// text document holds one table of rows × columns at its start with the texts trimmed of
// leading and trailing blanks.
//
// Each returns false when the file could not be written completely; what was written so far
// stays in the file.
bool writeGridXlsx(const ReportGrid &grid, const QString &path);
bool writeGridOdt(const ReportGrid &grid, const QString &path);

} // namespace jxc
