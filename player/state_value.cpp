/*
 * Implements arithmetic, comparisons and truth tests on state values. Arithmetic widens whole
 * operands to 64 bits and computes exactly. It then narrows the result through a single check that
 * throws the overflow error outside 16 bits, so each arithmetic result is a 16-bit integer. The
 * tests compare through number(), so a single compares by its real value and unset reads as 0. The
 * compare forms wrap a test as a truth value of -1 or 0 for logicalAnd and logicalOr.
 */
#include "state_value.h"

#include <limits>

#include "runtime_error.h"

namespace player {
namespace {

// Whole operands are at most 32 bits wide, so their sums, differences and products fit in 64.
std::int64_t wide(StateValue v) { return v.whole(); }

StateValue wholeResult(std::int64_t v) {
  // For example, 32767 + 1 gives 32768, which is above the maximum and throws, while -32768 still
  // fits.
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
    throw RuntimeError(ErrorNumber::Overflow, "Overflow");
  return StateValue::int16(static_cast<std::int16_t>(v));
}

}  // namespace

StateValue add(StateValue a, StateValue b) { return wholeResult(wide(a) + wide(b)); }
StateValue subtract(StateValue a, StateValue b) { return wholeResult(wide(a) - wide(b)); }
StateValue multiply(StateValue a, StateValue b) { return wholeResult(wide(a) * wide(b)); }

StateValue modulo(StateValue a, StateValue b) {
  // Checked before the % is taken, because % by zero is undefined.
  if (b.whole() == 0) throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
  // For example, l = 16 and v1 = 17 give 33 % 18 = 15, which is one frame back.
  return wholeResult(wide(a) % wide(b));
}

bool testEqual(StateValue a, StateValue b) { return a.number() == b.number(); }
bool testNotEqual(StateValue a, StateValue b) { return a.number() != b.number(); }
bool testGreaterOrEqual(StateValue a, StateValue b) { return a.number() >= b.number(); }

StateValue compareEqual(StateValue a, StateValue b) { return StateValue::truth(testEqual(a, b)); }
StateValue compareNotEqual(StateValue a, StateValue b) {
  return StateValue::truth(testNotEqual(a, b));
}

StateValue logicalAnd(StateValue a, StateValue b) {
  return StateValue::truth(toTruth(a) && toTruth(b));
}
StateValue logicalOr(StateValue a, StateValue b) {
  return StateValue::truth(toTruth(a) || toTruth(b));
}

bool testEqual(std::string_view a, std::string_view b) { return a == b; }
StateValue compareEqual(std::string_view a, std::string_view b) {
  return StateValue::truth(a == b);
}

// A true comparison is -1, which is non-zero and so reads as true here.
bool toTruth(StateValue v) { return v.number() != 0.0; }

std::int32_t toInt32(StateValue v) { return v.whole(); }

}  // namespace player
