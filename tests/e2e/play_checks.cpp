#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include "play_checks.h"

#include <X11/keysym.h>

#include <cstdio>

#include "harness_names.h"

namespace e2e {
namespace {

// A frame lasts about 50 ms at the start pace. A gap between two looks of 30 ms or more may
// have hidden one (the margin allows for a frame cut short); a shorter gap cannot have.
constexpr double kGapPerHiddenFrame = 0.030;
// Ten frames at the start pace.
constexpr double kHeldFor = 0.5;

}  // namespace

std::string irregularSteps(const Trace& trace, int direction) {
  std::string faults;
  for (const auto& change : trace.changes()) {
    const int distance = change.from >= 0 && change.to >= 0
                             ? (direction > 0 ? forwardDistance(change.from, change.to)
                                              : forwardDistance(change.to, change.from))
                             : -1;
    if (distance == 1) continue;
    if (distance >= 2 && distance <= 3 && change.gap >= kGapPerHiddenFrame * (distance - 1)) continue;
    char line[160];
    std::snprintf(line, sizeof line, "%s -> %s at %.3fs (%.0f ms after the look before); ",
                  describeShown(change.from).c_str(), describeShown(change.to).c_str(), change.seconds,
                  change.gap * 1000);
    faults += line;
  }
  return faults;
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
  const int from = direction > 0 ? kFrames - 1 : 0;
  const int to = direction > 0 ? 0 : kFrames - 1;
  for (const auto& change : trace.changes()) {
    if (change.from == from && change.to == to) return true;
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
