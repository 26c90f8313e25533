// The playback loop: the effect of one iteration by (n, m, mm) at its top, wrapping between
// frames 17 and 0, one command per iteration, and the show step.

#include <gtest/gtest.h>

#include <string>

#include "runtime_error.h"
#include "window_fixture.h"

namespace unit {
namespace {

using fake::Key;

// Field values in the table: a whole number, or U for unset.
constexpr int U = 99;
// Converts a table entry: U becomes unset and any other number becomes a 16-bit value.
StateValue field(int v) { return v == U ? unset : i16(v); }

// One row holds l, n, m and mm set before one iteration, the frame that iteration shows, and n, m
// and mm left after it.
struct LoopCase {
  const char* what;
  int l, n, m, mm;
  int shown;
  int nAfter, mAfter, mmAfter;
};

class PlaybackLoop : public WindowTest {
protected:
  // Start-up first, so the frame table is filled, then a short count so each iteration runs
  // quickly.
  void SetUp() override {
    window.startUp();
    shortenCount();
  }
};

TEST_F(PlaybackLoop, OneIterationMovesAndSettlesAsTheTableSays) {
  // clang-format off
  const LoopCase cases[] = {
      // what                                      l   n   m   mm  shown  n  m  mm after
      {"-1 in start play: two back",               5, -1,  U,  U,   3,    1, 1, 0},
      {"-1 in forward play at 1: wraps",           1, -1,  0,  1,  17,    1, 1, 0},
      {"-1 in reverse play at 0",                  0, -1,  1,  0,  16,    1, 1, 0},
      {"-1 in hold",                               9, -1,  0,  0,   7,    1, 1, 0},
      {"3 in start play: two forward",             5,  3,  U,  U,   7,    1, 0, 1},
      {"3 in reverse play at 17: wraps",          17,  3,  1,  0,   1,    1, 0, 1},
      {"3 in hold at 16",                         16,  3,  0,  0,   0,    1, 0, 1},
      {"-2 in reverse play: stops",                5, -2,  1,  0,   5,    0, 0, 0},
      {"-2 in forward play at 17: dividend 35",   17, -2,  0,  1,  17,    0, 0, 0},
      {"-2 in hold at 0: wraps back",              0, -2,  0,  0,  17,    0, 0, 0},
      {"-2 in start or empty hold: one back",      5, -2,  U,  U,   4,    0, 0, 0},
      {"2 in reverse play at 0: dividend 0",       0,  2,  1,  0,   0,    0, 0, 0},
      {"2 in forward play: stops",                 5,  2,  0,  1,   5,    0, 0, 0},
      {"2 in hold at 17: wraps forward",          17,  2,  0,  0,   0,    0, 0, 0},
      {"2 in start or empty hold: one forward",    5,  2,  U,  U,   6,    0, 0, 0},
      {"reverse play at 0: wraps",                 0,  1,  1,  0,  17,    1, 1, 0},
      {"reverse play",                             5,  1,  1,  0,   4,    1, 1, 0},
      {"forward play at 17: wraps",               17,  1,  0,  1,   0,    1, 0, 1},
      {"start play, l unset: frame 1",             U,  1,  U,  U,   1,    1, U, U},
      {"start play",                               4,  1,  U,  U,   5,    1, U, U},
      {"hold",                                     5,  0,  0,  0,   5,    0, 0, 0},
      {"empty hold",                               9,  U,  U,  U,   9,    U, U, U},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Each row overwrites the state rather than carrying on from the previous row. For example,
    // "-1 in start play" sets l 5 and n -1, expects frame 3, and leaves reverse play (n 1, m 1, mm
    // 0).
    SCOPED_TRACE(c.what);
    window.l = field(c.l);
    window.n = field(c.n);
    window.m = field(c.m);
    window.mm = field(c.mm);
    iterate();
    EXPECT_EQ(shown(), c.shown);
    // l must always equal the frame just shown, since the next iteration steps from it.
    EXPECT_EQ(window.l, i16(c.shown));
    EXPECT_EQ(window.n, field(c.nAfter));
    EXPECT_EQ(window.m, field(c.mAfter));
    EXPECT_EQ(window.mm, field(c.mmAfter));
  }
}

// Frames 1 to 3 are shown, then 4 in the pass that reads '*'. The next iteration applies its 2 in
// start play, which is one step forward to 5, and then holds.
TEST_F(PlaybackLoop, HoldPutsTheSamePictureAgainEveryIteration) {
  iterate(3);
  iterate({Key{'*'}});
  iterate();
  ASSERT_EQ(shown(), 5);
  runtime.forgetHistory();
  iterate(4);
  // Hold still puts a picture each iteration, flagged as the same picture again.
  ASSERT_EQ(runtime.puts().size(), 4u);
  for (const auto& put : runtime.puts()) {
    EXPECT_EQ(put.frame, 5);
    EXPECT_TRUE(put.samePictureAgain);
  }
}

// The keyed iteration shows 5. Only the last command stands: '/' stores -2 and 'x' stores nothing,
// so start play steps one back to 4 and then holds there.
TEST_F(PlaybackLoop, OfSeveralCommandsInOnePassOnlyTheLastIsApplied) {
  iterate(4);
  iterate({Key{'+'}, Key{'-'}, Key{'/'}, Key{'x'}});  // start play, frame 5
  iterate();
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(transportOf(window), Transport::Hold);
  iterate();
  EXPECT_EQ(shown(), 4);
}

// Each '+' arrives after that iteration's put, so it acts in the next one. The first shows 3 by
// start play, then each stored 3 moves two frames forward.
TEST_F(PlaybackLoop, ACommandInEveryPassIsAppliedOncePerIteration) {
  iterate(2);  // frame 2
  for (int expected : {2 + 1, 3 + 2, 5 + 2, 7 + 2}) {
    iterate({Key{'+'}});
    EXPECT_EQ(shown(), expected);
  }
  // This iteration applies the last '+' and shows 11. The '/' read here only stops forward play,
  // and each later '/' steps one back in hold.
  iterate({Key{'/'}});  // shows 11; in forward play this '/' only stops
  for (int expected : {11, 10, 9}) {
    iterate({Key{'/'}});
    EXPECT_EQ(shown(), expected);
  }
}

// For both a row above and a row below 0 in hl, playbackIteration must raise SubscriptOutOfRange
// before it puts any picture.
TEST_F(PlaybackLoop, AnIndexOutsideTheTableRaisesAndPutsNothing) {
  for (int row : {1, -1}) {
    SCOPED_TRACE("row " + std::to_string(row));
    window.hl = i16(row);
    const auto putsBefore = runtime.puts().size();
    try {
      window.playbackIteration();
      ADD_FAILURE() << "no error raised";
    } catch (const player::RuntimeError& error) {
      EXPECT_EQ(error.number(), player::ErrorNumber::SubscriptOutOfRange);
    }
    // The puts count before and after shows that the error came ahead of the put.
    EXPECT_EQ(runtime.puts().size(), putsBefore);
  }
}

}  // namespace
}  // namespace unit
