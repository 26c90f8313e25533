#include "count_pace.h"

namespace player {
namespace {
// Reading the clock costs about as much as a few passes, so it is read once per batch.
constexpr std::uint64_t kPassesPerClockRead = 64;
}  // namespace

void FixedSpanPace::begin() {
  start_ = std::chrono::steady_clock::now();
  passes_ = 0;
}

void FixedSpanPace::pass() {
  if (++passes_ % kPassesPerClockRead == 0) spinUntilDue();
}

void FixedSpanPace::end() { spinUntilDue(); }

void FixedSpanPace::spinUntilDue() {
  const auto due = start_ + span_ * static_cast<std::int64_t>(passes_);
  while (std::chrono::steady_clock::now() < due) {
  }
}

}  // namespace player
