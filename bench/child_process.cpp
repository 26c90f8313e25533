/*
 * Starts a program with posix_spawnp, sends its stdout to /dev/null, and keeps its pid until it is
 * reaped. running, stop and the destructor all go through reap. reap polls waitpid without
 * blocking and sets reaped_ once the pid is gone. After that, later calls neither signal nor wait
 * on the pid again.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // posix_spawnp takes non-const pointers; the strings are still owned by argv, which outlives the
  // call.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::running() {
  if (reaped_) return false;
  return !reap(std::chrono::milliseconds(0));
}

void ChildProcess::stop() {
  if (reaped_) return;
  kill(pid_, SIGTERM);
  // SIGTERM gets 3 seconds to end the process; only then is SIGKILL sent, followed by up to 10
  // more seconds of polling.
  if (reap(std::chrono::seconds(3))) return;
  kill(pid_, SIGKILL);
  reap(std::chrono::seconds(10));
}

// Polls rather than blocks, so a process that ignores SIGTERM cannot hold us up.
bool ChildProcess::reap(std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    // A negative result, such as for a pid that is no longer a child, also counts as reaped, so
    // running then reports false.
    if (done == pid_ || done < 0) {
      reaped_ = true;
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Polls every 2 ms until the deadline; a zero wait, as running uses, checks once and returns
    // false if the process is still there.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace bench
