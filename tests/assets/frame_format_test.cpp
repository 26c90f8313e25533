// Every committed frame holds exactly the JPEG layout the player's frames share, field by
// field, read by our own marker walker rather than a JPEG library.

#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <utility>

#include "annex_k_tables.h"
#include "asset_files.h"
#include "jpeg_segments.h"

namespace asset_test {
namespace {

// JPEG fields are big-endian, so bytes 0x02, 0xBC give 700.
int u16(std::span<const unsigned char> p, std::size_t at) { return p[at] << 8 | p[at + 1]; }

class FrameFormat : public testing::TestWithParam<int> {
 protected:
  // A fatal failure here skips the test body, so the tests below can rely on bytes_ and segments_
  // being filled.
  void SetUp() override {
    path_ = framePath(GetParam());
    bytes_ = readFileBytes(path_);
    ASSERT_FALSE(bytes_.empty()) << path_ << ": empty";
    try {
      // The walker throws on a malformed file; catching it turns that into a failure that names
      // the file.
      segments_ = splitJpegSegments(bytes_);
    } catch (const std::exception& e) {
      FAIL() << path_ << ": " << e.what();
    }
  }

  // The payload of the first segment with this marker; fails the test when there is none.
  std::span<const unsigned char> payloadOf(int marker) {
    for (const Segment& s : segments_)
      if (s.marker == marker) return s.payload;
    // The empty span makes the callers' size assertions fail instead of letting them index past
    // the end.
    ADD_FAILURE() << where(markerName(marker)) << " missing";
    return {};
  }

  std::string where(const std::string& field) const { return path_ + ": " + field; }

