/*
 * Wraps the Xlib requests the harness needs so that a protocol error becomes an empty result
 * instead of ending the process. Each request runs inside withoutErrors, which syncs before and
 * after it and reads the one error code recorded by the process-wide handler. The window search
 * walks the tree from the root, matching name properties read through readProperty. Captures go
 * through XGetImage and are converted to RGB with each visual channel mask. ServerGrab holds the
 * server grab for its lifetime and syncs when it releases it.
 */
#include "x_connection.h"

#include <X11/Xatom.h>

#include <bit>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace harness {
namespace {

// Xlib reports protocol errors through one process-wide callback; the connection's request
// wrapper reads what it recorded.
int lastErrorCode = 0;

// Keeps only the latest error code and returns normally, replacing Xlib's default handler, which
// prints the error and exits the process.
int recordError(Display*, XErrorEvent* event) {
  lastErrorCode = event->error_code;
  return 0;
}

// Frees the XImage on every return path, including when the conversion throws.
struct ImageHandle {
  XImage* image = nullptr;
  ~ImageHandle() {
    if (image != nullptr) XDestroyImage(image);
  }
  ImageHandle() = default;
  ImageHandle(const ImageHandle&) = delete;
  ImageHandle& operator=(const ImageHandle&) = delete;
};

// Reads one 8-bit channel of a TrueColor pixel through its colour mask.
class Channel {
public:
  // Shift is the mask's lowest set bit and top is the largest channel value. Mask 0xff0000 gives
  // shift 16 and top 255; a 5-bit mask 0xf800 gives shift 11 and top 31, so 16 scales to 16 * 255
  // / 31 = 131. A zero mask gives top 1, so the channel reads as 0.
  explicit Channel(unsigned long mask)
      : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), top_(mask == 0 ? 1 : mask >> shift_) {}
  std::uint8_t operator()(unsigned long pixel) const {
    const unsigned long value = (pixel & mask_) >> shift_;
    // An 8-bit channel needs no scaling; narrower ones are stretched to 0 to 255.
    return static_cast<std::uint8_t>(top_ == 255 ? value : value * 255 / top_);
  }

private:
  unsigned long mask_;
  int shift_;
  unsigned long top_;
};

RgbImage toRgb(XImage* image, int width, int height) {
  RgbImage result{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
  // The direct read is used only when both the image and the host are little-endian 32-bit; every
  // other layout goes through XGetPixel.
  const bool plain32 = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                       std::endian::native == std::endian::little;
  const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
  auto* out = result.rgb.data();
  for (int y = 0; y < height; ++y) {
    // Rows are advanced by bytes_per_line because a row can be padded beyond width times 4 bytes.
    const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
    for (int x = 0; x < width; ++x) {
      unsigned long pixel = 0;
      if (plain32) {
        std::uint32_t value = 0;
        std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
        pixel = value;
      } else {
        pixel = XGetPixel(image, x, y);
      }
      *out++ = red(pixel);
      *out++ = green(pixel);
      *out++ = blue(pixel);
    }
  }
  return result;
}

}  // namespace

// Owns the memory that XGetWindowProperty hands out.
struct XConnection::PropertyData {
  // Freed with XFree whether or not the property had the wanted format.
  unsigned char* bytes = nullptr;
  ~PropertyData() {
    if (bytes != nullptr) XFree(bytes);
  }
  PropertyData() = default;
  PropertyData(const PropertyData&) = delete;
  PropertyData& operator=(const PropertyData&) = delete;
};

