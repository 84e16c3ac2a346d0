// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace versanto::bench {

// The brief run (scripts/bench.sh --brief, which the test command runs once) only shows that
// every benchmark still runs and prints its ratios: one short round each, not the time and
// repetitions that steady ratios need.
inline bool briefRun()
{
    return std::getenv("VERSANTO_BENCH_BRIEF") != nullptr;
}
inline double minTime(double seconds)
{
    return briefRun() ? 0.01 : seconds;
}
inline int repetitions(int count)
{
    return briefRun() ? 1 : count;
}

// Which time a ratio compares.
enum class Clock
{
    // The thread's CPU time: other programs on a busy machine stretch wall-clock time
    // unevenly, and only ever add to it.
    Cpu,
    // Wall-clock time, or the time a benchmark measured by hand (UseManualTime): for work
    // whose waiting is part of its cost, or that times only part of each round itself.
    Real,
};

// The console reporter of every benchmark program here, which keeps each benchmark's time per
// round so that the program can print its ratios against a baseline measured in the same run,
// one line each: "what ratio = x.xx (limit y)". Of several repetitions the fastest counts: the
// neighbours on a shared machine only ever add time. Benchmarks are named without the
// options Google Benchmark appends ("BM_Insert/99999", not "BM_Insert/99999/min_time:0.300").
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            const double rounds = double(run.iterations);
            keepFastest(m_cpu, name, run.cpu_accumulated_time / rounds);
            keepFastest(m_real, name, run.real_accumulated_time / rounds);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per round of the benchmark `name`, or 0 when it did not run (filtered out).
    double seconds(const std::string &name, Clock clock) const
    {
        const std::map<std::string, double> &times = clock == Clock::Cpu ? m_cpu : m_real;
        const auto found = times.find(name);
        return found == times.end() ? 0 : found->second;
    }

    // Prints the time of `name` over that of `baseline` by `clock`, followed, for comparison,
    // by the same ratio by the other clock. Nothing when either did not run. A limit of 0
    // prints the ratio for information only.
    void ratio(const std::string &what, const std::string &name, const std::string &baseline,
               double limit, Clock clock = Clock::Cpu)
    {
        const Clock other = clock == Clock::Cpu ? Clock::Real : Clock::Cpu;
        if (seconds(name, clock) <= 0 || seconds(baseline, clock) <= 0)
            return;
        const double otherRatio =
            seconds(baseline, other) > 0 ? seconds(name, other) / seconds(baseline, other) : 0;
        char note[32];
        std::snprintf(note, sizeof note, "[%s %.2f]", other == Clock::Cpu ? "cpu" : "wall",
                      otherRatio);
        value(what, seconds(name, clock) / seconds(baseline, clock), limit, note);
    }

    // Prints a ratio measured by other means (memory against file size, say).
    void value(const std::string &what, double ratio, double limit, const std::string &note = {})
    {
        const bool over = limit > 0 && ratio > limit;
        m_over += over ? 1 : 0;
        std::string line = what + " ratio = ";
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", ratio);
        line += number;
        if (limit > 0) {
            std::snprintf(number, sizeof number, " (limit %g)", limit);
            line += number;
        }
        if (!note.empty())
            line += "  " + note;
        if (over)
            line += "  OVER";
        std::printf("%s\n", line.c_str());
    }

    // Prints whether every ratio was within its limit, and returns it.
    bool summary() const
    {
        std::printf("%s\n", m_over == 0 ? "ratios within limits" : "RATIO OVER LIMIT");
        return m_over == 0;
    }

private:
    static void keepFastest(std::map<std::string, double> &times, const std::string &name,
                            double seconds)
    {
        const auto known = times.find(name);
        if (known == times.end() || seconds < known->second)
            times[name] = seconds;
    }

    std::map<std::string, double> m_cpu;
    std::map<std::string, double> m_real;
    int m_over = 0;
};

} // namespace versanto::bench
