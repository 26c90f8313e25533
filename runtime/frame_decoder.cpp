/*
 * Decodes each embedded JPEG straight into its slot in the shared pixel memory, as XRGB8888 words,
 * with libjpeg-turbo. Construction starts one thread on frame 0 and, if more than one thread is
 * allowed, a spawner thread. Both then block until releaseOthers(), which the first waitFor of a
 * nonzero frame or the destructor calls. After that, the spawner starts the helpers, and all these
 * threads draw frame numbers from one atomic counter. Each decode stores its error and done flag
 * under the mutex and wakes waitFor.
 */
#include "frame_decoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <bit>

namespace runtime {
namespace {

// XRGB8888 as a 32-bit word: B, G, R, X in memory on a little-endian machine.
constexpr int kPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;
constexpr int kDecodedPitch = kFrameWidth * kDecodedBytesPerPixel;

class Decompressor {
public:
  Decompressor() : handle_(tjInitDecompress()) {}
  ~Decompressor() {
    if (handle_ != nullptr) tjDestroy(handle_);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  // An empty string on success, else what went wrong.
  std::string decode(std::span<const unsigned char> jpeg, std::byte* out) {
    if (handle_ == nullptr) return "cannot start the JPEG decoder";
    if (jpeg.empty()) return "no picture data";
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    const auto size = static_cast<unsigned long>(jpeg.size());
    if (tjDecompressHeader3(handle_, jpeg.data(), size, &width, &height, &subsampling,
                            &colourspace) != 0) {
      return tjGetErrorStr2(handle_);
    }
    // Checking the size first keeps a larger picture from writing past its slot into the next
    // frame.
    if (width != kFrameWidth || height != kFrameHeight) return "not a 500 x 700 picture";
    if (tjDecompress2(handle_, jpeg.data(), size, reinterpret_cast<unsigned char*>(out),
                      kFrameWidth, kDecodedPitch, kFrameHeight, kPixelFormat, 0) != 0) {
      return tjGetErrorStr2(handle_);
    }
    return {};
  }

private:
  tjhandle handle_;
};

}  // namespace

DecodeError::DecodeError(int frame, const std::string& reason)
    : std::runtime_error("frame " + std::to_string(frame) + ": " + reason), frame_(frame) {}

FrameDecoder::FrameDecoder(JpegSource source, std::shared_ptr<PixelMemory> memory,
                           unsigned threadCount)
    : source_(std::move(source)), memory_(std::move(memory)) {
  const unsigned count = std::clamp(threadCount, 1u, static_cast<unsigned>(kFrameCount));
  // The calling thread goes on to start the window system: it makes two threads, not all.
  first_ = std::jthread([this] { decodeFirstThenOthers(); });
  // With count 8 this runs first_, the spawner and 6 helpers, so 8 threads decode; count is at
  // least 2 here, so count - 2 cannot wrap.
  if (count > 1) spawner_ = std::jthread([this, count] { startHelpersThenDecode(count - 2); });
}

// The threads finish the frames they were made for before they are joined.
FrameDecoder::~FrameDecoder() { releaseOthers(); }

// The destructor also calls this, so threads still waiting for release go on and finish their
// frames; otherwise joining them would block forever. Calling it again leaves the flag true.
void FrameDecoder::releaseOthers() {
  {
    const std::lock_guard lock(mutex_);
    othersReleased_ = true;
  }
  released_.notify_all();
}

void FrameDecoder::waitForRelease() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [&] { return othersReleased_; });
}

void FrameDecoder::decodeFirstThenOthers() {
  decodeFrame(0);
  waitForRelease();
  decodeOthers();
}

void FrameDecoder::startHelpersThenDecode(unsigned helpers) {
  waitForRelease();
  helpers_.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { decodeOthers(); });
  decodeOthers();
}

void FrameDecoder::decodeOthers() {
  // Each fetch hands out a frame number once; the counter starts at 1 because first_ decodes frame
  // 0. Any number from 18 up ends the loop.
  for (int frame = nextFrame_++; frame < kFrameCount; frame = nextFrame_++) decodeFrame(frame);
}

void FrameDecoder::decodeFrame(int frame) {
  // One decompressor per thread, reused for every frame that thread decodes.
  thread_local Decompressor decompressor;
  std::string error;
  std::byte* pixels = DecodedPicture::pixelsOf(*memory_, frame);
  memory_->prepare(pixels, kFrameBytes);
  try {
    error = decompressor.decode(source_(frame), pixels);
  } catch (const std::exception& e) {
    error = e.what();
  }
  const auto index = static_cast<std::size_t>(frame);
  {
    const std::lock_guard lock(mutex_);
    errors_[index] = std::move(error);
    // The done flag is set even on failure, so waitFor wakes and throws instead of hanging.
    done_[index] = true;
  }
  decoded_.notify_all();
}

void FrameDecoder::waitFor(int frame) {
  // Waiting for frame 0 releases nothing, so frame 0 alone decodes while the window system starts.
  if (frame != 0) releaseOthers();
  const auto index = static_cast<std::size_t>(frame);
  std::unique_lock lock(mutex_);
  decoded_.wait(lock, [&] { return done_[index]; });
  if (!errors_[index].empty()) throw DecodeError(frame, errors_[index]);
}

unsigned defaultDecodeThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kFrameCount));
}

}  // namespace runtime
