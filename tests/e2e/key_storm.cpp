#include "key_storm.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <stdexcept>

namespace e2e {
namespace {

// Key codes the server's map leaves without any symbol: free to bind for the storm.
std::vector<KeyCode> spareKeyCodes(Display* display) {
  int low = 0, high = 0;
  XDisplayKeycodes(display, &low, &high);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
  std::vector<KeyCode> spare;
  for (int code = low; code <= high; ++code) {
    const KeySym* syms = map + (code - low) * perCode;
    if (std::all_of(syms, syms + perCode, [](KeySym s) { return s == NoSymbol; })) {
      spare.push_back(static_cast<KeyCode>(code));
    }
  }
  XFree(map);
  return spare;
}

// Each code is bound on its own: the spare codes need not be contiguous.
void bind(Display* display, const std::vector<KeyCode>& codes, const KeySym* symbols, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    KeySym symbol = symbols[i];
    XChangeKeyboardMapping(display, codes[i], 1, &symbol, 1);
  }
  XSync(display, False);
}

}  // namespace

std::vector<KeySym> everyTypableCharacter() {
  std::vector<KeySym> symbols;
  for (KeySym c = 0x20; c <= 0x7e; ++c) symbols.push_back(c);
  for (KeySym c = 0xa0; c <= 0xff; ++c) symbols.push_back(c);
  // Windows-1252 characters in 128 to 159: euro, dagger, per-mille, the curly quotes.
  for (KeySym c : {0x20acUL, 0x2020UL, 0x2030UL, 0x201cUL, 0x201dUL, 0x2122UL}) {
    symbols.push_back(0x1000000UL + c);
  }
  // Characters with no 8-bit code at all: Cyrillic, Greek, CJK, an emoji.
  for (KeySym c : {0x0416UL, 0x03a9UL, 0x4e2dUL, 0x1f600UL, 0x0100UL, 0xfffdUL}) {
    symbols.push_back(0x1000000UL + c);
  }
  return symbols;
}

int typeStorm(XConnection& connection, const std::vector<KeySym>& symbols, int rounds) {
  Display* display = connection.display();
  const std::vector<KeyCode> spare = spareKeyCodes(display);
  if (spare.size() < 16) throw std::runtime_error("the keyboard map has too few spare key codes");
  int pressed = 0;
  for (std::size_t first = 0; first < symbols.size(); first += spare.size()) {
    const std::size_t count = std::min(spare.size(), symbols.size() - first);
    bind(display, spare, symbols.data() + first, count);
    for (int round = 0; round < rounds; ++round) {
      for (std::size_t i = 0; i < count; ++i) {
        XTestFakeKeyEvent(display, spare[i], True, CurrentTime);
        XTestFakeKeyEvent(display, spare[i], False, CurrentTime);
        ++pressed;
      }
      XFlush(display);
    }
    XSync(display, False);
  }
  return pressed;
}

}  // namespace e2e
