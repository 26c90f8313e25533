#pragma once
// One run of the real program for one test: its own Xvfb display, the program started on
// it with the pointer parked off the window, its window found, and the ways to look at
// what it shows and to give it input.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "harness_names.h"
#include "trace.h"
#include "x_input.h"

namespace e2e {

using namespace std::chrono_literals;

using player::kClientHeight;
using player::kClientWidth;

// The frames built into the program, decoded once per test process.
const FrameMatcher& frameMatcher();

enum class StartUpWatch {
  Free,     // looks while the program runs freely: a picture shown for a moment may go unseen
  Stepped,  // runs the program in steps between looks, so that no picture it shows goes unseen
};

class PlayerSession {
public:
  // Starts everything and waits until the window has shown two different frames; throws
  // with the program's standard error when it does not come up.
  explicit PlayerSession(StartUpWatch watch = StartUpWatch::Free);
  ~PlayerSession();
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  ChildProcess& program() { return *program_; }
  XConnection& x() { return *connection_; }
  XInput& input() { return *input_; }
  Window window() const { return window_; }
  const Placement& placement() const { return placement_; }
  std::string programErrors() const { return readTextFile(stderrPath_); }

  // What the window showed from the first look after it appeared until two different
  // frames had been seen.
  const Trace& startupTrace() const { return startup_; }

  // The whole client area now; empty once the window is gone.
  std::optional<RgbImage> shot();
  // The frame the window shows now, or kBlack, kUnknownPicture, kNoWindow.
  int look() { return timedLook().shown; }
  // The same, with the times just before and just after the screen read.
  Look timedLook();

  // Looks again and again, adding to `trace`, until `done` holds for it or the time-out passes.
  void extendUntil(Trace& trace, const std::function<bool(const Trace&)>& done, std::chrono::milliseconds timeout);
  Trace watchUntil(const std::function<bool(const Trace&)>& done, std::chrono::milliseconds timeout);
  Trace watchFor(std::chrono::milliseconds duration);
  // Watches until the picture has not changed for `quiet`; the held frame is trace.last().
  Trace watchUntilHeld(std::chrono::milliseconds quiet = 500ms, std::chrono::milliseconds timeout = 6s);

  // Input in client coordinates (0, 0 is the client area's top-left pixel).
  void pointAt(int clientX, int clientY);

  // Closes this test's connection and kills the display server under the program; after
  // it only program() and programErrors() may be used.
  void killDisplay();

private:
  void watchStartUpFreely();
  void watchStartUpInSteps();
  void checkStillStarting(Clock::time_point deadline);
  // One look during start-up, recorded; true once two different frames have been seen.
  bool lookDuringStartUp();

  std::string stderrPath_;
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<XConnection> connection_;
  std::unique_ptr<XInput> input_;
  std::unique_ptr<ChildProcess> program_;
  Window window_ = 0;
  Placement placement_;
  int lastShown_ = kUnknownPicture;
  Trace startup_;
};

}  // namespace e2e
