/*
 * Carries out the window's calls. Picture1 draws through the window, and the image holders read
 * from the frame pictures. Each event pass first lets the window catch up, then runs the pass that
 * attach built, so attach must come before Activate.
 */
#include "sdl_form_runtime.h"

#include <stdexcept>

#include "key_codes.h"
#include "program_end.h"
#include "runtime_error.h"

namespace runtime {

SdlFormRuntime::SdlFormRuntime(FormWindow& window, FramePictures& pictures)
    : window_(window), picture1_(window) {
  for (int frame = 0; frame < kFrameCount; ++frame) {
    // A holder only records its frame index; the wait for that frame happens when its picture is
    // asked for.
    images_[static_cast<std::size_t>(frame)] = ImageHolder(pictures, frame);
  }
}

void SdlFormRuntime::attach(player::FormEvents& events) {
  // The pass's two callbacks: draw Picture1 again, and end the program at once.
  pass_.emplace(events, [this] { picture1_.repaint(); }, [] { endProgramNow(); });
}

const player::ImageControl& SdlFormRuntime::Image(int number) {
  // Numbers are 1-based, so Image(1) is images_[0]. A 0, or a number above kFrameCount, raises the
  // runtime's subscript error.
  if (number < 1 || number > kFrameCount) {
    throw player::RuntimeError(player::ErrorNumber::SubscriptOutOfRange,
                               "Subscript out of range");
  }
  return images_[static_cast<std::size_t>(number - 1)];
}

void SdlFormRuntime::eventPass() {
  if (!pass_) throw std::logic_error("event pass before a window is attached");
  window_.catchUp();
  pass_->run();
}

void SdlFormRuntime::endProgram() { endProgramNow(); }

std::string SdlFormRuntime::characterString(std::int32_t code) {
  return runtime::characterString(code);
}

}  // namespace runtime
