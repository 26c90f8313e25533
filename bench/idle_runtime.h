#pragma once
// A runtime that does nothing: no window, no pictures, an empty event pass. It lets a
// benchmark time the window's own work, such as FrameDelay's count, alone.

#include <cstdlib>

#include "form_runtime.h"

namespace bench {

class IdleRuntime final : public player::FormRuntime,
                          public player::PictureControl,
                          public player::ImageControl {
public:
  player::PictureControl& Picture1() override { return *this; }
  const player::ImageControl& Image(int) override { return *this; }
  void clearSurface() override {}
  void eventPass() override {}
  // Nothing here ever asks to end; reaching it is a fault in the benchmark.
  [[noreturn]] void endProgram() override { std::abort(); }
  std::string characterString(std::int32_t) override { return {}; }

  void setPicture(player::PictureRef) override {}
  player::PictureRef picture() const override { return nullptr; }
};

}  // namespace bench
