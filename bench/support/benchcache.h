#pragma once

#include "core/database.h"

#include <QString>

#include <functional>
#include <memory>

namespace jxc::bench {

// A SQLite file of benchmark data kept on disk between runs, so that a database of a million
// lines is built once rather than by every run. It lives in the folder JXC_BENCH_CACHE names,
// else in "jxc-bench" under the user's cache folder (never in the repository), under `name` and
// a digest of the schema and `recipe`: a changed schema (an index added) or recipe (bump it
// whenever `fill` changes) makes a new file and removes the stale one. On first use the file is
// made from the schema, filled by `fill` in a transaction of its own, settled and moved into
// place; a run stopped half-way leaves no file that a later run would take for a whole one.
// Without `statistics` the file is left as the program's own files are, with none for the planner.
std::unique_ptr<Database> cachedBenchFile(const QString &name, const QString &recipe,
                                          const std::function<void(Database &)> &fill, bool statistics = true);

} // namespace jxc::bench
