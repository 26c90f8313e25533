// What the user sees of the pace: frames drawn on the window, counted by the X server's own
// damage reports, for our program and a reference build of it, runs alternating so both see
// the same machine load. Usage:
//   screen_pace SULVANE_PROGRAM REFERENCE_PROGRAM [ROUNDS]
// Each round starts each program once and measures, in turn: the period between frames at
// the start value, and frames a second with the pointer on the client's top-left corner,
// where the delay count is 0.

#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench_table.h"
#include "x_watch.h"

namespace {

using bench::Clock;
using namespace std::chrono_literals;

constexpr auto kStartTimeout = 15s;
constexpr auto kPeriodSpan = 3s;
constexpr auto kFastSpan = 2s;
constexpr auto kSettle = 300ms;

struct Samples {
  std::vector<double> periodMs;
  std::vector<double> fastPerSecond;
};

// Every whole-frame draw on one window, as the server reports it.
class FrameCounter {
public:
  FrameCounter(Display* display, Window window) : display_(display) {
    int error = 0;
    if (!XDamageQueryExtension(display, &eventBase_, &error)) {
      throw std::runtime_error("the display has no DAMAGE extension");
    }
    damage_ = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
  }
  ~FrameCounter() {
    XDamageDestroy(display_, damage_);
    XSync(display_, False);
  }

  // The times at which whole frames were drawn during `span`.
  std::vector<Clock::time_point> drawsDuring(Clock::duration span) {
    std::vector<Clock::time_point> draws;
    const auto until = Clock::now() + span;
    while (Clock::now() < until) {
      while (XPending(display_) > 0) take(draws);
      std::this_thread::sleep_for(200us);
    }
    return draws;
  }

private:
  void take(std::vector<Clock::time_point>& draws) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != eventBase_ + XDamageNotify) return;
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    if (damage.area.width >= harness::kPictureWidth && damage.area.height >= harness::kPictureHeight) {
      draws.push_back(Clock::now());
    }
  }

  Display* display_;
  int eventBase_ = 0;
  Damage damage_ = 0;
};

// The median gap between draws: a draw that is not a frame of the loop (a repaint) or a look
// delayed by the load moves it little.
double periodMs(const std::vector<Clock::time_point>& draws) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < draws.size(); ++i) {
    gaps.push_back(std::chrono::duration<double, std::milli>(draws[i] - draws[i - 1]).count());
  }
  return bench::median(gaps).value_or(0);
}

// A warp to where the pointer already is makes no motion: it comes from off the window.
void pointAtTopLeftCorner(Display* display, Window window) {
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0);
  XSync(display, False);
  std::this_thread::sleep_for(20ms);
  XWarpPointer(display, None, window, 0, 0, 0, 0, 0, 0);
  XSync(display, False);
}

void measureOnce(bench::TopLevelWatch& watch, const harness::FrameMatcher& matcher,
                 const std::string& path, Samples& samples) {
  watch.reset();
  harness::ChildProcess program = bench::startProgram({path});
  const auto shown = bench::timeToFirstFrame(watch, matcher, program, Clock::now(), kStartTimeout);
  const auto window = watch.newestWindow(0ms);
  if (!shown || !window) {
    std::printf("  %s: no frame\n", path.c_str());
    samples.fastPerSecond.push_back(0);  // keeps the rounds paired
    return;
  }
  Display* display = watch.connection().display();
  FrameCounter counter(display, *window);
  std::this_thread::sleep_for(kSettle);  // past the start-up's event passes
  const double period = periodMs(counter.drawsDuring(kPeriodSpan));
  pointAtTopLeftCorner(display, *window);
  counter.drawsDuring(kSettle);  // the count under way at the old value ends
  const std::size_t fast = counter.drawsDuring(kFastSpan).size();
  const double perSecond = double(fast) / std::chrono::duration<double>(kFastSpan).count();
  program.stop(bench::kStopGrace);
  std::printf("  %-50s period %.2f ms, at k = 0 %.0f frames/s\n", path.c_str(), period, perSecond);
  if (period > 0) samples.periodMs.push_back(period);
  samples.fastPerSecond.push_back(perSecond);
}

std::string figure(const std::vector<double>& values, const char* format) {
  const auto middle = bench::median(values);
  return middle ? bench::text(format, *middle) + bench::text(" (median of %zu)", values.size())
                : "not measured";
}

void report(const Samples& ours, const Samples& reference) {
  bench::printRow("period between frames on screen at the start value, sulvane",
                  figure(ours.periodMs, "%.2f ms"), "50 ms +- 1 %");
  bench::printRow("  the same, reference build", figure(reference.periodMs, "%.2f ms"),
                  "(reference)");
  bench::printRow("frames a second on screen at k = 0, sulvane",
                  figure(ours.fastPerSecond, "%.0f /s"), ">= 2 x reference");
  bench::printRow("  the same, reference build", figure(reference.fastPerSecond, "%.0f /s"),
                  "(reference)");
  // Each round's two runs saw the same load: their ratio is steadier than that of medians.
  std::vector<double> ratios;
  for (std::size_t i = 0; i < std::min(ours.fastPerSecond.size(), reference.fastPerSecond.size());
       ++i) {
    if (ours.fastPerSecond[i] > 0 && reference.fastPerSecond[i] > 0) {
      ratios.push_back(ours.fastPerSecond[i] / reference.fastPerSecond[i]);
    }
  }
  const auto ratio = bench::median(ratios);
  bench::printRow("  ratio sulvane : reference (median of the rounds' ratios)",
                  ratio ? bench::text("%.2f", *ratio) : "not measured", ">= 2");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: screen_pace SULVANE_PROGRAM REFERENCE_PROGRAM [ROUNDS]\n");
    return 2;
  }
  const std::size_t rounds = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 5;
  try {
    harness::FrameMatcher matcher;
    bench::TopLevelWatch watch;
    Samples ours, reference;
    for (std::size_t round = 1; round <= rounds; ++round) {
      std::printf("round %zu:\n", round);
      measureOnce(watch, matcher, argv[1], ours);
      measureOnce(watch, matcher, argv[2], reference);
    }
    report(ours, reference);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "screen_pace: %s\n", e.what());
    return 1;
  }
  return 0;
}
