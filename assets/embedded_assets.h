#pragma once
// The frame pictures and the icon images, linked into the program at build time.

#include <cstddef>
#include <span>

#include "form_layout.h"

namespace assets {

using player::kFrameCount;
inline constexpr int kIconCount = 3;

// The JPEG file of frame 0 to 17, as committed under assets/frames/.
std::span<const unsigned char> frameJpeg(int frame);
// The icon images as palette BMP files: 0 is 32x32 in 2 colours, 1 is 32x32 in 16 colours,
// 2 is 16x16 in 16 colours.
std::span<const unsigned char> iconBmp(int image);

}  // namespace assets
