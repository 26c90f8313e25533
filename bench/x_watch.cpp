#include "x_watch.h"

#include <poll.h>

#include <stdexcept>

namespace bench {

TopLevelWatch::TopLevelWatch() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("cannot open the display named by DISPLAY");
  XSelectInput(display(), DefaultRootWindow(display()), SubstructureNotifyMask);
  XSync(display(), False);
}

void TopLevelWatch::reset() {
  XSync(display(), False);
  XEvent event;
  while (XPending(display()) > 0) XNextEvent(display(), &event);
  newest_.reset();
}

std::optional<Window> TopLevelWatch::newestWindow(std::chrono::milliseconds wait) {
  if (XPending(display()) == 0) {
    pollfd connection{ConnectionNumber(display()), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(wait.count()));
  }
  XEvent event;
  while (XPending(display()) > 0) {
    XNextEvent(display(), &event);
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

std::optional<FirstFrame> timeToFirstFrame(TopLevelWatch& watch, const FrameMatcher& matcher,
                                           ChildProcess& program, Clock::time_point started,
                                           Clock::duration timeout) {
  // Without a window, wait on the connection; with one, read it back about once a millisecond.
  using std::chrono::milliseconds;
  std::optional<Window> window;
  while (Clock::now() - started < timeout && program.running()) {
    window = watch.newestWindow(window ? milliseconds(1) : milliseconds(20));
    if (!window) continue;
    if (const auto frame = matcher.shownFrame(watch.display(), *window)) {
      return FirstFrame{Clock::now() - started, *frame};
    }
  }
  return std::nullopt;
}

}  // namespace bench
