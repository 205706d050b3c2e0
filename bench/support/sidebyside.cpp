/*
 * Times a program's step beside its floor, both in the same benchmark iterations, and reports each
 * side's time, rows and memory as benchmark counters. runSideBySide alternates the order of the
 * sides per key and collects a Tally for each through runSide. Each Tally is read once after the
 * loop. PeakMemory trims the heap and restarts the process's peak before a side, and
 * readEveryValue is a floor that touches every value of a statement. withSpread adds min and max
 * statistics.
 */
#include "support/sidebyside.h"

#include "support/bigfile.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>

namespace jxc::bench {

namespace {

// Seconds as a double. The thread CPU clock counts only this thread's work, so a server's work in
// another process does not show in it.
double now(Clock clock)
{
    timespec t{};
    clock_gettime(clock == Clock::ThreadCpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The times and memory of one side over a run.
struct Tally {
    double seconds = 0;
    double wall = 0;
    int rows = 0;
    double peak = 0;
    double grown = 0;
    bool peakReset = true;
};

void runSide(const SideBySide &sides, bool alone, Tally &tally)
{
    // The PeakMemory is made before t0, so its heap trim and reset stay outside the timed span.
    std::optional<PeakMemory> memory;
    if (sides.memory)
        memory.emplace();
    const double t0 = now(sides.clock);
    const double w0 = now(Clock::Wall);
    tally.rows = alone ? sides.alone() : sides.program();
    tally.seconds += now(sides.clock) - t0;
    tally.wall += now(Clock::Wall) - w0;
    if (memory) {
        tally.peak = std::max(tally.peak, memory->peakMiB());
        tally.grown = std::max(tally.grown, memory->grownMiB());
        tally.peakReset = tally.peakReset && memory->wasReset();
    }
}

} // namespace

PeakMemory::PeakMemory()
{
    // The free heap is given back first, then the peak is restarted, then the start is read, so
    // that the start matches the reset peak.
    malloc_trim(0);
    m_reset = resetPeakMemory();
    m_start = peakMemoryMiB();
}

double PeakMemory::peakMiB() const
{
    return peakMemoryMiB();
}

void PeakMemory::report(benchmark::State &state) const
{
    state.counters["peak_MiB"] = peakMiB();
    state.counters["grown_MiB"] = grownMiB();
    if (!m_reset)
        state.counters["peak_not_reset"] = 1;
}

int readEveryValue(Database &db, const QString &sql, const QVariantList &params)
{
    int rows = 0;
    int columns = -1;
    db.forEachRow(sql, params, [&rows, &columns](const QSqlQuery &q) {
        // The column count is read once, from the first row.
        if (columns < 0)
            columns = q.record().count();
        for (int i = 0; i < columns; ++i) {
            const QVariant value = q.value(i);
            benchmark::DoNotOptimize(value);
        }
        ++rows;
    });
    return rows;
}

Clock readClock(const Database &db)
{
    return db.engine() == DbEngine::SQLite ? Clock::ThreadCpu : Clock::Wall;
}

void runSideBySide(benchmark::State &state, const std::string &key, const SideBySide &sides)
{
    // Static, so the turn carries over across repetitions of the same key. Turn 0 runs the program
    // first, turn 1 the floor first.
    static std::map<std::string, int> turns;
    int &turn = turns[key];
    Tally program, alone;
    try {
        for (auto _ : state) {
            const bool aloneFirst = turn++ % 2 != 0;
            for (const bool floorNow : {aloneFirst, !aloneFirst}) {
                if (sides.prepare) {
                    state.PauseTiming();
                    sides.prepare();
                    state.ResumeTiming();
                }
                runSide(sides, floorNow, floorNow ? alone : program);
            }
        }
    } catch (const DbError &e) {
        state.SkipWithError(e.text().toStdString().c_str());
        return;
    }
    // At least 1, so the per-iteration counters never divide by zero.
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["program_s"] = program.seconds / n;
    state.counters["alone_s"] = alone.seconds / n;
    // 0 when the floor took no measurable time.
    state.counters["ratio"] = alone.seconds > 0 ? program.seconds / alone.seconds : 0;
    if (sides.clock == Clock::ThreadCpu) {
        state.counters["program_wall_s"] = program.wall / n;
        state.counters["alone_wall_s"] = alone.wall / n;
    }
    // The counts of the last iteration.
    state.counters["rows"] = program.rows;
    state.counters["statement_rows"] = alone.rows;
    if (sides.memory) {
        state.counters["peak_MiB"] = program.peak;
        state.counters["grown_MiB"] = program.grown;
        state.counters["alone_grown_MiB"] = alone.grown;
        if (!program.peakReset || !alone.peakReset)
            state.counters["peak_not_reset"] = 1;
    }
}

void withSpread(benchmark::internal::Benchmark *b)
{
    // Each statistic is computed over the repetitions' values of a counter.
    b->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
}

} // namespace jxc::bench
