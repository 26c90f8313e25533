#include "pending_input.h"

#include "pointer_units.h"

namespace runtime {
namespace {

bool isMove(const SDL_Event& event) { return event.type == SDL_MOUSEMOTION; }

bool isExposure(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED;
}

// Drops are refused; one that comes anyway owns a copy of its text, which nobody else frees.
bool isDrop(const SDL_Event& event) {
  return event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT ||
         event.type == SDL_DROPBEGIN || event.type == SDL_DROPCOMPLETE;
}

}  // namespace

PendingInput::PendingInput() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) add(event);
  // Setting a filter empties SDL's queue: what it held has been taken over above.
  SDL_SetEventFilter(&PendingInput::receive, this);
}

PendingInput::~PendingInput() { SDL_SetEventFilter(nullptr, nullptr); }

std::vector<SDL_Event> PendingInput::take() {
  const std::lock_guard lock(mutex_);
  std::vector<SDL_Event> taken;
  taken.swap(events_);
  repaintPending_ = false;
  return taken;
}

int SDLCALL PendingInput::receive(void* self, SDL_Event* event) {
  static_cast<PendingInput*>(self)->add(*event);
  return 0;  // kept here, never in SDL's queue
}

void PendingInput::add(const SDL_Event& event) {
  if (isDrop(event)) {
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
    return;
  }
  const std::lock_guard lock(mutex_);
  if (isMove(event) && !isRealMove(event.motion)) return;
  const std::size_t size = events_.size();
  if (isMove(event) && size >= 2 && isMove(events_[size - 1]) && isMove(events_[size - 2])) {
    events_[size - 2] = events_[size - 1];
    events_[size - 1] = event;
    return;
  }
  if (isExposure(event)) {
    if (repaintPending_) return;
    repaintPending_ = true;
  }
  events_.push_back(event);
}

bool PendingInput::isRealMove(const SDL_MouseMotionEvent& motion) {
  if (motion.state == 0 && !overClientArea(motion.x, motion.y)) return false;
  const std::pair position(motion.x, motion.y);
  if (lastMove_ == position) return false;
  lastMove_ = position;
  return true;
}

}  // namespace runtime
