#include "xvfb_server.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "poll_until.h"

namespace harness {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 15s;

bool clientCanConnect(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

std::string numberFilePath() {
  static std::atomic<int> counter = 0;
  return "/tmp/sulvane-xvfb-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".display";
}

// The number the server wrote once it listens: a whole line of digits, or "" before that.
std::string writtenNumber(const std::string& path) {
  const std::string text = readTextFile(path);
  const auto end = text.find('\n');
  if (end == std::string::npos || end == 0) return "";
  const std::string number = text.substr(0, end);
  return number.find_first_not_of("0123456789") == std::string::npos ? number : "";
}

}  // namespace

// The server claims its display number itself (-displayfd): its listening socket is the claim,
// so parallel tests and leftovers of a killed server can never hand two tests one display.
XvfbServer::XvfbServer(ScreenOptions options) {
  const std::string numberFile = numberFilePath();
  std::vector<std::string> argv{"Xvfb", "-displayfd", "1", "-noreset", "-screen", "0",
                                std::to_string(kScreenWidth) + "x" +
                                    std::to_string(kScreenHeight) + "x" +
                                    std::to_string(options.depth)};
  if (!options.sharedMemory) argv.insert(argv.end(), {"-extension", "MIT-SHM"});
  argv.insert(argv.end(), {options.tcp ? "-listen" : "-nolisten", "tcp"});
  auto server = std::make_unique<ChildProcess>(
      SpawnOptions{std::move(argv), {}, {}, numberFile, "/dev/null"});
  std::string number;
  const bool ready = pollUntil(kStartTimeout, [&] {
    if (!server->running()) return true;
    number = writtenNumber(numberFile);
    return !number.empty() && clientCanConnect(":" + number);
  }, 10ms);
  unlink(numberFile.c_str());
  if (!ready || !server->running()) {
    throw std::runtime_error("no Xvfb display came up" +
                             (server->status() ? " (Xvfb ended: " + server->status()->describe() + ")" : std::string()));
  }
  displayName_ = ":" + number;
  server_ = std::move(server);
}

// A killed server leaves its socket file behind; the next server on that number replaces it.
void XvfbServer::kill() {
  if (server_) server_->kill();
}

XvfbServer::~XvfbServer() {
  if (server_) server_->stop(5s);
}

}  // namespace harness
