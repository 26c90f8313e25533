#pragma once
// What SDL offers no call for on X11: the window's decorations and functions, its multi-size
// icon, and whether a window manager is there. Drawing is x11_presenter's.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace runtime {

struct IconImage {
  int width;
  int height;
  std::vector<std::uint32_t> argb;  // row by row, alpha in the top byte
};

// Window build, after the window surface exists and before the first show (making the surface
// replaces the X window, and SDL writes its own hints when it creates one): a title bar and a
// border, no window menu, close, minimise or maximise; and the icon in all its sizes.
// Does nothing on another window system.
void setNativeWindowProperties(SDL_Window* window, std::span<const IconImage> icons);

// Window build: whether a window manager that reports frame sizes runs on the window's screen.
bool frameReportingManagerRunning(SDL_Window* window);

}  // namespace runtime
