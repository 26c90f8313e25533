// The default error report of the real program: a frame picture that cannot be decoded gives
// the run-time error line on standard error and a message box, and the program ends with
// status 1 once the box is dismissed.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after GoogleTest's own names.
#include <X11/keysym.h>

#include <unistd.h>

#include <memory>
#include <optional>

#include "harness_names.h"
#include "x_input.h"

#ifndef SULVANE_BROKEN_PROGRAM
#error "SULVANE_BROKEN_PROGRAM must name the program with a broken frame"
#endif

namespace e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kBoxTitle = "sulvane";

// A top-level window named exactly `title` (the main window's caption only contains it).
std::optional<Window> windowTitled(XConnection& x, const char* title) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(x.display(), x.root(), &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    const auto name = x.byteProperty(children[i], "WM_NAME");
    if (name && *name == title) found = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

TEST(ErrorReportTest, BrokenFrameReportsInvalidPictureAndEndsWithStatusOneAfterOk) {
  XvfbServer server;
  XConnection x(server.displayName());
  XInput input(x);
  const std::string errors = "/tmp/sulvane-e2e-report-" + std::to_string(getpid()) + ".stderr";
  ChildProcess program(SpawnOptions{{SULVANE_BROKEN_PROGRAM}, {{"DISPLAY", server.displayName()}},
                                    {"WAYLAND_DISPLAY"}, "/dev/null", errors});
  std::optional<Window> box;
  const bool shown = pollUntil(20s, [&] {
    box = windowTitled(x, kBoxTitle);
    return box.has_value() || !program.running();
  }, 10ms);
  ASSERT_TRUE(shown && box.has_value()) << "no message box titled \"sulvane\"; standard error: " << readTextFile(errors);
  EXPECT_EQ(readTextFile(errors).rfind("sulvane: run-time error 481: Invalid picture", 0), 0u)
      << "standard error: " << readTextFile(errors);
  EXPECT_FALSE(program.waitForExit(300ms).has_value()) << "ended before the box was dismissed";

  const auto where = x.placement(*box);
  ASSERT_TRUE(where.has_value());
  input.moveTo(where->x + where->width / 2, where->y + where->height / 2);
  XSetInputFocus(x.display(), *box, RevertToPointerRoot, CurrentTime);
  x.sync();
  input.type(XK_Return);
  const auto status = program.waitForExit(10s);
  unlink(errors.c_str());
  ASSERT_TRUE(status.has_value()) << "still running 10 s after OK";
  EXPECT_EQ(status->describe(), "exit 1");
}

}  // namespace
}  // namespace e2e
