/*
 * Helpers that every benchmark program uses: rows tagged for run.sh on stdout, printf-style text
 * into a string, and a console reporter that also records one time per benchmark, in seconds.
 * ReportRuns fills the map that seconds() reads, so seconds() has figures only after
 * RunSpecifiedBenchmarks has run.
 */
#include "bench_table.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace bench {

void printRow(std::string_view measure, std::string_view value, std::string_view target) {
  // Tab-separated behind a marker, so run.sh can pick the rows out of the detailed output.
  std::printf("@row\t%.*s\t%.*s\t%.*s\n", static_cast<int>(measure.size()), measure.data(),
              static_cast<int>(value.size()), value.data(), static_cast<int>(target.size()),
              target.data());
  std::fflush(stdout);
}

std::string text(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  // Text longer than 255 characters is cut to fit the buffer, and vsnprintf still ends it with a
  // terminator.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Iteration || isMedian) {
      // Dividing by the unit multiplier turns the figure into seconds: 250 in microseconds becomes
      // 250 / 1e6 = 0.00025 s. A later entry under the same name replaces an earlier one.
      seconds_[run.run_name.function_name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
  // Every run goes on to the console, failed ones included.
  ConsoleReporter::ReportRuns(runs);
}

std::optional<double> MedianReporter::seconds(const std::string& name) const {
  const auto found = seconds_.find(name);
  if (found == seconds_.end()) return std::nullopt;
  return found->second;
}

std::optional<double> median(std::vector<double> samples) {
  if (samples.empty()) return std::nullopt;
  std::sort(samples.begin(), samples.end());
  const std::size_t half = samples.size() / 2;
  // With 4 sorted samples {1, 2, 3, 10}, half is 2 and the result is (2 + 3) / 2 = 2.5; with 3
  // samples it is the one at index 1.
  if (samples.size() % 2 == 1) return samples[half];
  return (samples[half - 1] + samples[half]) / 2;
}

}  // namespace bench
