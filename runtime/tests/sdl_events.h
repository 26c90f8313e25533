#pragma once
// SDL events as the X11 driver makes them, for tests that push them through SDL's own queue.

#include <SDL.h>

#include <string_view>

namespace runtime::testing {

SDL_Event textInput(std::string_view utf8);
SDL_Event keyDown(SDL_Keycode key);
// `state` is the buttons held, SDL_BUTTON_LMASK and so on.
SDL_Event motion(int x, int y, Uint32 state = 0);
SDL_Event press(Uint8 clicks, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event release(Uint8 clicks, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event windowEvent(SDL_WindowEventID what);
SDL_Event quit();
// A dropped file name, its text owned by the event as SDL's own drops are.
SDL_Event droppedFile(std::string_view name);

}  // namespace runtime::testing
