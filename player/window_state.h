#pragma once
// The window's 19 state fields, in declaration order. All public: readable and assignable
// from outside, although only the window's own handlers use them. Every field starts unset.

#include "state_value.h"

namespace player {

struct WindowState {
  StateValue k;     // delay count of FrameDelay
  StateValue l;     // frame index shown, 0 to 17 once stored
  StateValue m;     // 1 while reverse play runs
  StateValue mm;    // 1 while forward play runs after a forward command
  StateValue n;     // transport command: -1, 3, -2, 2 pending; 1 play; 0 hold
  StateValue nn;    // never used
  StateValue m1;    // m saved on entering drag mode
  StateValue mm1;   // mm saved on entering drag mode
  StateValue n1;    // n saved on entering drag mode
  StateValue st;    // never used
  StateValue ke;    // never used
  StateValue ke1;   // never used
  StateValue nm;    // pointer mode: 0 speed, 1 drag
  StateValue nmm;   // never used
  StateValue yyy;   // Y of the previous drag-mode move
  StateValue hl;    // frame row, always 0
  StateValue updo;  // set at start, never read
  StateValue v1;    // 17: adding it modulo 18 steps back one frame
  StateValue v2;    // 18: the number of frames
};

}  // namespace player
