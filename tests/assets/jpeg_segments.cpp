/*
 * Splits a JPEG byte span into Segment views that point into the caller's buffer, so that buffer
 * must outlive the result. After each SOS header, skipScanData steps over the entropy-coded bytes,
 * records any RSTn it meets, and hands back the offset of the marker that ends the scan. Any
 * structural fault throws std::runtime_error with its byte offset. markerName supplies the names
 * used in those messages and by the tests.
 */
#include "jpeg_segments.h"

#include <cstdio>
#include <stdexcept>

namespace asset_test {
namespace {

bool isRestart(int marker) { return marker >= 0xD0 && marker <= 0xD7; }

[[noreturn]] void fail(const std::string& what, std::size_t offset) {
  throw std::runtime_error(what + " at byte " + std::to_string(offset));
}

// Entropy-coded data runs until an 0xFF that is neither a stuffed 0x00 nor a restart marker;
// restart markers met on the way are recorded. Returns the offset of the marker that ends it.
std::size_t skipScanData(std::span<const unsigned char> file, std::size_t at, std::vector<Segment>& out) {
  // Stops one byte short of the end so that two bytes can always be read.
  while (at + 1 < file.size()) {
    // FF 00 is a stuffed data byte. Stepping one byte lands on the 00, which is then skipped as
    // plain data.
    if (file[at] != 0xFF || file[at + 1] == 0x00) {
      ++at;
    } else if (isRestart(file[at + 1])) {
      out.push_back({file[at + 1], {}});
      at += 2;
    } else {
      return at;
    }
  }
  fail("scan data runs to the end of the file", at);
}

}  // namespace

std::vector<Segment> splitJpegSegments(std::span<const unsigned char> file) {
  // Four bytes is the least that can hold SOI and one more marker.
  if (file.size() < 4 || file[0] != 0xFF || file[1] != kSoi) fail("no SOI", 0);
  std::vector<Segment> segments{{kSoi, {}}};
  std::size_t at = 2;
  for (;;) {
    if (at + 2 > file.size()) fail("file ends before EOI", at);
    if (file[at] != 0xFF) fail("expected a marker", at);
    const int marker = file[at + 1];
    if (marker == kEoi) {
      segments.push_back({kEoi, {}});
      // Any byte after EOI is rejected.
      if (at + 2 != file.size()) fail("bytes after EOI", at + 2);
      return segments;
    }
    if (marker == kSoi || isRestart(marker)) fail("unexpected " + markerName(marker), at);
    if (at + 4 > file.size()) fail("segment length cut off", at);
    // The length counts its own two bytes, so a COM length of 3 leaves a 1-byte payload.
    const std::size_t length = static_cast<std::size_t>(file[at + 2]) << 8 | file[at + 3];
    if (length < 2 || at + 2 + length > file.size()) fail("bad length of " + markerName(marker), at);
    segments.push_back({marker, file.subspan(at + 4, length - 2)});
    at += 2 + length;
    // An SOS header is followed by scan data with no length, so the walk resumes at the marker
    // that ends it.
    if (marker == kSos) at = skipScanData(file, at, segments);
  }
}

std::string markerName(int marker) {
  switch (marker) {
    case kSoi: return "SOI";
    case kEoi: return "EOI";
    case kSos: return "SOS";
    case kDqt: return "DQT";
    case kDht: return "DHT";
    case kSof0: return "SOF0";
    case kDri: return "DRI";
    case kCom: return "COM";
    default: break;
  }
  // Markers 0xE0 to 0xEF are APP0 to APP15.
  if (marker >= 0xE0 && marker <= 0xEF) return "APP" + std::to_string(marker - 0xE0);
  if (isRestart(marker)) return "RST" + std::to_string(marker - 0xD0);
  char name[8];
  // An unnamed marker such as 0xC2 becomes FFC2.
  std::snprintf(name, sizeof name, "FF%02X", marker);
  return name;
}

}  // namespace asset_test
