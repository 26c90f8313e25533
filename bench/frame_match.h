#pragma once
// Tells which frame a window shows: its pixels, on a subsampled grid over the picture's area,
// against the same grid of every decoded frame and of an empty black window; the nearest wins.

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bench {

class FrameMatcher {
public:
  // Decodes the 18 built-in frames once.
  FrameMatcher();

  // The frame the window shows at its top-left corner, or nothing when the window cannot be
  // read or its picture is near none of the frames (empty, half drawn, not ours).
  std::optional<int> shownFrame(Display* display, Window window) const;

private:
  using Rgb = std::array<std::uint8_t, 3>;
  std::vector<std::vector<Rgb>> referenceSamples_;
};

}  // namespace bench
