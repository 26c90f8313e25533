#pragma once
// A program started for a measurement, and always stopped again: SIGTERM, then SIGKILL if
// it has not gone within a short grace, and reaped either way.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

class ChildProcess {
public:
  // Starts argv[0] (searched on PATH) with the current environment, its output discarded.
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // False once the process has ended by itself.
  bool running();
  void stop();

private:
  bool reap(std::chrono::milliseconds within);

  pid_t pid_ = -1;
  bool reaped_ = false;
};

}  // namespace bench