XConnection::XConnection(const std::string& displayName) {
  // The handler is set before the display is opened, and it applies to every connection in the
  // process.
  XSetErrorHandler(recordError);
  display_ = XOpenDisplay(displayName.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot connect to display " + displayName);
}

XConnection::~XConnection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

// The first XSync handles errors left by earlier requests so they are not blamed on this one. The
// second makes the server process this request, so any error it caused is recorded before
// lastErrorCode is read.
template <class Request>
bool XConnection::withoutErrors(Request request) {
  XSync(display_, False);
  lastErrorCode = 0;
  const bool done = request();
  XSync(display_, False);
  return done && lastErrorCode == 0;
}

std::optional<Window> XConnection::findWindow(std::string_view fragment) {
  // A depth of 2 covers the root's children and their children, such as a client window inside a
  // window manager frame.
  return searchChildren(root(), fragment, 2);
}

std::optional<Window> XConnection::searchChildren(Window parent, std::string_view fragment, int depth) {
  Window rootReturn = 0, parentReturn = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!withoutErrors([&] {
        return XQueryTree(display_, parent, &rootReturn, &parentReturn, &children, &count) != 0;
      })) {
    return std::nullopt;
  }
  // The list is copied so the Xlib array can be freed before the loop, which may recurse.
  std::vector<Window> list(children, children + count);
  if (children != nullptr) XFree(children);

  for (Window child : list) {
    XWindowAttributes attributes{};
    // Windows that vanished or are not viewable are skipped, along with their subtrees.
    if (!withoutErrors([&] { return XGetWindowAttributes(display_, child, &attributes) != 0; }) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    // _NET_WM_NAME is tried before WM_NAME; a plain substring match ends the whole search at the
    // first hit.
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
      const auto name = byteProperty(child, property);
      if (name && name->find(fragment) != std::string::npos) return child;
    }
    // Children are searched depth-first, in the order XQueryTree returned them.
    if (depth > 1) {
      if (auto found = searchChildren(child, fragment, depth - 1)) return found;
    }
  }
  return std::nullopt;
}

bool XConnection::readProperty(Window window, const char* name, int wantedFormat, PropertyData& data,
                               unsigned long& items) {
  const Atom atom = XInternAtom(display_, name, False);
  Atom type = None;
  int format = 0;
  unsigned long after = 0;
  return withoutErrors([&] {
           // LONG_MAX / 4 asks for the whole property, and False leaves it in place. Type None
           // means the property is not set; a set property in another format is also refused.
           return XGetWindowProperty(display_, window, atom, 0, LONG_MAX / 4, False, AnyPropertyType,
                                     &type, &format, &items, &after, &data.bytes) == Success;
         }) &&
         type != None && format == wantedFormat;
}

std::optional<std::string> XConnection::byteProperty(Window window, const char* name) {
  PropertyData data;
  unsigned long items = 0;
  if (!readProperty(window, name, 8, data, items)) return std::nullopt;
  // For format 8, items counts bytes, so names with embedded zero bytes are kept whole.
  return std::string(reinterpret_cast<const char*>(data.bytes), items);
}

std::optional<std::vector<unsigned long>> XConnection::longProperty(Window window, const char* name) {
  PropertyData data;
  unsigned long items = 0;
  if (!readProperty(window, name, 32, data, items)) return std::nullopt;
  // Xlib hands 32-bit items out as C longs.
  const auto* values = reinterpret_cast<const long*>(data.bytes);
  std::vector<unsigned long> result;
  for (unsigned long i = 0; i < items; ++i) result.push_back(static_cast<unsigned long>(values[i]) & 0xffffffffUL);
  return result;
}

std::optional<XSizeHints> XConnection::normalHints(Window window) {
  XSizeHints hints{};
  long supplied = 0;
  // Which fields the window actually set is shown by hints.flags; the separate supplied mask is
  // not returned.
  if (!withoutErrors([&] { return XGetWMNormalHints(display_, window, &hints, &supplied) != 0; })) {
    return std::nullopt;
  }
  return hints;
}

std::optional<Placement> XConnection::placement(Window window) {
  XWindowAttributes attributes{};
  int x = 0, y = 0;
  Window child = 0;
  if (!withoutErrors([&] {
        return XGetWindowAttributes(display_, window, &attributes) != 0 &&
               XTranslateCoordinates(display_, window, root(), 0, 0, &x, &y, &child) != 0;
      })) {
    return std::nullopt;
  }
  return Placement{x, y, attributes.width, attributes.height};
}

std::optional<RgbImage> XConnection::capture(Window window, int width, int height) {
  return captureArea(window, 0, 0, width, height);
}

std::optional<RgbImage> XConnection::captureArea(Window window, int x, int y, int width, int height) {
  ImageHandle shot;
  if (!withoutErrors([&] {
        // Either a null image or a recorded protocol error gives an empty result; ImageHandle
        // destroys any image returned.
        shot.image = XGetImage(display_, window, x, y, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), AllPlanes, ZPixmap);
        return shot.image != nullptr;
      })) {
    return std::nullopt;
  }
  return toRgb(shot.image, width, height);
}

ServerGrab::ServerGrab(XConnection& connection) : connection_(connection) {
  // While the grab holds, the server runs no other client's requests.
  XGrabServer(connection_.display());
}

ServerGrab::~ServerGrab() {
  XUngrabServer(connection_.display());
  // The sync makes the ungrab reach the server before the caller continues.
  connection_.sync();
}

}  // namespace harness
