#pragma once
// Watches the X display named by DISPLAY for new top-level windows, and waits for a started
// program to show a frame in one of them.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "frame_matcher.h"
#include "x_connection.h"

namespace bench {

using Clock = std::chrono::steady_clock;

class TopLevelWatch {
public:
  // Connects to the display and asks for the map and unmap events of the root's children.
  TopLevelWatch();

  harness::XConnection& connection() { return connection_; }
  // Before a new program starts: forget earlier windows and events.
  void reset();
  // Follows top-level windows for at most `wait`; gives the newest one still mapped.
  std::optional<Window> newestWindow(std::chrono::milliseconds wait);

private:
  void follow(const XEvent& event);

  harness::XConnection connection_;
  std::optional<Window> newest_;
};

struct FirstFrame {
  Clock::duration after;  // from the program's start
  int frame;              // the frame read back
};

// When a frame is first read back from the program's newest window; nothing when the program
// ends or `timeout` passes first. Any frame counts, not only frame 0: the player shows frame 0
// first but replaces it with frame 1 within microseconds, mostly between two reads.
std::optional<FirstFrame> timeToFirstFrame(TopLevelWatch& watch, const harness::FrameMatcher& matcher,
                                           harness::ChildProcess& program, Clock::time_point started,
                                           Clock::duration timeout);

// Starts a program to measure (argv[0] searched on PATH): its output discarded, its errors
// into ours.
harness::ChildProcess startProgram(const std::vector<std::string>& argv);

// How long a measured program gets to end after SIGTERM before it is killed.
inline constexpr std::chrono::seconds kStopGrace{3};

}  // namespace bench
