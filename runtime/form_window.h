#pragma once
// The window `sulvane` on SDL: built hidden with its caption, size, decorations and icon, then
// shown centred. It draws through its window surface (X11 shared memory, no OpenGL, no vsync).

#include <string_view>

#include "decode.h"
#include "sdl_handles.h"
#include "sdl_video.h"

namespace runtime {

inline constexpr std::string_view kCaption =
    "       sulvane VCR engine            Use: SpaceBar . , + - / * mouse , .      ESC to Quit";
static_assert(kCaption.size() == 89, "the caption keeps its runs of spaces");

using player::kClientHeight;
using player::kClientWidth;

class FormWindow {
public:
  // Start-up, after SDL's video subsystem: builds the window, hidden. Throws StartError.
  FormWindow();

  // Start-up, once: shows the window centred on the screen, empty (black).
  void show();

  // Picture1, whenever its picture changes or the window is exposed: draws the picture (or
  // black for none) at the top-left corner of the client area and puts it on screen.
  void present(const DecodedPicture* picture);

  // clearSurface: erases the window's own drawing surface. Picture1 covers it, so nothing is
  // put on screen.
  void clear();

  SDL_Window* sdlWindow() const { return window_.get(); }

private:
  SDL_Surface& surface();
  void centreAroundFrame();

  WindowHandle window_;
  SDL_Surface* knownSurface_ = nullptr;
};

}  // namespace runtime
