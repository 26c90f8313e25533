#pragma once
// The two ways the program stops: at once with status 0, or through the default report of an
// unhandled error.

#include <SDL.h>

#include <string_view>

#include "runtime_error.h"

namespace runtime {

// endProgram and a close by the window system: no handler, destructor or exit hook runs. The
// X server drops our window, grabs and shared memory when the connection closes.
[[noreturn]] void endProgramNow();

// The default error report: "sulvane: run-time error N: text" on standard error, the same in
// a message box over `parent` (which may be null) when a display is there; then exit status 1.
[[noreturn]] void reportRuntimeError(player::ErrorNumber error, std::string_view text,
                                     SDL_Window* parent);

}  // namespace runtime
