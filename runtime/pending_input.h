#pragma once
// The events SDL reads, taken from it as it reads them. SDL's own queue holds 65,535 events
// and drops the rest, so a backlog of pointer moves could swallow an ESC or a close queued
// behind it; here nothing the event pass handles is dropped. A run of pointer moves keeps its
// last two, which is all the move handler's state depends on (the last position, and how it
// compares with the one before), and one window repaint per pass is enough. Only real moves
// are kept: X reports the pointer outside the window only while a button is held, so without
// one such a position was never the pointer's, and the same position twice is one move.

#include <SDL.h>

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace runtime {

class PendingInput {
public:
  // Start-up, before the first event pass: takes over what SDL's queue holds, then receives
  // every new event. One at a time.
  PendingInput();
  // SDL's own queue receives events again.
  ~PendingInput();
  PendingInput(const PendingInput&) = delete;
  PendingInput& operator=(const PendingInput&) = delete;

  // The event pass, after pumping: the events received since the last call, in order.
  std::vector<SDL_Event> take();

private:
  static int SDLCALL receive(void* self, SDL_Event* event);
  void add(const SDL_Event& event);
  bool isRealMove(const SDL_MouseMotionEvent& motion);

  std::mutex mutex_;
  std::vector<SDL_Event> events_;
  bool repaintPending_ = false;
  std::optional<std::pair<int, int>> lastMove_;
};

}  // namespace runtime
