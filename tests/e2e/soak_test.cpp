// Random keys and pointer input against the running program for a bounded time: it stays
// alive, keeps showing one of its frames, and its memory stays flat.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/keysym.h>

#include <algorithm>
#include <random>
#include <vector>

#include "play_checks.h"
#include "player_session.h"

namespace e2e {
namespace {

// The limit is 5 * 1024 = 5120 kB above the baseline, compared against the highest VmRSS reading
// seen during the soak.
constexpr auto kSoakTime = 15s;
constexpr auto kCheckEvery = 250ms;
constexpr auto kApartFromLastClick = 1200ms;  // never a double-click
constexpr long kRssGrowthLimitKb = 5 * 1024;
// A fixed seed gives every run the same sequence of random choices, so a failure can be replayed.
constexpr unsigned kSeed = 20240611;

// Every key a user might hit but ESC.
const std::vector<KeySym> kKeys = {XK_plus,   XK_minus, XK_comma,   XK_period,    XK_slash,    XK_asterisk,
                                   XK_space,  XK_a,     XK_z,       XK_5,         XK_Return,   XK_Tab,
                                   XK_KP_Add, XK_Up,    XK_KP_Divide, XK_BackSpace, XK_question, XK_equal};

// Each act draws one of 100 equally likely choices: 0 to 39 type a key, 40 to 89 move the pointer,
// 90 to 99 click, except that a click due within 1200 ms of the last one becomes a move, so no two
// clicks form a double-click.
class RandomUser {
public:
  explicit RandomUser(PlayerSession& session) : session_(session), random_(kSeed) {}

  void act() {
    const int choice = pick(0, 99);
    if (choice < 40) {
      session_.input().type(kKeys[static_cast<std::size_t>(pick(0, static_cast<int>(kKeys.size()) - 1))]);
    } else if (choice < 90 || Clock::now() - lastClick_ < kApartFromLastClick) {
      movePointer();
    } else {
      session_.input().click();
      lastClick_ = Clock::now();
    }
  }

private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void movePointer() {
    const auto& place = session_.placement();
    const int where = pick(0, 3);
    if (where <= 1) {  // inside the window
      session_.pointAt(pick(0, place.width - 1), pick(0, place.height - 1));
    } else if (where == 2) {  // just outside its edges
      // Here x spans the window's width plus 40 pixels on each side, while y comes from the 40
      // pixels above or the 40 below, so the point never falls within the window's rows.
      session_.pointAt(pick(-40, place.width + 40), pick(0, 1) == 0 ? pick(-40, -1) : pick(place.height, place.height + 40));
    } else {  // far away, the screen's corners included
      // moveTo takes screen coordinates; y is 0 or kScreenHeight - 1, so the pointer lands on the
      // top or bottom row, in a corner when x also picks an end.
      session_.input().moveTo(pick(0, kScreenWidth - 1), pick(0, 1) * (kScreenHeight - 1));
    }
  }

  PlayerSession& session_;
  std::mt19937 random_;
  // Starting one full interval in the past lets the very first click through.
  Clock::time_point lastClick_ = Clock::now() - kApartFromLastClick;
};

TEST(SoakTest, RandomInputLeavesItAliveShowingFramesWithFlatMemory) {
  PlayerSession session;
  // The baseline is read only after half a second of watching, so what start-up allocates does not
  // count as growth.
  session.watchFor(500ms);
  const auto baseline = residentKilobytes(session.program().pid());
  ASSERT_TRUE(baseline.has_value()) << "cannot read the program's VmRSS";
  long highest = *baseline;

  RandomUser user(session);
  // A separate generator for the pauses keeps the user's sequence of actions the same whatever the
  // pauses draw.
  std::mt19937 pauses(kSeed + 1);
  const auto start = Clock::now();
  // Checks follow a fixed 250 ms schedule from the start, so the first pass checks at once; if
  // passes fall behind, they check back to back until the schedule catches up.
  auto nextCheck = start;
  while (Clock::now() - start < kSoakTime) {
    user.act();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 25)(pauses)));
    if (Clock::now() < nextCheck) continue;
    nextCheck += kCheckEvery;
    ASSERT_TRUE(session.program().running())
        << "ended after " << secondsSince(start) << " s of random input: " << session.program().status()->describe()
        << "; standard error: " << session.programErrors();
    const int shown = session.look();
    ASSERT_GE(shown, 0) << "after " << secondsSince(start) << " s the window shows " << describeShown(shown);
    if (const auto rss = residentKilobytes(session.program().pid())) highest = std::max(highest, *rss);
  }
  EXPECT_LE(highest - *baseline, kRssGrowthLimitKb)
      << "VmRSS grew from " << *baseline << " kB to " << highest << " kB";

  expectEscEndsCleanly(session, "at the end of the soak");
}

}  // namespace
}  // namespace e2e
