/*
 * Checks the conversion between UTF-8 text and eight-bit character codes. `eightBitCodes` turns a
 * whole string into its codes in order, `eightBitCode` maps one code point to an optional byte,
 * and `characterString` turns a code back into a one-byte string, or an empty one when the code is
 * outside the page. Each table row is named through `PrintTo` and the name generator, so failures
 * report the case name and not raw bytes.
 */
#include "key_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runtime {
namespace {

using Codes = std::vector<std::int16_t>;

// One row: the UTF-8 input and the exact codes it must give, in order.
struct TextCase {
  const char* name;
  std::string utf8;
  Codes codes;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class EightBitCodesTest : public testing::TestWithParam<TextCase> {};

// A character with no eight-bit code, and any malformed sequence, adds nothing to the list. In
// each malformed row a following plain key still comes through, so a bad sequence never swallows
// the key behind it.
TEST_P(EightBitCodesTest, GivesTheCodesOfTheCharactersInOrder) {
  EXPECT_EQ(eightBitCodes(GetParam().utf8), GetParam().codes);
}

// Every command key, the Latin-1 and Windows-1252 upper halves, characters the code page
// lacks, and malformed UTF-8, which must never pose as a command character.
INSTANTIATE_TEST_SUITE_P(
    Text, EightBitCodesTest,
    testing::Values(
        TextCase{"CommandKeys", "-+,/*. ", {45, 43, 44, 47, 42, 46, 32}},
        TextCase{"Empty", "", {}},
        TextCase{"Latin1Letters", "\xC3\xA9\xC3\xBF\xC2\xA0", {0xE9, 0xFF, 0xA0}},
        TextCase{"EuroAndQuotes", "\xE2\x82\xAC\xE2\x80\x9C\xC5\xB8", {0x80, 0x93, 0x9F}},
        TextCase{"LatinOneControlsKeepTheirCodes", "\xC2\x80\xC2\x9F", {0x80, 0x9F}},
        TextCase{"NoEightBitCodeIsSkipped", "a\xE2\x82\xB9" "b\xF0\x9F\x98\x80", {97, 98}},
        TextCase{"OverlongPlusIsNotAPlus", "\xC0\xAB", {}},
        TextCase{"OverlongSlashIsNotASlash", "\xE0\x80\xAF", {}},
        TextCase{"SurrogateIsMalformed", "\xED\xA0\x80-", {45}},
        TextCase{"BeyondUnicodeIsMalformed", "\xF4\x90\x80\x80+", {43}},
        TextCase{"StrayContinuationByte", "\x80+", {43}},
        TextCase{"TruncatedSequenceThenKey", "\xC3" ".", {46}},
        TextCase{"LeadByteWithoutContinuationThenKey", "\xE2\x82" "*", {42}}),
    [](const testing::TestParamInfo<TextCase>& test) { return test.param.name; });

// A missing code is an empty optional, not a sentinel byte. That is why 0x00 can come back as a
// real code.
TEST(EightBitCode, UnassignedWindows1252SlotsHaveNoCharacterOutsideLatin1) {
  // U+FFFD and other characters without a cp1252 byte give nothing, not one of 0x81, 0x8D...
  EXPECT_FALSE(eightBitCode(0xFFFD).has_value());
  EXPECT_FALSE(eightBitCode(0x0100).has_value());
  EXPECT_EQ(eightBitCode(0x2122), 0x99);
  EXPECT_EQ(eightBitCode(0x00), 0x00);
}

TEST(CharacterString, CodesInTheCodePageGiveOneByte) {
  EXPECT_EQ(characterString(43), "+");
  // Code 0 gives a one-character string holding a NUL, so an empty result always means the code
  // was out of range.
  EXPECT_EQ(characterString(0), std::string(1, '\0'));
  EXPECT_EQ(characterString(0x80), "\x80");
  EXPECT_EQ(characterString(255), "\xFF");
}

TEST(CharacterString, CodesOutsideTheCodePageGiveNothing) {
  // Both sides of the 0–255 range are checked, from just outside (-1, 256) to the int16 extremes.
  for (const std::int32_t code : {-1, -213, 256, 299, 32767, -32768}) {
    EXPECT_EQ(characterString(code), "") << code;
  }
}

}  // namespace
}  // namespace runtime
