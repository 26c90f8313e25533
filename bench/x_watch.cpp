#include "x_watch.h"

#include <poll.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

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

std::optional<FirstFrame> timeToFirstFrame(TopLevelWatch& watch, const harness::FrameMatcher& matcher,
                                           harness::ChildProcess& program, Clock::time_point started,
                                           Clock::duration timeout) {
  // Without a window, wait on the connection; with one, read it back about once a millisecond.
  // A window not yet viewable, or gone, reads as nothing; black or a half-drawn picture is no frame.
  using std::chrono::milliseconds;
  std::optional<Window> window;
  while (Clock::now() - started < timeout && program.running()) {
    window = watch.newestWindow(window ? milliseconds(1) : milliseconds(20));
    if (!window) continue;
    const auto shot = watch.connection().capture(*window, harness::kPictureWidth, harness::kPictureHeight);
    if (!shot) continue;
    if (const int frame = matcher.recognise(*shot); frame >= 0) {
      return FirstFrame{Clock::now() - started, frame};
    }
  }
  return std::nullopt;
}

harness::ChildProcess startProgram(const std::vector<std::string>& argv) {
  return harness::ChildProcess(harness::SpawnOptions{argv, {}, {}, "/dev/null", ""});
}

}  // namespace bench
