#pragma once
// The 18 frame pictures, decoded once at start into one block of memory, on several threads
// while the window system starts. Each picture is decoded straight into the pixel layout of
// an XRGB8888 window surface, so putting it on screen is one copy.

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "form_layout.h"
#include "form_runtime.h"

namespace runtime {

using player::kFrameCount;
using player::kFrameHeight;
using player::kFrameWidth;
inline constexpr int kBytesPerPixel = 4;

// A decode that failed: which frame, and libjpeg-turbo's words for it.
class DecodeError : public std::runtime_error {
public:
  DecodeError(int frame, const std::string& reason);
  int frame() const { return frame_; }

private:
  int frame_;
};

// Anonymous memory aligned to 2 MB and advised into huge pages: first touch of fresh small
// pages is what makes decoding slow in a new process.
class PixelBlock {
public:
  explicit PixelBlock(std::size_t size);
  ~PixelBlock();
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  std::byte* data() const { return data_; }

private:
  void* mapping_ = nullptr;
  std::size_t mappedSize_ = 0;
  std::byte* data_ = nullptr;
};

// One decoded frame. Its pixels live in the shared block, which it keeps alive.
class DecodedPicture final : public player::Picture {
public:
  DecodedPicture(std::shared_ptr<const PixelBlock> block, const std::byte* pixels)
      : block_(std::move(block)), pixels_(pixels) {}

  const std::byte* pixels() const { return pixels_; }
  static constexpr int width() { return kFrameWidth; }
  static constexpr int height() { return kFrameHeight; }
  static constexpr int pitch() { return kFrameWidth * kBytesPerPixel; }

private:
  std::shared_ptr<const PixelBlock> block_;
  const std::byte* pixels_;
};

using DecodedFrames = std::array<std::shared_ptr<const DecodedPicture>, kFrameCount>;

// Starts decoding on construction; wait() hands over the pictures, or throws the first
// DecodeError. The destructor waits for the threads.
class FrameDecoder {
public:
  // The JPEG file of a frame, 0 to 17; it may throw, which counts as a failed decode.
  using JpegSource = std::function<std::span<const unsigned char>(int frame)>;
  FrameDecoder(JpegSource source, unsigned threadCount);
  ~FrameDecoder();
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  DecodedFrames wait();

private:
  void decodeFrames();

  JpegSource source_;
  std::shared_ptr<PixelBlock> block_;
  std::array<std::string, kFrameCount> errors_;
  std::atomic<int> nextFrame_{0};
  std::vector<std::jthread> threads_;
};

// A thread count that keeps every core busy without more threads than frames.
unsigned defaultDecodeThreads();

}  // namespace runtime
