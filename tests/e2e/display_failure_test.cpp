// The display failing under the program: each way gives the program's own "sulvane:" message
// and a non-zero status, never a raw Xlib dump.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "player_session.h"

#ifndef SULVANE_BROKEN_PROGRAM
#error "SULVANE_BROKEN_PROGRAM must name the program with a broken frame"
#endif

namespace e2e {
namespace {

// True only when the program's own "sulvane: " prefix is present and neither "X Error" nor "XIO"
// appears anywhere, so output that mixes the program's line with an Xlib report still fails; empty
// output fails too.
bool saysItsOwnWords(const std::string& errors) {
  return errors.find("sulvane: ") != std::string::npos && errors.find("X Error") == std::string::npos &&
         errors.find("XIO") == std::string::npos;
}

TEST(DisplayFailureTest, WindowDestroyedFromOutsideEndsWithOwnMessage) {
  PlayerSession session;
  // The window is destroyed through the test's own connection, as another client would do it.
  XDestroyWindow(session.x().display(), session.window());
  // The sync makes the server carry out the destroy before the 10 s wait starts counting.
  session.x().sync();
  // An empty result means the program was still running at the deadline; the ASSERT below stops
  // the test before `status->` is read.
  const auto status = session.program().waitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "still running 10 s after its window was destroyed";
  // Requiring `exited` rules out death by a signal, which would also count as a non-zero outcome.
  EXPECT_TRUE(status->exited && status->code != 0) << status->describe();
  EXPECT_TRUE(saysItsOwnWords(session.programErrors())) << session.programErrors();
}

TEST(DisplayFailureTest, LostDisplayEndsWithOwnMessage) {
  PlayerSession session;
  session.killDisplay();
  const auto status = session.program().waitForExit(10s);
  ASSERT_TRUE(status.has_value()) << "still running 10 s after its display died";
  EXPECT_TRUE(status->exited && status->code != 0) << status->describe();
  EXPECT_TRUE(saysItsOwnWords(session.programErrors())) << session.programErrors();
}

// `display` empty-optional means DISPLAY is removed from the environment, while an empty string
// sets it to "". `asksAboutDisplay` says whether the "is DISPLAY set?" hint is expected.
struct NoDisplayCase {
  const char* name;
  std::optional<std::string> display;
  bool asksAboutDisplay;
};

// GoogleTest uses this to print the case by its name instead of its raw bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysWhyWithoutAskingNeedlessly) {
  // The process id in the file name keeps test processes running in parallel from sharing one
  // error file.
  const std::string errors = "/tmp/sulvane-e2e-nodisplay-" + std::to_string(getpid()) + ".stderr";
  // WAYLAND_DISPLAY is removed so that only DISPLAY decides which display is tried; the program's
  // standard error goes to `errors`.
  SpawnOptions options{{SULVANE_PROGRAM}, {}, {"WAYLAND_DISPLAY"}, "/dev/null", errors};
  if (GetParam().display) {
    options.setEnv["DISPLAY"] = *GetParam().display;
  } else {
    options.unsetEnv.push_back("DISPLAY");
  }
  ChildProcess program(options);
  const auto status = program.waitForExit(10s);
  const std::string said = readTextFile(errors);
  // The file is read and removed before any ASSERT, so an early return still leaves no file
  // behind.
  unlink(errors.c_str());
  ASSERT_TRUE(status.has_value()) << "still running 10 s without a display";
  EXPECT_EQ(status->describe(), "exit 1");
  EXPECT_NE(said.find("sulvane: cannot open the display"), std::string::npos) << said;
  // The hint must appear exactly when expected: the Unset and Empty cases want it, while NoServer
  // sets a non-empty DISPLAY and must not get it.
  EXPECT_EQ(said.find("is DISPLAY set?") != std::string::npos, GetParam().asksAboutDisplay) << said;
}

// The lambda turns each case's name into the test's suffix, for example
// Cases/NoDisplayTest.SaysWhyWithoutAskingNeedlessly/Empty.
INSTANTIATE_TEST_SUITE_P(Cases, NoDisplayTest,
                         testing::Values(NoDisplayCase{"Unset", std::nullopt, true},
                                         NoDisplayCase{"Empty", std::string(), true},
                                         NoDisplayCase{"NoServer", std::string(":3997"), false}),
                         [](const auto& param) { return std::string(param.param.name); });

// While the error box waits for OK, a termination signal still ends the program, non-zero.
TEST(DisplayFailureTest, TerminationSignalEndsTheErrorReport) {
  XvfbServer server;
  const std::string errors = "/tmp/sulvane-e2e-term-" + std::to_string(getpid()) + ".stderr";
  ChildProcess program(SpawnOptions{{SULVANE_BROKEN_PROGRAM}, {{"DISPLAY", server.displayName()}},
                                    {"WAYLAND_DISPLAY"}, "/dev/null", errors});
  // The test polls every 10 ms for up to 20 s until the run-time error line is written, so the
  // signal arrives while the report is under way rather than before it.
  ASSERT_TRUE(pollUntil(20s, [&] { return readTextFile(errors).find("run-time error") != std::string::npos; }, 10ms))
      << readTextFile(errors);
  program.sendSignal(SIGTERM);
  const auto status = program.waitForExit(10s);
  unlink(errors.c_str());
  ASSERT_TRUE(status.has_value()) << "still running 10 s after SIGTERM";
  // SIGTERM here must give status 1, whereas ending_test expects status 0 for SIGTERM during play.
  EXPECT_EQ(status->describe(), "exit 1");
}

}  // namespace
}  // namespace e2e
