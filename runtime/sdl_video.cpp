#include "sdl_video.h"

#include <cstdlib>
#include <string_view>

#include "x11_errors.h"

namespace runtime {
namespace {

// The program reads no files: SDL must neither advertise the window as a drop target nor
// copy what is dropped on it. SDL reads these states when it makes (or remakes) a window.
void refuseDrops() {
  for (const Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE}) {
    SDL_EventState(type, SDL_DISABLE);
  }
}

}  // namespace

std::string noDisplayReason(const char* display) {
  if (display == nullptr || *display == '\0') return "no X11 or Wayland display (is DISPLAY set?)";
  return std::string("no display server answers at DISPLAY=") + display;
}

SdlVideo::SdlVideo() {
  // Before SDL opens its connection: a display that dies during start-up is reported too.
  reportDisplayFailures();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw StartError("cannot open the display", std::string(SDL_GetError()) + "; " +
                                                    noDisplayReason(std::getenv("DISPLAY")));
  }
  // SDL puts its own handlers in place while it starts; ours must be the ones that stay.
  reportDisplayFailures();
  // With no display SDL falls back to drivers that draw nowhere: the window would play
  // unseen for ever.
  const char* name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = name != nullptr ? name : "";
  if (driver == "offscreen" || driver == "dummy") {
    SDL_Quit();
    throw StartError("cannot open the display", noDisplayReason(std::getenv("DISPLAY")));
  }
  refuseDrops();
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

}  // namespace runtime
