#pragma once
// A picture read back from the screen or decoded from a frame: 8-bit RGB, row by row.

#include <cstdint>
#include <vector>

namespace harness {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

  const std::uint8_t* at(int x, int y) const {
    return rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 3;
  }
};

}  // namespace harness
