#pragma once
// What the window showed over time, one look after another, and the changes in it.

#include <string>
#include <vector>

#include "harness_names.h"

namespace e2e {

// One look at the window: the screen read, timed on both sides. The server reads the window
// at one moment somewhere between the two times; telling the picture comes after.
struct Look {
  Clock::time_point readStart;
  Clock::time_point readEnd;
  int shown = 0;  // a frame 0 to 17, or kBlack, kUnknownPicture, kNoWindow
};

struct Sample {
  double seconds = 0;  // when the screen read began, since the trace began
  double readEnd = 0;  // when it ended
  int shown = 0;
};

struct Change {
  double seconds = 0;  // when the look that first saw the new picture began
  // The longest the screen can have gone unseen between the look before and this one: from
  // the start of the one read to the end of the other. A frame shown for longer than this in
  // between could not have been missed.
  double gap = 0;
  int from = 0;
  int to = 0;
};

class Trace {
public:
  void add(const Look& look);
  // Seconds since the trace began.
  double now() const { return secondsSince(origin_); }
  const std::vector<Sample>& samples() const { return samples_; }
  bool empty() const { return samples_.empty(); }
  int last() const { return samples_.back().shown; }
  double duration() const { return samples_.empty() ? 0 : samples_.back().seconds - samples_.front().seconds; }

  std::vector<Change> changes() const;
  // The part of the trace from `seconds` on.
  Trace since(double seconds) const;
  // Seconds from the last change (or the first look) to the latest look.
  double unchangedFor() const;
  // Runs of equal looks, such as "frame 4 @0.000s, frame 5 @0.051s, ...", at most `limit`.
  std::string describe(std::size_t limit = 60) const;

private:
  Clock::time_point origin_ = Clock::now();
  std::vector<Sample> samples_;
};

}  // namespace e2e
