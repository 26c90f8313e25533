// sulvane-iconwrite 2|16 IN.ppm OUT.bmp: turns a small render into one icon image, in black and
// white or in the standard 16 colours.

#include <cstdio>
#include <exception>
#include <string>

#include "image_io.h"
#include "palette_bmp.h"

namespace {

constexpr int kLargestIcon = 256;

}  // namespace

int main(int argc, char** argv) {
  const std::string colours = argc == 4 ? argv[1] : "";
  if (colours != "2" && colours != "16") {
    std::fprintf(stderr, "usage: sulvane-iconwrite 2|16 IN.ppm OUT.bmp\n");
    return 2;
  }
  try {
    const tools::RgbImage image = tools::readPpm(argv[2]);
    if (image.width > kLargestIcon || image.height > kLargestIcon) {
      std::fprintf(stderr, "sulvane-iconwrite: %s: %d x %d pixels, an icon image is at most %d x %d\n",
                   argv[2], image.width, image.height, kLargestIcon, kLargestIcon);
      return 1;
    }
    const auto palette = colours == "2" ? tools::IconPalette::BlackWhite : tools::IconPalette::Vga16;
    tools::writeFileBytes(argv[3], tools::encodePaletteBmp(image, palette));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sulvane-iconwrite: %s\n", e.what());
    return 1;
  }
  return 0;
}
