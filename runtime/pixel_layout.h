#pragma once
// The pixel layout of a TrueColor screen, and turning decoded XRGB8888 pixels into it. A
// frame is converted once, in its own place, before it is first shown; never per frame shown.

#include <cstddef>
#include <cstdint>

namespace runtime {

struct PixelLayout {
  int bytesPerPixel;  // 2, 3 or 4
  std::uint32_t redMask;
  std::uint32_t greenMask;
  std::uint32_t blueMask;
  bool mostSignificantFirst;  // the byte order of a pixel in memory

  // The layout frames are decoded in: nothing to convert.
  bool isDecoded() const;
  // Whether convertInPlace can write this layout.
  bool isSupported() const;
};

// The layout frames are decoded in: 32-bit words 0x00RRGGBB in the machine's byte order.
PixelLayout decodedLayout();

// Rewrites `count` XRGB8888 pixels as `layout`, from the start of `pixels`; the converted
// pixels are packed at the start, `layout.bytesPerPixel` bytes each.
void convertInPlace(std::byte* pixels, std::size_t count, const PixelLayout& layout);

}  // namespace runtime
