/*
 * Keeps Picture1's reference and a pointer to its decoded pixels in step, and has the window
 * present the picture only when it changes or the window is exposed.
 */
#include "picture_box.h"

#include "runtime_error.h"

namespace runtime {

void PictureBox::setPicture(player::PictureRef picture) {
  if (picture == picture_) return;  // the picture already shown: nothing changes on screen
  const auto* decoded = dynamic_cast<const DecodedPicture*>(picture.get());
  // An empty reference passes with a null decoded pointer, so the window presents no picture; a
  // refusal throws before anything on screen or here changes.
  if (picture != nullptr && decoded == nullptr) {
    throw player::RuntimeError(player::ErrorNumber::InvalidProcedureCall, "Invalid picture");
  }
  window_.present(decoded);
  picture_ = std::move(picture);
  decoded_ = decoded;
}

void PictureBox::repaint() { window_.present(decoded_); }

}  // namespace runtime
