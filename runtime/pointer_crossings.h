#pragma once
// The window takes no pointer-crossing notices from X. SDL turns a leave notice into a made-up
// pointer move clamped to the window's edge (a position the pointer never had), and a flood of
// crossings costs it a round trip each. Real motion still arrives: inside the window always,
// outside while a button is held.

#include <SDL.h>

namespace runtime {

// Start-up, once the window is built (making its surface replaces the X window).
// Does nothing on another window system.
void ignorePointerCrossings(SDL_Window* window);

}  // namespace runtime
