#include "state_value.h"
#include "sulvane.h"

namespace player {

namespace {
constexpr std::int16_t kEscape = 27;
}

void sulvane::Picture1_KeyPress(std::int16_t& KeyAscii) {
  if (KeyAscii == kEscape) {
    runtime_.clearSurface();
    runtime_.endProgram();
  }
  // The key's string is made afresh for every comparison, from the code widened with its sign.
  const auto key = [&] { return runtime_.characterString(std::int32_t{KeyAscii}); };

  if (testEqual(key(), "-")) n = i16(-1);
  if (toTruth(logicalOr(compareEqual(key(), "+"), compareEqual(key(), ",")))) n = i16(3);
  if (testEqual(key(), "/")) n = i16(-2);
  if (toTruth(logicalOr(logicalOr(compareEqual(key(), "*"), compareEqual(key(), ".")),
                        compareEqual(key(), " ")))) {
    n = i16(2);
  }
}

}  // namespace player
