#pragma once
// SDL's video subsystem, from construction to destruction, on a driver that shows windows.

#include "start_error.h"

namespace runtime {

class SdlVideo {
public:
  // Start-up, before the window: starts SDL with our own reports of display failures and with
  // the window no drop target. Throws StartError.
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

// Start-up's message when no display could be opened: asks about DISPLAY only where it is
// unset or empty.
std::string noDisplayReason(const char* display);

}  // namespace runtime
