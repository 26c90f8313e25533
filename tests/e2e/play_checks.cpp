#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include "play_checks.h"

#include <X11/keysym.h>

#include <cstdio>

#include "harness_names.h"

namespace e2e {
namespace {

// A frame stays on screen for its whole count, about 50 ms at the start pace. Looks that leave
// the screen unseen for 30 ms or more may have missed one (the margin allows for a count cut
// short); closer looks cannot have, and a frame missing between them is the program's fault.
constexpr double kGapPerHiddenFrame = 0.030;
// Ten frames at the start pace.
constexpr double kHeldFor = 0.5;

}  // namespace

int framesThatFit(double seconds) { return static_cast<int>(seconds / kGapPerHiddenFrame); }

bool movedAsExpected(const Change& change, int direction, int frames) {
  if (change.from < 0 || change.to < 0) return false;
  const int distance =
      direction > 0 ? forwardDistance(change.from, change.to) : forwardDistance(change.to, change.from);
  // Beyond half a turn the direction itself is in doubt: never put that down to slow looks.
  if (distance < frames || distance > kFrames / 2) return false;
  return framesThatFit(change.gap) >= distance - frames;
}

std::string irregularSteps(const Trace& trace, int direction) {
  std::string faults;
  for (const auto& change : trace.changes()) {
    if (movedAsExpected(change, direction, 1)) continue;
    char line[160];
    std::snprintf(line, sizeof line, "%s -> %s at %.3fs (%.0f ms unseen); ", describeShown(change.from).c_str(),
                  describeShown(change.to).c_str(), change.seconds, change.gap * 1000);
    faults += line;
  }
  return faults;
}

bool outpacesTheStart(const Trace& trace) {
  for (const auto& change : trace.changes()) {
    if (change.from >= 0 && change.to >= 0 && forwardDistance(change.from, change.to) > 1 + framesThatFit(change.gap)) {
      return true;
    }
  }
  return false;
}

std::set<int> framesPlayed(const Trace& trace, int direction) {
  std::set<int> played;
  for (const auto& sample : trace.samples()) {
    if (sample.shown >= 0) played.insert(sample.shown);
  }
  for (const auto& change : trace.changes()) {
    if (change.from < 0 || change.to < 0) continue;
    for (int frame = frameAfter(change.from, direction); frame != change.to; frame = frameAfter(frame, direction)) {
      played.insert(frame);
    }
  }
  return played;
}

int firstFrame(const Trace& trace) {
  for (const auto& sample : trace.samples()) {
    if (sample.shown >= 0) return sample.shown;
  }
  return kUnknownPicture;
}

bool stayedOn(const Trace& trace, int frame) {
  for (const auto& sample : trace.samples()) {
    if (sample.shown != frame) return false;
  }
  return true;
}

bool wrapsStraight(const Trace& trace, int direction) {
  const int last = direction > 0 ? kFrames - 1 : 0;
  for (const auto& change : trace.changes()) {
    if (!movedAsExpected(change, direction, 1)) continue;
    // The change passed over the edge when the last frame before it lies on its way.
    for (int frame = change.from; frame != change.to; frame = frameAfter(frame, direction)) {
      if (frame == last) return true;
    }
  }
  return false;
}

int typeAndWaitForChange(PlayerSession& session, KeySym key, int from) {
  session.input().type(key);
  const auto trace = session.watchUntil([from](const Trace& t) { return t.last() != from; }, 3s);
  return trace.last();
}

Trace holdWithSlash(PlayerSession& session, std::size_t changes) {
  Trace trace = session.watchUntil([changes](const Trace& t) { return t.changes().size() >= changes; }, 5s);
  const double pressed = trace.now();
  session.input().type(XK_slash);
  session.extendUntil(trace, [pressed](const Trace& t) {
    return t.samples().back().seconds - pressed >= kHeldFor && t.unchangedFor() >= kHeldFor;
  }, 6s);
  return trace;
}

void expectEscEndsCleanly(PlayerSession& session, const std::string& after) {
  session.input().type(XK_Escape);
  const auto status = session.program().waitForExit(5s);
  ASSERT_TRUE(status.has_value()) << "still running 5 s after ESC " << after;
  EXPECT_EQ(status->describe(), "exit 0") << "ESC " << after;
}

}  // namespace e2e
