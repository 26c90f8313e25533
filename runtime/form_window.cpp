/*
 * Builds the window hidden, attaches an X11 presenter that draws frames from the decoded block,
 * then sets the window's native properties and icons. The constructor must run before show() or
 * present(), since both use the presenter it creates. show() maps the window and, when a window
 * manager reports frame sizes, moves it so the framed window is centred. present() hands the
 * presenter a frame number, or blanks it for a null picture.
 */
#include "form_window.h"

#include <array>
#include <cstring>
#include <string>

#include "embedded_assets.h"
#include "start_error.h"
#include "x11_window.h"

namespace runtime {
namespace {

// How long a window manager may take to frame the window before we stop waiting for it.
constexpr Uint32 kFrameWaitMs = 250;

// Reads the embedded BMP for `image`, converts it to ARGB8888 and copies it into a packed buffer
// of width times height words. Rows are copied one at a time because the surface's pitch may
// exceed width times 4 bytes. Throws StartError if reading or converting fails.
IconImage loadIcon(int image) {
  const auto bmp = assets::iconBmp(image);
  SurfaceHandle loaded(
      SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1));
  if (!loaded) throw StartError("cannot read the icon");
  SurfaceHandle argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) throw StartError("cannot convert the icon");
  IconImage icon{argb->w, argb->h, {}};
  icon.argb.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = static_cast<const std::byte*>(argb->pixels) + y * argb->pitch;
    std::memcpy(icon.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
                row, static_cast<std::size_t>(argb->w) * sizeof(std::uint32_t));
  }
  return icon;
}

std::array<IconImage, assets::kIconCount> loadIcons() {
  return {loadIcon(0), loadIcon(1), loadIcon(2)};
}

}  // namespace

FormWindow::FormWindow(const PixelMemory& frames) {
  window_.reset(SDL_CreateWindow(kCaption.data(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kClientWidth, kClientHeight, SDL_WINDOW_HIDDEN));
  if (!window_) throw StartError("cannot create the window");
  presenter_.emplace(window_.get(), frames);
  const auto icons = loadIcons();
  setNativeWindowProperties(window_.get(), icons);
}

void FormWindow::show() {
  SDL_ShowWindow(window_.get());
  if (frameReportingManagerRunning(window_.get())) centreAroundFrame();
  presenter_->clearWindow();
}

// SDL centres the client area; a window manager then puts its frame around it, off centre.
void FormWindow::centreAroundFrame() {
  const Uint32 deadline = SDL_GetTicks() + kFrameWaitMs;
  int top = 0, left = 0, bottom = 0, right = 0;
  // Pumping events lets the manager's frame extents reach SDL; a top border of 0 means the frame
  // is not there yet. On timeout the window stays where SDL centred it.
  for (;;) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) == 0 && top > 0) {
      break;
    }
    if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) return;
    SDL_Delay(2);
  }
  SDL_Rect screen;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &screen) != 0) return;
  // The outer size is centred, then the left or top border is added back to get the client
  // position; e.g. a 1920 screen, client 600 and borders 4 and 4 give (1920 - 608) / 2 + 4 = 660.
  const int x = screen.x + (screen.w - (kClientWidth + left + right)) / 2 + left;
  const int y = screen.y + (screen.h - (kClientHeight + top + bottom)) / 2 + top;
  SDL_SetWindowPosition(window_.get(), x, y);
}

void FormWindow::present(const DecodedPicture* picture) {
  if (picture == nullptr) {
    presenter_->blank();
  } else {
    presenter_->put(picture->frame());
  }
}

}  // namespace runtime
