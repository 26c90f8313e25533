// sulvane-jpegwrite IN.ppm OUT.jpg: encodes one rendered frame as a frame picture.

#include <cstdio>
#include <exception>

#include "form_layout.h"
#include "image_io.h"
#include "jfif_writer.h"

namespace {

using player::kFrameHeight;
using player::kFrameWidth;

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 marks a usage error; 1 marks a file fault.
  if (argc != 3) {
    std::fprintf(stderr, "usage: sulvane-jpegwrite IN.ppm OUT.jpg\n");
    return 2;
  }
  try {
    const tools::RgbImage image = tools::readPpm(argv[1]);
    // Only an exact frame size is encoded.
    if (image.width != kFrameWidth || image.height != kFrameHeight) {
      std::fprintf(stderr, "sulvane-jpegwrite: %s: %d x %d pixels, a frame must be %d x %d\n", argv[1],
                   image.width, image.height, kFrameWidth, kFrameHeight);
      return 1;
    }
    tools::writeFileBytes(argv[2], tools::encodeFrameJpeg(image));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sulvane-jpegwrite: %s\n", e.what());
    return 1;
  }
  return 0;
}
