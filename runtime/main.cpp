// The form runtime's start: decode the frames while the window system starts, build and show
// the window `sulvane`, then raise its Activate event, which never returns. Activate shows
// frame 0 as soon as it is decoded; each later frame is waited for when start-up stores it.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "embedded_assets.h"
#include "form_window.h"
#include "frame_pictures.h"
#include "pointer_crossings.h"
#include "program_end.h"
#include "runtime_error.h"
#include "sdl_form_runtime.h"
#include "sdl_video.h"
#include "sulvane.h"
#include "x11_errors.h"

namespace {

// Where the user has not chosen otherwise, skip the two slowest parts of starting SDL on a
// machine without a desktop session: looking for a D-Bus session bus, and reading the
// locale's Compose table for the X input method. No command key is a composed character.
void setQuickStartEnvironment() {
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  setenv("XCOMPOSEFILE", "/dev/null", 0);
}

[[noreturn]] void runForm(runtime::FormWindow& window, runtime::FramePictures& pictures) {
  try {
    runtime::SdlFormRuntime form(window, pictures);
    player::sulvane sulvane(form);
    form.attach(sulvane);
    sulvane.Activate();
  } catch (const runtime::DecodeError& e) {
    runtime::reportRuntimeError(player::ErrorNumber::InvalidPicture,
                                std::string("Invalid picture (") + e.what() + ")",
                                window.sdlWindow());
  } catch (const player::RuntimeError& e) {
    runtime::reportRuntimeError(e.number(), e.what(), window.sdlWindow());
  } catch (const std::exception& e) {
    runtime::reportRuntimeError(player::ErrorNumber::InternalError, e.what(),
                                window.sdlWindow());
  }
}

}  // namespace

int main() {
  // Before any thread starts: setenv is not safe beside another thread's getenv.
  setQuickStartEnvironment();
  try {
    runtime::FramePictures pictures(&assets::frameJpeg, runtime::defaultDecodeThreads());
    runtime::SdlVideo video;
    runtime::FormWindow window(pictures.memory());
    runtime::reportErrorsOnWindow(window.sdlWindow());
    runtime::ignorePointerCrossings(window.sdlWindow());
    pictures.useLayout(window.pixelLayout());
    SDL_StartTextInput();
    window.show();
    runForm(window, pictures);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sulvane: %s\n", e.what());
    return EXIT_FAILURE;
  }
}
