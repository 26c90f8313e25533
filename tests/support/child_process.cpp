/*
 * Starts a program with fork and execvpe, using a merged environment and redirected standard
 * streams, and reports an exec failure through a close-on-exec pipe before the constructor
 * returns. After that, the object learns the child's fate only through running(), which reaps
 * without blocking and caches the decoded status. sendSignal, kill, wait and stop all go through
 * running(), so none of them acts on a pid that has already been reaped. Free functions read the
 * child's /proc status and stat files.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "poll_until.h"

extern char** environ;

namespace harness {
namespace {

std::vector<std::string> buildEnvironment(const SpawnOptions& options) {
  // The map keeps one value per name and yields the result sorted by name. Entries without '=' are
  // dropped, and unsetEnv is applied before setEnv, so a name in both ends up set.
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text(*entry);
    const auto eq = text.find('=');
    if (eq != std::string::npos) merged[text.substr(0, eq)] = text.substr(eq + 1);
  }
  for (const auto& name : options.unsetEnv) merged.erase(name);
  for (const auto& [name, value] : options.setEnv) merged[name] = value;
  std::vector<std::string> result;
  for (const auto& [name, value] : merged) result.push_back(name + "=" + value);
  return result;
}

// The pointers point into the strings' buffers, so those strings must stay alive and unchanged
// until exec.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (auto& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// In the forked child, before exec: only async-signal-safe calls from here on.
void redirect(int fd, const char* path, int flags) {
  // An empty path, or a failed open, leaves the inherited descriptor unchanged.
  if (*path == '\0') return;
  const int opened = open(path, flags, 0644);
  // open returns the lowest free descriptor, so when fd was closed it can come back as fd itself
  // and needs no dup2.
  if (opened >= 0 && opened != fd) {
    dup2(opened, fd);
    close(opened);
  }
}

// Execs the program; if that fails, reports errno through `errorPipe` and ends the child.
[[noreturn]] void execChild(const char* stdoutPath, const char* stderrPath, char* const* argv, char* const* envp,
                            int errorPipe) {
  redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
  redirect(STDOUT_FILENO, stdoutPath, O_WRONLY | O_CREAT | O_TRUNC);
  redirect(STDERR_FILENO, stderrPath, O_WRONLY | O_CREAT | O_TRUNC);
  execvpe(argv[0], argv, envp);
  const int error = errno;
  [[maybe_unused]] const auto written = write(errorPipe, &error, sizeof error);
  _exit(127);
}

ExitStatus decode(int raw) {
  // A child reaped without exiting is reported by the signal that ended it, so a SIGKILL reads as
  // "signal 9".
  if (WIFEXITED(raw)) return {true, WEXITSTATUS(raw)};
  return {false, WTERMSIG(raw)};
}

}  // namespace

std::string ExitStatus::describe() const {
  return (exited ? "exit " : "signal ") + std::to_string(code);
}

ChildProcess::ChildProcess(const SpawnOptions& options) {
  if (options.argv.empty()) throw std::invalid_argument("ChildProcess: no program");
  auto args = options.argv;
  auto env = buildEnvironment(options);
  auto argPointers = pointers(args);
  auto envPointers = pointers(env);

  int errorPipe[2];
  // Close-on-exec shuts the write end when exec succeeds, so the parent's read sees end of file;
  // when exec fails, the parent reads the child's errno instead.
  if (pipe2(errorPipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // A test process that dies, however it dies, takes its display and program with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, the child has already been reparented and would
    // never get the signal, so it quits.
    if (getppid() != parent) _exit(127);
    close(errorPipe[0]);
    execChild(options.stdoutPath.c_str(), options.stderrPath.c_str(), argPointers.data(), envPointers.data(),
              errorPipe[1]);
  }
  // The parent must drop its own write end, or its read would never see end of file.
  close(errorPipe[1]);
  int execError = 0;
  const auto got = pid_ > 0 ? read(errorPipe[0], &execError, sizeof execError) : 0;
  close(errorPipe[0]);
  if (pid_ < 0) throw std::runtime_error("cannot fork to start " + args.front());
  if (got == static_cast<ssize_t>(sizeof execError)) {
    // The failed child is reaped and pid_ set to -1, so running() and the destructor treat it as
    // gone.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("cannot start " + args.front() + ": " + std::strerror(execError));
  }
}

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::running() {
  if (status_ || pid_ <= 0) return false;
  int raw = 0;
  const pid_t done = waitpid(pid_, &raw, WNOHANG);
  if (done == pid_) {
    status_ = decode(raw);
    return false;
  }
  return done == 0;
}

std::optional<ExitStatus> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  // The result is empty when the child is still running at the timeout.
  pollUntil(timeout, [this] { return !running(); }, std::chrono::milliseconds(2));
  return status_;
}

void ChildProcess::sendSignal(int signal) {
  if (running()) ::kill(pid_, signal);
}

ExitStatus ChildProcess::wait() {
  if (!running()) return status_.value_or(ExitStatus{});
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  status_ = decode(raw);
  return *status_;
}

void ChildProcess::kill() {
  if (!running()) return;
  ::kill(pid_, SIGKILL);
  wait();
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
  sendSignal(SIGTERM);
  if (!waitForExit(grace)) kill();
}

std::optional<long> statusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  const std::string label = field + ":";
  std::string line;
  while (std::getline(file, line)) {
    // rfind at position 0 tests for a prefix, so "VmRSS:\t 12345 kB" yields 12345.
    if (line.rfind(label, 0) == 0) {
      std::istringstream fields(line.substr(label.size()));
      long kb = 0;
      if (fields >> kb) return kb;
    }
  }
  return std::nullopt;
}

std::optional<long> residentKilobytes(pid_t pid) { return statusKilobytes(pid, "VmRSS"); }

char mainThreadState(pid_t pid) {
  const std::string stat = readTextFile("/proc/" + std::to_string(pid) + "/stat");
  // "pid (comm) S ...": the name may hold spaces and parentheses, the state follows the last ')'.
  const auto close = stat.rfind(')');
  // Example: "12 (a) b) S 1" puts 'S' two characters after the last ')'. An empty read, as when
  // the process is gone, gives '?'.
  if (close == std::string::npos || close + 2 >= stat.size()) return '?';
  return stat[close + 2];
}

std::string readTextFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace harness
