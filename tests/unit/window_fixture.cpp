/*
 * Gives gtest readable printouts for StateValue and Transport, reads the window's (n, m, mm) as a
 * named transport state, and drives the window through the fake runtime. Each iterate or eventPass
 * call first queues its inputs with the runtime and only then runs the step that consumes them, so
 * inputs always land in that same pass. reach puts these pieces together: it scripts loading
 * input, runs start-up, speeds up the count, plays a fixed sequence of keys and iterations, and
 * asserts that the expected state is reached.
 */
#include "window_fixture.h"

namespace player {

// gtest finds this through argument-dependent lookup, since it shares namespace player with
// StateValue. A truth is printed through whole().
void PrintTo(const StateValue& value, std::ostream* out) {
  switch (value.kind()) {
    case Kind::Unset: *out << "unset"; return;
    case Kind::Int16: *out << "int16 " << value.whole(); return;
    case Kind::Int32: *out << "int32 " << value.whole(); return;
    case Kind::Single: *out << "single " << value.real(); return;
    case Kind::Truth: *out << "truth " << value.whole(); return;
  }
}

}  // namespace player

namespace unit {

// ASSERT_EQ on Transport uses this for its message. The return after the switch covers values
// outside the enumerators.
std::ostream& operator<<(std::ostream& out, Transport transport) {
  switch (transport) {
    case Transport::StartPlay: return out << "start play";
    case Transport::ForwardPlay: return out << "forward play";
    case Transport::ReversePlay: return out << "reverse play";
    case Transport::Hold: return out << "hold";
    case Transport::EmptyHold: return out << "empty hold";
    case Transport::Other: return out << "no settled state";
  }
  return out;
}

// Each pattern must match all three fields exactly, kind included, so a field holding i32(1) falls
// through to Other.
Transport transportOf(const player::WindowState& state) {
  const auto is = [&](StateValue n, StateValue m, StateValue mm) {
    return state.n == n && state.m == m && state.mm == mm;
  };
  if (is(i16(1), unset, unset)) return Transport::StartPlay;
  if (is(i16(1), i16(0), i16(1))) return Transport::ForwardPlay;
  if (is(i16(1), i16(1), i16(0))) return Transport::ReversePlay;
  if (is(i16(0), i16(0), i16(0))) return Transport::Hold;
  if (is(unset, unset, unset)) return Transport::EmptyHold;
  return Transport::Other;
}

void WindowTest::iterate(std::vector<fake::Input> duringPass) {
  runtime.scriptNextPass(std::move(duringPass));
  window.playbackIteration();
}

void WindowTest::iterate(int times) {
  for (int i = 0; i < times; ++i) window.playbackIteration();
}

void WindowTest::eventPass(std::vector<fake::Input> inputs) {
  runtime.scriptNextPass(std::move(inputs));
  runtime.eventPass();
}

// The EmptyHold click has to be scripted before startUp because it is raised during loading.
void WindowTest::reach(Transport state) {
  using fake::Key;
  if (state == Transport::EmptyHold) runtime.script(1, {fake::Click{}});
  window.startUp();
  shortenCount();
  switch (state) {
    case Transport::StartPlay: iterate(5); break;
    case Transport::ForwardPlay:
      iterate(4);
      iterate({Key{'+'}});
      iterate(2);
      break;
    case Transport::ReversePlay:
      iterate(8);
      iterate({Key{'-'}});
      iterate(2);
      break;
    case Transport::Hold:
      iterate(4);
      iterate({Key{'.'}});
      iterate(2);
      break;
    case Transport::EmptyHold:
      iterate({fake::Click{}});
      iterate(2);
      break;
    // With no iterations, the assert below demands that start-up alone leaves the window
    // unsettled.
    case Transport::Other: break;
  }
  // This assert fails inside a void helper, so it returns only from reach. The caller goes on
  // unless it checks for a fatal failure.
  ASSERT_EQ(transportOf(window), state);
}

}  // namespace unit
