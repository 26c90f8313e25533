#pragma once
// A small walker over a JPEG file's markers, independent of any JPEG library, so the test
// sees exactly which segments a frame holds and in which order.

#include <span>
#include <string>
#include <vector>

namespace asset_test {

inline constexpr int kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kDqt = 0xDB, kDht = 0xC4, kSof0 = 0xC0,
                     kDri = 0xDD, kCom = 0xFE, kApp0 = 0xE0;

struct Segment {
  int marker = 0;
  std::span<const unsigned char> payload;  // after the length field; empty for SOI, EOI, RSTn
};

// The markers from SOI to EOI, in file order, including any RSTn met inside the scan data.
// Throws std::runtime_error naming the fault and its offset when the file does not parse.
std::vector<Segment> splitJpegSegments(std::span<const unsigned char> file);

// "SOF0", "APP0", "RST3", or "FFxx" for markers without a short name.
std::string markerName(int marker);

}  // namespace asset_test
