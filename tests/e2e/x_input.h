#pragma once
// Real input through the XTest extension: the server makes the same key, motion and button
// events a keyboard and a mouse would, and delivers them to whichever window they reach.

#include <X11/Xlib.h>

#include <string>

#include "harness_names.h"

namespace e2e {

class XInput {
public:
  explicit XInput(XConnection& connection);  // throws when the server lacks XTest

  // Presses and releases the key that types `symbol`, with Shift around it when the
  // keyboard map puts the symbol on the shifted level.
  void type(KeySym symbol);
  // Moves the pointer to a position on the screen (root coordinates).
  void moveTo(int x, int y);
  // Presses and releases a mouse button where the pointer is.
  void click(unsigned int button = 1);
  void press(unsigned int button = 1);
  void release(unsigned int button = 1);

private:
  void key(KeyCode code, bool down);

  XConnection& connection_;
};

// "'/' (slash)" and the like, for failure messages.
std::string describeKey(KeySym symbol);

}  // namespace e2e
