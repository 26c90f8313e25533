#pragma once
// An error raised by a platform operation. Nothing in the program handles it: it unwinds to
// the runtime, whose default report shows it and ends the program.

#include <stdexcept>
#include <string>

namespace player {

// Every error number the program can report, raised by the player or by the runtime.
enum class ErrorNumber : int {
  InvalidProcedureCall = 5,
  Overflow = 6,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  InternalError = 51,    // a failure that is none of the others
  InvalidPicture = 481,  // a frame picture that cannot be decoded
};

class RuntimeError : public std::runtime_error {
public:
  RuntimeError(ErrorNumber number, const std::string& what)
      : std::runtime_error(what), number_(number) {}
  ErrorNumber number() const { return number_; }

private:
  ErrorNumber number_;
};

}  // namespace player
