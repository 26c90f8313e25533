#include "program_end.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace runtime {
namespace {

extern "C" void endWithFailure(int) { std::_Exit(EXIT_FAILURE); }

// SDL turns these signals into a quit event, which no one reads while the box is up.
void letSignalsEndTheReport() {
  std::signal(SIGTERM, endWithFailure);
  std::signal(SIGINT, endWithFailure);
}

}  // namespace

void endProgramNow() { std::_Exit(EXIT_SUCCESS); }

void reportRuntimeError(player::ErrorNumber error, std::string_view text, SDL_Window* parent) {
  const int number = static_cast<int>(error);
  const std::string message(text);
  std::fprintf(stderr, "sulvane: run-time error %d: %s\n", number, message.c_str());
  letSignalsEndTheReport();
  const std::string boxText = "Run-time error '" + std::to_string(number) + "':\n\n" + message;
  // Fails harmlessly when no display is there; the message is on standard error already.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "sulvane", boxText.c_str(), parent);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace runtime
