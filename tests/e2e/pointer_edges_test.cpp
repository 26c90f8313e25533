// The pointer at the window's edges: leaving it, dragging beyond it with a button held,
// releasing outside, and a backlog of moves far larger than the program's input queue.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/keysym.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "play_checks.h"
#include "player_session.h"

namespace e2e {
namespace {

// Clicks further apart than this are never one double-click, even when read late.
constexpr auto kApartFromLastClick = 1200ms;

struct Point {
  int x;
  int y;
};

// Clicks at `at` into drag mode, then moves down once, which stops play. Returns the frame held
// and the time of the click.
std::pair<int, Clock::time_point> holdInDragMode(PlayerSession& session, Point at) {
  session.pointAt(at.x, at.y);
  session.input().click();
  const auto clicked = Clock::now();
  session.watchUntil([](const Trace& t) { return t.changes().size() >= 2; }, 3s);
  session.pointAt(at.x, at.y + 20);
  const Trace held = session.watchUntilHeld();
  return {held.last(), clicked};
}

// Moves the pointer and waits for the picture to change from `shown`; returns what it shows.
int moveAndWatch(PlayerSession& session, Point to, int shown) {
  session.pointAt(to.x, to.y);
  return session.watchUntil([shown](const Trace& t) { return t.last() != shown; }, 3s).last();
}

TEST(PointerEdgesTest, LeavingInDragModeWithoutAButtonStepsNoFrame) {
  PlayerSession session;
  auto [shown, clicked] = holdInDragMode(session, {250, 300});
  ASSERT_GE(shown, 0) << describeShown(shown);
  const std::vector<std::pair<const char*, Point>> exits = {
      {"over the top edge", {250, -40}}, {"over the right edge", {560, 300}},
      {"over the left edge", {-40, 300}}, {"over the top-left corner", {-30, -30}}};
  int y = 320;
  for (const auto& [edge, outside] : exits) {
    session.pointAt(250, y);
    shown = session.watchUntilHeld().last();
    session.pointAt(outside.x, outside.y);
    const Trace after = session.watchFor(700ms);
    ASSERT_TRUE(stayedOn(after, shown)) << "leaving " << edge << " from " << describeShown(shown)
                                        << " stepped; seen: " << after.describe();
    y += 20;
  }
}

TEST(PointerEdgesTest, DragWithButtonHeldStepsOncePerMoveInsideAndOutside) {
  PlayerSession session;
  auto [shown, clicked] = holdInDragMode(session, {250, 300});
  ASSERT_GE(shown, 0) << describeShown(shown);
  std::this_thread::sleep_until(clicked + kApartFromLastClick);
  session.input().press();
  const std::vector<std::pair<Point, int>> moves = {
      {{250, 150}, -1}, {{250, -20}, -1}, {{250, -60}, -1}, {{250, -100}, -1},
      {{600, -100}, 1}, {{600, 40}, 1},   {{-50, 800}, 1}};
  for (const auto& [to, step] : moves) {
    const int now = moveAndWatch(session, to, shown);
    ASSERT_EQ(describeShown(now), describeShown(frameAfter(shown, step)))
        << "a move with the button held to (" << to.x << ", " << to.y << ") from " << describeShown(shown);
    shown = now;
  }
  session.input().release();  // outside: no click, so drag mode goes on
  const Trace holding = session.watchFor(600ms);
  EXPECT_TRUE(stayedOn(holding, shown)) << "after the release outside; seen: " << holding.describe();
  const int now = moveAndWatch(session, {300, 400}, shown);
  EXPECT_EQ(describeShown(now), describeShown(frameAfter(shown, -1)))
      << "a move up back into the window must still step in drag mode";
  EXPECT_TRUE(stayedOn(session.watchFor(600ms), now)) << "drag mode must hold between moves";
}

TEST(PointerEdgesTest, PressReleasedOutsideChangesNoMode) {
  PlayerSession session;
  session.pointAt(250, 300);
  session.input().press();
  session.pointAt(250, -40);
  session.pointAt(-40, -40);
  session.input().release();
  session.watchFor(300ms);
  session.pointAt(400, 600);  // a move in drag mode would stop play here
  session.watchFor(300ms);
  const Trace trace = session.watchUntil([](const Trace& t) { return t.changes().size() >= 4; }, 5s);
  EXPECT_GE(trace.changes().size(), 4u) << "play must go on in speed mode; seen: " << trace.describe();
  EXPECT_TRUE(session.program().running());
}

// Stops the program and queues far more pointer moves than SDL's own queue holds (65,535)
// before continuing it.
void queueMovesWhileStopped(PlayerSession& session, int moves) {
  session.program().sendSignal(SIGSTOP);
  ASSERT_TRUE(pollUntil(5s, [&] { return mainThreadState(session.program().pid()) == 'T'; }, 1ms));
  for (int i = 0; i < moves; ++i) {
    session.pointAt(20 + i % 400, 20 + (i / 400) % 600);
    if (i % 1000 == 999) session.x().sync();
  }
  session.x().sync();
  session.program().sendSignal(SIGCONT);
}

struct WayToEnd {
  const char* name;
  void (*end)(PlayerSession&);
};

void PrintTo(const WayToEnd& way, std::ostream* os) { *os << way.name; }

const WayToEnd kWaysToEnd[] = {
    {"Esc", [](PlayerSession& s) { s.input().type(XK_Escape); }},
    {"TerminationSignal", [](PlayerSession& s) { s.program().sendSignal(SIGTERM); }},
    {"DoubleClick",
     [](PlayerSession& s) {
       s.input().click();
       s.input().click();
     }},
};

class EndAfterFloodTest : public testing::TestWithParam<WayToEnd> {};

// What ends the program after a hundred thousand queued moves must still end it, status 0.
TEST_P(EndAfterFloodTest, EndsCleanlyBehindAHundredThousandQueuedMoves) {
  PlayerSession session;
  queueMovesWhileStopped(session, 100'000);
  GetParam().end(session);
  const auto status = session.program().waitForExit(60s);
  ASSERT_TRUE(status.has_value()) << "still running 60 s after the end behind 100,000 moves";
  EXPECT_EQ(status->describe(), "exit 0") << session.programErrors();
}

INSTANTIATE_TEST_SUITE_P(Ways, EndAfterFloodTest, testing::ValuesIn(kWaysToEnd),
                         [](const auto& param) { return std::string(param.param.name); });

// Stopped while the pointer crosses in and out of the window 100,000 times, then continued:
// each crossing must cost the program next to nothing (not a round trip to the display each),
// so the ESC typed after them still ends it soon.
TEST(PointerEdgesTest, EscAfterAFloodOfCrossingsEndsCleanly) {
  PlayerSession session;
  session.program().sendSignal(SIGSTOP);
  ASSERT_TRUE(pollUntil(5s, [&] { return mainThreadState(session.program().pid()) == 'T'; }, 1ms));
  for (int n = 0; n < 100'000; ++n) {
    session.pointAt(n % 2 == 0 ? 250 + n % 100 : -40, 300);
    if (n % 1000 == 999) session.x().sync();
  }
  session.x().sync();
  session.program().sendSignal(SIGCONT);
  session.input().type(XK_Escape);
  const auto status = session.program().waitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "still running 10 s after ESC behind a flood of crossings";
  EXPECT_EQ(status->describe(), "exit 0") << session.programErrors();
}

}  // namespace
}  // namespace e2e
