// SDL events, pushed through SDL's own queue under its dummy video driver, against the
// handler calls they must raise.

#include "event_pass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "recording_events.h"
#include "sdl_events.h"

namespace runtime {
namespace {

using namespace runtime::testing;

// The program ends for good; a test's end must also stop the pass where it is.
struct ProgramEnded {};

// Sets up SDL's video subsystem once for the whole program, before the first test and torn down
// after the last. Every test therefore shares one SDL event queue.
class SdlDummyVideo : public ::testing::Environment {
public:
  void SetUp() override {
    // The hint must be set before `SDL_Init` to take effect. The dummy driver needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
};

// Registering at namespace scope makes the call before the tests run. Google Test takes ownership
// of the environment; the pointer is kept only to make the call.
const auto* const sdl = ::testing::AddGlobalTestEnvironment(new SdlDummyVideo);

// A pass over a recording window; repaint and end are recorded too.
class RecordedPass {
public:
  // Repaint and end are written into the same list as the handler calls, so their order relative
  // to the handlers is checked too.
  RecordedPass()
      : pass_(events_, [this] { events_.calls.emplace_back("Repaint"); },
              [this] {
                events_.calls.emplace_back("End");
                // Throwing unwinds out of `EventPass::run` in the middle of the pass. Events
                // queued behind the end are not reached by this pass.
                throw ProgramEnded{};
              }) {}

