// Start-up: the frame table filled in order with one event pass after each further entry,
// frame 0 shown at once, the start values given last, and what input during loading leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_fixture.h"

namespace unit {
namespace {

using fake::Click;
using fake::DoubleClick;
using fake::Key;
using fake::Move;
using fake::ProgramEnded;

class StartUp : public WindowTest {
protected:
  // Counts the frame-table entries that hold a picture.
  int framesFilled() const {
    int filled = 0;
    for (const auto& entry : window.frames) filled += entry != nullptr;
    return filled;
  }
};

TEST_F(StartUp, ShowsFrame0ThenMakesOnePassAfterEachOfEntries1To17) {
  std::vector<std::string> seen;
  // Records, at each event pass, how many entries are filled, whether the entry with that pass's
  // number is set, and whether the start values exist yet.
  runtime.onEventPass = [&](int pass) {
    const auto index = static_cast<std::size_t>(pass);
    seen.push_back("pass " + std::to_string(pass) + ": " + std::to_string(framesFilled()) +
                   " filled, entry " + std::to_string(pass) +
                   (window.frames[index] ? " set" : " empty") +
                   (window.v2.isUnset() ? "" : ", start values already given"));
  };
  window.startUp();

  std::vector<std::string> expected;
  // At pass p, entries 0 to p are filled, so p + 1 entries. v2 is still unset, because the start
  // values are given after the last pass.
  for (int pass = 1; pass <= 17; ++pass) {
    expected.push_back("pass " + std::to_string(pass) + ": " + std::to_string(pass + 1) +
                       " filled, entry " + std::to_string(pass) + " set");
  }
  EXPECT_EQ(seen, expected);

  // Frame 0 is put before the first pass and before any later entry is loaded.
  std::vector<std::string> journal{"put 0"};
  for (int pass = 1; pass <= 17; ++pass) journal.push_back("pass " + std::to_string(pass));
  EXPECT_EQ(runtime.journal().entries(), journal);
}

TEST_F(StartUp, EachEntryIsTheVeryPictureItsImageControlHolds) {
  window.startUp();
  for (int i = 0; i < player::kFrameCount; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    // The comparison is by address: each entry must be the runtime's own picture, not a copy.
    EXPECT_EQ(window.frames[static_cast<std::size_t>(i)].get(), &runtime.pictureOf(i));
  }
}

TEST_F(StartUp, GivesTheStartValuesAndTheLoopShowsFrame1FirstAndFrame0Eighteenth) {
  window.startUp();
  EXPECT_EQ(window.n, i16(1));
  EXPECT_EQ(window.k, StateValue::int32(1000000));
  EXPECT_EQ(window.hl, i16(0));
  EXPECT_EQ(window.updo, i16(1));
  EXPECT_EQ(window.v1, i16(17));
  EXPECT_EQ(window.v2, i16(18));
  EXPECT_TRUE(window.l.isUnset());
  EXPECT_EQ(transportOf(window), Transport::StartPlay);

  shortenCount();
  runtime.forgetHistory();
  // With l unset, the loop shows 1 to 17, wraps to 0 on the eighteenth iteration and reaches 1
  // again on the nineteenth.
  iterate(19);
  std::vector<int> frames;
  for (const auto& put : runtime.puts()) frames.push_back(put.frame);
  EXPECT_EQ(frames,
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 1}));
}

TEST_F(StartUp, EscDuringLoadingEndsAtOnceWithLaterEntriesEmpty) {
  // ESC is read in pass 5, so entries 0 to 5 are filled. The '+' after it is never raised.
  runtime.script(5, {Key{27}, Key{'+'}});
  EXPECT_THROW(window.startUp(), ProgramEnded);
  EXPECT_EQ(framesFilled(), 6);
  EXPECT_EQ(runtime.eventPasses(), 5);
  EXPECT_EQ(runtime.inputsRaised(), 1);
  const auto& journal = runtime.journal().entries();
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[journal.size() - 2], "clear");
  EXPECT_EQ(journal.back(), "end");
  // n and v2 stay unset because the start values are given only after loading.
  EXPECT_TRUE(window.n.isUnset());
  EXPECT_TRUE(window.v2.isUnset());
}

TEST_F(StartUp, DoubleClickDuringLoadingClicksThenEnds) {
  // The Click half of the double-click toggles nm to 1 before the clear and the end.
  runtime.script(9, {DoubleClick{}});
  EXPECT_THROW(window.startUp(), ProgramEnded);
  EXPECT_EQ(framesFilled(), 10);
  EXPECT_EQ(window.nm, i16(1));
  EXPECT_EQ(runtime.clears(), 1);
  EXPECT_EQ(runtime.journal().entries().back(), "end");
}

struct LoadingCase {
  const char* name;
  int pass;
  std::vector<fake::Input> inputs;
  StateValue nm;
  StateValue n1;
  StateValue yyy;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const LoadingCase& c, std::ostream* out) { *out << c.name; }

