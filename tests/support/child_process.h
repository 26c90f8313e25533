#pragma once
// A child process started with fork and exec, reaped by its owner. The destructor kills and
// reaps a child that is still running, and the child is killed when its parent dies, so a
// failed or crashed test or benchmark leaves nothing behind.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace harness {

struct ExitStatus {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // exit code, or the signal number
  std::string describe() const;  // "exit 0", "exit 1", "signal 9"
};

struct SpawnOptions {
  std::vector<std::string> argv;                 // argv[0] is looked up in PATH
  std::map<std::string, std::string> setEnv;     // added to (or replacing) this process's environment
  std::vector<std::string> unsetEnv;
  std::string stdoutPath = "/dev/null";  // empty: this process's own
  std::string stderrPath = "/dev/null";
};

class ChildProcess {
public:
  explicit ChildProcess(const SpawnOptions& options);  // throws std::runtime_error
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Reaps the child if it has ended; the status is kept.
  bool running();
  std::optional<ExitStatus> status() const { return status_; }
  // Polls for the end; empty when the child still runs after the time-out.
  std::optional<ExitStatus> waitForExit(std::chrono::milliseconds timeout);
  // Blocks until the child ends.
  ExitStatus wait();
  void sendSignal(int signal);
  // SIGKILL and reap, if still running.
  void kill();
  // SIGTERM, then SIGKILL if the child still runs after `grace`; reaped either way.
  void stop(std::chrono::milliseconds grace);

private:
  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
};

// The value of a "Vm...:  <n> kB" line of /proc/<pid>/status, in kB; empty when it cannot be read.
std::optional<long> statusKilobytes(pid_t pid, const std::string& field);
// The value of VmRSS in /proc/<pid>/status, in kB; empty when it cannot be read.
std::optional<long> residentKilobytes(pid_t pid);

// The scheduler state of the process's main thread ('R' running, 'S' sleeping, 'T' stopped,
// ...), from /proc/<pid>/stat; '?' when it cannot be read.
char mainThreadState(pid_t pid);

// Whole contents of a small text file; empty when it cannot be read.
std::string readTextFile(const std::string& path);

}  // namespace harness
