#pragma once
// A dynamically typed number as the window keeps it: unset, 16-bit integer, 32-bit integer or
// single-precision real. The truth kind lives only inside expressions (comparison results
// joined with And / Or) and is never stored in a field.

#include <cstdint>
#include <string_view>

namespace player {

enum class Kind : std::uint8_t { Unset, Int16, Int32, Single, Truth };

class StateValue {
public:
  constexpr StateValue() = default;  // unset

  static constexpr StateValue int16(std::int16_t v) { return StateValue(Kind::Int16, v); }
  static constexpr StateValue int32(std::int32_t v) { return StateValue(Kind::Int32, v); }
  static constexpr StateValue single(float v) { return StateValue(Kind::Single, v); }
  static constexpr StateValue truth(bool v) { return StateValue(Kind::Truth, v ? -1 : 0); }

  constexpr Kind kind() const { return kind_; }
  constexpr bool isUnset() const { return kind_ == Kind::Unset; }

  // The value as a number; unset reads as 0, true as -1.
  constexpr double number() const { return kind_ == Kind::Single ? double(real_) : double(whole_); }
  // Exact whole value for the integer kinds (and unset, truth); a real is not whole.
  constexpr std::int32_t whole() const { return whole_; }
  constexpr float real() const { return real_; }

  friend constexpr bool operator==(const StateValue&, const StateValue&) = default;

private:
  constexpr StateValue(Kind k, std::int32_t v) : kind_(k), whole_(v) {}
  constexpr StateValue(Kind k, float v) : kind_(k), real_(v) {}

  Kind kind_ = Kind::Unset;
  std::int32_t whole_ = 0;
  float real_ = 0.0f;
};

// A constant as the window's code writes it: a 16-bit integer.
constexpr StateValue i16(std::int16_t v) { return StateValue::int16(v); }

// Arithmetic on whole numbers (unset as 0), the only operands the window's code gives it,
// with a 16-bit integer result; a result beyond 16 bits raises the overflow error.
StateValue add(StateValue a, StateValue b);
StateValue subtract(StateValue a, StateValue b);
StateValue multiply(StateValue a, StateValue b);
// Remainder with the dividend's sign; a zero divisor raises the division-by-zero error.
StateValue modulo(StateValue a, StateValue b);

// Tests give a plain truth value; unset reads as 0.
bool testEqual(StateValue a, StateValue b);
bool testNotEqual(StateValue a, StateValue b);
bool testGreaterOrEqual(StateValue a, StateValue b);

// Comparisons give a state value of the truth kind, for And / Or.
StateValue compareEqual(StateValue a, StateValue b);
StateValue compareNotEqual(StateValue a, StateValue b);
StateValue logicalAnd(StateValue a, StateValue b);
StateValue logicalOr(StateValue a, StateValue b);

// The key's one-character string against a constant: exact equality of the characters.
bool testEqual(std::string_view a, std::string_view b);
StateValue compareEqual(std::string_view a, std::string_view b);

// Any non-zero value is true.
bool toTruth(StateValue v);
// A whole number (unset as 0) as a 32-bit integer.
std::int32_t toInt32(StateValue v);

}  // namespace player
