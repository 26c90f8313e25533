#include "x11_presenter.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <string_view>

#include "start_error.h"

namespace runtime {
namespace {

// Pixel 0 is black on the screens we draw on, whatever the masks (SDL gives a DirectColor
// window a straight ramp).
constexpr unsigned long kBlack = 0;

// At a fast pace the window may trail the loop by this many frames: the server draws while we
// count towards the next frame, and a round trip per frame would cost more than the frame.
// Few enough that what is seen follows input within a few milliseconds.
constexpr int kFramesAhead = 16;
// A frame put longer ago than this is waited for at the next event pass: the round trip is
// then a small part of the period, and what the user sees keeps in step with the loop however
// busy the machine.
constexpr auto kFastPace = std::chrono::milliseconds(1);

// Set by the X error handler while the shared memory is being attached.
bool attachFailed = false;

int noteAttachFailure(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

[[noreturn]] void unsupportedDepth(int depth) {
  throw StartError("cannot draw in the window", "the screen's colour depth (" +
                                                    std::to_string(depth) +
                                                    " bits) is not supported");
}

int bitsPerPixel(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  int bits = 0;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
  }
  if (formats != nullptr) XFree(formats);
  return bits;
}

PixelLayout screenLayout(Display* display, const XWindowAttributes& attributes) {
  const Visual* visual = attributes.visual;
  // SDL picks a DirectColor visual where there is one, with a straight ramp: pixels then mean
  // what they would on TrueColor.
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor)) {
    unsupportedDepth(attributes.depth);
  }
  const PixelLayout layout{bitsPerPixel(display, attributes.depth) / 8,
                           static_cast<std::uint32_t>(visual->red_mask),
                           static_cast<std::uint32_t>(visual->green_mask),
                           static_cast<std::uint32_t>(visual->blue_mask),
                           ImageByteOrder(display) == MSBFirst};
  if (!layout.isSupported()) unsupportedDepth(attributes.depth);
  return layout;
}

// Only a display reached through a local socket shares our memory: a server elsewhere could
// attach an unrelated segment that has the same number on its own machine.
bool localDisplay(Display* display) {
  const std::string_view name = XDisplayString(display);
  return name.starts_with(":") || name.starts_with("unix:");
}

}  // namespace

void ImageDeleter::operator()(XImage* image) const {
  image->data = nullptr;  // the pixels belong to the frame block
  XDestroyImage(image);
}

X11Presenter::X11Presenter(SDL_Window* window, const PixelMemory& memory) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    throw StartError("cannot draw in the window", "not an X11 window");
  }
  display_ = info.info.x11.display;
  window_ = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window_, &attributes) == 0) {
    throw StartError("cannot draw in the window", "the window has gone");
  }
  layout_ = screenLayout(display_, attributes);
  try {
    acquire(memory, attributes);
  } catch (...) {
    release();
    throw;
  }
}

X11Presenter::~X11Presenter() { release(); }

void X11Presenter::acquire(const PixelMemory& memory, const XWindowAttributes& attributes) {
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  XSetForeground(display_, gc_, kBlack);
  XSetWindowBackground(display_, window_, kBlack);
  shared_ = attachShared(memory);
  if (!shared_) {
    staging_ = XCreatePixmap(display_, window_, kFrameWidth, kFrameHeight,
                             static_cast<unsigned>(attributes.depth));
  }
  makeImages(memory, attributes.visual, attributes.depth);
}

// Also after a half-finished acquire: frees what was made.
void X11Presenter::release() {
  images_ = {};
  if (shared_) XShmDetach(display_, &segment_);
  if (staging_ != 0) XFreePixmap(display_, staging_);
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  XFlush(display_);
}

// The segment is already marked for removal, so a failed or broken attach leaves nothing
// behind; the frames then travel in the requests.
bool X11Presenter::attachShared(const PixelMemory& memory) {
  if (!memory.segment() || !localDisplay(display_) || !XShmQueryExtension(display_)) {
    return false;
  }
  segment_.shmid = *memory.segment();
  segment_.shmaddr = reinterpret_cast<char*>(memory.data());
  segment_.readOnly = True;
  XSync(display_, False);
  attachFailed = false;
  const auto previous = XSetErrorHandler(noteAttachFailure);
  const Status sent = XShmAttach(display_, &segment_);
  XSync(display_, False);
  XSetErrorHandler(previous);
  return sent != 0 && !attachFailed;
}

void X11Presenter::makeImages(const PixelMemory& memory, Visual* visual, int depth) {
  for (int frame = 0; frame < kFrameCount; ++frame) {
    char* pixels = reinterpret_cast<char*>(DecodedPicture::pixelsOf(memory, frame));
    XImage* image = shared_ ? XShmCreateImage(display_, visual, static_cast<unsigned>(depth),
                                              ZPixmap, pixels, &segment_, kFrameWidth,
                                              kFrameHeight)
                            : XCreateImage(display_, visual, static_cast<unsigned>(depth),
                                           ZPixmap, 0, pixels, kFrameWidth, kFrameHeight, 32,
                                           0);
    if (image == nullptr) throw StartError("cannot draw in the window", "no image for a frame");
    images_[static_cast<std::size_t>(frame)].reset(image);
    // Converted frames are packed rows of the screen's own pixels.
    if (image->bytes_per_line != kFrameWidth * layout_.bytesPerPixel) {
      unsupportedDepth(depth);
    }
  }
}

void X11Presenter::put(int frame) {
  XImage* image = images_[static_cast<std::size_t>(frame)].get();
  if (shared_) {
    XShmPutImage(display_, window_, gc_, image, 0, 0, 0, 0, kFrameWidth, kFrameHeight, False);
  } else {
    // Xlib may cut a large image into several requests: on the window the user could see a
    // frame half drawn over the one before.
    XPutImage(display_, staging_, gc_, image, 0, 0, 0, 0, kFrameWidth, kFrameHeight);
    XCopyArea(display_, staging_, window_, gc_, 0, 0, kFrameWidth, kFrameHeight, 0, 0);
  }
  // The server draws the frame while we count towards the next.
  XFlush(display_);
  ++framesAhead_;
  lastPut_ = std::chrono::steady_clock::now();
}

void X11Presenter::catchUp() {
  if (framesAhead_ == 0) return;
  const bool fast = std::chrono::steady_clock::now() - lastPut_ < kFastPace;
  if (fast && framesAhead_ < kFramesAhead) return;
  XSync(display_, False);
  framesAhead_ = 0;
}

void X11Presenter::blank() {
  XFillRectangle(display_, window_, gc_, 0, 0, kFrameWidth, kFrameHeight);
  XFlush(display_);
}

void X11Presenter::clearWindow() {
  XClearWindow(display_, window_);
  XFlush(display_);
}

}  // namespace runtime
