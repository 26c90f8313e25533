#include "xvfb_server.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "poll_until.h"

namespace harness {
namespace {

using namespace std::chrono_literals;

constexpr int kFirstNumber = 100;
constexpr int kNumberRange = 900;
constexpr int kAttempts = 20;

std::string lockPath(int number) { return "/tmp/.X" + std::to_string(number) + "-lock"; }
std::string socketPath(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

bool pathExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The pid written in the server's lock file; tells our server apart from one that another
// test started on the same number a moment earlier.
pid_t lockOwner(int number) {
  std::ifstream lock(lockPath(number));
  long pid = -1;
  lock >> pid;
  return static_cast<pid_t>(pid);
}

// Free, or held only by the lock of a server that died without cleaning up: Xvfb takes a
// stale lock over by itself.
bool looksFree(int number) {
  if (!pathExists(lockPath(number))) return !pathExists(socketPath(number));
  const pid_t owner = lockOwner(number);
  return owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH;
}

bool clientCanConnect(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace

XvfbServer::XvfbServer(ScreenOptions options) : options_(options) {
  // Parallel tests start from different places so that they rarely race for one number;
  // when they do, the loser's server exits at once and it moves on.
  const int offset = static_cast<int>(getpid() % kNumberRange);
  int attempts = 0;
  for (int step = 0; step < kNumberRange && attempts < kAttempts; ++step) {
    const int candidate = kFirstNumber + (offset + step) % kNumberRange;
    if (!looksFree(candidate)) continue;
    ++attempts;
    if (tryStart(candidate)) return;
  }
  throw std::runtime_error("no Xvfb display came up (" + std::to_string(attempts) +
                           " numbers tried)");
}

bool XvfbServer::tryStart(int number) {
  const std::string name = ":" + std::to_string(number);
  std::vector<std::string> argv{"Xvfb", name, "-noreset", "-screen", "0",
                                std::to_string(kScreenWidth) + "x" +
                                    std::to_string(kScreenHeight) + "x" +
                                    std::to_string(options_.depth)};
  if (!options_.sharedMemory) argv.insert(argv.end(), {"-extension", "MIT-SHM"});
  argv.insert(argv.end(), {options_.tcp ? "-listen" : "-nolisten", "tcp"});
  auto server = std::make_unique<ChildProcess>(
      SpawnOptions{std::move(argv), {}, {}, "/dev/null", "/dev/null"});
  const bool ready = pollUntil(15s, [&] {
    if (!server->running()) return true;
    return lockOwner(number) == server->pid() && clientCanConnect(name);
  }, 10ms);
  if (!ready || !server->running()) return false;  // the destructor of `server` reaps it
  number_ = number;
  displayName_ = name;
  server_ = std::move(server);
  return true;
}

void XvfbServer::kill() {
  if (server_) server_->kill();
  removeLeftovers();
}

XvfbServer::~XvfbServer() {
  if (!server_) return;
  server_->stop(5s);
  removeLeftovers();
}

void XvfbServer::removeLeftovers() const {
  // A killed server leaves its lock file and socket; a server that stopped cleanly does not.
  if (server_ && lockOwner(number_) == server_->pid()) {
    unlink(lockPath(number_).c_str());
    unlink(socketPath(number_).c_str());
  }
}

}  // namespace harness
