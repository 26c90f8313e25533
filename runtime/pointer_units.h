#pragma once
// Picture1's own pointer scale: its inner area, 502 x 768 pixels without a border, measures
// 14.88282 units across and 29.84375 down. Positions are not clamped: while a button is held
// the pointer may be reported beyond the window, and such a position counts like any other.

#include "form_layout.h"

namespace runtime {

using player::kPictureInnerHeight;
using player::kPictureInnerWidth;
inline constexpr float kScaleWidth = 14.88282f;
inline constexpr float kScaleHeight = 29.84375f;

struct PointerUnits {
  float x;
  float y;
};

// Whether a client position lies over the window (the picture's rows below it do not count).
constexpr bool overClientArea(int px, int py) {
  return px >= 0 && py >= 0 && px < player::kClientWidth && py < player::kClientHeight;
}

// The event pass, for each pointer move: client pixels to Picture1's units.
constexpr PointerUnits toPointerUnits(int px, int py) {
  return {kScaleWidth * static_cast<float>(px) / static_cast<float>(kPictureInnerWidth),
          kScaleHeight * static_cast<float>(py) / static_cast<float>(kPictureInnerHeight)};
}

}  // namespace runtime
