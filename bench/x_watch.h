#pragma once
// Watches the X display named by DISPLAY for new top-level windows, and waits for a started
// program to show a frame in one of them.

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <optional>

#include "child_process.h"
#include "frame_match.h"

namespace bench {

using Clock = std::chrono::steady_clock;

class TopLevelWatch {
public:
  // Opens the display and asks for the map and unmap events of the root's children.
  TopLevelWatch();

  Display* display() const { return display_.get(); }
  // Before a new program starts: forget earlier windows and events.
  void reset();
  // Follows top-level windows for at most `wait`; gives the newest one still mapped.
  std::optional<Window> newestWindow(std::chrono::milliseconds wait);

private:
  struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
  };
  void follow(const XEvent& event);

  std::unique_ptr<Display, DisplayCloser> display_;
  std::optional<Window> newest_;
};

struct FirstFrame {
  Clock::duration after;  // from the program's start
  int frame;              // the frame read back
};

// When a frame is first read back from the program's newest window; nothing when the program
// ends or `timeout` passes first. Any frame counts, not only frame 0: the player shows frame 0
// first but replaces it with frame 1 within microseconds, mostly between two reads.
std::optional<FirstFrame> timeToFirstFrame(TopLevelWatch& watch, const FrameMatcher& matcher,
                                           ChildProcess& program, Clock::time_point started,
                                           Clock::duration timeout);

}  // namespace bench
