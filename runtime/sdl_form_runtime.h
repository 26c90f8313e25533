#pragma once
// Our form runtime: the services the window `sulvane` calls, carried out with SDL.

#include <array>
#include <memory>
#include <optional>

#include "decode.h"
#include "event_pass.h"
#include "form_runtime.h"
#include "form_window.h"
#include "picture_box.h"

namespace runtime {

// One of Image1 ... Image18: hidden, it only holds its picture.
class ImageHolder final : public player::ImageControl {
public:
  ImageHolder() = default;
  explicit ImageHolder(player::PictureRef picture) : picture_(std::move(picture)) {}
  player::PictureRef picture() const override { return picture_; }

private:
  player::PictureRef picture_;
};

class SdlFormRuntime final : public player::FormRuntime {
public:
  // Start-up, once the window is shown and the frames are decoded.
  SdlFormRuntime(FormWindow& window, const DecodedFrames& frames);

  // Start-up, before Activate: the window whose handlers the event pass raises.
  void attach(player::FormEvents& events);

  player::PictureControl& Picture1() override { return picture1_; }
  const player::ImageControl& Image(int number) override;
  void clearSurface() override { window_.clear(); }
  void eventPass() override;
  [[noreturn]] void endProgram() override;
  std::string characterString(std::int32_t code) override;

private:
  FormWindow& window_;
  PictureBox picture1_;
  std::array<ImageHolder, kFrameCount> images_;
  std::optional<EventPass> pass_;
};

}  // namespace runtime
