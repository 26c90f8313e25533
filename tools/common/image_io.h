#pragma once
// Reading the pictures POV-Ray renders and writing the files the tools make. Every failure
// throws std::runtime_error with a message naming the file and the fault.

#include <filesystem>
#include <span>
#include <vector>

namespace tools {

// An 8-bit RGB picture, rows top to bottom, three bytes a pixel.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// Reads a binary PPM (P6) with a maximum sample value of 255.
RgbImage readPpm(const std::filesystem::path& path);

// Writes the bytes to the file, replacing it.
void writeFileBytes(const std::filesystem::path& path, std::span<const unsigned char> bytes);

}  // namespace tools
