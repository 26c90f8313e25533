#pragma once
// Picture1: docked at the top of the client area, 502 x 768 with no border, so its lowest 66
// rows lie below the window. It holds the reference to the picture it shows and draws it at
// its own size; what no picture covers is black.

#include "form_runtime.h"
#include "form_window.h"

namespace runtime {

class PictureBox final : public player::PictureControl {
public:
  explicit PictureBox(FormWindow& window) : window_(window) {}

  // Start-up and every loop iteration. A picture not decoded by this runtime is refused with
  // the runtime's error; an empty reference shows no picture.
  void setPicture(player::PictureRef picture) override;

  // The event pass, when the window is exposed: draws what Picture1 shows again.
  void repaint();

private:
  FormWindow& window_;
  player::PictureRef picture_;
  const DecodedPicture* decoded_ = nullptr;
};

}  // namespace runtime
