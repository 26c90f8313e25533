#pragma once
// The one place where SDL events become the handlers of Picture1.

#include <SDL.h>

#include "form_runtime.h"

namespace runtime {

class PictureBox;

class EventPass {
public:
  EventPass(player::FormEvents& events, PictureBox& picture1)
      : events_(events), picture1_(picture1) {}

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
  PictureBox& picture1_;
};

}  // namespace runtime
