/*
 * Writes X11-only properties onto an SDL window and checks the root window for a window manager.
 * x11Target gets the display and window from SDL's window-manager info, and every public entry
 * returns early when that gives no X11 display. setNativeWindowProperties writes the Motif hints,
 * then the icon, then flushes so both requests go out at once.
 */
#include "x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace runtime {
namespace {

// The Motif window-manager hints, as window managers read them.
constexpr unsigned long kHintsFunctions = 1UL << 0;
// The two kHints bits say which fields of the hints are filled in; the kFunction and kDecor bits
// are values inside those fields.
constexpr unsigned long kHintsDecorations = 1UL << 1;
constexpr unsigned long kFunctionMove = 1UL << 2;
constexpr unsigned long kDecorBorder = 1UL << 1;
constexpr unsigned long kDecorTitle = 1UL << 3;

// A default-built target, with a null display, means the window is not on X11.
struct X11Target {
  Display* display = nullptr;
  Window window = 0;
};

X11Target x11Target(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the version filled in before the call.
  SDL_VERSION(&info.version);
  // Under another video driver the subsystem differs, and the empty target makes the callers do
  // nothing.
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

void setMotifHints(const X11Target& target) {
  // flags, functions, decorations, input mode, status: format 32 means C long on the wire.
  const long hints[5] = {static_cast<long>(kHintsFunctions | kHintsDecorations),
                         static_cast<long>(kFunctionMove),
                         static_cast<long>(kDecorBorder | kDecorTitle), 0, 0};
  const Atom property = XInternAtom(target.display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(target.display, target.window, property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
}

// Packs every size into one _NET_WM_ICON value: width, height, then width times height pixels. A
// 16x16 icon adds 2 + 256 = 258 entries.
void setIcon(const X11Target& target, std::span<const IconImage> icons) {
  std::vector<unsigned long> cardinals;
  for (const IconImage& icon : icons) {
    cardinals.push_back(static_cast<unsigned long>(icon.width));
    cardinals.push_back(static_cast<unsigned long>(icon.height));
    cardinals.insert(cardinals.end(), icon.argb.begin(), icon.argb.end());
  }
  // With no icons the property is left as it was rather than replaced by an empty one.
  if (cardinals.empty()) return;
  const Atom property = XInternAtom(target.display, "_NET_WM_ICON", False);
  XChangeProperty(target.display, target.window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(cardinals.data()),
                  static_cast<int>(cardinals.size()));
}

}  // namespace

void setNativeWindowProperties(SDL_Window* window, std::span<const IconImage> icons) {
  const X11Target target = x11Target(window);
  if (target.display == nullptr) return;
  setMotifHints(target);
  setIcon(target, icons);
  // XFlush sends the queued requests without waiting for a reply.
  XFlush(target.display);
}

bool frameReportingManagerRunning(SDL_Window* window) {
  const X11Target target = x11Target(window);
  if (target.display == nullptr) return false;
  // With only_if_exists set to True, XInternAtom returns None when no client ever made this atom.
  const Atom check = XInternAtom(target.display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const Window root = DefaultRootWindow(target.display);
  // Reads one 32-bit item of type WINDOW from the root window, without deleting the property.
  const int status = XGetWindowProperty(target.display, root, check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &remaining, &data);
  const bool present = status == Success && type == XA_WINDOW && count == 1;
  // Xlib may return data even when the checks below fail, so it is freed whenever it is set.
  if (data != nullptr) XFree(data);
  return present;
}

}  // namespace runtime
