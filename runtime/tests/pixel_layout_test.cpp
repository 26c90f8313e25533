/*
 * Converts pixels from the decoder's 32-bit xRGB words into a screen's own format, in place, and
 * compares every resulting byte against the table. It also checks which layouts need no conversion
 * and which cannot be drawn.
 */
#include "pixel_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace runtime {
namespace {

// A `PixelLayout` is written as bytes per pixel, then the red, green and blue masks, then whether
// the most significant byte comes first.
struct LayoutCase {
  const char* name;
  PixelLayout layout;
  // What white, black, pure red and 0x336699 become, as the bytes of each pixel in memory.
  std::vector<unsigned char> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Builds one source pixel with the top byte set. The expected bytes show that the top byte never
// reaches a screen pixel.
std::uint32_t xrgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

class PixelLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(PixelLayoutTest, ConvertsInPlace) {
  const LayoutCase& c = GetParam();
  ASSERT_TRUE(c.layout.isSupported());
  const std::vector<std::uint32_t> source = {xrgb(255, 255, 255), xrgb(0, 0, 0),
                                             xrgb(255, 0, 0), xrgb(0x33, 0x66, 0x99)};
  // The buffer holds four bytes for each source pixel. Narrower layouts pack their results into
  // the first count × bytesPerPixel bytes, and only those bytes are compared.
  std::vector<std::byte> pixels(source.size() * 4);
  std::memcpy(pixels.data(), source.data(), pixels.size());
  convertInPlace(pixels.data(), source.size(), c.layout);
  const auto width = static_cast<std::size_t>(c.layout.bytesPerPixel);
  // Guards the table itself: a row must list exactly four pixels' worth of bytes for its width.
  ASSERT_EQ(c.expected.size(), source.size() * width);
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned>(pixels[i]), c.expected[i]) << "byte " << i;
  }
}

// Worked example for Rgb565 with 0x336699: red 0x33 gives 6, green 0x66 gives 25, blue 0x99 gives
// 19. That makes 0x3333, which is stored low byte first. In Rgb30, channels widen instead: 0x33
// (51) becomes 0xCD (205), about 51·1023/255.
INSTANTIATE_TEST_SUITE_P(
    Screens, PixelLayoutTest,
    testing::Values(
        LayoutCase{"Rgb565", {2, 0xF800, 0x07E0, 0x001F, false},
                   {0xFF, 0xFF, 0, 0, 0, 0xF8, 0x33, 0x33}},
        LayoutCase{"Rgb555", {2, 0x7C00, 0x03E0, 0x001F, false},
                   {0xFF, 0x7F, 0, 0, 0, 0x7C, 0x93, 0x19}},
        LayoutCase{"Rgb565MostSignificantFirst", {2, 0xF800, 0x07E0, 0x001F, true},
                   {0xFF, 0xFF, 0, 0, 0xF8, 0, 0x33, 0x33}},
        LayoutCase{"Rgb30", {4, 0x3FF00000, 0x000FFC00, 0x000003FF, false},
                   {0xFF, 0xFF, 0xFF, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                    0x66, 0x66, 0xD6, 0x0C}},
        LayoutCase{"Packed24", {3, 0xFF0000, 0x00FF00, 0x0000FF, false},
                   {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0x99, 0x66, 0x33}},
        LayoutCase{"Bgr32", {4, 0x0000FF, 0x00FF00, 0xFF0000, false},
                   {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0x33, 0x66, 0x99, 0}}),
    [](const testing::TestParamInfo<LayoutCase>& test) { return test.param.name; });

// `decodedLayout` is the layout the decoder already writes. Unsupported layouts are one byte per
// pixel, masks that overlap or leave a gap, and masks wider than the pixel.
TEST(PixelLayout, TellsWhatNeedsNoConversionAndWhatCannotBeDrawn) {
  EXPECT_TRUE(decodedLayout().isDecoded());
  EXPECT_TRUE(decodedLayout().isSupported());
  EXPECT_FALSE((PixelLayout{2, 0xF800, 0x07E0, 0x001F, false}.isDecoded()));
  EXPECT_FALSE((PixelLayout{1, 0xE0, 0x1C, 0x03, false}.isSupported()));
  EXPECT_FALSE((PixelLayout{2, 0xF800, 0x0FE0, 0x001F, false}.isSupported()));  // overlap
  EXPECT_FALSE((PixelLayout{2, 0xF0F0, 0x0700, 0x000F, false}.isSupported()));  // gap
  EXPECT_FALSE((PixelLayout{2, 0xFF0000, 0x00FF00, 0x0000FF, false}.isSupported()));
}

}  // namespace
}  // namespace runtime
