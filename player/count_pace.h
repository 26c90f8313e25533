#pragma once
// The pace of FrameDelay's count. The count itself lives in the window; the pace decides how
// long one pass lasts. Production passes last a fixed span on a monotonic clock, so waits are
// the same on every machine and stay in proportion to the number of passes.

#include <chrono>
#include <cstdint>

namespace player {

class CountPace {
public:
  virtual ~CountPace() = default;
  // FrameDelay, before the first pass of a count.
  virtual void begin() = 0;
  // FrameDelay, once for every pass through the count's body.
  virtual void pass() = 0;
  // FrameDelay, after the last pass, before the event pass.
  virtual void end() = 0;
};

// Keeps the processor busy: each pass lasts `span`, checked against the clock every few passes.
class FixedSpanPace final : public CountPace {
public:
  static constexpr std::chrono::nanoseconds kDefaultSpan{50};
  explicit FixedSpanPace(std::chrono::nanoseconds span = kDefaultSpan) : span_(span) {}

  void begin() override;
  void pass() override;
  void end() override;

private:
  void spinUntilDue();

  std::chrono::nanoseconds span_;
  std::chrono::steady_clock::time_point start_{};
  std::uint64_t passes_ = 0;
};

}  // namespace player
