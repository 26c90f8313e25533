#include "key_codes.h"

#include <array>

namespace runtime {
namespace {

// Windows-1252 codes 128 to 159; 0 marks the five codes that hold no character.
constexpr std::array<char32_t, 32> kCp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Decoded {
  char32_t character;  // kInvalid for a malformed sequence
  std::size_t length;  // bytes consumed, at least 1
};
constexpr char32_t kInvalid = 0xFFFFFFFF;

// One UTF-8 sequence at the start of `text`. Overlong forms, surrogates and values beyond
// U+10FFFF are malformed, so no byte sequence can pose as a command character.
Decoded decodeOne(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07u, smallest = 0x10000;
  } else {
    return {kInvalid, 1};
  }
  if (text.size() < length) return {kInvalid, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) return {kInvalid, 1};
    value = (value << 6) | (byte & 0x3Fu);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < smallest || value > 0x10FFFF || surrogate) return {kInvalid, length};
  return {value, length};
}

}  // namespace

std::optional<std::uint8_t> eightBitCode(char32_t character) {
  if (character <= 0xFF) return static_cast<std::uint8_t>(character);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == character) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::vector<std::int16_t> eightBitCodes(std::string_view utf8) {
  std::vector<std::int16_t> codes;
  while (!utf8.empty()) {
    const Decoded decoded = decodeOne(utf8);
    utf8.remove_prefix(decoded.length);
    if (decoded.character == kInvalid) continue;
    if (const auto code = eightBitCode(decoded.character)) codes.push_back(*code);
  }
  return codes;
}

std::string characterString(std::int32_t code) {
  if (code < 0 || code > 0xFF) return {};
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

}  // namespace runtime
