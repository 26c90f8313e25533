#pragma once
// What the window showed over time, one look after another, and the changes in it.

#include <string>
#include <vector>

#include "harness_names.h"

namespace e2e {

struct Sample {
  double seconds = 0;  // since the trace began
  int shown = 0;       // a frame 0 to 17, or kBlack, kUnknownPicture, kNoWindow
};

struct Change {
  double seconds = 0;  // when the new picture was first seen
  double gap = 0;      // time since the look before it: a long gap may hide a frame
  int from = 0;
  int to = 0;
};

class Trace {
public:
  // Records a look made now.
  void add(int shown) { samples_.push_back({secondsSince(origin_), shown}); }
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
  // Frames moved forward per second, adding up the forward distance between looks; when
  // play outruns the looks this still grows with the pace, to about 8.5 frames per look.
  double forwardFramesPerSecond() const;
  // Runs of equal looks, such as "frame 4 @0.000s, frame 5 @0.051s, ...", at most `limit`.
  std::string describe(std::size_t limit = 60) const;

private:
  Clock::time_point origin_ = Clock::now();
  std::vector<Sample> samples_;
};

}  // namespace e2e
