#pragma once
// Encodes a frame picture in the one JPEG layout the player's frames share: baseline, YCbCr
// 4:2:0, quantisation tables of all 1, the Annex K Huffman tables, JFIF 1.01 at 100 dpi, and
// the markers SOI APP0 DQT DHT SOF0 SOS EOI with nothing else.

#include <vector>

#include "image_io.h"

namespace tools {

std::vector<unsigned char> encodeFrameJpeg(const RgbImage& image);

}  // namespace tools
