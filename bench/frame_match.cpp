#include "frame_match.h"

#include <X11/Xutil.h>
#include <turbojpeg.h>

#include <bit>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>

#include "embedded_assets.h"

namespace bench {
namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 700;
constexpr int kGridStep = 10;
// Mean difference per channel below which a window counts as showing a frame: well above
// the few levels by which two JPEG decoders differ, well below the distance between frames.
constexpr double kMatchDistance = 6.0;

struct TjDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

template <typename Visit>
void forEachSample(Visit visit) {
  for (int y = kGridStep / 2; y < kHeight; y += kGridStep)
    for (int x = kGridStep / 2; x < kWidth; x += kGridStep) visit(x, y);
}

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long top = mask >> shift;
  return static_cast<std::uint8_t>(value * 255 / top);
}

int xErrorIgnored(Display*, XErrorEvent*) { return 0; }

}  // namespace

FrameMatcher::FrameMatcher() {
  std::unique_ptr<void, TjDeleter> decoder(tjInitDecompress());
  std::vector<unsigned char> rgb(std::size_t{kWidth} * kHeight * 3);
  for (int frame = 0; frame < assets::kFrameCount; ++frame) {
    const auto jpeg = assets::frameJpeg(frame);
    if (tjDecompress2(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                      rgb.data(), kWidth, kWidth * 3, kHeight, TJPF_RGB, 0) != 0) {
      throw std::runtime_error("cannot decode a reference frame");
    }
    std::vector<Rgb>& samples = referenceSamples_.emplace_back();
    forEachSample([&](int x, int y) {
      const unsigned char* p = &rgb[(std::size_t(y) * kWidth + std::size_t(x)) * 3];
      samples.push_back({p[0], p[1], p[2]});
    });
  }
  // An empty black window is a candidate of its own: a dark frame must not win for it.
  std::vector<Rgb>& black = referenceSamples_.emplace_back();
  forEachSample([&](int, int) { black.push_back({0, 0, 0}); });
}

std::optional<int> FrameMatcher::shownFrame(Display* display, Window window) const {
  // The window may vanish or not be viewable yet; that is "nothing shown", not a fault.
  XSync(display, False);
  auto* previousHandler = XSetErrorHandler(xErrorIgnored);
  std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap));
  XSync(display, False);
  XSetErrorHandler(previousHandler);
  if (!image) return std::nullopt;

  std::vector<long> distances(referenceSamples_.size(), 0);
  std::size_t index = 0;
  forEachSample([&](int x, int y) {
    const unsigned long pixel = XGetPixel(image.get(), x, y);
    const Rgb shown{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                    channel(pixel, image->blue_mask)};
    for (std::size_t frame = 0; frame < referenceSamples_.size(); ++frame) {
      const Rgb& expected = referenceSamples_[frame][index];
      for (std::size_t c = 0; c < 3; ++c) distances[frame] += std::abs(shown[c] - expected[c]);
    }
    ++index;
  });

  std::optional<int> nearest;
  long best = std::numeric_limits<long>::max();
  for (std::size_t frame = 0; frame < distances.size(); ++frame) {
    if (distances[frame] < best) {
      best = distances[frame];
      nearest = static_cast<int>(frame);
    }
  }
  const double meanDistance = double(best) / double(index * 3);
  if (meanDistance > kMatchDistance || nearest >= assets::kFrameCount) return std::nullopt;
  return nearest;
}

}  // namespace bench
