/*
 * Builds the SDL events the tests push, one function per kind. Each starts from a fully zeroed
 * event with only its type set, and then fills the few fields that kind needs.
 */
#include "sdl_events.h"

#include <algorithm>
#include <string>

namespace runtime::testing {
namespace {

SDL_Event ofType(Uint32 type) {
  SDL_Event event;
  // Clearing the whole union means that every field not set below, such as timestamps or window
  // ids, reads as zero.
  SDL_zero(event);
  event.type = type;
  return event;
}

SDL_Event button(Uint32 type, Uint8 clicks, int x, int y, Uint8 which) {
  SDL_Event event = ofType(type);
  event.button.button = which;
  // The button state always agrees with the type: pressed for a down event, released for an up
  // event.
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  return event;
}

}  // namespace

SDL_Event textInput(std::string_view utf8) {
  SDL_Event event = ofType(SDL_TEXTINPUT);
  // The text field is a fixed array. Copying at most its size minus one keeps the zeroed last byte
  // as the terminator, and longer input is cut short.
  const std::size_t length = std::min(utf8.size(), sizeof event.text.text - 1);
  std::copy_n(utf8.begin(), length, event.text.text);
  return event;
}

SDL_Event keyDown(SDL_Keycode key) {
  SDL_Event event = ofType(SDL_KEYDOWN);
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  // The scancode is derived from the keycode, so both fields agree as the driver would fill them.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  return event;
}

SDL_Event motion(int x, int y, Uint32 state) {
  SDL_Event event = ofType(SDL_MOUSEMOTION);
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = state;
  return event;
}

SDL_Event press(Uint8 clicks, int x, int y, Uint8 which) {
  return button(SDL_MOUSEBUTTONDOWN, clicks, x, y, which);
}

SDL_Event release(Uint8 clicks, int x, int y, Uint8 which) {
  return button(SDL_MOUSEBUTTONUP, clicks, x, y, which);
}

SDL_Event windowEvent(SDL_WindowEventID what) {
  SDL_Event event = ofType(SDL_WINDOWEVENT);
  event.window.event = static_cast<Uint8>(what);
  return event;
}

SDL_Event quit() { return ofType(SDL_QUIT); }

SDL_Event droppedFile(std::string_view name) {
  SDL_Event event = ofType(SDL_DROPFILE);
  // The string is copied into a `std::string` first because a `string_view` need not end in a NUL.
  // `SDL_strdup` then makes the heap copy the event carries.
  event.drop.file = SDL_strdup(std::string(name).c_str());
  return event;
}

}  // namespace runtime::testing
