#pragma once
// Waiting without fixed sleeps: every wait polls a condition until a generous deadline, so a
// slow or loaded machine only makes a test slower, never wrong.

#include <chrono>
#include <thread>

namespace harness {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// True as soon as done() holds; false if it still fails when the time-out has passed.
template <class Condition>
bool pollUntil(milliseconds timeout, Condition done, std::chrono::microseconds interval = milliseconds(5)) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace harness
