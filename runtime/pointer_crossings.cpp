/*
 * Takes the crossing and keymap events out of the window's X event mask, keeping every other event
 * already selected on it.
 */
#include "pointer_crossings.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace runtime {

void ignorePointerCrossings(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Without window-manager info or an X11 window, the mask is left as it is.
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return;
  XSelectInput(display, info.info.x11.window,
               attributes.your_event_mask & ~(EnterWindowMask | LeaveWindowMask | KeymapStateMask));
  // Sends the new mask to the server now rather than with some later request.
  XFlush(display);
}

}  // namespace runtime
