#pragma once
// Ownership of the SDL objects the runtime makes.

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The window system could not be started or could not make the window.
class StartError : public std::runtime_error {
public:
  // `what`, then SDL's own words for the failure.
  explicit StartError(const std::string& what) : std::runtime_error(what + ": " + SDL_GetError()) {}
  StartError(const std::string& what, const std::string& reason)
      : std::runtime_error(what + ": " + reason) {}
};

// SDL's video subsystem, from construction to destruction, on a driver that shows windows.
class SdlVideo {
public:
  SdlVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw StartError("cannot open the display");
    // With no display SDL falls back to drivers that draw nowhere: the window would play
    // unseen for ever.
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string_view driver = name != nullptr ? name : "";
    if (driver == "offscreen" || driver == "dummy") {
      SDL_Quit();
      throw StartError("cannot open the display", "no X11 or Wayland display (is DISPLAY set?)");
    }
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace runtime