  std::string path_;
  std::vector<unsigned char> bytes_;
  std::vector<Segment> segments_;
};

TEST_P(FrameFormat, HoldsExactlyTheFrameMarkersInOrder) {
  std::string found;
  // Every name is followed by a space, so the expected string ends in one. An RSTn inside the scan
  // data would show up here and break the match.
  for (const Segment& s : segments_) found += markerName(s.marker) + " ";
  EXPECT_EQ(found, "SOI APP0 DQT DHT SOF0 SOS EOI ") << where("marker sequence");
}

TEST_P(FrameFormat, App0IsJfif101At100DotsPerInchWithoutThumbnail) {
  const auto p = payloadOf(kApp0);
  // 14 bytes: a 5-byte identifier, 2 version bytes, 1 units byte, two 16-bit densities and two
  // thumbnail dimensions. Zero dimensions mean no thumbnail pixels follow.
  ASSERT_EQ(p.size(), 14u) << where("APP0 length");
  EXPECT_EQ(std::string(p.begin(), p.begin() + 5), std::string("JFIF\0", 5)) << where("JFIF identifier");
  EXPECT_EQ(p[5], 1) << where("JFIF major version");
  EXPECT_EQ(p[6], 1) << where("JFIF minor version");
  EXPECT_EQ(p[7], 1) << where("density units (1 = dots per inch)");
  EXPECT_EQ(u16(p, 8), 100) << where("X density");
  EXPECT_EQ(u16(p, 10), 100) << where("Y density");
  EXPECT_EQ(p[12], 0) << where("thumbnail width");
  EXPECT_EQ(p[13], 0) << where("thumbnail height");
}

TEST_P(FrameFormat, DqtHoldsTwo8BitTablesOfOnes) {
  const auto p = payloadOf(kDqt);
  // Each table is one precision-and-id byte plus 64 entries. A precision nibble of 0 means 1-byte
  // entries.
  ASSERT_EQ(p.size(), 2u * 65u) << where("DQT length (two 8-bit tables)");
  for (std::size_t t = 0; t < 2; ++t) {
    const auto table = p.subspan(t * 65, 65);
    EXPECT_EQ(table[0] >> 4, 0) << where("DQT table " + std::to_string(t) + " precision");
    EXPECT_EQ(table[0] & 15, static_cast<int>(t)) << where("DQT table " + std::to_string(t) + " id");
    for (std::size_t k = 1; k < 65; ++k)
      EXPECT_EQ(table[k], 1) << where("DQT table " + std::to_string(t) + " entry " + std::to_string(k - 1));
  }
}

TEST_P(FrameFormat, DhtHoldsTheFourAnnexKTables) {
  const auto p = payloadOf(kDht);
  // Keyed by (class, id): class 0 is DC, 1 is AC; id 0 is luminance, 1 chrominance.
  const std::map<std::pair<int, int>, const HuffmanTable*> expected{
      {{0, 0}, &kLuminanceDc}, {{1, 0}, &kLuminanceAc}, {{0, 1}, &kChrominanceDc}, {{1, 1}, &kChrominanceAc}};
  std::map<std::pair<int, int>, HuffmanTable> found;
  std::size_t at = 0;
  // Each table is a class/id byte, 16 counts of codes per code length, then as many values as the
  // counts sum to. Counts summing to 12 take 17 + 12 = 29 bytes.
  while (at + 17 <= p.size()) {
    const std::pair key{p[at] >> 4, p[at] & 15};
    HuffmanTable table{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < 16; ++i) {
      table.counts[i] = p[at + 1 + i];
      count += p[at + 1 + i];
    }
    // Checked before the copy below, so a cut-off table cannot read past the payload.
    ASSERT_LE(at + 17 + count, p.size()) << where("DHT table values cut short");
    table.values.assign(p.begin() + static_cast<std::ptrdiff_t>(at + 17),
                        p.begin() + static_cast<std::ptrdiff_t>(at + 17 + count));
    // emplace returns false in .second when the key is already there.
    EXPECT_TRUE(found.emplace(key, table).second) << where("DHT table given twice");
    at += 17 + count;
  }
  // The loop stops once fewer than 17 bytes remain, and those leftover bytes fail here.
  EXPECT_EQ(at, p.size()) << where("DHT trailing bytes");
  ASSERT_EQ(found.size(), 4u) << where("DHT table count");
  for (const auto& [key, table] : expected) {
    const std::string name = std::string(key.first == 0 ? "DC" : "AC") + " table " + std::to_string(key.second);
    ASSERT_TRUE(found.contains(key)) << where("DHT " + name + " missing");
    EXPECT_EQ(found[key].counts, table->counts) << where("DHT " + name + " code counts");
    EXPECT_EQ(found[key].values, table->values) << where("DHT " + name + " values");
  }
}

TEST_P(FrameFormat, Sof0IsBaseline500x700YCbCr420) {
  const auto p = payloadOf(kSof0);
  // The payload is precision, 16-bit lines, 16-bit samples and a count (6 bytes), then 3 bytes per
  // component.
  ASSERT_EQ(p.size(), 6u + 3u * 3u) << where("SOF0 length");
  EXPECT_EQ(p[0], 8) << where("SOF0 sample precision");
  // SOF stores the height before the width.
  EXPECT_EQ(u16(p, 1), 700) << where("SOF0 number of lines");
  EXPECT_EQ(u16(p, 3), 500) << where("SOF0 samples per line");
  ASSERT_EQ(p[5], 3) << where("SOF0 component count");
  // The high nibble is the horizontal factor and the low nibble the vertical one. Luminance at 2x2
  // against 1x1 chroma gives 4:2:0.
  const int sampling[3] = {0x22, 0x11, 0x11};
  const int quantTable[3] = {0, 1, 1};
  for (std::size_t c = 0; c < 3; ++c) {
    const std::string name = "SOF0 component " + std::to_string(c);
    EXPECT_EQ(p[6 + 3 * c], c + 1) << where(name + " id");
    EXPECT_EQ(p[7 + 3 * c], sampling[c]) << where(name + " sampling factors");
    EXPECT_EQ(p[8 + 3 * c], quantTable[c]) << where(name + " quantisation table");
  }
}

TEST_P(FrameFormat, SosCodesAllThreeComponentsInOneFullScan) {
  const auto p = payloadOf(kSos);
  // The payload is a count, 2 bytes per component, then spectral start, spectral end and
  // approximation.
  ASSERT_EQ(p.size(), 1u + 3u * 2u + 3u) << where("SOS length");
  ASSERT_EQ(p[0], 3) << where("SOS component count");
  // The high nibble picks the DC table and the low nibble the AC table, so component 1 uses tables
  // 0 and the other two use tables 1.
  const int tables[3] = {0x00, 0x11, 0x11};
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(p[1 + 2 * c], c + 1) << where("SOS component " + std::to_string(c) + " id");
    EXPECT_EQ(p[2 + 2 * c], tables[c]) << where("SOS component " + std::to_string(c) + " DC/AC tables");
  }
  // Start 0, end 63 and approximation 0 put every coefficient into this single scan.
  EXPECT_EQ(p[7], 0) << where("SOS spectral start");
  EXPECT_EQ(p[8], 63) << where("SOS spectral end");
  EXPECT_EQ(p[9], 0) << where("SOS successive approximation");
}

// Runs once per frame index, from 0 to kFrameCount - 1, with test names such as frame0.
INSTANTIATE_TEST_SUITE_P(Frames, FrameFormat, testing::Range(0, kFrameCount),
                         [](const testing::TestParamInfo<int>& p) { return "frame" + std::to_string(p.param); });

}  // namespace
}  // namespace asset_test
