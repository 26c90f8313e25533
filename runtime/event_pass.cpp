#include "event_pass.h"

#include <utility>

#include "key_codes.h"
#include "pointer_units.h"

namespace runtime {
namespace {

// Keys that type a control character: SDL gives them no text, only a key-down.
std::int16_t controlCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: return -1;
  }
}

// The button and shift arguments of MouseMove: 1 left, 2 right, 4 middle; 1 shift, 2 ctrl, 4 alt.
std::int16_t buttonArgument(Uint32 state) {
  int bits = 0;
  if ((state & SDL_BUTTON_LMASK) != 0) bits |= 1;
  if ((state & SDL_BUTTON_RMASK) != 0) bits |= 2;
  if ((state & SDL_BUTTON_MMASK) != 0) bits |= 4;
  return static_cast<std::int16_t>(bits);
}

std::int16_t shiftArgument(SDL_Keymod mod) {
  int bits = 0;
  if ((mod & KMOD_SHIFT) != 0) bits |= 1;
  if ((mod & KMOD_CTRL) != 0) bits |= 2;
  if ((mod & KMOD_ALT) != 0) bits |= 4;
  return static_cast<std::int16_t>(bits);
}

}  // namespace

void EventPass::run() {
  SDL_PumpEvents();
  for (const SDL_Event& event : pending_.take()) dispatch(event);
}

void EventPass::dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT: onTextInput(event.text); break;
    case SDL_KEYDOWN: onKeyDown(event.key); break;
    case SDL_MOUSEMOTION: onMouseMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN: onButtonDown(event.button); break;
    case SDL_MOUSEBUTTONUP: onButtonUp(event.button); break;
    case SDL_WINDOWEVENT: onWindowEvent(event.window); break;
    case SDL_QUIT: end_(); break;
    default: break;
  }
}

// Auto-repeat and fast typing repeat the text: every character counts.
void EventPass::onTextInput(const SDL_TextInputEvent& text) {
  for (const std::int16_t code : eightBitCodes(text.text)) keyPress(code);
}

void EventPass::onKeyDown(const SDL_KeyboardEvent& key) {
  const std::int16_t code = controlCode(key.keysym.sym);
  if (code >= 0) keyPress(code);
}

void EventPass::keyPress(std::int16_t code) {
  std::int16_t keyAscii = code;
  events_.Picture1_KeyPress(keyAscii);
}

void EventPass::onMouseMotion(const SDL_MouseMotionEvent& motion) {
  const PointerUnits at = toPointerUnits(motion.x, motion.y);
  std::int16_t button = buttonArgument(motion.state);
  std::int16_t shift = shiftArgument(SDL_GetModState());
  float x = at.x;
  float y = at.y;
  events_.Picture1_MouseMove(button, shift, x, y);
}

// SDL counts the presses of a quick series 1, 2, 3, ...; the window system pairs them: the
// release of the first of a pair is a Click, the second press a DblClick (so a double-click
// makes a Click, then a DblClick), and a third press starts a new pair. A click is a press and
// a release over the window: X gives us a press only there, and a release anywhere.
void EventPass::onButtonDown(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  leftPressed_ = true;
  if (button.clicks % 2 == 0) events_.Picture1_DblClick();
}

void EventPass::onButtonUp(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  const bool pressedHere = std::exchange(leftPressed_, false);
  if (pressedHere && button.clicks % 2 == 1 && overClientArea(button.x, button.y)) {
    events_.Picture1_Click();
  }
}

void EventPass::onWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED: repaint_(); break;
    case SDL_WINDOWEVENT_CLOSE: end_(); break;
    default: break;
  }
}

}  // namespace runtime
