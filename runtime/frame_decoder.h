#pragma once
// Decoding the 18 embedded frame pictures into their places in one block, on several threads.
// Frame 0 is decoded at once, while the window system starts, so it can be shown as soon as
// the window is up; the other frames follow on every core from the moment one of them is first
// wanted. Threads decoding beside the window system's start would slow it down: their page
// faults contend with its loading of libraries, and it took twice as long.

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "decoded_picture.h"

namespace runtime {

// A decode that failed: which frame, and libjpeg-turbo's words for it.
class DecodeError : public std::runtime_error {
public:
  DecodeError(int frame, const std::string& reason);
  int frame() const { return frame_; }

private:
  int frame_;
};

class FrameDecoder {
public:
  // The JPEG file of a frame, 0 to 17; it may throw, which counts as a failed decode.
  using JpegSource = std::function<std::span<const unsigned char>(int frame)>;
  // Starts decoding into `memory`, which must hold kFrameCount frames of kFrameBytes.
  FrameDecoder(JpegSource source, std::shared_ptr<PixelMemory> memory, unsigned threadCount);
  ~FrameDecoder();  // waits for the threads
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  // Start-up, for each frame's first use: waits for that frame alone; throws its DecodeError.
  // Asking for any frame but 0 sets the others decoding.
  void waitFor(int frame);

private:
  void releaseOthers();
  void waitForRelease();
  void decodeFirstThenOthers();
  void startHelpersThenDecode(unsigned helpers);
  void decodeOthers();
  void decodeFrame(int frame);

  JpegSource source_;
  std::shared_ptr<PixelMemory> memory_;
  std::mutex mutex_;
  std::condition_variable decoded_;
  std::array<bool, kFrameCount> done_{};
  std::array<std::string, kFrameCount> errors_;
  bool othersReleased_ = false;
  std::condition_variable released_;
  std::atomic<int> nextFrame_{1};
  // Destroyed, so joined, in reverse: the spawner is done adding helpers before they are
  // joined.
  std::vector<std::jthread> helpers_;
  std::jthread spawner_;
  std::jthread first_;
};

// A thread count that keeps every core busy without more threads than frames.
unsigned defaultDecodeThreads();

}  // namespace runtime
