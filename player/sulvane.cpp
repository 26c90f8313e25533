/*
 * Binds the window to its runtime and its pace, then runs start-up and playback forever.
 */
#include "sulvane.h"

namespace player {

sulvane::sulvane(FormRuntime& runtime) : runtime_(runtime), pace_(defaultPace_) {}

sulvane::sulvane(FormRuntime& runtime, CountPace& pace) : runtime_(runtime), pace_(pace) {}

void sulvane::Activate() {
  startUp();
  for (;;) playbackIteration();
}

}  // namespace player