class InputDuringLoading : public StartUp, public ::testing::WithParamInterface<LoadingCase> {};

// Whatever came in during loading, play begins in start play with the start values; only the
// pointer mode, the saved copies and yyy keep what the loading passes left.
TEST_P(InputDuringLoading, LeavesStartPlayWithOnlyModeCopiesAndYyy) {
  // Each case scripts its inputs into one loading pass, then checks the state after start-up.
  const LoadingCase& c = GetParam();
  runtime.script(c.pass, c.inputs);
  window.startUp();
  EXPECT_EQ(transportOf(window), Transport::StartPlay);
  // k must hold the start value even after a speed move during loading, because the start values
  // are given last.
  EXPECT_EQ(window.k, StateValue::int32(1000000));
  EXPECT_EQ(window.nm, c.nm);
  EXPECT_EQ(window.n1, c.n1);
  EXPECT_TRUE(window.mm1.isUnset());
  EXPECT_TRUE(window.m1.isUnset());
  EXPECT_EQ(window.yyy, c.yyy);
  shortenCount();
  iterate();
  EXPECT_EQ(shown(), 1);
}

// clang-format off
const LoadingCase kLoadingCases[] = {
    {"minus", 1, {Key{'-'}}, unset, unset, unset},
    {"plus", 17, {Key{'+'}}, unset, unset, unset},
    {"comma", 2, {Key{','}}, unset, unset, unset},
    {"slash", 3, {Key{'/'}}, unset, unset, unset},
    {"star", 4, {Key{'*'}}, unset, unset, unset},
    {"dot", 5, {Key{'.'}}, unset, unset, unset},
    {"space", 6, {Key{' '}}, unset, unset, unset},
    {"letter", 7, {Key{'a'}}, unset, unset, unset},
    {"speed_move", 8, {Move{3.0f, 4.0f}}, unset, unset, unset},
    {"click", 9, {Click{}}, i16(1), unset, unset},
    {"key_then_click", 10, {Key{'+'}, Click{}}, i16(1), i16(3), unset},
    {"click_then_move", 11, {Click{}, Move{4.0f, 12.5f}}, i16(1), unset, StateValue::single(12.5f)},
    {"two_clicks", 12, {Click{}, Click{}}, i16(0), unset, unset},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, InputDuringLoading, ::testing::ValuesIn(kLoadingCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A click during loading enters drag mode and saves n1 while n is still unset.
TEST_F(StartUp, OneClickDuringLoadingThenAClickAfterLeavesAnEmptyHold) {
  runtime.script(4, {Click{}});
  window.startUp();
  shortenCount();
  iterate();
  ASSERT_EQ(shown(), 1);
  // This iteration shows 2. Its move stores 2, which in start play steps to 3 and then holds.
  iterate({Move{3.0f, 5.0f}});  // first drag move: against unset yyy, a step forward
  EXPECT_EQ(window.k, i16(10000));
  shortenCount();
  iterate();
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(transportOf(window), Transport::Hold);

  // Leaving drag mode restores the saved unset n, m and mm, which is an empty hold. It puts frame
  // 3 again each iteration.
  iterate({Click{}});
  EXPECT_EQ(transportOf(window), Transport::EmptyHold);
  runtime.forgetHistory();
  iterate(3);
  for (const auto& put : runtime.puts()) {
    EXPECT_EQ(put.frame, 3);
    EXPECT_TRUE(put.samePictureAgain);
  }
  // '.' stores 2, which in an empty hold steps one forward to 4.
  iterate({Key{'.'}});
  iterate();
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(transportOf(window), Transport::Hold);
}

TEST_F(StartUp, ClickAndMoveDuringLoadingLeaveYyyAsTheFirstDragReference) {
  runtime.script(2, {Click{}});
  runtime.script(6, {Move{4.0f, 12.5f}});
  window.startUp();
  shortenCount();
  // yyy is 12.5 from loading, and the move at 10 is above it, so -2 is stored. Start play from 1
  // steps one back to 0 and holds.
  iterate({Move{4.0f, 10.0f}});  // above the loading move: a step back
  ASSERT_EQ(shown(), 1);
  EXPECT_EQ(window.n, i16(-2));
  shortenCount();
  iterate();
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(transportOf(window), Transport::Hold);
}

TEST_F(StartUp, AKeyThenAClickDuringLoadingRestoreThatCommandLater) {
  // The Click saves the 3 that '+' stored, so n1 is 3 and drag mode is on.
  runtime.script(3, {Key{'+'}, Click{}});
  window.startUp();
  shortenCount();
  iterate();
  // This iteration shows 2. The Click leaves drag mode and restores n 3, which then moves two
  // frames forward, from 2 to 4, in forward play.
  iterate({Click{}});
  ASSERT_EQ(shown(), 2);
  EXPECT_EQ(window.n, i16(3));
  iterate();
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(transportOf(window), Transport::ForwardPlay);
}

}  // namespace
}  // namespace unit
