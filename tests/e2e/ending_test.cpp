// The ways the program ends: ESC, a termination signal, and the display going away.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>

#include "play_checks.h"
#include "player_session.h"

namespace e2e {
namespace {

TEST(EndingTest, EscEndsWithStatusZeroBeforeAnotherFrame) {
  PlayerSession session;
  const Look look = session.timedLook();
  const int before = look.shown;
  ASSERT_GE(before, 0) << describeShown(before);
  session.input().type(XK_Escape);
  // Play may have gone on while the test, not the program, was slow to type the key.
  const int framesBeforeKey = framesThatFit(std::chrono::duration<double>(Clock::now() - look.readStart).count());

  // The key arrived while `before` (or, had it just changed, one of the next frames) was on
  // screen; the program must end in the event pass after that count, showing nothing new.
  const Trace trace = session.watchUntil([&](const Trace&) { return !session.program().running(); }, 5s);
  int shownAfterKey = kUnknownPicture;
  int framesAfterKey = 0;
  for (const auto& sample : trace.samples()) {
    if (sample.shown < 0 || sample.shown == shownAfterKey) continue;
    shownAfterKey = sample.shown;
    ++framesAfterKey;
  }
  EXPECT_LE(framesAfterKey, 1) << "frames shown after ESC; before it " << describeShown(before)
                               << ", after it: " << trace.describe();
  if (framesAfterKey == 1) {
    EXPECT_LE(forwardDistance(before, shownAfterKey), 1 + framesBeforeKey)
        << "before ESC " << describeShown(before) << ", after it: " << trace.describe();
  }
  const auto status = session.program().waitForExit(5s);
  ASSERT_TRUE(status.has_value()) << "still running 5 s after ESC";
  EXPECT_EQ(status->describe(), "exit 0");
}

TEST(EndingTest, TerminationSignalEndsWithStatusZero) {
  PlayerSession session;
  session.program().sendSignal(SIGTERM);
  const auto status = session.program().waitForExit(5s);
  ASSERT_TRUE(status.has_value()) << "still running 5 s after SIGTERM";
  EXPECT_EQ(status->describe(), "exit 0");
}

TEST(EndingTest, LostDisplayEndsWithAnErrorInsteadOfHanging) {
  PlayerSession session;
  session.killDisplay();
  const auto status = session.program().waitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "still running 10 s after its display died";
  EXPECT_TRUE(status->exited && status->code != 0)
      << "ended with " << status->describe() << ", expected a non-zero exit status";
  EXPECT_NE(session.programErrors(), "") << "nothing said on standard error";
}

}  // namespace
}  // namespace e2e
