// Random input, seeded, against the loop's invariants at the top of every iteration: key,
// click and move batches during loading and play, with positions inside, just outside and far
// outside Picture1. No ESC and no double-click, so the program never ends.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace unit {
namespace {

using player::Kind;

// 20 runs of 10000 iterations, each run with a new window.
constexpr int kRuns = 20;
constexpr int kIterationsPerRun = 10000;

// A single mt19937 seeded once, so every run's inputs can be repeated exactly from the seed.
class RandomInput {
public:
  explicit RandomInput(std::uint32_t seed) : random_(seed) {}

  std::vector<fake::Input> batch() {
    std::vector<fake::Input> inputs;
    // A batch holds 0 to 4 inputs, with weights 40, 30, 15, 10 and 5.
    const int size = batchSize_(random_);
    for (int i = 0; i < size; ++i) inputs.push_back(input());
    return inputs;
  }

private:
  fake::Input input() {
    // 40 in 100 inputs are keys, 15 are clicks and 45 are moves.
    const int what = uniform(0, 99);
    if (what < 40) return fake::Key{kKeys[static_cast<std::size_t>(uniform(0, kKeyCount - 1))]};
    if (what < 55) return fake::Click{};
    return move();
  }

  fake::Move move() {
    switch (uniform(0, 2)) {
      // Case 0 stays within the area up to the bottom-right corner used in the pointer tests. Case
      // 1 reaches 3 units beyond it on each side. Far positions have a magnitude of 1e3 to 1e5,
      // with either sign.
      case 0: return {real(0.0f, 14.88282f), real(0.0f, 29.84375f)};
      case 1: return {real(-3.0f, 18.0f), real(-3.0f, 33.0f)};
      default: return {far(), far()};
    }
  }

  float far() { return (uniform(0, 1) ? 1.0f : -1.0f) * real(1e3f, 1e5f); }
  int uniform(int low, int high) { return std::uniform_int_distribution<int>{low, high}(random_); }
  float real(float low, float high) {
    return std::uniform_real_distribution<float>{low, high}(random_);
  }

  // The seven command characters plus other codes. There is no 27, though 256 + 27 shares its low
  // byte, so the program never ends.
  static constexpr std::int16_t kKeys[] = {'-', '+', ',', '/', '*', '.', ' ',
                                           'a', '0', 13,  200, -5,  300, 256 + 27};
  static constexpr int kKeyCount = static_cast<int>(std::size(kKeys));
  std::mt19937 random_;
  std::discrete_distribution<int> batchSize_{40, 30, 15, 10, 5};
};

// Unset, 0 or 1: the values m, mm and nm may hold.
bool isFlag(StateValue v) { return v.isUnset() || v == i16(0) || v == i16(1); }

// Empty when the invariants hold at the top of an iteration, else what broke.
std::string brokenInvariant(const player::WindowState& s, bool loopStarted) {
  // l may be unset only before the first iteration. After that it is a 16-bit frame from 0 to 17.
  const bool lOk = s.l.kind() == Kind::Int16 ? s.l.whole() >= 0 && s.l.whole() <= 17
                                             : s.l.isUnset() && !loopStarted;
  if (!lOk) return "l out of range";
  if (s.v1 != i16(17) || s.v2 != i16(18) || s.hl != i16(0)) return "v1, v2 or hl changed";
  if (!isFlag(s.m) || !isFlag(s.mm)) return "direction flag neither unset, 0 nor 1";
  if (s.m == i16(1) && s.mm == i16(1)) return "both direction flags 1";
  const bool flagsUnset = s.m.isUnset() && s.mm.isUnset();
  const bool flagsZero = s.m == i16(0) && s.mm == i16(0);
  const bool oneFlag = (s.m == i16(1) && s.mm == i16(0)) || (s.m == i16(0) && s.mm == i16(1));
  // A pending command is one of -1, 3, -2 or 2, allowed with any valid flags. n 1 needs play flags
  // or none, n 0 needs both flags 0, and an unset n needs both flags unset.
  const bool pending = s.n == i16(-1) || s.n == i16(3) || s.n == i16(-2) || s.n == i16(2);
  const bool allowed = (pending && (flagsUnset || flagsZero || oneFlag)) ||
                       (s.n == i16(1) && (flagsUnset || oneFlag)) || (s.n == i16(0) && flagsZero) ||
                       (s.n.isUnset() && flagsUnset);
  if (!allowed) return "(n, m, mm) outside the allowed set";
  if (!isFlag(s.nm)) return "nm neither unset, 0 nor 1";
  if (!s.yyy.isUnset() && s.yyy.kind() != Kind::Single) return "yyy not a real";
  return {};
}

std::string describe(const player::WindowState& s) {
  std::ostringstream out;
  const auto field = [&](const char* name, StateValue v) {
    out << name << '=';
    player::PrintTo(v, &out);
    out << ' ';
  };
  field("l", s.l);
  field("n", s.n);
  field("m", s.m);
  field("mm", s.mm);
  field("nm", s.nm);
  field("k", s.k);
  field("yyy", s.yyy);
  return out.str();
}

struct Window {
  // The members are built in declaration order, so runtime and pace exist before window takes
  // references to them. attach runs only once the window is built.
  Window() { runtime.attach(window); }
  fake::FakeRuntime runtime;
  fake::CountingPace pace{runtime.journal()};
  player::sulvane window{runtime, pace};
};

TEST(Soak, RandomInputKeepsTheLoopInvariants) {
  // Seeded once for the whole test, so each run draws different but repeatable inputs.
  RandomInput random(20240611);
  for (int run = 0; run < kRuns; ++run) {
    auto w = std::make_unique<Window>();
    // Inputs are also scripted for the 17 loading passes, so the loop starts from whatever loading
    // left.
    for (int pass = 1; pass <= 17; ++pass) w->runtime.script(pass, random.batch());
    w->window.startUp();
    // k is set to 0 after start-up, replacing the start value so the first count is short.
    w->window.k = i16(0);
    for (int i = 0; i < kIterationsPerRun; ++i) {
      const std::string broken = brokenInvariant(w->window, i > 0);
      ASSERT_EQ(broken, "") << "run " << run << ", iteration " << i << ": " << describe(w->window);
      w->runtime.scriptNextPass(random.batch());
      w->window.playbackIteration();
      // The frame put must be the l just set.
      ASSERT_EQ(w->runtime.lastFrameShown(), w->window.l.whole())
          << "run " << run << ", iteration " << i;
      const StateValue k = w->window.k;
      // Any floating-point fault would have raised an error, so k must stay a 16-bit or 32-bit
      // whole number or a finite real.
      ASSERT_TRUE(k.kind() == Kind::Int16 || k.kind() == Kind::Int32 ||
                  (k.kind() == Kind::Single && std::isfinite(k.real())))
          << describe(w->window);
      // The count's length plays no part in the transport; far-outside products would make
      // the soak take hours. Likewise for the start value, after start-up above.
      w->window.k = i16(0);
      // Clears the recorded puts and journal, so memory does not grow over 10000 iterations.
      w->runtime.forgetHistory();
    }
    EXPECT_EQ(w->runtime.argumentsChanged(), 0);
    // No input sets these fields, so after 10000 iterations each must still be unset.
    for (const StateValue* never :
         {&w->window.nn, &w->window.st, &w->window.ke, &w->window.ke1, &w->window.nmm}) {
      EXPECT_TRUE(never->isUnset());
    }
  }
}

}  // namespace
}  // namespace unit
