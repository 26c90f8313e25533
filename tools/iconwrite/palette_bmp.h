#pragma once
// Reduces a small rendered picture to a fixed palette and encodes it as an uncompressed
// palette BMP (Windows 3 layout), the form the icon images take.

#include <vector>

#include "image_io.h"

namespace tools {

enum class IconPalette {
  BlackWhite,  // 1 bit a pixel: 000000, FFFFFF
  Vga16,       // 4 bits a pixel: the standard 16-colour Windows palette, in its usual order
};

std::vector<unsigned char> encodePaletteBmp(const RgbImage& image, IconPalette palette);

}  // namespace tools
