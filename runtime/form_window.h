#pragma once
// The window `sulvane` on SDL: built hidden with its caption, size, decorations and icon, then
// shown centred. It draws with X11 itself, from the frames where they were decoded: no window
// surface, no OpenGL, no vsync.

#include <optional>
#include <string_view>

#include "decoded_picture.h"
#include "sdl_handles.h"
#include "x11_presenter.h"

namespace runtime {

inline constexpr std::string_view kCaption =
    "       sulvane VCR engine            Use: SpaceBar . , + - / * mouse , .      ESC to Quit";
static_assert(kCaption.size() == 89, "the caption keeps its runs of spaces");

using player::kClientHeight;
using player::kClientWidth;

class FormWindow {
public:
  // Start-up, after SDL's video subsystem: builds the window, hidden, to show frames from
  // `frames`. Throws StartError.
  explicit FormWindow(const PixelMemory& frames);

  // Start-up, before the first picture is put: the layout frames must be in to be shown.
  const PixelLayout& pixelLayout() const { return presenter_->layout(); }
  // Benchmarks: whether the X server reads the frames from our shared memory.
  bool sharesMemory() const { return presenter_->sharesMemory(); }

  // Start-up, once: shows the window centred on the screen, empty (black).
  void show();

  // Picture1, whenever its picture changes or the window is exposed: draws the picture (or
  // black for none) at the top-left corner of the client area and puts it on screen.
  void present(const DecodedPicture* picture);
  // The event pass, first: what was presented is on screen before the pass ends.
  void catchUp() { presenter_->catchUp(); }

  // clearSurface: the window has no drawing surface of its own beside what Picture1 covers,
  // so nothing changes on screen.
  void clear() {}

  SDL_Window* sdlWindow() const { return window_.get(); }

private:
  void centreAroundFrame();

  WindowHandle window_;
  std::optional<X11Presenter> presenter_;  // after the window: goes before it
};

}  // namespace runtime
