#include "state_value.h"

#include <cmath>
#include <limits>

#include "runtime_error.h"

namespace player {
namespace {

bool isReal(StateValue v) { return v.kind() == Kind::Single; }

StateValue wholeResult(std::int64_t v) {
  if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max())
    return StateValue::int16(static_cast<std::int16_t>(v));
  if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
    return StateValue::int32(static_cast<std::int32_t>(v));
  throw RuntimeError(ErrorNumber::Overflow, "Overflow");
}

StateValue realResult(double v) {
  if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
    throw RuntimeError(ErrorNumber::Overflow, "Overflow");
  return StateValue::single(static_cast<float>(v));
}

std::int64_t wide(StateValue v) { return v.whole(); }

}  // namespace

StateValue add(StateValue a, StateValue b) {
  if (isReal(a) || isReal(b)) return realResult(a.number() + b.number());
  return wholeResult(wide(a) + wide(b));
}

StateValue subtract(StateValue a, StateValue b) {
  if (isReal(a) || isReal(b)) return realResult(a.number() - b.number());
  return wholeResult(wide(a) - wide(b));
}

StateValue multiply(StateValue a, StateValue b) {
  if (isReal(a) || isReal(b)) return realResult(a.number() * b.number());
  return wholeResult(wide(a) * wide(b));
}

StateValue modulo(StateValue a, StateValue b) {
  const std::int64_t dividend = toInt32(a);
  const std::int64_t divisor = toInt32(b);
  if (divisor == 0) throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
  return wholeResult(dividend % divisor);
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

bool toTruth(StateValue v) { return v.number() != 0.0; }

std::int32_t toInt32(StateValue v) {
  if (!isReal(v)) return v.whole();
  const double rounded = std::nearbyint(double(v.real()));
  if (!(rounded >= double(std::numeric_limits<std::int32_t>::min()) &&
        rounded <= double(std::numeric_limits<std::int32_t>::max())))
    throw RuntimeError(ErrorNumber::Overflow, "Overflow");
  return static_cast<std::int32_t>(rounded);
}

}  // namespace player
