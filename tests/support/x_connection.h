#pragma once
// One Xlib connection to a display, with the reads tests and benchmarks need: find a
// top-level window by name, its properties and placement, its pixels. A window
// that vanishes under a request (the program ended) gives an empty result, not a crash.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rgb_image.h"

namespace harness {

struct Placement {
  int x = 0;  // client area's top-left corner on the screen
  int y = 0;
  int width = 0;  // client area
  int height = 0;
};

class XConnection {
public:
  explicit XConnection(const std::string& displayName);  // throws std::runtime_error
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* display() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }

  // A viewable top-level window whose WM_NAME or _NET_WM_NAME contains `fragment`.
  std::optional<Window> findWindow(std::string_view fragment);
  // The bytes of an 8-bit property (a name, for instance); empty when it is not set.
  std::optional<std::string> byteProperty(Window window, const char* name);
  // The items of a 32-bit property (CARDINAL, ATOM, ...); empty when it is not set.
  std::optional<std::vector<unsigned long>> longProperty(Window window, const char* name);
  std::optional<XSizeHints> normalHints(Window window);
  std::optional<Placement> placement(Window window);
  // The top-left width x height pixels of the window; empty when it cannot be read.
  std::optional<RgbImage> capture(Window window, int width, int height);
  // The width x height pixels at (x, y) of the window: a cheap look at a small part of it.
  std::optional<RgbImage> captureArea(Window window, int x, int y, int width, int height);

  // Sends what is queued and waits until the server has handled it.
  void sync() { XSync(display_, False); }

private:
  struct PropertyData;
  // Reads a property of the given item size (8, 16 or 32 bits); false when it is not set
  // as such or the window is gone.
  bool readProperty(Window window, const char* name, int wantedFormat, PropertyData& data,
                    unsigned long& items);
  template <class Request>
  bool withoutErrors(Request request);
  std::optional<Window> searchChildren(Window parent, std::string_view fragment, int depth);

  Display* display_ = nullptr;
};

// Holds the whole display for the test alone: no other client's request runs meanwhile.
class ServerGrab {
public:
  explicit ServerGrab(XConnection& connection);
  ~ServerGrab();
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

private:
  XConnection& connection_;
};

}  // namespace harness
