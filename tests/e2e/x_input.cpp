/*
 * Sends fake key, motion and button events through the display's XTest extension on the shared
 * connection. Each public input method syncs after queuing its requests, so the server has handled
 * them before the method returns.
 */
#include "x_input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

namespace e2e {

XInput::XInput(XConnection& connection) : connection_(connection) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(connection_.display(), &event, &error, &major, &minor)) {
    throw std::runtime_error("the display has no XTest extension");
  }
}

void XInput::key(KeyCode code, bool down) {
  XTestFakeKeyEvent(connection_.display(), code, down ? True : False, CurrentTime);
}

void XInput::type(KeySym symbol) {
  Display* display = connection_.display();
  const KeyCode code = XKeysymToKeycode(display, symbol);
  // Keycode 0 means no key in the current keyboard map produces the symbol.
  if (code == 0) throw std::runtime_error("no key types " + describeKey(symbol));
  // Shift is held only when the symbol is on level 1 of its key and not on level 0; a symbol on
  // level 0 is typed plain.
  const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol &&
                       XkbKeycodeToKeysym(display, code, 0, 1) == symbol;
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  if (shifted) key(shift, true);
  key(code, true);
  key(code, false);
  if (shifted) key(shift, false);
  connection_.sync();
}

void XInput::moveTo(int x, int y) {
  // Screen -1 tells XTest to use the screen the pointer is on.
  XTestFakeMotionEvent(connection_.display(), -1, x, y, CurrentTime);
  connection_.sync();
}

void XInput::press(unsigned int button) {
  XTestFakeButtonEvent(connection_.display(), button, True, CurrentTime);
  connection_.sync();
}

void XInput::release(unsigned int button) {
  XTestFakeButtonEvent(connection_.display(), button, False, CurrentTime);
  connection_.sync();
}

void XInput::click(unsigned int button) {
  XTestFakeButtonEvent(connection_.display(), button, True, CurrentTime);
  XTestFakeButtonEvent(connection_.display(), button, False, CurrentTime);
  connection_.sync();
}

std::string describeKey(KeySym symbol) {
  const char* name = XKeysymToString(symbol);
  std::string text = name != nullptr ? name : "keysym " + std::to_string(symbol);
  // Keysyms 0x20 to 0x7e equal their ASCII characters, so XK_slash gives "'/' (slash)".
  if (symbol >= 0x20 && symbol < 0x7f) return "'" + std::string(1, static_cast<char>(symbol)) + "' (" + text + ")";
  return text;
}

}  // namespace e2e
