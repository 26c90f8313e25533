#pragma once
// The window takes no pointer-crossing notices from X, nor the keymap notice X sends after
// every entry. SDL turns a leave notice into a made-up pointer move clamped to the window's
// edge (a position the pointer never had), and answers each keymap notice with a round trip
// to the server, so a flood of crossings could hold one event pass for seconds. Real motion
// still arrives: inside the window always, outside while a button is held. The keyboard state
// is still brought up to date when the window gains the focus.

#include <SDL.h>

namespace runtime {

// Start-up, once the window is built (making its surface replaces the X window).
// Does nothing on another window system.
void ignorePointerCrossings(SDL_Window* window);

}  // namespace runtime
