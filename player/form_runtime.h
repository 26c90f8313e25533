#pragma once
// What the window needs from the platform it runs on, and what the platform raises in it.
// The player reaches the window system only through FormRuntime; the runtime calls back
// only through FormEvents. No window-system type crosses this line.

#include <cstdint>
#include <memory>
#include <string>

namespace player {

// A decoded frame picture. Its pixels belong to the runtime; the player only passes it on.
class Picture {
public:
  virtual ~Picture() = default;
};
using PictureRef = std::shared_ptr<const Picture>;

class ImageControl {
public:
  virtual ~ImageControl() = default;
  // Start-up, once per image: the very picture the control holds, one more reference.
  virtual PictureRef picture() const = 0;
};

class PictureControl {
public:
  virtual ~PictureControl() = default;
  // Start-up and every loop iteration: show this picture, on screen by the end of the next
  // event pass; putting the picture already shown changes nothing on screen.
  virtual void setPicture(PictureRef picture) = 0;
};

class FormRuntime {
public:
  virtual ~FormRuntime() = default;
  // The picture control docked at the top of the window.
  virtual PictureControl& Picture1() = 0;
  // The hidden image controls Image1 ... Image18; number is 1 to 18.
  virtual const ImageControl& Image(int number) = 0;
  // ESC and double-click, just before ending: erase the window's own drawing surface.
  virtual void clearSurface() = 0;
  // Start-up and FrameDelay: run pending input and painting, handlers to their end.
  virtual void eventPass() = 0;
  // ESC and double-click: stop the program at once; nothing after the call runs.
  [[noreturn]] virtual void endProgram() = 0;
  // KeyPress: the character of a code in the 8-bit code page; a code outside 0 to 255
  // gives an empty string, which matches no key.
  virtual std::string characterString(std::int32_t code) = 0;
};

// The handlers, raised by the runtime. Activate once, after the window is first shown; the
// others only from inside eventPass(). Arguments are passed by reference as the events give
// them; no handler writes through them.
class FormEvents {
public:
  virtual ~FormEvents() = default;
  virtual void Activate() = 0;
  virtual void Picture1_Click() = 0;
  virtual void Picture1_DblClick() = 0;
  virtual void Picture1_KeyPress(std::int16_t& KeyAscii) = 0;
  virtual void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                                  float& Y) = 0;
};

}  // namespace player
