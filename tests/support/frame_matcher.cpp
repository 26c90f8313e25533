/*
 * Decodes every frame JPEG built into the program once, keeps a subsample of each, and recognises
 * a screenshot by the mean absolute byte difference between its subsample and the stored ones. The
 * constructor must finish before recognise() is used, because it fills the samples, the all-zero
 * black sample and the acceptance limit. The limit is derived from the smallest gap between any
 * two stored samples, so any match recognise() returns is the only possible one.
 */
#include "frame_matcher.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>

#include "embedded_assets.h"

namespace harness {
namespace {

// Pixels are read every third column and row from (1, 1): on 500 x 700 that is 167 columns by 233
// rows, 116733 bytes per sample.
constexpr int kSampleStep = 3;
// A frame read back exactly as decoded differs by about nothing; allow for a decoder that
// rounds differently, but never so much that a neighbouring frame could pass.
constexpr double kLargestAcceptance = 8.0;

// Owns a turbojpeg decompressor; tjInitDecompress may return null, which decodeFrame checks before
// any use.
struct TurboJpegHandle {
  tjhandle handle = tjInitDecompress();
  ~TurboJpegHandle() {
    if (handle != nullptr) tjDestroy(handle);
  }
  TurboJpegHandle() = default;
  TurboJpegHandle(const TurboJpegHandle&) = delete;
  TurboJpegHandle& operator=(const TurboJpegHandle&) = delete;
};

// Reads the header first to size the buffer, then decodes into tightly packed RGB (pitch 0 means
// width times 3 bytes per row).
RgbImage decodeFrame(int frame) {
  const auto jpeg = assets::frameJpeg(frame);
  TurboJpegHandle decoder;
  if (decoder.handle == nullptr) throw std::runtime_error("turbojpeg: cannot start a decoder");
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(decoder.handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                          &width, &height, &subsampling, &colourspace) != 0) {
    throw std::runtime_error("frame " + std::to_string(frame) + ": " + tjGetErrorStr2(decoder.handle));
  }
  RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
  if (tjDecompress2(decoder.handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                    image.rgb.data(), width, 0, height, TJPF_RGB, 0) != 0) {
    throw std::runtime_error("frame " + std::to_string(frame) + ": " + tjGetErrorStr2(decoder.handle));
  }
  return image;
}

}  // namespace

std::string describeShown(int shown) {
  if (shown >= 0) return "frame " + std::to_string(shown);
  if (shown == kBlack) return "black (no frame)";
  if (shown == kNoWindow) return "no window";
  return "an unknown picture";
}

// The second modulo brings a negative remainder into range: frame 0 with steps -1 gives -1 % 18 =
// -1, then (-1 + 18) % 18 = 17.
int frameAfter(int frame, int steps) { return ((frame + steps) % kFrames + kFrames) % kFrames; }

// From 16 to 2: frameAfter(2, -16) = (-14 + 18) % 18 = 4 steps forward.
int forwardDistance(int from, int to) { return frameAfter(to, -from); }

FrameMatcher::FrameMatcher() {
  for (int i = 0; i < kFrames; ++i) {
    auto& picture = pictures_[static_cast<std::size_t>(i)];
    picture = decodeFrame(i);
    // sample() reads fixed coordinates up to (499, 697), so a picture of any other size must be
    // rejected here.
    if (picture.width != kPictureWidth || picture.height != kPictureHeight) {
      throw std::runtime_error("frame " + std::to_string(i) + " is not 500 x 700");
    }
    samples_[static_cast<std::size_t>(i)] = sample(picture);
  }
  black_.assign(samples_[0].size(), 0);

  // Compares every frame with black and with every other frame, so the minimum covers all
  // candidates recognise() can return.
  smallestSeparation_ = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    smallestSeparation_ = std::min(smallestSeparation_, distance(samples_[i], black_));
    for (std::size_t j = i + 1; j < samples_.size(); ++j) {
      smallestSeparation_ = std::min(smallestSeparation_, distance(samples_[i], samples_[j]));
    }
  }
  // With the limit at most a third of the gap, a shot within the limit of two candidates would put
  // them at most two thirds of the gap apart, which is impossible. A gap of 30 gives 8 (the cap);
  // a gap of 12 gives 4.
  acceptBelow_ = std::min(kLargestAcceptance, smallestSeparation_ / 3);
}

// Only the top-left 500 x 700 pixels are read, and at() steps rows by the image's own width, so
// larger screenshots work unchanged.
FrameMatcher::Samples FrameMatcher::sample(const RgbImage& image) {
  Samples samples;
  samples.reserve(static_cast<std::size_t>((kPictureWidth / kSampleStep + 1) *
                                           (kPictureHeight / kSampleStep + 1) * 3));
  for (int y = 1; y < kPictureHeight; y += kSampleStep) {
    for (int x = 1; x < kPictureWidth; x += kSampleStep) {
      const auto* pixel = image.at(x, y);
      samples.insert(samples.end(), pixel, pixel + 3);
    }
  }
  return samples;
}

// Mean difference per byte, from 0 to 255; b must hold at least a.size() bytes.
double FrameMatcher::distance(const Samples& a, const Samples& b) {
  long total = 0;
  for (std::size_t i = 0; i < a.size(); ++i) total += std::abs(int{a[i]} - int{b[i]});
  return static_cast<double>(total) / static_cast<double>(a.size());
}

int FrameMatcher::recognise(const RgbImage& shot, int likely) const {
  // Checked before sampling, which would otherwise read past a smaller image.
  if (shot.width < kPictureWidth || shot.height < kPictureHeight) return kUnknownPicture;
  const Samples seen = sample(shot);
  // Any two candidates lie more than two acceptance limits apart, so at most one lies within
  // the limit of the shot.
  const int first = likely >= 0 && likely < kFrames ? likely : 0;
  // Tries the likely frame, then the next and previous one, wrapping at the ends.
  for (const int offset : {0, 1, -1}) {
    const int frame = frameAfter(first, offset);
    if (distance(seen, samples_[static_cast<std::size_t>(frame)]) <= acceptBelow_) return frame;
  }
  // Black is checked before the full scan, which also repeats the three frames tried above.
  if (distance(seen, black_) <= acceptBelow_) return kBlack;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (distance(seen, samples_[static_cast<std::size_t>(frame)]) <= acceptBelow_) return frame;
  }
  return kUnknownPicture;
}

}  // namespace harness
