// What the user sees first: frame 0, then the frames playing forward at the start pace, in
// order, round and round, with nothing but black beside the picture.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "play_checks.h"
#include "player_session.h"

namespace e2e {
namespace {

// The first pixel beside the 500 x 700 picture that is not black, or "" if all are.
std::string firstLitPixelBesidePicture(const RgbImage& shot) {
  constexpr int kDarkEnough = 8;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (x < kPictureWidth && y < kPictureHeight) continue;
      const auto* p = shot.at(x, y);
      if (p[0] > kDarkEnough || p[1] > kDarkEnough || p[2] > kDarkEnough) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d) is rgb(%d, %d, %d)", x, y, p[0], p[1], p[2]);
        return text;
      }
    }
  }
  return "";
}

TEST(StartUpTest, ShowsFrameZeroFirstThenFrameOne) {
  PlayerSession session(StartUpWatch::Stepped);
  const Trace& startup = session.startupTrace();
  EXPECT_EQ(describeShown(firstFrame(startup)), describeShown(0)) << "seen: " << startup.describe();
  int second = kUnknownPicture;
  for (const auto& change : startup.changes()) {
    if (change.from == 0 && change.to >= 0) {
      second = change.to;
      break;
    }
  }
  EXPECT_EQ(describeShown(second), describeShown(1)) << "after frame 0; seen: " << startup.describe();
}

TEST(StartUpTest, AreaBesideThePictureIsBlack) {
  PlayerSession session;
  for (int look = 0; look < 3; ++look) {
    const auto shot = session.shot();
    ASSERT_TRUE(shot.has_value()) << "the window could not be read";
    EXPECT_EQ(firstLitPixelBesidePicture(*shot), "")
        << "the two right columns and two bottom rows must be black (look " << look << ", showing "
        << describeShown(frameMatcher().recognise(*shot)) << ")";
    session.watchFor(150ms);
  }
}

TEST(PlaybackTest, PlaysEveryFrameForwardAndWrapsFrom17To0) {
  PlayerSession session;
  const Trace trace = session.watchUntil(
      [](const Trace& t) { return wrapsStraight(t, +1) && t.changes().size() >= 20; }, 10s);
  EXPECT_EQ(irregularSteps(trace, +1), "") << "seen: " << trace.describe();
  EXPECT_TRUE(wrapsStraight(trace, +1)) << "no change from frame 17 to frame 0; seen: " << trace.describe();
  EXPECT_EQ(framesPlayed(trace, +1).size(), static_cast<std::size_t>(kFrames)) << "seen: " << trace.describe();
}

}  // namespace
}  // namespace e2e
