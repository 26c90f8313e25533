// State values and their operations, on the operands that reach them, and the kinds the
// window's fields take.

#include "state_value.h"

#include <gtest/gtest.h>

#include <optional>

#include "runtime_error.h"
#include "window_fixture.h"

namespace unit {
namespace {

using player::Kind;

// Short factories that keep the case tables readable; i16 and unset come from the fixture header.
StateValue i32(int v) { return StateValue::int32(v); }
StateValue real(float v) { return StateValue::single(v); }
StateValue truth(bool v) { return StateValue::truth(v); }

// The loop checks kind, number and truth one by one, so a result with the right number but the
// wrong kind still fails.
struct ValueCase {
  const char* what;
  StateValue result;
  StateValue expected;
};

// Unset acts as zero with an Int16 result, so "unset + 1" gives i16(1). The largest sum is 17 + 17
// + 1 = 35, and 35 mod 18 = 17.
TEST(StateValue, OperationsGiveTheValueAndKindExpected) {
  using namespace player;
  const ValueCase cases[] = {
      {"unset + 1", add(unset, i16(1)), i16(1)},
      {"unset l + v1", add(unset, i16(17)), i16(17)},
      {"l + unset m", add(i16(5), unset), i16(5)},
      {"largest sum: 17 + 17 + 1", add(add(i16(17), i16(17)), i16(1)), i16(35)},
      {"l + 1 - unset - unset", subtract(subtract(add(i16(3), i16(1)), unset), unset), i16(4)},
      {"smallest difference: 0 + 1 - 1 - 0",
       subtract(subtract(add(i16(0), i16(1)), i16(1)), i16(0)), i16(0)},
      {"hl * v2", multiply(i16(0), i16(18)), i16(0)},
      {"unset * v2", multiply(unset, i16(18)), i16(0)},
      {"35 mod 18", modulo(i16(35), i16(18)), i16(17)},
      {"18 mod 18", modulo(i16(18), i16(18)), i16(0)},
      {"0 mod 18", modulo(i16(0), i16(18)), i16(0)},
      {"unset nm + 1 mod 2", modulo(add(unset, i16(1)), i16(2)), i16(1)},
      {"nm 1 + 1 mod 2", modulo(add(i16(1), i16(1)), i16(2)), i16(0)},
      {"unset = 0", compareEqual(unset, i16(0)), truth(true)},
      {"unset = 1", compareEqual(unset, i16(1)), truth(false)},
      {"unset <> 0", compareNotEqual(unset, i16(0)), truth(false)},
      {"1 <> 0", compareNotEqual(i16(1), i16(0)), truth(true)},
      {"true And false", logicalAnd(truth(true), truth(false)), truth(false)},
      {"true And true", logicalAnd(truth(true), truth(true)), truth(true)},
      {"false Or true", logicalOr(truth(false), truth(true)), truth(true)},
      {"false Or false", logicalOr(truth(false), truth(false)), truth(false)},
  };
  // One test runs every row, so the trace names the failing case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result.kind(), c.expected.kind());
    EXPECT_EQ(c.result.number(), c.expected.number());
    EXPECT_EQ(player::toTruth(c.result), player::toTruth(c.expected));
  }
}

// The test* functions and toTruth return plain bools, not StateValues, so these cases compare
// bools.
struct TestCase {
  const char* what;
  bool result;
  bool expected;
};

// The -0.001 case shows that unset is read as 0 against a single too, not just against an int16.
TEST(StateValue, TestsReadUnsetAsZero) {
  using namespace player;
  const TestCase cases[] = {
      {"unset = 0", testEqual(unset, i16(0)), true},
      {"unset = 1", testEqual(unset, i16(1)), false},
      {"unset = -1", testEqual(unset, i16(-1)), false},
      {"-2 = -2", testEqual(i16(-2), i16(-2)), true},
      {"2 = -2", testEqual(i16(2), i16(-2)), false},
      {"unset <> 0", testNotEqual(unset, i16(0)), false},
      {"1 <> 0", testNotEqual(i16(1), i16(0)), true},
      {"0 >= unset", testGreaterOrEqual(real(0.0f), unset), true},
      {"-0.001 >= unset", testGreaterOrEqual(real(-0.001f), unset), false},
      {"level: 5.5 >= 5.5", testGreaterOrEqual(real(5.5f), real(5.5f)), true},
      {"up: 5.49 >= 5.5", testGreaterOrEqual(real(5.49f), real(5.5f)), false},
      {"down: -1 >= -2", testGreaterOrEqual(real(-1.0f), real(-2.0f)), true},
      {"truth of true", toTruth(truth(true)), true},
      {"truth of false", toTruth(truth(false)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result, c.expected);
  }
}

// The 1000000 case shows that an Int32 goes through without being cut to 16 bits.
TEST(StateValue, ConversionToInt32KeepsTheWholeNumber) {
  EXPECT_EQ(player::toInt32(unset), 0);
  EXPECT_EQ(player::toInt32(i16(17)), 17);
  EXPECT_EQ(player::toInt32(i32(1000000)), 1000000);
}

// No operand the window's code gives reaches these; they guard the 16-bit result and the
// remainder against a bad operand.
TEST(StateValue, ArithmeticBeyondSixteenBitsOrByZeroRaisesTheError) {
  using namespace player;
  // A function pointer lets one loop drive all four operations.
  struct ErrorCase {
    const char* what;
    StateValue (*operation)(StateValue, StateValue);
    StateValue a;
    StateValue b;
    std::optional<ErrorNumber> expected;  // empty: no error
  };
  // 32767 + 1 and -32768 - 1 step just past the int16 range. 1000000 mod 18 is 10, which fits, so
  // no error is raised. An unset divisor reads as 0.
  const ErrorCase cases[] = {
      {"32767 + 1", add, i16(32767), i16(1), ErrorNumber::Overflow},
      {"-32768 - 1", subtract, i16(-32768), i16(1), ErrorNumber::Overflow},
      {"1000000 * 18", multiply, i32(1000000), i16(18), ErrorNumber::Overflow},
      {"1000000 mod 18", modulo, i32(1000000), i16(18), std::nullopt},
      {"5 mod unset", modulo, i16(5), unset, ErrorNumber::DivisionByZero},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // raised stays empty unless a RuntimeError is caught. Any other exception escapes and gtest
    // reports it as a failure.
    std::optional<ErrorNumber> raised;
    try {
      c.operation(c.a, c.b);
    } catch (const RuntimeError& e) {
      raised = e.number();
    }
    EXPECT_EQ(raised, c.expected);
  }
}

class WindowStateKinds : public WindowTest {};

// The inputs are scripted before startUp, so they arrive while it runs.
TEST_F(WindowStateKinds, StartValuesHaveTheirKindsAndUnusedFieldsStayUnset) {
  runtime.script(3, {fake::Key{'+'}, fake::Click{}, fake::Move{2.0f, 3.0f}, fake::Click{}});
  window.startUp();
  // StateValue equality includes the kind, so i16(1) and i32(1) do not match here.
  EXPECT_EQ(window.n, i16(1));
  EXPECT_EQ(window.k, i32(1000000));
  EXPECT_EQ(window.hl, i16(0));
  EXPECT_EQ(window.updo, i16(1));
  EXPECT_EQ(window.v1, i16(17));
  EXPECT_EQ(window.v2, i16(18));
  // Without this, the iterations that follow would run the full count.
  shortenCount();
  iterate({fake::Key{'-'}, fake::Click{}, fake::Move{1.0f, 4.0f}, fake::Click{},
           fake::Move{1.0f, 1.0f}});
  iterate(3);
  // These fields are still unset after every input above.
  for (const StateValue* never : {&window.nn, &window.st, &window.ke, &window.ke1, &window.nmm}) {
    EXPECT_TRUE(never->isUnset());
  }
  EXPECT_EQ(window.updo, i16(1));
}

// k keeps no fixed kind: it begins as Int32, then takes Single, Int16 and Single again as the
// moves and clicks store new values.
TEST_F(WindowStateKinds, KTakesTheKindOfWhatWasStoredLast) {
  window.startUp();
  EXPECT_EQ(window.k.kind(), Kind::Int32);
  iterate({fake::Move{0.5f, 2.0f}});
  EXPECT_EQ(window.k, real(30.0f));
  iterate({fake::Click{}, fake::Move{0.5f, 2.0f}});
  EXPECT_EQ(window.k, i16(10000));
  iterate({fake::Click{}, fake::Move{0.25f, 2.0f}});
  EXPECT_EQ(window.k, real(15.0f));
}

TEST_F(WindowStateKinds, ACopyCarriesTheKindAndACopyOfUnsetIsUnset) {
  // A click during loading copies the still unset transport fields.
  runtime.script(2, {fake::Click{}});
  window.startUp();
  // The loading click copied fields that were still unset, and the copies are unset too.
  EXPECT_TRUE(window.n1.isUnset());
  EXPECT_TRUE(window.mm1.isUnset());
  EXPECT_TRUE(window.m1.isUnset());
  shortenCount();
  // Copying back leaves n, m and mm all unset, which transportOf reads as EmptyHold.
  iterate({fake::Click{}});
  EXPECT_TRUE(window.n.isUnset());
  EXPECT_TRUE(window.mm.isUnset());
  EXPECT_TRUE(window.m.isUnset());

  iterate({fake::Key{'+'}});
  iterate();
  // ASSERT rather than EXPECT, because the next checks only mean something in forward play, (1, 0,
  // 1).
  ASSERT_EQ(transportOf(window), Transport::ForwardPlay);
  // This click copies the settled values, so the copies take Int16 kind.
  iterate({fake::Click{}});
  EXPECT_EQ(window.n1, i16(1));
  EXPECT_EQ(window.mm1, i16(1));
  EXPECT_EQ(window.m1, i16(0));
}

}  // namespace
}  // namespace unit
