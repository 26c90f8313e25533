#include "state_value.h"
#include "runtime_error.h"
#include "sulvane.h"

namespace player {

void sulvane::playbackIteration() {
  applyTransportCommand();
  showFrame();
  FrameDelay();
}

// Blocks A to F. Every test is made in every iteration; what the earlier blocks store is what
// keeps the later ones from firing.
void sulvane::applyTransportCommand() {
  if (testEqual(n, i16(-1))) {  // step back, then reverse play
    l = modulo(add(l, v1), v2);
    mm = i16(0);
    m = i16(1);
    n = i16(1);
  }
  if (testEqual(n, i16(3))) {  // step forward, then forward play
    l = modulo(add(l, i16(1)), v2);
    m = i16(0);
    mm = i16(1);
    n = i16(1);
  }
  if (testEqual(n, i16(-2))) {  // a set direction flag cancels the step: stop only
    l = modulo(add(add(add(l, v1), m), mm), v2);
    mm = i16(0);
    m = i16(0);
    n = i16(0);
  }
  if (testEqual(n, i16(2))) {
    l = modulo(subtract(subtract(add(l, i16(1)), m), mm), v2);
    mm = i16(0);
    m = i16(0);
    n = i16(0);
  }
  if (toTruth(logicalAnd(compareNotEqual(n, i16(0)), compareEqual(m, i16(0))))) {
    l = modulo(add(l, n), v2);
  }
  if (testEqual(m, i16(1))) {
    l = modulo(add(l, v1), v2);
  }
}

void sulvane::showFrame() {
  const std::int32_t index = toInt32(add(l, multiply(hl, v2)));
  if (index < 0 || index >= kFrameCount)
    throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
  runtime_.Picture1().setPicture(frames[static_cast<std::size_t>(index)]);
}

// The wait is the count itself. The counter is wide enough to pass any end without overflow,
// and a real end is compared as a real, so 1.5 gives two passes.
void sulvane::FrameDelay() {
  const StateValue end = k;
  pace_.begin();
  if (end.kind() == Kind::Single) {
    const double last = end.real();
    for (double counter = 0; counter <= last; counter += 1) pace_.pass();
  } else {
    const std::int64_t last = end.whole();
    for (std::int64_t counter = 0; counter <= last; counter += 1) pace_.pass();
  }
  pace_.end();
  runtime_.eventPass();
}

}  // namespace player
