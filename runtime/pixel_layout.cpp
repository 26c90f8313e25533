#include "pixel_layout.h"

#include <bit>
#include <cstring>

namespace runtime {
namespace {

// Places an 8-bit channel in a mask of any width, rounded to the nearest level: on a 15-bit
// screen truncating would darken every colour by half a level on average.
class Channel {
public:
  explicit Channel(std::uint32_t mask)
      : shift_(mask == 0 ? 0 : std::countr_zero(mask)), top_(mask == 0 ? 0 : mask >> shift_) {}

  std::uint32_t place(std::uint32_t value) const {
    const std::uint64_t scaled = (std::uint64_t{value} * top_ + 127) / 255;
    return static_cast<std::uint32_t>(scaled) << shift_;
  }

private:
  int shift_;
  std::uint32_t top_;
};

bool contiguous(std::uint32_t mask) {
  return mask != 0 && std::has_single_bit((mask >> std::countr_zero(mask)) + 1);
}

}  // namespace

PixelLayout decodedLayout() {
  return {4, 0xFF0000u, 0x00FF00u, 0x0000FFu, std::endian::native == std::endian::big};
}

bool PixelLayout::isDecoded() const {
  const PixelLayout decoded = decodedLayout();
  return bytesPerPixel == decoded.bytesPerPixel && redMask == decoded.redMask &&
         greenMask == decoded.greenMask && blueMask == decoded.blueMask &&
         mostSignificantFirst == decoded.mostSignificantFirst;
}

bool PixelLayout::isSupported() const {
  const std::uint64_t room = bytesPerPixel >= 4 ? 0x1'0000'0000ull : 1ull << (bytesPerPixel * 8);
  const std::uint64_t all = std::uint64_t{redMask} | greenMask | blueMask;
  return bytesPerPixel >= 2 && bytesPerPixel <= 4 && contiguous(redMask) &&
         contiguous(greenMask) && contiguous(blueMask) && all < room &&
         (redMask & greenMask) == 0 && (redMask & blueMask) == 0 && (greenMask & blueMask) == 0;
}

// Front to back: each converted pixel is no wider than the one it comes from, so it never
// overwrites a pixel still to be read.
void convertInPlace(std::byte* pixels, std::size_t count, const PixelLayout& layout) {
  const Channel red(layout.redMask), green(layout.greenMask), blue(layout.blueMask);
  const auto width = static_cast<std::size_t>(layout.bytesPerPixel);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t source = 0;
    std::memcpy(&source, pixels + i * 4, sizeof source);
    const std::uint32_t pixel = red.place((source >> 16) & 0xFFu) |
                                green.place((source >> 8) & 0xFFu) | blue.place(source & 0xFFu);
    std::byte* target = pixels + i * width;
    for (std::size_t b = 0; b < width; ++b) {
      const std::size_t shift = layout.mostSignificantFirst ? (width - 1 - b) * 8 : b * 8;
      target[b] = static_cast<std::byte>((pixel >> shift) & 0xFFu);
    }
  }
}

}  // namespace runtime
