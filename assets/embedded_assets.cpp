/*
 * Hands out 21 byte ranges that the linker provides, with frames first and the icons after them in
 * one shared table. Each blob is a pair of extern "C" symbols marking its first byte and one past
 * its last. A span's size is therefore end minus start, and no bytes are copied. frameJpeg and
 * iconBmp check their index and throw std::out_of_range before they read the table.
 */
#include "embedded_assets.h"

#include <array>
#include <stdexcept>

#define SULVANE_BLOB(i) extern const unsigned char sulvane_blob_##i[], sulvane_blob_##i##_end[];
extern "C" {
SULVANE_BLOB(0) SULVANE_BLOB(1) SULVANE_BLOB(2) SULVANE_BLOB(3) SULVANE_BLOB(4)
SULVANE_BLOB(5) SULVANE_BLOB(6) SULVANE_BLOB(7) SULVANE_BLOB(8) SULVANE_BLOB(9)
SULVANE_BLOB(10) SULVANE_BLOB(11) SULVANE_BLOB(12) SULVANE_BLOB(13) SULVANE_BLOB(14)
SULVANE_BLOB(15) SULVANE_BLOB(16) SULVANE_BLOB(17) SULVANE_BLOB(18) SULVANE_BLOB(19)
SULVANE_BLOB(20)
}
#undef SULVANE_BLOB

namespace assets {
namespace {

using Blob = std::span<const unsigned char>;
#define SULVANE_SPAN(i) Blob(sulvane_blob_##i, sulvane_blob_##i##_end)
// Frames take indexes 0 to kFrameCount - 1 and icons follow them, so with 3 icons the 21 spans
// leave room for 18 frames.
const std::array<Blob, kFrameCount + kIconCount> blobs{
    SULVANE_SPAN(0),  SULVANE_SPAN(1),  SULVANE_SPAN(2),  SULVANE_SPAN(3),  SULVANE_SPAN(4),
    SULVANE_SPAN(5),  SULVANE_SPAN(6),  SULVANE_SPAN(7),  SULVANE_SPAN(8),  SULVANE_SPAN(9),
    SULVANE_SPAN(10), SULVANE_SPAN(11), SULVANE_SPAN(12), SULVANE_SPAN(13), SULVANE_SPAN(14),
    SULVANE_SPAN(15), SULVANE_SPAN(16), SULVANE_SPAN(17), SULVANE_SPAN(18), SULVANE_SPAN(19),
    SULVANE_SPAN(20)};
#undef SULVANE_SPAN

}  // namespace

std::span<const unsigned char> frameJpeg(int frame) {
  if (frame < 0 || frame >= kFrameCount) throw std::out_of_range("no such frame");
  return blobs[static_cast<std::size_t>(frame)];
}

std::span<const unsigned char> iconBmp(int image) {
  if (image < 0 || image >= kIconCount) throw std::out_of_range("no such icon image");
  // Icon image 2 reads blobs[kFrameCount + 2], which is the last entry of the table when
  // kFrameCount is 18.
  return blobs[static_cast<std::size_t>(kFrameCount + image)];
}

}  // namespace assets
