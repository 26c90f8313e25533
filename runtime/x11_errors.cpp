#include "x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace runtime {
namespace {

// Xlib's handlers take no user data, so the window they speak about lives here.
XID ourWindow = None;

[[noreturn]] void endWithMessage(const char* what, const char* detail) {
  std::fprintf(stderr, "sulvane: %s%s\n", what, detail);
  std::_Exit(EXIT_FAILURE);
}

int onConnectionLost(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : "";
  endWithMessage("lost the connection to the display ", name);
}

int onRequestError(Display* display, XErrorEvent* error) {
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  if (ourWindow != None && error->resourceid == ourWindow) {
    endWithMessage("the window was destroyed by another program: ", text);
  }
  if (error->error_code == BadWindow) return 0;
  endWithMessage("the display refused a request: ", text);
}

}  // namespace

void reportDisplayFailures() {
  // A write to a display that has gone must come back as an error Xlib reports, not end the
  // program silently.
  std::signal(SIGPIPE, SIG_IGN);
  XSetIOErrorHandler(onConnectionLost);
  XSetErrorHandler(onRequestError);
}

void reportErrorsOnWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    ourWindow = info.info.x11.window;
  }
}

}  // namespace runtime
