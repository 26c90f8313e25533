#pragma once
// Constants as the window's code writes them: 16-bit integers unless said otherwise.

#include <cstdint>

#include "state_value.h"

namespace player {

constexpr StateValue i16(std::int16_t v) { return StateValue::int16(v); }

}  // namespace player
