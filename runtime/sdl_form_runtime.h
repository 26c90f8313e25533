#pragma once
// Our form runtime: the services the window `sulvane` calls, carried out with SDL.

#include <array>
#include <memory>
#include <optional>

#include "event_pass.h"
#include "form_runtime.h"
#include "form_window.h"
#include "frame_pictures.h"
#include "picture_box.h"

namespace runtime {

// One of Image1 ... Image18: hidden, it only holds its picture, which may still be decoding
// when the window starts; asking for it waits for that picture alone.
class ImageHolder final : public player::ImageControl {
public:
  ImageHolder() = default;
  ImageHolder(FramePictures& pictures, int frame) : pictures_(&pictures), frame_(frame) {}
  player::PictureRef picture() const override { return pictures_->picture(frame_); }

private:
  FramePictures* pictures_ = nullptr;
  int frame_ = 0;
};

class SdlFormRuntime final : public player::FormRuntime {
public:
  // Start-up, once the window is shown; the frames may still be decoding.
  SdlFormRuntime(FormWindow& window, FramePictures& pictures);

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
