#pragma once
// Shared by every benchmark program: the rows of the final table, and a reporter that keeps
// the median of each Google Benchmark run so a program can put its figures into rows.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One row of the table that run.sh prints: what was measured, the figure, the target.
void printRow(std::string_view measure, std::string_view value, std::string_view target);

// printf-style formatting into a string.
[[gnu::format(printf, 1, 2)]] std::string text(const char* format, ...);

// Passes every run on to the console and remembers the median real time of each benchmark
// (or its only run when it has no repetitions), keyed by its registered name.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Seconds per iteration, or nothing when the benchmark did not run or failed.
  std::optional<double> seconds(const std::string& name) const;

private:
  std::map<std::string, double> seconds_;
};

// Median of a set of samples; nothing when there are none.
std::optional<double> median(std::vector<double> samples);

}  // namespace bench
