// The cost of one playback-loop iteration beside the count, with the real runtime's window
// under the X display named by DISPLAY: the show step, the present alone, an empty event
// pass, and whole iterations at k = 0 (frames a second, and resident memory over 100,000).

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench_table.h"
#include "embedded_assets.h"
#include "form_window.h"
#include "frame_pictures.h"
#include "sdl_form_runtime.h"
#include "sdl_video.h"
#include "sulvane.h"

namespace {

constexpr long kFlatnessIterations = 100000;

// The window as the program builds it, started up and playing, with the frames it decodes.
struct LiveWindow {
  LiveWindow()
      : pictures(&assets::frameJpeg, runtime::defaultDecodeThreads()),
        window(pictures.memory()),
        form(window, pictures),
        sulvane(form) {
    pictures.useLayout(window.pixelLayout());
    for (int frame = 0; frame < runtime::kFrameCount; ++frame) {
      frames[static_cast<std::size_t>(frame)] = pictures.picture(frame);
    }
    window.show();
    form.attach(sulvane);
    sulvane.startUp();
  }

  // One loop iteration as fast as it goes. Set every time: a pointer move over the window
  // in the event pass would change k.
  void iterateAtZeroDelay() {
    sulvane.k = player::StateValue::int16(0);
    sulvane.playbackIteration();
  }

  runtime::FramePictures pictures;
  std::array<player::PictureRef, runtime::kFrameCount> frames;
  runtime::SdlVideo video;
  runtime::FormWindow window;
  runtime::SdlFormRuntime form;
  player::sulvane sulvane;
};

void showStep(benchmark::State& state, LiveWindow& live) {
  std::size_t frame = 0;
  for (auto _ : state) {
    frame = (frame + 1) % live.frames.size();
    live.form.Picture1().setPicture(live.frames[frame]);
  }
}

// The put is only sent; this waits until the X server has carried it out.
void showStepFinished(benchmark::State& state, LiveWindow& live) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(live.window.sdlWindow(), &info) != SDL_TRUE) {
    state.SkipWithError("no X11 window");
    return;
  }
  std::size_t frame = 0;
  for (auto _ : state) {
    frame = (frame + 1) % live.frames.size();
    live.form.Picture1().setPicture(live.frames[frame]);
    XSync(info.info.x11.display, False);
  }
}

void emptyEventPass(benchmark::State& state, LiveWindow& live) {
  for (auto _ : state) live.form.eventPass();
}

void iterationAtZeroDelay(benchmark::State& state, LiveWindow& live) {
  for (auto _ : state) live.iterateAtZeroDelay();
}

double residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) * 1024;
  }
  return 0;
}

void registerBenchmarks(LiveWindow& live) {
  const auto add = [&](const char* name, void (*run)(benchmark::State&, LiveWindow&)) {
    benchmark::RegisterBenchmark(name, run, std::ref(live))
        ->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  };
  add("show_step", showStep);
  add("show_step_finished", showStepFinished);
  add("event_pass", emptyEventPass);
  add("iteration_k0", iterationAtZeroDelay);
}

std::string microseconds(const std::optional<double>& seconds) {
  return seconds ? bench::text("%.3f ms", *seconds * 1e3) : "not measured";
}

void measureFlatness(LiveWindow& live) {
  const double before = residentBytes();
  const auto started = std::chrono::steady_clock::now();
  for (long i = 0; i < kFlatnessIterations; ++i) live.iterateAtZeroDelay();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  const double after = residentBytes();
  bench::printRow("frames a second at k = 0, over 100,000 iterations",
                  bench::text("%.0f /s", double(kFlatnessIterations) / took.count()),
                  ">= 2,000 /s");
  bench::printRow("resident memory, after start -> after 100,000 iterations",
                  bench::text("%.1f -> %.1f MB (%+.2f MB)", before / 1e6, after / 1e6,
                              (after - before) / 1e6),
                  "flat");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::unique_ptr<LiveWindow> live;
  try {
    live = std::make_unique<LiveWindow>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "loop_bench: %s\n", e.what());
    return 1;
  }
  measureFlatness(*live);
  registerBenchmarks(*live);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  bench::printRow(live->window.sharesMemory() ? "show step (put a frame from shared memory)"
                                              : "show step (put a frame, no shared memory)",
                  microseconds(reporter.seconds("show_step")), "<= 0.5 ms");
  bench::printRow("  the same, until the X server has drawn it",
                  microseconds(reporter.seconds("show_step_finished")), "");
  bench::printRow("  empty event pass", microseconds(reporter.seconds("event_pass")), "");
  const auto iteration = reporter.seconds("iteration_k0");
  bench::printRow("loop iteration at k = 0 (show, 1-pass count, event pass)",
                  microseconds(iteration), "<= 0.5 ms");
  return 0;
}
