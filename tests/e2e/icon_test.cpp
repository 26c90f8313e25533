// The window's icon as the window system has it: three images, told apart by their colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "player_session.h"

namespace e2e {
namespace {

struct IconImage {
  unsigned long width;
  unsigned long height;
  // Each pixel's alpha byte is masked off before it goes in, so only its RGB value counts.
  std::set<unsigned long> colours;  // 0xRRGGBB
};

// The standard 16-colour palette of the desktop.
const std::set<unsigned long> kStandard16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// _NET_WM_ICON: width, height, then width x height ARGB pixels, image after image.
std::vector<IconImage> iconImages(const std::vector<unsigned long>& items) {
  std::vector<IconImage> images;
  std::size_t at = 0;
  // Each image needs two items for its width and height header before any pixels can be read.
  while (at + 2 <= items.size()) {
    IconImage image{items[at], items[at + 1], {}};
    const std::size_t pixels = image.width * image.height;
    at += 2;
    // If an image claims more pixels than remain, parsing stops and that partial image is dropped
    // rather than read past the end.
    if (at + pixels > items.size()) break;
    for (std::size_t i = 0; i < pixels; ++i) {
      image.colours.insert(items[at + i] & 0xFFFFFFUL);
    }
    at += pixels;
    images.push_back(image);
  }
  return images;
}

TEST(IconTest, ThreeImagesInTwoAndSixteenStandardColours) {
  PlayerSession session;
  const auto items = session.x().longProperty(session.window(), "_NET_WM_ICON");
  ASSERT_TRUE(items.has_value()) << "no _NET_WM_ICON on the window";
  const std::vector<IconImage> images = iconImages(*items);
  ASSERT_EQ(images.size(), 3u);
  std::multiset<unsigned long> sizes;
  int twoColour = 0;
  for (const IconImage& image : images) {
    // Each size is encoded as width × 100 + height, so 16×16 becomes 1616 and 32×32 becomes 3232.
    sizes.insert(image.width * 100 + image.height);
    EXPECT_LE(image.colours.size(), 16u) << image.width << "x" << image.height;
    // std::includes needs both ranges sorted, which std::set guarantees.
    EXPECT_TRUE(std::includes(kStandard16.begin(), kStandard16.end(), image.colours.begin(), image.colours.end()))
        << image.width << "x" << image.height << " uses a colour outside the standard 16";
    if (image.width == 32 && image.colours.size() == 2) ++twoColour;
  }
  // A multiset is used so that both 32×32 images are required, not just one.
  EXPECT_EQ(sizes, (std::multiset<unsigned long>{1616, 3232, 3232}));
  EXPECT_EQ(twoColour, 1) << "one 32x32 image must have exactly 2 colours";
}

}  // namespace
}  // namespace e2e
