// Runs one command on a private Xvfb display of its own, then stops the display. The command
// finds the server's process id in SULVANE_XVFB_PID. Usage:
//   with_private_display COMMAND [ARGS...]
// Exits with the command's status (128 + the signal when a signal ended it).

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "child_process.h"
#include "xvfb_server.h"

namespace {

int runOnPrivateDisplay(const std::vector<std::string>& command) {
  const harness::XvfbServer display;
  harness::ChildProcess child(harness::SpawnOptions{
      command,
      {{"DISPLAY", display.displayName()}, {"SULVANE_XVFB_PID", std::to_string(display.pid())}},
      {},
      "",
      ""});
  const harness::ExitStatus status = child.wait();
  return status.exited ? status.code : 128 + status.code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: with_private_display COMMAND [ARGS...]\n");
    return 2;
  }
  try {
    return runOnPrivateDisplay({argv + 1, argv + argc});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "with_private_display: %s\n", e.what());
    return 1;
  }
}
