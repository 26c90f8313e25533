// How a session watches the program come up. Start-up shows frame 0 only while the frames
// load, which takes next to no time, so the stepped watch runs the program in small steps:
// the program runs only while the test holds the display, and so can get no further than
// its next wait for the display; it is stopped before the display is let go, and looked at
// once the display has handled what it sent. Every picture it puts is seen at least once,
// however loaded the machine is.

#include <signal.h>

#include <stdexcept>
#include <thread>

#include "player_session.h"

namespace e2e {
namespace {

constexpr const char* kNameFragment = "sulvane";
constexpr auto kStartUpTimeout = 20s;
constexpr auto kShortestStep = 2ms;
constexpr auto kLongestStep = 20ms;

bool isStopped(char state) { return state == 'T' || state == 't'; }

// Continues a stopped program however the watch ends.
class ContinueAtEnd {
public:
  explicit ContinueAtEnd(ChildProcess& program) : program_(program) {}
  ~ContinueAtEnd() { program_.sendSignal(SIGCONT); }
  ContinueAtEnd(const ContinueAtEnd&) = delete;
  ContinueAtEnd& operator=(const ContinueAtEnd&) = delete;

private:
  ChildProcess& program_;
};

void stop(ChildProcess& program) {
  program.sendSignal(SIGSTOP);
  const bool stopped = pollUntil(5s, [&] { return !program.running() || isStopped(mainThreadState(program.pid())); },
                                 100us);
  if (!stopped) throw std::runtime_error("the program did not stop on SIGSTOP");
}

// Lets the stopped program run until it waits (for the display, most often) or a step is over.
void runOneStep(ChildProcess& program) {
  program.sendSignal(SIGCONT);
  std::this_thread::sleep_for(kShortestStep);
  pollUntil(kLongestStep - kShortestStep, [&] { return mainThreadState(program.pid()) != 'R'; }, 100us);
  stop(program);
}

int framesSeen(const Trace& trace) {
  int count = 0;
  int last = kNoWindow;
  for (const auto& sample : trace.samples()) {
    if (sample.shown >= 0 && sample.shown != last) {
      ++count;
      last = sample.shown;
    }
  }
  return count;
}

}  // namespace

void PlayerSession::checkStillStarting(Clock::time_point deadline) {
  if (!program_->running()) {
    throw std::runtime_error("the program ended during start-up (" + program_->status()->describe() +
                             "); its standard error: " + programErrors());
  }
  if (Clock::now() > deadline) {
    throw std::runtime_error("no window showing two frames within 20 s; seen: " + startup_.describe() +
                             "; the program's standard error: " + programErrors());
  }
}

bool PlayerSession::lookDuringStartUp() {
  if (window_ == 0) {
    const auto found = connection_->findWindow(kNameFragment);
    if (!found) return false;
    window_ = *found;
  }
  const Look seen = timedLook();
  if (seen.shown == kNoWindow) {
    window_ = 0;  // the window was replaced; find the new one
    return false;
  }
  startup_.add(seen);
  return framesSeen(startup_) >= 2;
}

void PlayerSession::watchStartUpFreely() {
  const auto start = Clock::now();
  while (!lookDuringStartUp()) {
    checkStillStarting(start + kStartUpTimeout);
    std::this_thread::sleep_for(1ms);
  }
}

void PlayerSession::watchStartUpInSteps() {
  const auto start = Clock::now();
  stop(*program_);
  ContinueAtEnd continueAtEnd(*program_);
  for (;;) {
    checkStillStarting(start + kStartUpTimeout);
    connection_->sync();  // two round trips: the display handles what the stopped program sent
    connection_->sync();
    ServerGrab still(*connection_);
    if (lookDuringStartUp()) return;
    runOneStep(*program_);
  }
}

}  // namespace e2e
