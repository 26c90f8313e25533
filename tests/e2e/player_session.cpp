/*
 * Runs the program under test on a private Xvfb display and watches it. The constructor builds the
 * matcher, server, connection and input in that order, parks the pointer, spawns the program with
 * DISPLAY set to that server, then waits through start-up. Each look captures the client area and
 * matches it against the frame seen before it; the watch methods repeat looks into a Trace until a
 * predicate holds or time runs out.
 */
#include "player_session.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#ifndef SULVANE_PROGRAM
#error "SULVANE_PROGRAM must name the program under test"
#endif

namespace e2e {
namespace {

std::string temporaryPath(const char* suffix) {
  // The pid keeps paths apart across test processes, the counter within one; a second call gives
  // "/tmp/sulvane-e2e-<pid>-2.stderr".
  static int counter = 0;
  return "/tmp/sulvane-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + suffix;
}

}  // namespace

const FrameMatcher& frameMatcher() {
  static const FrameMatcher matcher;
  return matcher;
}

PlayerSession::PlayerSession(StartUpWatch watch) : stderrPath_(temporaryPath(".stderr")) {
  // Builds the matcher now, so that no look during start-up pays for decoding the frames.
  frameMatcher();
  server_ = std::make_unique<XvfbServer>();
  connection_ = std::make_unique<XConnection>(server_->displayName());
  input_ = std::make_unique<XInput>(*connection_);
  // Xvfb starts with the pointer in the middle of the screen, where the window will be
  // centred; park it off the window so that only a test brings it over the picture.
  input_->moveTo(0, 0);

  program_ = std::make_unique<ChildProcess>(SpawnOptions{
      {SULVANE_PROGRAM}, {{"DISPLAY", server_->displayName()}}, {"WAYLAND_DISPLAY"},
      "/dev/null", stderrPath_});
  if (watch == StartUpWatch::Stepped) {
    watchStartUpInSteps();
  } else {
    watchStartUpFreely();
  }
  // When no placement is found, the default is kept, and pointAt offsets from it.
  if (auto where = connection_->placement(window_)) placement_ = *where;
}

PlayerSession::~PlayerSession() {
  // Tears down in reverse order of construction: the program first, the server last.
  program_.reset();
  input_.reset();
  connection_.reset();
  server_.reset();
  unlink(stderrPath_.c_str());
}

std::optional<RgbImage> PlayerSession::shot() {
  return connection_->capture(window_, kClientWidth, kClientHeight);
}

Look PlayerSession::timedLook() {
  Look look;
  look.readStart = Clock::now();
  const auto picture = shot();
  look.readEnd = Clock::now();
  // The previous result is passed to recognise as a hint; a failed capture records kNoWindow,
  // which becomes the next hint.
  lastShown_ = picture ? frameMatcher().recognise(*picture, lastShown_) : kNoWindow;
  look.shown = lastShown_;
  return look;
}

void PlayerSession::extendUntil(Trace& trace, const std::function<bool(const Trace&)>& done,
                                std::chrono::milliseconds timeout) {
  const auto start = Clock::now();
  // At least one look is taken, even when `done` already holds or the time-out is zero.
  do {
    trace.add(timedLook());
  } while (!done(trace) && Clock::now() - start < timeout);
}

Trace PlayerSession::watchUntil(const std::function<bool(const Trace&)>& done,
                                std::chrono::milliseconds timeout) {
  Trace trace;
  extendUntil(trace, done, timeout);
  return trace;
}

Trace PlayerSession::watchFor(std::chrono::milliseconds duration) {
  return watchUntil([](const Trace&) { return false; }, duration);
}

Trace PlayerSession::watchUntilHeld(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const double quietSeconds = std::chrono::duration<double>(quiet).count();
  // Capturing by reference is sound because watchUntil runs to its end before returning.
  return watchUntil([&](const Trace& trace) { return trace.unchangedFor() >= quietSeconds; }, timeout);
}

void PlayerSession::pointAt(int clientX, int clientY) {
  input_->moveTo(placement_.x + clientX, placement_.y + clientY);
}

void PlayerSession::killDisplay() {
  // The input and connection are closed first, so that neither outlives the server it talks to.
  input_.reset();
  connection_.reset();
  server_->kill();
}

}  // namespace e2e
