// FrameDelay: the number of passes through the count for each kind of k, and exactly one
// event pass after every count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_fixture.h"

namespace unit {
namespace {

// Each case pairs a start value for k with the count that FrameDelay should reach for it. In the
// table a whole or real k counts to k plus one, with 0.5 reaching 1 and 1.5 reaching 2, and a
// negative k counts to 0.
struct DelayCase {
  const char* what;
  StateValue k;
  std::uint64_t passes;
};

using FrameDelay = WindowTest;

TEST_F(FrameDelay, CountsFromZeroToKThenMakesOneEventPass) {
  const DelayCase cases[] = {
      {"0", i16(0), 1},
      {"real 0", StateValue::single(0.0f), 1},
      {"real 0.5", StateValue::single(0.5f), 1},
      {"real 1.5", StateValue::single(1.5f), 2},
      {"real 30", StateValue::single(30.0f), 31},
      {"bottom-right product", StateValue::single(13324.7744f), 13325},
      {"small negative real", StateValue::single(-0.25f), 0},
      {"negative real", StateValue::single(-150.0f), 0},
      {"drag-mode 10000", i16(10000), 10001},
      {"start value 1000000, past any 16-bit counter", StateValue::int32(1000000), 1000001},
  };
  // The pass number keeps rising across forgetHistory, which clears only the journal. So the first
  // case expects "pass 1", the second "pass 2", and so on.
  int passes = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    runtime.forgetHistory();
    window.k = c.k;
    window.FrameDelay();
    // ASSERT rather than EXPECT, because back() on an empty list of counts would be undefined.
    ASSERT_FALSE(pace.counts().empty());
    EXPECT_EQ(pace.counts().back(), c.passes);
    EXPECT_EQ(runtime.journal().entries(),
              (std::vector<std::string>{"count " + std::to_string(c.passes),
                                        "pass " + std::to_string(++passes)}));
    // FrameDelay reads k but must leave it exactly as it was, kind included.
    EXPECT_EQ(window.k, c.k);
  }
}

// The move arrives in the event pass after the first count, so that count still uses k = 5 and
// reaches 6. Only the second count sees 0.5 × 30 × 2 = 30 and reaches 31.
TEST_F(FrameDelay, AMoveInTheEventPassReachesOnlyTheNextCount) {
  window.k = i16(5);
  runtime.scriptNextPass({fake::Move{0.5f, 2.0f}});
  window.FrameDelay();
  window.FrameDelay();
  EXPECT_EQ(pace.counts(), (std::vector<std::uint64_t>{6, 31}));
}

// Start-up makes 17 event passes, so the first iteration's pass is number 18. The count after
// shortenCount is 1 rather than the start value's 1000001.
TEST_F(FrameDelay, EachIterationPutsThenCountsThenMakesOnePass) {
  window.startUp();
  runtime.forgetHistory();
  iterate();
  shortenCount();
  iterate();
  EXPECT_EQ(runtime.journal().entries(),
            (std::vector<std::string>{"put 1", "count 1000001", "pass 18", "put 2", "count 1",
                                      "pass 19"}));
}

}  // namespace
}  // namespace unit
