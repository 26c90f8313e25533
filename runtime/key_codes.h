#pragma once
// Typed text to the 8-bit character codes that KeyPress receives, and back. The window's code
// page is ISO 8859-1 with the Windows-1252 characters in 128 to 159.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// The 8-bit code of one Unicode character, or nothing when the code page has none.
std::optional<std::uint8_t> eightBitCode(char32_t character);

// The event pass, for each text-input event: the codes of its characters in order. Characters
// without an 8-bit code and malformed UTF-8 bytes give no code.
std::vector<std::int16_t> eightBitCodes(std::string_view utf8);

// FormRuntime::characterString: the one-byte string of a code 0 to 255, else empty.
std::string characterString(std::int32_t code);

}  // namespace runtime
