#pragma once
// Our own words for every way the X display can fail under the program, in place of Xlib's
// raw dumps and its silent exits.

#include <SDL.h>

namespace runtime {

// Start-up, before SDL opens its connection and again after: a lost connection and any error
// on our own requests end the program with a "sulvane: ..." message and status 1. Errors about
// windows of other programs that have gone (a drag source that closed at once) are ignored.
void reportDisplayFailures();

// Start-up, once the window is built: errors on this window mean another program destroyed it.
void reportErrorsOnWindow(SDL_Window* window);

}  // namespace runtime
