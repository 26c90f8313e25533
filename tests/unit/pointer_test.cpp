// Pointer input: the speed-mode product, its floating-point check, drag-mode steps, the
// save and restore of the transport state by Click, and the double-click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "runtime_error.h"
#include "window_fixture.h"

namespace unit {
namespace {

using fake::Click;
using fake::DoubleClick;
using fake::Key;
using fake::Move;
using fake::ProgramEnded;

// A move, the value k should roughly take, and the tolerance for that check. The exact value is
// checked separately.
struct ProductCase {
  const char* what;
  Move move;
  double about;
  double within;
};

using Pointer = WindowTest;

// In speed mode k becomes X × 30 × Y. For example, 7.44 and 0.7 give 156.24, rounded to single
// precision once rather than after each multiplication.
TEST_F(Pointer, SpeedModeSetsKToTheProductRoundedOnceToSingle) {
  const ProductCase cases[] = {
      {"left edge", {0.0f, 20.0f}, 0, 0},
      {"top edge", {7.0f, 0.0f}, 0, 0},
      {"one unit in each way", {1.0f, 1.0f}, 30, 0},
      {"centre", {7.44f, 14.92f}, 3330, 1},
      {"lowest visible row, right end", {14.88282f, 27.3f}, 12200, 15},
      {"bottom-right corner", {14.88282f, 29.84375f}, 13325, 1},
      {"rounded once, not after each product", {7.44f, 0.7f}, 156.24, 0.001},
      {"with a button and shift held", {1.0f, 1.0f, 1, 3}, 30, 0},
      {"left of the area", {-1.0f, 5.0f}, -150, 0},
      {"above the area", {5.0f, -0.5f}, -75, 0},
      {"both coordinates negative", {-2.0f, -3.0f}, 180, 0},
      {"beyond the bottom-right corner", {20.0f, 40.0f}, 24000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eventPass({c.move});
    // The product is formed in double, so the one float cast below is the only rounding being
    // compared.
    const double exact = double(c.move.x) * 30.0 * double(c.move.y);
    EXPECT_EQ(window.k, StateValue::single(static_cast<float>(exact)));
    EXPECT_NEAR(window.k.real(), c.about, c.within);
  }
  // Speed-mode moves set only k. No argument is changed, and n and yyy stay unset.
  EXPECT_EQ(runtime.argumentsChanged(), 0);
  EXPECT_TRUE(window.n.isUnset());
  EXPECT_TRUE(window.yyy.isUnset());
}

TEST_F(Pointer, AFloatingPointFaultRaisesAndLeavesKAsItWas) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const Move faults[] = {{1e30f, 1e30f}, {1e37f, 100.0f}, {inf, 1.0f},
                         {1.0f, -inf},   {inf, 0.0f},     {nan, 1.0f}};
  // A valid move first sets k to 30, so each fault below can be checked to leave that value
  // untouched.
  eventPass({Move{1.0f, 1.0f}});
  // The faults are products too large for single precision, infinities, infinity times 0 and NaN.
  // Each must raise and leave k at 30.
  for (const Move& fault : faults) {
    SCOPED_TRACE("X " + std::to_string(fault.x) + ", Y " + std::to_string(fault.y));
    EXPECT_THROW(eventPass({fault}), player::RuntimeError);
    EXPECT_EQ(window.k, StateValue::single(30.0f));
  }
  try {
    eventPass({Move{1e30f, 1e30f}});
    ADD_FAILURE() << "no error raised";
  } catch (const player::RuntimeError& error) {
    // The plain overflow case must report Overflow specifically.
    EXPECT_EQ(error.number(), player::ErrorNumber::Overflow);
  }
}

// After the Click, X is not used, so 1e30 causes no error. k is set to 10000, and the first drag
// move at Y 5 stores 2.
TEST_F(Pointer, DragModeIgnoresXEvenWhereSpeedModeWouldFault) {
  eventPass({Click{}, Move{1e30f, 5.0f}});
  EXPECT_EQ(window.k, i16(10000));
  EXPECT_EQ(window.n, i16(2));
}

struct DragCase {
  const char* what;
  StateValue yyyBefore;
  float y;
  int command;
};

// A move at or below the reference yyy stores 2, and one above it stores -2. With yyy unset, Y 0
// and Y 3 store 2 and Y -0.5 stores -2. Every drag move sets k to 10000 and yyy to the move's Y.
TEST_F(Pointer, DragModeStepsByTheDirectionOfTheMove) {
  const DragCase cases[] = {
      {"first move ever, at the top", unset, 0.0f, 2},
      {"first move ever, above the area", unset, -0.5f, -2},
      {"first move ever, inside", unset, 3.0f, 2},
      {"down", StateValue::single(10.0f), 12.0f, 2},
      {"level", StateValue::single(10.0f), 10.0f, 2},
      {"up", StateValue::single(10.0f), 9.99f, -2},
      {"up, both above the area", StateValue::single(-5.0f), -6.0f, -2},
  };
  eventPass({Click{}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets yyy and k itself, so rows do not depend on one another.
    window.yyy = c.yyyBefore;
    window.k = i16(0);
    eventPass({Move{100.0f, c.y}});
    EXPECT_EQ(window.n, i16(c.command));
    EXPECT_EQ(window.k, i16(10000));
    EXPECT_EQ(window.yyy, StateValue::single(c.y));
  }
  EXPECT_EQ(runtime.argumentsChanged(), 0);
}

// The first Click enters drag mode and the move at 10 sets yyy. The speed-mode move after the
// second Click leaves yyy alone, and the third Click enters drag mode again. The next move at 5 is
// above 10, so it stores -2.
TEST_F(Pointer, YyyOutlivesSpeedModeAndIsTheNextDragReference) {
  eventPass({Click{}, Move{1.0f, 10.0f}, Click{}, Move{1.0f, 1.0f}, Click{}});
  EXPECT_EQ(window.yyy, StateValue::single(10.0f));
  eventPass({Move{1.0f, 5.0f}});
  EXPECT_EQ(window.n, i16(-2));
}

class PointerInPlay : public WindowTest {
protected:
  // Each test starts in start play with frame 2 shown and a short count.
  void SetUp() override {
    window.startUp();
    shortenCount();
    iterate(2);  // start play, frame 2
  }
  // A drag-mode move sets the drag count; keep the tests quick.
  void iterateFast(std::vector<fake::Input> inputs = {}) {
    // The short count is set after the iteration, because a drag-mode move during it resets k to
    // 10000.
    iterate(std::move(inputs));
    shortenCount();
  }
  void expectDoubleClickEnds(StateValue nmAfter);
};

// The Click arrives after '+' stored 3, so n1 saves 3. m1 and mm1 are unset because start play has
// no direction flags.
TEST_F(PointerInPlay, ACommandPendingAtTheClickIsSavedAndAppliedAgainOnReturn) {
  iterateFast({Key{'+'}, Click{}});  // frame 3
  EXPECT_EQ(window.n1, i16(3));
  EXPECT_TRUE(window.mm1.isUnset());
  EXPECT_TRUE(window.m1.isUnset());
  iterateFast();
  // The stored 3 still acts in drag mode, moving two frames from 3 to 5 and entering forward play.
  EXPECT_EQ(shown(), 5);
  EXPECT_EQ(transportOf(window), Transport::ForwardPlay);

  iterateFast({Move{1.0f, 5.0f}});  // frame 6; the first move only stops forward play
  iterateFast();
  EXPECT_EQ(shown(), 6);
  // Against yyy 5, the move at 6 stores 2, which in hold steps one frame to 7.
  iterate({Move{1.0f, 6.0f}});
  iterate();
  EXPECT_EQ(shown(), 7);
  EXPECT_EQ(transportOf(window), Transport::Hold);

  // Leaving drag mode restores the saved 3 and clears nm. The 3 moves from frame 7 to 9 in forward
  // play.
  iterate({Click{}});
  EXPECT_EQ(window.k, i16(10000));
  EXPECT_EQ(window.nm, i16(0));
  shortenCount();
  iterate();
  EXPECT_EQ(shown(), 9);
  EXPECT_EQ(transportOf(window), Transport::ForwardPlay);
}

class DragModeRoundTrip : public WindowTest, public ::testing::WithParamInterface<Transport> {};

// Drag mode stops play and steps; leaving it resumes the play that ran when it began.
TEST_P(DragModeRoundTrip, TheSecondClickResumesThePlayThatRanBefore) {
  // reach puts the window in the chosen state. A Click and move enter drag mode and stop play, and
  // a second move settles it in hold.
  const Transport state = GetParam();
  reach(state);
  iterate({Click{}, Move{1.0f, 5.0f}});
  shortenCount();
  iterate({Move{1.0f, 2.0f}});
  shortenCount();
  iterate();
  ASSERT_EQ(transportOf(window), Transport::Hold);
  // The second Click restores the saved n, m and mm, so the state before drag mode returns.
  iterate({Click{}});
  EXPECT_EQ(transportOf(window), state);
  const int onScreen = shown();
  iterate();
  // Restored reverse play moves one frame back, which is 17 forward on the 18-frame ring. Hold and
  // empty hold do not move, and the play states move one forward.
  const int expectedMove = state == Transport::ReversePlay                             ? 17
                           : state == Transport::Hold || state == Transport::EmptyHold ? 0
                                                                                       : 1;
  EXPECT_EQ(movedSince(onScreen), expectedMove);
}

// The test name is the printed state, with spaces replaced because test names cannot hold them.
INSTANTIATE_TEST_SUITE_P(AllStates, DragModeRoundTrip, ::testing::ValuesIn(kSettledStates),
                         [](const auto& test) {
                           std::ostringstream name;
                           name << test.param;
                           std::string text = name.str();
                           std::replace(text.begin(), text.end(), ' ', '_');
                           return text;
                         });

// The Click pass shows 3. Its move at Y 1, against unset yyy, stores 2, which steps to 4 and
// holds.
TEST_F(PointerInPlay, SeveralMovesInOnePassStepAtMostOneFrame) {
  iterateFast({Click{}, Move{1.0f, 1.0f}});  // frame 3, then a step forward and hold
  iterateFast();
  ASSERT_EQ(shown(), 4);
  // All three moves go down, so the pass leaves a single 2 and only one frame is stepped. yyy
  // keeps the last Y.
  iterateFast({Move{1.0f, 2.0f}, Move{1.0f, 3.0f}, Move{1.0f, 4.0f}});
  iterateFast();
  EXPECT_EQ(shown(), 5);
  EXPECT_EQ(window.yyy, StateValue::single(4.0f));
  // 6 then 5: the last move goes up, so -2 stands and steps back to 4.
  iterateFast({Move{1.0f, 6.0f}, Move{1.0f, 5.0f}});
  iterateFast();
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(transportOf(window), Transport::Hold);
}

TEST_F(PointerInPlay, AClickLeavingDragModeCancelsTheStepOfAMoveBeforeIt) {
  iterateFast({Click{}});                // frame 3, start play saved
  // The move stores 2 and sets k to 10000. The Click after it leaves drag mode and restores the
  // saved start play, which replaces that 2.
  iterate({Move{1.0f, 5.0f}, Click{}});  // frame 4
  EXPECT_EQ(window.k, i16(10000));
  shortenCount();
  iterate();
  // Start play then moves one frame from 4 to 5 rather than stepping in hold.
  EXPECT_EQ(shown(), 5);
  EXPECT_EQ(transportOf(window), Transport::StartPlay);
  EXPECT_EQ(window.nm, i16(0));
}

TEST_F(PointerInPlay, NeitherClickStopsPlayOrTouchesK) {
  // A speed move sets k to 0.5 × 30 × 2 = 30.
  iterate({Move{0.5f, 2.0f}});  // frame 3
  // In speed mode a Click only toggles nm. Play goes on and k keeps 30.
  iterate({Click{}});           // frame 4
  EXPECT_EQ(window.nm, i16(1));
  EXPECT_EQ(window.k, StateValue::single(30.0f));
  iterate(2);
  EXPECT_EQ(shown(), 6);
  iterate({Click{}});
  EXPECT_EQ(window.nm, i16(0));
  EXPECT_EQ(window.k, StateValue::single(30.0f));
  iterate();
  EXPECT_EQ(shown(), 8);
  EXPECT_EQ(transportOf(window), Transport::StartPlay);
}

// A double-click reaches the window as Click, then DblClick: the mode toggles, then the
// surface is cleared and the program ends inside the pass.
void PointerInPlay::expectDoubleClickEnds(StateValue nmAfter) {
  // Only the double-click raises an input, so the '+' scripted after it is never read. n stays 1,
  // and the journal ends with the pass, the clear and the end.
  const int raised = runtime.inputsRaised();
  runtime.forgetHistory();
  EXPECT_THROW(iterate({DoubleClick{}, Key{'+'}}), ProgramEnded);
  EXPECT_EQ(window.nm, nmAfter);
  EXPECT_EQ(runtime.inputsRaised(), raised + 1);
  EXPECT_EQ(window.n, i16(1));
  const auto& journal = runtime.journal().entries();
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(
      std::vector<std::string>(journal.end() - 3, journal.end()),
      (std::vector<std::string>{"pass " + std::to_string(runtime.eventPasses()), "clear", "end"}));
}

// From speed mode, the Click half of the double-click enters drag mode (nm 1) before the program
// ends.
TEST_F(PointerInPlay, ADoubleClickInSpeedModeEntersDragModeThenEnds) {
  expectDoubleClickEnds(i16(1));
}

TEST_F(PointerInPlay, ADoubleClickInDragModeLeavesItThenEnds) {
  iterate({Click{}});
  expectDoubleClickEnds(i16(0));
}

// A move at X -1 and Y 5 gives k = -150, so the next count records 0, yet the event pass is still
// made.
TEST_F(PointerInPlay, ANegativeKSkipsTheCountButNotTheEventPass) {
  iterate({Move{-1.0f, 5.0f}});
  runtime.forgetHistory();
  iterate();
  EXPECT_EQ(runtime.journal().entries(),
            (std::vector<std::string>{"put 4", "count 0",
                                      "pass " + std::to_string(runtime.eventPasses())}));
}

}  // namespace
}  // namespace unit
