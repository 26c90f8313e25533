#pragma once
// An error raised by a platform operation. Nothing in the program handles it: it unwinds to
// the runtime, whose default report shows it and ends the program.

#include <stdexcept>
#include <string>

namespace player {

enum class ErrorNumber : int {
  InvalidProcedureCall = 5,
  Overflow = 6,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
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
