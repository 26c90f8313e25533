// The command keys, typed as real key events with the pointer off the window and no click
// first: the window must have the keyboard from its first show.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/keysym.h>

#include <ostream>
#include <string>
#include <vector>

#include "play_checks.h"
#include "player_session.h"

namespace e2e {
namespace {

// A command key paired with the direction it moves the frames.
struct KeyStep {
  KeySym key;
  int step;  // +1 forward, -1 back
};

// This names the parameter by its key in GoogleTest's output.
void PrintTo(const KeyStep& k, std::ostream* out) { *out << describeKey(k.key); }

TEST(KeysTest, SlashInStartPlayStepsOneBackAndHolds) {
  PlayerSession session;
  const Trace trace = holdWithSlash(session);
  ASSERT_GE(trace.unchangedFor(), 0.5) << "play did not stop after '/'; seen: " << trace.describe();
  const int held = trace.last();
  ASSERT_GE(held, 0) << describeShown(held);
  // Looks far enough apart may have missed the frame it stepped back from, and then the last
  // change seen is the forward one before it.
  const Change& last = trace.changes().back();
  // Either the last change seen is one frame back, or it is one frame forward with a gap long
  // enough (framesThatFit(gap) ≥ 1) that the step back could have fallen between two looks.
  EXPECT_TRUE(movedAsExpected(last, -1, 1) || (movedAsExpected(last, +1, 1) && framesThatFit(last.gap) >= 1))
      << "'/' in start play must show the frame before the one on screen; seen: " << trace.describe();
  // After the hold is reached, half a second more must show the same frame.
  const Trace later = session.watchFor(500ms);
  EXPECT_TRUE(stayedOn(later, held)) << "the hold on " << describeShown(held)
                                       << " did not last; seen: " << later.describe();
}

TEST(KeysTest, InHoldEachStepKeyMovesOneFrameAndWraps) {
  PlayerSession session;
  int shown = holdWithSlash(session).last();
  ASSERT_GE(shown, 0) << describeShown(shown);

  // All four forward keys are used, taking turns through press % 4.
  const std::vector<KeyStep> forward = {{XK_period, 1}, {XK_asterisk, 1}, {XK_space, 1}, {XK_KP_Multiply, 1}};
  // Forward with each forward key in turn until frame 17 has led to frame 0.
  bool wrapped = false;
  // The loop stops as soon as a step from the last frame has been seen. For example, a hold on 5
  // takes 13 presses (6 … 17, then 0), while a hold on 0 needs 18, which kFrames + 1 still allows.
  for (int press = 0; press < kFrames + 1 && !wrapped; ++press) {
    const KeyStep& k = forward[static_cast<std::size_t>(press) % forward.size()];
    const int expected = frameAfter(shown, k.step);
    const int seen = typeAndWaitForChange(session, k.key, shown);
    ASSERT_EQ(describeShown(seen), describeShown(expected))
        << describeKey(k.key) << " in hold at " << describeShown(shown);
    // `wrapped` is tested against `shown` before it is updated, so it marks the press made from
    // the last frame.
    wrapped = shown == kFrames - 1;
    shown = seen;
  }
  // Then back and forth over the same edge: 0, 17, 0, 17.
  for (const KeyStep& k : {KeyStep{XK_slash, -1}, KeyStep{XK_period, 1}, KeyStep{XK_KP_Divide, -1}}) {
    const int expected = frameAfter(shown, k.step);
    const int seen = typeAndWaitForChange(session, k.key, shown);
    ASSERT_EQ(describeShown(seen), describeShown(expected))
        << describeKey(k.key) << " in hold at " << describeShown(shown);
    shown = seen;
  }
  const Trace after = session.watchFor(500ms);
  EXPECT_TRUE(stayedOn(after, shown)) << "steps must hold on " << describeShown(shown) << "; seen: " << after.describe();
}

// From a hold the frame on screen is known exactly, so the jump can be checked to the frame.
class JumpKeyTest : public ::testing::TestWithParam<KeyStep> {};

TEST_P(JumpKeyTest, JumpsTwoFramesThenPlaysOn) {
  const KeyStep k = GetParam();
  PlayerSession session;
  Trace trace = holdWithSlash(session);
  const int held = trace.last();
  ASSERT_GE(held, 0) << describeShown(held);
  // This is the time of the last look at the held frame; `since` keeps only the samples after it,
  // which are the ones that follow the key.
  const double lastLookAtHold = trace.samples().back().seconds;
  session.input().type(k.key);
  // The same trace is extended until it holds 5 changes after the key or 5 s have passed.
  session.extendUntil(trace, [&](const Trace& t) { return t.since(lastLookAtHold).changes().size() >= 5; }, 5s);

  const Trace afterKey = trace.since(lastLookAtHold);
  const auto changes = afterKey.changes();
  ASSERT_GE(changes.size(), 5u) << describeKey(k.key) << " from hold at " << describeShown(held)
                                << " did not start play; seen: " << afterKey.describe();
  // The first change must move two frames in the key's direction from the held frame.
  EXPECT_TRUE(movedAsExpected(changes.front(), k.step, 2))
      << describeKey(k.key) << " from hold at " << describeShown(held) << " must show "
      << describeShown(frameAfter(held, 2 * k.step)) << " next; seen: " << afterKey.describe();
  // From the first change onward, every change must be a single step in the key's direction; an
  // empty string means none broke that rule.
  EXPECT_EQ(irregularSteps(afterKey.since(changes.front().seconds), k.step), "")
      << "play after " << describeKey(k.key) << " must go " << (k.step > 0 ? "forward" : "back")
      << " one frame at a time; seen: " << afterKey.describe();
}

// The names are looked up by index, so they must keep the same order as the values in the
// instantiation below.
std::string jumpKeyName(const ::testing::TestParamInfo<KeyStep>& info) {
  const std::vector<std::string> names = {"Plus", "Comma", "KeypadPlus", "Minus", "KeypadMinus"};
  return names.at(info.index);
}

INSTANTIATE_TEST_SUITE_P(ForwardAndReverse, JumpKeyTest,
                         ::testing::Values(KeyStep{XK_plus, 1}, KeyStep{XK_comma, 1}, KeyStep{XK_KP_Add, 1},
                                           KeyStep{XK_minus, -1}, KeyStep{XK_KP_Subtract, -1}),
                         jumpKeyName);

TEST(KeysTest, SlashAfterPlusStopsOnTheFrameShown) {
  PlayerSession session;
  session.input().type(XK_plus);
  const Trace trace = holdWithSlash(session, 4);
  ASSERT_GE(trace.unchangedFor(), 0.5) << "play did not stop after '/'; seen: " << trace.describe();
  const int held = trace.last();
  ASSERT_GE(held, 0) << describeShown(held);
  // In forward play the last change before the hold must be one frame forward, with no step back.
  EXPECT_TRUE(movedAsExpected(trace.changes().back(), +1, 1))
      << "'/' in forward play must stop on the frame shown, not step back; seen: " << trace.describe();
}

TEST(KeysTest, OtherKeysChangeNothing) {
  PlayerSession session;
  // These are keys with no command: letters, a digit, Return, an arrow, a function key and '='.
  const std::vector<KeySym> others = {XK_a, XK_Q, XK_7, XK_Return, XK_Left, XK_F1, XK_equal};

  for (const KeySym key : others) session.input().type(key);
  // Six changes within 5 s, all regular forward steps, show that play went on untouched.
  const Trace playing = session.watchUntil([](const Trace& t) { return t.changes().size() >= 6; }, 5s);
  EXPECT_GE(playing.changes().size(), 6u) << "play stopped after other keys; seen: " << playing.describe();
  EXPECT_EQ(irregularSteps(playing, +1), "") << "seen: " << playing.describe();

  const int held = holdWithSlash(session).last();
  ASSERT_GE(held, 0) << describeShown(held);
  // Each key is tried on its own in the hold and watched for 300 ms, so a failure names the key
  // that moved the frame.
  for (const KeySym key : others) {
    session.input().type(key);
    const Trace trace = session.watchFor(300ms);
    EXPECT_TRUE(stayedOn(trace, held)) << describeKey(key) << " in hold at " << describeShown(held)
                                         << "; seen: " << trace.describe();
  }
}

}  // namespace
}  // namespace e2e
