// Peak memory of the real program after a few seconds of play, and what the X server grows
// by for it. Memory the two share (the frames, in shared memory) is counted once: each
// process is charged its proportional share (Pss). The median of three runs. Usage:
//   memory_probe SULVANE_PROGRAM [PLAY_SECONDS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_table.h"
#include "x_watch.h"

namespace {

using bench::Clock;

constexpr int kRuns = 3;

struct Memory {
  std::optional<double> peak;      // the program's VmHWM
  std::optional<double> resident;  // the program's VmRSS at the end
  std::optional<double> together;  // peak of the program's Pss plus the server's Pss growth
};

// A "Vm...:  <n> kB" line of /proc/PID/status, in bytes.
std::optional<double> statusBytes(pid_t pid, const std::string& field) {
  const auto kilobytes = harness::statusKilobytes(pid, field);
  if (!kilobytes) return std::nullopt;
  return double(*kilobytes) * 1024;
}

// The proportional share of memory of a process, in bytes.
std::optional<double> proportionalBytes(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string field;
  long kilobytes = 0;
  while (rollup >> field) {
    if (field == "Pss:" && rollup >> kilobytes) return double(kilobytes) * 1024;
  }
  return std::nullopt;
}

// The X server of DISPLAY, as with_private_display names it.
std::optional<pid_t> displayServer() {
  const char* pid = std::getenv("SULVANE_XVFB_PID");
  if (pid == nullptr || std::atol(pid) <= 0) return std::nullopt;
  return static_cast<pid_t>(std::atol(pid));
}

// Starts the program, lets it play from its first frame on, and reads its memory.
Memory memoryAfterPlay(const std::string& path, std::chrono::seconds play) {
  harness::FrameMatcher matcher;
  bench::TopLevelWatch watch;
  watch.reset();
  const auto server = displayServer();
  const auto serverBefore = server ? proportionalBytes(*server) : std::nullopt;
  const auto started = Clock::now();
  harness::ChildProcess program = bench::startProgram({path});
  Memory memory;
  if (!bench::timeToFirstFrame(watch, matcher, program, started, std::chrono::seconds(15))) {
    return memory;
  }
  const auto until = Clock::now() + play;
  while (Clock::now() < until && program.running()) {
    const auto ours = proportionalBytes(program.pid());
    const auto serverNow = server ? proportionalBytes(*server) : std::nullopt;
    if (ours && serverNow && serverBefore) {
      memory.together = std::max(memory.together.value_or(0), *ours + *serverNow - *serverBefore);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (program.running()) {
    memory.peak = statusBytes(program.pid(), "VmHWM");
    memory.resident = statusBytes(program.pid(), "VmRSS");
  }
  program.stop(bench::kStopGrace);
  return memory;
}

std::string megabytes(std::optional<double> bytes) {
  return bytes ? bench::text("%.1f MB", *bytes / 1e6) : "not measured";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: memory_probe SULVANE_PROGRAM [PLAY_SECONDS]\n");
    return 2;
  }
  const auto play = std::chrono::seconds(argc > 2 ? std::atoi(argv[2]) : 3);
  Memory memory;
  std::vector<double> together;
  try {
    for (int run = 0; run < kRuns; ++run) {
      memory = memoryAfterPlay(argv[1], play);
      if (memory.together) together.push_back(*memory.together);
    }
    memory.together = bench::median(together);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "memory_probe: %s\n", e.what());
    return 1;
  }
  if (!memory.peak) std::fprintf(stderr, "memory_probe: the program did not play to the end\n");

  const std::string after =
      bench::text("after %lld s of play", static_cast<long long>(play.count()));
  // 25.2 MB is the 18 decoded frames: 500 x 700 pixels of 4 bytes each.
  bench::printRow("peak memory, program + X server growth (Pss, median of 3), " + after,
                  megabytes(memory.together), "<= 37.2 MB (25.2 + 12)");
  bench::printRow("peak resident memory of the program (VmHWM), " + after,
                  megabytes(memory.peak), "(reported)");
  bench::printRow("resident memory (VmRSS), " + after, megabytes(memory.resident), "(reported)");
  return 0;
}
