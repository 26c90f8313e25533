#pragma once
// Putting frame pictures on the window with X11 itself: each frame is shown by one request
// the X server carries out from the frame's own pixels. Where the server can attach our
// shared memory (a local display with MIT-SHM) it reads them there; else they travel to a
// pixmap of the server's and are shown from there whole. The window has no drawing surface
// of SDL's.

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <array>
#include <chrono>
#include <memory>

#include "decoded_picture.h"
#include "pixel_layout.h"

namespace runtime {

struct ImageDeleter {
  void operator()(XImage* image) const;  // frees the image, never the pixels it points at
};
using ImageHandle = std::unique_ptr<XImage, ImageDeleter>;

class X11Presenter {
public:
  // Window build, before the first show. Throws StartError on a screen whose colour depth we
  // cannot draw on.
  X11Presenter(SDL_Window* window, const PixelMemory& memory);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Window build: the layout the frames must be in before they are put.
  const PixelLayout& layout() const { return layout_; }
  // Benchmarks and tests: whether the server reads the frames from our shared memory.
  bool sharesMemory() const { return shared_; }

  // Picture1: shows the frame at the top-left corner of the client area.
  void put(int frame);
  // The event pass, first: waits until the server has drawn every frame put so far, unless
  // the last one was put a moment ago and only a few are outstanding.
  void catchUp();
  // Picture1 with no picture: blacks out the picture's area.
  void blank();
  // First show: the whole client area black, which is also what exposed parts start as.
  void clearWindow();

private:
  void acquire(const PixelMemory& memory, const XWindowAttributes& attributes);
  void release();
  bool attachShared(const PixelMemory& memory);
  void makeImages(const PixelMemory& memory, Visual* visual, int depth);

  Display* display_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr;
  PixelLayout layout_{};
  XShmSegmentInfo segment_{};
  bool shared_ = false;
  Pixmap staging_ = 0;  // without shared memory: where a frame lands before it is shown
  int framesAhead_ = 0;  // frames put since the server last caught up
  std::chrono::steady_clock::time_point lastPut_;
  std::array<ImageHandle, kFrameCount> images_;
};

}  // namespace runtime
