// A storm of every character a keyboard can type, 8-bit or not, thousands a second: the
// program lives through it with a sane transport, and still ends on ESC.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/keysym.h>

#include "key_storm.h"
#include "play_checks.h"
#include "player_session.h"

namespace e2e {
namespace {

TEST(KeyStormTest, EveryCharacterAtFullSpeedLeavesAWorkingTransport) {
  PlayerSession session;
  const int pressed = typeStorm(session.x(), everyTypableCharacter(), 20);
  ASSERT_GT(pressed, 4000);

  const Trace during = session.watchFor(500ms);
  ASSERT_TRUE(session.program().running()) << "the program died in the storm: " << session.programErrors();
  EXPECT_GE(during.last(), 0) << "after the storm the window shows " << describeShown(during.last());

  // Whatever command the storm left, "/" then "." must hold and step as from any state.
  int held = holdWithSlash(session).last();
  ASSERT_GE(held, 0) << describeShown(held);
  const int stepped = typeAndWaitForChange(session, XK_period, held);
  EXPECT_EQ(describeShown(stepped), describeShown(frameAfter(held, 1))) << "'.' in hold after the storm";

  expectEscEndsCleanly(session, "after the storm");
}

}  // namespace
}  // namespace e2e
