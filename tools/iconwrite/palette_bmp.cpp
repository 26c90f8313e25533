#include "palette_bmp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace tools {
namespace {

struct Rgb {
  int r, g, b;
};

constexpr std::array<Rgb, 2> kBlackWhite{{{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}};
constexpr std::array<Rgb, 16> kVga16{{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

std::span<const Rgb> paletteColours(IconPalette palette) {
  if (palette == IconPalette::BlackWhite) return kBlackWhite;
  return kVga16;
}

int bitsPerPixel(IconPalette palette) { return palette == IconPalette::BlackWhite ? 1 : 4; }

// Levels of the brightest channel: below kDark a pixel is background; from kBright on, a
// coloured pixel takes the bright variant of its hue.
constexpr int kDark = 40;
constexpr int kBright = 176;
// In two colours only the lit faces turn white, so the shapes keep some inner detail.
constexpr int kLit = 120;

// Indices in kVga16 of the six hues from red round to magenta, dark variant then bright.
constexpr std::array<std::array<int, 2>, 6> kHueIndex{{{1, 9}, {3, 11}, {2, 10}, {6, 14}, {4, 12}, {5, 13}}};

// Nearest colours in RGB lose the parts' colours (a lit blue is nearer teal than blue), so a
// pixel keeps its hue family, and its brightness picks the dark or bright variant.
int vgaIndex(const Rgb& pixel) {
  const int high = std::max({pixel.r, pixel.g, pixel.b});
  const int low = std::min({pixel.r, pixel.g, pixel.b});
  if (high < kDark) return 0;
  if ((high - low) * 4 < high) return high < 160 ? 8 : (high < 224 ? 7 : 15);
  const double chroma = high - low;
  double hue = 0;
  if (high == pixel.r) hue = 60 * std::fmod((pixel.g - pixel.b) / chroma + 6, 6);
  else if (high == pixel.g) hue = 60 * ((pixel.b - pixel.r) / chroma + 2);
  else hue = 60 * ((pixel.r - pixel.g) / chroma + 4);
  const auto family = static_cast<std::size_t>(std::lround(hue / 60)) % kHueIndex.size();
  return kHueIndex[family][high >= kBright ? 1 : 0];
}

int paletteIndex(const Rgb& pixel, IconPalette palette) {
  if (palette == IconPalette::BlackWhite) return std::max({pixel.r, pixel.g, pixel.b}) >= kLit ? 1 : 0;
  return vgaIndex(pixel);
}

void putLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::vector<unsigned char> packedRow(const RgbImage& image, int y, IconPalette palette, std::size_t rowBytes) {
  std::vector<unsigned char> row(rowBytes, 0);
  const int bits = bitsPerPixel(palette);
  for (int x = 0; x < image.width; ++x) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) * 3;
    const Rgb pixel{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
    const int bitOffset = x * bits;
    const int shift = 8 - bits - bitOffset % 8;  // the leftmost pixel takes the high bits
    row[static_cast<std::size_t>(bitOffset / 8)] |=
        static_cast<unsigned char>(paletteIndex(pixel, palette) << shift);
  }
  return row;
}

}  // namespace

std::vector<unsigned char> encodePaletteBmp(const RgbImage& image, IconPalette palette) {
  const std::span<const Rgb> colours = paletteColours(palette);
  const auto width = static_cast<std::uint32_t>(image.width);
  const auto height = static_cast<std::uint32_t>(image.height);
  const std::uint32_t bits = static_cast<std::uint32_t>(bitsPerPixel(palette));
  const std::uint32_t rowBytes = (width * bits + 31) / 32 * 4;  // rows end on a 4-byte boundary
  const std::uint32_t pixelOffset = 14 + 40 + 4 * static_cast<std::uint32_t>(colours.size());
  const std::uint32_t imageBytes = rowBytes * height;

  std::vector<unsigned char> out{'B', 'M'};
  putLittleEndian(out, pixelOffset + imageBytes, 4);
  putLittleEndian(out, 0, 4);  // reserved
  putLittleEndian(out, pixelOffset, 4);
  putLittleEndian(out, 40, 4);  // BITMAPINFOHEADER
  putLittleEndian(out, width, 4);
  putLittleEndian(out, height, 4);  // positive: rows stored bottom up
  putLittleEndian(out, 1, 2);       // planes
  putLittleEndian(out, bits, 2);
  putLittleEndian(out, 0, 4);  // BI_RGB, no compression
  putLittleEndian(out, imageBytes, 4);
  putLittleEndian(out, 0, 4);  // horizontal resolution: not given
  putLittleEndian(out, 0, 4);  // vertical resolution: not given
  putLittleEndian(out, static_cast<std::uint32_t>(colours.size()), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(colours.size()), 4);
  for (const Rgb& c : colours) {
    out.insert(out.end(), {static_cast<unsigned char>(c.b), static_cast<unsigned char>(c.g),
                           static_cast<unsigned char>(c.r), 0});
  }
  for (int y = image.height - 1; y >= 0; --y) {
    const std::vector<unsigned char> row = packedRow(image, y, palette, rowBytes);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace tools
