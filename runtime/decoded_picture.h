#pragma once
// One decoded frame picture: its place in the block of all frames, which it keeps alive.
// Decoded as XRGB8888 words; on a screen of another layout each frame is converted once, in
// its place, before it is first shown.

#include <cstddef>
#include <memory>

#include "form_layout.h"
#include "form_runtime.h"
#include "pixel_memory.h"

namespace runtime {

using player::kFrameCount;
using player::kFrameHeight;
using player::kFrameWidth;
inline constexpr int kDecodedBytesPerPixel = 4;
inline constexpr std::size_t kFrameBytes =
    std::size_t{kFrameWidth} * kFrameHeight * kDecodedBytesPerPixel;

class DecodedPicture final : public player::Picture {
public:
  DecodedPicture(std::shared_ptr<const PixelMemory> memory, int frame)
      : memory_(std::move(memory)), frame_(frame) {}

  int frame() const { return frame_; }
  const std::byte* pixels() const { return pixelsOf(*memory_, frame_); }

  static std::byte* pixelsOf(const PixelMemory& memory, int frame) {
    return memory.data() + kFrameBytes * static_cast<std::size_t>(frame);
  }

private:
  std::shared_ptr<const PixelMemory> memory_;
  int frame_;
};

}  // namespace runtime
