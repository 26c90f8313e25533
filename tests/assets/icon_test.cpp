// The three icon images: palette BMPs of the right size and colour count, with the standard
// palettes, that SDL loads as they are.

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <set>
#include <span>

#include "asset_files.h"

namespace asset_test {
namespace {

// Expected palette colours as 0xRRGGBB in index order. They are compared with the first three
// bytes of each BMP entry, read little-endian, which are stored blue, green, red.
constexpr std::uint32_t kBlackWhite[] = {0x000000, 0xFFFFFF};
constexpr std::uint32_t kVga16[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct IconCase {
  const char* file;
  int size;
  int bitsPerPixel;
  std::span<const std::uint32_t> palette;
  std::size_t coloursUsedAtLeast;  // a blank or one-colour image is no picture of the mechanism
};

const IconCase kIcons[] = {
    {"icon32x32-2.bmp", 32, 1, kBlackWhite, 2},
    {"icon32x32-16.bmp", 32, 4, kVga16, 5},
    {"icon16x16-16.bmp", 16, 4, kVga16, 5},
};

// gtest prints a parameter with this in failure messages and test listings, showing the file name
// rather than raw bytes.
void PrintTo(const IconCase& icon, std::ostream* out) { *out << icon.file; }

// Reads 1 to 4 little-endian bytes, starting from the highest one. Bytes 0x28, 0, 0, 0 give 40.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

std::set<int> indicesUsed(const std::vector<unsigned char>& bmp, const IconCase& icon, std::size_t pixelOffset) {
  // BMP rows are padded to whole 4-byte words. 32 pixels at 4 bits give 16 bytes, 32 at 1 bit give
  // 4, and 16 at 4 bits give 8.
  const std::size_t rowBytes = (static_cast<std::size_t>(icon.size * icon.bitsPerPixel) + 31) / 32 * 4;
  std::set<int> used;
  for (int y = 0; y < icon.size; ++y)
    for (int x = 0; x < icon.size; ++x) {
      const int bit = x * icon.bitsPerPixel;
      const unsigned char byte = bmp[pixelOffset + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(bit / 8)];
      // The leftmost pixel sits in the high bits. At 4 bits, x = 1 gives bit 4, a shift of 8 - 4 -
      // 4 = 0 and mask 15, which is the low nibble.
      used.insert(byte >> (8 - icon.bitsPerPixel - bit % 8) & ((1 << icon.bitsPerPixel) - 1));
    }
  return used;
}

class IconImage : public testing::TestWithParam<IconCase> {
 protected:
  std::string path() const { return iconPath(GetParam().file); }
};

TEST_P(IconImage, HeadersGiveSizeDepthAndStandardPalette) {
  const IconCase& icon = GetParam();
  const std::vector<unsigned char> bmp = readFileBytes(path());
  const std::size_t colours = icon.palette.size();
  // A 14-byte file header, a 40-byte info header and 4 bytes per palette entry: 16 colours give
  // 118.
  const std::size_t pixelOffset = 14 + 40 + 4 * colours;
  ASSERT_GE(bmp.size(), pixelOffset) << path() << ": shorter than its headers";
  EXPECT_EQ(bmp[0], 'B') << path();
  EXPECT_EQ(bmp[1], 'M') << path();
  EXPECT_EQ(le(bmp, 2, 4), bmp.size()) << path() << ": file size field";
  EXPECT_EQ(le(bmp, 10, 4), pixelOffset) << path() << ": pixel data offset";
  EXPECT_EQ(le(bmp, 14, 4), 40u) << path() << ": info header size";
  EXPECT_EQ(le(bmp, 18, 4), static_cast<std::uint32_t>(icon.size)) << path() << ": width";
  EXPECT_EQ(le(bmp, 22, 4), static_cast<std::uint32_t>(icon.size)) << path() << ": height";
  EXPECT_EQ(le(bmp, 26, 2), 1u) << path() << ": planes";
  EXPECT_EQ(le(bmp, 28, 2), static_cast<std::uint32_t>(icon.bitsPerPixel)) << path() << ": bits per pixel";
  EXPECT_EQ(le(bmp, 30, 4), 0u) << path() << ": compression";
  // Offset 46 is the colours-used field, so the palette must be exactly full length.
  EXPECT_EQ(le(bmp, 46, 4), colours) << path() << ": colours used";
  for (std::size_t i = 0; i < colours; ++i)
    EXPECT_EQ(le(bmp, 54 + 4 * i, 3), icon.palette[i]) << path() << ": palette entry " << i;

  const std::size_t rowBytes = (static_cast<std::size_t>(icon.size * icon.bitsPerPixel) + 31) / 32 * 4;
  // An exact size also rules out trailing bytes.
  ASSERT_EQ(bmp.size(), pixelOffset + rowBytes * static_cast<std::size_t>(icon.size)) << path() << ": pixel data size";
  EXPECT_GE(indicesUsed(bmp, icon, pixelOffset).size(), icon.coloursUsedAtLeast) << path() << ": colours in the picture";
}

TEST_P(IconImage, SdlLoadsIt) {
  const std::vector<unsigned char> bmp = readFileBytes(path());
  ASSERT_FALSE(bmp.empty());
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1), SDL_FreeSurface);
  ASSERT_NE(surface, nullptr) << path() << ": " << SDL_GetError();
  EXPECT_EQ(surface->w, GetParam().size) << path();
  EXPECT_EQ(surface->h, GetParam().size) << path();
  // A palette on the surface means SDL kept the image indexed.
  ASSERT_NE(surface->format->palette, nullptr) << path() << ": loaded without its palette";
}

INSTANTIATE_TEST_SUITE_P(Icon, IconImage, testing::ValuesIn(kIcons), [](const testing::TestParamInfo<IconCase>& p) {
  std::string name = p.param.file;
  // Drops every non-alphanumeric character, so icon32x32-2.bmp is named icon32x322bmp.
  std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  return name;
});

}  // namespace
}  // namespace asset_test
