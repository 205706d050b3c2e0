#pragma once

#include "core/database.h"

#include <QString>
#include <QVariantList>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace jxc::bench {

// Reads every row of `sql` and each of its values once, keeping nothing: the least work that
// reads what a fill reads of its statement. A server's driver makes a value only when it is
// asked for, the file's as it steps, so each one is asked for. Returns the number of rows.
int readEveryValue(Database &db, const QString &sql, const QVariantList &params);

// The peak resident memory of a stretch of work, from a fresh start: what the heap still holds
// of the work before is given back first, so that no stretch pays for another's leftovers.
class PeakMemory {
public:
    PeakMemory();
    double peakMiB() const;
    double grownMiB() const { return peakMiB() - m_start; }
    // False where the system does not let the peak start afresh: it is then the process's.
    bool wasReset() const { return m_reset; }
    // peak_MiB and grown_MiB (and peak_not_reset where it was not).
    void report(benchmark::State &state) const;

private:
    bool m_reset = false;
    double m_start = 0;
};

// What a comparison times with: the benchmark thread's CPU time where the engine works in that
// thread (the SQLite file), wall time where it works in another process (a server).
enum class Clock { ThreadCpu, Wall };
Clock readClock(const Database &db);

// The program's work beside its floor: the same statements run alone, each value of every row
// read once (a report), or in one transaction (a writer).
struct SideBySide {
    std::function<int()> program; // the program's step; returns the rows it showed
    std::function<int()> alone;   // its statements alone; returns the rows they gave
    Clock clock = Clock::ThreadCpu;
    std::function<void()> prepare = {}; // untimed, before each side: fresh data for a writer
    bool memory = false;                // the peak resident memory of each side too
};

// Runs both sides in each iteration, one after the other, the order turning at each iteration
// and each run of the same `key` (one per case), so that the machine's load falls on both
// alike. Counters: program_s and alone_s (each side's time per iteration by the clock), ratio
// (program / alone), rows (the program's) and statement_rows; by CPU time each side's wall time
// too (program_wall_s, alone_wall_s: on a busy machine it includes waiting for the others); with
// `memory` the program's peak_MiB and grown_MiB and the floor's alone_grown_MiB, each side from a
// fresh start. A DbError skips the case with its text.
void runSideBySide(benchmark::State &state, const std::string &key, const SideBySide &sides);

// Adds the least and the greatest to the statistics of a case's repetitions, so that a run
// with --benchmark_repetitions prints each counter's spread, the ratio's included.
void withSpread(benchmark::internal::Benchmark *b);

} // namespace jxc::bench
