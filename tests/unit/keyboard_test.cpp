// KeyPress: every key from every transport state, ESC, several keys in one pass, and codes
// outside the 8-bit range.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "window_fixture.h"

namespace unit {
namespace {

using fake::Key;
using fake::ProgramEnded;

constexpr std::size_t kColumns = kSettledStates.size();

// Frames moved by the iteration that follows the key, per state in the order of kSettledStates, and
// the state after it; none for keys that store no command, which leave the state as it was.
struct KeyEffect {
  std::array<int, kColumns> move;
  std::optional<Transport> after;
};

const KeyEffect kReverse{{-2, -2, -2, -2, -2}, Transport::ReversePlay};
const KeyEffect kForward{{2, 2, 2, 2, 2}, Transport::ForwardPlay};
const KeyEffect kStopOrBack{{-1, 0, 0, -1, -1}, Transport::Hold};
const KeyEffect kStopOrForward{{1, 0, 0, 1, 1}, Transport::Hold};
const KeyEffect kIgnored{{1, 1, -1, 0, 0}, std::nullopt};

const KeyEffect& effectOf(std::int16_t code) {
  switch (code) {
    case '-': return kReverse;
    case '+':
    case ',': return kForward;
    case '/': return kStopOrBack;
    case '*':
    case '.':
    case ' ': return kStopOrForward;
    default: return kIgnored;
  }
}

const std::int16_t kKeys[] = {
    '-', '+', ',', '/', '*', '.', ' ',
    // Other characters, control characters and the upper half of the code page.
    'a', 'Z', '0', '=', '_', 0, 8, 13, 127, 160, 233, 255,
    // Outside 0 to 255: the low byte of some is a command character or ESC.
    256 + '-', 256 + '+', 256 + '/', 256 + 27, -256 + '-', -256 + '.', -1, 32767, -32768};

// A move of -2 frames is a move of 16 frames forward.
int forward(int move) { return (move + 18) % 18; }

class KeyTable : public WindowTest,
                 public ::testing::WithParamInterface<std::tuple<Transport, std::int16_t>> {};

TEST_P(KeyTable, MovesAndSettlesAsTheTableSays) {
  const auto [state, code] = GetParam();
  const auto column = static_cast<std::size_t>(
      std::find(kSettledStates.begin(), kSettledStates.end(), state) - kSettledStates.begin());
  const KeyEffect& effect = effectOf(code);

  reach(state);
  iterate({Key{code}});
  const int onScreen = shown();
  iterate();
  EXPECT_EQ(movedSince(onScreen), forward(effect.move[column]));
  EXPECT_EQ(transportOf(window), effect.after.value_or(state));
  EXPECT_EQ(runtime.argumentsChanged(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllStates, KeyTable,
                         ::testing::Combine(::testing::ValuesIn(kSettledStates),
                                            ::testing::ValuesIn(kKeys)),
                         [](const auto& test) {
                           std::ostringstream name;
                           name << std::get<0>(test.param) << "_code" << std::get<1>(test.param);
                           std::string text = name.str();
                           for (char& c : text) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return text;
                         });

using Keyboard = WindowTest;

TEST_F(Keyboard, EscClearsThenEndsInsideThePassAndNothingAfterItRuns) {
  window.startUp();
  shortenCount();
  iterate(2);
  const int raisedBefore = runtime.inputsRaised();
  runtime.forgetHistory();
  EXPECT_THROW(iterate({Key{'-'}, Key{27}, Key{'+'}, fake::Click{}}), ProgramEnded);
  EXPECT_EQ(runtime.journal().entries(),
            (std::vector<std::string>{"put 3", "count 1", "pass 20", "clear", "end"}));
  EXPECT_EQ(runtime.inputsRaised(), raisedBefore + 2);
  EXPECT_EQ(window.n, i16(-1));
  EXPECT_TRUE(window.nm.isUnset());
}

TEST_F(Keyboard, TheHandlerNeverChangesTheCodeItIsGivenEscIncluded) {
  std::int16_t code = 27;
  EXPECT_THROW(window.Picture1_KeyPress(code), ProgramEnded);
  EXPECT_EQ(code, 27);
  EXPECT_EQ(runtime.clears(), 1);
}

// Every code a KeyPress can carry: only the seven characters store a command, and none is
// confused with another code that shares its low byte.
TEST_F(Keyboard, EveryCodeOtherThanEscStoresItsCommandOrNothing) {
  const std::map<int, StateValue> commands{{'-', i16(-1)}, {'+', i16(3)}, {',', i16(3)},
                                           {'/', i16(-2)}, {'*', i16(2)}, {'.', i16(2)},
                                           {' ', i16(2)}};
  int wrong = 0;
  for (int code = -32768; code <= 32767; ++code) {
    if (code == 27) continue;
    window.n = i16(1);
    eventPass({Key{static_cast<std::int16_t>(code)}});
    const auto command = commands.find(code);
    const StateValue expected = command == commands.end() ? i16(1) : command->second;
    if (window.n != expected && ++wrong <= 5) ADD_FAILURE() << "code " << code;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(runtime.argumentsChanged(), 0);
  EXPECT_EQ(runtime.clears(), 0);
}

TEST_F(Keyboard, ALaterCommandKeyReplacesAnEarlierOneAndOtherKeysLeaveItStanding) {
  struct Case {
    const char* what;
    std::vector<fake::Input> keys;
    int move;
    Transport after;
  };
  const Case cases[] = {
      {"plus then a letter", {Key{'+'}, Key{'x'}}, 2, Transport::ForwardPlay},
      {"dot typed twice acts once", {Key{'.'}, Key{'.'}}, 1, Transport::Hold},
      {"plus then slash", {Key{'+'}, Key{'/'}}, -1, Transport::Hold},
      {"slash then minus", {Key{'/'}, Key{'-'}}, -2, Transport::ReversePlay},
  };
  window.startUp();
  shortenCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window.l = i16(6);
    window.n = i16(0);
    window.m = i16(0);
    window.mm = i16(0);
    iterate(c.keys);
    const int onScreen = shown();
    iterate();
    EXPECT_EQ(movedSince(onScreen), forward(c.move));
    EXPECT_EQ(transportOf(window), c.after);
  }
}

TEST_F(Keyboard, KeysActTheSameInDragModeUntilAMoveLaterInThePassReplacesThem) {
  window.startUp();
  shortenCount();
  iterate({fake::Click{}});
  iterate({Key{'-'}});  // frame 2
  iterate();
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(transportOf(window), Transport::ReversePlay);

  iterate({Key{'+'}, fake::Move{1.0f, 20.0f}});  // frame 17; the move's 2 replaces the 3
  shortenCount();
  iterate();
  EXPECT_EQ(shown(), 17);  // a step forward against reverse play's flag only stops
  EXPECT_EQ(transportOf(window), Transport::Hold);
}

}  // namespace
}  // namespace unit
