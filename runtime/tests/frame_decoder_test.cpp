#include "frame_decoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <sys/shm.h>

#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>
#include <stdexcept>
#include <vector>

#include "embedded_assets.h"
#include "frame_pictures.h"

namespace runtime {
namespace {

using Jpeg = std::span<const unsigned char>;

Jpeg embedded(int frame) { return assets::frameJpeg(frame); }

// A valid JPEG of the wrong size, made here so the test needs no file.
std::vector<unsigned char> smallJpeg() {
  std::vector<unsigned char> rgb(16 * 16 * 3, 128);
  tjhandle handle = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int status =
      tjCompress2(handle, rgb.data(), 16, 0, 16, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0);
  std::vector<unsigned char> jpeg;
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
  tjDecompress2(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(),
                kFrameWidth, 0, kFrameHeight, TJPF_RGB, 0);
  tjDestroy(handle);
  return rgb;
}

const std::byte* pixelsOf(const player::PictureRef& picture) {
  return dynamic_cast<const DecodedPicture&>(*picture).pixels();
}

// Each pixel must read, as a 32-bit word, as 0xXXRRGGBB: the layout of a 24-bit screen.
TEST(FrameDecoder, PicturesHaveTheDecodedLayout) {
  FramePictures pictures(embedded, 4);
  for (const int frame : {0, 9, 17}) {
    const std::vector<unsigned char> rgb = referenceRgb(frame);
    const std::byte* pixels = pixelsOf(pictures.picture(frame));
    for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
      std::uint32_t word = 0;
      std::memcpy(&word, pixels + i * 4, sizeof word);
      const std::uint32_t expected = (std::uint32_t{rgb[i * 3]} << 16) |
                                     (std::uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
      ASSERT_EQ(word & 0xFFFFFFu, expected) << "frame " << frame << " pixel " << i;
    }
  }
}

// However many threads decode, every frame is decoded, each into its own picture, and asking
// again gives the very same picture object.
TEST(FrameDecoder, AnyThreadCountDecodesEveryFrame) {
  FramePictures one(embedded, 1);
  for (const unsigned threads : {0u, 3u, 64u}) {
    FramePictures pictures(embedded, threads);
    for (int i = 0; i < kFrameCount; ++i) {
      const player::PictureRef picture = pictures.picture(i);
      ASSERT_EQ(std::memcmp(pixelsOf(picture), pixelsOf(one.picture(i)), kFrameBytes), 0)
          << threads << " threads, frame " << i;
      EXPECT_EQ(picture, pictures.picture(i));
      if (i > 0) {
        EXPECT_NE(pixelsOf(picture), pixelsOf(pictures.picture(i - 1)));
      }
    }
  }
}

// The pictures outlive what made them: they hold their memory themselves.
TEST(FrameDecoder, PicturesKeepTheirPixelsAfterTheDecoderIsGone) {
  player::PictureRef last;
  {
    FramePictures pictures(embedded, 2);
    last = pictures.picture(17);
  }
  const std::vector<unsigned char> rgb = referenceRgb(17);
  std::uint32_t word = 0;
  std::memcpy(&word, pixelsOf(last), sizeof word);
  EXPECT_EQ((word >> 16) & 0xFFu, rgb[0]);
}

// Frame 0 is decoded at once and alone: the others wait until one of them is wanted, and a
// frame that is slow to come holds up only those who ask for it.
TEST(FrameDecoder, FrameZeroAloneFirstAndEachFrameWaitsOnlyForItself) {
  std::mutex mutex;
  std::vector<int> asked;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  FramePictures pictures(
      [&](int frame) -> Jpeg {
        {
          const std::lock_guard lock(mutex);
          asked.push_back(frame);
        }
        if (frame == 5) released.wait();
        return embedded(frame);
      },
      4);
  EXPECT_NE(pictures.picture(0), nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  {
    const std::lock_guard lock(mutex);
    EXPECT_EQ(asked, std::vector<int>{0});
  }
  for (const int frame : {1, 4, 9}) EXPECT_NE(pictures.picture(frame), nullptr);
  release.set_value();
  EXPECT_NE(pictures.picture(5), nullptr);
  EXPECT_NE(pictures.picture(17), nullptr);
}

// The block the X server may read is private to this user and already marked for removal,
// so no way of ending can leave it behind.
TEST(PixelMemory, SharedSegmentIsOwnerOnlyAndAlreadyRemoved) {
  PixelMemory memory(kFrameBytes);
  if (!memory.segment()) GTEST_SKIP() << "no shared memory here";
  shmid_ds status{};
  ASSERT_EQ(shmctl(*memory.segment(), IPC_STAT, &status), 0);
  EXPECT_EQ(status.shm_perm.mode & 0777, 0600u);
  EXPECT_NE(status.shm_perm.mode & SHM_DEST, 0u);
  memory.data()[kFrameBytes - 1] = std::byte{1};
}

struct BadSourceCase {
  const char* name;
  int badFrame;
  std::function<std::vector<unsigned char>()> makeJpeg;  // empty: the source throws
};

void PrintTo(const BadSourceCase& c, std::ostream* os) { *os << c.name; }

class FrameDecoderFailureTest : public testing::TestWithParam<BadSourceCase> {};

// The failure is told when its own frame is asked for; the others still come.
TEST_P(FrameDecoderFailureTest, ReportsTheFrameThatFailed) {
  const BadSourceCase& bad = GetParam();
  const std::vector<unsigned char> badJpeg =
      bad.makeJpeg ? bad.makeJpeg() : std::vector<unsigned char>{};
  FramePictures pictures(
      [&](int frame) -> Jpeg {
        if (frame != bad.badFrame) return embedded(frame);
        if (!bad.makeJpeg) throw std::out_of_range("no such frame");
        return badJpeg;
      },
      4);
  const int good = bad.badFrame == 0 ? 1 : 0;
  EXPECT_NE(pictures.picture(good), nullptr);
  try {
    pictures.picture(bad.badFrame);
    FAIL() << "a bad picture was accepted";
  } catch (const DecodeError& e) {
    EXPECT_EQ(e.frame(), bad.badFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BadPictures, FrameDecoderFailureTest,
    testing::Values(
        BadSourceCase{"Empty", 3, [] { return std::vector<unsigned char>{}; }},
        BadSourceCase{"NotAJpeg", 0, [] { return std::vector<unsigned char>(5000, 0x42); }},
        BadSourceCase{"WrongSize", 17, smallJpeg},
        BadSourceCase{"Truncated", 8,
                      [] {
                        const Jpeg whole = embedded(8);
                        return std::vector<unsigned char>(whole.begin(),
                                                          whole.begin() + whole.size() / 2);
                      }},
        BadSourceCase{"SourceThrows", 11, nullptr}),
    [](const testing::TestParamInfo<BadSourceCase>& test) { return test.param.name; });

}  // namespace
}  // namespace runtime
