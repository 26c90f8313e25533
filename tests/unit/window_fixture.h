#pragma once
// The window wired to the fake runtime, driven one loop iteration at a time, and the names of
// the transport states it can be in between iterations.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "fake_runtime.h"
#include "sulvane.h"

namespace player {
// Readable failure messages for state values: kind and value.
void PrintTo(const StateValue& value, std::ostream* out);
}  // namespace player

namespace unit {

using player::StateValue;

inline StateValue i16(int v) { return StateValue::int16(static_cast<std::int16_t>(v)); }
inline const StateValue unset{};

enum class Transport { StartPlay, ForwardPlay, ReversePlay, Hold, EmptyHold, Other };
inline constexpr std::array kSettledStates{Transport::StartPlay, Transport::ForwardPlay,
                                           Transport::ReversePlay, Transport::Hold,
                                           Transport::EmptyHold};
std::ostream& operator<<(std::ostream& out, Transport transport);

// The settled state that (n, m, mm) spell, kinds included; Other for anything else.
Transport transportOf(const player::WindowState& state);

class WindowTest : public ::testing::Test {
protected:
  WindowTest() { runtime.attach(window); }

  // One loop iteration, with `duringPass` raised in the event pass at its end.
  void iterate(std::vector<fake::Input> duringPass = {});
  void iterate(int times);
  // One event pass outside the loop, raising `inputs`.
  void eventPass(std::vector<fake::Input> inputs);
  int shown() const { return runtime.lastFrameShown(); }
  // Frames from `from` forward to the frame shown now, 0 to 17.
  int movedSince(int from) const { return ((shown() - from) % 18 + 18) % 18; }
  // How long the count lasts plays no part in what the loop and the handlers do; a short one
  // keeps tests that run many iterations quick.
  void shortenCount() { window.k = i16(0); }

  // Start-up, then the inputs and iterations that settle the transport in `state`, counting
  // fast. Empty hold needs a click during loading.
  void reach(Transport state);

  fake::FakeRuntime runtime;
  fake::CountingPace pace{runtime.journal()};
  player::sulvane window{runtime, pace};
};

}  // namespace unit
