// The marker walker itself: a frame check is only as good as the walker's reading of files
// that break the layout.

#include <gtest/gtest.h>

#include <stdexcept>

#include "jpeg_segments.h"

namespace asset_test {
namespace {

using Bytes = std::vector<unsigned char>;

std::vector<int> markersOf(const Bytes& file) {
  std::vector<int> markers;
  for (const Segment& s : splitJpegSegments(file)) markers.push_back(s.marker);
  return markers;
}

TEST(JpegSegments, ReadsSegmentsAndRestartMarkersInsideScanData) {
  // SOI, COM "x", SOS (3 bytes of header), data with a stuffed FF00 and an RST2, EOI.
  const Bytes file{0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x03, 'x', 0xFF, 0xDA, 0x00, 0x05, 1, 2, 3,
                   0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD2, 0x56, 0xFF, 0xD9};
  EXPECT_EQ(markersOf(file), (std::vector<int>{kSoi, kCom, kSos, 0xD2, kEoi}));
  EXPECT_EQ(splitJpegSegments(file)[1].payload.size(), 1u);
}

TEST(JpegSegments, RejectsBrokenFiles) {
  const std::vector<std::pair<const char*, Bytes>> broken{
      {"no SOI", {0x00, 0xD8, 0xFF, 0xD9}},
      {"no EOI", {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x02}},
      {"length past the end", {0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x09, 0xFF, 0xD9}},
      {"garbage between segments", {0xFF, 0xD8, 0x12, 0xFF, 0xD9}},
      {"bytes after EOI", {0xFF, 0xD8, 0xFF, 0xD9, 0x00}},
      {"scan without end", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x11, 0x22}},
  };
  for (const auto& [what, file] : broken) EXPECT_THROW(splitJpegSegments(file), std::runtime_error) << what;
}

}  // namespace
}  // namespace asset_test
