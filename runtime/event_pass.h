#pragma once
// The one place where SDL events become the handlers of Picture1.

#include <SDL.h>

#include <functional>

#include "form_runtime.h"
#include "pending_input.h"

namespace runtime {

class EventPass {
public:
  // `repaint` draws Picture1 again when the window is exposed; `end` ends the program for a
  // close by the window system and does not return in the program.
  EventPass(player::FormEvents& events, std::function<void()> repaint, std::function<void()> end)
      : events_(events), repaint_(std::move(repaint)), end_(std::move(end)) {}

  // FormRuntime::eventPass: handles the events pending now, handlers to their end. Events that
  // arrive meanwhile wait for the next pass, so a flood of input cannot hold the loop.
  void run();

private:
  void dispatch(const SDL_Event& event);
  void onTextInput(const SDL_TextInputEvent& text);
  void onKeyDown(const SDL_KeyboardEvent& key);
  void onMouseMotion(const SDL_MouseMotionEvent& motion);
  void onButtonDown(const SDL_MouseButtonEvent& button);
  void onButtonUp(const SDL_MouseButtonEvent& button);
  void onWindowEvent(const SDL_WindowEvent& window);
  void keyPress(std::int16_t code);

  player::FormEvents& events_;
  std::function<void()> repaint_;
  std::function<void()> end_;
  PendingInput pending_;
  bool leftPressed_ = false;
};

}  // namespace runtime
