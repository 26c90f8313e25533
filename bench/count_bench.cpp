// FrameDelay's wait at each kind of delay count, with the production pace and an idle
// runtime, and how closely the waits keep to the ratios of their pass counts.

#include <cmath>

#include "bench_table.h"
#include "idle_runtime.h"
#include "sulvane.h"

namespace {

using player::StateValue;

// name is the registered benchmark name and the reporter key, label is the row text, k is set on
// the window before timing, and passes divides the wait into a time per pass and gives the
// expected ratios.
struct DelayCase {
  const char* name;
  const char* label;
  StateValue k;
  double passes;
};

// The start value, the drag-mode value and a pointer position near the window's centre.
const DelayCase kCases[] = {
    {"wait_start", "k = 1000000 (32-bit)", StateValue::int32(1000000), 1000001},
    {"wait_drag", "k = 10000 (16-bit)", StateValue::int16(10000), 10001},
    {"wait_speed", "k = 3330.5 (single)", StateValue::single(3330.5f), 3331},
};

void frameDelayWait(benchmark::State& state, const DelayCase& delay) {
  bench::IdleRuntime runtime;
  player::sulvane window(runtime);
  window.k = delay.k;
  // Each timed iteration is one FrameDelay call on a window whose runtime does nothing, so the
  // measured time is the count's wait alone.
  for (auto _ : state) window.FrameDelay();
}

void registerCases() {
  for (const DelayCase& delay : kCases) {
    benchmark::RegisterBenchmark(delay.name, frameDelayWait, delay)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
}

void printTable(const bench::MedianReporter& reporter) {
  // The start case's time is the base for every other case's ratio; if it was not measured, only
  // the waits are printed.
  const auto start = reporter.seconds(kCases[0].name);
  for (const DelayCase& delay : kCases) {
    const auto wait = reporter.seconds(delay.name);
    if (!wait) {
      bench::printRow(bench::text("FrameDelay wait, %s", delay.label), "not measured", "");
      continue;
    }
    const bool isStart = &delay == &kCases[0];
    bench::printRow(bench::text("FrameDelay wait, %s", delay.label),
                    bench::text("%.3f ms (%.1f ns a pass)", *wait * 1e3,
                                *wait / delay.passes * 1e9),
                    isStart ? "50 ms +- 10 %" : "");
    if (isStart || !start) continue;
    // For the drag case, expected is 1000001 / 10001 ≈ 99.99; a measured ratio of 101.0 prints as
    // off +1.01 %.
    const double expected = kCases[0].passes / delay.passes;
    const double measured = *start / *wait;
    bench::printRow(bench::text("  ratio start : %s", delay.label),
                    bench::text("%.2f (passes %.2f, off %+.2f %%)", measured, expected,
                                (measured / expected - 1) * 100),
                    "within 2 %");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Returns 1 when arguments remain that Google Benchmark did not take.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerCases();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The table comes after Shutdown, once every run has reached the reporter.
  printTable(reporter);
  return 0;
}
