#pragma once
// The fixed facts of the window `sulvane` and its pictures, in pixels. Everything that needs
// one of them (the player, the runtime, the tools, the tests) takes it from here.

namespace player {

// The frame pictures: 18 of them, each 500 x 700.
inline constexpr int kFrameCount = 18;
inline constexpr int kFrameWidth = 500;
inline constexpr int kFrameHeight = 700;

// The window's client area.
inline constexpr int kClientWidth = 502;
inline constexpr int kClientHeight = 702;

// Picture1's inner area: as wide as the client area, 66 rows taller, docked at its top.
inline constexpr int kPictureInnerWidth = kClientWidth;
inline constexpr int kPictureInnerHeight = 768;

}  // namespace player
