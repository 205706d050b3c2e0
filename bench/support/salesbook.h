#pragma once

#include "core/database.h"
#include "support/benchengine.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace jxc::bench {

// The sales books of the comparisons over a long period. Each holds the same 10,000 goods
// (G000000 …, prefix length 3, 20 categories) with an open ledger of 100,000 rows (ten
// locations), 2,000 customers, and sales and purchases of 50,000 lines a month each (5,000
// approved documents of ten lines, at 仓库, spread over the goods): every month of 2003 and 2004
// (1,200,000 lines of each), or September 2004 alone; of every goods item, or only the lines of
// some goods and the documents that hold them. The file is kept between runs
// (support/benchcache.h) and has no statistics, as the program's own files have none; on a server
// a database of its own for the run, with statistics.
constexpr int SalesBookGoods = 10000;

struct BookSales {
    bool twoYears = true;       // else September 2004 alone
    int firstGoods = 0;         // the lines of goods firstGoods … firstGoods + goods - 1 alone
    int goods = SalesBookGoods; // (goods 1234 is G001234)
    // The book as the version before made it, with its indexes, then opened as the program opens
    // a database (SchemaInstaller::upgrade and upgradeIndexes, as at start-up; on a server the
    // program brings the indexes up to date aside, here the run waits for it): on the file a copy
    // of it, each run.
    bool previousIndexes = false;
};

// The book on `engine`, made on first use. It is never closed: the connections outlive the
// program's statics, as Qt's SQL drivers must not.
Database &salesBook(Engine engine, const BookSales &sales);

// `run` over `book` (program_s) beside the same over the book of `floor` (alone_s), each as the
// window runs it, with each side's peak memory (runSideBySide, keyed by `key` and the engine): the
// ratio is what the rest of the bigger book costs.
void runBesideBook(benchmark::State &state, Engine engine, const std::string &key, const BookSales &book,
                   const BookSales &floor, const std::function<int(Database &)> &run);

} // namespace jxc::bench
