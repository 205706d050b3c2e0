#pragma once

#include "core/database.h"
#include "reports/reportfamily.h"
#include "reports/reportfilter.h"
#include "support/benchengine.h"

namespace jxc::bench {

// A database of 1,000,000 document lines of one report family (100,000 documents of ten lines,
// 5,000 goods, 500 partners, 20 staff, every day of 2004; every tenth document unapproved, every
// twentieth a return), made once per family and engine (the SQLite file kept between runs,
// support/benchcache.h) and read once before timing.
Database &reportBenchDb(const ReportFamily &family, Engine engine = Engine::SQLite);

// The filter of approved documents without returns, over September (year false) or all 2004.
ReportFilter benchFilter(const ReportFamily &family, bool year);
// The same range as bound values of a hand-written statement.
QVariantList benchRange(bool year);

} // namespace jxc::bench
