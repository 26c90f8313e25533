// The program on the screens it may meet: 15-, 16-, 24- and 30-bit colour, with and without
// shared memory between it and the X server; a covered window painted again; an 8-bit screen
// refused in words; and no shared memory left behind.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "player_session.h"

namespace e2e {
namespace {

using harness::ScreenOptions;
using harness::XvfbServer;

// The program on a screen of its own, found once its window shows a picture.
class ScreenRun {
public:
  explicit ScreenRun(ScreenOptions options)
      : server_(options), x_(server_.displayName()), stderrPath_(errorPath()) {
    const std::string display = options.tcp ? server_.tcpDisplayName() : server_.displayName();
    program_ = std::make_unique<ChildProcess>(
        SpawnOptions{{SULVANE_PROGRAM}, {{"DISPLAY", display}},
                     {"WAYLAND_DISPLAY"}, "/dev/null", stderrPath_});
  }
  ~ScreenRun() {
    program_.reset();
    unlink(stderrPath_.c_str());
  }

  // Whether the window came up within the time.
  bool findWindow() {
    return pollUntil(15s, [&] {
      if (auto found = x_.findWindow("sulvane")) window_ = *found;
      return window_ != 0 || !program_->running();
    }) && window_ != 0;
  }
  int look() {
    const auto shot = x_.capture(window_, kPictureWidth, kPictureHeight);
    last_ = shot ? frameMatcher().recognise(*shot, last_) : kNoWindow;
    return last_;
  }
  ChildProcess& program() { return *program_; }
  XConnection& x() { return x_; }
  Window window() const { return window_; }
  std::string errors() const { return readTextFile(stderrPath_); }

private:
  static std::string errorPath() {
    static int counter = 0;
    return "/tmp/sulvane-screen-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  }

  XvfbServer server_;
  XConnection x_;
  std::string stderrPath_;
  std::unique_ptr<ChildProcess> program_;
  Window window_ = 0;
  int last_ = kUnknownPicture;
};

struct ScreenCase {
  const char* name;
  ScreenOptions options;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class ScreenPlayTest : public testing::TestWithParam<ScreenCase> {};

// Every look at the playing window shows one of the frames exactly as decoded (or black
// before the first), and the frames come in forward order.
TEST_P(ScreenPlayTest, PlaysTheFramesAsOnAnyOtherScreen) {
  ScreenRun run(GetParam().options);
  ASSERT_TRUE(run.findWindow()) << "no window; the program said: " << run.errors();
  std::vector<int> seen;
  const bool played = pollUntil(10s, [&] {
    const int shown = run.look();
    if (shown == kUnknownPicture || shown == kNoWindow) return true;
    if (shown >= 0 && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
    return seen.size() >= 6;
  }, 5ms);
  ASSERT_TRUE(played) << "fewer than 6 frames in 10 s";
  ASSERT_GE(seen.size(), 6u) << "a look showed no frame: " << describeShown(run.look())
                             << "; the program said: " << run.errors();
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GT(forwardDistance(seen[i - 1], seen[i]), 0)
        << describeShown(seen[i - 1]) << " then " << describeShown(seen[i]);
  }
  EXPECT_TRUE(run.program().running()) << run.errors();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPlayTest,
    testing::Values(ScreenCase{"Depth24", {24, true}}, ScreenCase{"Depth16", {16, true}},
                    ScreenCase{"Depth15", {15, true}}, ScreenCase{"Depth30", {30, true}},
                    ScreenCase{"Depth24NoSharedMemory", {24, false}},
                    ScreenCase{"Depth16NoSharedMemory", {16, false}},
                    ScreenCase{"Depth24OverTcp", {24, true, true}}),
    [](const testing::TestParamInfo<ScreenCase>& test) { return test.param.name; });

// Held on one frame, the window is cleared to its black background and exposed from outside,
// as a window system does when it has lost what the window showed: it must show that frame
// again.
TEST(ScreenTest, ExposedWindowShowsTheHeldFrameAgain) {
  ScreenRun run({});
  ASSERT_TRUE(run.findWindow()) << run.errors();
  XInput input(run.x());
  input.moveTo(0, 0);
  // A key typed during start-up is undone by its start values: wait for play to move.
  int first = kUnknownPicture;
  ASSERT_TRUE(pollUntil(10s, [&] {
    const int shown = run.look();
    if (first < 0) first = shown;
    return shown >= 0 && first >= 0 && shown != first;
  })) << run.errors();
  input.type(XK_slash);
  int held = kUnknownPicture;
  Clock::time_point since = Clock::now();
  ASSERT_TRUE(pollUntil(10s, [&] {
    const int shown = run.look();
    if (shown != held) since = Clock::now();
    held = shown;
    return held >= 0 && secondsSince(since) > 0.6;
  }, 20ms)) << "play did not stop after '/'; showing " << describeShown(held);

  XClearArea(run.x().display(), run.window(), 0, 0, 0, 0, True);
  run.x().sync();
  EXPECT_TRUE(pollUntil(3s, [&] { return run.look() == held; }, 20ms))
      << "after the expose: " << describeShown(run.look()) << ", held " << describeShown(held);
}

TEST(ScreenTest, EightBitScreenIsRefusedInWords) {
  ScreenRun run({8, true});
  const auto status = run.program().waitForExit(15s);
  ASSERT_TRUE(status.has_value()) << "still running on an 8-bit screen";
  EXPECT_TRUE(status->exited && status->code != 0) << status->describe();
  const std::string errors = run.errors();
  EXPECT_NE(errors.find("sulvane: "), std::string::npos) << errors;
  EXPECT_NE(errors.find("colour depth (8 bits) is not supported"), std::string::npos) << errors;
}

// Shared-memory segments made by `pid`, as the kernel lists them.
std::vector<std::string> segmentsMadeBy(pid_t pid) {
  std::ifstream list("/proc/sysvipc/shm");
  std::string line;
  std::getline(list, line);  // the heading
  std::vector<std::string> found;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string key, id, perms, size, cpid;
    fields >> key >> id >> perms >> size >> cpid;
    if (cpid == std::to_string(pid)) found.push_back(perms);
  }
  return found;
}

// One segment while it plays (none of SDL's), readable by its user only; killed outright, it
// leaves none behind.
TEST(ScreenTest, NoSharedMemoryOutlivesTheProgram) {
  ScreenRun run({});
  ASSERT_TRUE(run.findWindow()) << run.errors();
  ASSERT_TRUE(pollUntil(10s, [&] { return run.look() >= 0; })) << run.errors();
  const pid_t pid = run.program().pid();
  const std::vector<std::string> playing = segmentsMadeBy(pid);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(std::stoi(playing.front(), nullptr, 8) & 0777, 0600) << playing.front();
  run.program().sendSignal(SIGKILL);
  ASSERT_TRUE(run.program().waitForExit(5s).has_value());
  EXPECT_TRUE(pollUntil(5s, [&] { return segmentsMadeBy(pid).empty(); }))
      << segmentsMadeBy(pid).size() << " segments left behind";
}

}  // namespace
}  // namespace e2e
