/*
 * Turns each FormEvents handler into one text line appended to `calls`. It uses the same
 * formatters the tests use to build the lines they expect, so a pass's effect compares as a plain
 * list of strings.
 */
#pragma once
// A window whose handlers only record how they were raised, one line per call.

#include <cstdio>
#include <string>
#include <vector>

#include "form_runtime.h"

namespace runtime::testing {

inline std::string mouseMoveCall(int button, int shift, float x, float y) {
  char line[96];
  // `%.9g` prints enough digits to tell any two floats apart, so an expected line matches only a
  // value that is equal to the last bit.
  std::snprintf(line, sizeof line, "MouseMove(%d, %d, %.9g, %.9g)", button, shift,
                static_cast<double>(x), static_cast<double>(y));
  return line;
}

inline std::string keyPressCall(int code) { return "KeyPress(" + std::to_string(code) + ")"; }

class RecordingEvents final : public player::FormEvents {
public:
  void Activate() override { calls.emplace_back("Activate"); }
  void Picture1_Click() override { calls.emplace_back("Click"); }
  void Picture1_DblClick() override { calls.emplace_back("DblClick"); }
  // The key code arrives by reference. It is recorded as it came and never changed.
  void Picture1_KeyPress(std::int16_t& KeyAscii) override {
    calls.push_back(keyPressCall(KeyAscii));
  }
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                          float& Y) override {
    calls.push_back(mouseMoveCall(Button, Shift, X, Y));
  }

  std::vector<std::string> calls;
};

}  // namespace runtime::testing
