#include "form_window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "embedded_assets.h"
#include "runtime_error.h"
#include "stream_copy.h"
#include "x11_window.h"

namespace runtime {
namespace {

// How long a window manager may take to frame the window before we stop waiting for it.
constexpr Uint32 kFrameWaitMs = 250;

[[noreturn]] void drawingFailed(const char* what) {
  throw player::RuntimeError(player::ErrorNumber::InvalidProcedureCall,
                             std::string(what) + ": " + SDL_GetError());
}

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

// The picture's rows straight into a surface of the same XRGB8888 layout, cut at its edges.
// The surface is X shared memory that the server has just read.
void copyRows(const DecodedPicture& picture, SDL_Surface& surface) {
  const int rows = std::min(DecodedPicture::height(), surface.h);
  const int columns = std::min(DecodedPicture::width(), surface.w);
  const auto rowBytes = static_cast<std::size_t>(columns) * kBytesPerPixel;
  auto* target = static_cast<std::byte*>(surface.pixels);
  for (int y = 0; y < rows; ++y) {
    streamCopy(target + y * surface.pitch, picture.pixels() + y * DecodedPicture::pitch(),
               rowBytes);
  }
  streamCopyDone();
}

// A surface of any other layout: SDL converts while it copies.
void blitConverted(const DecodedPicture& picture, SDL_Surface& surface) {
  SurfaceHandle source(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::byte*>(picture.pixels()), DecodedPicture::width(),
      DecodedPicture::height(), 32, DecodedPicture::pitch(), SDL_PIXELFORMAT_XRGB8888));
  if (!source) drawingFailed("cannot wrap the picture");
  SDL_Rect place{0, 0, DecodedPicture::width(), DecodedPicture::height()};
  if (SDL_BlitSurface(source.get(), nullptr, &surface, &place) != 0) {
    drawingFailed("cannot draw the picture");
  }
}

void fillBlack(SDL_Surface& surface, const SDL_Rect* area) {
  if (SDL_FillRect(&surface, area, SDL_MapRGB(surface.format, 0, 0, 0)) != 0) {
    drawingFailed("cannot clear the window");
  }
}

}  // namespace

FormWindow::FormWindow() {
  // Without this SDL draws the window surface through an OpenGL texture: slower and far larger
  // than X11 shared memory on a machine without a GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_.reset(SDL_CreateWindow(kCaption.data(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kClientWidth, kClientHeight, SDL_WINDOW_HIDDEN));
  if (!window_) throw StartError("cannot create the window");
  // Making the surface replaces the X window, so the native properties come after it.
  if (SDL_GetWindowSurface(window_.get()) == nullptr) {
    throw StartError("cannot draw in the window");
  }
  const auto icons = loadIcons();
  setNativeWindowProperties(window_.get(), icons);
}

void FormWindow::show() {
  SDL_ShowWindow(window_.get());
  if (frameReportingManagerRunning(window_.get())) centreAroundFrame();
  present(nullptr);
}

// SDL centres the client area; a window manager then puts its frame around it, off centre.
void FormWindow::centreAroundFrame() {
  const Uint32 deadline = SDL_GetTicks() + kFrameWaitMs;
  int top = 0, left = 0, bottom = 0, right = 0;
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
  const int x = screen.x + (screen.w - (kClientWidth + left + right)) / 2 + left;
  const int y = screen.y + (screen.h - (kClientHeight + top + bottom)) / 2 + top;
  SDL_SetWindowPosition(window_.get(), x, y);
}

SDL_Surface& FormWindow::surface() {
  SDL_Surface* current = SDL_GetWindowSurface(window_.get());
  if (current == nullptr) drawingFailed("cannot draw in the window");
  // A new surface (after a size change forced from outside) starts black where no picture is.
  if (current != knownSurface_) {
    fillBlack(*current, nullptr);
    knownSurface_ = current;
  }
  return *current;
}

void FormWindow::present(const DecodedPicture* picture) {
  SDL_Surface& target = surface();
  if (picture == nullptr) {
    SDL_Rect area{0, 0, DecodedPicture::width(), DecodedPicture::height()};
    fillBlack(target, &area);
  } else if (target.format->format == SDL_PIXELFORMAT_XRGB8888 && !SDL_MUSTLOCK(&target)) {
    copyRows(*picture, target);
  } else {
    blitConverted(*picture, target);
  }
  if (SDL_UpdateWindowSurface(window_.get()) != 0) drawingFailed("cannot show the picture");
}

void FormWindow::clear() { fillBlack(surface(), nullptr); }

}  // namespace runtime
