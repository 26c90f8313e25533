/*
 * Tests FrameDecoder against libjpeg-turbo's own decoding of the embedded frames. It checks the
 * pixel layout, that the result does not depend on the thread count, and that pictures outlive
 * their decoder. For each kind of bad source it checks that the DecodeError names the frame that
 * failed.
 */
#include "decode.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "embedded_assets.h"

namespace runtime {
namespace {

using Jpeg = std::span<const unsigned char>;

// The source the decoder reads: a frame number to that frame's embedded JPEG bytes.
Jpeg embedded(int frame) { return assets::frameJpeg(frame); }

// A valid JPEG of the wrong size, made here so the test needs no file.
std::vector<unsigned char> smallJpeg() {
  // 16 x 16 pixels with 128 in every channel.
  std::vector<unsigned char> rgb(16 * 16 * 3, 128);
  tjhandle handle = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int status =
      tjCompress2(handle, rgb.data(), 16, 0, 16, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0);
  std::vector<unsigned char> jpeg;
  // If compression fails the vector stays empty, which is still a bad picture.
  if (status == 0) jpeg.assign(out, out + size);
  tjFree(out);
  tjDestroy(handle);
  return jpeg;
}

// The frame decoded to plain RGB by libjpeg-turbo itself, for comparison.
std::vector<unsigned char> referenceRgb(int frame) {
  const Jpeg jpeg = embedded(frame);
  std::vector<unsigned char> rgb(std::size_t{kFrameWidth} * kFrameHeight * 3);
  tjhandle handle = tjInitDecompress();
  // A pitch of 0 gives rows of width times 3 bytes, the packed layout of `rgb`.
  tjDecompress2(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(),
                kFrameWidth, 0, kFrameHeight, TJPF_RGB, 0);
  tjDestroy(handle);
  return rgb;
}

// Each pixel must read, as a 32-bit word, as 0xXXRRGGBB: the window surface's layout.
TEST(FrameDecoder, PicturesHaveTheWindowSurfaceLayout) {
  FrameDecoder decoder(embedded, 4);
  const DecodedFrames frames = decoder.wait();
  for (const int frame : {0, 9, 17}) {
    const std::vector<unsigned char> rgb = referenceRgb(frame);
    const std::byte* pixels = frames[static_cast<std::size_t>(frame)]->pixels();
    for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
      std::uint32_t word = 0;
      std::memcpy(&word, pixels + i * 4, sizeof word);
      // For example, RGB bytes 0x12, 0x34, 0x56 give 0x123456.
      const std::uint32_t expected = (std::uint32_t{rgb[i * 3]} << 16) |
                                     (std::uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
      // The top byte is masked off, so only the three colour bytes are compared.
      ASSERT_EQ(word & 0xFFFFFFu, expected) << "frame " << frame << " pixel " << i;
    }
  }
}

// However many threads decode, every frame is decoded, each into its own picture.
TEST(FrameDecoder, AnyThreadCountDecodesEveryFrame) {
  // The one-thread result is the reference that the other counts must match byte for byte.
  FrameDecoder one(embedded, 1);
  const DecodedFrames expected = one.wait();
  // 0 and 64 are the edge counts; each must still give the same frames.
  for (const unsigned threads : {0u, 3u, 64u}) {
    FrameDecoder decoder(embedded, threads);
    const DecodedFrames frames = decoder.wait();
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Pitch times height bytes covers the whole picture, row padding included.
      ASSERT_EQ(std::memcmp(frames[i]->pixels(), expected[i]->pixels(),
                            std::size_t{DecodedPicture::pitch()} * DecodedPicture::height()),
                0)
          << threads << " threads, frame " << i;
      if (i > 0) {
        // Distinct pointers show that no two adjacent frames share one picture's memory.
        EXPECT_NE(frames[i]->pixels(), frames[i - 1]->pixels());
      }
    }
  }
}

// The pictures outlive the decoder that made them: they hold their memory themselves.
TEST(FrameDecoder, PicturesKeepTheirPixelsAfterTheDecoderIsGone) {
  std::shared_ptr<const DecodedPicture> last;
  {
    FrameDecoder decoder(embedded, 2);
    // Only frame 17's shared pointer leaves the block; the decoder and the other frames are
    // destroyed with it.
    last = decoder.wait()[17];
  }
  const std::vector<unsigned char> rgb = referenceRgb(17);
  std::uint32_t word = 0;
  std::memcpy(&word, last->pixels(), sizeof word);
  // The red byte of the first pixel must still match the reference decoding.
  EXPECT_EQ((word >> 16) & 0xFFu, rgb[0]);
}

struct BadSourceCase {
  const char* name;
  int badFrame;
  std::function<std::vector<unsigned char>()> makeJpeg;  // empty: the source throws
};

void PrintTo(const BadSourceCase& c, std::ostream* os) { *os << c.name; }

class FrameDecoderFailureTest : public testing::TestWithParam<BadSourceCase> {};

TEST_P(FrameDecoderFailureTest, ReportsTheFrameThatFailed) {
  const BadSourceCase& bad = GetParam();
  // Made before decoding starts, so the span returned for the bad frame stays valid while the
  // decoder threads read it.
  const std::vector<unsigned char> badJpeg =
      bad.makeJpeg ? bad.makeJpeg() : std::vector<unsigned char>{};
  FrameDecoder decoder(
      [&](int frame) -> Jpeg {
        if (frame != bad.badFrame) return embedded(frame);
        // An exception thrown by the source must also reach wait as a DecodeError for that frame.
        if (!bad.makeJpeg) throw std::out_of_range("no such frame");
        return badJpeg;
      },
      4);
  // wait must throw; if it returns, the bad picture was accepted and the test fails.
  try {
    decoder.wait();
    FAIL() << "a bad picture was accepted";
  } catch (const DecodeError& e) {
    EXPECT_EQ(e.frame(), bad.badFrame);
  }
}

// Each case spoils one frame at its own index, and the case name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    BadPictures, FrameDecoderFailureTest,
    testing::Values(
        BadSourceCase{"Empty", 3, [] { return std::vector<unsigned char>{}; }},
        BadSourceCase{"NotAJpeg", 0, [] { return std::vector<unsigned char>(5000, 0x42); }},
        BadSourceCase{"WrongSize", 17, smallJpeg},
        BadSourceCase{"Truncated", 8,
                      [] {
                        // The first half of frame 8's own bytes, a JPEG cut off partway through.
                        const Jpeg whole = embedded(8);
                        return std::vector<unsigned char>(whole.begin(),
                                                          whole.begin() + whole.size() / 2);
                      }},
        BadSourceCase{"SourceThrows", 11, nullptr}),
    [](const testing::TestParamInfo<BadSourceCase>& test) { return test.param.name; });

}  // namespace
}  // namespace runtime
