/*
 * Reads a binary PPM. It checks the "P6" magic, reads three header numbers past any whitespace and
 * '#' comments, requires a maximum of 255 and one whitespace byte, then reads width × height × 3
 * pixel bytes in one block. writeFileBytes truncates the file and checks the stream only after
 * close, so errors raised while flushing are caught too. Every fault goes through fail, which puts
 * the path in front of the message.
 */
#include "image_io.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

namespace tools {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what) {
  throw std::runtime_error(path.string() + ": " + what);
}

// PPM headers allow comments wherever whitespace may stand.
void skipSpaceAndComments(std::istream& in) {
  for (;;) {
    const int c = in.peek();
    if (c == '#') {
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    } else if (c != EOF && std::isspace(c)) {
      in.get();
    } else {
      return;
    }
  }
}

int readHeaderNumber(std::istream& in, const std::filesystem::path& path, const char* field) {
  skipSpaceAndComments(in);
  // Accepting only 1 to 65535 rejects zero sizes and failed parses, and makes the cast to int
  // exact.
  long value = -1;
  if (!(in >> value) || value <= 0 || value > 65535) fail(path, std::string("bad PPM ") + field);
  return static_cast<int>(value);
}

}  // namespace

RgbImage readPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "cannot open");
  char magic[2] = {};
  if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6') fail(path, "not a binary PPM (P6)");
  RgbImage image;
  image.width = readHeaderNumber(in, path, "width");
  image.height = readHeaderNumber(in, path, "height");
  const int maxValue = readHeaderNumber(in, path, "maximum value");
  if (maxValue != 255) fail(path, "maximum value " + std::to_string(maxValue) + ", expected 255");
  // Exactly one byte is consumed, so the pixels start at the very next byte. A comment here is not
  // skipped.
  if (!std::isspace(in.get())) fail(path, "no whitespace after the PPM header");

  // The sizes are multiplied in size_t, since 65535 × 65535 × 3 would overflow int.
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
  // gcount catches a file that ends before width × height × 3 bytes.
  if (in.gcount() != static_cast<std::streamsize>(image.rgb.size())) fail(path, "pixel data cut short");
  return image;
}

void writeFileBytes(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream is closed before the check, so a failed final flush shows in its state.
  out.close();
  if (!out) fail(path, "cannot write");
}

}  // namespace tools
