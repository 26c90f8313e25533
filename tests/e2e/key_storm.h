#pragma once
// Types characters that no key of the standard keyboard map types: spare key codes are
// bound to the wanted symbols, a batch at a time, and pressed as fast as the server takes them.

#include <X11/Xlib.h>

#include <vector>

#include "harness_names.h"

namespace e2e {

// Every character from space to ÿ except DEL and the C1 controls (Latin-1 keysyms equal their
// codes), the Windows-1252 extras such as the euro sign, and characters with no 8-bit code.
std::vector<KeySym> everyTypableCharacter();

// Presses and releases each symbol once, `rounds` times over, with no pause between keys.
// Returns how many key presses were sent.
int typeStorm(XConnection& connection, const std::vector<KeySym>& symbols, int rounds);

}  // namespace e2e
