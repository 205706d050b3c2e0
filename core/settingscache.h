#pragma once

#include <QDate>
#include <QStringList>

namespace jxc {

struct AppState;

// The settings cache: program-wide values read from the settings, till-settings and company
// tables. Each loader throws DbError when its table cannot be read.

// (Re)reads every SYSFZXX row into state.Rs_SysXx and sets the cached values from it, then
// the open period's end. A row that is missing leaves its values as they were. An empty
// SYSFZXX is an error: the program cannot run without its settings.
void Ini_SysXx(AppState &state);
// Reads every row of the till settings XSPOS_Sysxx into state.Rs_PosSys.
void Ini_PosSys(AppState &state);
// Reads the company row into state.Rs_GsXx, first adding one blank row when the table is empty.
void Ini_GsXx(AppState &state);
// The rights pass over the operator's rights rows (SXH order). Menus and the tool bar are not
// filtered by rights, so nothing changes; it returns the function names it passed over.
QStringList Ini_UserQx(AppState &state);

// The last day of the open period that starts on `start`: the same day one month later, less
// one day; a day past the end of that month carries into the month after (2005/01/31 gives
// 2005/03/02).
QDate PeriodEnd(const QDate &start);

} // namespace jxc
