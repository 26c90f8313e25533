#pragma once
// Checks and steps shared by the tests of the running program. Each returns what it saw,
// so that a failing test can say which key, which frame expected and which frame seen.

#include <X11/X.h>

#include <optional>
#include <set>
#include <string>

#include "player_session.h"
#include "trace.h"

namespace e2e {

// How many frames may have come and gone unseen in `seconds` of play at the start pace.
int framesThatFit(double seconds);
// True when `change` moved `frames` frames in `direction` (+1 forward, -1 back), or further by
// no more frames than the looks around it could have missed (the test, not the program, was
// slow then).
bool movedAsExpected(const Change& change, int direction, int frames);
// Changes in `trace` that are not one frame in `direction`, as movedAsExpected judges them.
// Empty when all is well.
std::string irregularSteps(const Trace& trace, int direction);
// True when two looks in a row saw play move further forward than the start pace could have
// in the time between them: the closer the looks, the smaller the lead that proves it.
bool outpacesTheStart(const Trace& trace);
// The frames the trace saw, and those it passed over going in `direction` between two looks
// (irregularSteps says whether the looks were too close for that).
std::set<int> framesPlayed(const Trace& trace, int direction);
// The first frame (0 to 17) in the trace, or kUnknownPicture when there is none.
int firstFrame(const Trace& trace);
// True if every look in the trace saw `frame`.
bool stayedOn(const Trace& trace, int frame);
// True if the trace holds a change straight from 17 to 0 (forward) or 0 to 17 (back), or one
// across that edge whose looks were too far apart to see every frame on the way.
bool wrapsStraight(const Trace& trace, int direction);

// Types the key and watches until the picture changes from `from`, or up to 3 s. Returns
// the new picture (or `from` when nothing changed).
int typeAndWaitForChange(PlayerSession& session, KeySym key, int from);
// Watches play until `changes` changes have been seen, then types '/' and watches on until
// the picture has stood still for half a second since the key. The trace ends on the held
// frame; its last change is the one onto that frame.
Trace holdWithSlash(PlayerSession& session, std::size_t changes = 2);

// Types ESC and expects the program to end with status 0 within 5 s; `after` names what came
// before, for the failure message.
void expectEscEndsCleanly(PlayerSession& session, const std::string& after);

}  // namespace e2e
