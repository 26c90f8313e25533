#include <cmath>
#include <limits>

#include "state_value.h"
#include "runtime_error.h"
#include "sulvane.h"

namespace player {
namespace {

constexpr double kSpeedFactor = 30.0;

// X x 30 x Y, formed in double (exact for any pointer position) and rounded once to single.
// A fault leaves nothing stored: the error goes up instead.
StateValue speedProduct(float x, float y) {
  const double product = double(x) * kSpeedFactor * double(y);
  if (std::isnan(product))
    throw RuntimeError(ErrorNumber::InvalidProcedureCall, "Invalid floating-point operation");
  // Beyond half an ulp past the largest single the rounding would give infinity.
  const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  if (std::isinf(product) || std::fabs(product) >= limit)
    throw RuntimeError(ErrorNumber::Overflow, "Overflow");
  return StateValue::single(static_cast<float>(product));
}

}  // namespace

void sulvane::Picture1_Click() {
  if (testEqual(nm, i16(0))) {  // entering drag mode: keep the transport state
    n1 = n;
    mm1 = mm;
    m1 = m;
  }
  nm = modulo(add(nm, i16(1)), i16(2));
  if (testEqual(nm, i16(0))) {  // leaving drag mode: the play that ran before resumes
    n = n1;
    mm = mm1;
    m = m1;
  }
}

void sulvane::Picture1_DblClick() {
  runtime_.clearSurface();
  runtime_.endProgram();
}

void sulvane::Picture1_MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& X,
                                 float& Y) {
  if (testEqual(nm, i16(0))) k = speedProduct(X, Y);
  if (testNotEqual(nm, i16(0))) {
    k = i16(10000);
    n = testGreaterOrEqual(StateValue::single(Y), yyy) ? i16(2) : i16(-2);
    yyy = StateValue::single(Y);
  }
}

}  // namespace player
