#include "state_value.h"
#include "sulvane.h"

namespace player {

void sulvane::startUp() {
  frames[0] = runtime_.Image(1).picture();
  runtime_.Picture1().setPicture(frames[0]);

  // The window stays responsive while the rest of the table fills.
  for (int i = 1; i < kFrameCount; ++i) {
    frames[static_cast<std::size_t>(i)] = runtime_.Image(i + 1).picture();
    runtime_.eventPass();
  }

  // No event pass among these: no handler ever sees half of them.
  n = i16(1);
  k = StateValue::int32(1000000);
  hl = i16(0);
  updo = i16(1);
  v1 = i16(17);
  v2 = i16(18);
}

}  // namespace player
