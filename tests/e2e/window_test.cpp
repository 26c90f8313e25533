// The window as the window system sees it: caption, size, place, hints and icon.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/Xutil.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "player_session.h"

namespace e2e {
namespace {

// Seven spaces, the 18-character name, twelve spaces, the 35-character key list, six spaces and
// the 11-character "ESC to Quit" add up to the 89 characters the first test checks.
const std::string kCaption = std::string(7, ' ') + "sulvane VCR engine" + std::string(12, ' ') +
                             "Use: SpaceBar . , + - / * mouse , ." + std::string(6, ' ') + "ESC to Quit";

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr unsigned long kMwmHintsFunctions = 1;
constexpr unsigned long kMwmHintsDecorations = 2;
// Functions and decorations are bit sets: move alone is 4, and border plus title is 2 | 8 = 10.
constexpr unsigned long kMwmFuncMove = 4;
constexpr unsigned long kMwmDecorBorder = 2;
constexpr unsigned long kMwmDecorTitle = 8;

class WindowTest : public ::testing::Test {
protected:
  PlayerSession session_;
};

TEST_F(WindowTest, CaptionIsExactToTheSpace) {
  ASSERT_EQ(kCaption.size(), 89u);
  const auto netName = session_.x().byteProperty(session_.window(), "_NET_WM_NAME");
  const auto wmName = session_.x().byteProperty(session_.window(), "WM_NAME");
  ASSERT_TRUE(netName || wmName) << "the window has no name at all";
  if (netName) {
    // Square brackets on both sides make leading and trailing spaces visible in a failure message;
    // each name present must match, though either one suffices.
    EXPECT_EQ("[" + *netName + "]", "[" + kCaption + "]") << "_NET_WM_NAME";
  }
  if (wmName) {
    EXPECT_EQ("[" + *wmName + "]", "[" + kCaption + "]") << "WM_NAME";
  }
}

TEST_F(WindowTest, ClientAreaIs502By702CentredOnTheScreen) {
  const auto& place = session_.placement();
  EXPECT_EQ(place.width, 502);
  EXPECT_EQ(place.height, 702);
  // Integer division leaves any odd pixel of leftover on the right side.
  EXPECT_EQ(place.x, (kScreenWidth - 502) / 2) << "left edge of the client area";
  EXPECT_EQ(place.y, (kScreenHeight - 702) / 2) << "top edge of the client area";
}

TEST_F(WindowTest, CannotBeResizedClosedOrMinimised) {
  const auto hints = session_.x().normalHints(session_.window());
  ASSERT_TRUE(hints.has_value()) << "no WM_NORMAL_HINTS";
  EXPECT_TRUE(hints->flags & PMinSize) << "no minimum size";
  EXPECT_TRUE(hints->flags & PMaxSize) << "no maximum size";
  // Minimum and maximum both equal to 502 x 702 leave a window manager no other size to resize to.
  EXPECT_EQ(hints->min_width, 502);
  EXPECT_EQ(hints->min_height, 702);
  EXPECT_EQ(hints->max_width, 502);
  EXPECT_EQ(hints->max_height, 702);

  const auto motif = session_.x().longProperty(session_.window(), "_MOTIF_WM_HINTS");
  ASSERT_TRUE(motif.has_value()) << "no _MOTIF_WM_HINTS";
  ASSERT_GE(motif->size(), 3u);
  const unsigned long flags = (*motif)[0], functions = (*motif)[1], decorations = (*motif)[2];
  // Only these two flag bits are required; other bits in flags are allowed.
  EXPECT_EQ(flags & (kMwmHintsFunctions | kMwmHintsDecorations), kMwmHintsFunctions | kMwmHintsDecorations)
      << "flags " << flags << ": functions and decorations must both be given";
  EXPECT_EQ(functions, kMwmFuncMove) << "functions: move only (no close, minimise, maximise, resize)";
  EXPECT_EQ(decorations, kMwmDecorBorder | kMwmDecorTitle)
      << "decorations: border and title only (no menu, no minimise or maximise button)";
}

TEST_F(WindowTest, IconHoldsThreeImages) {
  const auto icon = session_.x().longProperty(session_.window(), "_NET_WM_ICON");
  ASSERT_TRUE(icon.has_value()) << "no _NET_WM_ICON";
  std::vector<std::string> sizes;
  std::size_t at = 0;
  // _NET_WM_ICON holds images back to back, each a width and a height followed by width * height
  // ARGB values, so a 16 x 16 image takes 2 + 256 values; the walk stops once fewer than two
  // values remain.
  while (at + 2 <= icon->size()) {
    const unsigned long width = (*icon)[at], height = (*icon)[at + 1];
    const std::size_t pixels = width * height;
    ASSERT_LE(at + 2 + pixels, icon->size()) << "an icon image runs past the end of the property";
    const auto first = icon->begin() + static_cast<std::ptrdiff_t>(at + 2);
    const std::set<unsigned long> colours(first, first + static_cast<std::ptrdiff_t>(pixels));
    // The top byte of each value is alpha: an image needs a pixel that is not fully transparent,
    // and more than one distinct value.
    const bool anyOpaque = std::any_of(colours.begin(), colours.end(), [](unsigned long argb) { return (argb >> 24) != 0; });
    EXPECT_TRUE(anyOpaque && colours.size() > 1)
        << "icon image " << sizes.size() << " is blank: " << colours.size() << " colours";
    sizes.push_back(std::to_string(width) + "x" + std::to_string(height));
    at += 2 + pixels;
  }
  // Sorting the text in descending order puts "32x32" before "16x16", so the order of images in
  // the property does not matter; the comparison is by text, not by number.
  std::sort(sizes.rbegin(), sizes.rend());
  EXPECT_EQ(sizes, (std::vector<std::string>{"32x32", "32x32", "16x16"}));
}

}  // namespace
}  // namespace e2e
