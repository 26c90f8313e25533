// Time from exec to the first frame on screen, for our program and for feh showing frame 0,
// runs alternating so both see the same machine load. Usage:
//   startup_timer SULVANE_PROGRAM FRAME00_JPEG [RUNS] [busy]
// With "busy", every core is kept busy by a spinning thread while both start.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "bench_table.h"
#include "x_watch.h"

namespace {

using bench::Clock;

// How long one start may take to show a frame; a run that passes it prints "no frame" and adds
// nothing to the samples.
constexpr auto kTimeout = std::chrono::seconds(15);

// Kept per program across the timed runs: the milliseconds each frame took to show, and how many
// of those frames were frame 0.
struct Samples {
  std::vector<double> ms;
  int frameZeroCaught = 0;
};

// Runs the program once; prints and keeps how long it took to show a frame.
void timeStartUp(bench::TopLevelWatch& watch, const harness::FrameMatcher& matcher,
                 const std::vector<std::string>& argv, Samples* samples) {
  // The name after the last slash, for the printed line; with no slash, rfind gives npos, npos + 1
  // wraps to 0, and the whole argument is kept.
  const std::string name = argv[0].substr(argv[0].rfind('/') + 1);
  // Drains pending events and forgets the previous run's window, so that window cannot be taken
  // for this run's.
  watch.reset();
  // Taken before the spawn, so the time to start the process counts.
  const auto started = Clock::now();
  harness::ChildProcess program = bench::startProgram(argv);
  const auto shown = bench::timeToFirstFrame(watch, matcher, program, started, kTimeout);
  // Runs whether a frame came or not, giving the program kStopGrace after SIGTERM, so it is gone
  // before the next start.
  program.stop(bench::kStopGrace);
  if (!shown) {
    std::printf("  %-8s no frame within %lld s\n", name.c_str(),
                static_cast<long long>(kTimeout.count()));
    return;
  }
  const double ms = std::chrono::duration<double, std::milli>(shown->after).count();
  std::printf("  %-8s %6.1f ms (frame %d)\n", name.c_str(), ms, shown->frame);
  // The untimed first runs pass null, so their time is printed but not kept.
  if (samples == nullptr) return;
  samples->ms.push_back(ms);
  if (shown->frame == 0) ++samples->frameZeroCaught;
}

std::string describe(const Samples& samples, std::size_t runs) {
  // Empty when no run showed a frame, which includes RUNS of 0.
  const auto middle = bench::median(samples.ms);
  if (!middle) return "no run showed a frame";
  return bench::text("%.1f ms (median of %zu/%zu; frame 0 read in %d)", *middle,
                     samples.ms.size(), runs, samples.frameZeroCaught);
}

// One spinning thread per core, at the usual priority, for as long as it lives.
class BusyCores {
public:
  BusyCores() {
    // hardware_concurrency may report 0 when it cannot tell; at least one spinner still starts.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) {
      spinners_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  // The flag is set in the body, before any member is destroyed; spinners_ is declared after
  // stop_, so it is destroyed first and each jthread joins while the flag still exists.
  ~BusyCores() { stop_ = true; }

private:
  std::atomic<bool> stop_{false};
  std::vector<std::jthread> spinners_;
};

void timeAlternating(const std::vector<std::string>& ours, const std::vector<std::string>& feh,
                     std::size_t runs, bool busy) {
  harness::FrameMatcher matcher;
  bench::TopLevelWatch watch;
  std::printf("untimed first runs, so neither pays alone for a cold page cache:\n");
  timeStartUp(watch, matcher, ours, nullptr);
  timeStartUp(watch, matcher, feh, nullptr);

  Samples oursSamples, fehSamples;
  std::optional<BusyCores> spinning;
  // The spinners start only after the untimed runs and spin until timeAlternating returns, which
  // includes the printing of the rows.
  if (busy) spinning.emplace();
  for (std::size_t run = 1; run <= runs; ++run) {
    std::printf("run %zu:\n", run);
    // Within each run our program always goes first and the reference viewer second.
    timeStartUp(watch, matcher, ours, &oursSamples);
    timeStartUp(watch, matcher, feh, &fehSamples);
  }

  const std::string load = busy ? ", every core busy" : ", quiet";
  bench::printRow("start-up to first frame on screen" + load + ", sulvane",
                  describe(oursSamples, runs), busy ? "<= 1.3 x feh" : "<= 1.2 x feh");
  bench::printRow("start-up to first frame on screen" + load + ", feh",
                  describe(fehSamples, runs), "(reference)");
  const auto oursMedian = bench::median(oursSamples.ms);
  const auto fehMedian = bench::median(fehSamples.ms);
  // The ratio of the two medians: for example, 120.0 ms against 100.0 ms prints 1.20. If either
  // median is missing, the row reads "not measured".
  bench::printRow("  ratio sulvane : feh",
                  oursMedian && fehMedian ? bench::text("%.2f", *oursMedian / *fehMedian)
                                          : "not measured",
                  busy ? "<= 1.3" : "<= 1.2");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_timer SULVANE_PROGRAM FRAME00_JPEG [RUNS]\n");
    return 2;
  }
  const std::vector<std::string> ours{argv[1]};
  const std::vector<std::string> feh{"feh", argv[2]};
  // Defaults to 15 runs. Text that is not a number gives 0, so no run is timed and each row reads
  // "no run showed a frame".
  const std::size_t runs = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 15;
  // Only the exact word "busy" as the fourth argument turns on the spinners.
  const bool busy = argc > 4 && std::string(argv[4]) == "busy";

  // Errors thrown while timing, such as DISPLAY not being set when the watch connects, end with
  // status 1; bad usage ends with 2.
  try {
    timeAlternating(ours, feh, runs, busy);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "startup_timer: %s\n", e.what());
    return 1;
  }
  return 0;
}
