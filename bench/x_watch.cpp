#include "x_watch.h"

#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace bench {
namespace {

std::string displayNamedByEnvironment() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') throw std::runtime_error("DISPLAY is not set");
  return name;
}

}  // namespace

TopLevelWatch::TopLevelWatch() : connection_(displayNamedByEnvironment()) {
  XSelectInput(connection_.display(), connection_.root(), SubstructureNotifyMask);
  connection_.sync();
}

void TopLevelWatch::reset() {
  Display* display = connection_.display();
  connection_.sync();
  XEvent event;
  while (XPending(display) > 0) XNextEvent(display, &event);
  newest_.reset();
}

std::optional<Window> TopLevelWatch::newestWindow(std::chrono::milliseconds wait) {
  Display* display = connection_.display();
  if (XPending(display) == 0) {
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(wait.count()));
  }
  XEvent event;
  while (XPending(display) > 0) {
    XNextEvent(display, &event);
    follow(event);
  }
  return newest_;
}

void TopLevelWatch::follow(const XEvent& event) {
  switch (event.type) {
    case MapNotify:
      if (!event.xmap.override_redirect) newest_ = event.xmap.window;
      break;
    case UnmapNotify:
      if (newest_ == event.xunmap.window) newest_.reset();
      break;
    case DestroyNotify:
      if (newest_ == event.xdestroywindow.window) newest_.reset();
      break;
    default:
      break;
  }
}

// True once the row across the middle of the picture is lit. Reading back the whole window
// on every look would load the X server that the program under test is talking to, and
// would see the picture only at the next full read.
bool middleRowLit(harness::XConnection& connection, Window window) {
  constexpr int kLit = 40;
  const auto row = connection.captureArea(window, 0, harness::kPictureHeight / 2, harness::kPictureWidth, 1);
  if (!row) return false;
  for (const std::uint8_t value : row->rgb) {
    if (value > kLit) return true;
  }
  return false;
}

std::optional<FirstFrame> timeToFirstFrame(TopLevelWatch& watch, const harness::FrameMatcher& matcher,
                                           harness::ChildProcess& program, Clock::time_point started,
                                           Clock::duration timeout) {
  // Without a window, wait on the connection; with one, look at one row of it until it is lit,
  // then read the whole picture to tell which frame it is. Black or a half-drawn picture is no frame.
  using std::chrono::milliseconds;
  std::optional<Window> window;
  while (Clock::now() - started < timeout && program.running()) {
    window = watch.newestWindow(window ? milliseconds(0) : milliseconds(20));
    if (!window) continue;
    if (!middleRowLit(watch.connection(), *window)) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));  // a look costs the server little
      continue;
    }
    const auto litAt = Clock::now() - started;
    const auto shot = watch.connection().capture(*window, harness::kPictureWidth, harness::kPictureHeight);
    if (!shot) continue;
    if (const int frame = matcher.recognise(*shot); frame >= 0) return FirstFrame{litAt, frame};
  }
  return std::nullopt;
}

harness::ChildProcess startProgram(const std::vector<std::string>& argv) {
  return harness::ChildProcess(harness::SpawnOptions{argv, {}, {}, "/dev/null", ""});
}

}  // namespace bench
