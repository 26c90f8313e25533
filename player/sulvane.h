#pragma once
// The window `sulvane`: its state, the frame table, start-up, the playback loop, FrameDelay
// and the handlers of Picture1.

#include <array>
#include <cstdint>

#include "count_pace.h"
#include "form_layout.h"
#include "form_runtime.h"
#include "window_state.h"

namespace player {

class sulvane : public FormEvents, public WindowState {
public:
  explicit sulvane(FormRuntime& runtime);
  // Tests count FrameDelay's passes through their own pace; the count itself is unchanged.
  sulvane(FormRuntime& runtime, CountPace& pace);

  // Raised once by the runtime after the first show: start-up, then the playback loop.
  // Never returns.
  [[noreturn]] void Activate() override;

  // The two halves of Activate, for driving the window one step at a time.
  void startUp();
  void playbackIteration();

  // Counts from 0 to k, then makes one event pass.
  void FrameDelay();

  void Picture1_Click() override;
  void Picture1_DblClick() override;
  void Picture1_KeyPress(std::int16_t& KeyAscii) override;
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                          float& Y) override;

  // Shared references to the frame pictures, filled by start-up, index 0 to 17.
  std::array<PictureRef, kFrameCount> frames;

private:
  void applyTransportCommand();
  void showFrame();

  FormRuntime& runtime_;
  FixedSpanPace defaultPace_;
  CountPace& pace_;
};

}  // namespace player