  // Returns this pass's calls and leaves the list empty, so a second run shows only what a second
  // pass raised.
  std::vector<std::string> run() {
    try {
      pass_.run();
    } catch (const ProgramEnded&) {
    }
    return std::exchange(events_.calls, {});
  }

private:
  // Declared before `pass_` so it is built first: `pass_` is given a reference to it, and both
  // callbacks write into it.
  RecordingEvents events_;
  EventPass pass_;
};

// `SDL_PushEvent` copies the event into SDL's queue, so the by-value parameter may go out of scope
// at once.
void push(SDL_Event event) { SDL_PushEvent(&event); }

// One row: the events pushed, in order, and the exact calls a single pass must raise for them.
struct TranslationCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> calls;
};

void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }

// Buttons-held mask for `motion()`. Moves carrying it report Button 1; moves without it report
// Button 0.
constexpr Uint32 kLeft = SDL_BUTTON_LMASK;
// Picture1's units at pixels 0, 251, 502 across and 0, 384, 768 down.
constexpr float kMidX = 7.44141f;
// These are half the full scale: 14.88282 units across 502 pixels and 29.84375 down 768. 251 and
// 384 pixels therefore give exactly these values.
constexpr float kMidY = 14.921875f;

// Read together, the rows say the following. Keys come from text input, except the control keys,
// which come from key-down. A left press then a left release inside the picture is a Click. Press
// counts 2 and 4 raise DblClick, and 3 starts over with Click. With no button held, moves outside
// the window raise nothing; held moves pass through unclamped. A run of moves keeps only its last
// two distinct positions, and one at the position already reported is dropped. Close and quit end
// the pass.
const TranslationCase kCases[] = {
    {"LatinOneText", {textInput("A"), textInput("\xc3\xa9"), textInput("\xc3\xbf")},
     {keyPressCall(65), keyPressCall(233), keyPressCall(255)}},
    {"WindowsExtrasText", {textInput("\xe2\x82\xac\xe2\x80\x9c\xc5\xb8")},
     {keyPressCall(128), keyPressCall(147), keyPressCall(159)}},
    {"NoEightBitCodeText", {textInput("a\xe6\x97\xa5" "b"), textInput("\xf0\x9f\x99\x82")},
     {keyPressCall(97), keyPressCall(98)}},
    {"ControlKeysFromKeyDown",
     {keyDown(SDLK_ESCAPE), keyDown(SDLK_RETURN), keyDown(SDLK_KP_ENTER), keyDown(SDLK_BACKSPACE),
      keyDown(SDLK_TAB), keyDown(SDLK_a), keyDown(SDLK_SPACE)},
     {keyPressCall(27), keyPressCall(13), keyPressCall(13), keyPressCall(8), keyPressCall(9)}},
    {"MotionInUserUnits",
     {motion(0, 0), textInput("x"), motion(251, 384), motion(501, 701, kLeft)},
     {mouseMoveCall(0, 0, 0.0f, 0.0f), keyPressCall(120), mouseMoveCall(0, 0, kMidX, kMidY),
      mouseMoveCall(1, 0, 14.88282f * 501 / 502, 29.84375f * 701 / 768)}},
    {"HeldOutsideUnclamped", {motion(-251, -384, kLeft), motion(753, 1152, kLeft)},
     {mouseMoveCall(1, 0, -kMidX, -kMidY), mouseMoveCall(1, 0, 3 * kMidX, 3 * kMidY)}},
    {"LeaveIsNoMove",
     {motion(251, 384), motion(251, -1), motion(502, 384), windowEvent(SDL_WINDOWEVENT_LEAVE),
      windowEvent(SDL_WINDOWEVENT_ENTER)},
     {mouseMoveCall(0, 0, kMidX, kMidY)}},
    {"SamePositionTwiceIsOneMove",
     {motion(251, 384), press(1, 251, 384), motion(251, 384, kLeft), motion(251, -5, kLeft),
      motion(251, -5, kLeft)},
     {mouseMoveCall(0, 0, kMidX, kMidY), mouseMoveCall(1, 0, kMidX, 29.84375f * -5 / 768)}},
    {"RunOfMovesKeepsLastTwo",
     {motion(1, 1), motion(2, 2), motion(251, 1, kLeft), motion(251, 384, kLeft)},
     {mouseMoveCall(1, 0, kMidX, 29.84375f / 768), mouseMoveCall(1, 0, kMidX, kMidY)}},
    {"ClickOnReleaseInside", {press(1, 10, 10), release(1, 400, 650)}, {"Click"}},
    {"NoClickOnReleaseOutside",
     {press(1, 10, 10), release(1, 10, -1), press(1, 10, 10), release(1, 502, 10),
      press(1, 10, 10), release(1, 10, 702)},
     {}},
    {"NoClickWithoutPress", {release(1, 10, 10)}, {}},
    {"OtherButtonsNoClick",
     {press(1, 10, 10, SDL_BUTTON_RIGHT), release(1, 10, 10, SDL_BUTTON_RIGHT),
      press(2, 10, 10, SDL_BUTTON_MIDDLE), release(2, 10, 10, SDL_BUTTON_MIDDLE)},
     {}},
    {"DoubleClickOnSecondPress",
     {press(1, 10, 10), release(1, 10, 10), press(2, 10, 10), release(2, 10, 10)},
     {"Click", "DblClick"}},
    {"ThirdPressStartsNewPair",
     {press(1, 5, 5), release(1, 5, 5), press(2, 5, 5), release(2, 5, 5), press(3, 5, 5),
      release(3, 5, 5), press(4, 5, 5), release(4, 5, 5)},
     {"Click", "DblClick", "Click", "DblClick"}},
    {"CloseEnds", {windowEvent(SDL_WINDOWEVENT_CLOSE), keyDown(SDLK_a), textInput("x")}, {"End"}},
    {"QuitEnds", {textInput("x"), quit(), textInput("y")}, {keyPressCall(120), "End"}},
    {"ExposeRepaintsOncePerPass",
     {windowEvent(SDL_WINDOWEVENT_EXPOSED), textInput("x"), windowEvent(SDL_WINDOWEVENT_EXPOSED)},
     {"Repaint", keyPressCall(120)}},
};

class EventPassTest : public ::testing::TestWithParam<TranslationCase> {};

// Each row is pushed and handled in one pass, then a second pass must find nothing. So no event
// may be raised twice, and text left behind a close or quit must not surface later.
TEST_P(EventPassTest, RaisesTheHandlers) {
  RecordedPass pass;
  for (const SDL_Event& event : GetParam().events) push(event);
  EXPECT_EQ(pass.run(), GetParam().calls);
  EXPECT_EQ(pass.run(), std::vector<std::string>{}) << "events handled twice";
}

// Each instance is named after its row, so a failure reads as, for example,
// `Table/EventPassTest.RaisesTheHandlers/QuitEnds`.
INSTANTIATE_TEST_SUITE_P(Table, EventPassTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Events queued before the pass exists are still handled, in the order they were queued: the key
// press before the repaint.
TEST(EventPassQueueTest, EventsQueuedBeforeThePassAreHandled) {
  push(textInput("q"));
  push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
  RecordedPass pass;
  EXPECT_EQ(pass.run(), (std::vector<std::string>{keyPressCall(113), "Repaint"}));
}

// A drop that comes although drops are refused raises nothing and leaks nothing.
TEST(EventPassQueueTest, DropsRaiseNothing) {
  RecordedPass pass;
  push(droppedFile("/tmp/a"));
  push(droppedFile("/tmp/b"));
  push(textInput("x"));
  // Only the text raises a call. The two drops in front of it are passed over without stopping the
  // pass.
  EXPECT_EQ(pass.run(), std::vector<std::string>{keyPressCall(120)});
}

// More events than SDL's own queue holds (65,535), with the ways to end behind them. A run of
// moves leaves what the handlers would have left: the last move and the one before it.
TEST(EventPassQueueTest, FloodOfMovesLosesNothingBehindIt) {
  // The pass is built before anything is pushed, so the whole flood arrives while `EventPass`
  // exists.
  RecordedPass pass;
  constexpr int kMoves = 100'000;
  // Left-held moves sweep 500 × 700 positions. The last two, i = 99,998 and 99,999, land at x 498
  // and 499.
  for (int i = 0; i < kMoves; ++i) push(motion(i % 500, (i / 500) % 700, kLeft));
  push(textInput("+"));
  // A second flood with no button held, all at y 3. Its last two moves land at x 398 and 399
  // (99,998 % 400 = 398).
  for (int i = 0; i < kMoves; ++i) push(motion(i % 400, 3, 0));
  push(keyDown(SDLK_ESCAPE));
  // 99,999 / 500 is 199, and 199 % 700 is 199: the row shared by both of the first flood's last
  // two moves.
  const int lastY = ((kMoves - 1) / 500) % 700;
  // Escape raises key press 27 rather than an end, so `run` returns here without `ProgramEnded`.
  const std::vector<std::string> expected = {
      mouseMoveCall(1, 0, 14.88282f * 498 / 502, 29.84375f * static_cast<float>(lastY) / 768),
      mouseMoveCall(1, 0, 14.88282f * 499 / 502, 29.84375f * static_cast<float>(lastY) / 768),
      keyPressCall(43),
      mouseMoveCall(0, 0, 14.88282f * 398 / 502, 29.84375f * 3 / 768),
      mouseMoveCall(0, 0, 14.88282f * 399 / 502, 29.84375f * 3 / 768),
      keyPressCall(27)};
  EXPECT_EQ(pass.run(), expected);
}

TEST(EventPassQueueTest, FloodOfMovesThenCloseEnds) {
  RecordedPass pass;
  for (int i = 0; i < 70'000; ++i) push(motion(i % 300, 10));
  push(windowEvent(SDL_WINDOWEVENT_CLOSE));
  const std::vector<std::string> calls = pass.run();
  // The close must still be reached behind 70,000 moves. The bound of three allows at most the
  // last two moves before End, however many of the flood survive.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "End");
  EXPECT_LE(calls.size(), 3u);
}

}  // namespace
}  // namespace runtime
