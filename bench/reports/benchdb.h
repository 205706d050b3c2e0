#pragma once

#include "core/database.h"
#include "reports/reportfamily.h"
#include "reports/reportfilter.h"
#include "support/benchengine.h"
#include "support/sidebyside.h"

namespace jxc::bench {

// A database of 1,000,000 document lines of one report family (100,000 documents of ten lines,
// 5,000 goods, 500 partners, 20 staff, every day of 2004; every tenth document unapproved, every
// twentieth a return), made once per family and engine (the SQLite file kept between runs,
// support/benchcache.h) and read once before timing.
Database &reportBenchDb(const ReportFamily &family, Engine engine = Engine::SQLite);

// The filter of approved documents without returns, over September (year false) or all 2004.
ReportFilter benchFilter(const ReportFamily &family, bool year);
// The statement the fill of the kind named `kind` runs over `db` with `filter` (goods by whole
// code), and its values into `params`, taken from the program's own statement functions so that it
// follows them as they change.
// Throws std::invalid_argument for a kind it does not know.
QString kindStatement(Database &db, const ReportFamily &family, const QString &kind, const ReportFilter &filter,
                      QVariantList &params);

// The kind named `kind` as the window runs it over the family's bench database, into a grid
// (every column shown, the "小计" box ticked), beside its statement alone (each value of every
// row read once), over September or the whole year. The data is made (or opened) and read once
// here, before any timing.
SideBySide besideStatement(const ReportFamily &family, const QString &kind, bool year, Engine engine);
// The same run as a case: runSideBySide keyed by family, kind, range and engine.
void runBesideStatement(benchmark::State &state, const ReportFamily &family, const QString &kind, bool year,
                        Engine engine = Engine::SQLite);

} // namespace jxc::bench
