// The pointer over the picture: its position sets the pace, a click switches to stepping by
// vertical moves and back, a double-click ends the program.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "play_checks.h"
#include "player_session.h"

namespace e2e {
namespace {

// Clicks further apart than this are never one double-click, even when the program reads
// them late (it reads input only between frames).
constexpr auto kApartFromLastClick = 1200ms;

// The fast pace runs far ahead of the looks, which see frames in no order; the start pace
// cannot get further between two looks than one frame per 30 ms of the time between them.
TEST(PointerTest, PointerNearTheTopLeftPlaysMuchFaster) {
  PlayerSession session;
  const Trace startPace = session.watchFor(1500ms);
  EXPECT_EQ(irregularSteps(startPace, +1), "") << "before the pointer moves, play must go one frame at a time; seen: "
                                               << startPace.describe(20);
  session.pointAt(8, 8);
  session.watchFor(200ms);  // the count under way when the pointer moved ends at the old pace
  const Trace fastPace = session.watchUntil(outpacesTheStart, 5s);
  EXPECT_TRUE(outpacesTheStart(fastPace)) << "no two looks with the pointer at (8, 8) saw play outrun the start pace ("
                                          << fastPace.samples().size() << " looks); seen: " << fastPace.describe(20);
}

struct DragMove {
  int dx;
  int dy;
  int step;  // the frame step it must cause
  const char* what;
};

TEST(PointerTest, ClickEntersDragModeWhereMovesStepAndASecondClickResumesPlay) {
  PlayerSession session;
  int x = 250, y = 300;
  session.pointAt(x, y);
  session.input().click();
  const auto firstClick = Clock::now();
  const Trace afterClick = session.watchUntil([](const Trace& t) { return t.changes().size() >= 3; }, 3s);
  EXPECT_GE(afterClick.changes().size(), 3u) << "the click alone must not stop play; seen: " << afterClick.describe();

  // The first move in drag mode stops play (stepping from start play, which is not seen here).
  y += 20;
  session.pointAt(x, y);
  const Trace stopped = session.watchUntilHeld();
  ASSERT_GE(stopped.unchangedFor(), 0.5) << "the first move in drag mode did not stop play; seen: "
                                         << stopped.describe(20);
  int shown = stopped.last();
  ASSERT_GE(shown, 0) << describeShown(shown);

  const std::vector<DragMove> moves = {{0, 20, 1, "down"},  {0, 20, 1, "down"}, {0, -20, -1, "up"},
                                       {0, -20, -1, "up"},  {0, -20, -1, "up"}, {30, 0, 1, "level"},
                                       {-30, 25, 1, "down"}};
  for (const DragMove& move : moves) {
    x += move.dx;
    y += move.dy;
    session.pointAt(x, y);
    const Trace trace = session.watchUntil([shown](const Trace& t) { return t.last() != shown; }, 3s);
    ASSERT_EQ(describeShown(trace.last()), describeShown(frameAfter(shown, move.step)))
        << "a move " << move.what << " to (" << x << ", " << y << ") in drag mode from " << describeShown(shown);
    shown = trace.last();
  }
  const Trace holding = session.watchFor(500ms);
  EXPECT_TRUE(stayedOn(holding, shown)) << "drag mode must hold on " << describeShown(shown)
                                        << " between moves; seen: " << holding.describe();

  std::this_thread::sleep_until(firstClick + kApartFromLastClick);
  session.input().click();
  const Trace resumed = session.watchUntil([](const Trace& t) { return t.changes().size() >= 5; }, 5s);
  EXPECT_GE(resumed.changes().size(), 5u) << "the second click must resume play; seen: " << resumed.describe();
  EXPECT_TRUE(session.program().running()) << "two clicks apart must not end the program";
}

TEST(PointerTest, DoubleClickEndsWithStatusZero) {
  PlayerSession session;
  session.pointAt(250, 300);
  session.input().click();
  session.input().click();
  const auto status = session.program().waitForExit(5s);
  ASSERT_TRUE(status.has_value()) << "still running 5 s after a double-click";
  EXPECT_EQ(status->describe(), "exit 0");
}

}  // namespace
}  // namespace e2e
