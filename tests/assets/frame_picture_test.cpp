// What the frames show: each decodes to 500 x 700, shows the mechanism's parts in their colours
// on black, and the 18 form one smooth cycle.

#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "asset_files.h"

namespace asset_test {
namespace {

constexpr int kWidth = player::kFrameWidth;
constexpr int kHeight = player::kFrameHeight;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// Reads the header for the size, then decodes to packed RGB. Any failure is reported and returns a
// 0x0 Picture, which the fullSize checks then reject.
Picture decodeJpeg(const std::string& path) {
  const std::vector<unsigned char> file = readFileBytes(path);
  // tjDestroy runs on every return path, including the early ones.
  std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
  Picture picture;
  int subsampling = 0, colourspace = 0;
  if (file.empty() || tjDecompressHeader3(decoder.get(), file.data(), file.size(), &picture.width,
                                          &picture.height, &subsampling, &colourspace) != 0) {
    ADD_FAILURE() << path << ": no JPEG header: " << tjGetErrorStr2(decoder.get());
    return {};
  }
  // 3 bytes per pixel, so a full frame takes 500 * 700 * 3 = 1,050,000 bytes.
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
  // A pitch of 0 makes each row exactly width * 3 bytes.
  if (tjDecompress2(decoder.get(), file.data(), file.size(), picture.rgb.data(), picture.width, 0,
                    picture.height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0) {
    ADD_FAILURE() << path << ": does not decode: " << tjGetErrorStr2(decoder.get());
    return {};
  }
  return picture;
}

// Each frame is decoded on first use and kept for the rest of the run.
const Picture& frame(int index) {
  // The static cache lives for the whole test binary. A failed decode is cached as its empty
  // Picture too.
  static std::map<int, Picture> decoded;
  auto it = decoded.find(index);
  if (it == decoded.end()) it = decoded.emplace(index, decodeJpeg(framePath(index))).first;
  return it->second;
}

bool fullSize(const Picture& p) { return p.width == kWidth && p.height == kHeight; }

// Mean absolute difference per sample, 0 to 255.
double meanDifference(const Picture& a, const Picture& b) {
  long total = 0;
  // Callers check fullSize first, so both buffers have the same length.
  for (std::size_t i = 0; i < a.rgb.size(); ++i) total += std::abs(a.rgb[i] - b.rgb[i]);
  return static_cast<double>(total) / static_cast<double>(a.rgb.size());
}

enum class Part { Other, Orange, Green, Cyan, Blue };

// Saturated, not dark pixels by hue: the parts are lacquered in plainly different colours.
Part partColour(const unsigned char* px) {
  const int high = std::max({px[0], px[1], px[2]});
  const int low = std::min({px[0], px[1], px[2]});
  // Dark pixels (top channel under 64) and pixels whose spread is under half the top channel count
  // as Other. (200, 120, 40) passes, since 160 * 2 >= 200.
  if (high < 64 || (high - low) * 2 < high) return Part::Other;
  const double c = high - low;
  double hue = 0;
  // Adding 6 before fmod keeps the hue positive when blue exceeds green. (200, 120, 40) gives 60 *
  // 0.5 = 30, which is Orange.
  if (high == px[0]) hue = 60 * std::fmod((px[1] - px[2]) / c + 6, 6);
  else if (high == px[1]) hue = 60 * ((px[2] - px[0]) / c + 2);
  else hue = 60 * ((px[0] - px[1]) / c + 4);
  // Hues in the gaps between these bands count as Other.
  if (hue >= 15 && hue < 45) return Part::Orange;
  if (hue >= 90 && hue < 150) return Part::Green;
  if (hue >= 170 && hue < 200) return Part::Cyan;
  if (hue >= 210 && hue < 250) return Part::Blue;
  return Part::Other;
}

class FramePicture : public testing::TestWithParam<int> {
 protected:
  const Picture& picture() const { return frame(GetParam()); }
  std::string path() const { return framePath(GetParam()); }
};

TEST_P(FramePicture, DecodesTo500x700) {
  EXPECT_EQ(picture().width, kWidth) << path();
  EXPECT_EQ(picture().height, kHeight) << path();
}

TEST_P(FramePicture, ShowsTheCornersBlack) {
  ASSERT_TRUE(fullSize(picture())) << path();
  constexpr int kPatch = 24;
  int brightest = 0;
  // Takes the brightest channel over the four 24x24 corner patches.
  for (const int y0 : {0, kHeight - kPatch})
    for (const int x0 : {0, kWidth - kPatch})
      for (int y = y0; y < y0 + kPatch; ++y)
        for (int x = x0; x < x0 + kPatch; ++x)
          for (int c = 0; c < 3; ++c)
            brightest = std::max<int>(brightest, picture().rgb[static_cast<std::size_t>((y * kWidth + x) * 3 + c)]);
  EXPECT_LE(brightest, 8) << path() << ": corners not black";
}

TEST_P(FramePicture, ShowsEachPartInItsColour) {
  ASSERT_TRUE(fullSize(picture())) << path();
  std::map<Part, int> count;
  // The index steps by 3, one pixel at a time.
  for (std::size_t i = 0; i < picture().rgb.size(); i += 3) ++count[partColour(&picture().rgb[i])];
  // A part that is there covers thousands of pixels; stray edge pixels a few dozen.
  constexpr int kVisible = 400;
  EXPECT_GE(count[Part::Green], kVisible) << path() << ": green crankshaft and gear";
  EXPECT_GE(count[Part::Cyan], kVisible) << path() << ": cyan connecting rod";
  EXPECT_GE(count[Part::Blue], kVisible) << path() << ": blue drum";
  EXPECT_GE(count[Part::Orange], kVisible) << path() << ": orange gears";
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePicture, testing::Range(0, kFrameCount),
                         [](const testing::TestParamInfo<int>& p) { return "frame" + std::to_string(p.param); });

TEST(FrameCycle, FramesArePairwiseDistinct) {
  // Sizes are checked first because meanDifference assumes equal buffer lengths.
  for (int i = 0; i < kFrameCount; ++i) ASSERT_TRUE(fullSize(frame(i))) << framePath(i);
  // Two renders of one position differ by nothing; a part moved by one step, by far more.
  constexpr double kSamePicture = 0.2;
  // Compares every unordered pair once: 153 pairs for 18 frames.
  for (int i = 0; i < kFrameCount; ++i)
    for (int j = i + 1; j < kFrameCount; ++j)
      EXPECT_GT(meanDifference(frame(i), frame(j)), kSamePicture)
          << framePath(i) << " and " << framePath(j) << " look the same";
}

TEST(FrameCycle, LastFrameLeadsOnToFirstLikeAnyStep) {
  for (int i = 0; i < kFrameCount; ++i) ASSERT_TRUE(fullSize(frame(i))) << framePath(i);
  double largestStep = 0;
  // Finds the largest step among neighbours 0 to 1 through 16 to 17; the wrap step from the last
  // frame to the first must not exceed it.
  for (int i = 0; i + 1 < kFrameCount; ++i)
    largestStep = std::max(largestStep, meanDifference(frame(i), frame(i + 1)));
  EXPECT_LE(meanDifference(frame(kFrameCount - 1), frame(0)), largestStep)
      << "the step from frame 17 to frame 0 is larger than any step between neighbours";
}

}  // namespace
}  // namespace asset_test
