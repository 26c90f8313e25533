#pragma once
// The error start-up throws when the window system cannot be started or cannot make the window.

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace runtime {

class StartError : public std::runtime_error {
public:
  // `what`, then SDL's own words for the failure.
  explicit StartError(const std::string& what) : std::runtime_error(what + ": " + SDL_GetError()) {}
  StartError(const std::string& what, const std::string& reason)
      : std::runtime_error(what + ": " + reason) {}
};

}  // namespace runtime
