#include "decode.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <new>

namespace runtime {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Decoders give way to the thread that starts the window system: with every core decoding,
// starting it takes twice as long, and the first frame waits for both.
constexpr int kDecoderNiceness = 10;
constexpr std::size_t kFrameBytes = std::size_t{kFrameWidth} * kFrameHeight * kBytesPerPixel;

// XRGB8888 as a 32-bit word: B, G, R, X in memory on a little-endian machine.
constexpr int kPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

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
    if (width != kFrameWidth || height != kFrameHeight) return "not a 500 x 700 picture";
    if (tjDecompress2(handle_, jpeg.data(), size, reinterpret_cast<unsigned char*>(out),
                      kFrameWidth, DecodedPicture::pitch(), kFrameHeight, kPixelFormat,
                      0) != 0) {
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

PixelBlock::PixelBlock(std::size_t size) {
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  mappedSize_ = rounded + kHugePage;
  mapping_ = mmap(nullptr, mappedSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                  -1, 0);
  if (mapping_ == MAP_FAILED) throw std::bad_alloc();
  const auto address = reinterpret_cast<std::uintptr_t>(mapping_);
  const std::uintptr_t aligned = (address + kHugePage - 1) / kHugePage * kHugePage;
  data_ = reinterpret_cast<std::byte*>(aligned);
  // Only advice: without huge pages the block still works, just slower to touch first.
  madvise(data_, rounded, MADV_HUGEPAGE);
}

PixelBlock::~PixelBlock() { munmap(mapping_, mappedSize_); }

FrameDecoder::FrameDecoder(JpegSource source, unsigned threadCount)
    : source_(std::move(source)),
      block_(std::make_shared<PixelBlock>(kFrameBytes * kFrameCount)) {
  const unsigned count = std::clamp(threadCount, 1u, static_cast<unsigned>(kFrameCount));
  threads_.reserve(count);
  for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { decodeFrames(); });
}

FrameDecoder::~FrameDecoder() = default;

void FrameDecoder::decodeFrames() {
  // Only a hint: at the usual priority the pictures come out the same.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kDecoderNiceness);
  Decompressor decompressor;
  for (int frame = nextFrame_++; frame < kFrameCount; frame = nextFrame_++) {
    std::byte* out = block_->data() + kFrameBytes * static_cast<std::size_t>(frame);
    std::span<const unsigned char> jpeg;
    try {
      jpeg = source_(frame);
    } catch (const std::exception& e) {
      errors_[static_cast<std::size_t>(frame)] = e.what();
      continue;
    }
    errors_[static_cast<std::size_t>(frame)] = decompressor.decode(jpeg, out);
  }
}

DecodedFrames FrameDecoder::wait() {
  threads_.clear();  // joins
  for (int frame = 0; frame < kFrameCount; ++frame) {
    const std::string& error = errors_[static_cast<std::size_t>(frame)];
    if (!error.empty()) throw DecodeError(frame, error);
  }
  DecodedFrames frames;
  for (int frame = 0; frame < kFrameCount; ++frame) {
    const std::byte* pixels = block_->data() + kFrameBytes * static_cast<std::size_t>(frame);
    frames[static_cast<std::size_t>(frame)] = std::make_shared<DecodedPicture>(block_, pixels);
  }
  return frames;
}

unsigned defaultDecodeThreads() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kFrameCount));
}

}  // namespace runtime
